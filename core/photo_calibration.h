#pragma once

// Teaching the photo reader one camera: bands of known colours, as that camera and its light
// showed them, move the colour model toward how it shows every colour.
#include "band_tables.h"
#include "photo_colour.h"
#include "photo_image.h"
#include "photo_reading.h"

#include <optional>
#include <vector>

namespace tsvetolin::photo {

/// A band of a known colour as one camera showed it.
struct CalibrationSample
{
    BandLook look;
    Colour colour = Colour::Black;
};

/// The bands along a line of a photo whose colours are known (first band first): the layout of
/// that many bands along the line, read the way round @p model finds likelier. Empty where the
/// line gives no such layout, or where a band looks nothing like its colour (@p model finds
/// several others likelier): that marking is not the one along the line.
std::vector<CalibrationSample> CalibrationSamplesAlong(const RgbImage &image, PhotoPoint from,
                                                       PhotoPoint to,
                                                       const std::vector<Colour> &colours,
                                                       const ColourModel &model);

/// The same where some colours are not known (std::nullopt): those bands teach nothing.
std::vector<CalibrationSample>
CalibrationSamplesAlong(const RgbImage &image, PhotoPoint from, PhotoPoint to,
                        const std::vector<std::optional<Colour>> &colours,
                        const ColourModel &model);

/// The bands a person has named along a line: for each, the band found where they saw it (of
/// the layouts along the line, the narrowest run over that place). None for a place where no
/// band is found.
std::vector<CalibrationSample> CalibrationSamplesAt(const RgbImage &image, PhotoPoint from,
                                                    PhotoPoint to,
                                                    const std::vector<KnownBand> &known);

/// @p model adapted to the camera @p samples came from: a shift of lightness and hue the camera
/// gives every colour, estimated from all the samples and held near none while they are few,
/// and each colour seen moved on toward its own samples by how many there are. Pure; no
/// samples leave the model as it is.
ColourModel Calibrated(const ColourModel &model, const std::vector<CalibrationSample> &samples);

} // namespace tsvetolin::photo
