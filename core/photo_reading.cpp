#include "photo_reading.h"

#include "band_reading.h"
#include "band_tables.h"
#include "details.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace tsvetolin {
namespace {

// Colours in CIELAB (D65), where a distance is about what an eye sees.
struct Lab
{
    double l = 0, a = 0, b = 0;
};

struct Linear
{
    double r = 0, g = 0, b = 0;
};

double ToLinear(double channel)
{
    channel /= 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// sRGB bytes to linear light, by table: a photo has millions of pixels.
const std::array<double, 256> &LinearTable()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            t[i] = ToLinear(static_cast<double>(i));
        }
        return t;
    }();
    return table;
}

double LabF(double t)
{
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

Lab ToLab(const Linear &c)
{
    const double x = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
    const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Distance(const Lab &p, const Lab &q)
{
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

Linear FromRgb(std::uint32_t rgb)
{
    const auto &table = LinearTable();
    return {table[(rgb >> 16) & 0xFF], table[(rgb >> 8) & 0xFF], table[rgb & 0xFF]};
}

double Luminance(const Linear &c)
{
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

// How each colour looks on a part photographed in white light. Kept apart from the colours the
// program draws with: a photo is matched against what cameras see.
struct PhotoColour
{
    Colour colour;
    std::uint32_t rgb;
    bool metallic;
};
constexpr PhotoColour kPhotoColours[] = {
    {Colour::Black, 0x1a1a1a, false},  {Colour::Brown, 0x7b4a1e, false},
    {Colour::Red, 0xd01c1c, false},    {Colour::Orange, 0xf07818, false},
    {Colour::Yellow, 0xf5d20a, false}, {Colour::Green, 0x1f9a3a, false},
    {Colour::Blue, 0x1f4fd0, false},   {Colour::Violet, 0x7f3fd8, false},
    {Colour::Grey, 0x8c8c8c, false},   {Colour::White, 0xfafafa, false},
    {Colour::Gold, 0xcfa640, true},    {Colour::Silver, 0xc4c8cc, true},
};
constexpr std::size_t kColourCount = std::size(kPhotoColours);

// The two kinds of body: beige carbon film, blue metal film.
constexpr std::uint32_t kBeigeBody = 0xd9bf8c;
constexpr std::uint32_t kBlueBody = 0x6e9fd6;

// The most grid cells the body search walks: 320 × 320 for a photo of any usual shape, and
// room for strips down to 16 pixels high and thousands long.
constexpr std::size_t kMaxBodyGridCells = 1 << 20;

// What the strip across the body shows at one place along the line: its colour without the
// highlight and the dark edges, and how much brighter its highlight is (sheen: metal).
struct Sample
{
    Linear colour;
    double sheen = 0;
    bool inside = false;
};

bool Valid(const RgbImage &image)
{
    return image.width > 0 && image.height > 0 &&
           image.rgb.size() / 3 / static_cast<std::size_t>(image.width) >=
               static_cast<std::size_t>(image.height);
}

std::optional<Linear> PixelAt(const RgbImage &image, double x, double y)
{
    if (!(x >= 0 && y >= 0 && x < image.width && y < image.height)) {
        return std::nullopt;
    }
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) *
                          3;
    const auto &table = LinearTable();
    return Linear{table[image.rgb[i]], table[image.rgb[i + 1]], table[image.rgb[i + 2]]};
}

std::vector<Sample> Profile(const RgbImage &image, PhotoPoint from, PhotoPoint to, int count)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const double nx = -dy / length, ny = dx / length;
    // A strip a tenth of the length wide: about a third of a body's width, around its axis.
    const double half = std::max(2.0, length * 0.05);
    constexpr int kAcross = 11;
    std::vector<Sample> samples(static_cast<std::size_t>(count));
    std::array<std::pair<double, Linear>, kAcross> strip{};
    for (int i = 0; i < count; ++i) {
        const double t = (i + 0.5) / count;
        const double cx = from.x + dx * t, cy = from.y + dy * t;
        int found = 0;
        for (int k = 0; k < kAcross; ++k) {
            const double s = half * (2.0 * k / (kAcross - 1) - 1.0);
            if (const auto pixel = PixelAt(image, cx + nx * s, cy + ny * s)) {
                strip[static_cast<std::size_t>(found++)] = {Luminance(*pixel), *pixel};
            }
        }
        if (found < kAcross / 2) {
            continue;
        }
        // By brightness; eleven at most, so by insertion.
        for (int a = 1; a < found; ++a) {
            const auto moving = strip[static_cast<std::size_t>(a)];
            int b = a;
            for (; b > 0 && strip[static_cast<std::size_t>(b - 1)].first > moving.first; --b) {
                strip[static_cast<std::size_t>(b)] = strip[static_cast<std::size_t>(b - 1)];
            }
            strip[static_cast<std::size_t>(b)] = moving;
        }
        // The darkest tenth is the body's edge or a shadow, the brightest third the highlight.
        const int low = found / 10, high = found - found / 3;
        Linear sum;
        for (int k = low; k < high; ++k) {
            sum.r += strip[static_cast<std::size_t>(k)].second.r;
            sum.g += strip[static_cast<std::size_t>(k)].second.g;
            sum.b += strip[static_cast<std::size_t>(k)].second.b;
        }
        const double n = high - low;
        Sample &sample = samples[static_cast<std::size_t>(i)];
        sample.colour = {sum.r / n, sum.g / n, sum.b / n};
        const double middle = Luminance(sample.colour);
        sample.sheen =
            (strip[static_cast<std::size_t>(found - 1)].first - middle) / std::max(middle, 0.02);
        sample.inside = true;
    }
    return samples;
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A run of places along the line that differ from the body: a band.
struct Run
{
    int begin = 0;
    int end = 0; // one past
    Lab colour;
    double sheen = 0;
};

int PositionIn(Band band, Colour colour)
{
    const auto table = BandTable(band);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].colour == colour) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct Scored
{
    PhotoReading reading;
    double score = 0;
};

} // namespace

Sureness SurenessOf(double confidence)
{
    return confidence >= 0.7   ? Sureness::Sure
           : confidence >= 0.3 ? Sureness::Maybe
                               : Sureness::Unlikely;
}

std::vector<PhotoReading> ReadBandsAlong(const RgbImage &image, PhotoPoint from, PhotoPoint to)
{
    if (!Valid(image) || !std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) ||
        !std::isfinite(to.y)) {
        return {};
    }
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (!(length >= 16) || length > 1e6) {
        return {};
    }
    const int count = static_cast<int>(std::min(length, 1500.0));
    const std::vector<Sample> samples = Profile(image, from, to, count);
    const auto inside =
        std::count_if(samples.begin(), samples.end(), [](const Sample &s) { return s.inside; });
    if (inside < count * 3 / 4) {
        return {};
    }

    // The body is what most of the line crosses: its colour tells the light. Its kind (beige or
    // blue) says what it would look like in white light, and the difference corrects every band.
    std::vector<double> rs, gs, bs, sheens;
    for (const Sample &s : samples) {
        if (s.inside) {
            rs.push_back(s.colour.r);
            gs.push_back(s.colour.g);
            bs.push_back(s.colour.b);
            sheens.push_back(s.sheen);
        }
    }
    const Linear body{Median(rs), Median(gs), Median(bs)};
    const double bodySheen = Median(sheens);
    const Linear white = FromRgb(body.b > body.r ? kBlueBody : kBeigeBody);
    const Linear gain{white.r / std::max(body.r, 1e-4), white.g / std::max(body.g, 1e-4),
                      white.b / std::max(body.b, 1e-4)};
    const auto corrected = [&gain](const Linear &c) {
        return ToLab({std::min(c.r * gain.r, 1.2), std::min(c.g * gain.g, 1.2),
                      std::min(c.b * gain.b, 1.2)});
    };
    const Lab bodyLab = corrected(body);

    // Places that differ from the body, smoothed over a hundredth of the line against noise.
    std::vector<double> away(samples.size(), 0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].inside) {
            away[i] = Distance(corrected(samples[i].colour), bodyLab);
        }
    }
    const int window = std::max(1, count / 100);
    std::vector<double> smooth(away.size(), 0);
    std::vector<double> near;
    for (int i = 0; i < count; ++i) {
        near.clear();
        for (int k = std::max(0, i - window); k <= std::min(count - 1, i + window); ++k) {
            near.push_back(away[static_cast<std::size_t>(k)]);
        }
        smooth[static_cast<std::size_t>(i)] = Median(near);
    }
    constexpr double kBandDistance = 14;
    std::vector<Run> runs;
    for (int i = 0; i < count;) {
        if (smooth[static_cast<std::size_t>(i)] <= kBandDistance) {
            ++i;
            continue;
        }
        int end = i;
        while (end < count && smooth[static_cast<std::size_t>(end)] > kBandDistance) {
            ++end;
        }
        // A run at either end of the line is a lead or the background, not a band.
        if (i > 0 && end < count && end - i >= std::max(2, count * 3 / 200)) {
            runs.push_back({i, end, {}, 0});
        }
        i = end;
    }
    if (runs.size() < 3 || runs.size() > 6) {
        return {};
    }
    for (Run &run : runs) {
        // The middle of the band: its edges are mixed with the body.
        const int trim = (run.end - run.begin) / 5;
        std::vector<double> r, g, b, sheen;
        for (int i = run.begin + trim; i < run.end - trim; ++i) {
            const Sample &s = samples[static_cast<std::size_t>(i)];
            r.push_back(s.colour.r);
            g.push_back(s.colour.g);
            b.push_back(s.colour.b);
            sheen.push_back(s.sheen);
        }
        run.colour = corrected({Median(r), Median(g), Median(b)});
        run.sheen = Median(sheen);
    }

    // Each band's likelihood of each colour: its distance from how the colour looks, and its
    // sheen beside the body's for gold and silver.
    const std::size_t n = runs.size();
    std::vector<std::array<double, kColourCount>> likely(n);
    std::vector<Lab> references;
    for (const PhotoColour &c : kPhotoColours) {
        references.push_back(ToLab(FromRgb(c.rgb)));
    }
    for (std::size_t k = 0; k < n; ++k) {
        const bool shiny = runs[k].sheen > bodySheen * 1.6 + 0.15;
        for (std::size_t c = 0; c < kColourCount; ++c) {
            const double d = Distance(runs[k].colour, references[c]) / 12.0;
            likely[k][c] = -0.5 * d * d + (kPhotoColours[c].metallic == shiny ? 0.0 : -1.0);
        }
    }

    // Which end comes first: the tolerance band stands apart, after a wider gap; three bands
    // start nearer their end.
    const auto gap = [&runs](std::size_t k) {
        return runs[k + 1].begin - runs[k].end;
    };
    double forwardCue = 0;
    if (n >= 4) {
        const std::size_t toleranceGapForward = n == 6 ? n - 3 : n - 2; // before the tolerance
        const std::size_t toleranceGapBackward = n == 6 ? 1 : 0;
        const double difference = gap(toleranceGapForward) - gap(toleranceGapBackward);
        forwardCue = std::clamp(difference / std::max(1.0, count * 0.04), -1.0, 1.0) * 2.0;
    } else {
        const double difference = (count - runs.back().end) - runs.front().begin;
        forwardCue = std::clamp(difference / std::max(1.0, count * 0.04), -1.0, 1.0) * 1.0;
    }

    // Every reading from the three likeliest colours of each band, both ways round.
    std::vector<std::array<std::size_t, 3>> best(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::vector<std::size_t> order(kColourCount);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::partial_sort(
            order.begin(), order.begin() + 3, order.end(),
            [&](std::size_t a, std::size_t b) { return likely[k][a] > likely[k][b]; });
        best[k] = {order[0], order[1], order[2]};
    }
    const int bandCount = static_cast<int>(n);
    std::vector<Scored> scored;
    std::size_t combinations = 1;
    for (std::size_t k = 0; k < n; ++k) {
        combinations *= 3;
    }
    for (const bool forward : {true, false}) {
        for (std::size_t combination = 0; combination < combinations; ++combination) {
            PhotoReading reading;
            reading.bandCount = bandCount;
            double score = forward ? forwardCue : -forwardCue;
            bool valid = true;
            std::size_t rest = combination;
            for (std::size_t k = 0; k < n && valid; ++k) {
                const std::size_t run = forward ? k : n - 1 - k;
                const std::size_t colour = best[run][rest % 3];
                rest /= 3;
                const Band band = BandsOf(bandCount)[k];
                const int position = PositionIn(band, kPhotoColours[colour].colour);
                valid = position >= 0;
                reading.positions[static_cast<std::size_t>(band)] = position;
                reading.places[static_cast<std::size_t>(band)] =
                    (runs[run].begin + runs[run].end) / 2.0 / count;
                score += likely[run][colour];
            }
            if (!valid) {
                continue;
            }
            // Makers make the standard values: a reading that is one is likelier.
            const auto bands = ReadBands(reading.positions, bandCount);
            score += bands && IsStandardValue(*bands) ? 2.0 : -1.0;
            scored.push_back({reading, score});
        }
    }
    if (scored.empty()) {
        return {};
    }
    std::sort(scored.begin(), scored.end(),
              [](const Scored &a, const Scored &b) { return a.score > b.score; });
    double total = 0;
    for (const Scored &s : scored) {
        total += std::exp(s.score - scored.front().score);
    }
    std::vector<PhotoReading> readings;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, scored.size()); ++i) {
        PhotoReading reading = scored[i].reading;
        reading.confidence = std::exp(scored[i].score - scored.front().score) / total;
        readings.push_back(reading);
    }
    return readings;
}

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
                ToLab(*PixelAt(image, x * step + step / 2, y * step + step / 2));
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
