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

namespace {

// Every place in CIELAB with the exposure undone, so that differences mean the same on a dim
// photo and a bright one; a place outside the photo counts as body.
std::vector<Lab> ExposedLabs(const Strip &strip, Lab &body)
{
    const double exposure = kBodyLuminance / std::max(Luminance(strip.body), 1e-4);
    const auto lab = [exposure](const Linear &c) {
        return ToLab({std::min(c.r * exposure, 1.5), std::min(c.g * exposure, 1.5),
                      std::min(c.b * exposure, 1.5)});
    };
    body = lab(strip.body);
    std::vector<Lab> labs(strip.samples.size(), body);
    for (std::size_t i = 0; i < labs.size(); ++i) {
        if (strip.samples[i].inside) {
            labs[i] = lab(strip.samples[i].colour);
        }
    }
    return labs;
}

// What a run of places [a, b) earns as a band rather than body: its samples' difference from
// the body (each up to a limit) less their spread about the run's own colour, in units of the
// strip's noise. Prefix sums make every run's gain a few additions.
class RunGains
{
public:
    RunGains(const std::vector<Lab> &labs, const Lab &body)
    {
        const std::size_t n = labs.size();
        away_.assign(n + 1, 0);
        l_.assign(n + 1, 0);
        a_.assign(n + 1, 0);
        b_.assign(n + 1, 0);
        squares_.assign(n + 1, 0);
        std::vector<double> steps;
        for (std::size_t i = 0; i < n; ++i) {
            const Lab &p = labs[i];
            const double d = std::min(Distance(p, body), kMostDifference);
            away_[i + 1] = away_[i] + d * d;
            l_[i + 1] = l_[i] + p.l;
            a_[i + 1] = a_[i] + p.a;
            b_[i + 1] = b_[i] + p.b;
            squares_[i + 1] = squares_[i] + p.l * p.l + p.a * p.a + p.b * p.b;
            if (i > 0) {
                const double step = Distance(p, labs[i - 1]);
                steps.push_back(step * step / 2);
            }
        }
        // The noise: how much neighbours differ where nothing changes (the median step).
        noise_ = std::max(Median(steps), kNoiseFloor * kNoiseFloor);
    }

    double gain(int a, int b) const
    {
        const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
        const double w = b - a;
        const double l = l_[ub] - l_[ua], aa = a_[ub] - a_[ua], bb = b_[ub] - b_[ua];
        const double spread = squares_[ub] - squares_[ua] - (l * l + aa * aa + bb * bb) / w;
        return (away_[ub] - away_[ua] - std::max(spread, 0.0)) / noise_;
    }

