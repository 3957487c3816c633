/*
 * Drives the main window, its About box and its SMD window with simulated keys and clicks, and
 * compares what they show with fixed texts. Before each test function and each data row init()
 * builds a new window, and cleanup() deletes it, so a colour chosen in one row cannot reach the
 * next. A typical test picks colours with choose() or typeInto(), presses the visible "Определить"
 * with pressDetermine(), then reads the result line, the fragments or the details. Selectors are
 * addressed by row from 1, top to bottom, while list positions count from 0. In the first-digit
 * list, which starts at brown, position 3 is therefore the figure 4.
 */
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include "ResistorView.h"
#include "core/band_tables.h"

#include "ColourSelector.h"
#include "Startup.h"
#include "Texts.h"

#include "wine.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>
#include <QTest>

#include "main_window_roles.h"
#include "typing.h"

#include <memory>

namespace {

using tsvetolin::Band;

// Initialised before main(), so before QApplication exists: the Texts functions used here have to
// work without an application object. Taking the prompt and the empty result from Texts spares the
// tests a second copy of the wording.
const QString kPrompt = Texts::Prompt();
const QString kNoResult = Texts::NoResult();

} // namespace

// QtTest runs the private slots as tests in the order they are declared, and pairs a slot with the
// one of the same name ending in _data, which supplies its rows. Helpers stand in the plain
// private section because a slot without arguments would be run as a test of its own.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, after QTEST_MAIN has made the application and before the first init(), so the
    // windows of these tests are created in an application already prepared.
    void initTestCase() { PrepareApplication(*qApp); }
    void init();
    void cleanup();

    void startsEmptyInFiveBandMode();
    void layoutKeepsEveryText();
    void tabOrder_data();
    void tabOrder();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void staleReadingGoes_data();
    void staleReadingGoes();
    void completionFoldsYo_data();
    void completionFoldsYo();
    void promptIsReplacedByTyping();
    void promptIsReplacedWhereverTheCaret_data();
    void promptIsReplacedWhereverTheCaret();
    void longValueMessageIsShortened();
    void accessibleNames();

    void keyboardChoiceShowsFragment_data();
    void keyboardChoiceShowsFragment();
    void typedName_data();
    void typedName();
    void mouseChoiceFromTheList();
    void nameTypedWithoutYoIsTaken();
    void unknownTextIsMarked();
    void contextMenuSpeaksRussian();
    void hugePasteIsCut();
    void oneChangePerPick_data();
    void oneChangePerPick();
    void aboutWindowMadeWhenFirstAskedFor();
    void menuOverflowButtonHasItsIcon();

    void determine_data();
    void determine();
    void fourBandsKeepButIgnoreTheThirdDigit();
    void threeAndSixBands();
    void detailsFollowTheResult();
    void typedValueSetsTheBands();
    void typedValueRefusedChangesNothingElse();
    void valueMessagesByKind_data();
    void valueMessagesByKind();
    void resetKeepsBandModeAndForgetsChoices();
    void exitClosesTheWindow();
    void destroyedWithAColourStillBeingTyped();

    void aboutWindowOpensAndHides_data();
    void aboutWindowOpensAndHides();
    void aboutWindowIsModeless();
    void aboutWindowLayout();
    void smdWindow();
    void swatchesInEveryList();
    void figuresTypedAsFigures_data();
    void figuresTypedAsFigures();
    void bandsPickedOnThePicture_data();
    void bandsPickedOnThePicture();

private:
    // The controls by what they are to a user (main_window_roles.h knows their names).
    QComboBox *selector(Band band) const { return roles::Selector(form.get(), band); }
    QLabel *fragment(Band band) const { return roles::Fragment(form.get(), band); }
    QLabel *caption(Band band) const { return roles::Caption(form.get(), band); }
    QRadioButton *bandSwitch(int bandCount) const
    {
        return roles::BandSwitch(form.get(), bandCount);
    }
    QPushButton *determineButton(int bandCount) const
    {
        return roles::DetermineButton(form.get(), bandCount);
    }
    QPushButton *resetButton() const { return roles::ResetButton(form.get()); }
    QPushButton *exitButton() const { return roles::ExitButton(form.get()); }
    QLabel *resultLine() const { return roles::ResultLine(form.get()); }
    // Selector rows and their fragments, top to bottom from 1, for tables of rows.
    QComboBox *combo(int row) const { return selector(roles::BandOfRow(row)); }
    QLabel *label(int row) const { return fragment(roles::BandOfRow(row)); }
    // Focuses a selector with the mouse and walks its list with the arrow keys.
    void choose(int selector, int index);
    void typeInto(int selector, const QString &text);
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Finds the button by visibility instead of asking the window for its mode, so a mode switch
    // that left two buttons showing, or none, fails here. A failed check inside a helper leaves
    // only the helper, but QtTest still records the failure for the running test.
    void pressDetermine()
    {
        // One "Определить" per band mode; exactly one is visible.
        QList<QPushButton *> visible;
        for (int bands : {3, 4, 5, 6}) {
            if (determineButton(bands)->isVisible()) {
                visible << determineButton(bands);
            }
        }
        QCOMPARE(visible.size(), 1);
        click(visible.first());
    }
    void openAbout();

    // Owns the window under test. Tests may hide it or destroy it early; cleanup() copes with a
    // pointer that is already null.
    std::unique_ptr<TForm1> form;
    // Not owned here: the box is a child of the form and is deleted with it, so this pointer must
    // not be used after form.reset().
    TAboutBox *about = nullptr;
};

// Builds the window and hands it an About box made here, so that tests can look at the box before
// the menu has opened it. aboutWindowMadeWhenFirstAskedFor() covers a window that was given none.
void TestMainWindow::init()
{
    form = std::make_unique<TForm1>();
    about = new TAboutBox(form.get());
    form->SetAboutBox(about);
    form->show();
    // Focus and key handling depend on the window being active, and activation arrives from the
    // desktop some time after show(). Without the wait the first keys of a test could go nowhere.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

// Runs after each test function or row, also when a check in it failed. Resetting a form the test
// has already destroyed does nothing.
void TestMainWindow::cleanup()
{
    form.reset();
    // The form has just deleted the box, so the pointer would otherwise dangle until the next
    // init().
    about = nullptr;
}

// Picks a list entry the way a user does, through focus and arrow keys, so that the window's own
// handlers run. The row must be enabled in the current band mode, because a disabled selector
// takes no focus and the check below fails. An index of 0 or more is expected; nothing chosen is
// -1, and the first Down leads from there to 0.
void TestMainWindow::choose(int selector, int index)
{
    QComboBox *box = combo(selector);
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QVERIFY(box->hasFocus());
    // Each press has to move exactly one entry. The check in the loop also ends it: a Down that
    // moved nothing, at the end of the list for instance, would otherwise repeat forever.
    while (box->currentIndex() < index) {
        const int before = box->currentIndex();
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(box->currentIndex() == before + 1);
    }
    // Walks back when the selector already stands past the wanted entry, as when a test first
    // chooses position 3 and then position 0. At most one of the two loops does any work in a
    // call.
    while (box->currentIndex() > index) {
        QTest::keyClick(box, Qt::Key_Up);
    }
    QCOMPARE(box->currentIndex(), index);
}

// Replaces whatever the selector shows, since Ctrl+A selects it before the first letter arrives.
// The name is left unconfirmed: callers that need it taken send Return or move the focus
// elsewhere, and destroyedWithAColourStillBeingTyped() relies on it staying open.
void TestMainWindow::typeInto(int selector, const QString &text)
{
    QComboBox *box = combo(selector);
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    TypeText(box, text);
}

// Opens the box by clicking the spot where the menu bar draws the item, so the bar's layout and
// its mouse handling are part of the test. The action must sit directly in the bar, because
// actionGeometry() is asked of the bar itself.
void TestMainWindow::openAbout()
{
    QMenuBar *menu = form->findChild<QMenuBar *>(QStringLiteral("MainMenu1"));
    QAction *item = form->findChild<QAction *>(QStringLiteral("N1"));
    QVERIFY(menu && item);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// Pins down the state that init() hands to the other tests: five bands, no colours, the prompt in
// the selectors, empty fragments. Many of them choose colours at once, without setting a mode
// first, and would give other readings if the starting mode changed.
void TestMainWindow::startsEmptyInFiveBandMode()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Цветолин"));
    // The usual width; taller by the value entry row under the details.
    QCOMPARE(form->width(), 386);
    // Only a lower bound, as the height depends on the rows added at the bottom; the width is
    // compared exactly.
    QVERIFY(form->height() > 384);
    // One icon for the whole program, at every size a desktop asks for.
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    // The macro has to expand to numbers separated by commas, since it fills the braces of this
    // list. Both checks are needed: an icon can list a size and still hand out a pixmap of another
    // one.
    for (const int size : {TSVETOLIN_ICON_SIZES}) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(QApplication::windowIcon().pixmap(QSize(size, size)).size(), QSize(size, size));
    }
    // Equal cache keys mean that both icons share the same data. A window that loaded the picture
    // a second time would have a key of its own, even if it looked the same.
    QCOMPARE(form->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    QCOMPARE(QApplication::windowIcon().pixmap(QSize(256, 256)).size(), QSize(256, 256));
    QCOMPARE(QApplication::windowIcon().pixmap(QSize(16, 16)).size(), QSize(16, 16));
    QVERIFY(bandSwitch(5)->isChecked());
    QVERIFY(!bandSwitch(4)->isChecked());
    QVERIFY(selector(Band::ThirdDigit)->isEnabled());
    QVERIFY(determineButton(5)->isVisible());
    QVERIFY(!determineButton(4)->isVisible());
    // Position, text and fragment are checked apart because they can disagree: an editable
    // selector may show any text while its position stays at -1.
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(combo(n)->currentIndex(), -1);
        QCOMPARE(combo(n)->currentText(), kPrompt);
        QCOMPARE(label(n)->text(), QString());
    }
    QCOMPARE(resultLine()->text(), kNoResult);
    QCOMPARE(caption(Band::Multiplier)->text(), QStringLiteral("Множитель"));
    QCOMPARE(caption(Band::Tolerance)->text(), QStringLiteral("Допуск"));
    QCOMPARE(form->findChild<QAction *>(QStringLiteral("N1"))->text(),
             QStringLiteral("О программе"));

    // Nothing chosen yet: the result line says what is missing first.
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("Не выбран цвет: Первая цифра"));
}

