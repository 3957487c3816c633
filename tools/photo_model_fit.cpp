#include "photo_model_fit.h"

#include "core/photo_strip.h"

#include <array>
#include <cmath>

namespace {

using namespace tsvetolin::photo;

constexpr std::size_t kN = kFeatureCount;
template <std::size_t N> using Matrix = std::array<std::array<double, N>, N>;

// The least spread a colour is given, per feature: lightness and the two hues in ΔE, sheen.
constexpr Features kLeastSpread = {2.0, 2.0, 2.0, 0.05};
// Fewer samples of a colour than this say too little of its spread.
constexpr std::size_t kFewest = 8;
// How other cameras differ, each way: white balance (log gain of red against blue), saturation
// and tone curve (gamma).
constexpr double kOtherWhiteBalance = 0.12;
constexpr double kOtherSaturation = 1.3;
constexpr double kOtherGamma = 1.15;
// Rounds of fitting: each reads the photos the way round the last model likes best.
constexpr int kRounds = 3;

constexpr auto kGrey = static_cast<std::size_t>(tsvetolin::Colour::Grey);
constexpr auto kGold = static_cast<std::size_t>(tsvetolin::Colour::Gold);
constexpr auto kSilver = static_cast<std::size_t>(tsvetolin::Colour::Silver);

// The other metal paint of a metal colour.
std::optional<std::size_t> MetalKin(std::size_t colour)
{
    if (colour == kGold) {
        return kSilver;
    }
    if (colour == kSilver) {
        return kGold;
    }
    return std::nullopt;
}

// The inverse and log-determinant of a symmetric positive definite matrix, by Cholesky.
template <std::size_t kN>
bool Invert(const Matrix<kN> &m, Matrix<kN> &inverse, double &logDeterminant)
{
    Matrix<kN> l{};
    for (std::size_t i = 0; i < kN; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            double sum = m[i][j];
            for (std::size_t k = 0; k < j; ++k) {
                sum -= l[i][k] * l[j][k];
            }
            if (i == j) {
                if (sum <= 0) {
                    return false;
                }
                l[i][i] = std::sqrt(sum);
            } else {
                l[i][j] = sum / l[j][j];
            }
        }
    }
    logDeterminant = 0;
    for (std::size_t i = 0; i < kN; ++i) {
        logDeterminant += 2 * std::log(l[i][i]);
    }
    // Column by column: solve L y = e, then Lᵀ x = y.
    for (std::size_t c = 0; c < kN; ++c) {
        std::array<double, kN> y{};
        for (std::size_t i = 0; i < kN; ++i) {
            double sum = i == c ? 1.0 : 0.0;
            for (std::size_t k = 0; k < i; ++k) {
                sum -= l[i][k] * y[k];
            }
            y[i] = sum / l[i][i];
        }
        std::array<double, kN> x{};
        for (std::size_t i = kN; i-- > 0;) {
            double sum = y[i];
            for (std::size_t k = i + 1; k < kN; ++k) {
                sum -= l[k][i] * x[k];
            }
            x[i] = sum / l[i][i];
        }
        for (std::size_t i = 0; i < kN; ++i) {
            inverse[i][c] = x[i];
        }
    }
    return true;
}

ColourGaussian Fit(const std::vector<Features> &samples)
{
    ColourGaussian g;
    g.samples = static_cast<int>(samples.size());
    g.known = true;
    for (const Features &f : samples) {
        for (std::size_t i = 0; i < kN; ++i) {
            g.mean[i] += f[i] / static_cast<double>(samples.size());
        }
    }
    Matrix<kN> covariance{};
    for (const Features &f : samples) {
        for (std::size_t i = 0; i < kN; ++i) {
            for (std::size_t j = 0; j < kN; ++j) {
                covariance[i][j] += (f[i] - g.mean[i]) * (f[j] - g.mean[j]) /
                                    std::max<double>(1, static_cast<double>(samples.size()) - 1);
            }
        }
    }
    for (std::size_t i = 0; i < kN; ++i) {
        covariance[i][i] += kLeastSpread[i] * kLeastSpread[i];
    }
    Invert(covariance, g.inverse, g.logDeterminant);
    return g;
}

// A band as other cameras would show it: another white balance, more or less saturated, a
// steeper or flatter tone curve, each applied to the band and its body alike. Fitted on these
// as well, a colour's spread covers how cameras differ, not only how the photos at hand do.
std::vector<BandLook> AsOtherCamerasSeeIt(const BandLook &look)
{
    std::vector<BandLook> looks{look};
    const auto changed = [&look](auto change) {
        BandLook other = look;
        other.colour = change(look.colour);
        other.body = change(look.body);
        return other;
    };
    for (const double warmth : {-kOtherWhiteBalance, kOtherWhiteBalance}) {
        looks.push_back(changed([warmth](Linear c) {
            return Linear{c.r * std::exp(warmth), c.g, c.b * std::exp(-warmth)};
        }));
    }
    for (const double saturation : {1 / kOtherSaturation, kOtherSaturation}) {
        looks.push_back(changed([saturation](Linear c) {
            const double y = Luminance(c);
            const auto channel = [&](double v) {
                return std::max(0.0, y + saturation * (v - y));
            };
            return Linear{channel(c.r), channel(c.g), channel(c.b)};
        }));
    }
    for (const double gamma : {1 / kOtherGamma, kOtherGamma}) {
        looks.push_back(changed([gamma](Linear c) {
            return Linear{std::pow(c.r, gamma), std::pow(c.g, gamma), std::pow(c.b, gamma)};
        }));
    }
    return looks;
}

} // namespace

