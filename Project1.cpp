// Start-up: the application, the main window, the About window (hidden), then the event loop
// until the main window closes.
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    std::unique_ptr<QApplication> application;
    {
        DisplayGuard guard;
        application = std::make_unique<QApplication>(argc, argv);
    }
    PrepareApplication(*application);

    TForm1 Form1;
    TAboutBox AboutBox(&Form1);
    Form1.SetAboutBox(&AboutBox);

    Form1.show();
    return QApplication::exec();
}
