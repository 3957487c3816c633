/*
 * Turns a marking into numbers in one pass over its bands, using the table entries EntriesOf has
 * gathered, and picks the unit from the size of the result.
 */
#include "band_reading.h"

#include "band_tables.h"
#include "decimal.h"

#include <cstddef>

namespace tsvetolin {

std::optional<BandReading> ReadBands(const Marking &marking)
{
    const auto entries = EntriesOf(marking);
    if (!entries) {
        return std::nullopt;
    }
    BandReading reading;
    reading.toleranceHundredths = decimal::kNoToleranceBandHundredths; // three bands
    for (const Band band : BandsOf(marking.bandCount)) {
        // Indexed by the band itself, not by its place in the loop: with four bands the third
        // digit's slot is skipped. Only the coefficient's entry may be null here.
        const BandEntry *entry = (*entries)[static_cast<std::size_t>(band)];
        switch (band) {
        case Band::FirstDigit:
        case Band::SecondDigit:
        case Band::ThirdDigit:
            reading.figures += static_cast<char>('0' + entry->figure);
            break;
        case Band::Multiplier:
            reading.exponent = entry->power;
            break;
        case Band::Tolerance:
            reading.toleranceHundredths = entry->toleranceHundredths;
            break;
        case Band::TemperatureCoefficient:
            reading.coefficient = entry ? entry->fragment : std::string_view();
            break;
        }
    }
    return reading;
}

std::optional<BandReading> ReadBands(const std::array<int, 6> &positions, int bandCount)
{
    return ReadBands(Marking{bandCount, positions});
}

int UnitPowerOf(const BandReading &reading)
{
    // This is the leading figure's power of ten: "47" with exponent 3 is 4.7 × 10^4, so 4 is
    // passed.
    return decimal::UnitPowerFor(static_cast<int>(reading.figures.size()) - 1 + reading.exponent);
}

} // namespace tsvetolin
