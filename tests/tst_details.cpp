/*
 * Checks the detail lines shown under a result: the limits, the standard series and the reading
 * from the other end. Tables of examples fix the exact wording, and exhaustive tests run through
 * the complete choices of bands and compare the lines with numbers worked out here. The exhaustive
 * part composes a result line, reads it back with the readers of result_reading.h and computes
 * limits and neighbours in whole numbers, so no rounding can hide a difference. Other tests tie
 * the ways in together: a line derived from the colours must equal the one derived from the result
 * text, and a reversed reading must lead back to the original colours.
 */
#include "core/details.h"

#include "core/band_tables.h"
#include "core/e_series.h"
#include "core/result_composer.h"
#include "complete_choices.h"
#include "core/value_entry.h"
#include "result_reading.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using tsvetolin::Band;
using tsvetolin::Series;

namespace {

// Stands for "no line" in the tables. It differs from an empty text, so a function that returns an
// empty line instead of none fails.
const QString kNone = QStringLiteral("<none>");

QString Shown(const std::optional<std::string> &line)
{
    return line ? QString::fromStdString(*line) : kNone;
}

// Takes powers from 0 to 18: 10^18 is the largest power of ten that fits in 64 bits. A negative
// power gives 1, so callers must keep the exponent from going below zero.
std::int64_t Pow10(int power)
{
    std::int64_t value = 1;
    for (int p = 0; p < power; ++p) {
        value *= 10;
    }
    return value;
}

// "4,465" at scale 8 gives 446500000. The result is empty if the text is no plain number or has
// more decimals than the scale, so nothing is cut off silently.
std::optional<std::int64_t> Scaled(const std::string &text, int scale)
{
    return ReadDecimal(text, scale);
}

// The standard values of the series that count for a tolerance (hundredths of a percent),
// in the order they are named, and the list they are taken from.
std::vector<Series> SeriesFor(int tolerance)
{
    // 2000 hundredths are 20%, the tolerance of a marking with three bands.
    if (tolerance == 2000) {
        return {Series::E6};
    }
    if (tolerance == 1000) {
        return {Series::E12};
    }
    if (tolerance == 500) {
        return {Series::E24};
    }
    // From here on there are two series, and their order counts: a value found in both is named
    // after the first, and a value found in neither is reported against the last.
    if (tolerance == 200) {
        return {Series::E24, Series::E48};
    }
    if (tolerance == 100) {
        return {Series::E24, Series::E96};
    }
    // What remains is 0.5% and tighter: 0.5, 0.25, 0.1 and 0.05 percent.
    return {Series::E24, Series::E192};
}

} // namespace

class TestDetails : public QObject
{
    Q_OBJECT

private slots:
    void range_data();
    void range();
    void series_data();
    void series();
    void seriesHolding_data();
    void seriesHolding();
    void reverseAnyBandCount_data();
    void reverseAnyBandCount();
    void everyCompleteChoice();
    void noLineIsLongerThanTheLongest();
    void readingOfTheBandsGivesTheLinesOfTheResult();
    void reverseReadsBackToTheOriginalColours();
};

