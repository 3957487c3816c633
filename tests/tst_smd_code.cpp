/*
 * Feeds typed SMD resistor codes to ReadSmdCode and SmdRefusal and compares what comes back with
 * fixed Russian text. The two functions are checked as a pair: a code that has readings must have
 * an empty refusal, and a refused one must have no readings. Qt Test runs each slot ending in
 * _data first and then its partner once per row. A separate sweep works out the EIA-96 values by
 * integer arithmetic instead of from a table of strings. The tests share no state, so rows can be
 * added or reordered freely.
 */
#include "core/smd_code.h"

#include "core/e_series.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// Keeps the order in which the readings came, so comparing two lists checks their number, text and
// order together.
QStringList Shown(const std::vector<tsvetolin::SmdReading> &readings)
{
    QStringList lines;
    for (const auto &reading : readings) {
        lines << QString::fromStdString(reading.value + " — " + reading.kind);
    }
    return lines;
}

// "3,01 Ом 1%" in micro-ohms, read back independently of how the code writes it.
std::optional<std::int64_t> MicroOhms(const std::string &value)
{
    // The figures are gathered as if there were no comma: "3,01" gives number 301 and decimals 2.
    // With unit "Ом" the last loop then runs 0 + 6 - 2 = 4 times and yields 3 010 000. Integers
    // keep the later comparison exact.
    std::int64_t number = 0;
    int decimals = 0;
    bool comma = false;
    std::size_t i = 0;
    for (; i < value.size() && value[i] != ' '; ++i) {
        if (value[i] == ',') {
            comma = true;
        } else {
            number = number * 10 + (value[i] - '0');
            // The bool adds 0 before the comma and 1 after it, so just the figures behind the
            // comma are counted.
            decimals += comma;
        }
    }
    // The unit lies between the first and second space. With no second space, find gives npos and
    // substr stops at the end of the string. The value must hold at least one space, or the start
    // position is past the end and substr throws.
    const std::string unit = value.substr(i + 1, value.find(' ', i + 1) - i - 1);
    // The mega unit mixes a Latin M with Cyrillic "Ом", as the expected readings do. An
    // all-Cyrillic spelling would look the same and not match.
    int power = unit == "Ом" ? 0 : unit == "кОм" ? 3 : unit == "MОм" ? 6 : unit == "ГОм" ? 9 : -1;
    // An unknown unit gives an empty optional, which equals no number, so the caller's comparison
    // fails instead of passing by chance.
    if (power < 0) {
        return std::nullopt;
    }
    for (int p = 0; p < power + 6 - decimals; ++p) {
        number *= 10;
    }
    return number;
}

} // namespace

class TestSmdCode : public QObject
{
    Q_OBJECT

private slots:
    void codes_data();
    void codes();
    void everyEia96Code();
    void overlongFormsAreNoFigures();
    void refusals_data();
    void refusals();
};

