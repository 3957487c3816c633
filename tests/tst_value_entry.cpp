/*
 * Checks how ReadValueEntry turns a typed resistance into colour bands or into a message. Tables
 * cover accepted spellings, refusals, changes of the band count, the nearest standard values and
 * ill-formed UTF-8. Most of them compare the chosen bands as one compact string made by Choice,
 * next to the exact message. The last test goes the other way: it composes the text for complete
 * choices, types it back and expects the same bands. No state passes from one test to another.
 */
#include "core/value_entry.h"

#include "core/band_tables.h"
#include "core/result_composer.h"
#include "complete_choices.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <array>
#include <string>

using tsvetolin::Band;

Q_DECLARE_METATYPE(std::string)

namespace {

using tsvetolin::EntryOutcome;

// An accepted value's answer: a note when the band count had to change, none otherwise.
EntryOutcome AcceptedOutcome(const QString &message)
{
    // The outcome is derived from the expected message, so the tables need no column for it. This
    // works for accepted values alone: a refusal has a message too, but another outcome.
    return message.isEmpty() ? EntryOutcome::Shown : EntryOutcome::BandCountChanged;
}

// Packs the result into one line such as "4: 3 7 -1 2 6", so a failed comparison prints the whole
// choice. The number in front tells two figures from three, not the band count: a three-band
// result also starts with "4:" and a six-band one with "5:". The count itself is compared in
// bandModes.
QString Choice(const tsvetolin::ValueEntryResult &result)
{
    if (!result.choice) {
        return QStringLiteral("<none>");
    }
    // The five bands a value sets, each a position or -1 where the band is kept as it is (the
    // coefficient is always kept).
    QStringList positions;
    // The sixth position is left out here; everyCompleteChoiceTypedBack compares all six.
    for (std::size_t k = 0; k < 5; ++k) {
        const int p = result.choice->positions[k];
        // Written as -1 whatever number kKeep has, so the expected strings do not depend on that
        // constant.
        positions << QString::number(p == tsvetolin::Marking::kKeep ? -1 : p);
    }
    // Two figures or three, as four and five bands have them.
    return (result.choice->positions[2] < 0 ? QStringLiteral("4: ") : QStringLiteral("5: ")) +
           positions.join(QLatin1Char(' '));
}

} // namespace

class TestValueEntry : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void bandModes_data();
    void bandModes();
    void nearestFollowChosenTolerance_data();
    void nearestFollowChosenTolerance();
    void illFormedBytes_data();
    void illFormedBytes();
    void everyCompleteChoiceTypedBack();
};

