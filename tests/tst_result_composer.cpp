/*
 * Checks how band fragments become a result line such as "12,30 кОм 1%". Tables of literal rows
 * fix the exact text for three to six bands, including incomplete choices, where the answer may be
 * to keep the old line. Two exhaustive tests then run through the band tables: one ties three
 * bands to four and six to five, the other reads composed lines back with Read() and compares the
 * ohms with a value worked out from the positions. The composers take the multiplier twice, as
 * text and as list position, with -1 for none, and the two may disagree.
 */
#include "core/result_composer.h"

#include "core/band_tables.h"
#include "complete_choices.h"
#include "result_reading.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

using tsvetolin::Band;
using tsvetolin::BandFragment;
using tsvetolin::BandTable;
using tsvetolin::ComposeFiveBand;
using tsvetolin::ComposeFourBand;

namespace {

// Marks a row whose answer is "keep the result line as it is".
const QString kNoChange = QStringLiteral("<no change>");

// Turns an absent result into the marker, so one text column can hold both kinds of answer. An
// empty line would still show as empty and differ from no result.
QString Shown(const std::optional<std::string> &result)
{
    return result ? QString::fromStdString(*result) : kNoChange;
}

// The composers take UTF-8 while the rows hold QString, so a Cyrillic letter arrives as two bytes.
// The rows about counting characters depend on this.
std::string Utf8(const QString &text)
{
    return text.toStdString();
}

// value() throws when the position has no fragment, so callers must pass positions that exist in
// the band's table.
std::string Fragment(Band band, int position)
{
    return std::string(BandFragment(band, position).value());
}

} // namespace

// The composers are called as plain functions and no fixture is kept, so a row or slot can be
// added, moved or run alone without affecting the others.
class TestResultComposer : public QObject
{
    Q_OBJECT

private slots:
    void fiveBands_data();
    void fiveBands();
    void fourBands_data();
    void fourBands();
    void threeAndSixBands_data();
    void threeAndSixBands();
    void everyThreeAndSixBandChoice();
    void everyCompleteChoiceReadsBackAsItsValue();
};

void TestResultComposer::threeAndSixBands_data()
{
    // Rows fill six fragment places whatever the band count, so a fragment keeps its index; places
    // a count does not use stay empty.
    QTest::addColumn<int>("bands");
    QTest::addColumn<QStringList>("fragments"); // D1 D2 D3 M T C
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("result");

    QTest::newRow("three, red") << 3 << QStringList{"4", "7", "", "00", "", ""} << 2
                                << "4,70 кОм 20%";
    // Gold moves the comma instead of adding zeros: 47 * 0.1 is 4,7. The 20% is not in the row,
    // since three bands carry no tolerance.
    QTest::newRow("three, gold") << 3 << QStringList{"4", "7", "", "0.1", "", ""} << 10
                                 << "4,7 Ом 20%";
    QTest::newRow("three, silver")
        << 3 << QStringList{"4", "7", "", "0.01", "", ""} << 11 << "0,47 Ом 20%";
    // 47 followed by eight zeros has ten characters: 4 700 000 000 ohms, written 4,70 ГОм.
    QTest::newRow("three, grey is GOhm")
        << 3 << QStringList{"4", "7", "", "00000000", "", ""} << 8 << "4,70 ГОм 20%";
    QTest::newRow("three, nothing") << 3 << QStringList{"", "", "", "", "", ""} << -1 << kNoChange;
    // The coefficient follows the tolerance after a comma and its own label; the part before it is
    // the five-band line for 100 * 100 = 10000 ohms.
    QTest::newRow("six") << 6 << QStringList{"1", "0", "0", "00", "1%", "50 ppm/°C"} << 2
                         << "10,00 кОм 1%, ТКС 50 ppm/°C";
    QTest::newRow("six, white GOhm")
        << 6 << QStringList{"9", "9", "9", "000000000", "0.05%", "1 ppm/°C"} << 9
        << "999,0 ГОм 0.05%, ТКС 1 ppm/°C";
    // With an empty coefficient the label and its comma go too, which leaves the plain five-band
    // line.
    QTest::newRow("six without a coefficient")
        << 6 << QStringList{"1", "0", "0", "00", "1%", ""} << 2 << "10,00 кОм 1%";
    // A coefficient alone must not produce a line: when the five-band part gives no result,
    // neither does the whole.
    QTest::newRow("six keeps five's NoChange")
        << 6 << QStringList{"1", "", "", "", "", "5 ppm/°C"} << -1 << kNoChange;
}

