#include "photo_colour.h"

#include "photo_tuning.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tsvetolin::photo {
namespace {

double ToLinear(double channel)
{
    channel /= 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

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

// The fitted model file names the colour of each of its entries; a colour it lacks (one the
// lists gained after the fit) stays unknown and is never read from a photo.
struct FittedColour
{
    Colour colour;
    ColourGaussian gaussian;
};

#include "photo_colour_model.inc"

constexpr ColourModel ByColour()
{
    ColourModel model{};
    for (const FittedColour &fitted : kFittedColours) {
        model[static_cast<std::size_t>(fitted.colour)] = fitted.gaussian;
        model[static_cast<std::size_t>(fitted.colour)].known = true;
    }
    return model;
}
constexpr ColourModel kFittedColourModel = ByColour();

} // namespace

double LinearOf(std::uint8_t channel)
{
    return LinearTable()[channel];
}

Lab ToLab(const Linear &c)
{
    const double x = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
    const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Luminance(const Linear &c)
{
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

double Distance(const Lab &p, const Lab &q)
{
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

Features FeaturesOf(const BandLook &look)
{
    // The exposure is undone by the body: the band as bright as it would be on a body of its
    // kind in the usual light. A blue body reflects less than a beige one, so the kind sets how
    // bright the body itself should come out.
    const bool blue = look.body.b > look.body.r;
    const double bodyLuminance = blue ? tuning::kBlueBodyLuminance : tuning::kBeigeBodyLuminance;
    const double gain = bodyLuminance / std::max(Luminance(look.body), 1e-4);
    Linear balance{gain, gain, gain};
    if (!blue) {
        // Beige bodies are much alike: what sets this one apart from the usual beige is mostly
        // the light's cast and the camera's, taken out halfway (bodies differ a little too).
        // Blue, teal and green bodies differ too much among themselves to tell the light.
        const Linear usual{LinearOf(tuning::kUsualBeige[0]), LinearOf(tuning::kUsualBeige[1]),
                           LinearOf(tuning::kUsualBeige[2])};
        const double usualY = Luminance(usual), bodyY = std::max(Luminance(look.body), 1e-4);
        const auto cast = [&](double usualChannel, double bodyChannel) {
            return gain * std::pow(usualChannel / usualY / std::max(bodyChannel / bodyY, 1e-4),
                                   tuning::kCastBalance);
        };
        balance = {cast(usual.r, look.body.r), cast(usual.g, look.body.g),
                   cast(usual.b, look.body.b)};
    }
    const Linear balanced{std::min(look.colour.r * balance.r, 1.5),
                          std::min(look.colour.g * balance.g, 1.5),
                          std::min(look.colour.b * balance.b, 1.5)};
    const Lab lab = ToLab(balanced);
    // A photo keeps colour at less than the resolution of lightness (JPEG halves it, and so
    // does a colour camera's mosaic), and a band is a few pixels wide: the body's hue bleeds
    // into the band's, not its lightness. Taken out again as a share of the body's a* and b*.
    const Lab body =
        ToLab({std::min(look.body.r * balance.r, 1.5), std::min(look.body.g * balance.g, 1.5),
               std::min(look.body.b * balance.b, 1.5)});
    const double own = 1 - tuning::kBodyBleed;
    // Sheen is a ratio, so it is compared on a log scale: the body's clear coat puts one
    // highlight over every band, which is many times a dark band's own light but is no metal.
    return {lab.l, (lab.a - tuning::kBodyBleed * body.a) / own,
            (lab.b - tuning::kBodyBleed * body.b) / own,
            std::log1p(look.sheen) - std::log1p(look.bodySheen)};
}

const ColourModel &FittedColourModel()
{
    return kFittedColourModel;
}

std::array<double, kColourCount> ColourLikelihoods(const BandLook &look, const ColourModel &model)
{
    const Features f = FeaturesOf(look);
    std::array<double, kColourCount> likely{};
    for (std::size_t c = 0; c < kColourCount; ++c) {
        const ColourGaussian &g = model[c];
        if (!g.known) {
            likely[c] = -std::numeric_limits<double>::infinity();
            continue;
        }
        Features d{};
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            d[i] = f[i] - g.mean[i];
        }
        double mahalanobis = 0;
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            for (std::size_t j = 0; j < kFeatureCount; ++j) {
                mahalanobis += d[i] * g.inverse[i][j] * d[j];
            }
        }
        likely[c] = -0.5 * mahalanobis - 0.5 * g.logDeterminant;
    }
    return likely;
}

} // namespace tsvetolin::photo
