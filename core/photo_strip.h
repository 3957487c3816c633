#pragma once

// The strip across a resistor's body, sampled along its line, and the bands found in it.
#include "photo_colour.h"
#include "photo_image.h"

#include <optional>
#include <vector>

namespace tsvetolin::photo {

/// What the strip across the body shows at one place along the line.
struct StripSample
{
    Linear colour;       ///< without the highlight and the dark edges
    double sheen = 0;    ///< how much brighter the highlight is than the rest
    bool inside = false; ///< false where the strip leaves the photo
};

/// @p count places, evenly from @p from to @p to.
std::vector<StripSample> SampleStrip(const RgbImage &image, PhotoPoint from, PhotoPoint to,
                                     int count);

/// A band found along the line: samples [begin, end) of the strip.
struct FoundBand
{
    int begin = 0;
    int end = 0;
    BandLook look;

    /// Whether the band lies over @p place (0 at the line's start, 1 at its end) of a strip of
    /// @p samples places, give or take one: where a person said a band is.
    bool Covers(double place, double samples) const
    {
        return place * samples >= begin - 1 && place * samples <= end + 1;
    }
};

/// One way of seeing @p count bands on the body.
struct BandLayout
{
    std::vector<FoundBand> bands; ///< from the line's start to its end
    double fit = 0;               ///< how well the layout explains the strip: higher is better
};

/// The strip of a body and the likeliest layout of every band count from 3 to 6, or nothing
/// where the line does not lie on a body in the photo.
struct Strip
{
    std::vector<StripSample> samples;
    Linear body;
    double bodySheen = 0;
    std::vector<BandLayout> layouts; ///< by band count, 3 first; a count that does not fit is
                                     ///< missing
};
std::optional<Strip> ReadStrip(const RgbImage &image, PhotoPoint from, PhotoPoint to);

} // namespace tsvetolin::photo
