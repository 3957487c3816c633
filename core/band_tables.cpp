/*
 * Keeps the colour code in constant tables and answers lookups in both directions: from a list
 * position to its entry, and from a figure, power, tolerance, colour or typed text back to a
 * position. Both directions go through BandTable, so a position counts within its own band's list
 * and the same number can mean another colour in another band. The tables are fixed at compile
 * time, so the views and pointers handed out stay valid while the program runs.
 */
#include "band_tables.h"

#include "decimal.h"

#include <algorithm>
#include <array>
#include <string>

namespace tsvetolin {
namespace {

// Each colour once: its name and how it looks on a part, a brown that reads as brown, violet
// rather than purple, metallic gold and silver. In the order of Colour.
struct ColourLook
{
    std::string_view name;
    std::uint32_t rgb;
};
// Rows are found by the enumerator's number, so a row out of place would give a colour another
// one's name and look. The array takes its size from the rows, which lets the count check below
// notice a missing one.
constexpr auto kColours = std::to_array<ColourLook>({
    {"чёрный", 0x1a1a1a},
    {"коричневый", 0x7b4a1e},
    {"красный", 0xd01c1c},
    {"оранжевый", 0xf07818},
    {"жёлтый", 0xf5d20a},
    {"зелёный", 0x1f9a3a},
    {"синий", 0x1f4fd0},
    {"фиолетовый", 0x7f3fd8},
    {"серый", 0x8c8c8c},
    {"белый", 0xfafafa},
    {"золотистый", 0xcfa640},
    {"серебристый", 0xc4c8cc},
});

// The text each colour contributes in each band.
constexpr auto kDigit = std::to_array<BandEntry>({
    {Colour::Black, "0", 0},
    {Colour::Brown, "1", 1},
    {Colour::Red, "2", 2},
    {Colour::Orange, "3", 3},
    {Colour::Yellow, "4", 4},
    {Colour::Green, "5", 5},
    {Colour::Blue, "6", 6},
    {Colour::Violet, "7", 7},
    {Colour::Grey, "8", 8},
    {Colour::White, "9", 9},
});

// A run of as many zeros as the power of ten; gold and silver are fractions.
constexpr auto kMultiplier = std::to_array<BandEntry>({
    {Colour::Black, "", -1, 0},
    {Colour::Brown, "0", -1, 1},
    {Colour::Red, "00", -1, 2},
    {Colour::Orange, "000", -1, 3},
    {Colour::Yellow, "0000", -1, 4},
    {Colour::Green, "00000", -1, 5},
    {Colour::Blue, "000000", -1, 6},
    {Colour::Violet, "0000000", -1, 7},
    {Colour::Grey, "00000000", -1, 8},
    {Colour::White, "000000000", -1, 9},
    {Colour::Gold, "0.1", -1, -1},
    {Colour::Silver, "0.01", -1, -2},
});

// Not in the order of the other lists: this is the order people look the tolerances up in.
constexpr auto kTolerance = std::to_array<BandEntry>({
    {Colour::Brown, "1%", -1, 0, 100},
    {Colour::Red, "2%", -1, 0, 200},
    {Colour::Green, "0.5%", -1, 0, 50},
    {Colour::Blue, "0.25%", -1, 0, 25},
    {Colour::Violet, "0.1%", -1, 0, 10},
    {Colour::Grey, "0.05%", -1, 0, 5},
    {Colour::Gold, "5%", -1, 0, 500},
    {Colour::Silver, "10%", -1, 0, 1000},
});

// The sixth band: how much the resistance changes per degree.
constexpr auto kTemperatureCoefficient = std::to_array<BandEntry>({
    {Colour::Black, "250 ppm/°C", -1, 0, 0, 250},
    {Colour::Brown, "100 ppm/°C", -1, 0, 0, 100},
    {Colour::Red, "50 ppm/°C", -1, 0, 0, 50},
    {Colour::Orange, "15 ppm/°C", -1, 0, 0, 15},
    {Colour::Yellow, "25 ppm/°C", -1, 0, 0, 25},
    {Colour::Green, "20 ppm/°C", -1, 0, 0, 20},
    {Colour::Blue, "10 ppm/°C", -1, 0, 0, 10},
    {Colour::Violet, "5 ppm/°C", -1, 0, 0, 5},
    {Colour::Grey, "1 ppm/°C", -1, 0, 0, 1},
});

// Every colour has its name and look, and every list names colours of Colour only.
template <std::size_t N> constexpr bool NamesKnownColours(const std::array<BandEntry, N> &table)
{
    for (const BandEntry &entry : table) {
        // The cast to an unsigned type makes a negative value huge, so one comparison covers both
        // ends.
        if (static_cast<std::size_t>(entry.colour) >= kColourCount) {
            return false;
        }
    }
    return true;
}
static_assert(kColours.size() == kColourCount,
              "each colour of Colour has its name and look here, and kColourCount (band_tables.h) "
              "counts up to the last colour");
static_assert(NamesKnownColours(kDigit) && NamesKnownColours(kMultiplier) &&
                  NamesKnownColours(kTolerance) && NamesKnownColours(kTemperatureCoefficient),
              "a list names a colour past those kColourCount (band_tables.h) counts");

// Iterators to the rows with the lowest and highest power, found at compile time, so the range
// follows the table wherever a new row stands.
constexpr auto kPowers =
    std::minmax_element(kMultiplier.begin(), kMultiplier.end(),
                        [](const BandEntry &a, const BandEntry &b) { return a.power < b.power; });

// The position of the first entry of band's list that matches.
template <typename Matches> std::optional<int> PositionWhere(Band band, Matches matches)
{
    // Searching the band's own list makes the result a selector position: figure 4 is at 3 in the
    // first band, which has no black, and at 4 in the second.
    const auto table = BandTable(band);
    const auto at = std::find_if(table.begin(), table.end(), matches);
    return at == table.end() ? std::nullopt : std::optional(static_cast<int>(at - table.begin()));
}

} // namespace

std::string_view ColourName(Colour colour)
{
    // There is no range check: the colour must be an enumerator of Colour.
    return kColours[static_cast<std::size_t>(colour)].name;
}

std::uint32_t ColourRgb(Colour colour)
{
    return kColours[static_cast<std::size_t>(colour)].rgb;
}

int SmallestPower()
{
    return kPowers.first->power;
}

int LargestPower()
{
    return kPowers.second->power;
}

std::string FactorWritten(int power)
{
    // Appended piece by piece: GCC 12 sees a false overlap in "0," + std::string(...).
    std::string written;
    if (power < 0) {
        // The zeros after the comma number one less than the power's size: -2 gives one, "0,01",
        // and -1 none, "0,1". Adding 1 before negating keeps even the smallest int from
        // overflowing.
        written.append("0,").append(static_cast<std::size_t>(-(power + 1)), '0').append("1");
        return written;
    }
    if (power <= 3) {
        written.append("1").append(static_cast<std::size_t>(power), '0');
        return written;
    }
    // Superscript figures: ¹ ² ³ sit in Latin-1, the others from U+2070 on.
    static constexpr std::string_view kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴",
                                                         "⁵", "⁶", "⁷", "⁸", "⁹"};
    written.append("10");
    // Going figure by figure lets a power of two figures work too: 12 becomes "10¹²".
    for (const char figure : std::to_string(power)) {
        written.append(kSuperscripts[figure - '0']);
    }
    return written;
}