// A row lists the complete answer for its code. The text also fixes the precision: "472" is 47 ×
// 10^2 and shows two figures, "4,7 кОм", while "4702" is 470 × 10^2 and shows three, "47,0 кОм".
void TestSmdCode::codes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("readings");

    QTest::newRow("three digits") << "472" << QStringList{"4,7 кОм — три цифры"};
    // The last digit is a power of ten, not a figure: 10 × 10^0 is 10 Ohm, not 100.
    QTest::newRow("three digits, 10 Ohm") << "100" << QStringList{"10 Ом — три цифры"};
    QTest::newRow("four digits") << "4702" << QStringList{"47,0 кОм — четыре цифры"};
    QTest::newRow("four digits, GOhm") << "9999" << QStringList{"999 ГОм — четыре цифры"};
    QTest::newRow("R inside") << "4R7" << QStringList{"4,7 Ом — R вместо запятой"};
    QTest::newRow("R first") << "R047" << QStringList{"0,047 Ом — R вместо запятой"};
    QTest::newRow("lower-case r") << "4r7" << QStringList{"4,7 Ом — R вместо запятой"};
    // Index 01 stands for 100 and C for 10^2, which makes 10 000 Ohm.
    QTest::newRow("EIA-96") << "01C" << QStringList{"10,0 кОм 1% — EIA-96"};
    QTest::newRow("EIA-96, lower-case letter") << "01c" << QStringList{"10,0 кОм 1% — EIA-96"};
    // The code fits two forms, and both readings must come back, the one with R as the comma
    // first. As EIA-96, index 47 is 301 and R is 10^-2, hence 3,01 Ohm.
    QTest::newRow("both R and EIA-96")
        << "47R" << QStringList{"47 Ом — R вместо запятой", "3,01 Ом 1% — EIA-96"};
    QTest::newRow("68C") << "68C" << QStringList{"49,9 кОм 1% — EIA-96"};
    QTest::newRow("25X") << "25X" << QStringList{"17,8 Ом 1% — EIA-96"};
    QTest::newRow("85X") << "85X" << QStringList{"75,0 Ом 1% — EIA-96"};
    QTest::newRow("02C") << "02C" << QStringList{"10,2 кОм 1% — EIA-96"};
    QTest::newRow("01A") << "01A" << QStringList{"100 Ом 1% — EIA-96"};
    // Latin and Cyrillic letters look alike here but are different characters, so each needs its
    // own row. Retyping a row with the other keyboard layout would silently test the same thing
    // twice.
    QTest::newRow("Latin K") << "4K7" << QStringList{"4,7 кОм — буква вместо запятой"};
    QTest::newRow("Cyrillic К") << "4К7" << QStringList{"4,7 кОм — буква вместо запятой"};
    // 0,47 kOhm is shown in the smaller unit, as 470 Ohm.
    QTest::newRow("Cyrillic К first") << "К47" << QStringList{"470 Ом — буква вместо запятой"};
    QTest::newRow("Cyrillic М") << "1М5" << QStringList{"1,5 MОм — буква вместо запятой"};
    QTest::newRow("Latin M") << "1M5" << QStringList{"1,5 MОм — буква вместо запятой"};
    QTest::newRow("Cyrillic Г") << "2Г2" << QStringList{"2,2 ГОм — буква вместо запятой"};
    QTest::newRow("Cyrillic Е for R") << "4Е7" << QStringList{"4,7 Ом — буква вместо запятой"};
    QTest::newRow("lower-case k") << "4k7" << QStringList{"4,7 кОм — буква вместо запятой"};
    QTest::newRow("spaces around") << " 472 " << QStringList{"4,7 кОм — три цифры"};
    // Every figure zero is a jumper, whatever the multiplier figure or R says.
    for (const char *jumper : {"0", "00", "000", "0000", "0R", "0R0", "001", "005", "0005", "0009",
                               "00R", "R0", "0r00"}) {
        // The code doubles as the row name. "00R" has the shape of an EIA-96 code too, but index
        // 00 does not exist, so the jumper is its one reading.
        QTest::newRow(jumper) << jumper << QStringList{"0 Ом — перемычка"};
    }
    // Pasted text brings line ends and no-break spaces along.
    QTest::newRow("a trailing newline") << "472\n" << QStringList{"4,7 кОм — три цифры"};
    QTest::newRow("CR LF") << "4R7\r\n" << QStringList{"4,7 Ом — R вместо запятой"};
    QTest::newRow("no-break and narrow spaces")
        << "\u00A0\u2009472\u202F" << QStringList{"4,7 кОм — три цифры"};
    QTest::newRow("a tab") << "\t01C" << QStringList{"10,0 кОм 1% — EIA-96"};
    // Invisible characters pasted along are read past, as white space.
    QTest::newRow("zero-width characters inside")
        << "4\u200B7\u200D2\uFEFF" << QStringList{"4,7 кОм — три цифры"};
    QTest::newRow("a right-to-left override inside")
        << "47\u202E2" << QStringList{"4,7 кОм — три цифры"};
    QTest::newRow("zero-width around a letter")
        << "4\u200Bк\u200D7" << QStringList{"4,7 кОм — буква вместо запятой"};
}

void TestSmdCode::codes()
{
    QFETCH(QString, code);
    QFETCH(QStringList, readings);
    QCOMPARE(Shown(tsvetolin::ReadSmdCode(code.toStdString())), readings);
    QCOMPARE(QString::fromStdString(tsvetolin::SmdRefusal(code.toStdString())), QString());
}

