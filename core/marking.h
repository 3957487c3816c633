#pragma once

#include "band_tables.h"

#include <array>
#include <cstddef>
#include <optional>

namespace tsvetolin {

/// A resistor's marking: how many bands it has and the colour of each, as positions into the
/// band tables, in the order of Band (the window's selectors from top to bottom).
struct Marking
{
    /// No colour chosen for the band.
    static constexpr int kNone = -1;
    /// In a change to a marking (a typed value's colours): the band stays as the window shows
    /// it.
    static constexpr int kKeep = -2;

    int bandCount = 0; ///< 3 to 6
    std::array<int, 6> positions{kNone, kNone, kNone, kNone, kNone, kNone};

    int at(Band band) const { return positions[static_cast<std::size_t>(band)]; }
    int &at(Band band) { return positions[static_cast<std::size_t>(band)]; }

    bool operator==(const Marking &) const = default;
};

/// The first band of @p marking's count, in reading order, without a colour of its list: the
/// band a reading still needs. The coefficient of six bands may be left out; a band the count
/// does not use is never missing. std::nullopt where none is missing or the count is not 3 to
/// 6.
std::optional<Band> MissingBand(const Marking &marking);

/// The list entry of each band @p marking's count uses, in the order of Band: nullptr for a
/// band it does not use and for a six-band coefficient left out. std::nullopt where it is not
/// complete (IsComplete).
std::optional<std::array<const BandEntry *, 6>> EntriesOf(const Marking &marking);

/// Whether @p marking can be read: a count of 3 to 6 and a colour of its list in every band it
/// uses, the coefficient of six bands aside.
bool IsComplete(const Marking &marking);

} // namespace tsvetolin
