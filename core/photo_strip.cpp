#include "photo_strip.h"

#include "photo_support.h"
#include "photo_tuning.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace tsvetolin::photo {
namespace {

using namespace tuning;

bool PixelAt(const RgbImage &image, double x, double y, Linear &pixel)
{
    if (!(x >= 0 && y >= 0 && x < image.width && y < image.height)) {
        return false;
    }
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) *
                          3;
    pixel = {LinearOf(image.rgb[i]), LinearOf(image.rgb[i + 1]), LinearOf(image.rgb[i + 2])};
    return true;
}

// The colour and sheen of samples [begin, end): channel by channel medians, which a speck of
// glare or a scratch does not move.
void MedianLook(const std::vector<StripSample> &samples, int begin, int end, Linear &colour,
                double &sheen)
{
    std::vector<double> r, g, b, s;
    for (int i = begin; i < end; ++i) {
        const StripSample &sample = samples[static_cast<std::size_t>(i)];
        if (sample.inside) {
            r.push_back(sample.colour.r);
            g.push_back(sample.colour.g);
            b.push_back(sample.colour.b);
            s.push_back(sample.sheen);
        }
    }
    colour = {Median(r), Median(g), Median(b)};
    sheen = Median(s);
}

} // namespace

std::vector<StripSample> SampleStrip(const RgbImage &image, PhotoPoint from, PhotoPoint to,
                                     int count)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const double nx = -dy / length, ny = dx / length;
    const double half = std::max(2.0, length * kStripHalfWidth);
    std::vector<StripSample> samples(static_cast<std::size_t>(count));
    std::array<std::pair<double, Linear>, kAcross> strip{};
    for (int i = 0; i < count; ++i) {
        const double t = (i + 0.5) / count;
        const double cx = from.x + dx * t, cy = from.y + dy * t;
        int found = 0;
        for (int k = 0; k < kAcross; ++k) {
            const double s = half * (2.0 * k / (kAcross - 1) - 1.0);
            Linear pixel;
            if (PixelAt(image, cx + nx * s, cy + ny * s, pixel)) {
                strip[static_cast<std::size_t>(found++)] = {Luminance(pixel), pixel};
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
        const int low = static_cast<int>(found * kDarkShare);
        const int high = found - static_cast<int>(found * kBrightShare);
        Linear sum;
        for (int k = low; k < high; ++k) {
            sum.r += strip[static_cast<std::size_t>(k)].second.r;
            sum.g += strip[static_cast<std::size_t>(k)].second.g;
            sum.b += strip[static_cast<std::size_t>(k)].second.b;
        }
        const double n = high - low;
        StripSample &sample = samples[static_cast<std::size_t>(i)];
        sample.colour = {sum.r / n, sum.g / n, sum.b / n};
        const double middle = Luminance(sample.colour);
        sample.sheen =
            (strip[static_cast<std::size_t>(found - 1)].first - middle) / std::max(middle, 0.02);
        sample.inside = true;
    }
    return samples;
}

std::optional<Strip> ReadStrip(const RgbImage &image, PhotoPoint from, PhotoPoint to)
{
    if (!Valid(image) || !std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) ||
        !std::isfinite(to.y)) {
        return std::nullopt;
    }
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (!(length >= 16) || length > 1e6) {
        return std::nullopt;
    }
    const int count = static_cast<int>(std::min<double>(length, kMostSamples));
    Strip strip;
    strip.samples = SampleStrip(image, from, to, count);
    const auto inside = std::count_if(strip.samples.begin(), strip.samples.end(),
                                      [](const StripSample &s) { return s.inside; });
    if (inside < count * kInsideShare) {
        return std::nullopt;
    }
    // The body is what most of the line crosses.
    MedianLook(strip.samples, 0, count, strip.body, strip.bodySheen);

    // Every place in CIELAB with the exposure undone, so that differences mean the same on a
    // dim photo and a bright one.
    const double exposure = kBodyLuminance / std::max(Luminance(strip.body), 1e-4);
    const auto lab = [exposure](const Linear &c) {
        return ToLab({std::min(c.r * exposure, 1.5), std::min(c.g * exposure, 1.5),
                      std::min(c.b * exposure, 1.5)});
    };
    const Lab body = lab(strip.body);
    std::vector<Lab> labs(static_cast<std::size_t>(count), body);
    for (int i = 0; i < count; ++i) {
        if (strip.samples[static_cast<std::size_t>(i)].inside) {
            labs[static_cast<std::size_t>(i)] =
                lab(strip.samples[static_cast<std::size_t>(i)].colour);
        }
    }
    // The noise: how much neighbours differ where nothing changes (the median step).
    std::vector<double> steps;
    for (int i = 1; i < count; ++i) {
        const double d =
            Distance(labs[static_cast<std::size_t>(i)], labs[static_cast<std::size_t>(i - 1)]);
        steps.push_back(d * d / 2);
    }
    const double noise = std::max(Median(steps), kNoiseFloor * kNoiseFloor);

    // What a run [a, b) earns as a band rather than body: its samples' difference from the body
    // (each up to a limit) less their spread about the run's own colour, in units of the noise.
    // Prefix sums make every run's gain a few additions.
    const std::size_t n = static_cast<std::size_t>(count);
    std::vector<double> away(n + 1, 0), sumL(n + 1, 0), sumA(n + 1, 0), sumB(n + 1, 0),
        sumSquares(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Lab &p = labs[i];
        const double d = std::min(Distance(p, body), kMostDifference);
        away[i + 1] = away[i] + d * d;
        sumL[i + 1] = sumL[i] + p.l;
        sumA[i + 1] = sumA[i] + p.a;
        sumB[i + 1] = sumB[i] + p.b;
        sumSquares[i + 1] = sumSquares[i] + p.l * p.l + p.a * p.a + p.b * p.b;
    }
    const auto gain = [&](int a, int b) {
        const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
        const double w = b - a;
        const double l = sumL[ub] - sumL[ua], aa = sumA[ub] - sumA[ua], bb = sumB[ub] - sumB[ua];
        const double spread = sumSquares[ub] - sumSquares[ua] - (l * l + aa * aa + bb * bb) / w;
        return (away[ub] - away[ua] - std::max(spread, 0.0)) / noise;
    };

    // The best k runs, apart from each other and from the ends, for every k: best[k][i] is the
    // most k runs within [0, i) earn; from[k][i] where the last of them starts (-1: none ends at
    // i).
    const int narrowest = std::max(2, static_cast<int>(std::lround(count * kNarrowestBand)));
    const int widest = std::max(narrowest, static_cast<int>(std::lround(count * kWidestBand)));
    const int cap = static_cast<int>(std::lround(count * kCapShare));
    constexpr int kMost = 6;
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> best(kMost + 1, std::vector<double>(n + 1, kNone));
    std::vector<std::vector<int>> start(kMost + 1, std::vector<int>(n + 1, -1));
    std::fill(best[0].begin(), best[0].end(), 0.0);
    for (int k = 1; k <= kMost; ++k) {
        for (int i = 1; i <= count; ++i) {
            best[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] =
                best[static_cast<std::size_t>(k)][static_cast<std::size_t>(i - 1)];
            if (i > count - cap) {
                continue;
            }
            for (int w = narrowest; w <= widest; ++w) {
                const int a = i - w;
                if (a < cap) {
                    break;
                }
                // One body sample at least between two bands.
                const double before = k == 1 ? 0.0
                                             : (a >= 1 ? best[static_cast<std::size_t>(k - 1)]
                                                             [static_cast<std::size_t>(a - 1)]
                                                       : kNone);
                if (before == kNone) {
                    continue;
                }
                // Too like the body to be paint on it: shading, a reflection.
                if (away[static_cast<std::size_t>(i)] - away[static_cast<std::size_t>(a)] <
                    w * kLeastContrast * kLeastContrast) {
                    continue;
                }
                const double total = before + gain(a, i);
                if (total > best[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]) {
                    best[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = total;
                    start[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = a;
                }
            }
        }
    }
    for (int k = 3; k <= kMost; ++k) {
        if (best[static_cast<std::size_t>(k)][n] == kNone) {
            continue;
        }
        BandLayout layout;
        layout.fit = best[static_cast<std::size_t>(k)][n];
        // Back from the end: where a run ends, the best total changes.
        int i = count;
        for (int j = k; j >= 1; --j) {
            while (start[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] < 0 ||
                   best[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] ==
                       best[static_cast<std::size_t>(j)][static_cast<std::size_t>(i - 1)]) {
                --i;
            }
            const int a = start[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
            FoundBand band;
            band.begin = a;
            band.end = i;
            const int trim = static_cast<int>((i - a) * kBandTrim);
            MedianLook(strip.samples, a + trim, i - trim, band.look.colour, band.look.sheen);
            band.look.body = strip.body;
            band.look.bodySheen = strip.bodySheen;
            layout.bands.push_back(band);
            i = a - 1;
        }
        std::reverse(layout.bands.begin(), layout.bands.end());
        strip.layouts.push_back(layout);
    }
    return strip;
}

} // namespace tsvetolin::photo