// In the first row 4,7 kOhm is 47 × 10^2: figure 4 is position 3, figure 7 is position 7, the
// third figure is kept, the multiplier is position 2 and 5% is position 6. Without a typed
// tolerance the last number is -1, meaning the present colour stays.
void TestValueEntry::accepted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("bandsNow");
    QTest::addColumn<QString>("choice"); // mode: positions of the five bands
    QTest::addColumn<QString>("message");

    // Figures: yellow 3, violet 7 (first list has no black: position = figure - 1).
    QTest::newRow("RKM, Cyrillic k") << "4к7 5%" << 4 << "4: 3 7 -1 2 6"
                                     << "";
    QTest::newRow("RKM, Latin K") << "4K7" << 4 << "4: 3 7 -1 2 -1"
                                  << "";
    // 2,2 is 22 × 0,1 and 0,1 is multiplier position 10. In the next row 0,47 is 47 × 0,01,
    // position 11. For larger values the position equals the power of ten, as in 330 = 33 × 10^1.
    QTest::newRow("R for the point") << "2R2" << 4 << "4: 1 2 -1 10 -1"
                                     << "";
    QTest::newRow("R first") << "R47" << 4 << "4: 3 7 -1 11 -1"
                             << "";
    QTest::newRow("Cyrillic Е") << "4Е7" << 4 << "4: 3 7 -1 10 -1"
                                << "";
    QTest::newRow("mega") << "1M5" << 4 << "4: 0 5 -1 5 -1"
                          << "";
    // The three mega rows differ in the alphabet of the M. Both letters must lead to the same
    // bands, here 22 × 10^5, so keep the layouts apart when editing.
    QTest::newRow("Cyrillic М with unit") << "2,2 МОм" << 4 << "4: 1 2 -1 5 -1"
                                          << "";
    QTest::newRow("Latin M with unit") << "1 MОм" << 4 << "4: 0 0 -1 5 -1"
                                       << "";
    // 4,7 GOhm with two figures is 47 × 10^8, hence position 8 and not 9.
    QTest::newRow("giga, Cyrillic") << "4Г7" << 4 << "4: 3 7 -1 8 -1"
                                    << "";
    QTest::newRow("R after the figures") << "330R" << 4 << "4: 2 3 -1 1 -1"
                                         << "";
    QTest::newRow("letter after a comma") << "4,7к" << 4 << "4: 3 7 -1 2 -1"
                                          << "";
    QTest::newRow("point, space, letter") << "4.7 k" << 4 << "4: 3 7 -1 2 -1"
                                          << "";
    QTest::newRow("kilo-ohm with space") << "4,7 кОм" << 4 << "4: 3 7 -1 2 -1"
                                         << "";
    QTest::newRow("ohms without space") << "470Ом" << 4 << "4: 3 7 -1 1 -1"
                                        << "";
    QTest::newRow("lower-case ом") << "470 ом" << 4 << "4: 3 7 -1 1 -1"
                                   << "";
    QTest::newRow("omega") << "470Ω" << 4 << "4: 3 7 -1 1 -1"
                           << "";
    QTest::newRow("ohm sign") << "470 Ω" << 4 << "4: 3 7 -1 1 -1"
                              << "";
    QTest::newRow("ohm in Latin") << "470 ohm" << 4 << "4: 3 7 -1 1 -1"
                                  << "";
    QTest::newRow("Ohm with capital") << "4.7kOhm" << 4 << "4: 3 7 -1 2 -1"
                                      << "";
    QTest::newRow("plain number") << "470" << 4 << "4: 3 7 -1 1 -1"
                                  << "";
    QTest::newRow("decimal comma") << "0,22" << 4 << "4: 1 2 -1 11 -1"
                                   << "";
    // The tolerance is stored as a position in the tolerance list, not as a percentage: 1% is 0,
    // 0,5% is 2 and 5% is 6.
    QTest::newRow("plus-minus tolerance") << "10k ±1%" << 4 << "4: 0 0 -1 3 0"
                                          << "";
    QTest::newRow("tolerance with comma") << "10k 0,5%" << 4 << "4: 0 0 -1 3 2"
                                          << "";
    QTest::newRow("tolerance, space before %") << "10k 0.5 %" << 4 << "4: 0 0 -1 3 2"
                                               << "";
    QTest::newRow("spaces around") << "  4к7  " << 4 << "4: 3 7 -1 2 -1"
                                   << "";
    // A zero at the end of the fraction is no third figure, so "4,70" stays with four bands,
    // unlike "4к75" below.
    QTest::newRow("trailing zeros are fine") << "4,70 кОм" << 4 << "4: 3 7 -1 2 -1"
                                             << "";
    // Digit grouping, as Russian writes numbers, and white space pasted along.
    QTest::newRow("grouped with a space") << "1 500" << 4 << "4: 0 5 -1 2 -1"
                                          << "";
    QTest::newRow("grouped with a no-break space") << "1\u00A0500 Ом" << 4 << "4: 0 5 -1 2 -1"
                                                   << "";
    // Groups can repeat: 1 000 000 is 10 × 10^5.
    QTest::newRow("two groups, narrow spaces") << "1\u202F000\u202F000" << 4 << "4: 0 0 -1 5 -1"
                                               << "";
    // "000" joins the number because it has exactly three digits. "1%" does not, and is left to be
    // read as the tolerance.
    QTest::newRow("grouped, then a tolerance") << "10 000 1%" << 4 << "4: 0 0 -1 3 0"
                                               << "";
    QTest::newRow("ohms") << "470 ohms" << 4 << "4: 3 7 -1 1 -1"
                          << "";
    QTest::newRow("Ohms after k") << "4.7kOhms" << 4 << "4: 3 7 -1 2 -1"
                                  << "";
    QTest::newRow("pasted with a newline") << "4к7 5%\n"
                                           << 4 << "4: 3 7 -1 2 6"
                                           << "";
    QTest::newRow("pasted with CR LF and spaces") << "\u2009 4к7\u00A0\r\n"
                                                  << 4 << "4: 3 7 -1 2 -1"
                                                  << "";
    QTest::newRow("tab and narrow space around") << "\t470\u202F" << 4 << "4: 3 7 -1 1 -1"
                                                 << "";
    // Invisible characters pasted along from a web page or a chat are read past, as white space.
    QTest::newRow("zero-width characters inside")
        << "4\u200Bк\u200D7\uFEFF 5%" << 4 << "4: 3 7 -1 2 6"
        << "";
    QTest::newRow("bidirectional marks around")
        << "\u2066\u200E4,7\u2060 кОм\u2069\u202C" << 4 << "4: 3 7 -1 2 -1"
        << "";
    // Band mode kept where it can, switched where it must.
    QTest::newRow("five bands kept") << "4к7" << 5 << "5: 3 7 0 1 -1"
                                     << "";
    // 475 needs a third figure, and with it the multiplier drops from 10^2 to 10^1. The message
    // tells the user why the mode changed.
    QTest::newRow("three figures switch to five") << "4к75" << 4 << "5: 3 7 5 1 -1"
                                                  << "Нужны три значащие цифры: включены 5 полос";
    // With three figures the smallest value is 100 × 0,01 = 1 Ohm, so 0,47 fits two figures alone,
    // as 47 × 0,01.
    QTest::newRow("below five's range switch to four") << "0,47" << 5 << "4: 3 7 -1 11 -1"
                                                       << "Включены 4 полосы";
    // 470 has two significant figures, but 47 would need 10^10 and the multipliers end at 10^9. As
    // 470 × 10^9 it fits five bands.
    QTest::newRow("above four's range switch to five")
        << "470G" << 4 << "5: 3 7 0 9 -1"
        << "Нужны три значащие цифры: включены 5 полос";
    // The ends of the ranges.
    QTest::newRow("0,10 Ом four") << "0,10 Ом" << 4 << "4: 0 0 -1 11 -1"
                                  << "";
    // Two figures reach from 10 × 0,01 = 0,1 Ohm to 99 × 10^9, three from 100 × 0,01 = 1 Ohm to
    // 999 × 10^9. The rows here sit on or next to these limits, and none may cause a switch.
    QTest::newRow("0,99 Ом four") << "0,99 Ом" << 4 << "4: 8 9 -1 11 -1"
                                  << "";
    QTest::newRow("1,00 Ом five") << "1,00 Ом" << 5 << "5: 0 0 0 11 -1"
                                  << "";
    QTest::newRow("99 ГОм four") << "99 ГОм" << 4 << "4: 8 9 -1 9 -1"
                                 << "";
    QTest::newRow("999 ГОм five") << "999 ГОм" << 5 << "5: 8 9 9 9 -1"
                                  << "";
}