void TestResultComposer::threeAndSixBands()
{
    QFETCH(int, bands);
    QFETCH(QStringList, fragments);
    QFETCH(int, position);
    QFETCH(QString, result);
    std::array<std::string, 6> f;
    // The loop reads six fragments, so a row with a shorter list would index past its end.
    for (std::size_t k = 0; k < f.size(); ++k) {
        f[k] = Utf8(fragments[qsizetype(k)]);
    }
    // Any count other than 3 goes to the six-band composer. Three bands skip f[2], the third
    // digit, so the multiplier is f[3] in both calls.
    const auto line = bands == 3
                          ? tsvetolin::ComposeThreeBand(f[0], f[1], f[3], position)
                          : tsvetolin::ComposeSixBand(f[0], f[1], f[2], f[3], f[4], f[5], position);
    QCOMPARE(Shown(line), result);
}

void TestResultComposer::everyThreeAndSixBandChoice()
{
    // Three bands read as four with 20%; six as five with the coefficient after it.
    const auto coefficients = BandTable(Band::TemperatureCoefficient);
    // The tables' unsigned sizes are turned into int to match the loop counters, which are also
    // passed on as positions.
    const auto size = [](Band band) {
        return int(BandTable(band).size());
    };
    for (int d1 = 0; d1 < size(Band::FirstDigit); ++d1) {
        for (int d2 = 0; d2 < size(Band::SecondDigit); ++d2) {
            for (int mp = 0; mp < size(Band::Multiplier); ++mp) {
                const auto three = tsvetolin::ComposeThreeBand(Fragment(Band::FirstDigit, d1),
                                                               Fragment(Band::SecondDigit, d2),
                                                               Fragment(Band::Multiplier, mp), mp);
                // The 20% is spelled out here because the four-band composer takes a tolerance,
                // while the three-band one supplies its own.
                const auto four =
                    ComposeFourBand(Fragment(Band::FirstDigit, d1), Fragment(Band::SecondDigit, d2),
                                    Fragment(Band::Multiplier, mp), "20%", mp);
                // Two empty optionals compare equal, so the first operand is needed to keep a pair
                // of missing results from passing.
                QVERIFY(three && three == four);
                for (int d3 = 0; d3 < size(Band::ThirdDigit); ++d3) {
                    for (const auto &c : coefficients) {
                        // The tolerance stays at 1% throughout; what varies is the digits, the
                        // multiplier and the coefficient.
                        const auto five = ComposeFiveBand(Fragment(Band::FirstDigit, d1),
                                                          Fragment(Band::SecondDigit, d2),
                                                          Fragment(Band::ThirdDigit, d3),
                                                          Fragment(Band::Multiplier, mp), "1%", mp);
                        const auto six = tsvetolin::ComposeSixBand(
                            Fragment(Band::FirstDigit, d1), Fragment(Band::SecondDigit, d2),
                            Fragment(Band::ThirdDigit, d3), Fragment(Band::Multiplier, mp), "1%",
                            std::string(c.fragment), mp);
                        // Both results must exist before they are dereferenced in the next
                        // comparison.
                        QVERIFY(five && six);
                        QCOMPARE(*six, *five + ", ТКС " + std::string(c.fragment));
                        // Read() leaves everything behind the unit in its tolerance field, so the
                        // coefficient is expected there together with the 1%.
                        const auto read = Read(*six);
                        QVERIFY(read && read->tolerance == "1%, ТКС " + std::string(c.fragment));
                    }
                }
            }
        }
    }
}

