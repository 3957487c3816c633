/*
 * Turns bands of known colour into samples and shifts the means of a colour model by them. Both
 * ways of gathering samples start from ReadStrip and its candidate layouts: one picks a single
 * layout and direction to match a whole list of colours, the other looks up a band for each named
 * place on its own. Calibrated then makes two passes over the samples, first solving for one shift
 * common to all colours, then adding up what that shift leaves over for each colour. The functions
 * keep no state between calls, so the caller holds the samples and the resulting model.
 */
#include "photo_calibration.h"

#include "photo_layout.h"
#include "photo_strip.h"
#include "photo_tuning.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tsvetolin::photo {
namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// The solution x of m x = v for a positive definite 3 × 3 matrix, by Cramer's rule; none where
// m is singular.
bool Solve(const Matrix3 &m, const std::array<double, 3> &v, std::array<double, 3> &x)
{
    const auto determinant = [](const Matrix3 &a) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = determinant(m);
    // Written as a negated comparison so that a NaN determinant is refused along with zero.
    if (!(std::abs(d) > 0)) {
        return false;
    }
    for (std::size_t c = 0; c < 3; ++c) {
        Matrix3 replaced = m;
        for (std::size_t r = 0; r < 3; ++r) {
            // Column c gives way to v. With m = diag(2, 4, 5) and v = (2, 8, 5), d is 40 and the
            // determinant for c = 1 is 80, so x[1] = 2.
            replaced[r][c] = v[r];
        }
        x[c] = determinant(replaced) / d;
    }
    return true;
}

} // namespace

std::vector<CalibrationSample> CalibrationSamplesAlong(const RgbImage &image, PhotoPoint from,
                                                       PhotoPoint to,
                                                       const std::vector<Colour> &colours,
                                                       const ColourModel &model)
{
    // The vector of optionals is built explicitly so that the call resolves to the other overload
    // and not back to this one.
    return CalibrationSamplesAlong(
        image, from, to, std::vector<std::optional<Colour>>(colours.begin(), colours.end()), model);
}

std::vector<CalibrationSample>
CalibrationSamplesAlong(const RgbImage &image, PhotoPoint from, PhotoPoint to,
                        const std::vector<std::optional<Colour>> &colours, const ColourModel &model)
{
    const auto strip = ReadStrip(image, from, to);
    if (!strip || colours.empty()) {
        return {};
    }
    const std::size_t n = colours.size();
    const int count = static_cast<int>(strip->samples.size());
    // Of the layouts with as many bands as colours, the one and the way round that the layout's
    // cues and the colours known agree on best.
    const BandLayout *best = nullptr;
    bool bestForward = true;
    double bestScore = 0;
    for (const BandLayout &layout : strip->layouts) {
        if (layout.bands.size() != n) {
            continue;
        }
        for (const bool forward : {true, false}) {
            double score = LayoutScore(layout, forward, count);
            // Colours count from the reading end while bands are stored from the line's start:
            // with four bands read backward, k = 0 takes band 3. An unknown colour adds nothing,
            // so it favours neither direction.
            for (std::size_t k = 0; k < n; ++k) {
                if (colours[k]) {
                    const FoundBand &band = layout.bands[forward ? k : n - 1 - k];
                    score +=
                        ColourLikelihoods(band.look, model)[static_cast<std::size_t>(*colours[k])];
                }
            }
            // The first candidate is taken whatever its score, since log-likelihoods can be
            // negative and would lose to the initial 0. A tie keeps the earlier candidate, so
            // forward wins over backward within a layout. The pointer refers into strip, which has
            // to outlive it.
            if (!best || score > bestScore) {
                best = &layout;
                bestForward = forward;
                bestScore = score;
            }
        }
    }
    std::vector<CalibrationSample> samples;
    for (std::size_t k = 0; best && k < n; ++k) {
        if (!colours[k]) {
            continue;
        }
        const BandLook &look = best->bands[bestForward ? k : n - 1 - k].look;
        // A colour the band looks nothing like is not what the camera showed: another marking,
        // or a line off the part. It teaches nothing, and neither does the rest.
        const auto likelihoods = ColourLikelihoods(look, model);
        const double own = likelihoods[static_cast<std::size_t>(*colours[k])];
        // The rank of the expected colour: with own = -3 beside -1, -2 and -5, two colours are
        // likelier. Reaching the limit also discards the samples already gathered from this line.
        const auto likelier = std::count_if(likelihoods.begin(), likelihoods.end(),
                                            [own](double l) { return l > own; });
        if (likelier >= tuning::kLeastTaughtRank) {
            return {};
        }
        samples.push_back({look, *colours[k]});
    }
    return samples;
}

