// Renders the main window off-screen into a PNG file: the README's screenshot, and what the
// run command shows where there is no display.
// Usage: tsvetolin-snapshot FILE.png [--four] [P1 P2 P3 P4 P5] [--value TEXT]
//   P1..P5 are list positions to choose in the five selectors (-1 for none); with them the
//   picture shows the result of "Определить" too. --value types TEXT into the value entry and
//   presses Enter.
#include "Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QTextStream>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    const bool four = arguments.removeAll(QStringLiteral("--four")) > 0;
    QString value;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--value"));
        at >= 0 && at + 1 < arguments.size()) {
        value = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    if (arguments.size() != 1 && arguments.size() != 6) {
        QTextStream(stderr)
            << "usage: tsvetolin-snapshot FILE.png [--four] [P1 P2 P3 P4 P5] [--value TEXT]\n";
        return 2;
    }
    TForm1 form;
    form.show();
    if (four) {
        form.findChild<QAbstractButton *>(QStringLiteral("RadioButton1"))->click();
    }
    if (arguments.size() == 6) {
        for (int n = 1; n <= 5; ++n) {
            if (const int position = arguments.at(n).toInt(); position >= 0) {
                form.findChild<QComboBox *>(QStringLiteral("ComboBox%1").arg(n))
                    ->setCurrentIndex(position);
            }
        }
        form.findChild<QAbstractButton *>(four ? QStringLiteral("Button4")
                                               : QStringLiteral("Button1"))
            ->click();
    }
    if (!value.isEmpty()) {
        form.findChild<QLineEdit *>(QStringLiteral("ValueEdit"))->setText(value);
        form.ValueEditReturnPressed();
    }
    QApplication::processEvents();
    if (!form.grab().save(arguments.at(0), "PNG")) {
        QTextStream(stderr) << "cannot write " << arguments.at(0) << '\n';
        return 1;
    }
    return 0;
}
