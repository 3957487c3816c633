#include "photo_layout.h"

#include "photo_support.h"
#include "photo_tuning.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tsvetolin::photo {
namespace {

using namespace tuning;

// The log-likelihood of values that should be alike, each against their median, with spread
// the standard deviation of their logarithms.
double Alike(const std::vector<double> &values, double spread)
{
    if (values.size() < 2) {
        return 0;
    }
    const double median = Median(values);
    double score = 0;
    for (const double v : values) {
        const double d = std::log(v / median) / spread;
        score -= 0.5 * d * d;
    }
    return score;
}

} // namespace

double LayoutScore(const BandLayout &layout, bool forward, int samples)
{
    const std::size_t n = layout.bands.size();
    double score = kStripWeight * layout.fit + kBandCountPrior[std::min<std::size_t>(n, 6) - 3];

    std::vector<double> widths;
    for (const FoundBand &band : layout.bands) {
        widths.push_back(band.end - band.begin);
    }
    score += Alike(widths, kWidthSpread);

    // Gaps in reading order: gaps[k] lies after the kth band read.
    std::vector<double> gaps;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const std::size_t a = forward ? k : n - 1 - k, b = forward ? k + 1 : n - 2 - k;
        const FoundBand &first = layout.bands[std::min(a, b)];
        const FoundBand &second = layout.bands[std::max(a, b)];
        gaps.push_back(std::max(1, second.begin - first.end));
    }
    // Four and five bands: the tolerance band after the last gap; six: before the coefficient.
    const std::size_t toleranceGap = n == 6 ? n - 3 : n - 2;
    std::vector<double> figureGaps;
    for (std::size_t k = 0; k < gaps.size(); ++k) {
        if (n < 4 || k != toleranceGap) {
            figureGaps.push_back(gaps[k]);
        }
    }
    score += kLayoutWeight * Alike(figureGaps, kGapSpread);
    if (n >= 4) {
        // The tolerance gap is wider than the others: this way round or the other.
        const double ratio = gaps[toleranceGap] / Median(figureGaps);
        score += kLayoutWeight * std::clamp(std::log(ratio) / std::log(kToleranceGap), -2.0, 2.0);
    } else {
        // Three bands start nearer their end.
        const FoundBand &first = layout.bands[forward ? 0 : n - 1];
        const FoundBand &last = layout.bands[forward ? n - 1 : 0];
        const double lead = forward ? first.begin : samples - first.end;
        const double tail = forward ? samples - last.end : last.begin;
        score += kLayoutWeight * std::clamp((tail - lead) / (samples * 0.04), -1.0, 1.0);
    }
    return score;
}

} // namespace tsvetolin::photo
