/*
 * Turns the bands of a resistor marking into one line of text: value, unit, tolerance and, for six
 * bands, a coefficient. ComposeBands looks up each band's text fragment and hands the fragments to
 * the composer for that band count. The three-band composer builds on the four-band one and the
 * six-band one on the five-band one, so a change to either base changes both outputs. The
 * multiplier's position picks the fractional layouts; otherwise the combined length of the digit
 * and multiplier fragments places the comma and picks the unit.
 */
#include "result_composer.h"

#include "band_tables.h"
#include "decimal.h"

#include <cstddef>
#include <initializer_list>

namespace tsvetolin {
namespace {

// The argument is the power of ten of the unit. As constexpr views, these need UnitPiece to work
// at compile time and return text with static storage.
constexpr std::string_view kOhm = decimal::UnitPiece(0);
constexpr std::string_view kKiloOhm = decimal::UnitPiece(3);
constexpr std::string_view kMegaOhm = decimal::UnitPiece(6);
constexpr std::string_view kGigaOhm = decimal::UnitPiece(9);
constexpr std::string_view kComma = ",";
constexpr std::string_view kZero = "0";
constexpr std::string_view kZeroComma = "0,";

// Code points, not bytes: every byte except a UTF-8 continuation byte starts a character.
std::size_t CharCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text) {
        // The comparison adds 1 or 0: of the two bytes C2 A0, the first counts and the second does
        // not, giving one character.
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }
    return count;
}

// Nothing is put between the pieces, so any spacing has to be in the pieces themselves. The sizes
// are summed first so that the text is allocated once.
std::string Join(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (const auto piece : pieces) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    for (const auto piece : pieces) {
        text.append(piece);
    }
    return text;
}

} // namespace

std::optional<std::string> ComposeFiveBand(std::string_view first, std::string_view second,
                                           std::string_view third, std::string_view multiplier,
                                           std::string_view tolerance, int multiplierPosition)
{
    // A fraction lengthens the combined text, so its arrangement goes by position, not length.
    if (multiplierPosition == GoldMultiplierPosition) {
        // 4, 7, 0 gives 47,0: one decimal place, and the multiplier's own text is left out.
        return Join({first, second, kComma, third, kOhm, tolerance});
    }
    if (multiplierPosition == SilverMultiplierPosition) {
        return Join({first, kComma, second, third, kOhm, tolerance});
    }
    // With one-character digits, the total is three plus the multiplier's length. From 4 up the
    // multiplier is no longer written: each further character moves the comma one digit right, and
    // after three moves the next unit takes over. 4, 7, 0 with a one-character multiplier totals 4
    // and gives 4,700 in kiloohms; with two characters, 47,00.
    switch (CharCount(first) + CharCount(second) + CharCount(third) + CharCount(multiplier)) {
    case 2:
    case 3:
        return Join({first, second, third, multiplier, kOhm, tolerance});
    case 4:
        return Join({first, kComma, second, third, kZero, kKiloOhm, tolerance});
    case 5:
        return Join({first, second, kComma, third, kZero, kKiloOhm, tolerance});
    case 6:
        return Join({first, second, third, kComma, kZero, kKiloOhm, tolerance});
    case 7:
        return Join({first, kComma, second, third, kZero, kMegaOhm, tolerance});
    case 8:
        return Join({first, second, kComma, third, kZero, kMegaOhm, tolerance});
    case 9:
        return Join({first, second, third, kComma, kZero, kMegaOhm, tolerance});
    case 10:
        return Join({first, kComma, second, third, kZero, kGigaOhm, tolerance});
    case 11:
        return Join({first, second, kComma, third, kZero, kGigaOhm, tolerance});
    case 12:
        return Join({first, second, third, kComma, kZero, kGigaOhm, tolerance});
    default:
        // Totals below 2 or above 12 have no layout.
        return NoChange;
    }
}

