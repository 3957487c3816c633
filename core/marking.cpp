#include "marking.h"

namespace tsvetolin {

std::optional<Band> MissingBand(const Marking &marking)
{
    for (const Band band : BandsOf(marking.bandCount)) {
        if (band != Band::TemperatureCoefficient && !BandEntryAt(band, marking.at(band))) {
            return band;
        }
    }
    return std::nullopt;
}

bool IsComplete(const Marking &marking)
{
    return !BandsOf(marking.bandCount).empty() && !MissingBand(marking);
}

} // namespace tsvetolin
