#include "photo_reading.h"

#include "photo_colour.h"
#include "photo_support.h"
#include "photo_tuning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <numbers>
#include <utility>

namespace tsvetolin {
namespace {

using photo::Distance;
using photo::Lab;
using photo::Linear;
using photo::LinearOf;
using photo::Median;
using photo::ToLab;
using photo::Valid;
using namespace photo::tuning;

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

// The middle colour of some samples, each of L*, a* and b* on its own.
Lab MedianOf(const std::vector<Lab> &labs)
{
    std::vector<double> ls, as, bs;
    ls.reserve(labs.size());
    as.reserve(labs.size());
    bs.reserve(labs.size());
    for (const Lab &lab : labs) {
        ls.push_back(lab.l);
        as.push_back(lab.a);
        bs.push_back(lab.b);
    }
    return {Median(std::move(ls)), Median(std::move(as)), Median(std::move(bs))};
}

// The background is what the border shows.
Lab BackgroundOf(const Grid &grid)
{
    std::vector<Lab> border;
    for (int x = 0; x < grid.width; ++x) {
        border.push_back(grid.at(x, 0));
        border.push_back(grid.at(x, grid.height - 1));
    }
    for (int y = 0; y < grid.height; ++y) {
        border.push_back(grid.at(0, y));
        border.push_back(grid.at(grid.width - 1, y));
    }
    return MedianOf(border);
}

// The middle colour of some cells.
Lab MedianColour(const Grid &grid, const std::vector<std::size_t> &cells)
{
    std::vector<Lab> labs;
    labs.reserve(cells.size());
    for (const std::size_t i : cells) {
        labs.push_back(grid.cells[i]);
    }
    return MedianOf(labs);
}

// Whether a picture looks cropped to a body along its length (wide) or height: the middle
// strip across it, most of it body, unlike its corners, which lie off the body's rounded ends.
bool LooksCropped(const Grid &grid, bool wide)
{
    std::vector<std::size_t> middle, corners;
    const int cornerW = std::max(1, grid.width / kCropCorner);
    const int cornerH = std::max(1, grid.height / kCropCorner);
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.width) +
                           static_cast<std::size_t>(x);
            const bool inMiddle = wide ? std::abs(2 * y - grid.height) <= grid.height / kCropCorner
                                       : std::abs(2 * x - grid.width) <= grid.width / kCropCorner;
            if (inMiddle) {
                middle.push_back(i);
            }
            if ((x < cornerW || x >= grid.width - cornerW) &&
                (y < cornerH || y >= grid.height - cornerH)) {
                corners.push_back(i);
            }
        }
    }
    return !middle.empty() && !corners.empty() &&
           Distance(MedianColour(grid, middle), MedianColour(grid, corners)) >= kCropContrast;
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
        mask[i] = std::all_of(backgrounds.begin(), backgrounds.end(), [&](const Lab &b) {
            return Distance(grid.cells[i], b) > kGroundContrast;
        });
    }
    return mask;
}

