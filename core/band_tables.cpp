#include "band_tables.h"

#include <algorithm>
#include <array>
#include <string>

namespace tsvetolin {
namespace {

// Name, fragment, and the colour as it looks on a part: a brown that reads as brown, violet
// rather than purple, metallic gold and silver.
constexpr std::array<BandEntry, 10> kDigit{{
    {"чёрный", "0", 0x1a1a1a},
    {"коричневый", "1", 0x7b4a1e},
    {"красный", "2", 0xd01c1c},
    {"оранжевый", "3", 0xf07818},
    {"жёлтый", "4", 0xf5d20a},
    {"зелёный", "5", 0x1f9a3a},
    {"синий", "6", 0x1f4fd0},
    {"фиолетовый", "7", 0x7f3fd8},
    {"серый", "8", 0x8c8c8c},
    {"белый", "9", 0xfafafa},
}};

// A run of as many zeros as the power of ten; gold and silver are fractions.
constexpr std::array<BandEntry, 12> kMultiplier{{
    {"чёрный", "", 0x1a1a1a},
    {"коричневый", "0", 0x7b4a1e},
    {"красный", "00", 0xd01c1c},
    {"оранжевый", "000", 0xf07818},
    {"жёлтый", "0000", 0xf5d20a},
    {"зелёный", "00000", 0x1f9a3a},
    {"синий", "000000", 0x1f4fd0},
    {"фиолетовый", "0000000", 0x7f3fd8},
    {"серый", "00000000", 0x8c8c8c},
    {"белый", "000000000", 0xfafafa},
    {"золотистый", "0.1", 0xcfa640},
    {"серебристый", "0.01", 0xc4c8cc},
}};

// Not in the order of the other lists: this is the order people look the tolerances up in.
constexpr std::array<BandEntry, 8> kTolerance{{
    {"коричневый", "1%", 0x7b4a1e},
    {"красный", "2%", 0xd01c1c},
    {"зелёный", "0.5%", 0x1f9a3a},
    {"синий", "0.25%", 0x1f4fd0},
    {"фиолетовый", "0.1%", 0x7f3fd8},
    {"серый", "0.05%", 0x8c8c8c},
    {"золотистый", "5%", 0xcfa640},
    {"серебристый", "10%", 0xc4c8cc},
}};

// The sixth band: how much the resistance changes per degree.
constexpr std::array<BandEntry, 9> kTemperatureCoefficient{{
    {"чёрный", "250 ppm/°C", 0x1a1a1a},
    {"коричневый", "100 ppm/°C", 0x7b4a1e},
    {"красный", "50 ppm/°C", 0xd01c1c},
    {"оранжевый", "15 ppm/°C", 0xf07818},
    {"жёлтый", "25 ppm/°C", 0xf5d20a},
    {"зелёный", "20 ppm/°C", 0x1f9a3a},
    {"синий", "10 ppm/°C", 0x1f4fd0},
    {"фиолетовый", "5 ppm/°C", 0x7f3fd8},
    {"серый", "1 ppm/°C", 0x8c8c8c},
}};

} // namespace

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
