#pragma once

#include "marking.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tsvetolin {

/// A marking read as numbers: the value is figures × 10^exponent ohms.
struct BandReading
{
    std::string figures;          ///< the significant figures, first band first ("47", "105")
    int exponent = 0;             ///< the multiplier's power of ten (SmallestPower to LargestPower)
    int toleranceHundredths = 0;  ///< of a percent: 5% is 500; 2000 (20%) for three bands
    std::string_view coefficient; ///< six bands: "50 ppm/°C", or empty with no sixth colour

    bool operator==(const BandReading &) const = default;
};

/// The reading of @p marking: the bands its count does not use are ignored, and so is a missing
/// coefficient of six bands. std::nullopt when it is not complete (IsComplete). Pure; accepts
/// any ints.
std::optional<BandReading> ReadBands(const Marking &marking);

/// The same for the colours at @p positions (-1 for none) of @p bandCount bands.
std::optional<BandReading> ReadBands(const std::array<int, 6> &positions, int bandCount);

/// The power of ten of the unit a result line writes @p reading in: 0 (Ом), 3, 6 or 9.
int UnitPowerOf(const BandReading &reading);

} // namespace tsvetolin
