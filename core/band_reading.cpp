#include "band_reading.h"

#include "band_tables.h"
#include "decimal.h"

#include <cstddef>

namespace tsvetolin {

std::optional<BandReading> ReadBands(const std::array<int, 6> &positions, int bandCount)
{
    if (bandCount < 3 || bandCount > 6) {
        return std::nullopt;
    }
    const bool third = bandCount >= 5;
    BandReading reading;
    for (const auto &[band, index] :
         {std::pair{Band::FirstDigit, 0}, std::pair{Band::SecondDigit, 1},
          std::pair{Band::ThirdDigit, 2}}) {
        if (band == Band::ThirdDigit && !third) {
            break;
        }
        const auto figure = BandFragment(band, positions[std::size_t(index)]);
        if (!figure) {
            return std::nullopt;
        }
        reading.figures += *figure;
    }

    // A run of zeros is its length; gold and silver are "0.1" and "0.01".
    const auto multiplier = BandFragment(Band::Multiplier, positions[3]);
    if (!multiplier) {
        return std::nullopt;
    }
    const std::size_t point = multiplier->find('.');
    reading.exponent = point == std::string_view::npos
                           ? static_cast<int>(multiplier->size())
                           : -static_cast<int>(multiplier->size() - point - 1);

    if (bandCount == 3) {
        reading.toleranceHundredths = decimal::kNoToleranceBandHundredths;
    } else {
        const auto tolerance = BandFragment(Band::Tolerance, positions[4]);
        if (!tolerance) {
            return std::nullopt;
        }
        reading.toleranceHundredths = *decimal::ToleranceHundredths(*tolerance);
    }
    if (bandCount == 6) {
        reading.coefficient = BandFragment(Band::TemperatureCoefficient, positions[5]).value_or("");
    }
    return reading;
}

int UnitPowerOf(const BandReading &reading)
{
    // Fractions are written in ohms; otherwise the unit takes up to three figures before the
    // comma, "470 Ом", "4,70 кОм", as the result line writes them.
    if (reading.exponent < 0) {
        return 0;
    }
    const int integerFigures = static_cast<int>(reading.figures.size()) + reading.exponent;
    int power = 0;
    for (const int unit : decimal::kUnitPowers) {
        if (unit < integerFigures) {
            power = unit;
        }
    }
    return power;
}

} // namespace tsvetolin
