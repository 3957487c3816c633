#include "value_entry.h"

#include "band_tables.h"
#include "decimal.h"
#include "typed_text.h"
#include "utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace tsvetolin {
namespace {

using typed::IsDigit;
using typed::IsSpace;
using utf8::Decode;
using utf8::Encode;

// Length of the unit at the start of text, or 0.
std::size_t UnitLength(std::u32string_view text)
{
    for (const std::u32string_view unit :
         {U"Ом", U"ом", U"\u03A9", U"\u2126", U"ohms", U"Ohms", U"OHMS", U"ohm", U"Ohm", U"OHM"}) {
        if (text.starts_with(unit)) {
            return unit.size();
        }
    }
    return 0;
}

// figures × 10^exponent ohms, exponent being the first figure's power of ten, as the result
// line writes numbers: "4,7 кОм".
std::string Written(std::string_view figures, int exponent)
{
    figures.remove_suffix(figures.size() -
                          std::min(figures.size(), figures.find_last_not_of('0') + 1));
    const int power = decimal::UnitPowerFor(exponent);
    std::string value;
    decimal::AppendWritten(value, figures,
                           exponent - (static_cast<int>(figures.size()) - 1) - power);
    value += ' ';
    value += decimal::UnitName(power);
    return value;
}

// The smallest and the largest figure a list of figures has.
std::pair<char, char> FigureRange(Band band)
{
    const auto table = BandTable(band);
    const auto [low, high] =
        std::minmax_element(table.begin(), table.end(), [](const BandEntry &a, const BandEntry &b) {
            return a.figure < b.figure;
        });
    return {static_cast<char>('0' + low->figure), static_cast<char>('0' + high->figure)};
}

// The largest figures the code writes: three bands of the largest figure.
std::string LargestFigures()
{
    return std::string(3, FigureRange(Band::ThirdDigit).second);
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
    return PositionOfTolerance(hundredths) ? std::optional(hundredths) : std::nullopt;
}

ValueEntryResult Refusal(std::string message)
{
    return {std::nullopt, std::move(message), EntryOutcome::Refused};
}

// "Не понимаю «…»", quoting the entry from the first character that could not be read.
std::string NotUnderstood(std::u32string_view rest)
{
    return "Не понимаю «" + typed::Quoted(typed::Trimmed(rest), 20) +
           "»: введите, например, 4к7, 4,7 кОм или 470 Ом 5%";
}

// A typed number: digits × 10^exponent ohms.
struct Number
{
    std::string digits;
    int exponent = 0;
};

// What the entry says, read from left to right.
struct Entry
{
    Number number;
    std::optional<std::u32string> tolerance; // the figures and "%", without "±" or spaces
};

// Whether a tolerance starts at i: "±", figures with a comma or point, spaces, "%".
bool ToleranceAt(std::u32string_view text, std::size_t i)
{
    if (i < text.size() && text[i] == U'±') {
        ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && (IsDigit(text[i]) || text[i] == U',' || text[i] == U'.')) {
        ++i;
    }
    while (i > start && i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    return i > start && i < text.size() && text[i] == U'%';
}

// Reads an entry, or tells where it stops making sense.
class EntryReader
{
public:
    explicit EntryReader(std::u32string_view text) : text_(text) {}

    std::optional<Entry> read()
    {
        Entry entry;
        if (!readValue(entry.number)) {
            return std::nullopt;
        }
        // The tolerance, after a space.
        const std::size_t valueEnd = i_;
        skipSpaces();
        if (i_ > valueEnd && ToleranceAt(text_, i_)) {
            entry.tolerance = readTolerance();
            if (!entry.tolerance) {
                return std::nullopt;
            }
            skipSpaces();
        }
        if (i_ != text_.size()) {
            return std::nullopt;
        }
        return entry;
    }

    // From where the entry could not be read on.
    std::u32string_view rest() const { return text_.substr(i_); }

private:
    bool more() const { return i_ < text_.size(); }
    bool digitAt(std::size_t i) const { return i < text_.size() && IsDigit(text_[i]); }

    // The first place from i on that is no space.
    std::size_t afterSpaces(std::size_t i) const
    {
        while (i < text_.size() && IsSpace(text_[i])) {
            ++i;
        }
        return i;
    }
    void skipSpaces() { i_ = afterSpaces(i_); }

    void digits(Number &number, int &decimals, bool afterPoint)
    {
        while (digitAt(i_)) {
            number.digits += static_cast<char>('0' + (text_[i_] - U'0'));
            decimals += afterPoint;
            ++i_;
        }
    }

    // "1 500": a space between groups of exactly three figures, as Russian writes numbers.
    void groupedDigits(Number &number)
    {
        for (;;) {
            const std::size_t space = i_;
            const bool group =
                space < text_.size() &&
                (text_[space] == U' ' || text_[space] == U'\u00A0' || text_[space] == U'\u202F') &&
                digitAt(space + 1) && digitAt(space + 2) && digitAt(space + 3) &&
                !digitAt(space + 4) && !ToleranceAt(text_, space + 1);
            if (!group) {
                return;
            }
            i_ = space + 1;
            int wholeFigures = 0;
            digits(number, wholeFigures, false);
        }
    }

    // A multiplier letter stands in place of the decimal point, or after the figures: followed
    // by figures, a space, the unit or nothing.
    std::optional<int> letterAt(std::size_t i) const
    {
        if (i >= text_.size()) {
            return std::nullopt;
        }
        const auto letter = typed::RkmLetterOf(text_[i], typed::LetterUse::Value);
        const auto power = letter ? std::optional(letter->power) : std::nullopt;
        const std::size_t next = i + 1;
        if (power && (next == text_.size() || IsDigit(text_[next]) || IsSpace(text_[next]) ||
                      UnitLength(text_.substr(next)) > 0)) {
            return power;
        }
        return std::nullopt;
    }

    bool readValue(Number &number)
    {
        // A tolerance where the value should be: no value at all.
        if (ToleranceAt(text_, i_)) {
            return false;
        }
        int decimals = 0;
        std::optional<int> power;
        digits(number, decimals, false);
        if (!number.digits.empty() && number.digits.size() <= 3) {
            groupedDigits(number);
        }
        if (more() && (text_[i_] == U',' || text_[i_] == U'.')) {
            ++i_;
            const std::size_t before = number.digits.size();
            digits(number, decimals, true);
            if (number.digits.size() == before) {
                --i_; // the separator with nothing after it
                return false;
            }
        } else if ((power = letterAt(i_))) { // "4к7", "R47", "330R"
            ++i_;
            digits(number, decimals, true);
        }
        if (number.digits.empty()) {
            i_ = 0;
            return false;
        }
        // A letter after a number written with a comma or point: "4,7к", "4.7 k", "2,2 МОм".
        if (const std::size_t j = afterSpaces(i_); !power && (power = letterAt(j))) {
            i_ = j + 1;
        }
        // The unit, after a space or not.
        if (const std::size_t j = afterSpaces(i_);
            const std::size_t unit = UnitLength(text_.substr(j))) {
            i_ = j + unit;
        }
        number.exponent = power.value_or(0) - decimals;
        return true;
    }

    // "5%", "±0,5 %": figures with at most one comma or point between them.
    std::optional<std::u32string> readTolerance()
    {
        if (text_[i_] == U'±') {
            ++i_;
        }
        std::u32string figures;
        const auto run = [&] {
            const std::size_t start = i_;
            while (digitAt(i_)) {
                figures += text_[i_++];
            }
            return i_ > start;
        };
        if (!run()) {
            return std::nullopt;
        }
        if (more() && (text_[i_] == U',' || text_[i_] == U'.')) {
            figures += text_[i_++];
            if (!run()) {
                return std::nullopt;
            }
        }
        skipSpaces();
        if (!more() || text_[i_] != U'%') {
            return std::nullopt;
        }
        ++i_;
        return figures + U"%";
    }

    std::u32string_view text_;
    std::size_t i_ = 0;
};

} // namespace

ValueEntryResult ReadValueEntry(std::string_view text, int bandCountNow, int chosenTolerance)
{
    // Three bands read like four, six like five: the extra band is left as it is.
    const bool fourBandsNow = bandCountNow <= 4;
    const std::u32string decoded = typed::Visible(Decode(text));
    const std::u32string_view trimmed = typed::Trimmed(decoded);
    if (trimmed.empty()) {
        return {};
    }
    EntryReader reader(trimmed);
    const std::optional<Entry> entry = reader.read();
    if (!entry) {
        return {std::nullopt, NotUnderstood(reader.rest()), EntryOutcome::NotUnderstood};
    }
    const Number &number = entry->number;
    std::optional<int> tolerance;
    if (entry->tolerance) {
        tolerance = TypedTolerance(Encode(*entry->tolerance));
        if (!tolerance) {
            return Refusal("Допуска " + typed::Quoted(*entry->tolerance, 64) +
                           " нет в цветовой маркировке");
        }
    }
    // Without a typed tolerance, the nearest standard values follow the one chosen.
    const BandEntry *chosen = BandEntryAt(Band::Tolerance, chosenTolerance);
    const int seriesTolerance = chosen ? chosen->toleranceHundredths : 500;

    // The figures without leading and trailing zeros, and the power of the first one.
    std::string_view figures = number.digits;
    const std::size_t first = figures.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return Refusal("0 Ом — перемычка: одна чёрная полоса");
    }
    figures.remove_prefix(first);
    const int exponent = static_cast<int>(figures.size()) - 1 + number.exponent;
    figures.remove_suffix(figures.size() - (figures.find_last_not_of('0') + 1));
    const auto count = static_cast<int>(figures.size());