// The cells that differ from the ground near them: the median colour of a neighbourhood
// kLocalGround of the photo across (a body covers a fraction of it), on a coarser grid.
std::vector<char> LocalMaskOf(const Grid &grid)
{
    constexpr int kCoarse = 8;
    const int cw = std::max(1, grid.width / kCoarse), ch = std::max(1, grid.height / kCoarse);
    const int radius = std::max(2, static_cast<int>(kLocalGround / 2 * std::max(cw, ch)));
    const int stride = std::max(1, radius / 2);
    const auto coarse = [&](int x, int y) -> const Lab & {
        return grid.at(std::min(x * kCoarse + kCoarse / 2, grid.width - 1),
                       std::min(y * kCoarse + kCoarse / 2, grid.height - 1));
    };
    std::vector<Lab> ground(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
    std::vector<Lab> near;
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            near.clear();
            for (int v = std::max(0, y - radius); v <= std::min(ch - 1, y + radius); v += stride) {
                for (int u = std::max(0, x - radius); u <= std::min(cw - 1, x + radius);
                     u += stride) {
                    near.push_back(coarse(u, v));
                }
            }
            ground[static_cast<std::size_t>(y) * static_cast<std::size_t>(cw) +
                   static_cast<std::size_t>(x)] = MedianOf(near);
        }
    }
    std::vector<char> mask(grid.cells.size(), 0);
    for (int y = 0; y < grid.height; ++y) {
        const int v = std::min(ch - 1, y / kCoarse);
        for (int x = 0; x < grid.width; ++x) {
            const Lab &g = ground[static_cast<std::size_t>(v) * static_cast<std::size_t>(cw) +
                                  static_cast<std::size_t>(std::min(cw - 1, x / kCoarse))];
            const Lab &c = grid.at(x, y);
            const double dl = c.l - g.l, da = c.a - g.a, db = c.b - g.b;
            mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.width) +
                 static_cast<std::size_t>(x)] =
                dl * dl + da * da + db * db > kGroundContrast * kGroundContrast;
        }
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
        std::vector<Lab> centre, sides;
        for (double s = -half; s <= half; s += 1) {
            const double x = cx + nx * s, y = cy + ny * s;
            if (!(x >= 0 && y >= 0 && x < image.width && y < image.height)) {
                continue;
            }
            const Lab lab = LabAt(image, static_cast<int>(x), static_cast<int>(y));
            if (std::abs(s) <= middle) {
                centre.push_back(lab);
            } else if (std::abs(s) >= 0.6 * half) {
                sides.push_back(lab);
            }
        }
        if (centre.empty() || sides.size() < 2) {
            continue;
        }
        const Lab side = MedianOf(sides);
        double most = 0;
        for (const Lab &c : centre) {
            most = std::max(most, Distance(c, side));
        }
        seen += most > kLeadContrast;
    }
    return seen >= 3;
}

// Whether a pixel is something on the ground rather than the ground or a shadow on it: a
// shadow is the ground darker, in the same hue, and a part is not.
bool StandsOut(const Lab &pixel, const Lab &ground)
{
    const double darker = ground.l - pixel.l;
    // Less light scales X, Y and Z alike, so L* + 16, a* and b* alike (by the cube root): a
    // shadow on a coloured ground keeps its hue and loses chroma as it darkens.
    const double light = std::max(pixel.l + 16, 0.0) / std::max(ground.l + 16, 1.0);
    const double hue = std::hypot(pixel.a - light * ground.a, pixel.b - light * ground.b);
    if (darker > 0 && darker < kDeepestShadow && hue < kShadowHue) {
        return false;
    }
    return Distance(pixel, ground) > kLeadContrast;
}

// Places 0 to @p lastPlace along a line, each end moved in to the first two in a row that are
// body, by at most kMostPaintTrim of them: an end with none that near is left as found (a band
// or a highlight at the cap).
template <typename IsBody> std::pair<int, int> TrimmedEnds(int lastPlace, IsBody isBody)
{
    const int most = static_cast<int>(kMostPaintTrim * lastPlace);
    int first = 0, last = lastPlace;
    while (first < most && !(isBody(first) && isBody(first + 1))) {
        ++first;
    }
    while (lastPlace - last < most && !(isBody(last) && isBody(last - 1))) {
        --last;
    }
    return {first == most ? 0 : first, lastPlace - last == most ? lastPlace : last};
}

// A body's ends where its paint ends: along its middle a lead is bare metal and a shadow is
// the ground darker, unlike the body's own colour, however wide they measure beside a cap.
// Each end is moved in past what is unlike the body, up to kMostPaintTrim of the length.
std::pair<PhotoPoint, PhotoPoint> PaintedEnds(const RgbImage &image, PhotoPoint from, PhotoPoint to,
                                              double width)
{
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (length < 8) {
        return {from, to};
    }
    const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
    constexpr int kSteps = 100;
    std::vector<Lab> middle;
    for (int k = 0; k <= kSteps; ++k) {
        const double t = length * k / kSteps;
        std::vector<Lab> across;
        for (const double s : {-0.15 * width, 0.0, 0.15 * width}) {
            const double x = from.x + ux * t - uy * s, y = from.y + uy * t + ux * s;
            if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
                across.push_back(LabAt(image, static_cast<int>(x), static_cast<int>(y)));
            }
        }
        middle.push_back(across.empty() ? Lab{-100, 0, 0} : MedianOf(across));
    }
    // The body's colour: most of its middle, between the bands.
    const Lab body = MedianOf({middle.begin() + kSteps / 10, middle.end() - kSteps / 10});
    const auto painted = [&](int k) {
        return Distance(middle[std::size_t(k)], body) <= kPaintContrast;
    };
    const auto [first, last] = TrimmedEnds(kSteps, painted);
    const auto at = [&](int k) {
        const double t = length * k / kSteps;
        return PhotoPoint{from.x + ux * t, from.y + uy * t};
    };
    return {at(first), at(last)};
}

