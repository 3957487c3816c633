// Renders the main window off-screen into a PNG file: the README's screenshot, and what the
// run command shows where there is no display.
// Usage: tsvetolin-snapshot FILE.png
#include "Unit1.h"

#include <QApplication>
#include <QPixmap>
#include <QTextStream>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: tsvetolin-snapshot FILE.png\n";
        return 2;
    }
    TForm1 form;
    form.show();
    QApplication::processEvents();
    if (!form.grab().save(arguments.at(1), "PNG")) {
        QTextStream(stderr) << "cannot write " << arguments.at(1) << '\n';
        return 1;
    }
    return 0;
}
