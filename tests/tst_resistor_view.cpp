/*
 * Checks the resistor drawing by its pixels and its texts. A test picks positions in the band
 * tables, gives them to a ResistorView directly or through the form's controls, paints the widget
 * into an image and samples it at the rectangles drawnBands() reports. Where table colours are
 * expected, they are mostly looked up in the band tables rather than taken from the view, and
 * tooltips are compared with literal colour names. Positions count from 0 within a band's own
 * list, and -1 means nothing is chosen. The slots share no state, since those that need a widget
 * build their own.
 */
#include "ResistorView.h"
#include "Unit1.h"
#include "core/band_tables.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

using tsvetolin::Band;
using Positions = std::array<int, 5>;
// The alias keeps the comma of std::array<int, 5> out of the macro, which would read it as a
// second argument. Qt Test needs the type to be a known metatype before it can be a data column.
Q_DECLARE_METATYPE(Positions)

namespace {

// The order matches the indexes of Positions, so kBands[k] and positions[k] speak of the same
// band. The temperature coefficient is not in the list, so loops over it leave that band out.
constexpr std::array<Band, 5> kBands{Band::FirstDigit, Band::SecondDigit, Band::ThirdDigit,
                                     Band::Multiplier, Band::Tolerance};

// grab() paints the widget even when it has not been shown, so a bare view needs no window.
// Callers use widget coordinates as image coordinates, which holds at a device pixel ratio of 1.
QImage Render(QWidget *widget)
{
    return widget->grab().toImage();
}

QColor Pixel(const QImage &image, const QPoint &point)
{
    return image.pixelColor(point);
}

} // namespace

// Qt Test runs the private slots in the order declared and takes the rows of a slot from the one
// with the same name plus _data. Rename the two together, or the rows are lost.
class TestResistorView : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheChosenColours_data();
    void drawsTheChosenColours();
    void coloursAreDistinctAndVisible();
    void bandCounts_data();
    void bandCounts();
    void multiplierMeaning_data();
    void multiplierMeaning();
    void followsTheWindow();
    void staysClearOfTheLayout();
    void resultCanBeCopied();
};

void TestResistorView::drawsTheChosenColours_data()
{
    QTest::addColumn<Positions>("positions");
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<QString>("description");

    // The first digit's list begins at brown and the other digit lists at black, so position 0 is
    // brown in the first place while red is position 2 in the second.
    QTest::newRow("five bands") << Positions{0, 2, 3, 2, 0} << 5
                                << "коричневый, красный, оранжевый, красный, коричневый";
    // The third digit has a position, 5, yet its colour is absent from the description: with four
    // bands the view must ignore it. Gold is position 10 among multipliers but 6 among tolerances.
    QTest::newRow("four bands skip the third digit")
        << Positions{3, 7, 5, 10, 6} << 4 << "жёлтый, фиолетовый, золотистый, золотистый";
    QTest::newRow("nothing chosen") << Positions{-1, -1, -1, -1, -1} << 5
                                    << "не выбран, не выбран, не выбран, не выбран, не выбран";
    QTest::newRow("some chosen") << Positions{7, -1, 9, 0, 7} << 5
                                 << "серый, не выбран, белый, чёрный, серебристый";
}

