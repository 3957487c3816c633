/*
 * Turns a reading into the extra lines that go with it: its tolerance limits, its place in the
 * preferred series, and its meaning from the other end. A result line's text and a BandReading are
 * first brought to the same Reading, so the limits and series lines are written by one path
 * whichever came in. The arithmetic works on integers and strings of decimal figures, without
 * floating point, so what is written is exact. The reversal carries each colour into its new
 * band's list, then reads, classifies and composes the new marking like any other. No state is
 * kept between calls.
 */
#include "details.h"

#include "band_reading.h"
#include "band_tables.h"
#include "decimal.h"
#include "e_series.h"
#include "result_composer.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>

namespace tsvetolin {
namespace {

using decimal::AppendStandard;
using decimal::AppendWritten;
using decimal::ToleranceHundredths;

// A reading as the details write it: value = digits × 10^-decimals in the result line's unit.
struct Reading
{
    // Leading zeros stay as read: "0,17" gives "017" with two decimals. Classify and AppendWritten
    // each drop them for themselves.
    std::string digits; // without a comma; at least one
    // Zero or more; a value with zeros after its last figure carries them in digits instead of a
    // negative count here.
    int decimals = 0;
    int unitPower = 0;         // 0, 3, 6 or 9
    int toleranceHundredths{}; // of a percent: 5% is 500, 0.05% is 5
};

// Scales by the gap between the bands' exponent and the unit's. Figures "47" with exponent 2 in
// unit power 3 give a shift of -1, so "47" with one decimal, 4,7; with exponent 1 in unit power 0
// the shift is 1 and the digits become "470".
Reading InUnit(const BandReading &bands)
{
    Reading reading;
    reading.unitPower = UnitPowerOf(bands);
    reading.digits = bands.figures;
    const int shift = bands.exponent - reading.unitPower;
    if (shift >= 0) {
        reading.digits.append(static_cast<std::size_t>(shift), '0');
    } else {
        reading.decimals = -shift;
    }
    reading.toleranceHundredths = bands.toleranceHundredths;
    return reading;
}

// The whole text must match an entry, so anything left over after the coefficient makes Read
// refuse the line.
bool IsCoefficient(std::string_view text)
{
    const auto table = BandTable(Band::TemperatureCoefficient);
    return std::any_of(table.begin(), table.end(),
                       [text](const BandEntry &entry) { return entry.fragment == text; });
}

// Takes the line apart from left to right: figures, unit, then tolerance with an optional
// coefficient. "4,70 кОм 5%" gives digits "470", 2 decimals, unit power 3 and tolerance 500. Any
// part that does not fit gives nothing, never a partly filled reading.
std::optional<Reading> Read(std::string_view line)
{
    Reading reading;
    std::size_t i = 0;
    bool comma = false;
    int afterComma = 0;
    // Stops on the space without consuming it, because the pieces from UnitPiece begin with that
    // space.
    for (; i < line.size() && line[i] != ' '; ++i) {
        const char c = line[i];
        // A comma counts once and only after a figure; a second or a leading one falls through to
        // the refusal below.
        if (c == ',' && !comma && !reading.digits.empty()) {
            comma = true;
        } else if (c >= '0' && c <= '9') {
            reading.digits += c;
            // Adds 1 once the comma has been passed and 0 before it.
            afterComma += comma;
        } else {
            return std::nullopt;
        }
    }
    if (reading.digits.empty() || (comma && afterComma == 0)) {
        return std::nullopt;
    }
    reading.decimals = afterComma;
    const std::string_view rest = line.substr(i);
    // The order of the powers does not matter here: the pieces differ in the letter right after
    // the space, so at most one can match.
    for (const int power : decimal::kUnitPowers) {
        const std::string_view unit = decimal::UnitPiece(power);
        if (rest.starts_with(unit)) {
            // The tolerance, or 20% for three bands; six bands add the coefficient after it.
            std::string_view tail = rest.substr(unit.size());
            constexpr std::string_view kCoefficient = decimal::kCoefficientSeparator;
            // The coefficient is checked and cut off first, as the tolerance must match the whole
            // of what remains.
            if (const std::size_t at = tail.find(kCoefficient); at != std::string_view::npos) {
                if (!IsCoefficient(tail.substr(at + kCoefficient.size()))) {
                    return std::nullopt;
                }
                tail = tail.substr(0, at);
            }
            const auto tolerance = tail == decimal::kNoToleranceBand
                                       ? std::optional<int>(decimal::kNoToleranceBandHundredths)
                                       : ToleranceHundredths(tail);
            if (!tolerance) {
                return std::nullopt;
            }
            reading.unitPower = power;
            reading.toleranceHundredths = *tolerance;
            return reading;
        }
    }
    return std::nullopt;
}

// digits × factor, exactly, for a factor of at most a few thousand.
std::string Times(std::string_view digits, std::uint32_t factor)
{
    // Six spare places are enough: the largest factor used for 20% is 12000, and five figures
    // lengthen a product by at most five. Places left unused stay '0' at the front, which
    // AppendWritten drops.
    std::string product(digits.size() + 6, '0');
    std::uint64_t carry = 0;
    std::size_t out = product.size();
    // Long multiplication from the last figure, with the whole factor applied at each step. For
    // "47" × 9500, 7 × 9500 = 66500 writes 0 and carries 6650; 4 × 9500 + 6650 = 44650 writes 0
    // and carries 4465, which the loop below writes out, giving 446500.
    for (std::size_t k = digits.size(); k-- > 0;) {
        carry += static_cast<std::uint64_t>(digits[k] - '0') * factor;
        product[--out] = static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    while (carry > 0) {
        product[--out] = static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    return product;
}

// Where a reading stands in the series of its tolerance; nothing for zero ohms, which has no
// place in a series. exponent: of the first figure, in the line's unit.
struct Classified
{
    decimal::Standing standing;
    int exponent = 0;
};

std::optional<Classified> Classify(const Reading &reading, std::span<const Series> list)
{
    std::string_view significand = reading.digits;
    const std::size_t first = significand.find_first_not_of('0');
    // All zeros: there is no first figure to place in a decade.
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    significand.remove_prefix(first);
    // Must come after the leading zeros go and before the trailing ones do, since trailing zeros
    // still count as places. "470" with 2 decimals gives 3 - 1 - 2 = 0; "017" with 2 gives 2 - 1 -
    // 2 = -1.
    const int exponent = static_cast<int>(significand.size()) - 1 - reading.decimals;
    // StandingOf takes a fourth figure as making the value greater than its first three, so "4700"
    // has to arrive as "47" to be found in a series.
    significand.remove_suffix(significand.size() - (significand.find_last_not_of('0') + 1));
    return Classified{decimal::StandingOf(significand, list), exponent};
}

std::optional<Classified> Classify(const Reading &reading)
{
    return Classify(reading, decimal::SeriesForTolerance(reading.toleranceHundredths));
}

// The position in band's list of the colour at position in from's list.
std::optional<int> Moved(Band from, int position, Band to)
{
    // A position has meaning only within its own list, so the move goes by the colour found there.
    const BandEntry *entry = BandEntryAt(from, position);
    if (!entry) {
        return std::nullopt;
    }
    return PositionOfColour(to, entry->colour);
}

std::string RangeOf(const Reading &reading)
{
    // value × (10000 ∓ tolerance in hundredths of a percent) / 10000, exactly
    std::string line;
    line.reserve(64);
    line += "Пределы: от ";
    // Appends straight to the line, so the calls must keep their order around the text between
    // them. For 4,70 at 5%, 470 × 9500 = 4465000 with exponent -6 is written 4,465, and 470 ×
    // 10500 gives 4,935.
    const auto limit = [&](int sign) {
        const auto factor = static_cast<std::uint32_t>(10000 + sign * reading.toleranceHundredths);
        // Twelve figures times 12000 stay under 1.2 × 10^16, far below the 64-bit limit. Longer
        // figures, which a parsed line may have, go through Times.
        if (reading.digits.size() <= 12) { // fits a 64-bit product with room to spare
            std::uint64_t product = 0;
            for (const char c : reading.digits) {
                product = product * 10 + static_cast<std::uint64_t>(c - '0');
            }
            product *= factor;
            char buffer[24];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, product).ptr;
            AppendWritten(line, std::string_view(buffer, static_cast<std::size_t>(end - buffer)),
                          -reading.decimals - 4);
        } else {
            AppendWritten(line, Times(reading.digits, factor), -reading.decimals - 4);
        }
    };
    limit(-1);
    line += " до ";
    limit(+1);
    line += ' ';
    line += decimal::UnitName(reading.unitPower);
    return line;
}

// 4,8 кОм at 5% is not in E24: its neighbours 470 and 510 at exponent 0 are written 4,7 and 5,1.
std::optional<std::string> SeriesOf(const Reading &reading)
{
    const auto m = Classify(reading);
    if (!m) {
        return std::nullopt;
    }
    std::string line;
    line.reserve(80);
    const decimal::Standing &standing = m->standing;
    if (standing.member) {
        line += "Стандартный номинал ряда ";
        line += SeriesName(*standing.member);
        return line;
    }
    line += "Нет в ряду ";
    // Only the last series is named, though the neighbours below are the nearest from all the
    // series of the tolerance.
    line += SeriesName(standing.last);
    line += "; ближайшие: ";
    AppendStandard(line, standing.below, m->exponent);
    line += " и ";
    AppendStandard(line, standing.above, m->exponent);
    line += ' ';
    line += decimal::UnitName(reading.unitPower);
    return line;
}

} // namespace

std::optional<std::string> RangeLine(std::string_view resultLine)
{
    const auto reading = Read(resultLine);
    return reading ? std::optional(RangeOf(*reading)) : std::nullopt;
}

// Always gives a line, as a reading of bands needs no parsing that could fail.
std::optional<std::string> RangeLine(const BandReading &reading)
{
    return RangeOf(InUnit(reading));
}

std::optional<std::string> SeriesLine(std::string_view resultLine)
{
    const auto reading = Read(resultLine);
    return reading ? SeriesOf(*reading) : std::nullopt;
}

std::optional<std::string> SeriesLine(const BandReading &reading)
{
    return SeriesOf(InUnit(reading));
}

// False for zero ohms too, which Classify does not place.
bool IsStandardValue(const BandReading &reading)
{
    const auto classified = Classify(InUnit(reading));
    return classified && classified->standing.member;
}

std::optional<Series> SeriesHolding(const BandReading &reading, std::span<const Series> series)
{
    const auto classified = Classify(InUnit(reading), series);
    return classified ? classified->standing.member : std::nullopt;
}

LongestLines LongestLinesWritten()
{
    // The markings of the longest lines, found by trying every marking (the tests try them all
    // again); the lines themselves are written as the window writes them.
    const Marking result{6, {0, 0, 0, 1, 3, 0}}; // 1,000 кОм 0.25%, ТКС 250 ppm/°C
    // Positions count from 0 within each list, and the first digit's list starts at 1, so 8, 9, 9
    // are the figures 9, 9, 9.
    const Marking range{5, {8, 9, 9, 1, 3, Marking::kNone}};                // 9,990 кОм 0.25%
    const Marking series{4, {0, 7, Marking::kNone, 11, 2, Marking::kNone}}; // 0,17 Ом 0.5%
    // Both ReadBands results are dereferenced unchecked, so these markings must stay complete: a
    // change to the band tables means choosing them again.
    return {ComposeBands(result).value_or(""), RangeLine(*ReadBands(range)).value_or(""),
            SeriesLine(*ReadBands(series)).value_or("")};
}

std::optional<std::string> ReverseLine(std::array<int, 6> positions, int bandCount)
{
    return ReverseLine(Marking{bandCount, positions});
}

std::optional<std::string> ReverseLine(const Marking &marking)
{
    const int bandCount = marking.bandCount;
    // Read from the other end, the last band comes first. For each band of the reversed
    // reading: which band it was (index into positions, and that band's list).
    struct From
    {
        std::size_t index;
        Band band;
    };
    constexpr std::optional<From> none;
    using Reversal = std::array<std::optional<From>, 6>; // first, second, third, multiplier,
                                                         // tolerance, coefficient
    static constexpr Reversal kThree{From{3, Band::Multiplier},
                                     From{1, Band::SecondDigit},
                                     none,
                                     From{0, Band::FirstDigit},
                                     none,
                                     none};
    // Slots follow Band, so four bands leave slot 2 empty and the multiplier stays in slot 3 on
    // both sides.
    static constexpr Reversal kFour{From{4, Band::Tolerance},   From{3, Band::Multiplier}, none,
                                    From{1, Band::SecondDigit}, From{0, Band::FirstDigit}, none};
    static constexpr Reversal kFive{From{4, Band::Tolerance},  From{3, Band::Multiplier},
                                    From{2, Band::ThirdDigit}, From{1, Band::SecondDigit},
                                    From{0, Band::FirstDigit}, none};
    static constexpr Reversal kSix{From{5, Band::TemperatureCoefficient},
                                   From{4, Band::Tolerance},
                                   From{3, Band::Multiplier},
                                   From{2, Band::ThirdDigit},
                                   From{1, Band::SecondDigit},
                                   From{0, Band::FirstDigit}};
    static constexpr std::array<Band, 6> kNewBands{Band::FirstDigit, Band::SecondDigit,
                                                   Band::ThirdDigit, Band::Multiplier,
                                                   Band::Tolerance,  Band::TemperatureCoefficient};
    const Reversal *reversal = bandCount == 3   ? &kThree
                               : bandCount == 4 ? &kFour
                               : bandCount == 5 ? &kFive
                               : bandCount == 6 ? &kSix
                                                : nullptr;
    if (!reversal) {
        return std::nullopt;
    }
    // Every position starts as kNone, which is what the slots skipped by the reversal keep.
    Marking moved;
    moved.bandCount = bandCount;
    for (std::size_t k = 0; k < kNewBands.size(); ++k) {
        if (const auto &from = (*reversal)[k]) {
            // A six-band marking without its coefficient can be read but not reversed: that band
            // would become the first digit, and it has no colour to move.
            const auto position = Moved(from->band, marking.positions[from->index], kNewBands[k]);
            if (!position) {
                return std::nullopt; // a band not chosen, or a colour the new band has not
            }
            moved.positions[k] = *position;
        }
    }
    const auto reversed = ReadBands(moved);
    // A marking that reads the same from both ends tells nothing new.
    if (!reversed || reversed == ReadBands(marking)) {
        return std::nullopt;
    }
    // Judged by the tolerance of the reversed reading, not that of the original marking.
    if (!IsStandardValue(*reversed)) {
        return std::nullopt;
    }
    const auto result = ComposeBands(moved);
    if (!result) {
        return std::nullopt;
    }
    std::string line;
    line.reserve(112);
    line += "С другого конца: ";
    line += *result;
    line += " (стандартный номинал)";
    return line;
}

} // namespace tsvetolin
