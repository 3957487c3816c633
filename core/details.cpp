#include "details.h"

#include "band_tables.h"
#include "e_series.h"
#include "result_composer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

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

// The number digits × 10^exponent with a decimal comma: no leading zeros before the units
// figure, no trailing zeros after the comma, no comma with nothing after it.
std::string Written(std::string digits, int exponent)
{
    if (exponent > 0) {
        digits.append(static_cast<std::size_t>(exponent), '0');
        exponent = 0;
    }
    const auto decimals = static_cast<std::size_t>(-exponent);
    if (digits.size() <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return fraction.empty() ? whole : whole + "," + fraction;
}

std::string_view UnitName(std::string_view unit)
{
    return unit.substr(1, unit.size() - 2);
}

// The series a tolerance is made in, the one to name when a value is in none of them last.
std::vector<Series> SeriesFor(int toleranceHundredths)
{
    switch (toleranceHundredths) {
    case 1000:
        return {Series::E12};
    case 500:
        return {Series::E24};
    case 200:
        return {Series::E24, Series::E48};
    case 100:
        return {Series::E24, Series::E96};
    default:
        return {Series::E24, Series::E192};
    }
}

// Compares the significand d.ddd… (digits without leading or trailing zeros) with a series
// value in hundredths.
int CompareSignificand(std::string_view digits, std::uint16_t hundredths)
{
    std::string value(digits);
    std::string standard = std::to_string(hundredths);
    const std::size_t length = std::max(value.size(), standard.size());
    value.resize(length, '0');
    standard.resize(length, '0');
    return value.compare(standard);
}

struct Membership
{
    std::optional<Series> member;       // the first series of the list that holds the value
    Series last{};                      // the list's last series
    std::string significand;            // figures without leading and trailing zeros
    int exponent = 0;                   // of the first figure, in the line's unit
    std::uint16_t below = 0, above = 0; // nearest standard values, hundredths; above may be 1000
};

std::optional<Membership> Classify(const Reading &reading)
{
    const std::size_t first = reading.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return std::nullopt; // zero ohms has no place in a series
    }
    Membership m;
    m.significand = reading.digits.substr(first);
    m.exponent = static_cast<int>(m.significand.size()) - 1 - reading.decimals;
    m.significand.erase(m.significand.find_last_not_of('0') + 1);

    const std::vector<Series> list = SeriesFor(reading.toleranceHundredths);
    m.last = list.back();
    m.above = 1000;
    for (const Series series : list) {
        for (const std::uint16_t value : SeriesValues(series)) {
            const int order = CompareSignificand(m.significand, value);
            if (order == 0 && !m.member) {
                m.member = series;
            } else if (order > 0) {
                m.below = std::max(m.below, value);
            } else if (order < 0) {
                m.above = std::min(m.above, value);
            }
        }
    }
    return m;
}

// A series value (hundredths) in the decade whose first figure is at exponent, written.
std::string WrittenStandard(std::uint16_t hundredths, int exponent)
{
    return Written(std::to_string(hundredths), exponent - 2);
}

std::string Join(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (const auto piece : pieces) {
        text.append(piece);
    }
    return text;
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
        if (table[i].colour == entry->colour) {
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
    // value × (10000 ∓ tolerance in hundredths of a percent) / 10000
    const auto limit = [&](int sign) {
        const auto factor = static_cast<std::uint32_t>(10000 + sign * reading->toleranceHundredths);
        return Written(Times(reading->digits, factor), -reading->decimals - 4);
    };
    return Join({"Пределы: от ", limit(-1), " до ", limit(+1), " ", UnitName(reading->unit)});
}

std::optional<std::string> SeriesLine(std::string_view resultLine)
{
    const auto reading = Read(resultLine);
    const auto m = reading ? Classify(*reading) : std::nullopt;
    if (!m) {
        return std::nullopt;
    }
    if (m->member) {
        return Join({"Стандартный номинал ряда ", SeriesName(*m->member)});
    }
    return Join({"Нет в ряду ", SeriesName(m->last),
                 "; ближайшие: ", WrittenStandard(m->below, m->exponent), " и ",
                 WrittenStandard(m->above, m->exponent), " ", UnitName(reading->unit)});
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
    return Join({"С другого конца: ", *result, " (стандартный номинал)"});
}

} // namespace tsvetolin