void TestResistorView::drawsTheChosenColours()
{
    QFETCH(Positions, positions);
    QFETCH(int, bandCount);
    QFETCH(QString, description);

    ResistorView view;
    view.resize(view.sizeHint());
    // The sixth position belongs to the temperature coefficient, which neither band count used
    // here draws.
    view.setBands(
        {bandCount, {positions[0], positions[1], positions[2], positions[3], positions[4], -1}});
    const QImage image = Render(&view);

    // The bands drawn, left to right, with the colour of the chosen entry (none: invalid).
    QList<QColor> colours;
    for (std::size_t k = 0; k < kBands.size(); ++k) {
        // With four bands the third digit is passed over, so the expected list has the same length
        // and order as the drawn one. A position of -1 gives a null entry and so an invalid
        // colour.
        if (bandCount == 5 || kBands[k] != Band::ThirdDigit) {
            const auto *entry = tsvetolin::BandEntryAt(kBands[k], positions[k]);
            colours << (entry ? QColor::fromRgb(tsvetolin::ColourRgb(entry->colour)) : QColor());
        }
    }
    const auto bands = view.drawnBands();
    // A failed QCOMPARE leaves the function, so the indexing of bands below is reached only when
    // both lists are equally long.
    QCOMPARE(qsizetype(bands.size()), colours.size());
    for (qsizetype i = 0; i < colours.size(); ++i) {
        const QRect rect = bands[std::size_t(i)].rect;
        const QColor centre = Pixel(image, rect.center());
        if (colours[i].isValid()) {
            QCOMPARE(centre, colours[i]);
        } else {
            // An empty band: the body shows through, inside an outline.
            QCOMPARE(centre, ResistorView::bodyColour());
            // One of two neighbouring pixels on the left edge is enough, so an outline that leaves
            // one of them unpainted still passes.
            QVERIFY(Pixel(image, QPoint(rect.left(), rect.center().y() - 1)) !=
                        ResistorView::bodyColour() ||
                    Pixel(image, QPoint(rect.left(), rect.center().y())) !=
                        ResistorView::bodyColour());
        }
    }
    // The tolerance band stands apart from the others.
    const int lastGap = bands.back().rect.left() - bands[bands.size() - 2].rect.right();
    // QRect::right() is the last column inside the band, so a gap counts one more than the blank
    // columns: from 10 to 15 it is 5, with 4 blank. Both gaps are measured this way.
    const int firstGap = bands[1].rect.left() - bands[0].rect.right();
    QVERIFY(lastGap > 2 * firstGap);

    QCOMPARE(view.accessibleDescription(), description);
    QCOMPARE(view.toolTip(), description);
}

void TestResistorView::bandCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("description");
    // The rows share one set of positions, and the count alone picks what is drawn: three bands
    // drop the third digit and the tolerance, four drop the third digit, and six add the
    // coefficient.
    QTest::newRow("three") << 3 << "коричневый, чёрный, красный";
    QTest::newRow("four") << 4 << "коричневый, чёрный, красный, коричневый";
    QTest::newRow("five") << 5 << "коричневый, чёрный, чёрный, красный, коричневый";
    QTest::newRow("six") << 6 << "коричневый, чёрный, чёрный, красный, коричневый, красный";
}

void TestResistorView::bandCounts()
{
    QFETCH(int, count);
    QFETCH(QString, description);
    ResistorView view;
    view.resize(170, 60); // as narrow as the window makes it
    view.setBands({count, {0, 0, 0, 2, 0, 2}});
    const auto bands = view.drawnBands();
    QCOMPARE(int(bands.size()), count);
    QCOMPARE(view.toolTip(), description);
    const QImage image = Render(&view);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // Inside the body, apart from each other, each in its colour.
        QVERIFY(view.rect().contains(bands[i].rect));
        if (i > 0) {
            // Greater than right() means that no pixel column belongs to two bands.
            QVERIFY(bands[i].rect.left() > bands[i - 1].rect.right());
        }
        QCOMPARE(Pixel(image, bands[i].rect.center()), bands[i].colour);
    }
    // Index 5 exists only with six bands, hence the guard.
    if (count == 6) {
        // The coefficient band is the last and the widest.
        QVERIFY(bands[5].rect.width() > bands[4].rect.width());
    }
}

void TestResistorView::multiplierMeaning_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("power");
    // The rows come from the table itself, so a multiplier added there is tested without a change
    // here. The colour name is handed on as a C string and must end in a null character.
    const auto table = tsvetolin::BandTable(Band::Multiplier);
    for (std::size_t position = 0; position < table.size(); ++position) {
        QTest::addRow("%s", tsvetolin::ColourName(table[position].colour).data())
            << int(position) << table[position].power;
    }
}

namespace {

// The power of ten a written factor stands for: "1000" is 3, "0,01" -2, "10⁴" 4.
std::optional<int> PowerWritten(const QString &factor)
{
    // The index of a character here is its value, so indexOf('⁴') gives 4. The code points of the
    // superscripts are not consecutive, which rules out plain subtraction from '⁰'.
    static const QString kSuperscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    // The anchors make the three forms exclude one another: "1" and "1000" are whole, "0,1" is a
    // fraction, and "10⁴" fails the first pattern because a superscript is not a plain 0.
    static const QRegularExpression kWhole(QStringLiteral("^1(0*)$"));
    static const QRegularExpression kFraction(QStringLiteral("^0,(0*)1$"));
    static const QRegularExpression kRaised(QStringLiteral("^10([⁰¹²³⁴⁵⁶⁷⁸⁹]+)$"));
    if (const auto whole = kWhole.match(factor); whole.hasMatch()) {
        return int(whole.capturedLength(1));
    }
    if (const auto fraction = kFraction.match(factor); fraction.hasMatch()) {
        // The final 1 is one place further right than the zeros counted: "0,1" has none and gives
        // -1, "0,01" has one and gives -2.
        return -int(fraction.capturedLength(1)) - 1;
    }
    if (const auto raised = kRaised.match(factor); raised.hasMatch()) {
        int power = 0;
        for (const QChar figure : raised.captured(1)) {
            // Figures are read from the left, so "10¹²" goes from 1 to 1 * 10 + 2 = 12.
            power = power * 10 + int(kSuperscripts.indexOf(figure));
        }
        return power;
    }
    return std::nullopt;
}

} // namespace