void TestDetails::range_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("range");

    // 4,70 × 0.95 = 4,465 and 4,70 × 1.05 = 4,935. The limits stay in the unit of the result, with
    // the zeros at the end dropped.
    QTest::newRow("kilo-ohms, 5%") << "4,70 кОм 5%"
                                   << "Пределы: от 4,465 до 4,935 кОм";
    QTest::newRow("whole ohms") << "100 Ом 10%"
                                << "Пределы: от 90 до 110 Ом";
    QTest::newRow("below one ohm") << "0,22 Ом 10%"
                                   << "Пределы: от 0,198 до 0,242 Ом";
    QTest::newRow("giga-ohms") << "1,230 ГОм 1%"
                               << "Пределы: от 1,2177 до 1,2423 ГОм";
    QTest::newRow("tightest tolerance") << "10,0 Ом 0.05%"
                                        << "Пределы: от 9,995 до 10,005 Ом";
    // The unit for millions is spelled with a Latin M. The same line with a Cyrillic letter is
    // refused further down, though both look alike on screen.
    QTest::newRow("mega, Latin M") << "4,70 MОм 2%"
                                   << "Пределы: от 4,606 до 4,794 MОм";
    QTest::newRow("0.25%") << "12,30 кОм 0.25%"
                           << "Пределы: от 12,26925 до 12,33075 кОм";
    QTest::newRow("0.1% of 999 GOhm") << "999,0 ГОм 0.1%"
                                      << "Пределы: от 998,001 до 999,999 ГОм";
    // 0.05% of 1,230 is 0,000615, so the limits need six decimals and must not be rounded to the
    // figures of the result.
    QTest::newRow("1,230 GOhm 0.05% exactly") << "1,230 ГОм 0.05%"
                                              << "Пределы: от 1,229385 до 1,230615 ГОм";
    QTest::newRow("three bands, 20%") << "4,70 кОм 20%"
                                      << "Пределы: от 3,76 до 5,64 кОм";
    QTest::newRow("six bands, coefficient after") << "10,00 кОм 1%, ТКС 50 ppm/°C"
                                                  << "Пределы: от 9,9 до 10,1 кОм";
    // Not a complete reading.
    QTest::newRow("unknown coefficient") << "10,00 кОм 1%, ТКС 7 ppm/°C" << kNone;
    QTest::newRow("start-up text") << "Результат" << kNone;
    // The unit is followed by its space but by no tolerance, so there is nothing to compute limits
    // from. A single space too many after the tolerance is refused as well, further down.
    QTest::newRow("no tolerance") << "12 Ом " << kNone;
    QTest::newRow("no figure") << ", Ом 5%" << kNone;
    QTest::newRow("comma with nothing after") << "12, Ом 5%" << kNone;
    QTest::newRow("two commas") << "1,2,3 Ом 5%" << kNone;
    QTest::newRow("Cyrillic M") << "4,70 МОм 5%" << kNone;
    QTest::newRow("tolerance not in the list") << "4,70 кОм 3%" << kNone;
    QTest::newRow("text after the tolerance") << "4,70 кОм 5% " << kNone;
    QTest::newRow("empty") << "" << kNone;
}

void TestDetails::range()
{
    QFETCH(QString, result);
    QFETCH(QString, range);
    QCOMPARE(Shown(tsvetolin::RangeLine(result.toStdString())), range);
}

void TestDetails::series_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("series");

    // 47 belongs to E24 and needs no finer series. In the next row 475 is missing from E24 and is
    // found in E96, the second series for 1%.
    QTest::newRow("E24 for 1%") << "4,70 кОм 1%"
                                << "Стандартный номинал ряда E24";
    QTest::newRow("E96 only") << "4,750 кОм 1%"
                              << "Стандартный номинал ряда E96";
    QTest::newRow("between E24 values") << "4,80 кОм 5%"
                                        << "Нет в ряду E24; ближайшие: 4,7 и 5,1 кОм";
    // The last E24 value of the decade is 910, so the upper neighbour is the first of the next
    // decade. It is written as 1000 Ом and not as 1 кОм, since both neighbours share the unit of
    // the result.
    QTest::newRow("next decade above") << "990 Ом 5%"
                                       << "Нет в ряду E24; ближайшие: 910 и 1000 Ом";
    QTest::newRow("series' first value") << "1,0 Ом 5%"
                                         << "Стандартный номинал ряда E24";
    QTest::newRow("series' last value") << "9,1 Ом 5%"
                                        << "Стандартный номинал ряда E24";
    QTest::newRow("next decade's first") << "10 Ом 5%"
                                         << "Стандартный номинал ряда E24";
    QTest::newRow("E12 for 10%") << "3,90 кОм 10%"
                                 << "Стандартный номинал ряда E12";
    QTest::newRow("E24 value is no E12 value") << "4,30 кОм 10%"
                                               << "Нет в ряду E12; ближайшие: 3,9 и 4,7 кОм";
    QTest::newRow("E48 for 2%") << "1,05 кОм 2%"
                                << "Стандартный номинал ряда E48";
    QTest::newRow("E192's 9.20 as listed") << "9,20 кОм 0.5%"
                                           << "Стандартный номинал ряда E192";
    // The neighbours are 920 and 931 in the table; the first is written as 9,2, without the zero
    // at its end.
    QTest::newRow("E192 neighbours") << "9,21 кОм 0.1%"
                                     << "Нет в ряду E192; ближайшие: 9,2 и 9,31 кОм";
    QTest::newRow("above E192's last") << "99,0 Ом 0.05%"
                                       << "Нет в ряду E192; ближайшие: 98,8 и 100 Ом";
    QTest::newRow("below one ohm") << "0,22 Ом 10%"
                                   << "Стандартный номинал ряда E12";
    // Both E24 and E96 count for 1%, but the line names the finer one. The neighbours from E24
    // would be 1,2 and 1,3, further away than 1,21 and 1,24.
    QTest::newRow("giga-ohms") << "1,230 ГОм 1%"
                               << "Нет в ряду E96; ближайшие: 1,21 и 1,24 ГОм";
    QTest::newRow("three bands, E6") << "4,70 кОм 20%"
                                     << "Стандартный номинал ряда E6";
    // 5,6 is a value of E12, but at 20% only E6 counts.
    QTest::newRow("three bands, not E6") << "5,60 кОм 20%"
                                         << "Нет в ряду E6; ближайшие: 4,7 и 6,8 кОм";
    QTest::newRow("six bands like five") << "4,750 кОм 1%, ТКС 15 ppm/°C"
                                         << "Стандартный номинал ряда E96";
    // Zero lies in no decade and has no neighbour below, so there is no line to write.
    QTest::newRow("zero") << "0 Ом 5%" << kNone;
    QTest::newRow("start-up text") << "Результат" << kNone;
}