void TestValueEntry::accepted()
{
    QFETCH(QString, typed);
    QFETCH(int, bandsNow);
    QFETCH(QString, choice);
    QFETCH(QString, message);
    // The chosen tolerance is not passed, so its default applies; nearestFollowChosenTolerance
    // passes it.
    const auto result = tsvetolin::ReadValueEntry(typed.toStdString(), bandsNow);
    QCOMPARE(Choice(result), choice);
    QCOMPARE(QString::fromStdString(result.message), message);
    QCOMPARE(result.outcome, AcceptedOutcome(message));
}

// Rows are of two kinds. If the text cannot be read, the message starts with "Не понимаю" and
// quotes the part where reading stopped. If the value was read but has no bands, the message says
// why. refused() takes the expected outcome from that beginning, so the wording of a new row also
// decides its outcome.
void TestValueEntry::refused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    const QString hint = QStringLiteral(": введите, например, 4к7, 4,7 кОм или 470 Ом 5%");
    // "1" is read as the value, and "50" cannot continue it, since a group has three digits. What
    // is left over is quoted.
    QTest::newRow("groups of two are no grouping") << "1 50"
                                                   << "Не понимаю «50»" + hint;
    QTest::newRow("a group of four is no grouping") << "1 5000"
                                                    << "Не понимаю «5000»" + hint;
    QTest::newRow("a word") << "много"
                            << "Не понимаю «много»" + hint;
    // The quote ends after 20 characters, dropping the last two letters. The limit counts
    // characters, not bytes: these 20 Cyrillic letters take 40 bytes in UTF-8.
    QTest::newRow("long rubbish is cut") << "4к7 абвгдеёжзийклмнопрстуф"
                                         << "Не понимаю «абвгдеёжзийклмнопрст»" + hint;
    QTest::newRow("tolerance alone") << "5%"
                                     << "Не понимаю «5%»" + hint;
    QTest::newRow("two commas") << "4,7,1"
                                << "Не понимаю «,1»" + hint;
    // The Latin letter is refused, while the Cyrillic Е that looks the same is accepted as a
    // decimal point in accepted_data.
    QTest::newRow("Latin E is no point") << "4E7"
                                         << "Не понимаю «E7»" + hint;
    // A capital G is accepted as giga, so letter case must not be ignored for it.
    QTest::newRow("lower-case g") << "4g7"
                                  << "Не понимаю «g7»" + hint;
    // Zero is understood, yet no set of figure bands can show it, so there is a message and no
    // choice.
    QTest::newRow("zero") << "0"
                          << "0 Ом — перемычка: одна чёрная полоса";
    QTest::newRow("zero ohms, RKM") << "0R0"
                                    << "0 Ом — перемычка: одна чёрная полоса";
    // A small m is milli: 4,7 / 1000 = 0,0047 Ohm, which is then too small. It must not be taken
    // for mega.
    QTest::newRow("milli, Latin")
        << "4m7"
        << "0,0047 Ом меньше наименьшего значения цветной маркировки (0,1 Ом)";
    // Three figures start at 1 Ohm and two figures cannot hold 123, so the value lies within the
    // range but between two possible ones.
    QTest::newRow("three figures below 1 Ohm")
        << "0,123"
        << "0,123 Ом не записать цветной маркировкой; ближайшие стандартные (E24): "
           "0,12 и 0,13 Ом";
    QTest::newRow("below the range")
        << "0,05"
        << "0,05 Ом меньше наименьшего значения цветной маркировки (0,1 Ом)";
    QTest::newRow("1000 GOhm")
        << "1000 ГОм"
        << "1000 ГОм больше наибольшего значения цветной маркировки (999 ГОм)";
    // The value is not rounded down to 999 to make it fit. It also has four figures, but the
    // message about the range is the one given.
    QTest::newRow("999,5 GOhm")
        << "999,5G"
        << "999,5 ГОм больше наибольшего значения цветной маркировки (999 ГОм)";
    QTest::newRow("four figures, no tolerance")
        << "4753"
        << "4,753 кОм не записать тремя цифрами; ближайшие стандартные (E24): 4,7 и "
           "5,1 кОм";
    // The typed tolerance picks the series: the same 4,753 kOhm lies between 4,7 and 5,1 in E24,
    // but between 4,75 and 4,87 in E96.
    QTest::newRow("four figures, 1%")
        << "4753 1%"
        << "4,753 кОм не записать тремя цифрами; ближайшие стандартные (E96): 4,75 "
           "и 4,87 кОм";
    QTest::newRow("33,25 Ohm is not rounded")
        << "33,25 Ом 0,5%"
        << "33,25 Ом не записать тремя цифрами; ближайшие стандартные (E192): "
           "33,2 и 33,6 Ом";
    QTest::newRow("tolerance not in the list") << "4к7 3%"
                                               << "Допуска 3% нет в цветовой маркировке";
    // Three bands have two figures and no tolerance band, so 20% and a third figure exclude each
    // other. The entry is refused rather than losing one of them.
    QTest::newRow("20% with three figures")
        << "4к75 20%"
        << "4,75 кОм не записать двумя цифрами: допуск 20% бывает только у трёх полос";
    // fromUtf8 has already replaced the bad byte, so the reader gets a valid U+FFFD here. The raw
    // bytes are tested in illFormedBytes.
    QTest::newRow("broken bytes") << QString::fromUtf8("4\xff") << "Не понимаю «\uFFFD»" + hint;
    // A tolerance that is no number is not understood, quoted from where it stops making sense.
    QTest::newRow("plus-minus alone") << "4к7 ±%"
                                      << "Не понимаю «±%»" + hint;
    // "0." is still a number, so the quote starts at the second point.
    QTest::newRow("two points") << "4к7 0..5%"
                                << "Не понимаю «.5%»" + hint;
    QTest::newRow("two commas in the tolerance") << "4к7 0,,1 %"
                                                 << "Не понимаю «,1 %»" + hint;
    QTest::newRow("two percent signs") << "4к7 5%%"
                                       << "Не понимаю «%»" + hint;
    QTest::newRow("something after the tolerance") << "4,7 кОм 5% x"
                                                   << "Не понимаю «x»" + hint;
    QTest::newRow("a percent sign alone") << "4,7 кОм %"
                                          << "Не понимаю «%»" + hint;
    // 7390 GOhm is also above the range, but text that cannot be read is reported first.
    QTest::newRow("a second tolerance") << "7390G 1%3%"
                                        << "Не понимаю «3%»" + hint;
    // With no space between them the figures 75 belong to the value, 4,75 kOhm, and just the
    // percent sign is left over.
    QTest::newRow("a tolerance stuck to the value") << "4к75%"
                                                    << "Не понимаю «%»" + hint;
    // What a message quotes cannot break it into lines or turn it around.
    QTest::newRow("a newline inside") << "4к7 a\nb"
                                      << "Не понимаю «a\uFFFDb»" + hint;
    QTest::newRow("right-to-left override") << "4к7 \u202Eтолерантность"
                                            << "Не понимаю «толерантность»" + hint;
    QTest::newRow("a zero-width space in a word") << "4к7 аб\u200Bв"
                                                  << "Не понимаю «абв»" + hint;
    // The groups are joined before the comma is read: 1500,5 Ohm, shown as 1,5005 kOhm.
    QTest::newRow("grouped before the comma")
        << "1 500,5"
        << "1,5005 кОм не записать тремя цифрами; ближайшие стандартные (E24): 1,5 и 1,6 кОм";
}