// The ends of a body a picture is cropped to, or nothing where it is no crop. A crop's bands
// cross it from side to side; a crop may hold some ground and a lead's stub past each cap, like
// its corners, which lie off the rounded ends: the body is where some of the picture across
// stands out from them, a lead being far thinner than a body.
std::optional<std::pair<PhotoPoint, PhotoPoint>> CroppedEnds(const RgbImage &image, bool wide)
{
    const int length = wide ? image.width : image.height;
    const int across = wide ? image.height : image.width;
    // Each place the mean light of a patch around it: a textured cloth or paper is one ground.
    const double patch = std::max(1.0, across / 20.0);
    const auto labAt = [&](double along, double side) {
        Linear sum;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const int a =
                    std::clamp(static_cast<int>(along + patch * (i - 1.5) / 4), 0, length - 1);
                const int s =
                    std::clamp(static_cast<int>(side + patch * (j - 1.5) / 4), 0, across - 1);
                const std::size_t at =
                    ((wide ? std::size_t(s) * std::size_t(image.width) + std::size_t(a)
                           : std::size_t(a) * std::size_t(image.width) + std::size_t(s))) *
                    3;
                sum.r += LinearOf(image.rgb[at]) / 16;
                sum.g += LinearOf(image.rgb[at + 1]) / 16;
                sum.b += LinearOf(image.rgb[at + 2]) / 16;
            }
        }
        return ToLab(sum);
    };
    std::vector<Lab> corners;
    const double cornerLength = std::max(1.0, double(length) / kCropCorner);
    const double cornerAcross = std::max(1.0, double(across) / kCropCorner);
    for (const double a : {0.0, double(length) - cornerLength}) {
        for (const double s : {0.0, double(across) - cornerAcross}) {
            for (int i = 0; i < 4; ++i) {
                for (int j = 0; j < 4; ++j) {
                    corners.push_back(labAt(a + cornerLength * i / 4, s + cornerAcross * j / 4));
                }
            }
        }
    }
    const Lab ground = MedianOf(corners);
    constexpr int kSteps = 100, kAcrossSamples = 15;
    std::array<double, kSteps> standing{};
    for (int k = 0; k < kSteps; ++k) {
        int count = 0;
        for (int j = 0; j < kAcrossSamples; ++j) {
            const double s = across * (0.1 + 0.8 * j / (kAcrossSamples - 1));
            count += StandsOut(labAt((k + 0.5) * length / kSteps, s), ground);
        }
        standing[std::size_t(k)] = double(count) / kAcrossSamples;
    }
    if (*std::max_element(standing.begin() + kSteps / 10, standing.end() - kSteps / 10) <
        kCropBandShare) {
        return std::nullopt;
    }
    const auto body = [&](int k) {
        return standing[std::size_t(k)] >= kCropBodyShare;
    };
    // A body that stands out from the corners over less of its middle than a band does (a
    // light body on a light ground) has ends that cannot be told from the ground: taken whole.
    const double middle =
        Median(std::vector<double>(standing.begin() + kSteps / 4, standing.end() - kSteps / 4));
    const auto [first, last] =
        middle >= kCropBandShare ? TrimmedEnds(kSteps - 1, body) : std::pair{0, kSteps - 1};
    const double from = double(first) * length / kSteps, to = double(last + 1) * length / kSteps;
    const double half = across / 2.0;
    return wide ? std::pair{PhotoPoint{from, half}, PhotoPoint{to, half}}
                : std::pair{PhotoPoint{half, from}, PhotoPoint{half, to}};
}

double PlaceAt(int k)
{
    return kFirstPlace + (kLastPlace - kFirstPlace) * k / (kPlaces - 1);
}

