#pragma once

#include <optional>

class QApplication;

// The program's own options, read before anything needs a display: "--help" and "--version"
// print and give status 0, an option neither the program nor Qt knows is named on stderr and
// gives status 2. Qt's own options ("-platform offscreen", "-style Fusion", …) are left to
// QApplication. An empty answer: go on and show the window.
std::optional<int> HandleCommandLine(int argc, char *argv[]);

// Stands guard while the application object connects to the display. Qt ends the process with
// an abort and a message about reinstalling when there is no display to connect to; under the
// guard the program says what is wrong instead, in Russian and English, and exits with
// status 1. Messages Qt prints meanwhile are held back and, once connected, let through.
class DisplayGuard
{
public:
    DisplayGuard();
    ~DisplayGuard();

    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};

// What every run of the program sets up once, before the first window: its name for the
// desktop, its icon, Qt's own texts in Russian and the screen reader interfaces.
void PrepareApplication(QApplication &application);