// Measures captions against the room their controls have, for the main window and for the About
// box. Visibility is not asked about, so the "Определить" buttons of the other band modes, hidden
// at this moment, are measured too.
void TestMainWindow::layoutKeepsEveryText()
{
    // Whatever font stands in for the original one, no caption is cut off.
    const QList<QWidget *> windows{form.get(), about};
    for (QWidget *window : windows) {
        const auto widgets = window->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            if (auto *push = qobject_cast<QPushButton *>(widget)) {
                // The room the style leaves for the caption inside the button's frame.
                QStyleOptionButton option;
                // Takes the button's state, size and font metrics into the option, so that the
                // style works out the inner rectangle for this very button. Comparing the caption
                // with the whole button width would miss text running into the frame.
                option.initFrom(push);
                const QRect contents =
                    push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
                QVERIFY2(contents.width() >= push->fontMetrics().horizontalAdvance(push->text()),
                         qPrintable(push->objectName()));
            } else if (qobject_cast<QLabel *>(widget) || qobject_cast<QRadioButton *>(widget)) {
                // A picture, not a text. Its pixmap is scaled to the label, so the label's size
                // hint says nothing about a caption being cut.
                if (widget->objectName() == QLatin1String("ProgramIcon")) {
                    continue;
                }
                QVERIFY2(widget->width() >= widget->sizeHint().width() &&
                             widget->height() >= widget->sizeHint().height(),
                         qPrintable(widget->objectName()));
            }
        }
    }
    // The longest colour name fits its selector.
    const QFontMetrics metrics(selector(Band::Multiplier)->font());
    // Measured on the edit field inside the selector, which is narrower than the selector itself
    // because of the drop-down arrow.
    QVERIFY(selector(Band::Multiplier)->lineEdit()->width() >=
            metrics.horizontalAdvance(QStringLiteral("серебристый")));
    // Controls keep their places when the window grows.
    const QPoint before = resetButton()->pos();
    // One button stands for the fixed layout: if the controls were stretched or moved along with
    // the window, its position would change here.
    form->resize(600, 500);
    QCOMPARE(resetButton()->pos(), before);
}

// Lists the stops for the four band modes by object name. The numbers in the names do not follow
// the band count: five bands go with RadioButton2 and Button1, four with RadioButton1 and Button4.
// Selectors a mode disables are left out, so three bands skip ComboBox3, ComboBox5 and ComboBox6.
void TestMainWindow::tabOrder_data()
{
    QTest::addColumn<int>("mode"); // the band count
    QTest::addColumn<QStringList>("order");

    // The stops that close the round in the four modes alike, appended to each row.
    const QStringList buttons{"Button2", "Button3", "ValueEdit"};
    QTest::newRow("five bands") << 5
                                << QStringList{"RadioButton2", "ComboBox1", "ComboBox2",
                                               "ComboBox3",    "ComboBox4", "ComboBox5",
                                               "Button1"} +
                                       buttons;
    QTest::newRow("four bands") << 4
                                << QStringList{"RadioButton1", "ComboBox1", "ComboBox2",
                                               "ComboBox4",    "ComboBox5", "Button4"} +
                                       buttons;
    QTest::newRow("three bands") << 3
                                 << QStringList{"RadioButton3", "ComboBox1", "ComboBox2",
                                                "ComboBox4", "Button5"} +
                                        buttons;
    QTest::newRow("six bands") << 6
                               << QStringList{"RadioButton4", "ComboBox1", "ComboBox2", "ComboBox3",
                                              "ComboBox4",    "ComboBox5", "ComboBox6", "Button6"} +
                                      buttons;
}

// Walks the chain forwards, recording names, then backwards to the start. The five-band row has
// ten stops, so nine Tabs are sent and then nine Backtabs. Keys go to whichever widget has the
// focus at that moment, as they would from a keyboard.
void TestMainWindow::tabOrder()
{
    // The screen's order, with the band switch one stop at its checked mode.
    QFETCH(int, mode);
    QFETCH(QStringList, order);
    click(bandSwitch(mode));
    // The click on the band switch gives it the focus, so the first stop is recorded before any
    // Tab is sent.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
    // The way back is judged only by where it ends. A stop present in one direction and absent in
    // the other would leave the focus away from the band switch.
    for (qsizetype i = order.size() - 1; i > 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    }
    QCOMPARE(QApplication::focusWidget(), bandSwitch(mode));
}

void TestMainWindow::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

// Qt buttons answer to Space by themselves, while Enter needs handling of its own, so the three
// kinds of button are tried with both Enter keys. The colours are 1, 0, 0 and two zeros, hence 10
// 000 ohms with brown's 1%. Exit comes last, because it hides the window the other steps need.
void TestMainWindow::enterPressesTheFocusedButton()
{
    QFETCH(int, key);
    // A real keypad sends its Enter with this modifier, so a handler that accepts the key only
    // without modifiers would be caught.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    for (const auto &[n, index] : {std::pair{1, 0}, {2, 0}, {3, 0}, {4, 2}, {5, 0}}) {
        choose(n, index);
    }
    // setFocus() instead of a click: a click would already press the button and hide whether the
    // key works.
    determineButton(5)->setFocus();
    QTest::keyClick(determineButton(5), Qt::Key(key), modifiers);
    QCOMPARE(resultLine()->text(), QStringLiteral("10,00 кОм 1%"));
    resetButton()->setFocus();
    QTest::keyClick(resetButton(), Qt::Key(key), modifiers);
    QCOMPARE(resultLine()->text(), kNoResult);
    QCOMPARE(selector(Band::FirstDigit)->currentIndex(), -1);
    exitButton()->setFocus();
    QTest::keyClick(exitButton(), Qt::Key(key), modifiers);
    QVERIFY(!form->isVisible());
}

// Names read out by a screen reader. A fragment label with no text carries its role alone; once a
// colour is chosen the value follows after a colon, so the second entry of the first list gives
// "Первая цифра: 2".
void TestMainWindow::accessibleNames()
{
    const QStringList roles{"Первая цифра", "Вторая цифра", "Третья цифра", "Множитель", "Допуск"};
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(combo(n)->accessibleName(), roles[n - 1]);
        QCOMPARE(label(n)->accessibleName(), roles[n - 1]);
    }
    QCOMPARE(resultLine()->accessibleName(), kNoResult);
    choose(1, 1);
    QCOMPARE(fragment(Band::FirstDigit)->accessibleName(), QStringLiteral("Первая цифра: 2"));
    // The button of the four-band mode is hidden here but must be named as well, since a mode
    // switch shows it as it is.
    for (const QPushButton *button :
         {determineButton(5), resetButton(), exitButton(), determineButton(4)}) {
        QCOMPARE(button->accessibleName(), button->text());
    }
}

// The columns are the selector row from 1, the list position from 0, and the texts expected for
// them. The first list has no black, so its position 1 is red, the figure 2, whereas in the second
// list position 0 is black and the figure 0.
void TestMainWindow::keyboardChoiceShowsFragment_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("first digit red") << 1 << 1 << "красный"
                                     << "2";
    QTest::newRow("first digit starts at brown") << 1 << 0 << "коричневый"
                                                 << "1";
    QTest::newRow("second digit black") << 2 << 0 << "чёрный"
                                        << "0";
    QTest::newRow("third digit white") << 3 << 9 << "белый"
                                       << "9";
    QTest::newRow("multiplier silver") << 4 << 11 << "серебристый"
                                       << "0.01";
    QTest::newRow("tolerance green") << 5 << 2 << "зелёный"
                                     << "0.5%";
    QTest::newRow("tolerance gold") << 5 << 6 << "золотистый"
                                    << "5%";
}

// Checks the row's own choice first and then, for each row, the multiplier that shows nothing.
void TestMainWindow::keyboardChoiceShowsFragment()
{
    QFETCH(int, selector);
    QFETCH(int, index);
    QFETCH(QString, colour);
    QFETCH(QString, fragment);

    choose(selector, index);
    QCOMPARE(combo(selector)->currentText(), colour);
    QCOMPARE(label(selector)->text(), fragment);

    // Black as multiplier is a real choice with an empty fragment.
    choose(4, 3);
    // Three zeros are put there first so that the empty text checked next is a change made by
    // black, not the text the label started with. The explicit this-> is required, as the local
    // variable from QFETCH hides the method of the same name.
    QCOMPARE(this->fragment(Band::Multiplier)->text(), QStringLiteral("000"));
    choose(4, 0);
    QCOMPARE(this->fragment(Band::Multiplier)->text(), QString());
}

// Each row names the position and fragment expected after Return. Rows that name nothing in the
// first list expect position 3 and "4", the values set before typing, which shows that a rejected
// name leaves the earlier choice in place.
void TestMainWindow::typedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("fragment");

    // The first band starts at yellow ("4") before anything is typed.
    QTest::newRow("completed from a prefix") << "кра" << 1 << "2";
    QTest::newRow("whole name") << "синий" << 5 << "6";
    QTest::newRow("other letter case") << "ЗЕЛЁНЫЙ" << 4 << "5";
    QTest::newRow("names no entry") << "пурпурный" << 3 << "4";
    QTest::newRow("black is not in the first band") << "чёрный" << 3 << "4";
    QTest::newRow("black typed with e") << "черный" << 3 << "4";
    QTest::newRow("e for yo") << "желтый" << 3 << "4";
    QTest::newRow("e for yo, green") << "зеленый" << 4 << "5";
    QTest::newRow("E for Yo in capitals") << "ЗЕЛЕНЫЙ" << 4 << "5";
    QTest::newRow("yo where the list has e") << "сёрый" << 7 << "8";
}