void TestDetails::series()
{
    QFETCH(QString, result);
    QFETCH(QString, series);
    QCOMPARE(Shown(tsvetolin::SeriesLine(result.toStdString())), series);
}

void TestDetails::seriesHolding_data()
{
    QTest::addColumn<QString>("figures");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<int>("tolerance");   // hundredths of a percent
    QTest::addColumn<QString>("holding"); // of E6 and E12, the first; empty for none
    // Whatever the tolerance: a 1% part of an E6 value is one too.
    QTest::newRow("E6") << "47" << 2 << 500 << "E6";
    QTest::newRow("E12, not E6") << "56" << 2 << 500 << "E12";
    QTest::newRow("E24 only") << "51" << 0 << 500 << "";
    QTest::newRow("E96 only") << "475" << 1 << 100 << "";
    // 470 in three figures is the same value as 47 in two: zeros at the end don't count when
    // figures are matched with a series.
    QTest::newRow("E6 in three figures, 1%") << "470" << 1 << 100 << "E6";
    QTest::newRow("trailing zero") << "10" << 1 << 500 << "E6";
    QTest::newRow("below one ohm") << "22" << -2 << 1000 << "E6";
    // Figures made of zeros alone match nothing, even after the zeros at the end are dropped.
    QTest::newRow("zero") << "00" << 0 << 500 << "";
}

void TestDetails::seriesHolding()
{
    QFETCH(QString, figures);
    QFETCH(int, exponent);
    QFETCH(int, tolerance);
    QFETCH(QString, holding);
    // The order decides the answer: 47 is in both series and must be reported as E6, so the
    // coarser one stands first.
    static constexpr std::array kCoarse{tsvetolin::Series::E6, tsvetolin::Series::E12};
    const auto series = tsvetolin::SeriesHolding(
        tsvetolin::BandReading{figures.toStdString(), exponent, tolerance, {}}, kCoarse);
    // The name is built from pointer and length, as a string_view promises no null at its end. No
    // series becomes an empty text, which is how the table writes it.
    QCOMPARE(series ? QString::fromUtf8(tsvetolin::SeriesName(*series).data(),
                                        qsizetype(tsvetolin::SeriesName(*series).size()))
                    : QString(),
             holding);
}

