#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tsvetolin {

/// Colours for a typed value: positions into the band tables, top band first. -1 leaves a band
/// as it is (the tolerance when none was typed; the third figure in four-band mode).
struct BandChoice
{
    std::array<int, 5> positions;
    bool fourBands;
};

/// The answer to a typed value: the colours that show it, if any, and a message for the user
/// (empty when there is nothing to say, or why the value cannot be shown, or why the band mode
/// changed).
struct ValueEntryResult
{
    std::optional<BandChoice> choice;
    std::string message;
};

/// Reads a typed resistance such as "4к7 5%", "4,7 кОм", "470", "2R2" or "1M5 ±1%" and
/// chooses the colours that show it exactly, in the band mode in use when that mode can,
/// otherwise in the other one. Never rounds: a value that needs more figures than the bands
/// have, lies outside the colour code's range, or carries a tolerance the code does not have
/// is refused with a message saying why (and, where it helps, the nearest standard values).
/// Pure; accepts any bytes (UTF-8 expected).
ValueEntryResult ReadValueEntry(std::string_view text, bool fourBandsNow);

} // namespace tsvetolin