// Goes through 96 indexes and 12 letters, 1152 codes. Some letters share a power (Y and R, X and
// S, B and H) and must give equal values.
void TestSmdCode::everyEia96Code()
{
    // Every index against the E96 list, every letter against its power of ten.
    const std::pair<QChar, int> letters[] = {{'Z', -3}, {'Y', -2}, {'R', -2}, {'X', -1},
                                             {'S', -1}, {'A', 0},  {'B', 1},  {'H', 1},
                                             {'C', 2},  {'D', 3},  {'E', 4},  {'F', 5}};
    const auto e96 = tsvetolin::SeriesValues(tsvetolin::Series::E96);
    // Guards the indexing below: QCOMPARE leaves the slot when the size differs, so e96 is not
    // read past its end.
    QCOMPARE(e96.size(), std::size_t(96));
    for (int index = 1; index <= 96; ++index) {
        for (const auto &[letter, power] : letters) {
            const QString code = QStringLiteral("%1%2").arg(index, 2, 10, QChar('0')).arg(letter);
            const auto readings = tsvetolin::ReadSmdCode(code.toStdString());
            // Searched by kind, not taken from the front, because a code such as 47R has another
            // reading before the EIA-96 one.
            const auto eia = std::find_if(readings.begin(), readings.end(),
                                          [](const auto &r) { return r.kind == "EIA-96"; });
            QVERIFY2(eia != readings.end(), qPrintable(code));
            // value = the E96 value as a three-figure number (100 … 976) × 10^power ohms,
            // here in micro-ohms.
            std::int64_t expected = e96[std::size_t(index - 1)];
            // Index 47 with R starts at 301 and is multiplied 4 times to 3 010 000. The lowest
            // power, -3 for Z, still leaves three multiplications, so no division is needed.
            for (int p = 0; p < power + 6; ++p) {
                expected *= 10;
            }
            QVERIFY2(MicroOhms(eia->value) == expected,
                     qPrintable(code + " " + QString::fromStdString(eia->value)));
            // Three figures, as the list has them, and the tolerance of the series.
            QVERIFY2(QString::fromStdString(eia->value).endsWith(QStringLiteral(" 1%")),
                     qPrintable(code));
        }
    }
    // The two indexes just outside 1 to 96.
    QVERIFY(tsvetolin::ReadSmdCode("00C").empty());
    QVERIFY(tsvetolin::ReadSmdCode("97C").empty());
}

// Three kinds of answer: empty text when nothing visible was typed, a quoted character when one
// does not belong in a code, and the bare sentence when the characters are fine but their
// arrangement is not.
void TestSmdCode::refusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << "   "
                           << "";
    QTest::newRow("a foreign letter") << "47Q"
                                      << "Не код SMD-резистора: «Q»";
    // Case matters for this letter: "1M5" is mega and accepted, while a small m means milli and is
    // refused with its own wording. Folding case before the check would turn one into the other.
    QTest::newRow("milli") << "4m7"
                           << "Не код SMD-резистора: «m» — милли";
    QTest::newRow("Cyrillic milli") << "4м7"
                                    << "Не код SMD-резистора: «м» — милли";
    QTest::newRow("five digits") << "12345"
                                 << "Не код SMD-резистора";
    QTest::newRow("two letters") << "4R7R"
                                 << "Не код SMD-резистора";
    QTest::newRow("index past 96") << "97C"
                                   << "Не код SMD-резистора";
    // Of several foreign letters the first alone is quoted.
    QTest::newRow("a word") << "привет"
                            << "Не код SMD-резистора: «п»";
    QTest::newRow("R alone") << "R"
                             << "Не код SMD-резистора";
    QTest::newRow("a newline inside") << "47\n2"
                                      << "Не код SMD-резистора: «\uFFFD»";
    QTest::newRow("only invisible characters") << "\u200B\u2060\uFEFF"
                                               << "";
    QTest::newRow("an invisible character before a foreign letter") << "47\u200BQ"
                                                                    << "Не код SMD-резистора: «Q»";
    // Here U+00FF is a real character and reaches the reader as valid UTF-8, so it is quoted as
    // itself. A raw FF byte is tested in overlongFormsAreNoFigures.
    QTest::newRow("a Latin-1 letter")
        << QString::fromLatin1("4\xff") << "Не код SMD-резистора: «ÿ»";
}

void TestSmdCode::refusals()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    // Holds for blank input as well, which has neither a reading nor a message.
    QVERIFY(tsvetolin::ReadSmdCode(code.toStdString()).empty());
    QCOMPARE(QString::fromStdString(tsvetolin::SmdRefusal(code.toStdString())), message);
}

// The bytes go straight into std::string, because a QString would replace the ill-formed ones
// before the call. Some literals are split since a \x escape swallows following hex digits: "\x80"
// joined with "7" would be another escape.
void TestSmdCode::overlongFormsAreNoFigures()
{
    // "472" spelt with overlong two-byte forms, and the same with a surrogate: no figures. Bytes
    // that are no UTF-8 are no code either, and are named as the replacement character.
    for (const char *bytes : {"4\xff", "\xC0\xB4\xC0\xB7\xC0\xB2",
                              "4\xED\xA0\x80"
                              "7",
                              "\xE0\x80\xB4"
                              "72"}) {
        QVERIFY2(tsvetolin::ReadSmdCode(bytes).empty(), bytes);
        // However many bytes are broken, the message holds a single replacement character.
        QCOMPARE(QString::fromStdString(tsvetolin::SmdRefusal(bytes)),
                 QStringLiteral("Не код SMD-резистора: «\uFFFD»"));
    }
}

QTEST_MAIN(TestSmdCode)
#include "tst_smd_code.moc"