void TestDetails::reverseAnyBandCount_data()
{
    QTest::addColumn<QList<int>>("positions"); // six selectors
    QTest::addColumn<int>("bands");
    QTest::addColumn<QString>("reverse");

    // The only three-band marking that is in E6 both ways reads the same both ways.
    QTest::newRow("three: red-red-red reads the same both ways")
        << QList<int>{1, 2, 7, 2, 3, 4} << 3 << kNone;
    QTest::newRow("three: not in E6") << QList<int>{3, 7, -1, 2, -1, -1} << 3 << kNone;
    QTest::newRow("three: gold multiplier cannot be a figure")
        << QList<int>{1, 2, -1, 10, -1, -1} << 3 << kNone;
    // Red, red, brown, brown is 220 ohms at 1%. Read from the other end it is brown, brown, red,
    // red: 11 × 100 = 1100 ohms at 2%. The third selector holds a leftover choice that four bands
    // must ignore.
    QTest::newRow("four, as before") << QList<int>{1, 2, 5, 1, 0, 4} << 4
                                     << "С другого конца: 1,10 кОм 2% (стандартный номинал)";
    // Brown, black, black, red, brown is 100 × 100 ohms. Reversed it is brown, red, black, black,
    // brown, which is 120 × 1 ohms at 1%.
    QTest::newRow("five, as before")
        << QList<int>{0, 0, 0, 2, 0, 4} << 5 << "С другого конца: 120 Ом 1% (стандартный номинал)";
    // The first band becomes the coefficient and the coefficient becomes the first band. Brown in
    // front therefore gives 100 ppm/°C in the reversed reading.
    QTest::newRow("six names the reversed coefficient")
        << QList<int>{0, 1, 0, 0, 1, 1} << 6
        << "С другого конца: 120 Ом 1%, ТКС 100 ppm/°C (стандартный номинал)";
    // Position 8 of the first digits is white, which the coefficient list does not have.
    QTest::newRow("six: first colour is no coefficient")
        << QList<int>{8, 1, 0, 0, 1, 1} << 6 << kNone;
    // Six bands are complete without a coefficient, but can't be reversed without one: it would
    // have to give the first figure.
    QTest::newRow("six: no coefficient chosen") << QList<int>{0, 1, 0, 0, 1, -1} << 6 << kNone;
    QTest::newRow("five: 10 kOhm 1% is 120 Ohm the other way")
        << QList<int>{0, 0, 0, 2, 0, -1} << 5 << "С другого конца: 120 Ом 1% (стандартный номинал)";
    QTest::newRow("five: 1 kOhm 1% is 110 Ohm the other way")
        << QList<int>{0, 0, 0, 1, 0, -1} << 5 << "С другого конца: 110 Ом 1% (стандартный номинал)";
    // Gold would have to become the first figure, and no digit list has it; the same goes for
    // silver in the next row.
    QTest::newRow("four: gold tolerance") << QList<int>{3, 7, -1, 2, 6, -1} << 4 << kNone;
    QTest::newRow("four: silver tolerance") << QList<int>{1, 2, -1, 11, 7, -1} << 4 << kNone;
    QTest::newRow("four: red-red-brown-brown")
        << QList<int>{1, 2, 5, 1, 0, -1} << 4
        << "С другого конца: 1,10 кОм 2% (стандартный номинал)";
    // 145 × 1000 reversed is 135 × 10⁴ at 1%. 135 is neither in E24 nor in E96, so the other
    // reading is not offered.
    QTest::newRow("five: reversed value not standard")
        << QList<int>{0, 4, 5, 3, 0, -1} << 5 << kNone;
    QTest::newRow("five: a band not chosen") << QList<int>{0, 0, -1, 2, 0, -1} << 5 << kNone;
    QTest::newRow("four: third ignored") << QList<int>{1, 2, -1, 1, 0, -1} << 4
                                         << "С другого конца: 1,10 кОм 2% (стандартный номинал)";
    QTest::newRow("five: yellow first figure cannot be a tolerance")
        << QList<int>{3, 0, 0, 2, 0, -1} << 5 << kNone;
    // Each of the five positions used is outside its list: 12 and 8 are the first invalid ones for
    // multiplier and tolerance. The result must be no line, not an access past the end.
    QTest::newRow("five: positions out of range")
        << QList<int>{99, -7, 100000, 12, 8, 9} << 5 << kNone;
    // Brown-green-green-brown is 1,5 MОм 1% from either end: nothing new to say.
    QTest::newRow("four bands that read the same both ways")
        << QList<int>{0, 5, -1, 5, 0, -1} << 4 << kNone;
    QTest::newRow("five bands that read the same both ways")
        << QList<int>{0, 0, 0, 0, 0, -1} << 5 << kNone;
    // Grey is the grey of the tolerance list, whatever shade either list draws it in.
    QTest::newRow("five: grey first figure is a grey tolerance the other way")
        << QList<int>{7, 0, 0, 2, 0, -1} << 5
        << "С другого конца: 120 Ом 0.05% (стандартный номинал)";
    QTest::newRow("two bands") << QList<int>{0, 1, 0, 0, 1, 1} << 2 << kNone;
    QTest::newRow("seven bands") << QList<int>{0, 1, 0, 0, 1, 1} << 7 << kNone;
}

