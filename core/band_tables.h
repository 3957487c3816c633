#pragma once

// The colour code's tables: every list, swatch, completion, screen reader text and reading
// follows from them. To add a list entry:
//   - its row in its band's table in band_tables.cpp; a new colour also its name and look
//     there, and its enumerator at the end of Colour (kColourCount counts to the last one;
//     camera profiles store colours by number, so never between two others);
//   - the test rows that name entries: tests/tst_band_tables.cpp (each list, the range) and
//     tests/tst_value_entry.cpp (the refusals at the range's ends);
//   - the docs that name colours or the range (README).
// Everything else follows: the value range in messages and in the AppStream text, the
// multiplier's factor as written, the lists' sizes, the number of complete markings. The photo
// reader's model names the colour of each entry and never proposes one it was not fitted to
// (refit it with tsvetolin-photo-fit once labelled photos show the new colour); the test photos
// paint only the colours they have a paint for, so seeded photos stay as they are.
// Two things a test points at instead: a new fractional multiplier needs its place in the
// result line (the composer knows the fractions by position), and a new longest line needs its
// marking in LongestLinesWritten; the tests over every marking name the first line they fault.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

/// The colours of the marking. A colour is the same colour in every band's list: what it
/// stands for depends on the band, its name and its shade do not.
enum class Colour
{
    Black,
    Brown,
    Red,
    Orange,
    Yellow,
    Green,
    Blue,
    Violet,
    Grey,
    White,
    Gold,
    Silver, ///< the last: kColourCount follows it
};

/// How many colours there are; the photo reader's arrays are by Colour.
inline constexpr std::size_t kColourCount = static_cast<std::size_t>(Colour::Silver) + 1;

/// The name of @p colour as the lists show it ("коричневый"), UTF-8.
std::string_view ColourName(Colour colour);

/// How @p colour looks on a part (0xRRGGBB), for pictures only: no reading depends on it.
std::uint32_t ColourRgb(Colour colour);

/// One entry of a band's list: its colour, the text the band contributes to the result (plain
/// ASCII), and what it stands for as a number, in the field of its band's kind.
struct BandEntry
{
    Colour colour;
    std::string_view fragment;
    int figure = -1; ///< the figure bands: 0 to 9
    int power = 0;   ///< the multiplier: its power of ten (SmallestPower to LargestPower)
    int toleranceHundredths = 0; ///< the tolerance: in hundredths of a percent, 5% is 500
    int ppm = 0;                 ///< the coefficient: in ppm/°C
};

/// Answer that tells the caller to keep the text it already shows.
inline constexpr std::nullopt_t NoChange = std::nullopt;

/// Multiplier positions that carry a decimal fraction instead of a run of zeros.
inline constexpr int GoldMultiplierPosition = 10;
inline constexpr int SilverMultiplierPosition = 11;

/// The multiplier list's smallest and largest power of ten: silver's -2 and white's 9.
int SmallestPower();
int LargestPower();

/// The factor a multiplier of power of ten @p power stands for, as the window writes it (UTF-8):
/// "1" to "1000" in full, "10⁴" and beyond with a superscript, a fraction with a decimal comma
/// ("0,1", "0,01"). Any power.
std::string FactorWritten(int power);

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

/// The bands a resistor of @p bandCount bands has, in the order they are read: three bands have
/// no third figure and no tolerance, four no third figure, six a coefficient last. Empty for a
/// count other than 3 to 6.
std::span<const Band> BandsOf(int bandCount);

/// The position of the entry of @p band whose figure is @p figure (the figure bands), whose
/// power of ten is @p power (the multiplier) or whose tolerance is @p hundredths (the
/// tolerance); std::nullopt where the band has no such entry.
std::optional<int> PositionOfFigure(Band band, int figure);
std::optional<int> PositionOfPower(int power);
std::optional<int> PositionOfTolerance(int hundredths);

/// The position of @p colour in @p band's list; std::nullopt where the list lacks it.
std::optional<int> PositionOfColour(Band band, Colour colour);

/// The fragment of the entry at @p position in @p band's table, or NoChange when
/// @p position is not an index of that table (-1, "nothing chosen", above all).
/// The multiplier's black entry gives an empty fragment, which is a real choice.
std::optional<std::string_view> BandFragment(Band band, int position);

} // namespace tsvetolin
