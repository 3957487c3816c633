#include "photo_reading.h"

#include "photo_colour.h"
#include "photo_support.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tsvetolin {
namespace {

using photo::Distance;
using photo::Lab;
using photo::Linear;
using photo::LinearOf;
using photo::Median;
using photo::ToLab;
using photo::Valid;

// The most grid cells the body search walks: 320 × 320 for a photo of any usual shape, and
// room for strips down to 16 pixels high and thousands long.
constexpr std::size_t kMaxBodyGridCells = 1 << 20;

Lab LabAt(const RgbImage &image, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return ToLab({LinearOf(image.rgb[i]), LinearOf(image.rgb[i + 1]), LinearOf(image.rgb[i + 2])});
}

} // namespace

std::optional<std::pair<PhotoPoint, PhotoPoint>> FindResistorBody(const RgbImage &image)
{
    if (!Valid(image) || image.width < 16 || image.height < 16) {
        return std::nullopt;
    }
    // A grid of about 320 pixels across is plenty to find a body, and quick on any photo; a
    // long narrow picture keeps at least 16 cells across its short side, or the border below
    // would have no rows.
    const int shortSide = std::min(image.width, image.height);
    const int step =
        std::max(1, std::min((std::max(image.width, image.height) + 319) / 320, shortSide / 16));
    const int gw = image.width / step, gh = image.height / step;
    // A strip this long and thin is no photo of a part: not worth a grid of millions.
    if (gw < 16 || gh < 16 || std::size_t(gw) * std::size_t(gh) > kMaxBodyGridCells) {
        return std::nullopt;
    }
    std::vector<Lab> grid(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh));
    for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x) {
            grid[static_cast<std::size_t>(y) * static_cast<std::size_t>(gw) +
                 static_cast<std::size_t>(x)] =
                LabAt(image, x * step + step / 2, y * step + step / 2);
        }
    }
    const auto at = [&](int x, int y) -> const Lab & {
        return grid[static_cast<std::size_t>(y) * static_cast<std::size_t>(gw) +
                    static_cast<std::size_t>(x)];
    };
    // The background is what the border shows.
    std::vector<double> ls, as, bs;
    for (int x = 0; x < gw; ++x) {
        for (const int y : {0, gh - 1}) {
            ls.push_back(at(x, y).l);
            as.push_back(at(x, y).a);
            bs.push_back(at(x, y).b);
        }
    }
    for (int y = 0; y < gh; ++y) {
        for (const int x : {0, gw - 1}) {
            ls.push_back(at(x, y).l);
            as.push_back(at(x, y).a);
            bs.push_back(at(x, y).b);
        }
    }
    const Lab background{Median(ls), Median(as), Median(bs)};
    std::vector<char> mask(grid.size(), 0);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        mask[i] = Distance(grid[i], background) > 10;
    }

    // The patches that stand out, specks of noise aside. A band as light as the background
    // (white, silver) cuts a body in two: the pieces are kept together.
    std::vector<char> seen(grid.size(), 0);
    std::vector<std::vector<std::size_t>> patches;
    std::vector<std::size_t> patch, stack;
    for (std::size_t start = 0; start < grid.size(); ++start) {
        if (!mask[start] || seen[start]) {
            continue;
        }
        patch.clear();
        stack.assign(1, start);
        seen[start] = 1;
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            patch.push_back(i);
            const int x = static_cast<int>(i % static_cast<std::size_t>(gw));
            const int y = static_cast<int>(i / static_cast<std::size_t>(gw));
            static constexpr std::pair<int, int> kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto &[ox, oy] : kNeighbours) {
                const int px = x + ox, py = y + oy;
                if (px < 0 || py < 0 || px >= gw || py >= gh) {
                    continue;
                }
                const std::size_t j = static_cast<std::size_t>(py) * static_cast<std::size_t>(gw) +
                                      static_cast<std::size_t>(px);
                if (mask[j] && !seen[j]) {
                    seen[j] = 1;
                    stack.push_back(j);
                }
            }
        }
        patches.push_back(patch);
    }
    std::size_t biggest = 0;
    for (const auto &p : patches) {
        biggest = std::max(biggest, p.size());
    }
    std::vector<std::size_t> kept;
    for (const auto &p : patches) {
        if (p.size() * 10 >= biggest) {
            kept.insert(kept.end(), p.begin(), p.end());
        }
    }
    const double share = static_cast<double>(kept.size()) / static_cast<double>(grid.size());
    if (kept.size() < 40 || share > 0.6) {
        return std::nullopt;
    }

    // Its long axis, from the spread of its points.
    double mx = 0, my = 0;
    for (const std::size_t i : kept) {
        mx += static_cast<double>(i % static_cast<std::size_t>(gw));
        my += static_cast<double>(i / static_cast<std::size_t>(gw));
    }
    mx /= static_cast<double>(kept.size());
    my /= static_cast<double>(kept.size());
    double sxx = 0, syy = 0, sxy = 0;
    for (const std::size_t i : kept) {
        const double x = static_cast<double>(i % static_cast<std::size_t>(gw)) - mx;
        const double y = static_cast<double>(i / static_cast<std::size_t>(gw)) - my;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    const double ux = std::cos(angle), uy = std::sin(angle);

    // Along the axis, the body is where the patch is thick; the leads are thin.
    double lowest = 1e18, highest = -1e18;
    for (const std::size_t i : kept) {
        const double t = (static_cast<double>(i % static_cast<std::size_t>(gw)) - mx) * ux +
                         (static_cast<double>(i / static_cast<std::size_t>(gw)) - my) * uy;
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
    }
    const std::size_t bins = static_cast<std::size_t>(highest - lowest) + 1;
    std::vector<int> thickness(bins, 0);
    std::vector<double> across(bins, 0);
    for (const std::size_t i : kept) {
        const double x = static_cast<double>(i % static_cast<std::size_t>(gw)) - mx;
        const double y = static_cast<double>(i / static_cast<std::size_t>(gw)) - my;
        const auto bin = static_cast<std::size_t>(x * ux + y * uy - lowest);
        ++thickness[bin];
        across[bin] += -x * uy + y * ux;
    }
    // Thick is over a third of the thickest: a highlight that looks like the background
    // thins the body, but never to a lead's width.
    const int thickest = *std::max_element(thickness.begin(), thickness.end());
    const auto thick = [&](std::size_t b) {
        return thickness[b] * 3 >= thickest;
    };
    std::vector<std::pair<std::size_t, std::size_t>> runs; // thick stretches, [begin, end)
    for (std::size_t b = 0; b < bins;) {
        if (!thick(b)) {
            ++b;
            continue;
        }
        std::size_t end = b;
        while (end < bins && thick(end)) {
            ++end;
        }
        // A thin stretch shorter than a band between two thick ones is a band that looks like
        // the background.
        if (!runs.empty() && (b - runs.back().second) * 8 <= end - runs.back().first) {
            runs.back().second = end;
        } else {
            runs.emplace_back(b, end);
        }
        b = end;
    }
    std::size_t bestBegin = 0, bestEnd = 0;
    for (const auto &[begin, end] : runs) {
        if (end - begin > bestEnd - bestBegin) {
            bestBegin = begin;
            bestEnd = end;
        }
    }
    if (bestEnd - bestBegin < 4) {
        return std::nullopt;
    }
    double offset = 0;
    int points = 0;
    for (std::size_t b = bestBegin; b < bestEnd; ++b) {
        offset += across[b];
        points += thickness[b];
    }
    offset /= std::max(points, 1);
    const auto point = [&](double t) {
        const double x = mx + t * ux - offset * uy, y = my + t * uy + offset * ux;
        return PhotoPoint{(x + 0.5) * step, (y + 0.5) * step};
    };
    return std::pair{point(lowest + static_cast<double>(bestBegin)),
                     point(lowest + static_cast<double>(bestEnd))};
}

} // namespace tsvetolin