std::vector<CalibrationSample> CalibrationSamplesAt(const RgbImage &image, PhotoPoint from,
                                                    PhotoPoint to,
                                                    const std::vector<KnownBand> &known)
{
    const auto strip = ReadStrip(image, from, to);
    std::vector<CalibrationSample> samples;
    if (!strip) {
        return samples;
    }
    const double count = static_cast<double>(strip->samples.size());
    // Each place is searched across all layouts, so neighbouring samples may come from different
    // ones. No colour check is made here: the person's word stands even where the model would
    // disagree. The result can be shorter than known, so its indices need not match.
    for (const KnownBand &k : known) {
        const FoundBand *narrowest = nullptr;
        for (const BandLayout &layout : strip->layouts) {
            for (const FoundBand &band : layout.bands) {
                // A run of 12 to 20 beats one of 10 to 24, being 8 wide against 14; of equally
                // narrow runs the first found stays.
                if (band.Covers(k.place, count) &&
                    (!narrowest || band.end - band.begin < narrowest->end - narrowest->begin)) {
                    narrowest = &band;
                }
            }
        }
        if (narrowest) {
            samples.push_back({narrowest->look, k.colour});
        }
    }
    return samples;
}

ColourModel Calibrated(const ColourModel &model, const std::vector<CalibrationSample> &samples)
{
    if (samples.empty()) {
        return model;
    }
    // The shift all colours share (lightness, a, b): the most likely one given the samples,
    // each as far off its colour's mean as its spread allows, and a shift's usual size.
    Matrix3 precision{};
    // Before any sample counts, the shift is taken to be near zero with these spreads. This keeps
    // a few samples from moving the model far, and gives the matrix a positive diagonal to build
    // on.
    precision[0][0] = 1 / (tuning::kShiftLightness * tuning::kShiftLightness);
    precision[1][1] = precision[2][2] = 1 / (tuning::kShiftHue * tuning::kShiftHue);
    std::array<double, 3> pull{};
    std::vector<Features> offs;
    for (const CalibrationSample &sample : samples) {
        const ColourGaussian &g = model[static_cast<std::size_t>(sample.colour)];
        const Features f = FeaturesOf(sample.look);
        Features off{};
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            off[i] = f[i] - g.mean[i];
        }
        offs.push_back(off);
        // Adds this sample's evidence to the equation precision × shift = pull. In one dimension,
        // a starting precision of 1 and a sample of precision 3 lying 4 off give pull 12 and
        // precision 4, hence a shift of 3. The inner sum for pull runs over all the features, so
        // sheen can inform the shift through its correlation with colour, though it is not shifted
        // itself.
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < kFeatureCount; ++j) {
                pull[i] += g.inverse[i][j] * off[j] / tuning::kShiftWithin;
            }
            for (std::size_t j = 0; j < 3; ++j) {
                precision[i][j] += g.inverse[i][j] / tuning::kShiftWithin;
            }
        }
    }
    std::array<double, 3> shift{};
    if (!Solve(precision, pull, shift)) {
        return model;
    }
    // Each colour seen: on from the shift toward its own samples, by how many there are.
    std::array<Features, kColourCount> sums{};
    std::array<int, kColourCount> counts{};
    // Needs the finished shift, hence a second pass; offs runs parallel to samples. Only what the
    // shift does not explain is summed, or it would be counted twice in the new mean.
    for (std::size_t s = 0; s < samples.size(); ++s) {
        const auto c = static_cast<std::size_t>(samples[s].colour);
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            sums[c][i] += offs[s][i] - (i < 3 ? shift[i] : 0.0);
        }
        ++counts[c];
    }
    // Only the means change below. Spreads and the known flag carry over, so a colour the model
    // does not know stays unknown.
    ColourModel calibrated = model;
    for (std::size_t c = 0; c < kColourCount; ++c) {
        const double weight = counts[c] / (counts[c] + tuning::kCalibrationPrior);
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            // Every colour gets the shift, seen or not; sheen, the last feature, moves only by a
            // colour's own samples. The test for a zero count avoids 0 / 0, which would put NaN in
            // the mean.
            calibrated[c].mean[i] +=
                (i < 3 ? shift[i] : 0.0) + (counts[c] > 0 ? weight * sums[c][i] / counts[c] : 0.0);
        }
    }
    return calibrated;
}

} // namespace tsvetolin::photo
