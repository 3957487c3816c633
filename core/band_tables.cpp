#include "band_tables.h"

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
constexpr std::array<ColourLook, 12> kColours{{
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
}};

// The text each colour contributes in each band.
constexpr std::array<BandEntry, 10> kDigit{{
    {Colour::Black, "0"},
    {Colour::Brown, "1"},
    {Colour::Red, "2"},
    {Colour::Orange, "3"},
    {Colour::Yellow, "4"},
    {Colour::Green, "5"},
    {Colour::Blue, "6"},
    {Colour::Violet, "7"},
    {Colour::Grey, "8"},
    {Colour::White, "9"},
}};

// A run of as many zeros as the power of ten; gold and silver are fractions.
constexpr std::array<BandEntry, 12> kMultiplier{{
    {Colour::Black, ""},
    {Colour::Brown, "0"},
    {Colour::Red, "00"},
    {Colour::Orange, "000"},
    {Colour::Yellow, "0000"},
    {Colour::Green, "00000"},
    {Colour::Blue, "000000"},
    {Colour::Violet, "0000000"},
    {Colour::Grey, "00000000"},
    {Colour::White, "000000000"},
    {Colour::Gold, "0.1"},
    {Colour::Silver, "0.01"},
}};

// Not in the order of the other lists: this is the order people look the tolerances up in.
constexpr std::array<BandEntry, 8> kTolerance{{
    {Colour::Brown, "1%"},
    {Colour::Red, "2%"},
    {Colour::Green, "0.5%"},
    {Colour::Blue, "0.25%"},
    {Colour::Violet, "0.1%"},
    {Colour::Grey, "0.05%"},
    {Colour::Gold, "5%"},
    {Colour::Silver, "10%"},
}};

// The sixth band: how much the resistance changes per degree.
constexpr std::array<BandEntry, 9> kTemperatureCoefficient{{
    {Colour::Black, "250 ppm/°C"},
    {Colour::Brown, "100 ppm/°C"},
    {Colour::Red, "50 ppm/°C"},
    {Colour::Orange, "15 ppm/°C"},
    {Colour::Yellow, "25 ppm/°C"},
    {Colour::Green, "20 ppm/°C"},
    {Colour::Blue, "10 ppm/°C"},
    {Colour::Violet, "5 ppm/°C"},
    {Colour::Grey, "1 ppm/°C"},
}};

} // namespace

std::string_view ColourName(Colour colour)
{
    return kColours[static_cast<std::size_t>(colour)].name;
}

std::uint32_t ColourRgb(Colour colour)
{
    return kColours[static_cast<std::size_t>(colour)].rgb;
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
    return {};
}

const BandEntry *BandEntryAt(Band band, int position)
{
    const auto table = BandTable(band);
    if (position < 0 || static_cast<std::size_t>(position) >= table.size()) {
        return nullptr;
    }
    return &table[static_cast<std::size_t>(position)];
}

std::span<const Band> BandsOf(int bandCount)
{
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
        return {};
    }
}

std::optional<std::string_view> BandFragment(Band band, int position)
{
    if (const BandEntry *entry = BandEntryAt(band, position)) {
        return entry->fragment;
    }
    return NoChange;
}

std::optional<int> PositionOfTyped(Band band, std::string_view typed)
{
    while (!typed.empty() && typed.front() == ' ') {
        typed.remove_prefix(1);
    }
    while (!typed.empty() && typed.back() == ' ') {
        typed.remove_suffix(1);
    }
    std::string wanted(typed);
    switch (band) {
    case Band::FirstDigit:
    case Band::SecondDigit:
    case Band::ThirdDigit:
        if (wanted.size() != 1) {
            return std::nullopt;
        }
        break;
    case Band::Tolerance:
        std::replace(wanted.begin(), wanted.end(), ',', '.');
        if (!wanted.ends_with('%')) {
            wanted += '%';
        }
        break;
    default:
        return std::nullopt;
    }
    const auto table = BandTable(band);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].fragment == wanted) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

} // namespace tsvetolin
