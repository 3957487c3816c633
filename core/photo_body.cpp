#include "photo_reading.h"

#include "photo_colour.h"
#include "photo_support.h"

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <cstddef>

namespace tsvetolin {
namespace {

using photo::Distance;
using photo::Lab;
using photo::LinearOf;
using photo::Median;
using photo::ToLab;
using photo::Valid;

// The most grid cells the body search walks: 320 × 320 for a photo of any usual shape, and
// room for strips down to 16 pixels high and thousands long.
constexpr std::size_t kMaxBodyGridCells = 1 << 20;
// How many times as long as thick a body may be: about 2.5 to 4 for the usual parts, less or
// more seen at a slant or with the caps' shading.
constexpr double kShortestBody = 1.8;
constexpr double kLongestBody = 8.0;
// The fewest grid cells a body covers.
constexpr std::size_t kLeastBodyCells = 40;
// The most patches of one mask tried as a body, biggest first.
constexpr std::size_t kMostPatches = 8;
// The most of the photo a patch may cover and still be a part, not the background.
constexpr double kMostBodyShare = 0.6;
// How far (ΔE) a lead's middle is from the ground beside it, at least.
constexpr double kLeadContrast = 12.0;
// The least of a lead seen at each end of a body, as a share of the body's length.
constexpr double kLeastLead = 0.1;
// A line is given only where the best reading along it is at least this likely: a wrong line
// is worse than none, as the person then draws one.
constexpr double kLeastLineConfidence = 0.25;
// A picture this many times as long as high (or high as long) may be a crop of the body alone.
constexpr double kCropAspect = 1.6;

// The photo seen coarsely: one CIELAB colour a cell of step × step pixels.
struct Grid
{
    int width = 0;
    int height = 0;
    int step = 1;
    std::vector<Lab> cells;

    const Lab &at(int x, int y) const
    {
        return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
    double x(std::size_t i) const { return static_cast<double>(i % std::size_t(width)); }
    double y(std::size_t i) const { return static_cast<double>(i / std::size_t(width)); }
};

Lab LabAt(const RgbImage &image, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return ToLab({LinearOf(image.rgb[i]), LinearOf(image.rgb[i + 1]), LinearOf(image.rgb[i + 2])});
}

// A grid of about 320 cells across is plenty to find a body, and quick on any photo; a long
// narrow picture keeps at least 16 cells across its short side, or its border would have no
// rows. A strip too long and thin for that is no photo of a part.
std::optional<Grid> GridOf(const RgbImage &image)
{
    const int shortSide = std::min(image.width, image.height);
    Grid grid;
    grid.step =
        std::max(1, std::min((std::max(image.width, image.height) + 319) / 320, shortSide / 16));
    grid.width = image.width / grid.step;
    grid.height = image.height / grid.step;
    if (grid.width < 16 || grid.height < 16 ||
        std::size_t(grid.width) * std::size_t(grid.height) > kMaxBodyGridCells) {
        return std::nullopt;
    }
    grid.cells.resize(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height));
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            grid.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.width) +
                       static_cast<std::size_t>(x)] =
                LabAt(image, x * grid.step + grid.step / 2, y * grid.step + grid.step / 2);
        }
    }
    return grid;
}

// The background is what the border shows.
Lab BackgroundOf(const Grid &grid)
{
    std::vector<double> ls, as, bs;
    const auto add = [&](int x, int y) {
        ls.push_back(grid.at(x, y).l);
        as.push_back(grid.at(x, y).a);
        bs.push_back(grid.at(x, y).b);
    };
    for (int x = 0; x < grid.width; ++x) {
        add(x, 0);
        add(x, grid.height - 1);
    }
    for (int y = 0; y < grid.height; ++y) {
        add(0, y);
        add(grid.width - 1, y);
    }
    return {Median(ls), Median(as), Median(bs)};
}