void TestDetails::reverseAnyBandCount()
{
    QFETCH(QList<int>, positions);
    QFETCH(int, bands);
    QFETCH(QString, reverse);
    // Reads six entries whatever the band count, so each row has to list all six, with -1 for a
    // selector left open.
    const std::array<int, 6> chosen{positions[0], positions[1], positions[2],
                                    positions[3], positions[4], positions[5]};
    QCOMPARE(Shown(tsvetolin::ReverseLine(chosen, bands)), reverse);
}

// The window makes room for the lines the core calls its longest: none is longer (in
// characters), of any marking.
void TestDetails::noLineIsLongerThanTheLongest()
{
    const tsvetolin::LongestLines longest = tsvetolin::LongestLinesWritten();
    // Counts in QString characters and not in bytes: a Cyrillic letter takes two bytes in UTF-8,
    // so a byte count would favour lines with more Cyrillic in them.
    const auto length = [](const std::string &line) {
        return QString::fromStdString(line).size();
    };
    QVERIFY(!longest.result.empty() && !longest.range.empty() && !longest.series.empty());
    for (const int bands : {3, 4, 5, 6}) {
        ForEachCompleteChoice(bands, [&, bands = bands](const Positions &p) {
            // A failed check returns from the lambda only, and the walk through the choices goes
            // on. Without this test one fault would be reported again for the markings that
            // follow.
            if (QTest::currentTestFailed()) {
                return;
            }
            const auto line = tsvetolin::ComposeBands(p, bands);
            const auto reading = tsvetolin::ReadBands(p, bands);
            // A longer line means a new list entry made one: its marking is the one to name in
            // LongestLinesWritten (core/details.cpp).
            const auto noLonger = [](const std::string &shown, const std::string &longestLine) {
                return QByteArray::fromStdString("«" + shown + "» is longer than «" + longestLine +
                                                 "», the longest LongestLinesWritten names");
            };
            QVERIFY2(length(*line) <= length(longest.result),
                     noLonger(*line, longest.result).constData());
            // A missing line counts as empty and so can't be too long; whether a line is due at
            // all is checked in everyCompleteChoice.
            const auto range = tsvetolin::RangeLine(*reading).value_or("");
            QVERIFY2(length(range) <= length(longest.range),
                     noLonger(range, longest.range).constData());
            const auto series = tsvetolin::SeriesLine(*reading).value_or("");
            QVERIFY2(length(series) <= length(longest.series),
                     noLonger(series, longest.series).constData());
        });
    }
}

