// Drives the main window with thousands of seeded random steps through real key and mouse
// events, and after every step compares what the window shows with a small model of it.
// A failure prints the seed and the steps; rerun one with TSVETOLIN_MODEL_SEED=<seed>.
#include "Unit1.h"
#include "Unit2.h"

#include "ColourSelector.h"
#include "ResistorView.h"
#include "Startup.h"
#include "Texts.h"
#include "core/band_tables.h"
#include "core/details.h"
#include "core/result_composer.h"
#include "core/value_entry.h"

#include "main_window_roles.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "typing.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <random>

namespace {

using tsvetolin::Band;

const QString kPrompt = Texts::Prompt();
const QString kNoResult = Texts::NoResult();
constexpr std::array<Band, 6> kBands{Band::FirstDigit, Band::SecondDigit,
                                     Band::ThirdDigit, Band::Multiplier,
                                     Band::Tolerance,  Band::TemperatureCoefficient};

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList Colours(Band band)
{
    QStringList colours;
    for (const auto &entry : tsvetolin::BandTable(band)) {
        colours << FromUtf8(tsvetolin::ColourName(entry.colour));
    }
    return colours;
}

// What the window should show, kept the simple way.
struct Model
{
    int bands = 5; // the band mode, 3 to 6
    std::array<int, 6> position{-1, -1, -1, -1, -1, -1};
    std::array<QString, 6> text{kPrompt, kPrompt, kPrompt, kPrompt, kPrompt, kPrompt};
    std::array<QString, 6> fragment{};
    std::array<bool, 6> unknown{}; // a confirmed text that is no colour of the list
    QString result = kNoResult;
    std::array<QString, 3> details{}; // limits, series, the other end
    QString valueMessage;
    int focused = -1; // the selector with keyboard focus, if any

    // The third figure from five bands on, the tolerance from four, the coefficient at six.
    bool enabled(int k) const
    {
        return k == 2 ? bands >= 5 : k == 4 ? bands >= 4 : k == 5 ? bands == 6 : true;
    }

    // A reading on show goes as soon as a band or the mode changes.
    void clearReading()
    {
        result = kNoResult;
        details = {};
    }

    void select(int k, int index)
    {
        if (position[k] != index || text[k] != Colours(kBands[k]).at(index)) {
            clearReading();
        }
        position[k] = index;
        text[k] = Colours(kBands[k]).at(index);
        fragment[k] = FromUtf8(*tsvetolin::BandFragment(kBands[k], index));
        unknown[k] = false;
    }

    // Case and "ё" against "е" make no difference to a name.
    static QString folded(const QString &text)
    {
        return text.toLower().replace(QChar(u'ё'), QChar(u'е'));
    }

    // Leaving a selector, or Enter in it, takes a typed name that matches an entry.
    void confirm()
    {
        if (focused < 0) {
            return;
        }
        const QStringList colours = Colours(kBands[focused]);
        for (int i = 0; i < colours.size(); ++i) {
            if (folded(colours[i]) == folded(text[focused])) {
                select(focused, i);
                return;
            }
        }
        // A figure for a figure's colour, a tolerance for the tolerance's.
        if (const auto figure =
                tsvetolin::PositionOfTyped(kBands[focused], text[focused].toStdString())) {
            select(focused, *figure);
            return;
        }
        unknown[focused] = text[focused] != kPrompt;
    }

    void focus(int k)
    {
        if (focused != k) {
            confirm();
            focused = k;
        }
    }

    // Typing replaces the whole text, up to the field's length; after each character the field
    // completes it inline from the first entry it begins, in any letter case. Whenever the
    // field then names a colour, a mark of no colour goes.
    void type(int k, const QString &keys)
    {
        if (keys.isEmpty()) {
            return;
        }
        QString typed;
        QString before = text[k];
        for (qsizetype i = 0; i < keys.size() && typed.size() < kMaxLength; ++i) {
            const qsizetype length = keys.at(i).isHighSurrogate() ? 2 : 1;
            typed += keys.mid(i, length).left(kMaxLength - typed.size());
            i += length - 1;
            const QString shown = completed(k, typed);
            if (shown != before) {
                clearReading();
                before = shown;
            }
            if (shown == kPrompt || folded(shown) != folded(typed) ||
                Colours(kBands[k]).contains(folded(shown))) {
                unknown[k] = false;
            }
        }
        text[k] = completed(k, typed);
    }