// Hovering over the multiplier band says what it multiplies by, for every colour of its list.
void TestResistorView::multiplierMeaning()
{
    QFETCH(int, position);
    QFETCH(int, power);
    ResistorView view;
    view.resize(view.sizeHint());
    view.setBands({4, {0, 0, -1, position, 0, -1}});
    const auto bands = view.drawnBands();
    // The band is found by its identity, not by an index, so the test does not rely on where the
    // multiplier stands. The check after it must come before the iterator is used.
    const auto multiplier = std::find_if(bands.begin(), bands.end(), [](const auto &b) {
        return b.band == int(tsvetolin::Band::Multiplier);
    });
    QVERIFY(multiplier != bands.end());
    const QString tip = view.bandToolTip(multiplier->rect.center());
    const QString prefix = QStringLiteral("множитель ×");
    const qsizetype at = tip.lastIndexOf(prefix);
    QVERIFY2(at >= 0, qPrintable(tip));
    // Everything after the prefix counts as the factor, so the tip has to end with it; trailing
    // words would match none of the patterns.
    const QString factor = tip.mid(at + prefix.size());
    // An unreadable factor gives an empty optional, which never equals an int, so it fails here
    // with its text in the message.
    QVERIFY2(PowerWritten(factor) == power,
             qPrintable(QStringLiteral("«%1» for 10^%2").arg(factor).arg(power)));
}

void TestResistorView::coloursAreDistinctAndVisible()
{
    // Within a band's list no two colours can be mistaken for each other, and none vanishes
    // into the body it is painted on.
    const auto distance = [](QColor a, QColor b) {
        // This is the straight-line distance in RGB. A difference of 30 in all three channels
        // gives about 52 and passes the limit of 50; a difference of 28 gives about 48.5 and
        // fails.
        return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
    };
    for (const Band band : kBands) {
        const auto table = tsvetolin::BandTable(band);
        for (std::size_t i = 0; i < table.size(); ++i) {
            const QColor colour = QColor::fromRgb(tsvetolin::ColourRgb(table[i].colour));
            QVERIFY2(distance(colour, ResistorView::bodyColour()) > 50,
                     tsvetolin::ColourName(table[i].colour).data());
            // Starting at i + 1 compares each pair once and keeps a colour from being compared
            // with itself.
            for (std::size_t j = i + 1; j < table.size(); ++j) {
                QVERIFY2(distance(colour, QColor::fromRgb(tsvetolin::ColourRgb(table[j].colour))) >
                             50,
                         tsvetolin::ColourName(table[j].colour).data());
            }
        }
    }
}