void TestValueEntry::refused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // A refusal must not depend on the current mode, so each row runs with the four band counts
    // and expects the same message.
    for (const int bandsNow : {3, 4, 5, 6}) {
        const auto result = tsvetolin::ReadValueEntry(typed.toStdString(), bandsNow);
        QCOMPARE(Choice(result), QStringLiteral("<none>"));
        QCOMPARE(QString::fromStdString(result.message), message);
        QCOMPARE(result.outcome, message.startsWith(QStringLiteral("Не понимаю"))
                                     ? EntryOutcome::NotUnderstood
                                     : EntryOutcome::Refused);
    }
}

// Here bandsNow is the count before the entry and bands the count after it. The second is needed
// because the choice text looks the same for three and four bands, and for five and six.
void TestValueEntry::bandModes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("bandsNow");
    QTest::addColumn<int>("bands");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("message");

    QTest::newRow("three stay three") << "4к7" << 3 << 3 << "4: 3 7 -1 2 -1"
                                      << "";
    // Three bands have no place for a tolerance colour, so typing 5% adds the fourth band.
    QTest::newRow("a tolerance needs four") << "4к7 5%" << 3 << 4 << "4: 3 7 -1 2 6"
                                            << "Включены 4 полосы";
    // 20% is expressed by having three bands, not by a colour, so the tolerance position stays -1
    // and the count changes instead.
    QTest::newRow("20% asks for three") << "4к7 20%" << 5 << 3 << "4: 3 7 -1 2 -1"
                                        << "Включены 3 полосы";
    // The count is already right, so there is no message.
    QTest::newRow("20% in three bands") << "4к7 20%" << 3 << 3 << "4: 3 7 -1 2 -1"
                                        << "";
    QTest::newRow("three figures from three bands") << "4к75" << 3 << 5 << "5: 3 7 5 1 -1"
                                                    << "Нужны три значащие цифры: включены 5 полос";
    // Six bands also hold three figures, so nothing has to change. A value that needs two figures,
    // as in the next row, still leaves this mode.
    QTest::newRow("six stay six") << "4к75 1%" << 6 << 6 << "5: 3 7 5 1 0"
                                  << "";
    QTest::newRow("six to four") << "0,47" << 6 << 4 << "4: 3 7 -1 11 -1"
                                 << "Включены 4 полосы";
    // A third figure adds one band and does not bring in the coefficient of six bands.
    QTest::newRow("four to five, not six") << "4к75" << 4 << 5 << "5: 3 7 5 1 -1"
                                           << "Нужны три значащие цифры: включены 5 полос";
}