void TestDetails::everyCompleteChoice()
{
    // Every reading the window can show, checked against numbers worked out here: the limits
    // from figures × power and tolerance, the series from the tables. Six bands read as five.
    constexpr int kScale = 8; // limits in 10^-8 of the line's unit
    for (const int bands : {3, 4, 5}) {
        ForEachCompleteChoice(bands, [&, bands = bands](const Positions &p) {
            if (QTest::currentTestFailed()) {
                return; // the first failure is the one to read
            }
            const auto line = tsvetolin::ComposeBands(p, bands);
            QVERIFY2(line, (QByteArray::number(bands) + " bands, multiplier " +
                            QByteArray::number(p[3]) + ": no result line")
                               .constData());
            const QByteArray context = QByteArray::fromStdString(*line);
            const auto read = Read(*line);
            QVERIFY2(read, (context + ": not a value and a unit").constData());

            // Tolerance in hundredths of a percent.
            const std::string T = read->tolerance;
            // Cuts off the percent sign. "0.05%" becomes "0,05", which reads as 5 hundredths.
            std::string percent = T.substr(0, T.size() - 1);
            std::replace(percent.begin(), percent.end(), '.', ',');
            const auto tol = Scaled(percent, 2);
            QVERIFY2(tol, context.constData());
            // The value in 10^-kScale of the line's unit, and its limits exactly.
            QVERIFY2(read->decimals <= kScale, context.constData());
            // 4,70 has the mantissa 470 and two decimals, so the value is 470 × 10^6 = 470000000.
            // The check before this keeps the exponent from going negative.
            const std::int64_t value = read->mantissa * Pow10(kScale - read->decimals);
            // Proves that the divisions below leave no remainder. One test covers both limits: if
            // value × (10000 − tol) divides by 10000, so does value × tol, and with it the upper
            // product.
            QVERIFY2(value * (10000 - *tol) % 10000 == 0,
                     (context + ": its limits need more than kScale decimals").constData());
            // At 5% the 470000000 from 4,70 gives 446500000 and 493500000, that is 4,465 and
            // 4,935.
            const std::int64_t low = value * (10000 - *tol) / 10000;
            const std::int64_t high = value * (10000 + *tol) / 10000;

            const auto range = tsvetolin::RangeLine(*line);
            QVERIFY2(range, context.constData());
            const std::string unit = std::string(" ") + (read->unitPower == 0   ? "Ом"
                                                         : read->unitPower == 3 ? "кОм"
                                                         : read->unitPower == 6 ? "MОм"
                                                                                : "ГОм");
            const std::string prefix = "Пределы: от ";
            // Has to come before the cutting below, which assumes that both texts are there and
            // takes their lengths off the line.
            QVERIFY2(range->starts_with(prefix) && range->ends_with(unit), range->c_str());
            const std::string numbers =
                range->substr(prefix.size(), range->size() - prefix.size() - unit.size());
            const auto split = numbers.find(" до ");
            QVERIFY2(split != std::string::npos, range->c_str());
            const auto limits = QByteArray::fromStdString(*range) + ", the colours' limits are " +
                                QByteArray::number(low) + " and " + QByteArray::number(high) +
                                " × 10^-" + QByteArray::number(kScale);
            // The left side is an optional: a limit that can't be read is empty, equals no number
            // and fails here too.
            QVERIFY2(Scaled(numbers.substr(0, split), kScale) == low, limits.constData());
            QVERIFY2(Scaled(numbers.substr(split + std::string(" до ").size()), kScale) == high,
                     limits.constData());
            for (const std::string &number :
                 {numbers.substr(0, split), numbers.substr(split + std::string(" до ").size())}) {
                // No trailing zeros after a comma, no bare comma.
                QVERIFY2(number.find(',') == std::string::npos ||
                             (!number.ends_with('0') && !number.ends_with(',')),
                         range->c_str());
            }

            // Series membership from the tables: the figures, trailing zeros dropped, against
            // each standard value's.
            std::string figures = std::to_string(read->mantissa);
            // 4,70 has the mantissa 470, which leaves "47". The series values are stripped the
            // same way, so the comparison ignores both the number of figures and the decade.
            figures.erase(figures.find_last_not_of('0') + 1);
            std::optional<Series> member;
            const std::vector<Series> list = SeriesFor(int(*tol));
            for (const Series s : list) {
                for (const std::uint16_t v : tsvetolin::SeriesValues(s)) {
                    std::string standard = std::to_string(v);
                    standard.erase(standard.find_last_not_of('0') + 1);
                    // The first match is kept, so the order in SeriesFor decides: a value in both
                    // E24 and E96 is expected as E24.
                    if (standard == figures && !member) {
                        member = s;
                    }
                }
            }
            const auto series = tsvetolin::SeriesLine(*line);
            QVERIFY2(series, context.constData());
            if (member) {
                QCOMPARE(QString::fromStdString(*series),
                         QStringLiteral("Стандартный номинал ряда ") +
                             QString::fromLatin1(tsvetolin::SeriesName(*member).data()));
                // A standard value names no neighbours, so the checks below apply only to the
                // others.
                return;
            }
            // The line names the last and finest series of the list, though the neighbours may
            // come from any of them.
            QVERIFY2(series->starts_with(std::string("Нет в ряду ") +
                                         std::string(tsvetolin::SeriesName(list.back())) +
                                         "; ближайшие: "),
                     series->c_str());
            QVERIFY2(series->ends_with(unit), series->c_str());
            // The two named values are the nearest standard values below and above, of any
            // series of the list.
            const std::string prefix2 = "; ближайшие: ";
            const std::string names = series->substr(series->find(prefix2) + prefix2.size(),
                                                     series->size() - series->find(prefix2) -
                                                         prefix2.size() - unit.size());
            const auto and_ = names.find(" и ");
            const auto below = Scaled(names.substr(0, and_), kScale);
            const auto above = Scaled(names.substr(and_ + std::string(" и ").size()), kScale);
            // Both texts must be readable before they are dereferenced in the last comparison.
            QVERIFY2(below && above, series->c_str());
            // The power of ten of the leading figure: 4,80 gives 3 − 1 − 2 = 0, 990 gives 2 and
            // 0,22 gives 2 − 1 − 2 = −1.
            const int first = int(std::to_string(read->mantissa).size()) - 1 - read->decimals;
            // The starting values lie outside the possible range, so the first candidate on each
            // side replaces them.
            std::int64_t nearestBelow = 0, nearestAbove = INT64_MAX;
            for (const Series s : list) {
                for (const std::uint16_t v : tsvetolin::SeriesValues(s)) {
                    // Two decades are enough. The lower neighbour lies in the decade of the value,
                    // while the upper one may be the first value of the next: for 990 it is 1000.
                    for (int e = first; e <= first + 1; ++e) {
                        // The table holds three figures, so 470 in decade e means 4,70 × 10^e; the
                        // 2 takes out its two extra places and kScale brings it to the scale of
                        // value.
                        const std::int64_t standard = v * Pow10(e - 2 + kScale);
                        if (standard < value) {
                            nearestBelow = std::max(nearestBelow, standard);
                        } else if (standard > value) {
                            nearestAbove = std::min(nearestAbove, standard);
                        }
                    }
                }
            }
            QVERIFY2(*below == nearestBelow && *above == nearestAbove, series->c_str());
        });
    }
}

