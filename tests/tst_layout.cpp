// The main window's layout with the longest texts it can show, under the font and scale factor
// this run is given (the build runs it at QT_SCALE_FACTOR 1, 1.5 and 2): no two visible
// controls overlap, none is cut by the window's edge, and no text is cut by its control.
#include "Unit1.h"
#include "Unit2.h"

#include "Startup.h"
#include "core/band_tables.h"

#include "main_window_roles.h"
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using tsvetolin::Band;

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }
    void init();
    void cleanup();

    void longestTextsFit_data();
    void longestTextsFit();
    void aboutPictureIsSharp();
    void windowFontStaysTheWindows();

private:
    void choose(int selector, int index);
    void checkNoOverlap();
    void checkRowsCentred();

    std::unique_ptr<TForm1> form;
    QFont applicationFont;
};

void TestLayout::init()
{
    applicationFont = QApplication::font();
}

void TestLayout::cleanup()
{
    form.reset();
    QApplication::setFont(applicationFont);
}

void TestLayout::choose(int selector, int index)
{
    auto *box = roles::Selector(form.get(), roles::BandOfRow(selector));
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    while (box->currentIndex() != index) {
        QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
}

// Each fragment label and caption sits on the line of its selector's row.
void TestLayout::checkRowsCentred()
{
    const auto centre = [this](const char *name) {
        const QWidget *widget = form->findChild<QWidget *>(QLatin1String(name));
        return widget->geometry().y() + widget->geometry().height() / 2.0;
    };
    const char *const rows[][2] = {
        {"Label1", "ComboBox1"}, {"Label2", "ComboBox2"},  {"Label3", "ComboBox3"},
        {"Label4", "ComboBox4"}, {"Label5", "ComboBox5"},  {"Label7", "ComboBox4"},
        {"Label8", "ComboBox5"}, {"Label11", "ComboBox6"}, {"Label10", "ComboBox2"}};
    for (const auto &[label, row] : rows) {
        QVERIFY2(std::abs(centre(label) - centre(row)) <= 2,
                 qPrintable(QStringLiteral("%1 is %2 px off the line of %3")
                                .arg(QLatin1String(label))
                                .arg(centre(label) - centre(row))
                                .arg(QLatin1String(row))));
    }
}

void TestLayout::checkNoOverlap()
{
    QWidget *area = form->centralWidget();
    QList<QWidget *> controls;
    for (QWidget *control : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisible()) {
            controls << control;
        }
    }
    QVERIFY(controls.size() >= 18);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect place = controls[i]->geometry();
        QVERIFY2(area->rect().contains(place),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 is cut by the window's edge (%6x%7)")
                                .arg(controls[i]->objectName())
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())
                                .arg(area->width())
                                .arg(area->height())));
        if (qobject_cast<QLabel *>(controls[i])) {
            QVERIFY2(place.width() >= controls[i]->sizeHint().width(),
                     qPrintable(controls[i]->objectName() + QStringLiteral(" cuts its text")));
        }
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QVERIFY2(!place.intersects(controls[j]->geometry()),
                     qPrintable(controls[i]->objectName() + QStringLiteral(" overlaps ") +
                                controls[j]->objectName()));
        }
    }
}

void TestLayout::longestTextsFit_data()
{
    QTest::addColumn<QString>("family");
    // The desktop's own font, and wider ones a desktop may have instead.
    QTest::newRow("desktop font") << QString();
    QTest::newRow("serif") << QStringLiteral("DejaVu Serif");
    QTest::newRow("monospace") << QStringLiteral("DejaVu Sans Mono");
}