// Starts from yellow, not from an empty selector, so that a rejected name can be told from one
// that cleared the choice.
void TestMainWindow::typedName()
{
    QFETCH(QString, typed);
    QFETCH(int, index);
    QFETCH(QString, fragment);

    choose(1, 3);
    // Taken before typing, because an editable QComboBox may by default insert unknown text as a
    // new entry when Return is pressed.
    const int entries = selector(Band::FirstDigit)->count();
    typeInto(1, typed);
    QTest::keyClick(selector(Band::FirstDigit), Qt::Key_Return);

    QCOMPARE(selector(Band::FirstDigit)->currentIndex(), index);
    QCOMPARE(this->fragment(Band::FirstDigit)->text(), fragment);
    QCOMPARE(selector(Band::FirstDigit)->count(), entries); // typing never adds an entry
    // Lower case with "ё" written as "е": the comparison the selector is expected to make,
    // repeated here so that "ЗЕЛЕНЫЙ" and "зелёный" count as one name.
    const auto folded = [](QString text) {
        return text.toLower().replace(QChar(u'ё'), QChar(u'е'));
    };
    // Tells the two kinds of row apart without a further column. "кра" begins the entry at
    // position 1, so it was taken; "пурпурный" does not begin "жёлтый" at position 3, so it was
    // not.
    const bool named =
        folded(selector(Band::FirstDigit)->itemText(index)).startsWith(folded(typed));
    // A name that was taken shows as the list writes it; anything else stays as typed.
    QCOMPARE(selector(Band::FirstDigit)->currentText(),
             named ? selector(Band::FirstDigit)->itemText(index) : typed);
}

// Follows a typed name through to the reading. The figures 1, 1, 2 with red give 112 × 100 = 11
// 200 ohms, and with black 112 × 1. The wrong outcome would be a reading that still counts red
// while the field shows another name.
void TestMainWindow::nameTypedWithoutYoIsTaken()
{
    // 11,20 kOhm; black typed without its "ё" must make it 112 Ohm, not leave red in place.
    for (const auto &[n, index] : {std::pair{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 0}}) {
        choose(n, index);
    }
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("11,20 кОм 1%"));

    typeInto(4, QStringLiteral("черный"));
    QTest::keyClick(selector(Band::Multiplier), Qt::Key_Return);
    QCOMPARE(selector(Band::Multiplier)->currentIndex(), 0);
    QCOMPARE(selector(Band::Multiplier)->currentText(), QStringLiteral("чёрный"));
    QCOMPARE(fragment(Band::Multiplier)->text(), QString());
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("112 Ом 1%"));

    // Leaving the field confirms the same way.
    typeInto(4, QStringLiteral("ЖЕЛТЫЙ"));
    // The press moves the focus to the button before it acts, so the name has to be confirmed in
    // time for this same click to use it. Yellow stands for ten thousand: 112 × 10 000 is 1,120
    // million ohms.
    click(determineButton(5));
    QCOMPARE(selector(Band::Multiplier)->currentText(), QStringLiteral("жёлтый"));
    QCOMPARE(resultLine()->text(), QStringLiteral("1,120 MОм 1%"));
}

// A confirmed text that names no entry is marked in three ways at once: text colour, tooltip and
// accessible description. Gold is chosen beforehand so that its "0.1" can be seen to survive each
// bad text. The later parts try the ways the mark goes away: a proper name, the reset button and a
// step in the list.
void TestMainWindow::unknownTextIsMarked()
{
    auto *selector = qobject_cast<ColourSelector *>(this->selector(Band::Multiplier));
    QVERIFY(selector);
    // Remembered before anything goes wrong, so the test depends on no particular colour, just on
    // the marked one differing and on the same one coming back.
    const QColor normal = selector->lineEdit()->palette().color(QPalette::Text);
    choose(4, 10); // gold
    QCOMPARE(selector->accessibleDescription(), QStringLiteral("золотистый"));

    for (const QString &typed : {QStringLiteral("голубой"), QStringLiteral("xyz"), QString()}) {
        typeInto(4, typed);
        // With nothing to type, typeInto() leaves the old text merely selected; Delete is what
        // really empties the field. An emptied field counts as unknown text too.
        if (typed.isEmpty()) {
            QTest::keyClick(this->selector(Band::Multiplier), Qt::Key_Delete);
        }
        QTest::keyClick(this->selector(Band::Multiplier), Qt::Key_Return);
        QCOMPARE(this->selector(Band::Multiplier)->currentText(), typed);
        QVERIFY(selector->hasUnknownText());
        QVERIFY(selector->lineEdit()->palette().color(QPalette::Text) != normal);
        QCOMPARE(selector->toolTip(), QStringLiteral("Нет такого цвета в списке"));
        QCOMPARE(selector->accessibleDescription(), QStringLiteral("Нет такого цвета в списке"));
        QCOMPARE(fragment(Band::Multiplier)->text(),
                 QStringLiteral("0.1")); // the fragment stays, as before
    }

    // Naming a colour again takes the mark away.
    typeInto(4, QStringLiteral("красный"));
    QTest::keyClick(this->selector(Band::Multiplier), Qt::Key_Return);
    QVERIFY(!selector->hasUnknownText());
    QCOMPARE(selector->lineEdit()->palette().color(QPalette::Text), normal);
    QCOMPARE(selector->toolTip(), QString());
    QCOMPARE(selector->accessibleDescription(), QStringLiteral("красный"));
    QCOMPARE(fragment(Band::Multiplier)->text(), QStringLiteral("00"));

    // So does Reset, and so does a choice from the list.
    typeInto(4, QStringLiteral("xyz"));
    QTest::keyClick(this->selector(Band::Multiplier), Qt::Key_Return);
    QVERIFY(selector->hasUnknownText());
    // Reset must restore the prompt as the description, not just drop the error, or a screen
    // reader would go on reporting the old problem.
    click(resetButton());
    QVERIFY(!selector->hasUnknownText());
    QCOMPARE(selector->accessibleDescription(), kPrompt);
    typeInto(4, QStringLiteral("xyz"));
    QTest::keyClick(this->selector(Band::Multiplier), Qt::Key_Return);
    QTest::keyClick(this->selector(Band::Multiplier), Qt::Key_Down);
    QVERIFY(!selector->hasUnknownText());

    // The prompt itself is no error.
    typeInto(4, kPrompt);
    QTest::keyClick(this->selector(Band::Multiplier), Qt::Key_Return);
    QVERIFY(!selector->hasUnknownText());
}

// Builds the menu that a right click would show and looks for a Cyrillic letter in each entry. The
// caller owns the menu createStandardContextMenu() returns, hence the unique_ptr.
void TestMainWindow::contextMenuSpeaksRussian()
{
    // The edit field's own menu comes from Qt: it must not be the one English thing shown.
    QLineEdit *field = selector(Band::SecondDigit)->lineEdit();
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    const auto actions = menu->actions();
    int checked = 0;
    const QRegularExpression cyrillic(QStringLiteral("[а-яА-ЯёЁ]"));
    for (const QAction *action : actions) {
        // Separators carry no text and would fail the check for Cyrillic.
        if (action->isSeparator()) {
            continue;
        }
        QVERIFY2(action->text().contains(cyrillic), qPrintable(action->text()));
        ++checked;
    }
    QVERIFY(checked >= 5); // undo, redo, cut, copy, paste, delete, select all
}

// The four ways a selector can change. They differ in what moves: the arrow key and the list
// change position and text together, the confirmed name changes them one after the other, and the
// single letter changes the text alone.
void TestMainWindow::oneChangePerPick_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("arrow key") << "key";
    QTest::newRow("from the list") << "list";
    QTest::newRow("typed name confirmed") << "typed";
    QTest::newRow("one typed letter") << "letter";
}

void TestMainWindow::oneChangePerPick()
{
    // A choice changes both the position and the text; the window hears of it once.
    QFETCH(QString, how);
    auto *selector = qobject_cast<ColourSelector *>(this->selector(Band::SecondDigit));
    QVERIFY(selector);
    // The click comes before the spy is attached, so that signals caused by taking the focus are
    // not counted.
    QTest::mouseClick(selector->lineEdit(), Qt::LeftButton);
    QSignalSpy changes(selector, &ColourSelector::changed);
    if (how == QLatin1String("key")) {
        QTest::keyClick(selector, Qt::Key_Down);
    } else if (how == QLatin1String("list")) {
        // Leaves this row out on that platform alone; the other three rows still run there.
        if (UnderWine() && QGuiApplication::platformName() == QLatin1String("windows")) {
            QSKIP("Wine exposes a list's popup only after the wait for it has ended");
        }
        selector->showPopup();
        QAbstractItemView *list = selector->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // Row 4 of the list, found through the view itself so that the click lands on it whatever
        // the row height or font.
        const QPoint target = list->visualRect(list->model()->index(4, 0)).center();
        // The popup of a combo box makes the entry under a moving pointer current and takes the
        // current entry on release, so the pointer has to travel there before the click.
        QTest::mouseMove(list->viewport(), target);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, target);
        QTRY_COMPARE(selector->currentIndex(), 4);
    } else if (how == QLatin1String("typed")) {
        selector->lineEdit()->setText(QStringLiteral("синий")); // one change of text
        // Setting the whole name already counted as one change. It is dropped here so that the
        // final count concerns just the confirmation by Return.
        changes.clear();
        QTest::keyClick(selector, Qt::Key_Return); // and one of position
    } else {
        // With everything selected the letter replaces the old text in one edit. The letter is
        // Latin and begins no colour name, so no completion adds a change of its own.
        QTest::keyClick(selector, Qt::Key_A, Qt::ControlModifier);
        TypeText(selector, QStringLiteral("x"));
    }
    QCOMPARE(changes.count(), 1);
}

// Uses a window of its own instead of the one from init(), which has already been given a box. The
// count among the window's children is 0 before the first request and stays 1 after the second, so
// the box is both made late and reused.
void TestMainWindow::aboutWindowMadeWhenFirstAskedFor()
{
    // A window given no About window makes one on the first «О программе», and only one.
    TForm1 own;
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    QCOMPARE(own.findChildren<TAboutBox *>().size(), 0);
    for (int round = 0; round < 2; ++round) {
        own.findChild<QAction *>(QStringLiteral("N1"))->trigger();
        QCOMPARE(own.findChildren<TAboutBox *>().size(), 1);
        auto *box = own.findChild<TAboutBox *>();
        QVERIFY(box->isVisible());
        // Hides the box through its own button, so that the second round has to show it again and
        // not just find it still open.
        box->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        QVERIFY(!box->isVisible());
    }
}

