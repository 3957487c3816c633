// Start-up: the application, the main window, then the event loop until the main window
// closes.
#include "Startup.h"
#include "Unit1.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    // "--help" and "--version" answer without a display.
    if (const auto status = HandleCommandLine(argc, argv)) {
        return *status;
    }
    std::unique_ptr<QApplication> application;
    {
        DisplayGuard guard;
        application = std::make_unique<QApplication>(argc, argv);
    }
    PrepareApplication(*application);

    // The About window is made when it is first asked for.
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