// What stands out from the ground across a line, at each place along it: how wide (-1 where
// the measure leaves the photo), and how far its middle is off the line.
struct Across
{
    std::vector<double> widths;
    std::vector<double> offsets;
};

Across MeasureAcross(const RgbImage &image, PhotoPoint first, PhotoPoint last, double thickness)
{
    Across across{std::vector<double>(kPlaces, -1), std::vector<double>(kPlaces, 0)};
    const double length = std::hypot(last.x - first.x, last.y - first.y);
    const double ux = (last.x - first.x) / length, uy = (last.y - first.y) / length;
    const double step = std::max(1.0, thickness / 24);
    const auto sample = [&](int k, double s) -> std::optional<Lab> {
        const double t = PlaceAt(k) * length;
        const double x = first.x + ux * t - uy * s, y = first.y + uy * t + ux * s;
        if (!(x >= 0 && y >= 0 && x < image.width && y < image.height)) {
            return std::nullopt;
        }
        return LabAt(image, static_cast<int>(x), static_cast<int>(y));
    };
    // The ground beside the body on each side, over its whole length: a light or a shadow
    // beside one place does not move it. A part lying along a card's edge has the card on one
    // side and the table on the other, and what is like either is ground; two sides alike are
    // one ground.
    std::array<std::vector<Lab>, 2> sides;
    for (int k = 0; k < kPlaces; k += 2) {
        if (PlaceAt(k) < 0 || PlaceAt(k) > 1) {
            continue;
        }
        for (double s = 1.3 * thickness; s <= 2.2 * thickness; s += 2 * step) {
            for (std::size_t side = 0; side < 2; ++side) {
                if (const auto lab = sample(k, side == 0 ? -s : s)) {
                    sides[side].push_back(*lab);
                }
            }
        }
    }
    if (sides[0].size() + sides[1].size() < 20) {
        return across;
    }
    std::vector<Lab> grounds;
    for (const auto &side : sides) {
        if (side.size() >= 10) {
            grounds.push_back(MedianOf(side));
        }
    }
    if (grounds.size() < 2 || Distance(grounds[0], grounds[1]) < kGroundContrast) {
        sides[0].insert(sides[0].end(), sides[1].begin(), sides[1].end());
        grounds = {MedianOf(sides[0])};
    }
    const auto standsOut = [&grounds](const Lab &lab) {
        return std::all_of(grounds.begin(), grounds.end(),
                           [&lab](const Lab &ground) { return StandsOut(lab, ground); });
    };
    // Out from the line on each side while the photo stands out from the ground, over a
    // highlight as light as the ground.
    const double highlight = 0.35 * thickness;
    for (int k = 0; k < kPlaces; ++k) {
        double width = 0, offset = 0;
        bool known = true;
        for (const double direction : {-1.0, 1.0}) {
            double edge = -step;
            for (double s = 0; s <= thickness && s - edge <= highlight + step; s += step) {
                const auto lab = sample(k, direction * s);
                if (!lab) {
                    known = false;
                    break;
                }
                if (standsOut(*lab)) {
                    edge = s;
                }
            }
            width += edge + step;
            offset += direction * edge / 2;
        }
        if (known) {
            across.widths[static_cast<std::size_t>(k)] = width;
            across.offsets[static_cast<std::size_t>(k)] = offset;
        }
    }
    return across;
}