    // Bands with n figures show F × 10^k for k from the smallest multiplier to the largest.
    const auto fits = [&](bool four) {
        const int n = four ? 2 : 3;
        const int k = exponent - (n - 1);
        return count <= n && k >= SmallestPower() && k <= LargestPower();
    };
    // 20% is the tolerance of a resistor without a tolerance band: three bands, two figures.
    const bool twenty = tolerance == decimal::kNoToleranceBandHundredths;
    bool four = fourBandsNow || twenty;
    std::string message;
    if (!fits(four)) {
        if (twenty || !fits(!four)) {
            // Why not, in words, with the value written as the result line writes numbers.
            const int power = decimal::UnitPowerFor(exponent);
            const std::string value = Written(figures, exponent);
            // Two figures put the smallest value's first one power above the smallest multiplier;
            // three put the largest's two above the largest multiplier.
            const std::string largest = LargestFigures();
            const bool above =
                exponent > LargestPower() + 2 ||
                (exponent == LargestPower() + 2 && figures.substr(0, 3) == largest && count > 3);
            if (exponent < SmallestPower() + 1) {
                return Refusal(value + " меньше наименьшего значения цветной маркировки (" +
                               SmallestValueWritten() + ")");
            }
            if (above) {
                return Refusal(value + " больше наибольшего значения цветной маркировки (" +
                               LargestValueWritten() + ")");
            }
            const decimal::Standing standing = decimal::StandingOf(
                figures, decimal::SeriesForTolerance(tolerance.value_or(seriesTolerance)));
            std::string nearest;
            decimal::AppendStandard(nearest, standing.below, exponent - power);
            nearest += " и ";
            decimal::AppendStandard(nearest, standing.above, exponent - power);
            nearest += ' ';
            nearest += decimal::UnitName(power);
            if (twenty) {
                return Refusal(value +
                               " не записать двумя цифрами: допуск 20% бывает только у трёх "
                               "полос");
            }
            const std::string_view why =
                count > 3 ? " не записать тремя цифрами" : " не записать цветной маркировкой";
            return Refusal(value + std::string(why) + "; ближайшие стандартные (" +
                           std::string(SeriesName(standing.last)) + "): " + nearest);
        }
        four = !four;
        message = four ? "Включены 4 полосы" : "Нужны три значащие цифры: включены 5 полос";
    }

