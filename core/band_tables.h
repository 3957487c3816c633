#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tsvetolin {

/// The bands of a resistor's marking, in the order of the selectors from top to bottom.
enum class Band
{
    FirstDigit,
    SecondDigit,
    ThirdDigit,
    Multiplier,
    Tolerance,
    TemperatureCoefficient, ///< the sixth band of six-band resistors (IEC 60062)
};

/// One entry of a band's list: the colour name the selector shows, the text the band
/// contributes to the result, and the colour as it looks on a part (0xRRGGBB), for pictures.
/// Texts are UTF-8; fragments are plain ASCII.
struct BandEntry
{
    std::string_view colour;
    std::string_view fragment;
    std::uint32_t rgb;
};

/// Answer that tells the caller to keep the text it already shows.
inline constexpr std::nullopt_t NoChange = std::nullopt;

/// Multiplier positions that carry a decimal fraction instead of a run of zeros.
inline constexpr int GoldMultiplierPosition = 10;
inline constexpr int SilverMultiplierPosition = 11;

/// The entries of @p band in the order its selector lists them.
/// An unknown band value gives an empty table.
std::span<const BandEntry> BandTable(Band band);

/// The entry at @p position in @p band's table, or nullptr when @p position is not an index
/// of that table (-1, "nothing chosen", above all).
const BandEntry *BandEntryAt(Band band, int position);

/// The entry a figure typed in place of a colour name stands for: in the digit bands a single
/// figure ("7"; the first band has no "0"), in the tolerance band a tolerance as the list writes
/// it, with a decimal comma or point and with or without "%" ("5%", "0,5", "0.25%"). Other
/// bands take colour names only (the multiplier's runs of zeros would mislead). Surrounding
/// spaces are ignored. std::nullopt where the text stands for no entry.
std::optional<int> PositionOfTyped(Band band, std::string_view typed);

/// The fragment of the entry at @p position in @p band's table, or NoChange when
/// @p position is not an index of that table (-1, "nothing chosen", above all).
/// The multiplier's black entry gives an empty fragment, which is a real choice.
std::optional<std::string_view> BandFragment(Band band, int position);

} // namespace tsvetolin
