#pragma once

// A photo and its points, as the photo reader takes them.
#include <cstdint>
#include <vector>

namespace tsvetolin {

/// A photo as 8-bit RGB: rows top to bottom, three bytes a pixel, no padding.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

/// A point of a photo in pixels; (0, 0) is the top left corner of the top left pixel.
struct PhotoPoint
{
    double x = 0;
    double y = 0;
};

} // namespace tsvetolin