void TestResultComposer::fiveBands_data()
{
    QTest::addColumn<QString>("D1");
    QTest::addColumn<QString>("D2");
    QTest::addColumn<QString>("D3");
    QTest::addColumn<QString>("M");
    QTest::addColumn<QString>("T");
    QTest::addColumn<int>("multiplierPosition");
    QTest::addColumn<QString>("expected");

    // Brown-red-orange, brown tolerance, through every multiplier.
    QTest::newRow("black") << "1"
                           << "2"
                           << "3"
                           << ""
                           << "1%" << 0 << "123 Ом 1%";
    // Digits and zeros are joined and their number of characters picks the unit: "1230" has four,
    // so the comma goes after the first and the unit is кОм.
    QTest::newRow("brown") << "1"
                           << "2"
                           << "3"
                           << "0"
                           << "1%" << 1 << "1,230 кОм 1%";
    // Five characters put the comma after the second digit: 12300 ohms is 12,30 кОм. Four figures
    // are still written.
    QTest::newRow("red") << "1"
                         << "2"
                         << "3"
                         << "00"
                         << "1%" << 2 << "12,30 кОм 1%";
    QTest::newRow("orange") << "1"
                            << "2"
                            << "3"
                            << "000"
                            << "1%" << 3 << "123,0 кОм 1%";
    // Seven characters begin the next unit, and the comma is back after the first digit: 1 230 000
    // ohms.
    QTest::newRow("yellow") << "1"
                            << "2"
                            << "3"
                            << "0000"
                            << "1%" << 4 << "1,230 MОм 1%";
    QTest::newRow("green") << "1"
                           << "2"
                           << "3"
                           << "00000"
                           << "1%" << 5 << "12,30 MОм 1%";
    QTest::newRow("blue") << "1"
                          << "2"
                          << "3"
                          << "000000"
                          << "1%" << 6 << "123,0 MОм 1%";
    // Ten characters reach ГОм, with the same three comma places as in the smaller units.
    QTest::newRow("violet") << "1"
                            << "2"
                            << "3"
                            << "0000000"
                            << "1%" << 7 << "1,230 ГОм 1%";
    QTest::newRow("grey") << "1"
                          << "2"
                          << "3"
                          << "00000000"
                          << "1%" << 8 << "12,30 ГОм 1%";
    QTest::newRow("white") << "1"
                           << "2"
                           << "3"
                           << "000000000"
                           << "1%" << 9 << "123,0 ГОм 1%";
    // Gold writes the first two digits, a comma and the third, without a padding zero: 123 * 0.1 =
    // 12,3.
    QTest::newRow("gold") << "1"
                          << "2"
                          << "3"
                          << "0.1"
                          << "1%" << 10 << "12,3 Ом 1%";
    // Silver puts the comma one place further left: 123 * 0.01 = 1,23.
    QTest::newRow("silver") << "1"
                            << "2"
                            << "3"
                            << "0.01"
                            << "1%" << 11 << "1,23 Ом 1%";

    // The third digit is a real 0 here: 470 * 100 = 47000, five characters, so 47,00.
    QTest::newRow("yellow-violet-black-red-gold") << "4"
                                                  << "7"
                                                  << "0"
                                                  << "00"
                                                  << "5%" << 2 << "47,00 кОм 5%";
    QTest::newRow("brown-black-black-red-brown") << "1"
                                                 << "0"
                                                 << "0"
                                                 << "00"
                                                 << "1%" << 2 << "10,00 кОм 1%";
    // The comma replaces the full stop in the value only; the tolerance text passes through
    // unchanged.
    QTest::newRow("tolerance keeps its full stop") << "1"
                                                   << "2"
                                                   << "3"
                                                   << "00"
                                                   << "0.5%" << 2 << "12,30 кОм 0.5%";

    QTest::newRow("nothing chosen") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "" << -1 << kNoChange;
    // A single character is too short for a line, so the old one stays. Two are enough, as the
    // next row shows.
    QTest::newRow("one digit only") << "7"
                                    << ""
                                    << ""
                                    << ""
                                    << "" << -1 << kNoChange;
    // The space after the unit is written even when no tolerance follows, so the expected text has
    // to end in one.
    QTest::newRow("two digits only, ends in the unit's space") << "1"
                                                               << "2"
                                                               << ""
                                                               << ""
                                                               << "" << -1 << "12 Ом ";
    // Gold and silver are handled by position before length matters: with no digits the comma and
    // the unit are still written, where an ordinary multiplier would give no line.
    QTest::newRow("gold with no digits") << ""
                                         << ""
                                         << ""
                                         << "0.1"
                                         << "5%" << 10 << ", Ом 5%";
    QTest::newRow("silver with no digits") << ""
                                           << ""
                                           << ""
                                           << "0.01"
                                           << "" << 11 << ", Ом ";
    // Position 10 with empty multiplier text still yields 12,3; going by the length of "123" would
    // give 123 ohms.
    QTest::newRow("gold position decides, not its text") << "1"
                                                         << "2"
                                                         << "3"
                                                         << ""
                                                         << "" << 10 << "12,3 Ом ";
    // Without the gold position "0.1" is just three more characters: "1230.1" has six, which means
    // three digits before the comma and кОм.
    QTest::newRow("gold text without gold position counts as length") << "1"
                                                                      << "2"
                                                                      << "3"
                                                                      << "0.1"
                                                                      << "" << -1 << "123,0 кОм ";
    // Three digits and ten zeros make thirteen characters, one past the longest length that gives
    // a line.
    QTest::newRow("thirteen characters") << "1"
                                         << "2"
                                         << "3"
                                         << "0000000000"
                                         << "1%" << 9 << kNoChange;
    // Characters are code points: a two-byte letter counts once.
    QTest::newRow("counted in characters") << "ж"
                                           << "1"
                                           << ""
                                           << ""
                                           << "" << -1 << "ж1 Ом ";
    // Four characters select the кОм form; a count of bytes would be eight and select a larger
    // unit. The last figure is a fixed 0, not the fourth character, so ю does not appear.
    QTest::newRow("four characters in eight bytes") << "ж"
                                                    << "ё"
                                                    << "я"
                                                    << "ю"
                                                    << "" << 3 << "ж,ёя0 кОм ";
}

