#pragma once

// Reads a result line back into a number, independently of how the program writes it: the
// tests and the fuzzer compare this reading with the value the colours stand for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// An exact value in ohms: significand × 10^exponent, without trailing zeros in the significand,
// so that equal values compare equal whatever power of ten they were written with.
struct Ohms
{
    std::int64_t significand = 0;
    int exponent = 0;

    bool operator==(const Ohms &) const = default;

    // "47e2 Ом": what a failure says it compared.
    std::string Text() const
    {
        return std::to_string(significand) + "e" + std::to_string(exponent) + " Ом";
    }
};

inline Ohms OhmsOf(std::int64_t significand, int exponent)
{
    if (significand == 0) {
        return {};
    }
    while (significand % 10 == 0) {
        significand /= 10;
        ++exponent;
    }
    return {significand, exponent};
}

// A plain decimal number with a comma or a point ("4,465", "0.22", "470"): its figures as one
// number and how many of them follow the comma; nothing for any other text or for more than 18
// figures.
struct PlainDecimal
{
    std::int64_t value = 0;
    int decimals = 0;
};
inline std::optional<PlainDecimal> ReadPlainDecimal(std::string_view text)
{
    PlainDecimal read;
    int figures = 0;
    bool point = false;
    if (text.empty() || text.front() == ',' || text.front() == '.' || text.back() == ',' ||
        text.back() == '.') {
        return std::nullopt;
    }
    for (const char c : text) {
        if ((c == ',' || c == '.') && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && ++figures <= 18) {
            read.value = read.value * 10 + (c - '0');
            read.decimals += point;
        } else {
            return std::nullopt;
        }
    }
    return read;
}

// The same as ohms.
inline std::optional<Ohms> ReadOhms(std::string_view text)
{
    const auto read = ReadPlainDecimal(text);
    return read ? std::optional(OhmsOf(read->value, -read->decimals)) : std::nullopt;
}

// The same in units of 10^-scale; nothing for more decimals than scale.
inline std::optional<std::int64_t> ReadDecimal(std::string_view text, int scale)
{
    const auto read = ReadPlainDecimal(text);
    if (!read || read->decimals > scale) {
        return std::nullopt;
    }
    std::int64_t value = read->value;
    for (int d = read->decimals; d < scale; ++d) {
        value *= 10;
    }
    return value;
}

// Reads a result line back into its value and the text after the unit.
struct ReadBack
{
    Ohms ohms;
    std::int64_t mantissa = 0; // the written number without its comma
    int decimals = 0;
    int unitPower = 0; // 0, 3, 6 or 9
    std::string tolerance;
};

inline std::optional<ReadBack> Read(const std::string &line)
{
    ReadBack read;
    std::size_t i = 0;
    bool comma = false;
    for (; i < line.size() && line[i] != ' '; ++i) {
        if (line[i] == ',') {
            if (comma) {
                return std::nullopt;
            }
            comma = true;
        } else if (line[i] >= '0' && line[i] <= '9') {
            read.mantissa = read.mantissa * 10 + (line[i] - '0');
            read.decimals += comma ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    const std::string rest = line.substr(i);
    struct Unit
    {
        const char *text;
        int power;
    };
    for (const Unit unit :
         {Unit{" Ом ", 0}, Unit{" кОм ", 3}, Unit{" MОм ", 6}, Unit{" ГОм ", 9}}) {
        const std::string text = unit.text;
        if (rest.starts_with(text)) {
            read.unitPower = unit.power;
            read.tolerance = rest.substr(text.size());
            read.ohms = OhmsOf(read.mantissa, unit.power - read.decimals);
            return read;
        }
    }
    return std::nullopt;
}
