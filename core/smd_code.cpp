#include "smd_code.h"

#include "decimal.h"
#include "e_series.h"
#include "typed_text.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace tsvetolin {
namespace {

using typed::IsDigit;

std::optional<typed::RkmLetter> PointLetterOf(char32_t c)
{
    return typed::RkmLetterOf(c, typed::LetterUse::Code);
}

// EIA-96 multiplier letters: the power of ten.
std::optional<int> EiaPower(char32_t c)
{
    switch (c) {
    case U'Z':
    case U'z':
        return -3;
    case U'Y':
    case U'y':
    case U'R':
    case U'r':
        return -2;
    case U'X':
    case U'x':
    case U'S':
    case U's':
        return -1;
    case U'A':
    case U'a':
        return 0;
    case U'B':
    case U'b':
    case U'H':
    case U'h':
        return 1;
    case U'C':
    case U'c':
        return 2;
    case U'D':
    case U'd':
        return 3;
    case U'E':
    case U'e':
        return 4;
    case U'F':
    case U'f':
        return 5;
    default:
        return std::nullopt;
    }
}

// digits × 10^exponent ohms, written with the figures the code gives (trailing zeros kept) in
// the unit that puts it in 1…999.
std::string Value(std::string digits, int exponent, std::string_view after = {})
{
    const std::size_t first = digits.find_first_not_of('0');
    digits.erase(0, std::min(first, digits.size() - 1));
    // The power of ten of the first figure, and the unit that puts it in 1…999.
    const int top = static_cast<int>(digits.size()) - 1 + exponent;
    const int power = decimal::UnitPowerFor(top);
    int shift = exponent - power; // digits × 10^shift in the unit
    std::string number;
    if (shift >= 0) {
        number = digits + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        const auto decimals = static_cast<std::size_t>(-shift);
        if (digits.size() <= decimals) {
            digits.insert(0, decimals + 1 - digits.size(), '0');
        }
        number = digits.substr(0, digits.size() - decimals) + "," +
                 digits.substr(digits.size() - decimals);
    }
    std::string value = number + " " + std::string(decimal::UnitName(power));
    if (!after.empty()) {
        value += ' ';
        value += after;
    }
    return value;
}

std::string Digits(std::u32string_view text)
{
    std::string digits;
    for (const char32_t c : text) {
        digits += static_cast<char>('0' + (c - U'0'));
    }
    return digits;
}

constexpr std::string_view kJumper = "0 Ом";

} // namespace

std::vector<SmdReading> ReadSmdCode(std::string_view code)
{
    const std::u32string decoded = typed::Visible(utf8::Decode(code));
    const std::u32string_view text = typed::Trimmed(decoded);
    if (text.empty() || text.size() > 5) {
        return {};
    }
    const auto digitCount =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsDigit));
    std::vector<SmdReading> readings;

    // Jumpers: no figure but zero, in digits alone ("0", "000", "005": the last of three or four
    // digits is only the power of ten) or with R ("0R", "R00").
    const auto zeros = [](std::u32string_view part) {
        return std::all_of(part.begin(), part.end(), [](char32_t c) { return c == U'0'; });
    };
    const std::size_t rAt = text.find_first_of(U"Rr");
    if ((digitCount == text.size() && text.size() <= 4 &&
         zeros(text.size() >= 3 ? text.substr(0, text.size() - 1) : text)) ||
        (digitCount >= 1 && digitCount + 1 == text.size() && rAt != std::u32string_view::npos &&
         zeros(text.substr(0, rAt)) && zeros(text.substr(rAt + 1)))) {
        return {{std::string(kJumper), "перемычка"}};
    }

    // Three or four digits: the figures, then the power of ten.
    if (digitCount == text.size() && (text.size() == 3 || text.size() == 4)) {
        const std::string digits = Digits(text);
        readings.push_back({Value(digits.substr(0, digits.size() - 1), digits.back() - '0'),
                            text.size() == 3 ? "три цифры" : "четыре цифры"});
    }

    // One letter in place of the decimal point, with figures before or after it.
    if (digitCount + 1 == text.size() && digitCount >= 1 && digitCount <= 4) {
        const auto at = static_cast<std::size_t>(
            std::find_if(text.begin(), text.end(), [](char32_t c) { return !IsDigit(c); }) -
            text.begin());
        if (const auto letter = PointLetterOf(text[at])) {
            const std::string digits = Digits(text.substr(0, at)) + Digits(text.substr(at + 1));
            const int decimals = static_cast<int>(text.size() - at - 1);
            if (digits.find_first_not_of('0') != std::string::npos) {
                readings.push_back({Value(digits, letter->power - decimals),
                                    letter->r ? "R вместо запятой" : "буква вместо запятой"});
            }
        }
    }

    // EIA-96: the index of an E96 value, 01 to 96, then the multiplier letter.
    if (text.size() == 3 && IsDigit(text[0]) && IsDigit(text[1])) {
        const int index = (text[0] - U'0') * 10 + (text[1] - U'0');
        const auto power = EiaPower(text[2]);
        const auto e96 = SeriesValues(Series::E96);
        if (power && index >= 1 && index <= static_cast<int>(e96.size())) {
            readings.push_back(
                {Value(std::to_string(e96[static_cast<std::size_t>(index - 1)]), *power, "1%"),
                 "EIA-96"});
        }
    }
    return readings;
}

std::string SmdRefusal(std::string_view code)
{
    const std::u32string decoded = typed::Visible(utf8::Decode(code));
    std::string message = "Не код SMD-резистора";
    const std::u32string_view text = typed::Trimmed(decoded);
    if (text.empty() || !ReadSmdCode(code).empty()) {
        return {};
    }
    // The first character that has no place in any code, where there is one.
    for (const char32_t c : text) {
        if (!IsDigit(c) && !PointLetterOf(c) && !EiaPower(c)) {
            message += ": «" + typed::Quoted(std::u32string_view(&c, 1), 1) + "»";
            if (c == U'm' || c == U'м') {
                message += " — милли";
            }
            return message;
        }
    }
    return message;
}

} // namespace tsvetolin