    static QString completed(int k, const QString &typed)
    {
        for (const QString &colour : Colours(kBands[k])) {
            if (folded(colour).startsWith(folded(typed))) {
                return typed + colour.mid(typed.size());
            }
        }
        return typed;
    }

    static constexpr int kMaxLength = ColourSelector::kMaxTextLength;

    // The band modes's bands top to bottom, the coefficient aside: the first with no colour.
    std::optional<int> missing() const
    {
        for (int k = 0; k < 5; ++k) {
            if (enabled(k) && position[k] < 0) {
                return k;
            }
        }
        return std::nullopt;
    }

    void determine()
    {
        if (const auto k = missing()) {
            static const QStringList names{"Первая цифра", "Вторая цифра", "Третья цифра",
                                           "Множитель", "Допуск"};
            clearReading();
            result = QStringLiteral("Не выбран цвет: ") + names.at(*k);
            return;
        }
        const auto utf8 = [this](int k) {
            return fragment[k].toStdString();
        };
        const auto composed =
            bands == 3 ? tsvetolin::ComposeThreeBand(utf8(0), utf8(1), utf8(3), position[3])
            : bands == 4
                ? tsvetolin::ComposeFourBand(utf8(0), utf8(1), utf8(3), utf8(4), position[3])
            : bands == 5 ? tsvetolin::ComposeFiveBand(utf8(0), utf8(1), utf8(2), utf8(3), utf8(4),
                                                      position[3])
                         : tsvetolin::ComposeSixBand(utf8(0), utf8(1), utf8(2), utf8(3), utf8(4),
                                                     utf8(5), position[3]);
        if (composed) {
            result = QString::fromStdString(*composed);
            const auto text = [](const std::optional<std::string> &line) {
                return line ? QString::fromStdString(*line) : QString();
            };
            details = {text(tsvetolin::RangeLine(*composed)),
                       text(tsvetolin::SeriesLine(*composed)),
                       text(tsvetolin::ReverseLine(position, bands))};
        }
    }

    // A value typed into the value entry and Enter: the bands it needs, as a user would set
    // them, then "Определить"; or only a message.
    void enterValue(const QString &typed)
    {
        focus(-1);
        if (typed.trimmed().isEmpty()) {
            return;
        }
        const auto answer =
            tsvetolin::ReadValueEntry(typed.toStdString(), bands, bands >= 4 ? position[4] : -1);
        if (answer.choice) {
            setBands(answer.choice->bandCount);
            for (int k = 0; k < 5; ++k) {
                if (answer.choice->positions[std::size_t(k)] >= 0) {
                    select(k, answer.choice->positions[std::size_t(k)]);
                }
            }
            determine();
        }
        valueMessage = QString::fromStdString(answer.message);
    }

    void setBands(int count)
    {
        if (bands != count) {
            clearReading();
        }
        bands = count;
    }

