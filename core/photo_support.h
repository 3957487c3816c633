#pragma once

// Small helpers the photo reader's parts share.
#include "photo_image.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tsvetolin::photo {

/// The middle value (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

/// Whether @p image has pixels, and all the pixels it claims.
inline bool Valid(const RgbImage &image)
{
    return image.width > 0 && image.height > 0 &&
           image.rgb.size() / 3 / static_cast<std::size_t>(image.width) >=
               static_cast<std::size_t>(image.height);
}

} // namespace tsvetolin::photo