std::span<const BandEntry> BandTable(Band band)
{
    switch (band) {
    case Band::FirstDigit:
        // The first figure of a value is never zero: the digit list without black.
        return std::span(kDigit).subspan(1);
    case Band::SecondDigit:
    case Band::ThirdDigit:
        return kDigit;
    case Band::Multiplier:
        return kMultiplier;
    case Band::Tolerance:
        return kTolerance;
    case Band::TemperatureCoefficient:
        return kTemperatureCoefficient;
    }
    // Reached by a value that is no enumerator; the empty list makes the lookups find nothing.
    return {};
}

const BandEntry *BandEntryAt(Band band, int position)
{
    const auto table = BandTable(band);
    // An empty table refuses every position here, so the index below is in range.
    if (position < 0 || static_cast<std::size_t>(position) >= table.size()) {
        return nullptr;
    }
    return &table[static_cast<std::size_t>(position)];
}

std::span<const Band> BandsOf(int bandCount)
{
    // These arrays are static because the returned span only points at them and must outlive the
    // call.
    static constexpr Band kThree[] = {Band::FirstDigit, Band::SecondDigit, Band::Multiplier};
    static constexpr Band kFour[] = {Band::FirstDigit, Band::SecondDigit, Band::Multiplier,
                                     Band::Tolerance};
    static constexpr Band kFive[] = {Band::FirstDigit, Band::SecondDigit, Band::ThirdDigit,
                                     Band::Multiplier, Band::Tolerance};
    static constexpr Band kSix[] = {Band::FirstDigit, Band::SecondDigit,
                                    Band::ThirdDigit, Band::Multiplier,
                                    Band::Tolerance,  Band::TemperatureCoefficient};
    switch (bandCount) {
    case 3:
        return kThree;
    case 4:
        return kFour;
    case 5:
        return kFive;
    case 6:
        return kSix;
    default:
        // With an empty span, a loop over the bands of an unsupported count does nothing.
        return {};
    }
}