std::vector<LabelledBands> LabelledBandsOf(const PhotoLabel &label,
                                           const tsvetolin::RgbImage &image)
{
    std::vector<LabelledBands> bands;
    if (label.colours.empty()) {
        return bands;
    }
    const auto strip = ReadStrip(image, label.from, label.to);
    if (!strip) {
        return bands;
    }
    for (const BandLayout &layout : strip->layouts) {
        if (layout.bands.size() == label.colours.size()) {
            bands.push_back(
                {layout, static_cast<int>(strip->samples.size()), label.colours, label.source});
        }
    }
    return bands;
}

std::optional<ColourModel> FitColourModel(const std::vector<LabelledBands> &bands,
                                          QStringList &notes, QString &error)
{
    ColourModel model{};
    std::array<std::vector<Features>, kColourCount> samples;
    for (int round = 0; round < kRounds; ++round) {
        for (auto &s : samples) {
            s.clear();
        }
        for (const LabelledBands &s : bands) {
            // Which way round: the layout's cues, and after the first round the colours too.
            double score[2] = {LayoutScore(s.layout, true, s.samples),
                               LayoutScore(s.layout, false, s.samples)};
            const std::size_t n = s.colours.size();
            if (round > 0) {
                for (std::size_t k = 0; k < n; ++k) {
                    const auto forward = ColourLikelihoods(s.layout.bands[k].look, model);
                    const auto backward = ColourLikelihoods(s.layout.bands[n - 1 - k].look, model);
                    score[0] += forward[static_cast<std::size_t>(s.colours[k])];
                    score[1] += backward[static_cast<std::size_t>(s.colours[k])];
                }
            }
            const bool forward = score[0] >= score[1];
            for (std::size_t k = 0; k < n; ++k) {
                const FoundBand &band = s.layout.bands[forward ? k : n - 1 - k];
                for (const BandLook &look : AsOtherCamerasSeeIt(band.look)) {
                    samples[static_cast<std::size_t>(s.colours[k])].push_back(FeaturesOf(look));
                }
            }
        }
        // A colour with too few samples of its own gets the spread of all bands, around its
        // own mean if it has any: it is still told apart where it is unlike the rest.
        std::vector<Features> all;
        for (const auto &s : samples) {
            all.insert(all.end(), s.begin(), s.end());
        }
        if (all.size() < kFewest) {
            error = QStringLiteral("too few labelled bands to fit: %1").arg(all.size());
            return std::nullopt;
        }
        const ColourGaussian pooled = Fit(all);
        for (std::size_t c = 0; c < kColourCount; ++c) {
            if (samples[c].size() >= kFewest) {
                model[c] = Fit(samples[c]);
                continue;
            }
            if (round == kRounds - 1) {
                notes << QStringLiteral("only %1 bands of %2: given the spread of all bands")
                             .arg(samples[c].size())
                             .arg(QString::fromUtf8(
                                 tsvetolin::ColourName(static_cast<tsvetolin::Colour>(c))));
            }
            const std::optional<std::size_t> kin = MetalKin(c);
            if (kin && samples[*kin].size() >= kFewest && samples[kGrey].size() >= kFewest) {
                // Gold and silver are one metal paint in two tints: the one seen too little
                // is the other with the grey's hue, as bright and with as much sheen.
                const ColourGaussian grey = Fit(samples[kGrey]);
                const ColourGaussian metal = Fit(samples[*kin]);
                std::vector<Features> tinted = samples[*kin];
                for (Features &f : tinted) {
                    f[1] += grey.mean[1] - metal.mean[1];
                    f[2] += grey.mean[2] - metal.mean[2];
                }
                tinted.insert(tinted.end(), samples[c].begin(), samples[c].end());
                model[c] = Fit(tinted);
                model[c].samples = static_cast<int>(samples[c].size());
                continue;
            }
            std::vector<Features> spread = all;
            if (!samples[c].empty()) {
                const ColourGaussian own = Fit(samples[c]);
                for (Features &f : spread) {
                    for (std::size_t i = 0; i < kN; ++i) {
                        f[i] += own.mean[i] - pooled.mean[i];
                    }
                }
            }
            model[c] = Fit(spread);
            model[c].samples = static_cast<int>(samples[c].size());
        }
    }

    return model;
}
