#pragma once

// Exact decimal helpers shared by the reading details and the value entry: tolerances in
// hundredths of a percent, numbers written with a decimal comma, and a value's standing in
// the series of preferred values.

#include "e_series.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tsvetolin::decimal {

// A resistor without a tolerance band is made to ±20%: no band of the tolerance list.
inline constexpr std::string_view kNoToleranceBand = "20%";
inline constexpr int kNoToleranceBandHundredths = 2000;

// A tolerance fragment of the tolerance list ("0.5%") in hundredths of a percent (50);
// anything else gives nothing.
std::optional<int> ToleranceHundredths(std::string_view text);

// The series resistors of a tolerance are made in, in the order they are named; the last is
// the one to name when a value is in none of them. E24 serves where no tolerance is known.
std::span<const Series> SeriesForTolerance(int toleranceHundredths);

// Where a significand stands among the series of a list: the first series that holds it, and
// the nearest standard values below and above (hundredths; 1000 is the next decade's 1.0).
struct Standing
{
    std::optional<Series> member;
    Series last = Series::E24;
    std::uint16_t below = 0;
    std::uint16_t above = 1000;
};
// significand: the figures without leading or trailing zeros, at least one.
Standing StandingOf(std::string_view significand, std::span<const Series> list);

// The unit of a power of ten of ohms as the result line writes it, with a space on each side:
// " Ом ", " кОм ", " MОм " (Latin M), " ГОм " for 0, 3, 6, 9; " Ом " for anything else.
// Mega is the Latin M, kilo the Cyrillic к.
constexpr std::string_view UnitPiece(int power)
{
    switch (power) {
    case 3:
        return " кОм ";
    case 6:
        return " MОм ";
    case 9:
        return " ГОм ";
    default:
        return " Ом ";
    }
}

// The same unit without its spaces: "кОм".
constexpr std::string_view UnitName(int power)
{
    const std::string_view piece = UnitPiece(power);
    return piece.substr(1, piece.size() - 2);
}

// The powers UnitPiece names, smallest first.
inline constexpr int kUnitPowers[] = {0, 3, 6, 9};

// The unit a value is written in, whose first figure is at @p exponent (10^exponent ohms): the
// one that leaves one to three figures before the comma, "470 Ом", "4,70 кОм"; ohms below 1.
constexpr int UnitPowerFor(int exponent)
{
    return exponent < 0 ? 0 : exponent / 3 * 3 < 9 ? exponent / 3 * 3 : 9;
}

// What joins a six-band line's temperature coefficient to the rest of it.
inline constexpr std::string_view kCoefficientSeparator = ", ТКС ";

// Appends digits × 10^exponent with a decimal comma: no leading zeros before the units
// figure, no trailing zeros after the comma, no comma with nothing after it.
void AppendWritten(std::string &out, std::string_view digits, int exponent);

// Appends a series value (hundredths) in the decade whose first figure is at exponent.
void AppendStandard(std::string &out, std::uint16_t hundredths, int exponent);

} // namespace tsvetolin::decimal