    void reset()
    {
        valueMessage.clear();
        fragment = {};
        result = kNoResult;
        details = {};
        position.fill(-1);
        text.fill(kPrompt);
        unknown.fill(false);
    }
};

// Keys a keyboard could send: what a line edit takes, and what it must drop.
QString RandomText(std::mt19937 &random, const QStringList &colours)
{
    static const QStringList pieces{
        "a", "Z", "7",    " ",    "к",    "Р",    "ё",
        "Ё", "ж", "ы",    "%",    ",",    ".",    "😀",
        "🔴", "ü", "\x01", "\x07", "\x1b", "\x7f", QString(QChar(0x200d)),
        "中"};
    std::uniform_int_distribution<int> kind(0, 5);
    QString text;
    switch (kind(random)) {
    case 0: // a prefix of a colour name, maybe in capitals
    {
        const QString colour = colours.at(random() % colours.size());
        text = colour.left(1 + random() % colour.size());
        if (random() % 2) {
            text = text.toUpper();
        }
        break;
    }
    case 1: // long
        for (int i = 0; i < 200 + int(random() % 200); ++i) {
            text += pieces.at(random() % pieces.size());
        }
        break;
    default:
        for (int i = 0; i < 1 + int(random() % 12); ++i) {
            text += pieces.at(random() % pieces.size());
        }
        break;
    }
    return text;
}

// Values a user might type: figures with a comma, point or letter, a unit, a tolerance; now
// and then something else.
QString RandomValue(std::mt19937 &random)
{
    static const QStringList letters{"", "R", "r", "к", "K", "M", "М", "G", "Г", "m", "Е"};
    static const QStringList units{"", " Ом", "Ом", " ohm", "Ω"};
    static const QStringList tolerances{"",     " 5%", " ±1%",    " 0,5%",
                                        " 10%", " 3%", " 0.05 %", " 20%"};
    static const QStringList others{"", " ", "0", "1 500", "4E7", "x", "%", "4к7 абв", "0R0"};
    if (random() % 8 == 0) {
        return others.at(random() % others.size());
    }
    QString figures;
    const int count = 1 + int(random() % 4);
    for (int i = 0; i < count; ++i) {
        figures += QChar(u'0' + int(random() % 10));
    }
    const QString letter = letters.at(random() % letters.size());
    const int point = int(random() % (figures.size() + 1));
    if (random() % 2 && !letter.isEmpty()) {
        figures.insert(point, letter);
    } else {
        if (point > 0 && point < figures.size() && random() % 2) {
            figures.insert(point, random() % 2 ? QChar(u',') : QChar(u'.'));
        }
        figures += letter;
    }
    return figures + units.at(random() % units.size()) +
           tolerances.at(random() % tolerances.size());
}

// The characters of text that a line edit accepts from key events.
QString Accepted(const QString &text)
{
    QString accepted;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            accepted += text.mid(i, 2);
            ++i;
        } else if (c.isPrint() || c.category() == QChar::Other_Format) {
            accepted += c;
        }
    }
    return accepted;
}

QString Printable(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        out +=
            c.isPrint() ? QString(c) : QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar('0'));
    }
    return out.size() > 60 ? out.left(60) + QStringLiteral("…(%1)").arg(text.size()) : out;
}

} // namespace

class TestMainWindowModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A replay of a seed that is no number would quietly run seed 0.
        const QByteArray fixed = qgetenv("TSVETOLIN_MODEL_SEED");
        bool number = true;
        if (!fixed.isEmpty()) {
            fixed.toUInt(&number);
        }
        QVERIFY2(number, "TSVETOLIN_MODEL_SEED must be a whole number from 0 to 4294967295");
        PrepareApplication(*qApp);
    }
    void randomSteps_data();
    void randomSteps();
};

void TestMainWindowModel::randomSteps_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");

    const QByteArray fixed = qgetenv("TSVETOLIN_MODEL_SEED");
    if (!fixed.isEmpty()) {
        QTest::newRow("given seed") << fixed.toUInt() << 3000;
        return;
    }
    for (const quint32 seed : {1u, 20261215u, 4242u}) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 1500;
    }
}

