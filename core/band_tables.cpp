#include "band_tables.h"

#include <array>

namespace tsvetolin {
namespace {

constexpr std::array<BandEntry, 10> kDigit{{
    {"чёрный", "0"},
    {"коричневый", "1"},
    {"красный", "2"},
    {"оранжевый", "3"},
    {"жёлтый", "4"},
    {"зелёный", "5"},
    {"синий", "6"},
    {"фиолетовый", "7"},
    {"серый", "8"},
    {"белый", "9"},
}};

// A run of as many zeros as the power of ten; gold and silver are fractions.
constexpr std::array<BandEntry, 12> kMultiplier{{
    {"чёрный", ""},
    {"коричневый", "0"},
    {"красный", "00"},
    {"оранжевый", "000"},
    {"жёлтый", "0000"},
    {"зелёный", "00000"},
    {"синий", "000000"},
    {"фиолетовый", "0000000"},
    {"серый", "00000000"},
    {"белый", "000000000"},
    {"золотистый", "0.1"},
    {"серебристый", "0.01"},
}};

// Not in the order of the other lists: this is the order people look the tolerances up in.
constexpr std::array<BandEntry, 8> kTolerance{{
    {"коричневый", "1%"},
    {"красный", "2%"},
    {"зелёный", "0.5%"},
    {"синий", "0.25%"},
    {"фиолетовый", "0.1%"},
    {"серый", "0.05%"},
    {"золотистый", "5%"},
    {"серебристый", "10%"},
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
    }
    return {};
}

std::optional<std::string_view> BandFragment(Band band, int position)
{
    const auto table = BandTable(band);
    if (position < 0 || static_cast<std::size_t>(position) >= table.size()) {
        return NoChange;
    }
    return table[static_cast<std::size_t>(position)].fragment;
}

} // namespace tsvetolin