// The button that appears when a menu bar is too narrow belongs to Qt and is found by Qt's
// internal object name. Asking for a pixmap as well matters because an icon that reads its picture
// late may be non-null and still yield nothing.
void TestMainWindow::menuOverflowButtonHasItsIcon()
{
    // Its icon is read when first drawn, and is there when it is.
    auto *overflow = form->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(overflow);
    QVERIFY(!overflow->icon().isNull());
    QVERIFY(!overflow->icon().pixmap(QSize(16, 16)).isNull());
}

// Pastes 1 048 576 characters over the selected prompt and expects the first kMaxTextLength of
// them to remain. The last check confirms that the shortened text is treated as an unknown name,
// with no fragment shown for it.
void TestMainWindow::hugePasteIsCut()
{
    // A megabyte pasted into a selector is cut to a colour name's room, not kept.
    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('x')));
    QTest::mouseClick(selector(Band::ThirdDigit)->lineEdit(), Qt::LeftButton);
    QTest::keyClick(selector(Band::ThirdDigit), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(selector(Band::ThirdDigit), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(selector(Band::ThirdDigit)->currentText(),
             QString(ColourSelector::kMaxTextLength, QLatin1Char('x')));
    QTest::keyClick(selector(Band::ThirdDigit), Qt::Key_Return);
    QCOMPARE(fragment(Band::ThirdDigit)->text(), QString());
}

// Picks silver, position 7 of the tolerance list, with the mouse. It is the counterpart of
// choose(), which reaches entries by keys.
void TestMainWindow::mouseChoiceFromTheList()
{
    QComboBox *box = selector(Band::Tolerance);
    box->showPopup();
    QAbstractItemView *list = box->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QPoint target = list->visualRect(list->model()->index(7, 0)).center();
    QTest::mouseMove(list->viewport(), target);
    // Gives the popup a moment to settle after it opens and the pointer moves, because a combo box
    // ignores a mouse release that follows too closely on its opening.
    QTest::qWait(50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, target);
    // Waits for the position instead of comparing at once, since the choice may reach the selector
    // after the click has been handled.
    QTRY_COMPARE(box->currentIndex(), 7);
    QCOMPARE(fragment(Band::Tolerance)->text(), QStringLiteral("10%"));
}

// Rows pair a mode and five list positions with the result line. Positions 3, 7, 0, 2, 6 are the
// figures 4, 7, 0, two zeros and 5%, so 470 × 100 = 47 000 ohms. For incomplete choices the first
// missing band from the top is named: gold and a tolerance alone still ask for the first digit.
void TestMainWindow::determine_data()
{
    QTest::addColumn<bool>("fourBands");
    QTest::addColumn<QList<int>>("choices"); // positions of ComboBox1..5, -1 to skip
    QTest::addColumn<QString>("result");

    QTest::newRow("yellow-violet-black-red-gold")
        << false << QList<int>{3, 7, 0, 2, 6} << "47,00 кОм 5%";
    QTest::newRow("brown-black-black-red-brown")
        << false << QList<int>{0, 0, 0, 2, 0} << "10,00 кОм 1%";
    QTest::newRow("tolerance keeps its full stop")
        << false << QList<int>{0, 2, 3, 2, 2} << "12,30 кОм 0.5%";
    // A reading needs every band of its mode; the first one missing is named.
    QTest::newRow("two digits only")
        << false << QList<int>{0, 2, -1, -1, -1} << "Не выбран цвет: Третья цифра";
    QTest::newRow("gold with nothing else")
        << false << QList<int>{-1, -1, -1, 10, 6} << "Не выбран цвет: Первая цифра";
    QTest::newRow("green-black, gold tolerance, five bands")
        << false << QList<int>{4, 0, -1, -1, 6} << "Не выбран цвет: Третья цифра";
    QTest::newRow("four bands without a multiplier")
        << true << QList<int>{3, 7, -1, -1, 6} << "Не выбран цвет: Множитель";
    QTest::newRow("four bands without a tolerance")
        << true << QList<int>{3, 7, -1, 2, -1} << "Не выбран цвет: Допуск";
    // The readings themselves, every multiplier and tolerance, are the composer's tests.
    QTest::newRow("four bands red") << true << QList<int>{3, 7, -1, 2, 6} << "4,70 кОм 5%";
}

// The window starts with five bands, so only the four-band rows touch the switch. The mode is set
// before the colours because a disabled selector could not be clicked, and the four-band rows
// accordingly give -1 for the third digit.
void TestMainWindow::determine()
{
    QFETCH(bool, fourBands);
    QFETCH(QList<int>, choices);
    QFETCH(QString, result);

    if (fourBands) {
        click(bandSwitch(4));
    }
    for (int n = 1; n <= 5; ++n) {
        // Tells "not chosen" from position 0, which is a real entry: brown in the first list,
        // black in the next two.
        if (choices[n - 1] >= 0) {
            choose(n, choices[n - 1]);
        }
    }
    pressDetermine();
    QCOMPARE(resultLine()->text(), result);
    QCOMPARE(resultLine()->accessibleName(), kNoResult + QStringLiteral(": ") + result);
}

// One set of colours read in both modes. With five bands 4, 7, 5 and two zeros make 47 500 ohms;
// with four the third digit drops out and 47 × 100 is 4 700. Back in five bands the first reading
// returns without choosing anything again, which proves the digit was kept.
void TestMainWindow::fourBandsKeepButIgnoreTheThirdDigit()
{
    choose(1, 3);
    choose(2, 7);
    choose(3, 5);
    choose(4, 2);
    choose(5, 6);
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("47,50 кОм 5%"));

    click(bandSwitch(4));
    QVERIFY(bandSwitch(4)->isChecked());
    QVERIFY(!selector(Band::ThirdDigit)->isEnabled());
    QVERIFY(determineButton(4)->isVisible());
    QVERIFY(!determineButton(5)->isVisible());
    QCOMPARE(fragment(Band::ThirdDigit)->text(), QStringLiteral("5"));
    QVERIFY(!fragment(Band::ThirdDigit)->isEnabled()); // kept, greyed with its selector
    QCOMPARE(resultLine()->text(), kNoResult); // a reading of five bands is no reading of four

    // A disabled selector takes no keys.
    QTest::keyClick(selector(Band::ThirdDigit), Qt::Key_Down);
    // The key is sent straight to the widget, focused or not, so this rests on the selector being
    // disabled and not on where the focus is.
    QCOMPARE(selector(Band::ThirdDigit)->currentIndex(), 5);

    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("4,70 кОм 5%"));

    click(bandSwitch(5));
    QVERIFY(selector(Band::ThirdDigit)->isEnabled());
    QVERIFY(fragment(Band::ThirdDigit)->isEnabled());
    QVERIFY(determineButton(5)->isVisible());
    QVERIFY(!determineButton(4)->isVisible());
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("47,50 кОм 5%"));
}

// Chooses the colours once, in six-band mode where the six selectors are enabled, and then visits
// each mode without touching them. Results therefore differ only by which bands a mode reads.
void TestMainWindow::threeAndSixBands()
{
    // The switch: 3, 4, 5, 6 by the Tab key's order; six bands enable the sixth selector.
    QCOMPARE(bandSwitch(3)->text(), QStringLiteral("3 полосы"));
    QCOMPARE(bandSwitch(6)->text(), QStringLiteral("6 полос"));
    QVERIFY(!selector(Band::TemperatureCoefficient)->isEnabled());
    QCOMPARE(selector(Band::TemperatureCoefficient)->currentText(), kPrompt);
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label11"))->text(), QStringLiteral("ТКС"));
    click(bandSwitch(6));
    QVERIFY(selector(Band::TemperatureCoefficient)->isEnabled() &&
            selector(Band::ThirdDigit)->isEnabled() && selector(Band::Tolerance)->isEnabled());
    // Figures 1, 0, 0 with two zeros make 10 000 ohms; position 0 of the tolerance list is 1% and
    // position 2 of the coefficient list is 50 ppm.
    for (const auto &[n, index] : {std::pair{1, 0}, {2, 0}, {3, 0}, {4, 2}, {5, 0}, {6, 2}}) {
        choose(n, index);
    }
    QCOMPARE(fragment(Band::TemperatureCoefficient)->text(), QStringLiteral("50 ppm/°C"));
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("10,00 кОм 1%, ТКС 50 ppm/°C"));
    QVERIFY(determineButton(6)->isVisible());

    // Every mode keeps every fragment and choice; what a mode does not use is disabled.
    struct Mode
    {
        int bands;
        QList<int> disabled; // selector rows
        QString result;
    };
    // Three and four bands read the figures 1 and 0 with two zeros, 1 000 ohms; five and six also
    // read the third digit and get 10 000. Three bands have no tolerance band and read as 20%,
    // although brown's 1% is still chosen in the disabled selector.
    const QList<Mode> modes{{3, {3, 5, 6}, "1,00 кОм 20%"},
                            {4, {3, 6}, "1,00 кОм 1%"},
                            {5, {6}, "10,00 кОм 1%"},
                            {6, {}, "10,00 кОм 1%, ТКС 50 ppm/°C"}};
    const QStringList fragments{"1", "0", "0", "00", "1%"};
    for (const Mode &mode : modes) {
        click(bandSwitch(mode.bands));
        for (int n = 1; n <= 6; ++n) {
            // Both directions are tested by one comparison: a used row must be enabled just as an
            // unused one must not be.
            QCOMPARE(combo(n)->isEnabled(), !mode.disabled.contains(n));
            // Its fragment (and caption) greyed with it, the value kept.
            QCOMPARE(label(n)->isEnabled(), !mode.disabled.contains(n));
        }
        QCOMPARE(caption(Band::Tolerance)->isEnabled(), !mode.disabled.contains(5));
        QCOMPARE(caption(Band::TemperatureCoefficient)->isEnabled(), !mode.disabled.contains(6));
        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(label(n)->text(), fragments[n - 1]);
        }
        QCOMPARE(fragment(Band::TemperatureCoefficient)->text(), QStringLiteral("50 ppm/°C"));
        QCOMPARE(selector(Band::TemperatureCoefficient)->currentIndex(), 2);
        pressDetermine();
        QVERIFY(determineButton(mode.bands)->isVisible());
        QCOMPARE(resultLine()->text(), mode.result);
    }

    // The mode is what the switch shows; there is no mode beside the four.
    QCOMPARE(form->BandCount(), 6);
    // A count outside 3 to 6 must be ignored. Six is still in force from the last pass of the
    // loop, which is why six is expected after asking for seven.
    form->SetBandCount(7);
    QCOMPARE(form->BandCount(), 6);
    QVERIFY(bandSwitch(6)->isChecked());
    form->SetBandCount(3);
    QVERIFY(bandSwitch(3)->isChecked() && determineButton(3)->isVisible() &&
            !determineButton(6)->isVisible());

    // Reset keeps the mode and forgets the sixth band too.
    click(bandSwitch(3));
    click(resetButton());
    QVERIFY(bandSwitch(3)->isChecked() && determineButton(3)->isVisible());
    QCOMPARE(selector(Band::TemperatureCoefficient)->currentText(), kPrompt);
    QCOMPARE(fragment(Band::TemperatureCoefficient)->text(), QString());
}