// QFETCH looks a column up by the name of the variable, so these names must match the column names
// in the data slot exactly.
void TestResultComposer::fiveBands()
{
    QFETCH(QString, D1);
    QFETCH(QString, D2);
    QFETCH(QString, D3);
    QFETCH(QString, M);
    QFETCH(QString, T);
    QFETCH(int, multiplierPosition);
    QFETCH(QString, expected);

    QCOMPARE(
        Shown(ComposeFiveBand(Utf8(D1), Utf8(D2), Utf8(D3), Utf8(M), Utf8(T), multiplierPosition)),
        expected);
}

void TestResultComposer::fourBands_data()
{
    QTest::addColumn<QString>("D1");
    QTest::addColumn<QString>("D2");
    QTest::addColumn<QString>("M");
    QTest::addColumn<QString>("T");
    QTest::addColumn<int>("multiplierPosition");
    QTest::addColumn<QString>("expected");

    // Yellow-violet, gold tolerance, through every multiplier.
    QTest::newRow("black") << "4"
                           << "7"
                           << ""
                           << "5%" << 0 << "47 Ом 5%";
    // Three characters stay in ohms and get no comma: "470" is written as it is.
    QTest::newRow("brown") << "4"
                           << "7"
                           << "0"
                           << "5%" << 1 << "470 Ом 5%";
    // Four bands have two significant digits, so one padding zero is written where five bands show
    // their third digit: 4700 ohms is 4,70 кОм.
    QTest::newRow("red") << "4"
                         << "7"
                         << "00"
                         << "5%" << 2 << "4,70 кОм 5%";
    QTest::newRow("orange") << "4"
                            << "7"
                            << "000"
                            << "5%" << 3 << "47,0 кОм 5%";
    // Six characters put three figures before the comma, and the zero after it is kept: 470,0
    // rather than 470.
    QTest::newRow("yellow") << "4"
                            << "7"
                            << "0000"
                            << "5%" << 4 << "470,0 кОм 5%";
    QTest::newRow("green") << "4"
                           << "7"
                           << "00000"
                           << "5%" << 5 << "4,70 MОм 5%";
    QTest::newRow("blue") << "4"
                          << "7"
                          << "000000"
                          << "5%" << 6 << "47,0 MОм 5%";
    QTest::newRow("violet") << "4"
                            << "7"
                            << "0000000"
                            << "5%" << 7 << "470,0 MОм 5%";
    QTest::newRow("grey") << "4"
                          << "7"
                          << "00000000"
                          << "5%" << 8 << "4,70 ГОм 5%";
    QTest::newRow("white") << "4"
                           << "7"
                           << "000000000"
                           << "5%" << 9 << "47,0 ГОм 5%";
    QTest::newRow("gold") << "4"
                          << "7"
                          << "0.1"
                          << "5%" << 10 << "4,7 Ом 5%";
    // With two digits silver goes below one ohm, so a leading zero is written: 47 * 0.01 = 0,47.
    QTest::newRow("silver") << "4"
                            << "7"
                            << "0.01"
                            << "5%" << 11 << "0,47 Ом 5%";

    QTest::newRow("red-red-silver, silver tolerance") << "2"
                                                      << "2"
                                                      << "0.01"
                                                      << "10%" << 11 << "0,22 Ом 10%";
    QTest::newRow("nothing chosen") << ""
                                    << ""
                                    << ""
                                    << "" << -1 << kNoChange;
    // Two digits and ten zeros make twelve characters, the longest length that still gives a line.
    // The position is -1, so the text alone decides.
    QTest::newRow("twelve characters") << "4"
                                       << "7"
                                       << "0000000000"
                                       << "" << -1 << "470,0 ГОм ";
    QTest::newRow("thirteen characters") << "4"
                                         << "7"
                                         << "00000000000"
                                         << "" << -1 << kNoChange;
    // The leading "0," is fixed text in the four-band silver form and remains when both digits are
    // empty; the five-band form has no such zero.
    QTest::newRow("silver with no digits") << ""
                                           << ""
                                           << "0.01"
                                           << "" << 11 << "0, Ом ";
}

