// Start-up: the application, the main window, the About window (hidden), then the event loop
// until the main window closes.
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication Application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tsvetolin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Цветолин"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.Tsvetolin"));

    TForm1 Form1;
    TAboutBox AboutBox(&Form1);
    Form1.SetAboutBox(&AboutBox);

    Form1.show();
    return QApplication::exec();
}