void TestDetails::readingOfTheBandsGivesTheLinesOfTheResult()
{
    // The window writes the details from the colours; a caller with only the result line gets
    // the same from the line.
    for (const int bands : {3, 4, 5, 6}) {
        ForEachCompleteChoice(bands, [bands](const Positions &p) {
            if (QTest::currentTestFailed()) {
                return;
            }
            const auto line = tsvetolin::ComposeBands(p, bands);
            const auto reading = tsvetolin::ReadBands(p, bands);
            QVERIFY2(line && reading, line ? line->c_str() : "no line");
            // Going through Shown also compares the absent case: both ways must agree that there
            // is no line.
            QCOMPARE(Shown(tsvetolin::RangeLine(*reading)), Shown(tsvetolin::RangeLine(*line)));
            QCOMPARE(Shown(tsvetolin::SeriesLine(*reading)), Shown(tsvetolin::SeriesLine(*line)));
        });
    }
    // The reading needs every band its count uses, the six-band coefficient aside.
    QVERIFY(!tsvetolin::ReadBands({0, 0, -1, 2, 0, -1}, 5));
    QVERIFY(!tsvetolin::ReadBands({0, 0, 0, 2, -1, -1}, 4));
    // Three bands need neither the third digit nor a tolerance, so -1 in both places is accepted.
    QVERIFY(tsvetolin::ReadBands({0, 0, -1, 2, -1, -1}, 3));
    QVERIFY(!tsvetolin::ReadBands({0, 0, 0, 2, 0, 0}, 7));
    // Without a coefficient six bands still give a reading, with that text left empty. Brown,
    // black, black and red give the figures "100" and the exponent 2.
    const auto six = tsvetolin::ReadBands({0, 0, 0, 2, 0, -1}, 6);
    QVERIFY(six && six->coefficient.empty() && six->figures == "100" && six->exponent == 2);
}