void TestResistorView::followsTheWindow()
{
    TForm1 form;
    form.show();
    // Keyboard focus needs an active window, and the choices below are made with real clicks and
    // key presses.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *view = form.findChild<ResistorView *>(QStringLiteral("ResistorView1"));
    QVERIFY(view);
    // The first Down goes from no choice to position 0, so the position reached is downs - 1:
    // three presses in the second box give position 2, red.
    const auto choose = [&form](int n, int downs) {
        auto *combo = form.findChild<QComboBox *>(QStringLiteral("ComboBox%1").arg(n));
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        for (int i = 0; i < downs; ++i) {
            QTest::keyClick(combo, Qt::Key_Down);
        }
    };
    choose(1, 1); // brown
    choose(2, 3); // red
    choose(3, 4); // orange
    choose(4, 3); // red
    choose(5, 1); // brown
    QCOMPARE(view->toolTip(),
             QStringLiteral("коричневый, красный, оранжевый, красный, коричневый"));
    QImage image = Render(view);
    const auto colourOf = [](Band band, int position) {
        return QColor::fromRgb(
            tsvetolin::ColourRgb(tsvetolin::BandEntryAt(band, position)->colour));
    };
    QCOMPARE(Pixel(image, view->drawnBands()[2].rect.center()), colourOf(Band::ThirdDigit, 3));

    // Going to four bands drops orange, the third digit, and index 2 now holds the multiplier. The
    // other choices must survive the switch.
    QTest::mouseClick(form.findChild<QRadioButton *>(QStringLiteral("RadioButton1")),
                      Qt::LeftButton);
    QCOMPARE(view->drawnBands().size(), std::size_t(4));
    QCOMPARE(view->toolTip(), QStringLiteral("коричневый, красный, красный, коричневый"));
    image = Render(view);
    QCOMPARE(Pixel(image, view->drawnBands()[2].rect.center()), colourOf(Band::Multiplier, 2));

    // After this click the bands are still drawn but empty, so the body colour shows at their
    // centres.
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
    image = Render(view);
    for (const auto &band : view->drawnBands()) {
        QVERIFY(!band.colour.isValid());
        QCOMPARE(Pixel(image, band.rect.center()), ResistorView::bodyColour());
    }
    QCOMPARE(view->drawnBands().size(), std::size_t(4)); // the band mode survives "Сброс"

    QTest::mouseClick(form.findChild<QRadioButton *>(QStringLiteral("RadioButton2")),
                      Qt::LeftButton);
    QCOMPARE(view->drawnBands().size(), std::size_t(5));
}

void TestResistorView::staysClearOfTheLayout()
{
    TForm1 form;
    form.show();
    auto *view = form.findChild<ResistorView *>(QStringLiteral("ResistorView1"));
    QVERIFY(view);
    // geometry() is relative to the parent, so only rectangles of direct children of the same
    // parent can be compared.
    const auto siblings = view->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *other : siblings) {
        if (other != view) {
            QVERIFY2(!view->geometry().intersects(other->geometry()),
                     qPrintable(other->objectName()));
        }
    }
    QVERIFY(view->focusPolicy() == Qt::NoFocus); // the tab order stays as it was
}

void TestResistorView::resultCanBeCopied()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (int n = 1; n <= 5; ++n) {
        // Position 2 is orange (3) in the first box and red (2) in the next two, and the
        // multiplier is 100: 322 * 100 = 32200 ohms, written 32,20 кОм.
        form.findChild<QComboBox *>(QStringLiteral("ComboBox%1").arg(n))->setCurrentIndex(2);
    }
    form.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    auto *result = form.findChild<QLabel *>(QStringLiteral("Label6"));
    QCOMPARE(result->text(), QStringLiteral("32,20 кОм 0.5%"));

    // Select with the mouse, copy with Ctrl+C.
    QGuiApplication::clipboard()->clear();
    const int y = result->height() / 2;
    QTest::mousePress(result, Qt::LeftButton, {}, QPoint(1, y));
    // A move between press and release makes this a drag; the far ends of the label take in the
    // whole text.
    QTest::mouseMove(result, QPoint(result->width() / 2, y));
    QTest::mouseMove(result, QPoint(result->width() - 1, y));
    QTest::mouseRelease(result, Qt::LeftButton, {}, QPoint(result->width() - 1, y));
    QCOMPARE(result->selectedText(), result->text());
    QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("32,20 кОм 0.5%"));

    // The context menu copies too, the whole value when nothing is selected.
    result->setSelection(0, 0);
    // Ctrl+C has just put the same text there, so without clearing it the last comparison would
    // pass even if the menu copied nothing.
    QGuiApplication::clipboard()->clear();
    bool copied = false;
    QTimer poll;
    // The timer is started before the event is sent: if the menu runs its own event loop,
    // sendEvent() does not return until the menu closes, and the timer can still fire inside that
    // loop.
    connect(&poll, &QTimer::timeout, this, [&copied, &poll] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        poll.stop();
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("Копировать") && action->isEnabled()) {
                action->trigger();
                copied = true;
            }
        }
        // Closing is not tied to finding the action, so a menu without an enabled copy entry does
        // not stay open; copied then remains false and the test fails.
        menu->close();
    });
    poll.start(20);
    // What the platform delivers for a right click (QTest does not synthesise it).
    const QPoint at(result->width() / 2, y);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, result->mapToGlobal(at));
    QApplication::sendEvent(result, &rightClick);
    // This keeps handling events while it waits, so it also covers a menu that opens without
    // blocking sendEvent().
    QTRY_VERIFY(copied);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("32,20 кОм 0.5%"));
}

// QTEST_MAIN creates the QApplication that widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestResistorView)
#include "tst_resistor_view.moc"