// The colours most of the photo has, commonest first: the means of the fullest cubes of 10 ΔE in
// CIELAB that cover at least a twentieth of it (a table, and a card the part lies on).
std::vector<Lab> CommonestColours(const Grid &grid)
{
    std::map<std::array<int, 3>, std::pair<std::size_t, Lab>> cubes;
    for (const Lab &cell : grid.cells) {
        auto &[count, sum] = cubes[{static_cast<int>(std::floor(cell.l / 10)),
                                    static_cast<int>(std::floor(cell.a / 10)),
                                    static_cast<int>(std::floor(cell.b / 10))}];
        ++count;
        sum = {sum.l + cell.l, sum.a + cell.a, sum.b + cell.b};
    }
    std::vector<std::pair<std::size_t, Lab>> full;
    for (const auto &[cube, counted] : cubes) {
        if (counted.first * 20 >= grid.cells.size()) {
            const double n = static_cast<double>(counted.first);
            full.push_back({counted.first,
                            {counted.second.l / n, counted.second.a / n, counted.second.b / n}});
        }
    }
    std::sort(full.begin(), full.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<Lab> colours;
    for (const auto &[count, colour] : full) {
        colours.push_back(colour);
    }
    return colours;
}

// The cells that differ from every one of the backgrounds.
std::vector<char> MaskOf(const Grid &grid, const std::vector<Lab> &backgrounds)
{
    std::vector<char> mask(grid.cells.size(), 0);
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        mask[i] = std::all_of(backgrounds.begin(), backgrounds.end(),
                              [&](const Lab &b) { return Distance(grid.cells[i], b) > 10; });
    }
    return mask;
}

// The mask less its edge: what a lead, a thin line or a ring of vignetting joins to a body
// falls away, as they are a cell or two thick and the body is more.
std::vector<char> Eroded(const Grid &grid, const std::vector<char> &mask)
{
    std::vector<char> eroded(mask.size(), 0);
    for (int y = 1; y + 1 < grid.height; ++y) {
        for (int x = 1; x + 1 < grid.width; ++x) {
            bool all = true;
            for (int oy = -1; oy <= 1 && all; ++oy) {
                for (int ox = -1; ox <= 1 && all; ++ox) {
                    all = mask[static_cast<std::size_t>(y + oy) * std::size_t(grid.width) +
                               static_cast<std::size_t>(x + ox)] != 0;
                }
            }
            eroded[static_cast<std::size_t>(y) * std::size_t(grid.width) +
                   static_cast<std::size_t>(x)] = all;
        }
    }
    return eroded;
}

// The patches of a mask, specks of noise aside: each on its own, and the big ones together, as
// a band as light as the background (white, silver) cuts a body in two.
std::vector<std::vector<std::size_t>> PatchesOf(const Grid &grid, const std::vector<char> &mask)
{
    std::vector<char> seen(grid.cells.size(), 0);
    std::vector<std::vector<std::size_t>> patches;
    std::vector<std::size_t> patch, stack;
    for (std::size_t start = 0; start < grid.cells.size(); ++start) {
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
            const int x = static_cast<int>(grid.x(i)), y = static_cast<int>(grid.y(i));
            static constexpr std::pair<int, int> kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto &[ox, oy] : kNeighbours) {
                const int px = x + ox, py = y + oy;
                if (px < 0 || py < 0 || px >= grid.width || py >= grid.height) {
                    continue;
                }
                const std::size_t j = static_cast<std::size_t>(py) * std::size_t(grid.width) +
                                      static_cast<std::size_t>(px);
                if (mask[j] && !seen[j]) {
                    seen[j] = 1;
                    stack.push_back(j);
                }
            }
        }
        if (patch.size() >= kLeastBodyCells) {
            patches.push_back(patch);
        }
    }
    // The biggest few: a noisy or busy photo has hundreds of patches, none of them a part.
    std::sort(patches.begin(), patches.end(),
              [](const auto &a, const auto &b) { return a.size() > b.size(); });
    if (patches.size() > kMostPatches) {
        patches.resize(kMostPatches);
    }
    const std::size_t biggest = patches.empty() ? 0 : patches.front().size();
    std::vector<std::size_t> together;
    for (const auto &p : patches) {
        if (p.size() * 10 >= biggest) {
            together.insert(together.end(), p.begin(), p.end());
        }
    }
    if (patches.size() > 1 && together.size() > biggest) {
        patches.push_back(together);
    }
    return patches;
}

