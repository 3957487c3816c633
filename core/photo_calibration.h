#pragma once

// Teaching the photo reader one camera: bands of known colours, as that camera and its light
// showed them, move the colour model toward how it shows every colour.
#include "band_tables.h"
#include "photo_colour.h"
#include "photo_image.h"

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
/// line gives no such layout.
std::vector<CalibrationSample> CalibrationSamplesAlong(const RgbImage &image, PhotoPoint from,
                                                       PhotoPoint to,
                                                       const std::vector<Colour> &colours,
                                                       const ColourModel &model);

/// @p model adapted to the camera @p samples came from: a shift of lightness and hue the camera
/// gives every colour, estimated from all the samples and held near none while they are few,
/// and each colour seen moved on toward its own samples by how many there are. Pure; no
/// samples leave the model as it is.
ColourModel Calibrated(const ColourModel &model, const std::vector<CalibrationSample> &samples);

} // namespace tsvetolin::photo