// Follows the three detail lines through a reading, a change of colour, another mode and an
// incomplete choice. They have to appear and vanish together with the result line, or they would
// describe a resistor no longer shown.
void TestMainWindow::detailsFollowTheResult()
{
    const auto details = [this] {
        QStringList lines;
        for (const char *name : {"DetailsRange", "DetailsSeries", "DetailsReverse"}) {
            lines << form->findChild<QLabel *>(QLatin1String(name))->text();
        }
        return lines;
    };
    // Three empty strings, one for each label, and not an empty list: details() returns three
    // lines even when nothing is shown.
    const QStringList empty{QString(), QString(), QString()};
    QCOMPARE(details(), empty);
    pressDetermine(); // nothing chosen yet
    QCOMPARE(details(), empty);

    // 10 kOhm 1%, pressed from the keyboard.
    for (const auto &[n, index] : {std::pair{1, 0}, {2, 0}, {3, 0}, {4, 2}, {5, 0}}) {
        choose(n, index);
    }
    determineButton(5)->setFocus();
    QTest::keyClick(determineButton(5), Qt::Key_Space);
    QCOMPARE(resultLine()->text(), QStringLiteral("10,00 кОм 1%"));
    // 1% of 10 000 is 100, hence 9,9 to 10,1. From the other end the bands run brown, red, black,
    // black, brown: 1, 2, 0 with no zeros and 1%, so 120 ohms.
    QCOMPARE(details(), (QStringList{"Пределы: от 9,9 до 10,1 кОм", "Стандартный номинал ряда E24",
                                     "С другого конца: 120 Ом 1% (стандартный номинал)"}));
    auto *range = form->findChild<QLabel *>(QStringLiteral("DetailsRange"));
    QCOMPARE(range->accessibleName(), QStringLiteral("Пределы: от 9,9 до 10,1 кОм"));
    QVERIFY(range->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(!(range->focusPolicy() & Qt::TabFocus)); // text, not a stop of the Tab key

    // A new choice takes the reading away; "Определить" recomputes, by mouse, in four bands.
    choose(4, 3);
    QCOMPARE(resultLine()->text(), kNoResult);
    QCOMPARE(details(), empty);
    // The multiplier is now orange, so four bands read 10 × 1 000, again 10 000 ohms. Turned round
    // they are brown, orange, black, brown, which is 13 with no zeros and 1%.
    click(bandSwitch(4));
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("10,0 кОм 1%"));
    QCOMPARE(details(), (QStringList{"Пределы: от 9,9 до 10,1 кОм", "Стандартный номинал ряда E24",
                                     "С другого конца: 13 Ом 1% (стандартный номинал)"}));

    // A choice that is not complete says what is missing, and nothing more.
    click(resetButton());
    QCOMPARE(details(), empty);
    choose(1, 0);
    choose(2, 1);
    // Still in four-band mode, which the reset kept, so the third digit is not missed and the
    // multiplier is the first band reported.
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("Не выбран цвет: Множитель"));
    QCOMPARE(details(), empty);
}

// One row for each way the bands can change: by the list, by a typed name, in the sixth band, and
// by the band switch.
void TestMainWindow::staleReadingGoes_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another colour from the list") << "choose";
    QTest::newRow("a colour typed") << "type";
    QTest::newRow("the coefficient") << "coefficient";
    QTest::newRow("another band mode") << "mode";
}

// Starts from a six-band reading because it has the most to go stale, the coefficient included.
// The colours 1, 1, 0 with no zeros, 2% and 100 ppm give 110 ohms.
void TestMainWindow::staleReadingGoes()
{
    // Whatever changes the bands takes the reading beside the picture away.
    QFETCH(QString, change);
    click(bandSwitch(6));
    for (const auto &[n, index] : {std::pair{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 1}, {6, 1}}) {
        choose(n, index);
    }
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("110 Ом 2%, ТКС 100 ppm/°C"));
    auto *range = form->findChild<QLabel *>(QStringLiteral("DetailsRange"));
    auto *reverse = form->findChild<QLabel *>(QStringLiteral("DetailsReverse"));
    // Makes sure there is something to remove; without it the checks for empty texts further down
    // could pass on labels that were never filled.
    QVERIFY(!range->text().isEmpty() && !reverse->text().isEmpty());

    if (change == QLatin1String("choose")) {
        choose(2, 2);
    } else if (change == QLatin1String("type")) {
        typeInto(4, QStringLiteral("оранжевый"));
        QTest::keyClick(selector(Band::Multiplier), Qt::Key_Return);
    } else if (change == QLatin1String("coefficient")) {
        choose(6, 2);
    } else {
        click(bandSwitch(5));
    }
    QCOMPARE(resultLine()->text(), kNoResult);
    QCOMPARE(resultLine()->accessibleName(), kNoResult);
    QCOMPARE(range->text(), QString());
    QCOMPARE(reverse->text(), QString());
    // A removed reading must be obtainable again at once, so the change has left a complete set of
    // bands behind.
    pressDetermine();
    QVERIFY(resultLine()->text() != kNoResult);
}

// The shown text keeps the letters as typed and adds the rest from the list. "жел" becomes
// "желтый" and "ЗЕЛ" becomes "ЗЕЛёный", neither of which is how the list spells it; that spelling
// comes with Enter.
void TestMainWindow::completionFoldsYo_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // while typing: the letters typed, the rest completed
    QTest::addColumn<int>("position");  // after Enter

    QTest::newRow("жел") << 1 << "жел"
                         << "желтый" << 3;
    QTest::newRow("жёл") << 1 << "жёл"
                         << "жёлтый" << 3;
    QTest::newRow("чер") << 4 << "чер"
                         << "черный" << 0;
    QTest::newRow("ЗЕЛ") << 5 << "ЗЕЛ"
                         << "ЗЕЛёный" << 2;
    QTest::newRow("се goes to the first") << 2 << "се"
                                          << "серый" << 8;
}

// Looks at the field in three states: while typing, after Enter, and after a deletion.
void TestMainWindow::completionFoldsYo()
{
    QFETCH(int, selector);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, position);
    typeInto(selector, typed);
    QCOMPARE(combo(selector)->lineEdit()->text(), shown);
    // The added part must be the selected part, so that the next letter typed replaces it. For
    // "жел" that is "тый", from the third character on.
    QCOMPARE(combo(selector)->lineEdit()->selectedText(), shown.mid(typed.size()));
    QTest::keyClick(combo(selector), Qt::Key_Return);
    QCOMPARE(combo(selector)->currentIndex(), position);
    QCOMPARE(combo(selector)->currentText(), combo(selector)->itemText(position));
    // A deletion is no reason to complete again.
    QTest::keyClick(combo(selector), Qt::Key_End);
    // With the caret at the end one Backspace removes the last letter. If the field completed
    // after deletions as well, the letter would come straight back and the name could not be
    // shortened.
    QTest::keyClick(combo(selector), Qt::Key_Backspace);
    QCOMPARE(combo(selector)->currentText(), combo(selector)->itemText(position).chopped(1));
}

// Covers the two ways into a selector, a click and Tab, each followed by typing with no Ctrl+A.
// typeInto() would hide a fault here, as it selects the text itself.
void TestMainWindow::promptIsReplacedByTyping()
{
    // A click into the prompt selects it, and so does the Tab key: typing replaces it.
    QTest::mouseClick(selector(Band::FirstDigit)->lineEdit(), Qt::LeftButton, {},
                      selector(Band::FirstDigit)->lineEdit()->rect().center());
    // The selection is waited for and not compared at once, because it may be made after the click
    // has been fully handled.
    QTRY_COMPARE(selector(Band::FirstDigit)->lineEdit()->selectedText(), kPrompt);
    TypeText(selector(Band::FirstDigit), QStringLiteral("кр"));
    QCOMPARE(selector(Band::FirstDigit)->currentText(), QStringLiteral("красный"));
    QTest::keyClick(selector(Band::FirstDigit), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), selector(Band::SecondDigit));
    QTRY_COMPARE(selector(Band::SecondDigit)->lineEdit()->selectedText(), kPrompt);
    TypeText(selector(Band::SecondDigit), QStringLiteral("5"));
    // A lone figure is left as typed until Return. Then the second list turns 5 into its colour,
    // green.
    QCOMPARE(selector(Band::SecondDigit)->currentText(), QStringLiteral("5"));
    QTest::keyClick(selector(Band::SecondDigit), Qt::Key_Return);
    QCOMPARE(selector(Band::SecondDigit)->currentText(), QStringLiteral("зелёный"));
    // A colour's name is not the prompt: a click puts the cursor where it lands.
    QTest::mouseClick(selector(Band::FirstDigit)->lineEdit(), Qt::LeftButton, {},
                      selector(Band::FirstDigit)->lineEdit()->rect().center());
    // An absence cannot be waited for. The pause gives a late selection time to appear, so that
    // finding none means something.
    QTest::qWait(20);
    QCOMPARE(selector(Band::FirstDigit)->lineEdit()->selectedText(), QString());
}