// The long axis of a set of cells: its middle and direction, from the spread of its points.
struct Axis
{
    double mx = 0, my = 0; // the middle
    double ux = 1, uy = 0; // along
};

Axis AxisOf(const Grid &grid, const std::vector<std::size_t> &cells)
{
    Axis axis;
    for (const std::size_t i : cells) {
        axis.mx += grid.x(i);
        axis.my += grid.y(i);
    }
    axis.mx /= static_cast<double>(cells.size());
    axis.my /= static_cast<double>(cells.size());
    double sxx = 0, syy = 0, sxy = 0;
    for (const std::size_t i : cells) {
        const double x = grid.x(i) - axis.mx, y = grid.y(i) - axis.my;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    axis.ux = std::cos(angle);
    axis.uy = std::sin(angle);
    return axis;
}

// Along the axis, the body is where the patch is thick; the leads are thin. Its ends in the
// photo's pixels, or nothing where no stretch is thick for long enough.
// Whether a lead leaves a body's end: out along the axis, in the photo's own pixels, a thin
// line whose middle differs from both its sides. Leads as light as the ground show here where
// the coarse grid lost them.
bool LeadLeaves(const RgbImage &image, PhotoPoint end, double ux, double uy, double length,
                double thickness)
{
    const double nx = -uy, ny = ux;
    const double half = std::max(4.0, thickness);
    const double middle = std::max(1.5, 0.35 * thickness);
    int seen = 0;
    for (const double out : {0.15, 0.2, 0.25, 0.3, 0.35}) {
        const double cx = end.x + ux * out * length, cy = end.y + uy * out * length;
        std::vector<double> ls, as, bs;
        std::vector<Lab> centre;
        for (double s = -half; s <= half; s += 1) {
            const double x = cx + nx * s, y = cy + ny * s;
            if (!(x >= 0 && y >= 0 && x < image.width && y < image.height)) {
                continue;
            }
            const Lab lab = LabAt(image, static_cast<int>(x), static_cast<int>(y));
            if (std::abs(s) <= middle) {
                centre.push_back(lab);
            } else if (std::abs(s) >= 0.6 * half) {
                ls.push_back(lab.l);
                as.push_back(lab.a);
                bs.push_back(lab.b);
            }
        }
        if (centre.empty() || ls.size() < 2) {
            continue;
        }
        const Lab side{Median(ls), Median(as), Median(bs)};
        double most = 0;
        for (const Lab &c : centre) {
            most = std::max(most, Distance(c, side));
        }
        seen += most > kLeadContrast;
    }
    return seen >= 3;
}

std::optional<std::pair<PhotoPoint, PhotoPoint>> ThickStretch(const RgbImage &image,
                                                              const Grid &grid,
                                                              const std::vector<std::size_t> &cells,
                                                              const Axis &axis)
{
    const auto along = [&](std::size_t i) {
        return (grid.x(i) - axis.mx) * axis.ux + (grid.y(i) - axis.my) * axis.uy;
    };
    double lowest = 1e18, highest = -1e18;
    for (const std::size_t i : cells) {
        lowest = std::min(lowest, along(i));
        highest = std::max(highest, along(i));
    }
    const std::size_t bins = static_cast<std::size_t>(highest - lowest) + 1;
    std::vector<int> thickness(bins, 0);
    std::vector<double> across(bins, 0);
    for (const std::size_t i : cells) {
        const double x = grid.x(i) - axis.mx, y = grid.y(i) - axis.my;
        const auto bin = static_cast<std::size_t>(along(i) - lowest);
        ++thickness[bin];
        across[bin] += -x * axis.uy + y * axis.ux;
    }
    // Thick is over a third of the thickest: a highlight that looks like the background thins
    // the body, but never to a lead's width.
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
    // A body is a cylinder a few times as long as it is thick: a card, a sheet or a shadow
    // that stands out is not one.
    const double length = static_cast<double>(bestEnd - bestBegin);
    const double aspect = length / std::max(static_cast<double>(points) / length, 1.0);
    if (aspect < kShortestBody || aspect > kLongestBody) {
        return std::nullopt;
    }
    const auto point = [&](double t) {
        const double x = axis.mx + t * axis.ux - offset * axis.uy;
        const double y = axis.my + t * axis.uy + offset * axis.ux;
        return PhotoPoint{(x + 0.5) * grid.step, (y + 0.5) * grid.step};
    };
    // A part has a lead at each end, along its axis: thin, where what stands out goes on past
    // the body. A picture cropped to the body has none, and is tried as such.
    std::size_t before = 0, after = 0;
    for (std::size_t b = bestBegin; b-- > 0 && thickness[b] > 0 && !thick(b);) {
        ++before;
    }
    for (std::size_t b = bestEnd; b < bins && thickness[b] > 0 && !thick(b); ++b) {
        ++after;
    }
    const PhotoPoint first = point(lowest + static_cast<double>(bestBegin));
    const PhotoPoint last = point(lowest + static_cast<double>(bestEnd));
    if (static_cast<double>(std::min(before, after)) < kLeastLead * length) {
        const double pixels = length * grid.step;
        const double thick = static_cast<double>(points) / length * grid.step;
        if (!LeadLeaves(image, first, -axis.ux, -axis.uy, pixels, thick) ||
            !LeadLeaves(image, last, axis.ux, axis.uy, pixels, thick)) {
            return std::nullopt;
        }
    }
    return std::pair{first, last};
}

} // namespace