// A body's ends found again in the photo's own pixels, or nothing where what the coarse
// picture showed is no body. Across the line a body is as wide as its middle and a lead a
// fraction of that, so the body ends where the width falls. The coarse picture takes a thick
// lead or a shadow for body now and then, or loses an end cap.
std::optional<std::pair<PhotoPoint, PhotoPoint>>
RefinedEnds(const RgbImage &image, PhotoPoint first, PhotoPoint last, double thickness)
{
    const double length = std::hypot(last.x - first.x, last.y - first.y);
    if (length < 8 || thickness < 2) {
        return std::nullopt;
    }
    const Across measured = MeasureAcross(image, first, last, thickness);
    const std::vector<double> &widths = measured.widths;
    const std::vector<double> &offsets = measured.offsets;
    std::vector<double> middle;
    for (int k = 0; k < kPlaces; ++k) {
        if (PlaceAt(k) >= 0.3 && PlaceAt(k) <= 0.7 && widths[std::size_t(k)] >= 0) {
            middle.push_back(widths[std::size_t(k)]);
        }
    }
    const double bodyWidth = Median(middle);
    if (middle.size() < 10 || bodyWidth < 0.3 * thickness) {
        return std::nullopt;
    }
    // Out from the middle while the body is wide enough: the end caps taper to the leads. Over
    // a band as light as the ground; as wide as the whole measure is no body but the ground
    // changing: a frame, a light, the edge of a card.
    const auto wide = [&](int k) {
        const double width = widths[std::size_t(k)];
        return width >= kEndWidth * bodyWidth && width < 1.8 * thickness;
    };
    const int mid = kPlaces / 2;
    const int gap =
        static_cast<int>(std::lround(kLeastLead * (kPlaces - 1) / (kLastPlace - kFirstPlace)));
    // Past a gap the body goes on only where it is wide for a while: a speck or a light near
    // an end is not more body.
    constexpr int kLeastRun = 4;
    const auto reach = [&](int direction) {
        int end = mid;
        for (int k = mid, thin = 0; k >= 0 && k < kPlaces && thin <= gap; k += direction) {
            if (!wide(k)) {
                ++thin;
                continue;
            }
            int run = 0;
            while (run < kLeastRun && k + direction * run >= 0 && k + direction * run < kPlaces &&
                   wide(k + direction * run)) {
                ++run;
            }
            if (thin == 0 || run == kLeastRun) {
                end = k;
                thin = 0;
            } else {
                ++thin;
            }
        }
        return end;
    };
    const double begin = PlaceAt(reach(-1)), end = PlaceAt(reach(1));
    const bool refined = end - begin >= 0.6 && end - begin <= 1.6;
    const double from = refined ? begin : 0, to = refined ? end : 1;
    // A body is a cylinder as wide along its length, with a thinner lead just past each end: a
    // stretch of a lead, a wire or a stripe goes on as wide past its ends, a patch at the
    // photo's edge has no end to see, and the edge of a shadow or of a card is wider than
    // what stood out of the coarse picture.
    std::vector<double> before, after, along, firstMiddles, lastMiddles;
    for (int k = 0; k < kPlaces; ++k) {
        const double t = PlaceAt(k), width = widths[std::size_t(k)];
        if (width < 0) {
            continue;
        }
        if (t >= from - 0.15 && t <= from - 0.04) {
            before.push_back(width);
        } else if (t >= to + 0.04 && t <= to + 0.15) {
            after.push_back(width);
        } else if (t >= from + 0.1 * (to - from) && t <= to - 0.1 * (to - from)) {
            along.push_back(width);
            (t < (from + to) / 2 ? firstMiddles : lastMiddles).push_back(offsets[std::size_t(k)]);
        }
    }
    const auto narrows = [&](const std::vector<double> &past) {
        return !past.empty() && Median(past) < kEndWidth * bodyWidth;
    };
    double mean = 0, squares = 0;
    for (const double width : along) {
        mean += width / static_cast<double>(along.size());
    }
    for (const double width : along) {
        squares += (width - mean) * (width - mean) / static_cast<double>(along.size());
    }
    if (bodyWidth > kMostWidening * thickness || !narrows(before) || !narrows(after) ||
        std::sqrt(squares) > kMostWidthSpread * mean) {
        return std::nullopt;
    }
    // On the body's middle, where the coarse picture had it off to a side or askew (a lead
    // bent back along the body turns a patch's axis): the middle of each half of the body
    // sets the line through both.
    const double firstShift = Median(firstMiddles.empty() ? lastMiddles : firstMiddles);
    const double lastShift = Median(lastMiddles.empty() ? firstMiddles : lastMiddles);
    const double firstAt = from + 0.3 * (to - from), lastAt = from + 0.7 * (to - from);
    const double ux = (last.x - first.x) / length, uy = (last.y - first.y) / length;
    const auto point = [&](double t) {
        const double shift =
            firstShift + (lastShift - firstShift) * (t - firstAt) / (lastAt - firstAt);
        return PhotoPoint{first.x + ux * t * length - uy * shift,
                          first.y + uy * t * length + ux * shift};
    };
    return PaintedEnds(image, point(from), point(to), bodyWidth);
}