// Key_unknown is a marker meaning "type the text of the next column"; other rows send the key
// itself. The caret position 9 has to lie inside the prompt, so a shorter prompt wording would
// need another number.
void TestMainWindow::promptIsReplacedWhereverTheCaret_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // A second click puts the caret inside the prompt and drops its selection.
    QTest::newRow("letter at the start") << 0 << int(Qt::Key_unknown) << "к"
                                         << "коричневый";
    QTest::newRow("letter inside") << 9 << int(Qt::Key_unknown) << "к"
                                   << "коричневый";
    QTest::newRow("figure at the end") << int(kPrompt.size()) << int(Qt::Key_unknown) << "5"
                                       << "5";
    QTest::newRow("Backspace inside") << 9 << int(Qt::Key_Backspace) << ""
                                      << "";
    QTest::newRow("Delete at the start") << 0 << int(Qt::Key_Delete) << ""
                                         << "";
}

// The prompt must vanish as a whole on the first edit, wherever the caret stands. Otherwise a
// letter typed at position 9 would end up in the middle of the prompt. "к" then completes to
// brown, which comes before red in the list.
void TestMainWindow::promptIsReplacedWhereverTheCaret()
{
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QTest::mouseClick(selector(Band::FirstDigit)->lineEdit(), Qt::LeftButton, {},
                      selector(Band::FirstDigit)->lineEdit()->rect().center());
    QTRY_COMPARE(selector(Band::FirstDigit)->lineEdit()->selectedText(), kPrompt);
    // Moving the caret drops the selection, which takes away the easy case where typing replaces
    // selected text anyway; the check after it confirms that.
    selector(Band::FirstDigit)->lineEdit()->setCursorPosition(caret);
    QVERIFY(!selector(Band::FirstDigit)->lineEdit()->hasSelectedText());
    if (key == Qt::Key_unknown) {
        TypeText(selector(Band::FirstDigit), typed);
    } else {
        QTest::keyClick(selector(Band::FirstDigit), Qt::Key(key));
    }
    QCOMPARE(selector(Band::FirstDigit)->currentText(), shown);
    // Once the prompt is gone, editing is ordinary again: an arrow key moves the caret only.
    QTest::keyClick(selector(Band::FirstDigit), Qt::Key_Left);
    QCOMPARE(selector(Band::FirstDigit)->currentText(), shown);
}

