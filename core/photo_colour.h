#pragma once

// Colours as the photo reader judges them: linear light, CIELAB, and the model of how each band
// colour looks in a photo, fitted to labelled band samples from real photographs.
#include "band_tables.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tsvetolin::photo {

/// Linear-light RGB, 0 to 1 for what a camera records as 0 to 255.
struct Linear
{
    double r = 0, g = 0, b = 0;
};

/// CIELAB (D65): a distance is about what an eye sees.
struct Lab
{
    double l = 0, a = 0, b = 0;
};

/// Linear light of an sRGB byte (by table: a photo has millions of pixels).
double LinearOf(std::uint8_t channel);
Lab ToLab(const Linear &c);
double Luminance(const Linear &c);
double Distance(const Lab &p, const Lab &q);

using tsvetolin::kColourCount;

/// What the model sees of a band: its colour against the body's and the light's.
struct BandLook
{
    Linear colour;    ///< the band's middle, without highlight and edges
    double sheen = 0; ///< how much brighter its highlight is than its middle
    Linear body;      ///< the body's colour, the same way
    double bodySheen = 0;
};

/// The measures the model is fitted in: the band's CIELAB colour with the exposure undone by the
/// body's luminance (and, on a beige body, half the light's cast), and its sheen beside the
/// body's (the log of their ratio).
constexpr std::size_t kFeatureCount = 4;
using Features = std::array<double, kFeatureCount>;
Features FeaturesOf(const BandLook &look);

/// One colour of the model: a normal distribution over the features.
struct ColourGaussian
{
    Features mean{};
    std::array<Features, kFeatureCount> inverse{}; ///< of the covariance
    double logDeterminant = 0;                     ///< of the covariance
    int samples = 0;                               ///< it was fitted from
    bool known = false; ///< false: the model holds nothing of this colour, never read then
};
using ColourModel = std::array<ColourGaussian, kColourCount>;

/// The model the reader uses, fitted to real photos (photo_colour_model.inc says from what).
const ColourModel &FittedColourModel();

/// The log-likelihood of each colour (by Colour) for a band that looks like @p look.
std::array<double, kColourCount> ColourLikelihoods(const BandLook &look,
                                                   const ColourModel &model = FittedColourModel());

} // namespace tsvetolin::photo