// The ends refined, and where the line turned on the way, refined once more along the turned
// line: the widths and the ends were measured askew.
std::optional<std::pair<PhotoPoint, PhotoPoint>>
StraightenedEnds(const RgbImage &image, PhotoPoint first, PhotoPoint last, double thickness)
{
    const auto ends = RefinedEnds(image, first, last, thickness);
    if (!ends) {
        return ends;
    }
    const double turn =
        std::abs(std::atan2(ends->second.y - ends->first.y, ends->second.x - ends->first.x) -
                 std::atan2(last.y - first.y, last.x - first.x));
    if (std::min(turn, 2 * std::numbers::pi - turn) < 0.02) {
        return ends;
    }
    const auto again = RefinedEnds(image, ends->first, ends->second, thickness);
    return again ? again : ends;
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
    return StraightenedEnds(image, first, last, static_cast<double>(points) / length * grid.step);
}

double Apart(PhotoPoint p, PhotoPoint q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// Whether two lines have the very same ends, the same way round.
bool SameEnds(const std::pair<PhotoPoint, PhotoPoint> &a,
              const std::pair<PhotoPoint, PhotoPoint> &b)
{
    return a.first.x == b.first.x && a.first.y == b.first.y && a.second.x == b.second.x &&
           a.second.y == b.second.y;
}

// How far two lines' ends lie apart, as a share of the first's length, either way round; and
// whether the second runs the other way.
std::pair<double, bool> EndsApart(const BodyCandidate &line, const BodyCandidate &other)
{
    const double length = std::max(Apart(line.from, line.to), 1.0);
    const double same = std::max(Apart(line.from, other.from), Apart(line.to, other.to));
    const double reversed = std::max(Apart(line.from, other.to), Apart(line.to, other.from));
    return {std::min(same, reversed) / length, reversed < same};
}

// A line with its ends where the lines along the same body put them, and how far those differ.
BodyCandidate AgreedLine(const BodyCandidate &line,
                         const std::vector<std::pair<double, BodyCandidate>> &lines)
{
    std::vector<double> fromX, fromY, toX, toY;
    BodyCandidate agreed = line;
    for (const auto &[score, other] : lines) {
        const auto [apart, reversed] = EndsApart(line, other);
        if (apart > kSameBody) {
            continue;
        }
        agreed.endsDiffer = std::max(agreed.endsDiffer, apart);
        const PhotoPoint from = reversed ? other.to : other.from;
        const PhotoPoint to = reversed ? other.from : other.to;
        fromX.push_back(from.x);
        fromY.push_back(from.y);
        toX.push_back(to.x);
        toY.push_back(to.y);
    }
    if (fromX.size() >= kLeastAgreeing) {
        agreed.from = {Median(fromX), Median(fromY)};
        agreed.to = {Median(toX), Median(toY)};
    }
    return agreed;
}

} // namespace

std::optional<std::pair<PhotoPoint, PhotoPoint>> FindResistorBody(const RgbImage &image)
{
    return FindResistorBody(image, photo::FittedColourModel());
}

std::optional<std::pair<PhotoPoint, PhotoPoint>> FindResistorBody(const RgbImage &image,
                                                                  const photo::ColourModel &model)
{
    const auto candidates = FindBodyCandidates(image, model);
    if (candidates.empty() || !DrawnUnasked(candidates.front())) {
        return std::nullopt;
    }
    return std::pair{candidates.front().from, candidates.front().to};
}

bool DrawnUnasked(const BodyCandidate &candidate)
{
    return candidate.confidence >= kLeastLineConfidence && candidate.endsDiffer <= kEndsAgree &&
           Apart(candidate.from, candidate.to) >= kShortestDrawn;
}

std::vector<BodyCandidate> FindBodyCandidates(const RgbImage &image)
{
    return FindBodyCandidates(image, photo::FittedColourModel());
}

