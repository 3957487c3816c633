#include "marking.h"

namespace tsvetolin {

namespace {

// The one rule of a complete marking: every band its count uses has an entry of its list, the
// coefficient of six bands aside. The first band that has none; each band's entry meanwhile.
std::optional<Band> Scan(const Marking &marking, std::array<const BandEntry *, 6> &entries)
{
    for (const Band band : BandsOf(marking.bandCount)) {
        const BandEntry *entry = BandEntryAt(band, marking.at(band));
        if (!entry && band != Band::TemperatureCoefficient) {
            return band;
        }
        entries[static_cast<std::size_t>(band)] = entry;
    }
    return std::nullopt;
}

} // namespace

std::optional<Band> MissingBand(const Marking &marking)
{
    std::array<const BandEntry *, 6> entries{};
    return Scan(marking, entries);
}

std::optional<std::array<const BandEntry *, 6>> EntriesOf(const Marking &marking)
{
    std::array<const BandEntry *, 6> entries{};
    if (BandsOf(marking.bandCount).empty() || Scan(marking, entries)) {
        return std::nullopt;
    }
    return entries;
}

bool IsComplete(const Marking &marking)
{
    return EntriesOf(marking).has_value();
}

} // namespace tsvetolin