    // The figures, padded with zeros to the bands' count, and the multiplier.
    const int n = four ? 2 : 3;
    std::string padded(figures);
    padded.resize(static_cast<std::size_t>(n), '0');
    Marking choice;
    choice.bandCount = four ? 4 : 5;
    choice.positions.fill(Marking::kKeep);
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
    const Band figureBands[] = {Band::FirstDigit, Band::SecondDigit, Band::ThirdDigit};
    for (int k = 0; k < n; ++k) {
        choice.at(figureBands[k]) = *PositionOfFigure(figureBands[k], padded[std::size_t(k)] - '0');
    }
    choice.at(Band::Multiplier) = *PositionOfPower(exponent - (n - 1));
    if (tolerance && !twenty) {
        choice.at(Band::Tolerance) = *PositionOfTolerance(*tolerance);
    }
    const bool switched = choice.bandCount != bandCountNow;
    return {choice, message,
            switched && !message.empty() ? EntryOutcome::BandCountChanged : EntryOutcome::Shown};
}

std::string SmallestValueWritten()
{
    return Written(
        std::string{FigureRange(Band::FirstDigit).first, FigureRange(Band::SecondDigit).first},
        SmallestPower() + 1);
}

std::string LargestValueWritten()
{
    return Written(LargestFigures(), LargestPower() + 2);
}

} // namespace tsvetolin