void TestValueEntry::bandModes()
{
    QFETCH(QString, typed);
    QFETCH(int, bandsNow);
    QFETCH(int, bands);
    QFETCH(QString, choice);
    QFETCH(QString, message);
    const auto result = tsvetolin::ReadValueEntry(typed.toStdString(), bandsNow);
    QCOMPARE(Choice(result), choice);
    // Leaves the slot when there is no choice, before the next line dereferences it.
    QVERIFY(result.choice);
    QCOMPARE(result.choice->bandCount, bands);
    QCOMPARE(QString::fromStdString(result.message), message);
    QCOMPARE(result.outcome, AcceptedOutcome(message));
}

// The value has four figures and is refused in each row; what varies is the series of the
// suggested neighbours. It follows the typed tolerance if there is one, then the chosen colour,
// and is E24 when neither gives a tolerance.
void TestValueEntry::nearestFollowChosenTolerance_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("chosenTolerance"); // position in the tolerance list, -1 for none
    QTest::addColumn<QString>("message");

    const QString value = QStringLiteral("4,753 кОм не записать тремя цифрами; ");
    QTest::newRow("none chosen: E24")
        << "4753" << -1 << value + "ближайшие стандартные (E24): 4,7 и 5,1 кОм";
    QTest::newRow("brown chosen: E96")
        << "4753" << 0 << value + "ближайшие стандартные (E96): 4,75 и 4,87 кОм";
    // A coarser series has wider steps: E12 goes from 4,7 to 5,6, while E192 in the next row goes
    // from 4,75 to 4,81.
    QTest::newRow("silver chosen: E12")
        << "4753" << 7 << value + "ближайшие стандартные (E12): 4,7 и 5,6 кОм";
    QTest::newRow("violet chosen: E192")
        << "4753" << 4 << value + "ближайшие стандартные (E192): 4,75 и 4,81 кОм";
    // Position 0 alone would give E96, as in the brown row, but the typed 5% takes its place.
    QTest::newRow("a typed tolerance wins")
        << "4753 5%" << 0 << value + "ближайшие стандартные (E24): 4,7 и 5,1 кОм";
    // A position outside the list is treated like -1 and must not be used as an index.
    QTest::newRow("no such position: E24")
        << "4753" << 8 << value + "ближайшие стандартные (E24): 4,7 и 5,1 кОм";
}