// The number is 1 with 63 zeros, in ohms. Written in units of 10⁹ ohms it keeps 54 zeros, far too
// long for the label, so the text on show is shortened in the middle while the tooltip and the
// accessible description keep the whole.
void TestMainWindow::longValueMessageIsShortened()
{
    // Sixty-four figures: the message keeps its end in view and the whole text for the
    // tooltip and the screen reader.
    auto *edit = form->findChild<QLineEdit *>(QStringLiteral("ValueEdit"));
    auto *message = form->findChild<QLabel *>(QStringLiteral("ValueMessage"));
    QTest::mouseClick(edit, Qt::LeftButton);
    TypeText(edit, QStringLiteral("1") + QString(63, QLatin1Char('0')));
    QTest::keyClick(edit, Qt::Key_Return);
    const QString whole = QStringLiteral("1") + QString(54, QLatin1Char('0')) +
                          QStringLiteral(" ГОм больше наибольшего значения цветной маркировки "
                                         "(999 ГОм)");
    // A refusal, and said to be one.
    QCOMPARE(message->accessibleDescription(), QStringLiteral("Не принято: ") + whole);
    QCOMPARE(message->toolTip(), whole);
    // The ellipsis shows that something was cut, and the ending that it was not the part naming
    // the limit.
    QVERIFY(message->text().contains(QChar(u'…')));
    QVERIFY(message->text().endsWith(QStringLiteral("(999 ГОм)")));
    // Wraps the shown text at the label's real width in a rectangle of practically unlimited
    // height. The result is the room the text needs, which must not exceed the room it has.
    const QRect needed = message->fontMetrics().boundingRect(QRect(0, 0, message->width(), 10000),
                                                             Qt::TextWordWrap, message->text());
    QVERIFY2(needed.width() <= message->width() && needed.height() <= message->height(),
             qPrintable(message->text()));
    // A short message is shown whole, with no tooltip of its own.
    edit->clear();
    TypeText(edit, QStringLiteral("4к7 3%"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The tooltip of the earlier long message must go as well, or hovering over this one would
    // show the old refusal.
    QCOMPARE(message->text(), QStringLiteral("Допуска 3% нет в цветовой маркировке"));
    QCOMPARE(message->toolTip(), QString());
}

// Three values entered one after another in the same window, so that each meets the mode and the
// tolerance left by the one before. The first fits five bands, the second forces four, the third
// stays in four.
void TestMainWindow::typedValueSetsTheBands()
{
    auto *edit = form->findChild<QLineEdit *>(QStringLiteral("ValueEdit"));
    auto *message = form->findChild<QLabel *>(QStringLiteral("ValueMessage"));
    auto *picture = form->findChild<QWidget *>(QStringLiteral("ResistorView1"));
    QVERIFY(edit && message && picture);
    QCOMPARE(edit->accessibleName(), QStringLiteral("Номинал"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label9"))->buddy(), edit);

    // Typed with real keys, Enter applies: five bands, as the window is in.
    QTest::mouseClick(edit, Qt::LeftButton);
    TypeText(edit, QStringLiteral("4к7 5%"));
    QTest::keyClick(edit, Qt::Key_Return);
    // 4 700 ohms with three digits is 470 × 10: yellow, violet, black, then brown for one zero,
    // and gold for 5%. The limits below are 5% of 4 700, that is 235, to either side.
    const QStringList colours{"жёлтый", "фиолетовый", "чёрный", "коричневый", "золотистый"};
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(combo(n)->currentText(), colours[n - 1]);
    }
    QCOMPARE(fragment(Band::Multiplier)->text(), QStringLiteral("0"));
    QCOMPARE(resultLine()->text(), QStringLiteral("4,700 кОм 5%"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("DetailsRange"))->text(),
             QStringLiteral("Пределы: от 4,465 до 4,935 кОм"));
    QCOMPARE(picture->toolTip(), colours.join(QStringLiteral(", ")));
    QCOMPARE(message->text(), QString());

    // A value four bands must show switches the mode, and says so; the third band stays.
    edit->selectAll();
    TypeText(edit, QStringLiteral("0,47"));
    QTest::keyClick(edit, Qt::Key_Return);
    // 0,47 is 47 × 0.01, two digits and silver. With three digits it would take 470 × 0.001, so
    // the window goes to four bands.
    QVERIFY(bandSwitch(4)->isChecked());
    QVERIFY(determineButton(4)->isVisible());
    QCOMPARE(selector(Band::ThirdDigit)->currentText(), QStringLiteral("чёрный"));
    QCOMPARE(selector(Band::Multiplier)->currentText(), QStringLiteral("серебристый"));
    QCOMPARE(selector(Band::Tolerance)->currentText(),
             QStringLiteral("золотистый")); // no tolerance typed
    QCOMPARE(resultLine()->text(), QStringLiteral("0,47 Ом 5%"));
    QCOMPARE(message->text(), QStringLiteral("Включены 4 полосы"));
    QCOMPARE(message->accessibleName(), QStringLiteral("Подсказка: Включены 4 полосы"));

    // A name typed over a selector gives way to the colour the value needs.
    typeInto(1, QStringLiteral("xyz"));
    // Clicking the value field takes the focus from the selector while it holds "xyz", so the
    // unknown text is settled before the value overwrites it.
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    TypeText(edit, QStringLiteral("47R"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(selector(Band::FirstDigit)->currentText(), QStringLiteral("жёлтый"));
    QCOMPARE(resultLine()->text(), QStringLiteral("47 Ом 5%"));
    // The window was already in four-band mode, so there is no switch to announce, and the note
    // left by the previous value has to disappear.
    QCOMPARE(message->text(), QString());
}

// Compares the window before and after a refused value. The number 4753 has four significant
// figures, one more than three digit bands can hold, so the message offers its standard neighbours
// instead.
void TestMainWindow::typedValueRefusedChangesNothingElse()
{
    auto *edit = form->findChild<QLineEdit *>(QStringLiteral("ValueEdit"));
    auto *message = form->findChild<QLabel *>(QStringLiteral("ValueMessage"));
    choose(1, 0);
    choose(2, 0);
    choose(4, 2);
    pressDetermine();
    // Collects the six fragments, the texts of the five upper selectors and the four-band switch
    // into one list, so that a single comparison shows which of them moved.
    const auto snapshot = [this] {
        QStringList state;
        for (int n = 1; n <= 6; ++n) {
            state << label(n)->text();
        }
        for (int n = 1; n <= 5; ++n) {
            state << combo(n)->currentText();
        }
        state << QString::number(bandSwitch(4)->isChecked());
        return state;
    };
    const QStringList before = snapshot();

    QTest::mouseClick(edit, Qt::LeftButton);
    TypeText(edit, QStringLiteral("4753"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(snapshot(), before);
    QCOMPARE(message->text(), QStringLiteral("4,753 кОм не записать тремя цифрами; ближайшие "
                                             "стандартные (E24): 4,7 и 5,1 кОм"));
    // The whole refusal is readable: the message wraps inside the window.
    QVERIFY(message->heightForWidth(message->width()) <= message->height());
    QVERIFY(message->geometry().right() < form->centralWidget()->width());

    // An empty field does nothing at all, not even to the message.
    const QString said = message->text();
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(snapshot(), before);
    QCOMPARE(message->text(), said);
}

// Resets twice: first after a refused value, then after a full four-band reading. The window stays
// in the mode it was in, and everything else returns to the state checked in
// startsEmptyInFiveBandMode().
void TestMainWindow::resetKeepsBandModeAndForgetsChoices()
{
    // A value refused leaves its text and its message; "Сброс" empties both.
    auto *edit = form->findChild<QLineEdit *>(QStringLiteral("ValueEdit"));
    auto *message = form->findChild<QLabel *>(QStringLiteral("ValueMessage"));
    QTest::mouseClick(edit, Qt::LeftButton);
    TypeText(edit, QStringLiteral("4к7 3%"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!message->text().isEmpty());
    click(resetButton());
    QCOMPARE(edit->text(), QString());
    QCOMPARE(message->text(), QString());

    click(bandSwitch(4));
    choose(1, 0);
    choose(2, 2);
    choose(4, 10); // gold
    choose(5, 6);
    pressDetermine();
    // 12 × 0.1, with gold as multiplier. The reading at the end of the test uses the same digits
    // with brown, 12 × 10 = 120, so a gold left over from here would show.
    QCOMPARE(resultLine()->text(), QStringLiteral("1,2 Ом 5%"));

    click(resetButton());
    QVERIFY(bandSwitch(4)->isChecked());
    QVERIFY(!selector(Band::ThirdDigit)->isEnabled());
    QVERIFY(determineButton(4)->isVisible());
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(combo(n)->currentIndex(), -1);
        QCOMPARE(combo(n)->currentText(), kPrompt);
        QCOMPARE(label(n)->text(), QString());
    }
    QCOMPARE(resultLine()->text(), kNoResult);
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("Не выбран цвет: Первая цифра"));

    // Gold chosen before the reset no longer applies.
    choose(1, 0);
    choose(2, 2);
    choose(4, 1);
    choose(5, 6);
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("120 Ом 5%"));
}

// Exit is tried with the About box open, the case in which a second window could keep the
// application running. Opening it first is needed for the last check too, because a widget has no
// window handle until its native window exists.
void TestMainWindow::exitClosesTheWindow()
{
    openAbout();
    QVERIFY(about->isVisible());
    click(exitButton());
    QVERIFY(!form->isVisible());
    // The About window belongs to the main window, so it cannot keep the program alive.
    QCOMPARE(about->windowHandle()->transientParent(), form->windowHandle());
}

// Red is confirmed and then "СЕР" typed over it without Return. The completion offers grey,
// although silver, further down the list, begins with the same letters. The fragment still shows
// red's two zeros, proof that the name is pending when the window goes.
void TestMainWindow::destroyedWithAColourStillBeingTyped()
{
    // Tearing the window down takes the focus from a selector whose typed name was never
    // confirmed; that must not reach the half-destroyed window (the sanitizer build checks).
    choose(4, 2);
    typeInto(4, QStringLiteral("СЕР"));
    QCOMPARE(selector(Band::Multiplier)->currentText(), QStringLiteral("СЕРый"));
    QCOMPARE(fragment(Band::Multiplier)->text(), QStringLiteral("00"));
    // Destroyed here, inside the test, so that a failure is reported for this test; cleanup() then
    // finds a null pointer.
    form.reset();
}

// The four ways of dismissing the box. "frame" stands for the close button of the window frame,
// reproduced by calling close().
void TestMainWindow::aboutWindowOpensAndHides_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "ok";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("frame") << "frame";
}

// Each way of closing is tried twice on the same box. The second round shows that it was hidden
// and not destroyed, since the pointer and the menu item have to work again.
void TestMainWindow::aboutWindowOpensAndHides()
{
    QFETCH(QString, how);

    QVERIFY(!about->isVisible());
    for (int round = 0; round < 2; ++round) {
        openAbout();
        QVERIFY(about->isVisible());
        // The box must be active before Enter or Escape is sent, as it would be for a user
        // pressing keys in it.
        QVERIFY(QTest::qWaitForWindowActive(about));
        QCOMPARE(about->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("ProductName"))->text(),
                 QStringLiteral("Программа \"Цветолин\""));
        QVERIFY(about->isWindow() && !about->isModal());

        // Choosing the item again brings the same window forward.
        openAbout();
        QCOMPARE(form->findChildren<TAboutBox *>().size(), 1);
        QVERIFY(about->isVisible());

        if (how == QLatin1String("ok")) {
            click(about->findChild<QPushButton *>(QStringLiteral("OKButton")));
        } else if (how == QLatin1String("enter")) {
            // Sent to the box and not to its button: it reaches "OK" because that is the default
            // button, which aboutWindowLayout() checks.
            QTest::keyClick(about, Qt::Key_Return);
        } else if (how == QLatin1String("escape")) {
            QTest::keyClick(about, Qt::Key_Escape);
        } else {
            QVERIFY(about->close());
        }
        QVERIFY(!about->isVisible());
        QVERIFY(form->isVisible());
    }
}

// Works through a whole reading with the box open, using clicks and keys on the main window. The
// third digit is left unchosen and four bands are switched on afterwards, giving 47 × 100 ohms.
void TestMainWindow::aboutWindowIsModeless()
{
    openAbout();
    QVERIFY(about->isVisible());
    choose(1, 3);
    choose(2, 7);
    choose(4, 2);
    choose(5, 6);
    click(bandSwitch(4));
    pressDetermine();
    QCOMPARE(resultLine()->text(), QStringLiteral("4,70 кОм 5%"));
    QVERIFY(about->isVisible());
}

// Fixed positions are compared exactly, because the box cannot be resized. The picture is given in
// the panel's coordinates: it ends at 273 of 281 across and at 153 of 161 down.
void TestMainWindow::aboutWindowLayout()
{
    openAbout();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->size(), QSize(298, 213));
    QCOMPARE(about->minimumSize(), about->maximumSize()); // not resizable
    QVERIFY(
        !(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!about->windowIcon().isNull());

    auto *panel = about->findChild<QWidget *>(QStringLiteral("Panel1"));
    auto *logo = about->findChild<QLabel *>(QStringLiteral("ProgramIcon"));
    QVERIFY(panel && logo);
    QCOMPARE(panel->geometry(), QRect(8, 8, 281, 161));
    QCOMPARE(logo->parentWidget(), panel);
    QCOMPARE(logo->geometry(), QRect(136, 40, 137, 113));
    // Drawn for the space it fills, at the screen's own pixel density.
    QCOMPARE(logo->pixmap().deviceIndependentSize().toSize(), QSize(137, 113));
    // The ratio is compared besides the size because a picture stretched from a lower density
    // fills the same space. At 1.5, for example, 137 × 113 units take 206 × 170 real pixels.
    QCOMPARE(logo->pixmap().devicePixelRatio(), about->devicePixelRatioF());
    QVERIFY(logo->hasScaledContents());
    // The maker's name and address are build settings and never left empty.
    for (const char *name : {"Label1", "Label2"}) {
        auto *label = about->findChild<QLabel *>(QLatin1String(name));
        QVERIFY(label && !label->text().isEmpty());
        QCOMPARE(label->parentWidget(), panel);
    }
    // The version under them, clear of them and of the picture.
    auto *version = about->findChild<QLabel *>(QStringLiteral("Label3"));
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("Версия ") + QApplication::applicationVersion());
    QVERIFY(!QApplication::applicationVersion().isEmpty());
    // Geometry may be compared directly only between children of one parent. The labels tested
    // above and the picture have the panel as parent, and the version label is checked against the
    // panel's own rectangle next.
    for (const char *name : {"ProductName", "Label1", "Label2", "ProgramIcon"}) {
        QVERIFY2(!version->geometry().intersects(
                     about->findChild<QWidget *>(QLatin1String(name))->geometry()),
                 name);
    }
    QVERIFY(panel->rect().contains(version->geometry()));
    auto *ok = about->findChild<QPushButton *>(QStringLiteral("OKButton"));
    QCOMPARE(ok->geometry(), QRect(111, 180, 75, 25));
    QVERIFY(ok->isDefault());
}

// One long walk through the window's life: absent, made by the menu, fed with codes, hidden, and
// shown again. Each step builds on the text the one before has left in the field.
void TestMainWindow::smdWindow()
{
    // From the menu bar's second item; made when first asked for.
    QMenuBar *menu = form->findChild<QMenuBar *>(QStringLiteral("MainMenu1"));
    QAction *item = form->findChild<QAction *>(QStringLiteral("N2"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("SMD-маркировка"));
    QCOMPARE(form->findChildren<TSmdBox *>().size(), 0);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    auto *box = form->findChild<TSmdBox *>();
    QVERIFY(box && box->isVisible() && !box->isModal());
    QVERIFY(QTest::qWaitForWindowActive(box));
    QCOMPARE(box->windowTitle(), QStringLiteral("SMD-маркировка"));
    auto *edit = box->findChild<QLineEdit *>(QStringLiteral("CodeEdit"));
    auto *result = box->findChild<QLabel *>(QStringLiteral("CodeResult"));
    QVERIFY(edit && result);
    QCOMPARE(edit->accessibleName(), QStringLiteral("Код"));
    QCOMPARE(edit->placeholderText(), QStringLiteral("например, 472, 4R7 или 01C"));

    // The result follows every key.
    QTest::mouseClick(edit, Qt::LeftButton);
    TypeText(edit, QStringLiteral("4"));
    QCOMPARE(result->text(), QStringLiteral("Не код SMD-резистора"));
    TypeText(edit, QStringLiteral("7"));
    QCOMPARE(result->text(), QStringLiteral("Не код SMD-резистора"));
    TypeText(edit, QStringLiteral("R"));
    // Two readings of one code: 47 with R as the decimal mark after it, and EIA-96, where 47
    // stands for 301 and R for a hundredth, so 3,01 ohms.
    QCOMPARE(result->text(), QStringLiteral("47 Ом — R вместо запятой\n3,01 Ом 1% — EIA-96"));
    QVERIFY(result->accessibleName().startsWith(QStringLiteral("Значение: 47 Ом")));
    QVERIFY(result->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Removes the R, so the code becomes 47м7. The small Cyrillic "м" means milli, and the message
    // explains that instead of merely refusing the code.
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, QStringLiteral("м7"));
    QCOMPARE(result->text(), QStringLiteral("Не код SMD-резистора: «м» — милли"));
    edit->clear();
    QCOMPARE(result->text(), QString());
    TypeText(edit, QStringLiteral("01C"));

    // The main window stays usable meanwhile.
    choose(1, 3);
    QCOMPARE(fragment(Band::FirstDigit)->text(), QStringLiteral("4"));
    QVERIFY(box->isVisible());

    // Escape hides it; the menu brings the same window back with its code.
    box->activateWindow();
    // choose() has moved the activity to the main window, so the SMD window must get it back
    // before Escape is sent to its field.
    QVERIFY(QTest::qWaitForWindowActive(box));
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!box->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QCOMPARE(form->findChildren<TSmdBox *>().size(), 1);
    QVERIFY(box->isVisible());
    // The code typed before hiding is still there, so the menu showed the existing window and did
    // not make a fresh one. By EIA-96 01 is 100 and C a factor of 100, which gives 10 000 ohms.
    QCOMPARE(edit->text(), QStringLiteral("01C"));
    QCOMPARE(result->text(), QStringLiteral("10,0 кОм 1% — EIA-96"));
}

// Checks the icons in the six lists, then the closed selector. The list position is used directly
// as the position in the band table, so the test also fails if the two orders drift apart.
void TestMainWindow::swatchesInEveryList()
{
    const tsvetolin::Band bands[] = {
        tsvetolin::Band::FirstDigit, tsvetolin::Band::SecondDigit,
        tsvetolin::Band::ThirdDigit, tsvetolin::Band::Multiplier,
        tsvetolin::Band::Tolerance,  tsvetolin::Band::TemperatureCoefficient};
    for (int n = 1; n <= 6; ++n) {
        QComboBox *box = combo(n);
        for (int i = 0; i < box->count(); ++i) {
            // The swatch as drawn: its middle in the band's own colour, a rim around it.
            const QImage swatch = box->itemIcon(i).pixmap(QSize(16, 16)).toImage();
            const QColor expected = QColor::fromRgb(
                tsvetolin::ColourRgb(tsvetolin::BandEntryAt(bands[n - 1], i)->colour));
            // Three pixels of a 16 × 16 swatch are enough: the middle carries the band's colour, a
            // point near the left edge belongs to the rim and must differ from it, and the corner
            // lies outside the shape and is transparent.
            QCOMPARE(swatch.pixelColor(8, 8), expected);
            QVERIFY(swatch.pixelColor(2, 8) != expected);
            QVERIFY(swatch.pixelColor(0, 0).alpha() == 0);
        }
    }
    // The closed selector shows the chosen colour's swatch; the prompt shows none.
    const QColor green = QColor::fromRgb(
        tsvetolin::ColourRgb(tsvetolin::BandEntryAt(tsvetolin::Band::SecondDigit, 5)->colour));
    // Draws the widget into an image and looks for one pixel of exactly this colour. Where it sits
    // does not matter, so the helper works with whatever layout the style gives the selector.
    const auto shows = [](QWidget *widget, const QColor &colour) {
        const QImage image = widget->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == colour) {
                    return true;
                }
            }
        }
        return false;
    };
    // The first look rules out that the style itself draws this shade somewhere in the selector,
    // which would make the check after the choice worthless.
    QVERIFY(!shows(selector(Band::SecondDigit), green));
    choose(2, 5);
    QVERIFY(shows(selector(Band::SecondDigit), green));
    click(resetButton());
    QVERIFY(!shows(selector(Band::SecondDigit), green));
}

