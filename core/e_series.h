#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tsvetolin {

/// The IEC 60063 series of preferred values.
enum class Series
{
    E3,
    E6,
    E12,
    E24,
    E48,
    E96,
    E192,
};

/// The significands of @p series in [1, 10), ascending, in hundredths (4.70 is 470), exactly
/// as the standard lists them. An unknown series value gives an empty list.
std::span<const std::uint16_t> SeriesValues(Series series);

/// The series' name as it is written: "E24".
std::string_view SeriesName(Series series);

} // namespace tsvetolin