std::optional<std::string> ComposeFourBand(std::string_view first, std::string_view second,
                                           std::string_view multiplier, std::string_view tolerance,
                                           int multiplierPosition)
{
    if (multiplierPosition == GoldMultiplierPosition) {
        return Join({first, kComma, second, kOhm, tolerance});
    }
    if (multiplierPosition == SilverMultiplierPosition) {
        // The value is below one, so the zero before the comma is supplied here: 4, 7 gives 0,47.
        return Join({kZeroComma, first, second, kOhm, tolerance});
    }
    // The same scheme with one digit fewer: 4, 7 and a two-character multiplier total 4 and give
    // 4,70 in kiloohms.
    switch (CharCount(first) + CharCount(second) + CharCount(multiplier)) {
    case 2:
    case 3:
        return Join({first, second, multiplier, kOhm, tolerance});
    case 4:
        return Join({first, kComma, second, kZero, kKiloOhm, tolerance});
    case 5:
        return Join({first, second, kComma, kZero, kKiloOhm, tolerance});
    case 6:
        // Two digits cannot fill three places before the comma, so a zero pads them: 4, 7 gives
        // 470,0.
        return Join({first, second, kZero, kComma, kZero, kKiloOhm, tolerance});
    case 7:
        return Join({first, kComma, second, kZero, kMegaOhm, tolerance});
    case 8:
        return Join({first, second, kComma, kZero, kMegaOhm, tolerance});
    case 9:
        return Join({first, second, kZero, kComma, kZero, kMegaOhm, tolerance});
    case 10:
        return Join({first, kComma, second, kZero, kGigaOhm, tolerance});
    case 11:
        return Join({first, second, kComma, kZero, kGigaOhm, tolerance});
    case 12:
        return Join({first, second, kZero, kComma, kZero, kGigaOhm, tolerance});
    default:
        return NoChange;
    }
}

std::optional<std::string> ComposeThreeBand(std::string_view first, std::string_view second,
                                            std::string_view multiplier, int multiplierPosition)
{
    // A fixed text stands in for the tolerance, and the value follows the four-band layouts
    // unchanged.
    return ComposeFourBand(first, second, multiplier, decimal::kNoToleranceBand,
                           multiplierPosition);
}

std::optional<std::string> ComposeSixBand(std::string_view first, std::string_view second,
                                          std::string_view third, std::string_view multiplier,
                                          std::string_view tolerance, std::string_view coefficient,
                                          int multiplierPosition)
{
    auto line = ComposeFiveBand(first, second, third, multiplier, tolerance, multiplierPosition);
    // A failed five-band result passes through untouched, and an empty coefficient adds no
    // separator.
    if (line && !coefficient.empty()) {
        line->append(decimal::kCoefficientSeparator).append(coefficient);
    }
    return line;
}

std::optional<std::string> ComposeBands(const Marking &marking)
{
    const auto entries = EntriesOf(marking);
    if (!entries) {
        return NoChange;
    }
    std::array<std::string_view, 6> fragments{};
    for (std::size_t k = 0; k < fragments.size(); ++k) {
        // A band the count does not use, or a coefficient left out, writes nothing.
        fragments[k] = (*entries)[k] ? (*entries)[k]->fragment : std::string_view();
    }
    // The names bind by index, so their order must match the order of the entries.
    const auto &[first, second, third, multiplier, tolerance, coefficient] = fragments;
    const int position = marking.at(Band::Multiplier);
    switch (marking.bandCount) {
    case 3:
        return ComposeThreeBand(first, second, multiplier, position);
    case 4:
        return ComposeFourBand(first, second, multiplier, tolerance, position);
    case 5:
        return ComposeFiveBand(first, second, third, multiplier, tolerance, position);
    // Whatever other count EntriesOf lets through is composed as six bands.
    default:
        return ComposeSixBand(first, second, third, multiplier, tolerance, coefficient, position);
    }
}

std::optional<std::string> ComposeBands(const std::array<int, 6> &positions, int bandCount)
{
    return ComposeBands(Marking{bandCount, positions});
}

} // namespace tsvetolin