void TestValueEntry::nearestFollowChosenTolerance()
{
    QFETCH(QString, typed);
    QFETCH(int, chosenTolerance);
    QFETCH(QString, message);
    // The band count is fixed at 5 because the third argument is what is being tested.
    const auto result = tsvetolin::ReadValueEntry(typed.toStdString(), 5, chosenTolerance);
    QCOMPARE(Choice(result), QStringLiteral("<none>"));
    QCOMPARE(QString::fromStdString(result.message), message);
}

// The input is a QByteArray, since a QString would replace bad bytes before the reader sees them.
// A leading valid 4 is read as the value and therefore missing from the quote.
void TestValueEntry::illFormedBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("quoted"); // what «Не понимаю «…»» quotes

    // Overlong forms of "  " and "47", surrogates, values past U+10FFFF, cut-off sequences:
    // each ill-formed piece is one U+FFFD, never a character it seems to spell.
    QTest::newRow("overlong spaces")
        << QByteArray("\xC0\xA0\xC0\xA0") << "\uFFFD\uFFFD\uFFFD\uFFFD";
    QTest::newRow("overlong figures")
        << QByteArray("\xC0\xB4\xC0\xB7") << "\uFFFD\uFFFD\uFFFD\uFFFD";
    QTest::newRow("three-byte overlong") << QByteArray("4\xE0\x80\xB7") << "\uFFFD\uFFFD\uFFFD";
    QTest::newRow("surrogate") << QByteArray("4\xED\xA0\x80") << "\uFFFD\uFFFD\uFFFD";
    QTest::newRow("above U+10FFFF")
        << QByteArray("4\xF4\x90\x80\x80") << "\uFFFD\uFFFD\uFFFD\uFFFD";
    // F8 cannot start a character, so it and the four bytes after it become one mark each.
    QTest::newRow("no such lead byte")
        << QByteArray("4\xF8\x88\x80\x80\x80") << "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD";
    QTest::newRow("cut off") << QByteArray("4\xD0") << "\uFFFD";
    // E2 82 is the correct start of a three-byte character, so the two bytes count as one broken
    // piece. The x after them is not swallowed and is quoted as itself.
    QTest::newRow("cut off before a letter") << QByteArray("4\xE2\x82x") << "\uFFFDx";
    QTest::newRow("stray continuation") << QByteArray("4\x80") << "\uFFFD";
}