// Calls the composer directly with the row's texts, so combinations that no list of colours could
// offer can be tested too.
void TestResultComposer::fourBands()
{
    QFETCH(QString, D1);
    QFETCH(QString, D2);
    QFETCH(QString, M);
    QFETCH(QString, T);
    QFETCH(int, multiplierPosition);
    QFETCH(QString, expected);

    QCOMPARE(Shown(ComposeFourBand(Utf8(D1), Utf8(D2), Utf8(M), Utf8(T), multiplierPosition)),
             expected);
}

void TestResultComposer::everyCompleteChoiceReadsBackAsItsValue()
{
    for (const int bands : {3, 4, 5, 6}) {
        int checked = 0;
        // The counter rises before the early return, so it still covers all choices after a
        // failure. A failing QVERIFY2 in the lambda leaves only the lambda, and the walk goes on
        // to the next choice.
        ForEachCompleteChoice(bands, [&, bands = bands](const Positions &p) {
            ++checked;
            if (QTest::currentTestFailed()) {
                return; // the first failure is the one to read
            }
            const auto line = tsvetolin::ComposeBands(p, bands);
            // The message is built before the first check, so a failure names the choice even when
            // there is no line to show.
            const QByteArray context = QByteArray::number(bands) + " bands, figures " +
                                       QByteArray::number(ChoiceFigures(p, bands)) +
                                       ", multiplier " + QByteArray::number(p[3]) + ": " +
                                       (line ? QByteArray::fromStdString(*line) : "no result");
            QVERIFY2(line.has_value(), context.constData());
            // The line is parsed back into a number and compared with one derived from the
            // positions, so a wrong unit or comma shows up as a wrong value, not just as different
            // text.
            const auto read = Read(*line);
            QVERIFY2(read.has_value(), context.constData());
            const Ohms expected = ChoiceOhms(p, bands);
            QVERIFY2(read->ohms == expected,
                     (context + " reads back as " + QByteArray::fromStdString(read->ohms.Text()) +
                      ", the colours stand for " + QByteArray::fromStdString(expected.Text()))
                         .constData());
            // Three bands have no tolerance colour, so p[4] must not be looked up for them; the
            // fixed 20% takes its place.
            std::string tail = bands == 3 ? "20%" : Fragment(Band::Tolerance, p[4]);
            if (bands == 6) {
                tail += ", ТКС " + Fragment(Band::TemperatureCoefficient, p[5]);
            }
            QVERIFY2(read->tolerance == tail, context.constData());
            // The unit keeps the written number between 1 and 999.
            QVERIFY2(read->mantissa >= 1, context.constData());
            // Dividing by ten once per decimal leaves the part before the comma: 4,70 is mantissa
            // 470 with 2 decimals and gives 4.
            std::int64_t whole = read->mantissa;
            for (int d = 0; d < read->decimals; ++d) {
                whole /= 10;
            }
            QVERIFY2(whole < 1000, context.constData());
            // Plain ohms may fall below one, since no smaller unit is used: 0,47 has mantissa 47
            // with 2 decimals and gives 0. Larger units must show at least 1.
            QVERIFY2(read->unitPower == 0 || whole >= 1, context.constData());
        });
        // Without this count the test would also pass if the walk visited no choices or skipped
        // some.
        QCOMPARE(checked, CompleteChoiceCount(bands));
    }
    // A band its count uses without a colour leaves the line as it is; a six-band coefficient
    // may be left out.
    QCOMPARE(Shown(tsvetolin::ComposeBands({0, 0, -1, 2, 0, -1}, 5)), kNoChange);
    // The missing tolerance matters with four bands, although both digits and the multiplier are
    // there.
    QCOMPARE(Shown(tsvetolin::ComposeBands({0, 0, 0, 2, -1, -1}, 4)), kNoChange);
    // Every position is filled, so it is the unsupported count of 7 that gives no result.
    QCOMPARE(Shown(tsvetolin::ComposeBands({0, 0, 0, 2, 0, 0}, 7)), kNoChange);
    // Position 0 is 1 for the first digit and 0 for the next two: 100 * 100 = 10000 ohms, and no
    // coefficient is added.
    QCOMPARE(Shown(tsvetolin::ComposeBands({0, 0, 0, 2, 0, -1}, 6)),
             QStringLiteral("10,00 кОм 1%"));
    // Position 3 of the first digit is 4 and position 7 of the second is 7. The third digit's
    // position is ignored and the missing tolerance does no harm: 47 * 100 = 4700 ohms.
    QCOMPARE(Shown(tsvetolin::ComposeBands({3, 7, 5, 2, -1, -1}, 3)),
             QStringLiteral("4,70 кОм 20%"));
}

// No application object is created, which suffices because the tests work on strings and numbers
// without widgets or events.
QTEST_APPLESS_MAIN(TestResultComposer)
#include "tst_result_composer.moc"
