/*
 * Pins the colour band lists down against copies written out by hand, then checks the lookups and
 * checks built on them. A position is an index into one band's list, so the order of a list
 * matters as much as its contents: the same colour sits at different positions in different lists.
 * The data-driven tests get their rows from the slot of the same name ending in _data, which Qt
 * Test runs first; in the lookup tests -1 stands for no answer. The remaining tests walk the lists
 * themselves and so also cover entries added later.
 */
#include "core/band_tables.h"
#include "core/marking.h"
#include "core/value_entry.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <climits>

using tsvetolin::Band;
using tsvetolin::BandFragment;
using tsvetolin::BandTable;

// Lets a Band travel through the test data columns, which keep their values as Qt meta types. The
// macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Band)

namespace {

QString ToQString(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null character. The bytes
    // are decoded as UTF-8, which the Cyrillic names and the degree sign need.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class TestBandTables : public QObject
{
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
    void outsideTheTable_data();
    void outsideTheTable();
    void blackMultiplierIsAnEmptyChoice();
    void aNameIsOneColourInEveryList();
    void typedFigures_data();
    void typedFigures();
    void numbersSayWhatFragmentsWrite();
    void missingBand_data();
    void missingBand();
    void factorWritten_data();
    void factorWritten();
    void valueRange();
};

void TestBandTables::tables_data()
{
    QTest::addColumn<Band>("band");
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<QStringList>("fragments");

    // Listed in the order of the figures, so the index of a colour is the figure it stands for.
    // Dropping the first entry with mid(1) shifts the positions by one: brown is position 0 among
    // first digits but position 1 among second digits.
    const QStringList digitColours{"чёрный",  "коричневый", "красный",    "оранжевый", "жёлтый",
                                   "зелёный", "синий",      "фиолетовый", "серый",     "белый"};
    const QStringList digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

    // No black in the first band: a value never starts with a zero.
    QTest::newRow("first digit") << Band::FirstDigit << digitColours.mid(1) << digits.mid(1);
    QTest::newRow("second digit") << Band::SecondDigit << digitColours << digits;
    QTest::newRow("third digit") << Band::ThirdDigit << digitColours << digits;
    // The fragments for black to white are the zeros written after the figures, so position n
    // holds n zeros. Gold and silver follow at positions 10 and 11 as fractions, since no run of
    // zeros can express them.
    QTest::newRow("multiplier") << Band::Multiplier
                                << (digitColours + QStringList{"золотистый", "серебристый"})
                                << QStringList{"",         "0",         "00",     "000",
                                               "0000",     "00000",     "000000", "0000000",
                                               "00000000", "000000000", "0.1",    "0.01"};
    // The order follows the colours and not the size of the tolerance: 5% and 10% come last
    // because gold and silver do.
    QTest::newRow("tolerance") << Band::Tolerance
                               << QStringList{"коричневый", "красный", "зелёный",    "синий",
                                              "фиолетовый", "серый",   "золотистый", "серебристый"}
                               << QStringList{"1%",   "2%",    "0.5%", "0.25%",
                                              "0.1%", "0.05%", "5%",   "10%"};
    // Black to grey only: mid(0, 9) leaves white out, as it has no coefficient.
    QTest::newRow("temperature coefficient")
        << Band::TemperatureCoefficient << digitColours.mid(0, 9)
        << QStringList{"250 ppm/°C", "100 ppm/°C", "50 ppm/°C", "15 ppm/°C", "25 ppm/°C",
                       "20 ppm/°C",  "10 ppm/°C",  "5 ppm/°C",  "1 ppm/°C"};
}

void TestBandTables::tables()
{
    QFETCH(Band, band);
    QFETCH(QStringList, colours);
    QFETCH(QStringList, fragments);

    // Both lists are collected whole before comparing, so an entry missing or added shows up as a
    // different length as well as a shifted text.
    QStringList gotColours;
    QStringList gotFragments;
    for (const auto &entry : BandTable(band)) {
        gotColours << ToQString(tsvetolin::ColourName(entry.colour));
        gotFragments << ToQString(entry.fragment);
    }
    QCOMPARE(gotColours, colours);
    QCOMPARE(gotFragments, fragments);

    // The selector reports positions into the same table that fills it.
    for (int position = 0; position < fragments.size(); ++position) {
        const auto fragment = BandFragment(band, position);
        QVERIFY(fragment.has_value());
        QCOMPARE(ToQString(*fragment), fragments[position]);
    }
}

void TestBandTables::outsideTheTable_data()
{
    QTest::addColumn<Band>("band");
    QTest::addColumn<int>("position");

    QTest::newRow("nothing chosen") << Band::FirstDigit << -1;
    QTest::newRow("nothing chosen, multiplier") << Band::Multiplier << -1;
    // The size of a list is its first invalid index. Taking it from the table keeps these rows on
    // the boundary when a list grows.
    const auto past = [](Band band) {
        return int(BandTable(band).size());
    };
    QTest::newRow("past first digit") << Band::FirstDigit << past(Band::FirstDigit);
    QTest::newRow("past second digit") << Band::SecondDigit << past(Band::SecondDigit);
    QTest::newRow("past third digit") << Band::ThirdDigit << past(Band::ThirdDigit);
    QTest::newRow("past multiplier") << Band::Multiplier << past(Band::Multiplier);
    QTest::newRow("past tolerance") << Band::Tolerance << past(Band::Tolerance);
    QTest::newRow("past coefficient")
        << Band::TemperatureCoefficient << past(Band::TemperatureCoefficient);
    // The two ends of int catch a lookup that narrows the position or does arithmetic on it before
    // checking its range.
    QTest::newRow("most negative") << Band::Tolerance << INT_MIN;
    QTest::newRow("largest") << Band::SecondDigit << INT_MAX;
    // Position 0 exists in each real list, so here the refusal has to come from the band itself.
    QTest::newRow("unknown band") << static_cast<Band>(7) << 0;
}

void TestBandTables::outsideTheTable()
{
    QFETCH(Band, band);
    QFETCH(int, position);
    QVERIFY(!BandFragment(band, position).has_value());
}

void TestBandTables::blackMultiplierIsAnEmptyChoice()
{
    // Black multiplies by one and adds no zeros, so its fragment is present but empty. A caller
    // must test has_value() and not emptiness to tell this choice from nothing chosen.
    const auto black = BandFragment(Band::Multiplier, 0);
    QVERIFY(black.has_value());
    QVERIFY(black->empty());
}

void TestBandTables::aNameIsOneColourInEveryList()
{
    // Moving a colour from one band's list to another's (reading from the other end) goes by
    // the colour: a name must stand for one colour everywhere, and no list may hold it twice.
    constexpr Band kBands[] = {Band::FirstDigit, Band::SecondDigit, Band::ThirdDigit,
                               Band::Multiplier, Band::Tolerance,   Band::TemperatureCoefficient};
    for (const Band a : kBands) {
        for (const Band b : kBands) {
            for (std::size_t i = 0; i < BandTable(a).size(); ++i) {
                for (std::size_t j = 0; j < BandTable(b).size(); ++j) {
                    const tsvetolin::BandEntry &x = BandTable(a)[i];
                    const tsvetolin::BandEntry &y = BandTable(b)[j];
                    const bool sameName =
                        tsvetolin::ColourName(x.colour) == tsvetolin::ColourName(y.colour);
                    // Checks both directions at once: equal names must mean equal colours, and
                    // different names different colours.
                    QCOMPARE(sameName, x.colour == y.colour);
                    // Matters only when a list is compared with itself: two different positions
                    // there may not hold the same colour. Pairs from different lists, and an entry
                    // against itself, pass by the first two conditions.
                    QVERIFY2(a != b || i == j || x.colour != y.colour,
                             tsvetolin::ColourName(x.colour).data());
                }
            }
        }
    }
}

void TestBandTables::typedFigures_data()
{
    // The expected number is a position and not the figure typed: "1" as a first digit gives 0,
    // because that list starts with brown, while "7" as a second digit gives 7.
    QTest::addColumn<Band>("band");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position"); // -1: stands for no entry

    QTest::newRow("first digit 1 is brown") << Band::FirstDigit << "1" << 0;
    QTest::newRow("first digit has no 0") << Band::FirstDigit << "0" << -1;
    QTest::newRow("second digit 0 is black") << Band::SecondDigit << "0" << 0;
    QTest::newRow("third digit 9 is white") << Band::ThirdDigit << "9" << 9;
    QTest::newRow("spaces around") << Band::SecondDigit << " 7 " << 7;
    QTest::newRow("two figures") << Band::SecondDigit << "12" << -1;
    QTest::newRow("tolerance 5%") << Band::Tolerance << "5%" << 6;
    QTest::newRow("tolerance 0.5%") << Band::Tolerance << "0.5%" << 2;
    QTest::newRow("tolerance with comma") << Band::Tolerance << "0,5%" << 2;
    QTest::newRow("tolerance without %") << Band::Tolerance << "0,25" << 3;
    QTest::newRow("tolerance 10") << Band::Tolerance << "10" << 7;
    QTest::newRow("tolerance not in the list") << Band::Tolerance << "3%" << -1;
    // "00" is the text of the red multiplier, and "50" below is the number of the red coefficient.
    // Both are still refused, so matching typed text against the fragments of these two lists
    // would break the rows.
    QTest::newRow("multiplier takes names only") << Band::Multiplier << "00" << -1;
    QTest::newRow("coefficient takes names only") << Band::TemperatureCoefficient << "50" << -1;
}

void TestBandTables::typedFigures()
{
    QFETCH(Band, band);
    QFETCH(QString, typed);
    QFETCH(int, position);
    // An empty result is folded into -1, which is no valid position, so one column covers both
    // outcomes.
    QCOMPARE(tsvetolin::PositionOfTyped(band, typed.toStdString()).value_or(-1), position);
}

// The numbers an entry carries and the text it writes are two forms of one thing: read the
// text here the long way and compare.
void TestBandTables::numbersSayWhatFragmentsWrite()
{
    for (const Band band : {Band::FirstDigit, Band::SecondDigit, Band::ThirdDigit}) {
        for (const auto &entry : BandTable(band)) {
            QCOMPARE(QString::number(entry.figure), ToQString(entry.fragment));
        }
    }
    for (const auto &entry : BandTable(Band::Multiplier)) {
        // A run of zeros is a power; gold and silver are the fractions 0.1 and 0.01.
        const QString text = ToQString(entry.fragment);
        // The point has to be looked for first, since the fractions contain zeros too. "0.1" has 3
        // characters and gives -1, "0.01" has 4 and gives -2, "000" gives 3 and the empty text
        // gives 0.
        const int power = text.contains(QLatin1Char('.')) ? -(int(text.size()) - 2)
                                                          : int(text.count(QLatin1Char('0')));
        QCOMPARE(entry.power, power);
        // The expected position is the distance of the entry from the start of the table. This
        // works only because entry is a reference into the table; a copy would have an unrelated
        // address.
        QCOMPARE(tsvetolin::PositionOfPower(entry.power),
                 int(&entry - BandTable(Band::Multiplier).data()));
    }
    for (const auto &entry : BandTable(Band::Tolerance)) {
        QString text = ToQString(entry.fragment);
        text.chop(1); // "%"
        // 0.25 becomes 25. Rounding is needed because fractions such as 0.05 have no exact binary
        // form, so the product may miss the whole number slightly.
        QCOMPARE(qRound(text.toDouble() * 100), entry.toleranceHundredths);
    }
    for (const auto &entry : BandTable(Band::TemperatureCoefficient)) {
        QCOMPARE(ToQString(entry.fragment), QString::number(entry.ppm) + QStringLiteral(" ppm/°C"));
    }
}

void TestBandTables::missingBand_data()
{
    // The six positions stand in the order first, second and third digit, multiplier, tolerance,
    // coefficient, whatever the band count. Bands that a count does not use may stay at none.
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("missing"); // a Band, or -1 for none
    QTest::addColumn<bool>("complete");
    using tsvetolin::Marking;
    const int none = Marking::kNone;
    QTest::newRow("five, all chosen") << 5 << QList<int>{0, 0, 0, 2, 0, none} << -1 << true;
    // With several bands open, the first one in reading order is the one reported.
    QTest::newRow("five, nothing")
        << 5 << QList<int>{none, none, none, none, none, none} << int(Band::FirstDigit) << false;
    QTest::newRow("five, tolerance only")
        << 5 << QList<int>{0, 0, 0, 2, none, none} << int(Band::Tolerance) << false;
    QTest::newRow("four needs no third") << 4 << QList<int>{0, 0, none, 2, 0, none} << -1 << true;
    QTest::newRow("three needs no tolerance")
        << 3 << QList<int>{0, 0, none, 2, none, none} << -1 << true;
    QTest::newRow("six, coefficient may be left out")
        << 6 << QList<int>{0, 0, 0, 2, 0, none} << -1 << true;
    const int pastMultipliers = int(BandTable(Band::Multiplier).size());
    QTest::newRow("past the list")
        << 4 << QList<int>{0, 0, none, pastMultipliers, 0, none} << int(Band::Multiplier) << false;
    QTest::newRow("kept is no colour")
        << 4 << QList<int>{0, Marking::kKeep, none, 2, 0, none} << int(Band::SecondDigit) << false;
    // No band is reported missing, yet the marking is not complete. A caller therefore can't
    // replace IsComplete by a check that MissingBand found nothing.
    QTest::newRow("no such band count") << 7 << QList<int>{0, 0, 0, 2, 0, 0} << -1 << false;
}

void TestBandTables::missingBand()
{
    QFETCH(int, bandCount);
    QFETCH(QList<int>, positions);
    QFETCH(int, missing);
    QFETCH(bool, complete);
    tsvetolin::Marking marking;
    marking.bandCount = bandCount;
    // Copies without a bounds check, so a row may not list more positions than the marking holds.
    // The rows above list six each.
    std::copy(positions.begin(), positions.end(), marking.positions.begin());
    const auto found = tsvetolin::MissingBand(marking);
    QCOMPARE(found ? int(*found) : -1, missing);
    QCOMPARE(tsvetolin::IsComplete(marking), complete);
}

void TestBandTables::factorWritten_data()
{
    QTest::addColumn<int>("power");
    QTest::addColumn<QString>("written");
    // Up to a thousand the factor is written out; from 10⁴ on it becomes a power with superscript
    // figures. Fractions are written out with a decimal comma, unlike the fragments, which use a
    // point.
    QTest::newRow("one") << 0 << "1";
    QTest::newRow("thousand") << 3 << "1000";
    QTest::newRow("ten thousand") << 4 << "10⁴";
    QTest::newRow("giga") << 9 << "10⁹";
    QTest::newRow("two figures up") << 12 << "10¹²";
    QTest::newRow("tenth") << -1 << "0,1";
    QTest::newRow("hundredth") << -2 << "0,01";
    QTest::newRow("thousandth") << -3 << "0,001";
}

// The tooltip writes any factor the multiplier list may hold, not only today's.
void TestBandTables::factorWritten()
{
    QFETCH(int, power);
    QFETCH(QString, written);
    QCOMPARE(ToQString(tsvetolin::FactorWritten(power)), written);
}

// The range follows from the lists: silver and white with the smallest and largest figures.
void TestBandTables::valueRange()
{
    // The smallest value is 1 and 0 with silver, 10 × 0.01 = 0.1 ohm. The largest is 999 with
    // white, 999 × 10^9 ohms, which makes 999 ГОм.
    QCOMPARE(tsvetolin::SmallestPower(), -2);
    QCOMPARE(tsvetolin::LargestPower(), 9);
    QCOMPARE(ToQString(tsvetolin::SmallestValueWritten()), QStringLiteral("0,1 Ом"));
    QCOMPARE(ToQString(tsvetolin::LargestValueWritten()), QStringLiteral("999 ГОм"));
}

// No application object is created: the functions tested need neither an event loop nor a window.
QTEST_APPLESS_MAIN(TestBandTables)
#include "tst_band_tables.moc"
