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

std::optional<std::array<const BandEntry *, 6>> EntriesOf(const Marking &marking)
{
    const auto bands = BandsOf(marking.bandCount);
    if (bands.empty()) {
        return std::nullopt;
    }
    std::array<const BandEntry *, 6> entries{};
    for (const Band band : bands) {
        const BandEntry *entry = BandEntryAt(band, marking.at(band));
        if (!entry && band != Band::TemperatureCoefficient) {
            return std::nullopt;
        }
        entries[static_cast<std::size_t>(band)] = entry;
    }
    return entries;
}

bool IsComplete(const Marking &marking)
{
    return EntriesOf(marking).has_value();
}

} // namespace tsvetolin
