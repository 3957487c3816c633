// Renders the main window off-screen into a PNG file: the README's screenshots, and what the
// run command shows where there is no display. The usage text below says how.
#include "Texts.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "photo_generator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTextStream>

namespace {

// The value after an option, taken out of the arguments.
QString TakeOption(QStringList &arguments, const QString &option)
{
    const qsizetype at = arguments.indexOf(option);
    if (at < 0 || at + 1 >= arguments.size()) {
        return {};
    }
    const QString value = arguments.at(at + 1);
    arguments.remove(at, 2);
    return value;
}

const char kUsage[] =
    "usage: tsvetolin-snapshot FILE.png [--bands N | --four] [P1 … P6] [--value TEXT] [--open N]\n"
    "       tsvetolin-snapshot FILE.png --smd CODE\n"
    "       tsvetolin-snapshot FILE.png --photo N\n"
    "  N of --bands is the band count, 3 to 6 (--four is --bands 4; 5 without either).\n"
    "  P1 … P6 are list positions to choose in the selectors, top to bottom (-1 for none; five\n"
    "  or six of them); with them the picture shows the result of «Определить» too.\n"
    "  --value types TEXT into the value entry and presses Enter.\n"
    "  --open N shows the Nth selector's list (1 to 6) open over the window.\n"
    "  --smd renders the SMD code window with CODE typed in instead.\n"
    "  --photo renders the photo window reading the Nth sample photo (tsvetolin-photo-sample).\n";

} // namespace

int main(int argc, char *argv[])
{
    // A screen tall enough for any list to open whole (the offscreen default is 800 × 600). The
    // platform's options are split at colons, so a path with a drive letter cannot be one.
    QTemporaryFile screens;
    if (screens.open() && !screens.fileName().contains(QLatin1Char(':'))) {
        screens.write(R"({"screens": [{"name": "snapshot", "x": 0, "y": 0, "width": 2000,
                                        "height": 2000, "logicalDpi": 96, "dpr": 1}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Pictures for the docs show the program as shipped: no camera profile of whoever runs it.
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << QString::fromUtf8(kUsage);
        return 0;
    }
    int bands = arguments.removeAll(QStringLiteral("--four")) > 0 ? 4 : 5;
    if (const QString given = TakeOption(arguments, QStringLiteral("--bands")); !given.isEmpty()) {
        bands = given.toInt();
    }
    const QString value = TakeOption(arguments, QStringLiteral("--value"));
    const QString openText = TakeOption(arguments, QStringLiteral("--open"));
    const int open = openText.toInt();
    if (const QString code = TakeOption(arguments, QStringLiteral("--smd")); !code.isEmpty()) {
        TSmdBox box;
        box.show();
        box.CodeEdit->setText(code);
        QApplication::processEvents();
        return arguments.size() == 1 && box.grab().save(arguments.at(0), "PNG") ? 0 : 1;
    }
    if (const QString photo = TakeOption(arguments, QStringLiteral("--photo")); !photo.isEmpty()) {
        bool number = false;
        const int n = photo.toInt(&number);
        if (!number || n < 0 || arguments.size() != 1) {
            QTextStream(stderr) << QString::fromUtf8(kUsage);
            return 2;
        }
        TPhotoBox box;
        box.resize(900, 480);
        box.show();
        const tsvetolin::RgbImage image = DrawResistor(SamplePhoto(n));
        box.ShowPhoto(QImage(image.rgb.data(), image.width, image.height, image.width * 3,
                             QImage::Format_RGB888)
                          .copy());
        // The photo is read off the window's thread: the picture shows it read.
        QElapsedTimer waited;
        waited.start();
        while (box.IsReading() && waited.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        QApplication::processEvents();
        return box.grab().save(arguments.at(0), "PNG") ? 0 : 1;
    }
    if ((arguments.size() != 1 && arguments.size() != 6 && arguments.size() != 7) || bands < 3 ||
        bands > 6 || (!openText.isEmpty() && (open < 1 || open > 6))) {
        QTextStream(stderr) << QString::fromUtf8(kUsage);
        return 2;
    }
    TForm1 form;
    form.show();
    form.SetBandCount(bands);
    if (arguments.size() > 1) {
        for (int n = 1; n < arguments.size(); ++n) {
            if (const int position = arguments.at(n).toInt(); position >= 0) {
                form.findChild<QComboBox *>(QStringLiteral("ComboBox%1").arg(n))
                    ->setCurrentIndex(position);
            }
        }
        // The mode's own "Определить", the one on show.
        for (QPushButton *button : form.findChildren<QPushButton *>()) {
            if (!button->isHidden() && button->text() == Texts::Determine()) {
                button->click();
            }
        }
    }
    if (!value.isEmpty()) {
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("ValueEdit"));
        edit->setText(value);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
    }
    QApplication::processEvents();
    QPixmap picture = form.grab();
    if (open > 0) {
        // The list is a window of its own: paint it over the window where it opens.
        auto *selector = form.findChild<QComboBox *>(QStringLiteral("ComboBox%1").arg(open));
        selector->setMaxVisibleItems(selector->count());
        selector->showPopup();
        QApplication::processEvents();
        QWidget *list = selector->view()->window();
        const QPoint at = list->geometry().topLeft() - form.geometry().topLeft();
        QPixmap both(
            picture.size().expandedTo(QSize(at.x() + list->width(), at.y() + list->height())));
        both.fill(form.palette().color(QPalette::Window));
        QPainter painter(&both);
        painter.drawPixmap(0, 0, picture);
        painter.drawPixmap(at, list->grab());
        painter.end();
        picture = both;
    }
    if (!picture.save(arguments.at(0), "PNG")) {
        QTextStream(stderr) << "cannot write " << arguments.at(0) << '\n';
        return 1;
    }
    return 0;
}