// An empty colour marks text that has to be refused. The first list has no 0 because it starts at
// brown. "00" is what the label shows for a red multiplier, yet typing it does not choose red.
void TestMainWindow::figuresTypedAsFigures_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("colour"); // empty: not taken

    // Which figure stands for which colour is the band tables' test: here, that each kind of
    // list takes what it should and shows the colour.
    QTest::newRow("first digit 7") << 1 << "7"
                                   << "фиолетовый";
    QTest::newRow("first digit has no 0") << 1 << "0"
                                          << "";
    QTest::newRow("tolerance 0,5%") << 5 << "0,5%"
                                    << "зелёный";
    QTest::newRow("multiplier takes no zeros") << 4 << "00"
                                               << "";
}

// The tooltip is read before anything is typed, since a refused text replaces it with the error.
// It promises figures in the three digit rows and for the tolerance; the multiplier row has none,
// in line with its refusing zeros.
void TestMainWindow::figuresTypedAsFigures()
{
    QFETCH(int, selector);
    QFETCH(QString, typed);
    QFETCH(QString, colour);
    auto *box = qobject_cast<ColourSelector *>(combo(selector));
    QCOMPARE(box->toolTip(), selector <= 3 ? QStringLiteral("Можно ввести цифру")
                             : selector == 5 ? QStringLiteral("Можно ввести допуск, например 5%")
                                             : QString());
    typeInto(selector, typed);
    QTest::keyClick(box, Qt::Key_Return);
    if (colour.isEmpty()) {
        // Nothing had been chosen before, so a refused text must leave the position at -1.
        QCOMPARE(box->currentIndex(), -1);
        QVERIFY(box->hasUnknownText());
    } else {
        QCOMPARE(box->currentText(), colour);
        QVERIFY(!label(selector)->text().isEmpty());
        QVERIFY(!box->hasUnknownText());
    }
}

void TestMainWindow::bandsPickedOnThePicture_data()
{
    QTest::addColumn<bool>("fourBands");
    QTest::newRow("five bands") << false;
    QTest::newRow("four bands") << true;
}

// Uses the drawn resistor as an input: each band is clicked and an entry taken from the list that
// opens, then the hover texts are compared. With four bands the third digit is not drawn, so
// places on the picture and selector rows no longer run in step.
void TestMainWindow::bandsPickedOnThePicture()
{
    QFETCH(bool, fourBands);
    if (fourBands) {
        click(bandSwitch(4));
    }
    auto *view = form->findChild<ResistorView *>(QStringLiteral("ResistorView1"));
    QCOMPARE(view->focusPolicy(), Qt::NoFocus); // out of the Tab order
    // Each element tells which band it is, counted from 0, and where it is drawn. Adding 1 to the
    // number gives the selector row for combo() and label().
    const auto bands = view->drawnBands();
    QCOMPARE(int(bands.size()), fourBands ? 4 : 5);
    for (const auto &band : bands) {
        // A click on a band, empty or not, opens its list with the keyboard in it.
        QComboBox *box = combo(band.band + 1);
        QTest::mouseClick(view, Qt::LeftButton, {}, band.rect.center());
        QTRY_VERIFY(box->view()->isVisible());
        QCOMPARE(form->focusWidget(), box);
        // Keys go to the open list, not to the selector; Down and Return take an entry, and Return
        // closes the list again.
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
        QVERIFY(box->currentIndex() >= 0);
        // An empty fragment is accepted for the multiplier alone, number 3 counted from 0, because
        // black adds no zeros.
        QVERIFY(!label(band.band + 1)->text().isEmpty() || band.band == 3); // black: no zeros
    }
    // Hovering names the band's place, colour and meaning.
    click(resetButton());
    choose(4, 2);
    // The multiplier is third of four bands but fourth of five, hence index 2 or 3. The hover text
    // counts from 1 and so says "3-я" or "4-я" for the same red.
    const QPoint multiplier = view->drawnBands()[fourBands ? 2 : 3].rect.center();
    QCOMPARE(view->bandToolTip(multiplier),
             fourBands ? QStringLiteral("3-я полоса: красный, множитель ×100")
                       : QStringLiteral("4-я полоса: красный, множитель ×100"));
    QCOMPARE(view->bandToolTip(view->drawnBands()[0].rect.center()),
             QStringLiteral("1-я полоса: не выбрана"));
    choose(5, 2);
    QCOMPARE(view->bandToolTip(view->drawnBands().back().rect.center()),
             QStringLiteral("%1-я полоса: зелёный, допуск ±0,5%").arg(fourBands ? 4 : 5));
    // A point in the corner of the picture lies on no band and gives no text.
    QCOMPARE(view->bandToolTip(QPoint(1, 1)), QString());
}

// Three kinds of answer: text that is no value, a value the bands cannot hold, and one that is
// accepted but changes the band count. Only the first two are refusals.
void TestMainWindow::valueMessagesByKind_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refusal");
    QTest::newRow("not understood") << "пять" << true;
    QTest::newRow("refused") << "4753" << true;
    QTest::newRow("band count changed") << "4к7 20%" << false;
}

// A refusal looks like one, in the error colour, and is said to be one; a note that the band
// count changed is an ordinary message.
void TestMainWindow::valueMessagesByKind()
{
    QFETCH(QString, typed);
    QFETCH(bool, refusal);
    QLineEdit *edit = roles::ValueEdit(form.get());
    QLabel *message = roles::ValueMessage(form.get());
    // The result line serves as the reference for ordinary text, so no colour value is written
    // into the test and a dark or light desktop makes no difference.
    const QColor ordinary = resultLine()->palette().color(QPalette::WindowText);
    QTest::mouseClick(edit, Qt::LeftButton);
    TypeText(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!message->text().isEmpty());
    // Compares "differs from ordinary" with the row's expectation, so one line checks that a
    // refusal is coloured and that a note is not.
    QCOMPARE(message->palette().color(QPalette::WindowText) != ordinary, refusal);
    QCOMPARE(message->accessibleDescription().startsWith(QStringLiteral("Не принято: ")), refusal);
    QVERIFY(message->accessibleDescription().endsWith(message->text()));
    // The next answer has the look of its own kind.
    edit->clear();
    TypeText(edit, QStringLiteral("4к7"));
    QTest::keyClick(edit, Qt::Key_Return);
    // A plain value follows each kind of message, so a refusal's colour and its spoken prefix are
    // seen to be taken back and not left for the next answer.
    QCOMPARE(message->palette().color(QPalette::WindowText), ordinary);
    QCOMPARE(message->accessibleDescription(), message->text());
}

// Supplies main() with a QApplication, which the widgets need. The moc output has to be included
// after it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