void TestDetails::reverseReadsBackToTheOriginalColours()
{
    // The other end's reading, typed back into the window, gives the original colours in the
    // opposite order, colour by colour by name.
    using tsvetolin::BandEntryAt;
    // A position without an entry gives "-", which is no colour name. An open selector therefore
    // can't pass for a colour.
    const auto name = [](Band band, int position) {
        const tsvetolin::BandEntry *entry = BandEntryAt(band, position);
        return entry ? std::string(tsvetolin::ColourName(entry->colour)) : std::string("-");
    };
    // Counts the reversed lines met, because the lambda skips markings without one. If ReverseLine
    // never gave a line, the test would otherwise pass without checking anything.
    int shown = 0;
    for (const int bands : {3, 4, 5, 6}) {
        // Cut down step by step: five bands use 0 to 4, four use 0, 1, 3, 4 and three use 0, 1, 3.
        // The order of the steps matters, as the last pop_back takes away the tolerance only after
        // the coefficient is gone.
        std::vector<int> used{0, 1, 2, 3, 4, 5}; // the selectors a band count uses, in order
        if (bands < 6) {
            used.pop_back();
        }
        if (bands < 5) {
            used.erase(used.begin() + 2);
        }
        if (bands < 4) {
            used.pop_back();
        }
        ForEachCompleteChoice(bands, [&, bands = bands](const Positions &p) {
            const auto reverse = tsvetolin::ReverseLine(p, bands);
            if (!reverse || QTest::currentTestFailed()) {
                return;
            }
            ++shown;
            const std::string prefix = "С другого конца: ", suffix = " (стандартный номинал)";
            QVERIFY2(reverse->starts_with(prefix) && reverse->ends_with(suffix), reverse->c_str());
            std::string value =
                reverse->substr(prefix.size(), reverse->size() - prefix.size() - suffix.size());
            // The coefficient is no part of a typed value: it is read by its text.
            std::string coefficient;
            // Split off before typing the value back, and compared with the coefficient list
            // separately below.
            if (const auto at = value.find(", ТКС "); at != std::string::npos) {
                coefficient = value.substr(at + std::string(", ТКС ").size());
                value.erase(at);
            }
            const auto typed = tsvetolin::ReadValueEntry(value, bands);
            QVERIFY2(typed.choice && typed.choice->bandCount == bands, reverse->c_str());
            // Starts with nothing chosen, so a selector that the typed value leaves open shows up
            // as "-" in the comparison.
            Positions back{-1, -1, -1, -1, -1, -1};
            std::copy(typed.choice->positions.begin(), typed.choice->positions.end(), back.begin());
            for (std::size_t i = 0; i < used.size(); ++i) {
                // Pairs the bands from opposite ends. With four bands, selector 0 is compared with
                // 4, 1 with 3, 3 with 1 and 4 with 0.
                const int from = used[used.size() - 1 - i], to = used[i];
                if (to == 5) {
                    const auto table = tsvetolin::BandTable(Band::TemperatureCoefficient);
                    const auto entry = std::find_if(table.begin(), table.end(), [&](const auto &e) {
                        return e.fragment == coefficient;
                    });
                    // Checked before the entry is used: a text that is not in the list leaves the
                    // iterator at the end.
                    QVERIFY2(entry != table.end(), reverse->c_str());
                    QCOMPARE(std::string(tsvetolin::ColourName(entry->colour)),
                             name(Band(from), p[std::size_t(from)]));
                } else {
                    // Compares names and not positions, because the lists differ: brown is 0 among
                    // first digits and tolerances but 1 among second digits and multipliers.
                    QCOMPARE(name(Band(to), back[std::size_t(to)]),
                             name(Band(from), p[std::size_t(from)]));
                }
            }
        });
    }
    QVERIFY(shown > 0);
}

QTEST_MAIN(TestDetails)
#include "tst_details.moc"