std::vector<BodyCandidate> FindBodyCandidates(const RgbImage &image,
                                              const photo::ColourModel &model)
{
    if (!Valid(image) || image.width < 16 || image.height < 16) {
        return {};
    }
    const auto grid = GridOf(image);
    if (!grid) {
        return {};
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
    // A card the part lies on stands out from the table as a big patch that is no body: its
    // colour is one more ground, tried once the others have been.
    std::size_t cards = 0;
    const auto tryMask = [&](const std::vector<char> &mask, bool mayBeCard) {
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
            } else if (mayBeCard && cards < kMostCards &&
                       patch.size() * kLeastCardShare >= grid->cells.size()) {
                // The card and the table: the border may be either, or neither.
                std::vector<Lab> withCard{MedianColour(*grid, patch)};
                if (!commonest.empty()) {
                    withCard.push_back(commonest.front());
                }
                backgroundSets.push_back(std::move(withCard));
                ++cards;
            }
        }
    };
    for (std::size_t set = 0; set < backgroundSets.size(); ++set) {
        tryMask(MaskOf(*grid, backgroundSets[set]), set == 0);
    }
    // A ground that changes across the photo (a backlit surface brighter to its middle, a
    // vignette, a shadow's soft edge) is no one colour: what stands out from the ground near it.
    tryMask(LocalMaskOf(*grid), false);
    // A picture cropped to the body: the body spans it. Tried where its middle is unlike its
    // corners, or where no patch of it is a body (a line too short to draw, a lead's stub at
    // the edge, is none), and taken only where a band crosses it: a wide photo of a part on a
    // table is no crop.
    const double w = image.width, h = image.height;
    const bool wide = w >= kCropAspect * h, tall = h >= kCropAspect * w;
    std::optional<std::pair<PhotoPoint, PhotoPoint>> cropped;
    const bool noBody = std::none_of(lines.begin(), lines.end(), [](const auto &line) {
        return Apart(line.first, line.second) >= kShortestDrawn;
    });
    if ((wide || tall) && (noBody || LooksCropped(*grid, wide))) {
        cropped = CroppedEnds(image, wide);
        if (cropped) {
            lines.push_back(*cropped);
        }
    }
    // The same patch stands out against more than one ground: each line is read once.
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (std::any_of(lines.begin(), lines.begin() + long(i),
                        [&](const auto &earlier) { return SameEnds(earlier, lines[i]); })) {
            lines.erase(lines.begin() + long(i));
        }
    }
    // The lines the bands read along, best for their length first: a line over part of a body
    // reads as well as one over all of it. One line to a body.
    std::vector<std::pair<double, BodyCandidate>> scored;
    for (const auto &line : lines) {
        const auto readings = ReadBandsAlong(image, line.first, line.second, {}, model);
        if (readings.empty()) {
            continue;
        }
        scored.push_back({readings.front().confidence * Apart(line.first, line.second),
                          {line.first, line.second, readings.front().confidence}});
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    // Each ground a body stands out against gives its own line along it: their ends, each the
    // median of theirs, are surer than any one line's, and how far they differ says how sure.
    std::vector<BodyCandidate> agreed;
    for (const auto &[score, candidate] : scored) {
        agreed.push_back(AgreedLine(candidate, scored));
    }
    for (std::size_t i = 0; i < scored.size(); ++i) {
        scored[i].second = agreed[i];
    }
    std::vector<BodyCandidate> candidates;
    for (const auto &scoredCandidate : scored) {
        const BodyCandidate &candidate = scoredCandidate.second;
        const auto alongOther = [&candidate](const BodyCandidate &other) {
            return EndsApart(other, candidate).first <= kEndsAgree;
        };
        if (std::none_of(candidates.begin(), candidates.end(), alongOther)) {
            candidates.push_back(candidate);
        }
        if (candidates.size() == kMostCandidates) {
            break;
        }
    }
    // Each end was found at the last place along the line where a cap is still half as wide as
    // the body; its tip, where the lead begins, lies on toward the next place. A crop's ends are
    // where the body stops standing out, already past its last step.
    for (BodyCandidate &candidate : candidates) {
        if (!cropped || !SameEnds({candidate.from, candidate.to}, *cropped)) {
            const double dx = candidate.to.x - candidate.from.x;
            const double dy = candidate.to.y - candidate.from.y;
            candidate.from = {candidate.from.x - kPastLastPlace * dx,
                              candidate.from.y - kPastLastPlace * dy};
            candidate.to = {candidate.to.x + kPastLastPlace * dx,
                            candidate.to.y + kPastLastPlace * dy};
        }
    }
    return candidates;
}

} // namespace tsvetolin