std::optional<std::string_view> BandFragment(Band band, int position)
{
    // Tests the pointer, not the text: an empty fragment must still reach the caller as a choice.
    if (const BandEntry *entry = BandEntryAt(band, position)) {
        return entry->fragment;
    }
    return NoChange;
}

std::optional<int> PositionOfFigure(Band band, int figure)
{
    // Rows outside the figure bands keep the default figure -1, so asking them for 0 to 9 finds
    // nothing.
    return PositionWhere(band, [figure](const BandEntry &e) { return e.figure == figure; });
}

std::optional<int> PositionOfPower(int power)
{
    // The band is fixed because the other tables leave power at 0 and would match it. Power 0 is
    // at position 0 here, and -1 at 10.
    return PositionWhere(Band::Multiplier,
                         [power](const BandEntry &e) { return e.power == power; });
}

std::optional<int> PositionOfTolerance(int hundredths)
{
    // Whole hundredths compare exactly: 25 is found at position 3. The 2000 used for three bands
    // is in no row, so it gives std::nullopt.
    return PositionWhere(Band::Tolerance, [hundredths](const BandEntry &e) {
        return e.toleranceHundredths == hundredths;
    });
}

std::optional<int> PositionOfColour(Band band, Colour colour)
{
    return PositionWhere(band, [colour](const BandEntry &e) { return e.colour == colour; });
}

std::optional<int> PositionOfTyped(Band band, std::string_view typed)
{
    // Only the view shrinks, not the caller's text. Text made of spaces alone ends up empty.
    while (!typed.empty() && typed.front() == ' ') {
        typed.remove_prefix(1);
    }
    while (!typed.empty() && typed.back() == ' ') {
        typed.remove_suffix(1);
    }
    switch (band) {
    case Band::FirstDigit:
    case Band::SecondDigit:
    case Band::ThirdDigit:
        // The size is tested first, so front() is not called on empty text.
        if (typed.size() != 1 || typed.front() < '0' || typed.front() > '9') {
            return std::nullopt;
        }
        // "7" gives position 6 in the first band and 7 in the other two.
        return PositionOfFigure(band, typed.front() - '0');
    case Band::Tolerance: {
        // Brings a copy of the text to the list's own form before parsing: "0,5" becomes "0.5%",
        // which is 50 hundredths and position 2.
        std::string wanted(typed);
        std::replace(wanted.begin(), wanted.end(), ',', '.');
        if (!wanted.ends_with('%')) {
            wanted += '%';
        }
        const auto hundredths = decimal::ToleranceHundredths(wanted);
        // A tolerance that can be read must still be in the list: "3%" stands for no entry.
        return hundredths ? PositionOfTolerance(*hundredths) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace tsvetolin
