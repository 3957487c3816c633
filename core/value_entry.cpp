#include "value_entry.h"

#include "band_tables.h"
#include "decimal.h"
#include "utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tsvetolin {
namespace {

using utf8::Decode;
using utf8::Encode;

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\u00A0';
}

bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

std::u32string_view Trimmed(std::u32string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The power of ten a multiplier letter stands for: R and Cyrillic Е mark the decimal point
// alone; lower-case m is milli, never mega.
std::optional<int> LetterPower(char32_t c)
{
    switch (c) {
    case U'R':
    case U'r':
    case U'Е':
    case U'е':
        return 0;
    case U'k':
    case U'K':
    case U'к':
    case U'К':
        return 3;
    case U'M':
    case U'М':
        return 6;
    case U'G':
    case U'Г':
        return 9;
    case U'm':
    case U'м':
        return -3;
    default:
        return std::nullopt;
    }
}

// Length of the unit at the start of text, or 0.
std::size_t UnitLength(std::u32string_view text)
{
    for (const std::u32string_view unit :
         {U"Ом", U"ом", U"\u03A9", U"\u2126", U"ohm", U"Ohm", U"OHM"}) {
        if (text.starts_with(unit)) {
            return unit.size();
        }
    }
    return 0;
}

// A typed tolerance ("0,5%", "5.0%") as hundredths of a percent, if the tolerance list has it.
std::optional<int> TypedTolerance(std::string typed)
{
    typed.pop_back(); // the percent sign
    std::replace(typed.begin(), typed.end(), ',', '.');
    const std::size_t point = typed.find('.');
    std::string whole = typed.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : typed.substr(point + 1);
    whole.erase(0, whole.find_first_not_of('0'));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (fraction.find('.') != std::string::npos || whole.size() > 3 || fraction.size() > 2 ||
        (whole.empty() && fraction.empty())) {
        return std::nullopt;
    }
    fraction.resize(2, '0');
    int hundredths = 0;
    for (const char c : whole + fraction) {
        hundredths = hundredths * 10 + (c - '0');
    }
    if (hundredths == decimal::kNoToleranceBandHundredths) {
        return hundredths; // no tolerance band: three bands
    }
    for (const BandEntry &entry : BandTable(Band::Tolerance)) {
        if (decimal::ToleranceHundredths(entry.fragment) == hundredths) {
            return hundredths;
        }
    }
    return std::nullopt;
}

std::string NotUnderstood(std::u32string_view part)
{
    std::u32string_view shown = part.substr(0, 20);
    return "Не понимаю «" + Encode(shown) + "»: введите, например, 4к7, 4,7 кОм или 470 Ом 5%";
}

// A typed number: digits × 10^exponent ohms.
struct Number
{
    std::string digits;
    int exponent = 0;
};

// Reads the value part; on failure, the part that was not understood.
std::optional<Number> ReadNumber(std::u32string_view text, std::u32string_view &rest)
{
    Number number;
    std::size_t i = 0;
    int decimals = 0;
    std::optional<int> power;
    const auto digitsFrom = [&](bool after) {
        while (i < text.size() && IsDigit(text[i])) {
            number.digits += static_cast<char>('0' + (text[i] - U'0'));
            decimals += after;
            ++i;
        }
    };
    // A multiplier letter stands in place of the decimal point, or after the figures: followed
    // by figures, a space, the unit or nothing.
    const auto letterHere = [&] {
        if (i >= text.size() || !LetterPower(text[i])) {
            return false;
        }
        const std::size_t next = i + 1;
        return next == text.size() || IsDigit(text[next]) || IsSpace(text[next]) ||
               UnitLength(text.substr(next)) > 0;
    };
    digitsFrom(false);
    if (i < text.size() && (text[i] == U',' || text[i] == U'.')) {
        ++i;
        const std::size_t before = number.digits.size();
        digitsFrom(true);
        if (number.digits.size() == before) {
            rest = text.substr(i - 1);
            return std::nullopt;
        }
    } else if (letterHere()) { // "4к7", "R47", "330R"
        power = LetterPower(text[i]);
        ++i;
        digitsFrom(true);
    }
    if (number.digits.empty()) {
        rest = text;
        return std::nullopt;
    }
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    // A letter after a number written with a comma or point: "4,7к", "4.7 k", "2,2 МОм".
    if (!power && letterHere()) {
        power = LetterPower(text[i]);
        ++i;
    }
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    i += UnitLength(text.substr(i));
    if (i != text.size()) {
        rest = text.substr(i);
        return std::nullopt;
    }
    number.exponent = power.value_or(0) - decimals;
    return number;
}

// The unit that puts a value whose first figure is at exponent in 1…999 (Ом below 1).
int UnitPower(int exponent)
{
    const int power = exponent >= 0 ? exponent / 3 * 3 : 0;
    return std::min(power, 9);
}

} // namespace

ValueEntryResult ReadValueEntry(std::string_view text, bool fourBandsNow)
{
    return ReadValueEntry(text, fourBandsNow ? 4 : 5);
}