void TestMainWindowModel::randomSteps()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);

    TForm1 form;
    TAboutBox about(&form);
    form.SetAboutBox(&about);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    std::array<QComboBox *, 6> combos{};
    std::array<QLabel *, 6> labels{};
    for (int k = 0; k < 6; ++k) {
        combos[k] = roles::Selector(&form, roles::BandOfRow(k + 1));
        // The sixth band's fragment is Label10: Label6 is the result line.
        labels[k] = roles::Fragment(&form, roles::BandOfRow(k + 1));
        QVERIFY(combos[k] && labels[k]);
    }
    auto *result = roles::ResultLine(&form);
    const std::array<QLabel *, 3> details{
        form.findChild<QLabel *>(QStringLiteral("DetailsRange")),
        form.findChild<QLabel *>(QStringLiteral("DetailsSeries")),
        form.findChild<QLabel *>(QStringLiteral("DetailsReverse"))};
    QVERIFY(details[0] && details[1] && details[2]);
    auto *valueEdit = roles::ValueEdit(&form);
    auto *valueMessage = roles::ValueMessage(&form);
    QVERIFY(valueEdit && valueMessage);
    auto *picture = form.findChild<ResistorView *>(QStringLiteral("ResistorView1"));
    QVERIFY(picture);
    // The band switch and "Определить" of each mode, for 3, 4, 5 and 6 bands.
    std::array<QRadioButton *, 4> modes{};
    std::array<QPushButton *, 4> determines{};
    const char *modeNames[] = {"RadioButton3", "RadioButton1", "RadioButton2", "RadioButton4"};
    const char *determineNames[] = {"Button5", "Button4", "Button1", "Button6"};
    for (std::size_t m = 0; m < modes.size(); ++m) {
        modes[m] = form.findChild<QRadioButton *>(QLatin1String(modeNames[m]));
        determines[m] = form.findChild<QPushButton *>(QLatin1String(determineNames[m]));
        QVERIFY(modes[m] && determines[m]);
    }
    auto *determine5 = determines[2];
    auto *reset = roles::ResetButton(&form);
    auto *menu = form.findChild<QMenuBar *>(QStringLiteral("MainMenu1"));
    auto *aboutItem = form.findChild<QAction *>(QStringLiteral("N1"));
    auto *ok = about.findChild<QPushButton *>(QStringLiteral("OKButton"));
    QVERIFY(result && reset && menu && aboutItem && ok);

    std::mt19937 random(seed);
    Model model;
    QStringList log;

    const auto compare = [&]() -> QString {
        QString differences;
        const auto expect = [&](const QString &what, const auto &actual, const auto &wanted) {
            if (actual != wanted) {
                QDebug(&differences) << what << "is" << actual << "expected" << wanted << "\n";
            }
        };
        for (int k = 0; k < 6; ++k) {
            const QString name = QStringLiteral("ComboBox%1").arg(k + 1);
            expect(name + " position", combos[k]->currentIndex(), model.position[k]);
            expect(name + " text", combos[k]->currentText(), model.text[k]);
            expect(name + " enabled", combos[k]->isEnabled(), model.enabled(k));
            expect(name + " marked as no colour",
                   static_cast<ColourSelector *>(combos[k])->hasUnknownText(), model.unknown[k]);
            expect(name + " entries", combos[k]->count(),
                   int(tsvetolin::BandTable(kBands[k]).size()));
            expect(labels[k]->objectName(), labels[k]->text(), model.fragment[k]);
        }
        expect(QStringLiteral("Label6"), result->text(), model.result);
        expect(QStringLiteral("ValueMessage"), valueMessage->text(), model.valueMessage);
        for (std::size_t d = 0; d < details.size(); ++d) {
            expect(details[d]->objectName(), details[d]->text(), model.details[d]);
        }
        expect(QStringLiteral("band count"), form.BandCount(), model.bands);
        for (std::size_t m = 0; m < modes.size(); ++m) {
            const bool current = model.bands == int(m) + 3;
            expect(modes[m]->objectName() + " checked", modes[m]->isChecked(), current);
            expect(determines[m]->objectName() + " visible", determines[m]->isVisible(), current);
        }
        expect(QStringLiteral("AboutBox visible"), about.isVisible(), false);
        return differences;
    };

    for (int step = 0; step < steps; ++step) {
        const int kind = int(random() % 100);
        const int k = int(random() % 6);
        QString description;
        if (kind < 30) { // walk a selector's list with the arrow keys
            const int count = combos[k]->count();
            const int target = int(random() % count);
            description = QStringLiteral("choose %1 in ComboBox%2").arg(target).arg(k + 1);
            QTest::mouseClick(combos[k]->lineEdit(), Qt::LeftButton);
            if (model.enabled(k)) {
                model.focus(k);
                const int from = model.position[k];
                const Qt::Key key = target > from ? Qt::Key_Down : Qt::Key_Up;
                for (int i = 0; i < std::abs(target - from); ++i) {
                    QTest::keyClick(combos[k], key);
                }
                if (target != from) {
                    model.select(k, target);
                }
            } else {
                QTest::keyClick(combos[k], Qt::Key_Down); // a disabled list takes no keys
            }
        } else if (kind < 50) { // type over a selector's text
            const QString typed = RandomText(random, Colours(kBands[k]));
            description =
                QStringLiteral("type \"%1\" into ComboBox%2").arg(Printable(typed)).arg(k + 1);
            QTest::mouseClick(combos[k]->lineEdit(), Qt::LeftButton);
            if (model.enabled(k)) {
                model.focus(k);
                QTest::keyClick(combos[k], Qt::Key_A, Qt::ControlModifier);
                TypeText(combos[k], typed);
                model.type(k, Accepted(typed));
            }
        } else if (kind < 58) { // Enter in the focused selector
            description = QStringLiteral("Enter");
            if (model.focused >= 0) {
                QTest::keyClick(combos[model.focused], Qt::Key_Return);
                model.confirm();
            }
        } else if (kind < 66) { // band switch
            const int bands = 3 + int(random() % 4);
            description = QStringLiteral("click \"%1\"").arg(modes[std::size_t(bands - 3)]->text());
            QTest::mouseClick(modes[std::size_t(bands - 3)], Qt::LeftButton);
            model.focus(-1);
            model.setBands(bands);
        } else if (kind < 82) { // Determine
            description = QStringLiteral("click \"Определить\"");
            QTest::mouseClick(determines[std::size_t(model.bands - 3)], Qt::LeftButton);
            model.focus(-1);
            model.determine();
        } else if (kind < 88) { // Reset
            description = QStringLiteral("click \"Сброс\"");
            QTest::mouseClick(reset, Qt::LeftButton);
            model.focus(-1);
            model.reset();
        } else if (kind < 91) { // open the About window and close it again
            const int how = int(random() % 4);
            description = QStringLiteral("About, closed by way %1").arg(how);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(aboutItem).center());
            if (!about.isVisible() || !QTest::qWaitForWindowActive(&about)) {
                QFAIL("the About window did not open");
            }
            // The selector keeps the keyboard focus within its window, so what was typed
            // there stays unconfirmed until the user leaves the field.
            switch (how) {
            case 0:
                QTest::mouseClick(ok, Qt::LeftButton);
                break;
            case 1:
                QTest::keyClick(&about, Qt::Key_Return);
                break;
            case 2:
                QTest::keyClick(&about, Qt::Key_Escape);
                break;
            default:
                about.close();
                break;
            }
            form.activateWindow();
            if (!QTest::qWaitForWindowActive(&form)) {
                QFAIL("the main window did not come back");
            }
        } else if (kind < 95) { // a value typed into the value entry, and Enter
            const QString typed = RandomValue(random);
            description = QStringLiteral("value \"%1\"").arg(Printable(typed));
            QTest::mouseClick(valueEdit, Qt::LeftButton);
            valueEdit->selectAll();
            TypeText(valueEdit, typed);
            QTest::keyClick(valueEdit, Qt::Key_Return);
            model.enterValue(valueEdit->text());
        } else if (kind < 98) { // a band picked on the picture; its list closed with Escape
            description = QStringLiteral("click band %1 on the picture").arg(k + 1);
            const auto bands = picture->drawnBands();
            const auto band = std::find_if(bands.begin(), bands.end(),
                                           [k](const auto &drawn) { return drawn.band == k; });
            if (band != bands.end()) {
                QTest::mouseClick(picture, Qt::LeftButton, {}, band->rect.center());
                model.focus(k);
                model.confirm(); // opening the list takes what was typed, as the arrow does
                if (!combos[k]->view()->isVisible()) {
                    QFAIL("the picture did not open the band's list");
                }
                QTest::keyClick(combos[k]->view(), Qt::Key_Escape);
            }
        } else { // resize
            const QSize size(200 + int(random() % 700), 150 + int(random() % 550));
            description = QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
            const QPoint before = determine5->pos();
            form.resize(size);
            QCOMPARE(determine5->pos(), before);
        }
        log << description;

        const QString differences = compare();
        if (!differences.isEmpty()) {
            const QStringList last = log.mid(std::max<qsizetype>(0, log.size() - 25));
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2:\n%3last steps:\n  %4")
                                 .arg(seed)
                                 .arg(step)
                                 .arg(differences, last.join(QStringLiteral("\n  ")))));
        }
    }
}

QTEST_MAIN(TestMainWindowModel)
#include "tst_main_window_model.moc"