    // How far [a, b) lies from the body (ΔE, root mean square).
    double rms(int a, int b) const
    {
        return std::sqrt((away_[static_cast<std::size_t>(b)] - away_[static_cast<std::size_t>(a)]) /
                         (b - a));
    }
    // Too like the body to be paint on it: shading, a reflection.
    bool faint(int a, int b) const
    {
        return away_[static_cast<std::size_t>(b)] - away_[static_cast<std::size_t>(a)] <
               (b - a) * kLeastContrast * kLeastContrast;
    }

private:
    std::vector<double> away_, l_, a_, b_, squares_;
    double noise_ = 1;
};

constexpr int kMostBands = 6;

// The best k runs, apart from each other and from the end caps, for every k up to six:
// best[k][i] is the most k runs within [0, i) earn, start[k][i] where the last of them starts
// where one ends at i (-1 where none does).
struct BestRuns
{
    std::vector<std::vector<double>> best;
    std::vector<std::vector<int>> start;
};
constexpr double kNone = -std::numeric_limits<double>::infinity();

BestRuns FindRuns(const RunGains &gains, int count)
{
    const auto n = static_cast<std::size_t>(count);
    const int narrowest = std::max(2, static_cast<int>(std::lround(count * kNarrowestBand)));
    const int widest = std::max(narrowest, static_cast<int>(std::lround(count * kWidestBand)));
    const int cap = static_cast<int>(std::lround(count * kCapShare));
    BestRuns runs{
        std::vector<std::vector<double>>(kMostBands + 1, std::vector<double>(n + 1, kNone)),
        std::vector<std::vector<int>>(kMostBands + 1, std::vector<int>(n + 1, -1))};
    std::fill(runs.best[0].begin(), runs.best[0].end(), 0.0);
    for (std::size_t k = 1; k <= kMostBands; ++k) {
        std::vector<double> &best = runs.best[k];
        const std::vector<double> &fewer = runs.best[k - 1];
        for (int i = 1; i <= count; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            best[ui] = best[ui - 1];
            if (i > count - cap) {
                continue;
            }
            for (int w = narrowest; w <= widest; ++w) {
                const int a = i - w;
                if (a < cap) {
                    break;
                }
                // One body sample at least between two bands.
                const double before =
                    k == 1 ? 0.0 : (a >= 1 ? fewer[static_cast<std::size_t>(a - 1)] : kNone);
                if (before == kNone || gains.faint(a, i)) {
                    continue;
                }
                const double total = before + gains.gain(a, i);
                if (total > best[ui]) {
                    best[ui] = total;
                    runs.start[k][ui] = a;
                }
            }
        }
    }
    return runs;
}

// Samples [a, b) as a band: its look from its middle, beside the body's.
FoundBand BandOf(const Strip &strip, int a, int b)
{
    FoundBand band;
    band.begin = a;
    band.end = b;
    const int trim = static_cast<int>((b - a) * kBandTrim);
    MedianLook(strip.samples, a + trim, b - trim, band.look.colour, band.look.sheen);
    band.look.body = strip.body;
    band.look.bodySheen = strip.bodySheen;
    return band;
}

// The k runs FindRuns found best, as bands, from the line's start.
BandLayout LayoutOf(const BestRuns &runs, std::size_t k, const Strip &strip)
{
    BandLayout layout;
    layout.fit = runs.best[k].back();
    // Back from the end: where a run ends, the best total changes.
    auto i = static_cast<int>(strip.samples.size());
    for (std::size_t j = k; j >= 1; --j) {
        while (runs.start[j][static_cast<std::size_t>(i)] < 0) {
            --i;
        }
        const int a = runs.start[j][static_cast<std::size_t>(i)];
        layout.bands.push_back(BandOf(strip, a, i));
        i = a - 1;
    }
    std::reverse(layout.bands.begin(), layout.bands.end());
    return layout;
}

// Three figure bands and, set apart at one end, a tolerance band too faint to stand out on its
// own: gold and silver on a beige body differ from it little but in sheen. The best run in the
// place a tolerance band takes, however faint, as a fourth band.
std::optional<BandLayout> WithToleranceBand(const BandLayout &three, bool atEnd,
                                            const RunGains &gains, const Strip &strip)
{
    const int count = static_cast<int>(strip.samples.size());
    const int narrowest = std::max(2, static_cast<int>(std::lround(count * kNarrowestBand)));
    const int widest = std::max(narrowest, static_cast<int>(std::lround(count * kWidestBand)));
    const int cap = static_cast<int>(std::lround(count * kCapShare / 2));
    const auto &bands = three.bands;
    const int gap = std::max({1, bands[1].begin - bands[0].end, bands[2].begin - bands[1].end});
    // Beyond the figure bands by at least their widest gap, short of the end's outer cap.
    const int from = atEnd ? bands.back().end + gap : cap;
    const int to = atEnd ? count - cap : bands.front().begin - gap;
    double best = kNone;
    int bestA = -1, bestB = -1;
    for (int a = from; a < to; ++a) {
        for (int w = narrowest; w <= widest && a + w <= to; ++w) {
            const double g = gains.gain(a, a + w);
            if (g > best) {
                best = g;
                bestA = a;
                bestB = a + w;
            }
        }
    }
    if (bestA < 0 || gains.rms(bestA, bestB) < kLeastContrast * kFaintTolerance) {
        return std::nullopt;
    }
    BandLayout four = three;
    four.fit += best;
    four.bands.insert(atEnd ? four.bands.end() : four.bands.begin(), BandOf(strip, bestA, bestB));
    return four;
}

// The places between the caps that no band of the layout with the most bands takes, nor its
// edges; none where too few are left to tell the body by.
std::optional<std::vector<StripSample>> BetweenBands(const Strip &strip, const BestRuns &runs)
{
    std::size_t most = kMostBands;
    while (most >= 3 && runs.best[most].back() == kNone) {
        --most;
    }
    if (most < 3) {
        return std::nullopt;
    }
    const int count = static_cast<int>(strip.samples.size());
    const int cap = static_cast<int>(std::lround(count * kCapShare));
    const int edge = std::max(1, static_cast<int>(std::lround(count * kBandEdge)));
    std::vector<bool> band(strip.samples.size(), false);
    for (const FoundBand &found : LayoutOf(runs, most, strip).bands) {
        for (int i = std::max(0, found.begin - edge); i < std::min(count, found.end + edge); ++i) {
            band[static_cast<std::size_t>(i)] = true;
        }
    }
    std::vector<StripSample> between;
    for (int i = cap; i < count - cap; ++i) {
        if (!band[static_cast<std::size_t>(i)] &&
            strip.samples[static_cast<std::size_t>(i)].inside) {
            between.push_back(strip.samples[static_cast<std::size_t>(i)]);
        }
    }
    if (static_cast<double>(between.size()) < count * kLeastBetweenBands) {
        return std::nullopt;
    }
    return between;
}

} // namespace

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
    // The body is what most of the line crosses, at a first guess; then what lies between the
    // caps and the bands found against that guess. A median of the whole line is pulled toward
    // the bands' colours where they take much of it (five or six bands, a glare across them),
    // and bands then show up on the body itself.
    MedianLook(strip.samples, 0, count, strip.body, strip.bodySheen);
    Lab body;
    std::vector<Lab> labs = ExposedLabs(strip, body);
    RunGains gains(labs, body);
    BestRuns runs = FindRuns(gains, count);
    if (const auto between = BetweenBands(strip, runs)) {
        MedianLook(*between, 0, static_cast<int>(between->size()), strip.body, strip.bodySheen);
        labs = ExposedLabs(strip, body);
        gains = RunGains(labs, body);
        runs = FindRuns(gains, count);
    }
    for (std::size_t k = 3; k <= kMostBands; ++k) {
        if (runs.best[k].back() != kNone) {
            strip.layouts.push_back(LayoutOf(runs, k, strip));
        }
    }
    if (!strip.layouts.empty() && strip.layouts.front().bands.size() == 3) {
        for (const bool atEnd : {true, false}) {
            if (auto layout = WithToleranceBand(strip.layouts.front(), atEnd, gains, strip)) {
                strip.layouts.push_back(*layout);
            }
        }
    }
    return strip;
}

} // namespace tsvetolin::photo
