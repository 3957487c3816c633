#include "decimal.h"

#include "band_tables.h"

#include <algorithm>
#include <array>

namespace tsvetolin::decimal {

std::optional<int> ToleranceHundredths(std::string_view text)
{
    // The tolerances the tolerance list gives, and nothing else.
    for (const BandEntry &entry : BandTable(Band::Tolerance)) {
        if (entry.fragment == text) {
            return entry.toleranceHundredths;
        }
    }
    return std::nullopt;
}

std::span<const Series> SeriesForTolerance(int toleranceHundredths)
{
    static constexpr std::array<Series, 1> kTwenty{Series::E6};
    static constexpr std::array<Series, 1> kTen{Series::E12};
    static constexpr std::array<Series, 1> kFive{Series::E24};
    static constexpr std::array<Series, 2> kTwo{Series::E24, Series::E48};
    static constexpr std::array<Series, 2> kOne{Series::E24, Series::E96};
    static constexpr std::array<Series, 2> kTighter{Series::E24, Series::E192};
    switch (toleranceHundredths) {
    case kNoToleranceBandHundredths:
        return kTwenty;
    case 1000:
        return kTen;
    case 500:
        return kFive;
    case 200:
        return kTwo;
    case 100:
        return kOne;
    default:
        return kTighter;
    }
}

Standing StandingOf(std::string_view significand, std::span<const Series> list)
{
    // The significand to three figures, as the tables hold it, and whether figures beyond the
    // third make it greater than that.
    unsigned hundredths = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        hundredths = hundredths * 10 + (k < significand.size() ? significand[k] - '0' : 0U);
    }
    const bool beyond = significand.size() > 3;

    Standing standing;
    standing.last = list.empty() ? Series::E24 : list.back();
    for (const Series series : list) {
        const auto values = SeriesValues(series);
        const auto at = std::lower_bound(values.begin(), values.end(), hundredths);
        const bool same = at != values.end() && *at == hundredths;
        if (same && !beyond && !standing.member) {
            standing.member = series;
        }
        // Below: the last value under the significand; above: the first over it.
        if (at != values.begin()) {
            standing.below = std::max(standing.below, *(at - 1));
        }
        if (same && beyond) {
            standing.below = std::max(standing.below, *at);
        }
        const auto over = same ? at + 1 : at;
        if (over != values.end()) {
            standing.above = std::min(standing.above, *over);
        }
    }
    return standing;
}

// Appends the number digits × 10^exponent with a decimal comma: no leading zeros before the
// units figure, no trailing zeros after the comma, no comma with nothing after it.
void AppendWritten(std::string &out, std::string_view digits, int exponent)
{
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    // The figures before the comma, and after it.
    const auto length = static_cast<int>(digits.size());
    const int whole = length + exponent;
    if (whole <= 0) {
        out += '0';
    } else {
        out.append(digits.substr(0, static_cast<std::size_t>(std::min(whole, length))));
        out.append(static_cast<std::size_t>(std::max(0, exponent)), '0');
    }
    std::string_view fraction = whole >= length
                                    ? std::string_view{}
                                    : digits.substr(static_cast<std::size_t>(std::max(whole, 0)));
    fraction.remove_suffix(fraction.size() - (fraction.find_last_not_of('0') + 1));
    if (!fraction.empty()) {
        out += ',';
        out.append(static_cast<std::size_t>(std::max(0, -whole)), '0');
        out.append(fraction);
    }
}

// Appends a series value (hundredths) in the decade whose first figure is at exponent.
void AppendStandard(std::string &out, std::uint16_t hundredths, int exponent)
{
    const char digits[] = {static_cast<char>('0' + hundredths / 100 % 10),
                           static_cast<char>('0' + hundredths / 10 % 10),
                           static_cast<char>('0' + hundredths % 10)};
    if (hundredths >= 1000) { // the next decade's 1.0
        AppendWritten(out, "1", exponent + 1);
    } else {
        AppendWritten(out, std::string_view(digits, 3), exponent - 2);
    }
}

} // namespace tsvetolin::decimal
