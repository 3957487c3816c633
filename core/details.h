#pragma once

#include "band_reading.h"
#include "e_series.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tsvetolin {

/// The limits of a reading: "Пределы: от A до B U", A and B the value less and plus its
/// tolerance, exactly, in the result line's unit U, with a decimal comma and no trailing zeros.
///
/// @p resultLine is the result line as the window shows it ("4,70 кОм 5%"). A line that is not
/// a complete reading (figures with at most one decimal comma, a unit, a tolerance of the
/// tolerance list) gives std::nullopt. Pure; accepts any bytes.
std::optional<std::string> RangeLine(std::string_view resultLine);

/// RangeLine of a reading of the bands, in the unit its result line is written in.
std::optional<std::string> RangeLine(const BandReading &reading);

/// Whether the reading is a standard (IEC 60063) value for its tolerance:
/// "Стандартный номинал ряда E24", or "Нет в ряду E24; ближайшие: A и B U" with the nearest
/// standard values below and above. The series that count: 10% E12; 5% E24; 2% E24 and E48;
/// 1% E24 and E96; 0.5% and tighter E24 and E192; 20% (three bands) E6. Six-band lines, with
/// ", ТКС …" after the tolerance, are read like five-band ones. std::nullopt for a line that is not
/// a complete reading, or whose value is zero. Pure; accepts any bytes.
std::optional<std::string> SeriesLine(std::string_view resultLine);

/// SeriesLine of a reading of the bands.
std::optional<std::string> SeriesLine(const BandReading &reading);

/// Whether @p reading is a standard (IEC 60063) value of the series its tolerance is made in, as
/// SeriesLine says it with "Стандартный номинал".
bool IsStandardValue(const BandReading &reading);

/// The first of @p series that holds the value of @p reading, whatever its tolerance; none where
/// none does, or for a value of zero.
std::optional<Series> SeriesHolding(const BandReading &reading, std::span<const Series> series);

/// The longest lines the window writes from a marking, in characters: its result line, and the
/// limits and series lines of the details. A window makes room for them.
struct LongestLines
{
    std::string result;
    std::string range;
    std::string series;
};
LongestLines LongestLinesWritten();

/// The reading of the same colours from the other end, "С другого конца: R (стандартный
/// номинал)", when that is a valid marking (every colour in its new band's list) and its result
/// R is a standard value for its own tolerance and differs from the reading itself (a marking
/// that reads the same both ways tells nothing new); std::nullopt otherwise.
///
/// The bands @p marking's count does not use are ignored; any ints are accepted. Three bands
/// reverse to
/// (multiplier, second, first), six to (coefficient, tolerance, multiplier, third, second,
/// first), the old first colour becoming the coefficient. Any other band count gives
/// std::nullopt.
std::optional<std::string> ReverseLine(const Marking &marking);

/// The same for the colours at @p positions (-1 for none) of @p bandCount bands.
std::optional<std::string> ReverseLine(std::array<int, 6> positions, int bandCount);

} // namespace tsvetolin