void TestValueEntry::illFormedBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, quoted);
    // toStdString of a QByteArray copies the bytes as they are, without any conversion.
    const auto result = tsvetolin::ReadValueEntry(bytes.toStdString(), 5);
    QCOMPARE(Choice(result), QStringLiteral("<none>"));
    QCOMPARE(QString::fromStdString(result.message),
             "Не понимаю «" + quoted + "»: введите, например, 4к7, 4,7 кОм или 470 Ом 5%");
}

void TestValueEntry::everyCompleteChoiceTypedBack()
{
    // What the result line shows, typed back as it is written and in RKM form, chooses the
    // same colours in the same mode (six bands: all but the coefficient, which is left as it is).
    const char *letters[][2] = {{"R", "Е"}, {"k", "к"}, {"M", "М"}, {"G", "Г"}};
    for (const int bands : {3, 4, 5, 6}) {
        ForEachCompleteChoice(bands, [&, bands = bands](const Positions &p) {
            // QVERIFY2 inside the lambda returns from the lambda alone, and the enumeration goes
            // on. Without this check one failure would be followed by the remaining choices being
            // tested too.
            if (QTest::currentTestFailed() || (bands == 6 && p[5] > 0)) {
                return; // one coefficient will do: the value entry never reads it
            }
            // Dereferenced without a check, which relies on a complete choice having a text.
            std::string line = *tsvetolin::ComposeBands(p, bands);
            // Cuts the coefficient and what follows it, so that the line ends with the tolerance,
            // as the splitting below needs. Lines without it stay whole.
            if (const auto at = line.find(", ТКС "); at != std::string::npos) {
                line.erase(at);
            }
            // Kept as it is: the third figure of four bands, the coefficient of six.
            std::array<int, 6> expected{p[0], p[1], p[2], p[3], p[4], tsvetolin::Marking::kKeep};
            // Brings any negative position to kKeep, so that bands the mode does not have compare
            // equal to what the reader returns.
            for (int &position : expected) {
                position = position < 0 ? tsvetolin::Marking::kKeep : position;
            }

            // "4,70 кОм 5%" and "4к70 5%" / "4k70 5%".
            const std::size_t space = line.find(' ');
            // The number ends at the first space and the tolerance starts after the last one; the
            // unit is what lies between.
            const std::string number = line.substr(0, space);
            const std::string unit = line.substr(space + 1, line.rfind(' ') - space - 1);
            const std::string tolerance = line.substr(line.rfind(' ') + 1);
            // Serves as the row index in letters, not as a power of ten. The mega unit is compared
            // with a Latin M, and a unit that matches none of the three counts as giga.
            const int power = unit == "Ом" ? 0 : unit == "кОм" ? 1 : unit == "MОм" ? 2 : 3;
            // Picks the Latin or the Cyrillic letter by the parity of the first two positions.
            // Both alphabets get used without typing each value twice, and a failing case can be
            // repeated: positions 3 and 7 add up to 10, which is even, so the letter is Latin.
            const std::string letter = letters[power][(p[0] + p[1]) % 2];
            std::string rkm = number;
            const std::size_t comma = rkm.find(',');
            if (comma == std::string::npos) {
                // Without a comma the letter goes to the end, as in "470R"; otherwise it takes the
                // place of the comma, so "4,70" becomes "4k70".
                rkm += letter;
            } else {
                // The comma is one byte, but a Cyrillic letter is two in UTF-8, so the string may
                // grow here.
                rkm.replace(comma, 1, letter);
            }
            for (const std::string &typed : {line, rkm + " " + tolerance}) {
                const auto result = tsvetolin::ReadValueEntry(typed, bands);
                const QByteArray context =
                    QByteArray::fromStdString(typed + " → " + result.message);
                // Must come first: the next two checks dereference the choice.
                QVERIFY2(result.choice, context.constData());
                QVERIFY2(result.choice->bandCount == bands, context.constData());
                // Compares the six positions at once, including that the coefficient is kept.
                QVERIFY2(result.choice->positions == expected, context.constData());
                // The value was composed for this band count, so a message would mean an unneeded
                // change of mode.
                QVERIFY2(result.message.empty(), context.constData());
            }
        });
    }
}

QTEST_MAIN(TestValueEntry)
#include "tst_value_entry.moc"