std::optional<std::pair<PhotoPoint, PhotoPoint>> FindResistorBody(const RgbImage &image)
{
    if (!Valid(image) || image.width < 16 || image.height < 16) {
        return std::nullopt;
    }
    const auto grid = GridOf(image);
    if (!grid) {
        return std::nullopt;
    }
    std::vector<std::pair<PhotoPoint, PhotoPoint>> lines;
    // What stands out from the border, and from the colour most of the photo has: a backlit
    // or vignetted photo has a border unlike the rest.
    const Lab border = BackgroundOf(*grid);
    const std::vector<Lab> commonest = CommonestColours(*grid);
    std::vector<std::vector<Lab>> backgroundSets{{border}};
    for (std::size_t n = 1; n <= std::min<std::size_t>(2, commonest.size()); ++n) {
        backgroundSets.emplace_back(commonest.begin(), commonest.begin() + long(n));
        backgroundSets.back().push_back(border);
    }
    if (!commonest.empty()) {
        backgroundSets.push_back({commonest.front()});
    }
    for (const auto &backgrounds : backgroundSets) {
        const std::vector<char> mask = MaskOf(*grid, backgrounds);
        auto patches = PatchesOf(*grid, mask);
        for (auto &patch : PatchesOf(*grid, Eroded(*grid, mask))) {
            patches.push_back(std::move(patch));
        }
        for (const auto &patch : patches) {
            if (static_cast<double>(patch.size()) >
                kMostBodyShare * static_cast<double>(grid->cells.size())) {
                continue;
            }
            if (const auto line = ThickStretch(image, *grid, patch, AxisOf(*grid, patch))) {
                lines.push_back(*line);
            }
        }
    }
    // A picture cropped to the body: the body spans it.
    const double w = image.width, h = image.height;
    if (w >= kCropAspect * h) {
        lines.push_back({{0, h / 2}, {w, h / 2}});
    } else if (h >= kCropAspect * w) {
        lines.push_back({{w / 2, 0}, {w / 2, h}});
    }
    // Of the lines the bands read well enough along, the one read best for its length: a line
    // over part of a body reads as well as one over all of it.
    std::optional<std::pair<PhotoPoint, PhotoPoint>> best;
    double bestScore = 0;
    for (const auto &line : lines) {
        const auto readings = ReadBandsAlong(image, line.first, line.second);
        if (readings.empty() || readings.front().confidence < kLeastLineConfidence) {
            continue;
        }
        const double score = readings.front().confidence *
                             std::hypot(line.second.x - line.first.x, line.second.y - line.first.y);
        if (score > bestScore) {
            bestScore = score;
            best = line;
        }
    }
    return best;
}

} // namespace tsvetolin