void TestLayout::longestTextsFit()
{
    QFETCH(QString, family);
    if (!family.isEmpty()) {
        QApplication::setFont(QFont(family));
    }
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    // Six bands: every selector in use. The widest fragment of every band, as this font draws
    // it.
    QTest::mouseClick(roles::BandSwitch(form.get(), 6), Qt::LeftButton);
    const Band bands[] = {Band::FirstDigit, Band::SecondDigit, Band::ThirdDigit,
                          Band::Multiplier, Band::Tolerance,   Band::TemperatureCoefficient};
    for (int n = 1; n <= 6; ++n) {
        auto *label = roles::Fragment(form.get(), roles::BandOfRow(n));
        const auto table = tsvetolin::BandTable(bands[n - 1]);
        int widest = 0;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const QString fragment =
                QString::fromLatin1(table[i].fragment.data(), qsizetype(table[i].fragment.size()));
            if (label->fontMetrics().horizontalAdvance(fragment) >
                label->fontMetrics().horizontalAdvance(label->text())) {
                widest = int(i);
                label->setText(fragment);
            }
        }
        choose(n, widest);
    }
    checkNoOverlap();
    checkRowsCentred();
    // The coefficient's list shows its longest name whole.
    auto *coefficient = roles::Selector(form.get(), Band::TemperatureCoefficient);
    QVERIFY(coefficient->lineEdit()->width() >=
            coefficient->lineEdit()->fontMetrics().horizontalAdvance(QStringLiteral("фиолетовый")));

    // The longest result line: white, white, white, white, blue, black.
    for (const auto &[n, index] : {std::pair{1, 8}, {2, 9}, {3, 9}, {4, 9}, {5, 3}, {6, 0}}) {
        choose(n, index);
    }
    QTest::mouseClick(roles::DetermineButton(form.get(), 6), Qt::LeftButton);
    QCOMPARE(roles::ResultLine(form.get())->text(),
             QStringLiteral("999,0 ГОм 0.25%, ТКС 250 ppm/°C"));
    checkNoOverlap();
    // And the longest reading from the other end, with its coefficient (two lines at most).
    for (const auto &[n, index] : {std::pair{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 1}, {6, 1}}) {
        choose(n, index);
    }
    QTest::mouseClick(roles::DetermineButton(form.get(), 6), Qt::LeftButton);
    auto *reverse = form->findChild<QLabel *>(QStringLiteral("DetailsReverse"));
    QCOMPARE(reverse->text(),
             QStringLiteral("С другого конца: 120 Ом 1%, ТКС 100 ppm/°C (стандартный номинал)"));
    QVERIFY(reverse->heightForWidth(reverse->width()) <= reverse->height());
    checkNoOverlap();

    // With the program's usual font the window keeps its usual width, and grows downward just
    // enough for the value entry row.
    if (family.isEmpty()) {
        QCOMPARE(form->width(), 386);
        int lowest = 0;
        for (const QWidget *control :
             form->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            lowest = std::max(lowest, control->geometry().bottom());
        }
        QCOMPARE(form->centralWidget()->height(), lowest + 1);
    }
}

void TestLayout::aboutPictureIsSharp()
{
    form = std::make_unique<TForm1>();
    TAboutBox about(form.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QPixmap logo = about.findChild<QLabel *>(QStringLiteral("ProgramIcon"))->pixmap();
    // One pixel of the picture for each pixel of the screen.
    QCOMPARE(logo.devicePixelRatio(), about.devicePixelRatioF());
    QCOMPARE(logo.size(), (QSizeF(137, 113) * about.devicePixelRatioF()).toSize());
}

// The window is built with its own font standing in as the application's: afterwards the
// application has its font back, every control, line edits included, has the window's, and a
// menu, a window of its own, keeps the desktop's.
void TestLayout::windowFontStaysTheWindows()
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 13));
    const QFont before = QApplication::font();
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QCOMPARE(QApplication::font(), before);
    QCOMPARE(form->font().pointSize(), 8);
    const auto widgets = form->findChildren<QWidget *>();
    QVERIFY(!widgets.isEmpty());
    for (const QWidget *widget : widgets) {
        const QFont expected = widget->isWindow() ? QApplication::font(widget) : form->font();
        QVERIFY2(widget->font() == expected,
                 qPrintable(QStringLiteral("%1 %2: %3")
                                .arg(QLatin1String(widget->metaObject()->className()),
                                     widget->objectName(), widget->font().toString())));
    }
    auto *edit = roles::Selector(form.get(), Band::FirstDigit)->lineEdit();
    QCOMPARE(edit->fontMetrics().height(), QFontMetrics(form->font()).height());
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
