#include "details.h"

#include "band_tables.h"
#include "e_series.h"
#include "result_composer.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace tsvetolin {
namespace {

// A result line read back: value = digits × 10^-decimals in the line's unit.
struct Reading
{
    std::string digits; // as written, without the comma; at least one
    int decimals = 0;
    std::string_view unit;     // " кОм ", with its spaces
    int toleranceHundredths{}; // of a percent: 5% is 500, 0.05% is 5
};

constexpr std::string_view kUnits[] = {" Ом ", " кОм ", " MОм ", " ГОм "};

std::optional<int> ToleranceHundredths(std::string_view text)
{
    // The tolerances the tolerance list gives, and nothing else.
    for (const BandEntry &entry : BandTable(Band::Tolerance)) {
        if (entry.fragment == text) {
            int value = 0;
            int decimals = -1;
            for (const char c : text.substr(0, text.size() - 1)) {
                if (c == '.') {
                    decimals = 0;
                } else {
                    value = value * 10 + (c - '0');
                    decimals += decimals >= 0;
                }
            }
            for (int d = std::max(decimals, 0); d < 2; ++d) {
                value *= 10;
            }
            return value;
        }
    }
    return std::nullopt;
}

std::optional<Reading> Read(std::string_view line)
{
    Reading reading;
    std::size_t i = 0;
    bool comma = false;
    int afterComma = 0;
    for (; i < line.size() && line[i] != ' '; ++i) {
        const char c = line[i];
        if (c == ',' && !comma && !reading.digits.empty()) {
            comma = true;
        } else if (c >= '0' && c <= '9') {
            reading.digits += c;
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
    for (const std::string_view unit : kUnits) {
        if (rest.starts_with(unit)) {
            const auto tolerance = ToleranceHundredths(rest.substr(unit.size()));
            if (!tolerance) {
                return std::nullopt;
            }
            reading.unit = unit;
            reading.toleranceHundredths = *tolerance;
            return reading;
        }
    }
    return std::nullopt;
}

// digits × factor, exactly, for a factor of at most a few thousand.
std::string Times(std::string_view digits, std::uint32_t factor)
{
    std::string product(digits.size() + 6, '0');
    std::uint64_t carry = 0;
    std::size_t out = product.size();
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

std::string_view UnitName(std::string_view unit)
{
    return unit.substr(1, unit.size() - 2);
}

// The series a tolerance is made in, the one to name when a value is in none of them last.
struct SeriesList
{
    std::array<Series, 2> series;
    std::size_t count;

    std::span<const Series> list() const { return std::span(series).first(count); }
};

SeriesList SeriesFor(int toleranceHundredths)
{
    switch (toleranceHundredths) {
    case 1000:
        return {{Series::E12, Series::E12}, 1};
    case 500:
        return {{Series::E24, Series::E24}, 1};
    case 200:
        return {{Series::E24, Series::E48}, 2};
    case 100:
        return {{Series::E24, Series::E96}, 2};
    default:
        return {{Series::E24, Series::E192}, 2};
    }
}

struct Membership
{
    std::optional<Series> member;          // the first series of the list that holds the value
    Series last{};                         // the list's last series
    int exponent = 0;                      // of the first figure, in the line's unit
    std::uint16_t below = 0, above = 1000; // nearest standard values in hundredths
};

std::optional<Membership> Classify(const Reading &reading)
{
    std::string_view significand = reading.digits;
    const std::size_t first = significand.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return std::nullopt; // zero ohms has no place in a series
    }
    significand.remove_prefix(first);
    Membership m;
    m.exponent = static_cast<int>(significand.size()) - 1 - reading.decimals;
    significand.remove_suffix(significand.size() - (significand.find_last_not_of('0') + 1));

    // The significand to three figures, as the tables hold it, and whether figures beyond the
    // third make it greater than that.
    unsigned hundredths = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        hundredths = hundredths * 10 + (k < significand.size() ? significand[k] - '0' : 0U);
    }
    const bool beyond = significand.size() > 3;

    const SeriesList list = SeriesFor(reading.toleranceHundredths);
    m.last = list.list().back();
    for (const Series series : list.list()) {
        const auto values = SeriesValues(series);
        const auto at = std::lower_bound(values.begin(), values.end(), hundredths);
        const bool equal = at != values.end() && *at == hundredths && !beyond;
        if (equal && !m.member) {
            m.member = series;
        }
        // Below: the last value under the significand; above: the first over it.
        if (at != values.begin()) {
            m.below = std::max(m.below, *(at - 1));
        }
        if (at != values.end() && *at == hundredths && beyond) {
            m.below = std::max(m.below, *at);
        }
        const auto over = (at != values.end() && *at == hundredths) ? at + 1 : at;
        if (over != values.end()) {
            m.above = std::min(m.above, *over);
        }
    }
    return m;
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

constexpr std::array<Band, 5> kBands{Band::FirstDigit, Band::SecondDigit, Band::ThirdDigit,
                                     Band::Multiplier, Band::Tolerance};

// The position in band's list of the colour at position in from's list.
std::optional<int> Moved(Band from, int position, Band to)
{
    const BandEntry *entry = BandEntryAt(from, position);
    if (!entry) {
        return std::nullopt;
    }
    const auto table = BandTable(to);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].rgb == entry->rgb) { // one colour, one shade, in every list
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> RangeLine(std::string_view resultLine)
{
    const auto reading = Read(resultLine);
    if (!reading) {
        return std::nullopt;
    }
    // value × (10000 ∓ tolerance in hundredths of a percent) / 10000, exactly
    std::string line;
    line.reserve(64);
    line += "Пределы: от ";
    const auto limit = [&](int sign) {
        const auto factor = static_cast<std::uint32_t>(10000 + sign * reading->toleranceHundredths);
        if (reading->digits.size() <= 12) { // fits a 64-bit product with room to spare
            std::uint64_t product = 0;
            for (const char c : reading->digits) {
                product = product * 10 + static_cast<std::uint64_t>(c - '0');
            }
            product *= factor;
            char buffer[24];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, product).ptr;
            AppendWritten(line, std::string_view(buffer, static_cast<std::size_t>(end - buffer)),
                          -reading->decimals - 4);
        } else {
            AppendWritten(line, Times(reading->digits, factor), -reading->decimals - 4);
        }
    };
    limit(-1);
    line += " до ";
    limit(+1);
    line += ' ';
    line += UnitName(reading->unit);
    return line;
}

std::optional<std::string> SeriesLine(std::string_view resultLine)
{
    const auto reading = Read(resultLine);
    const auto m = reading ? Classify(*reading) : std::nullopt;
    if (!m) {
        return std::nullopt;
    }
    std::string line;
    line.reserve(80);
    if (m->member) {
        line += "Стандартный номинал ряда ";
        line += SeriesName(*m->member);
        return line;
    }
    line += "Нет в ряду ";
    line += SeriesName(m->last);
    line += "; ближайшие: ";
    AppendStandard(line, m->below, m->exponent);
    line += " и ";
    AppendStandard(line, m->above, m->exponent);
    line += ' ';
    line += UnitName(reading->unit);
    return line;
}

std::optional<std::string> ReverseLine(std::array<int, 5> positions, bool fourBands)
{
    // Read from the other end the tolerance band comes first and the first figure last; the
    // multiplier and the second figure change places; a five-band third figure stays.
    std::array<std::optional<int>, 5> moved{};
    moved[0] = Moved(Band::Tolerance, positions[4], Band::FirstDigit);
    moved[1] = Moved(Band::Multiplier, positions[3], Band::SecondDigit);
    moved[2] = fourBands ? std::optional<int>(-1)
                         : Moved(Band::ThirdDigit, positions[2], Band::ThirdDigit);
    moved[3] = Moved(Band::SecondDigit, positions[1], Band::Multiplier);
    moved[4] = Moved(Band::FirstDigit, positions[0], Band::Tolerance);
    if (std::any_of(moved.begin(), moved.end(), [](const auto &p) { return !p; })) {
        return std::nullopt;
    }
    std::array<std::string_view, 5> fragments{};
    for (std::size_t k = 0; k < kBands.size(); ++k) {
        fragments[k] = BandFragment(kBands[k], *moved[k]).value_or(std::string_view{});
    }
    const auto result = fourBands ? ComposeFourBand(fragments[0], fragments[1], fragments[3],
                                                    fragments[4], *moved[3])
                                  : ComposeFiveBand(fragments[0], fragments[1], fragments[2],
                                                    fragments[3], fragments[4], *moved[3]);
    const auto reading = result ? Read(*result) : std::nullopt;
    const auto m = reading ? Classify(*reading) : std::nullopt;
    if (!m || !m->member) {
        return std::nullopt;
    }
    std::string line;
    line.reserve(96);
    line += "С другого конца: ";
    line += *result;
    line += " (стандартный номинал)";
    return line;
}

} // namespace tsvetolin