ValueEntryResult ReadValueEntry(std::string_view text, int bandCountNow)
{
    // Three bands read like four, six like five: the extra band is left as it is.
    const bool fourBandsNow = bandCountNow <= 4;
    const std::u32string decoded = Decode(text);
    std::u32string_view entry = Trimmed(decoded);
    if (entry.empty()) {
        return {};
    }

    // The tolerance: a percentage after a space at the end ("5%", "±0,5 %").
    std::optional<int> tolerance;
    std::u32string toleranceText;
    if (entry.back() == U'%') {
        std::size_t start = entry.size() - 1;
        while (start > 0 && IsSpace(entry[start - 1])) {
            --start;
        }
        const std::size_t numberEnd = start;
        while (start > 0 && (IsDigit(entry[start - 1]) || entry[start - 1] == U',' ||
                             entry[start - 1] == U'.')) {
            --start;
        }
        toleranceText = std::u32string(entry.substr(start, numberEnd - start)) + U"%";
        if (start > 0 && entry[start - 1] == U'±') {
            --start;
        }
        if (start == 0 || !IsSpace(entry[start - 1]) || numberEnd == start) {
            return {std::nullopt, NotUnderstood(entry)};
        }
        tolerance = TypedTolerance(Encode(toleranceText));
        entry = Trimmed(entry.substr(0, start));
        if (!tolerance) {
            tolerance = -1; // refused below, once the value itself is understood
        }
    }

    std::u32string_view rest;
    const auto number = ReadNumber(entry, rest);
    if (!number) {
        return {std::nullopt, NotUnderstood(rest.empty() ? entry : rest)};
    }
    if (tolerance == -1) {
        return {std::nullopt, "Допуска " + Encode(toleranceText) + " нет в цветовой маркировке"};
    }

    // The figures without leading and trailing zeros, and the power of the first one.
    std::string_view figures = number->digits;
    const std::size_t first = figures.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return {std::nullopt, "0 Ом — перемычка: одна чёрная полоса"};
    }
    figures.remove_prefix(first);
    const int exponent = static_cast<int>(figures.size()) - 1 + number->exponent;
    figures.remove_suffix(figures.size() - (figures.find_last_not_of('0') + 1));
    const auto count = static_cast<int>(figures.size());

    // Bands with n figures show F × 10^k for k from -2 (silver) to 9 (white).
    const auto fits = [&](bool four) {
        const int n = four ? 2 : 3;
        const int k = exponent - (n - 1);
        return count <= n && k >= -2 && k <= 9;
    };
    // 20% is the tolerance of a resistor without a tolerance band: three bands, two figures.
    const bool twenty = tolerance == decimal::kNoToleranceBandHundredths;
    bool four = fourBandsNow || twenty;
    std::string message;
    if (!fits(four)) {
        if (twenty || !fits(!four)) {
            // Why not, in words, with the value written as the result line writes numbers.
            const int power = UnitPower(exponent);
            std::string value;
            decimal::AppendWritten(value, figures, exponent - (count - 1) - power);
            value += ' ';
            value += decimal::UnitName(power);
            const bool above =
                exponent >= 12 || (exponent == 11 && figures.substr(0, 3) == "999" && count > 3);
            if (exponent <= -2) {
                return {std::nullopt,
                        value + " меньше наименьшего значения цветной маркировки (0,1 Ом)"};
            }
            if (above) {
                return {std::nullopt,
                        value + " больше наибольшего значения цветной маркировки (999 ГОм)"};
            }
            const decimal::Standing standing =
                decimal::StandingOf(figures, decimal::SeriesForTolerance(tolerance.value_or(500)));
            std::string nearest;
            decimal::AppendStandard(nearest, standing.below, exponent - power);
            nearest += " и ";
            decimal::AppendStandard(nearest, standing.above, exponent - power);
            nearest += ' ';
            nearest += decimal::UnitName(power);
            if (twenty) {
                return {std::nullopt,
                        value + " не записать двумя цифрами: допуск 20% бывает только у трёх "
                                "полос"};
            }
            const std::string_view why =
                count > 3 ? " не записать тремя цифрами" : " не записать цветной маркировкой";
            return {std::nullopt, value + std::string(why) + "; ближайшие стандартные (" +
                                      std::string(SeriesName(standing.last)) + "): " + nearest};
        }
        four = !four;
        message = four ? "Включены 4 полосы" : "Нужны три значащие цифры: включены 5 полос";
    }

    // The figures, padded with zeros to the bands' count, and the multiplier.
    const int n = four ? 2 : 3;
    std::string padded(figures);
    padded.resize(static_cast<std::size_t>(n), '0');
    const int k = exponent - (n - 1);
    BandChoice choice{{-1, -1, -1, -1, -1}, four, four ? 4 : 5};
    if (twenty) {
        choice.bandCount = 3;
        message = bandCountNow == 3 ? "" : "Включены 3 полосы";
    } else if (four && bandCountNow == 3) {
        // Three bands stay three, unless a tolerance was typed: that needs its band.
        choice.bandCount = tolerance ? 4 : 3;
        message = tolerance ? "Включены 4 полосы" : "";
    } else if (!four && bandCountNow == 6) {
        choice.bandCount = 6; // the coefficient band is left as it is
    }
    choice.positions[0] = padded[0] - '1';
    choice.positions[1] = padded[1] - '0';
    if (!four) {
        choice.positions[2] = padded[2] - '0';
    }
    choice.positions[3] = k >= 0 ? k : k == -1 ? GoldMultiplierPosition : SilverMultiplierPosition;
    if (tolerance && !twenty) {
        const auto table = BandTable(Band::Tolerance);
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (decimal::ToleranceHundredths(table[i].fragment) == *tolerance) {
                choice.positions[4] = static_cast<int>(i);
            }
        }
    }
    return {choice, message};
}

} // namespace tsvetolin
