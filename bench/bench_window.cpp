// Start-up, peak memory and interaction latency of the main window, beside a bare Qt window
// that shows one label built the same way.
//
//   bench_window [runs]          prints the figures (offscreen unless a display is set)
//   bench_window --child form    internal: show the main window, exit after its first paint
//   bench_window --child bare    internal: the same for the bare window
//   bench_window --child floor   internal: the same for the floor, a window with the same kinds
//                                and numbers of widgets, texts and list entries, and no logic
#include "Unit1.h"
#include "Unit2.h"

#include "Startup.h"
#include "core/band_tables.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Ends the process as soon as the window has painted itself once.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, qApp, [] {
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

int Child(int argc, char *argv[], const std::string &which)
{
    QApplication application(argc, argv);
    FirstPaint firstPaint;
    if (which == "form") {
        // As the program starts: its icon, Qt's Russian texts, the screen reader interfaces.
        PrepareApplication(application);
        auto *form = new TForm1;
        form->installEventFilter(&firstPaint);
        form->show();
    } else if (which == "floor") {
        // The same kinds and numbers of widgets, texts and list entries as the main window.
        auto *window = new QMainWindow;
        auto *area = new QWidget(window);
        window->setCentralWidget(area);
        window->menuBar()->addAction(QStringLiteral("О программе"));
        window->menuBar()->addAction(QStringLiteral("SMD-маркировка"));
        window->menuBar()->addAction(QStringLiteral("Фото…"));
        for (const char *text : {"4 полосы", "5 полос", "3 полосы", "6 полос"}) {
            new QRadioButton(QString::fromUtf8(text), area);
        }
        for (const tsvetolin::Band band : tsvetolin::BandsOf(6)) {
            auto *combo = new QComboBox(area);
            combo->setLineEdit(new QLineEdit(combo));
            for (std::size_t i = 0; i < tsvetolin::BandTable(band).size(); ++i) {
                combo->addItem(QStringLiteral("коричневый"));
            }
            combo->setEditText(QStringLiteral("выберите цвет"));
        }
        for (int i = 0; i < 15; ++i) {
            new QLabel(QStringLiteral("Результат"), area);
        }
        for (int i = 0; i < 6; ++i) {
            (new QPushButton(QStringLiteral("Определить"), area))->setVisible(i < 3);
        }
        new QLineEdit(area);
        new QWidget(area); // the picture
        window->resize(386, 448);
        window->installEventFilter(&firstPaint);
        window->show();
    } else {
        auto *window = new QWidget;
        window->resize(386, 384);
        auto *label = new QLabel(QStringLiteral("Цветолин"), window);
        label->move(32, 16);
        window->installEventFilter(&firstPaint);
        window->show();
    }
    return QApplication::exec();
}

struct Run
{
    double milliseconds;
    double cpuMilliseconds;
    long peakKiB;
};

Run Spawn(const char *self, const char *which)
{
    const char *args[] = {self, "--child", which, nullptr};
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, self, nullptr, nullptr, const_cast<char **>(args), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child %s failed\n", which);
        std::exit(1);
    }
    const auto ms = [](const timeval &t) {
        return t.tv_sec * 1e3 + t.tv_usec / 1e3;
    };
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Action> double MicrosecondsPerCall(int calls, Action action)
{
    std::vector<double> samples;
    for (int round = 0; round < 9; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) {
            action(i);
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                          calls);
    }
    return Median(samples);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        return Child(argc, argv, argv[2]);
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 101;

    // Start-up: process start to the first paint, in turns so drift hits all three alike, and
    // each of them first in a third of the rounds, as the one after another start runs warmer.
    std::vector<double> formMs, bareMs, floorMs, formKiB, bareKiB, floorKiB;
    std::vector<double> roundRatios, cpuRatios;
    for (int i = 0; i < runs; ++i) {
        Run form{}, bare{}, floor{};
        for (int turn = 0; turn < 3; ++turn) {
            switch ((i + turn) % 3) {
            case 0:
                form = Spawn(argv[0], "form");
                break;
            case 1:
                bare = Spawn(argv[0], "bare");
                break;
            default:
                floor = Spawn(argv[0], "floor");
                break;
            }
        }
        formMs.push_back(form.milliseconds);
        bareMs.push_back(bare.milliseconds);
        floorMs.push_back(floor.milliseconds);
        formKiB.push_back(double(form.peakKiB));
        bareKiB.push_back(double(bare.peakKiB));
        floorKiB.push_back(double(floor.peakKiB));
        roundRatios.push_back(form.milliseconds / floor.milliseconds);
        cpuRatios.push_back(form.cpuMilliseconds / floor.cpuMilliseconds);
    }
    std::printf("platform: %s, %d runs each, medians\n",
                std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "default", runs);
    std::printf("start-up to first paint   main window %8.1f ms   bare %8.1f ms   floor %8.1f ms"
                "   ratio to bare %.3f, to floor %.3f\n",
                Median(formMs), Median(bareMs), Median(floorMs), Median(formMs) / Median(bareMs),
                Median(formMs) / Median(floorMs));
    // A start takes some 20 ms give or take a few: the ratio within each round, where both ran
    // moments apart, is steadier than the ratio of the two medians.
    std::printf("start-up, round by round  main window / floor: median %.3f, in CPU time %.3f\n",
                Median(roundRatios), Median(cpuRatios));
    std::printf("peak memory (max RSS)     main window %8.0f KiB  bare %8.0f KiB  floor %8.0f KiB"
                "  ratio to bare %.3f, to floor %.3f\n",
                Median(formKiB), Median(bareKiB), Median(floorKiB),
                Median(formKiB) / Median(bareKiB), Median(formKiB) / Median(floorKiB));

    // Interaction latency, in this process.
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    QApplication::processEvents();
    auto *first = form.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    auto *label = form.findChild<QLabel *>(QStringLiteral("Label1"));
    for (int n = 2; n <= 5; ++n) {
        form.findChild<QComboBox *>(QStringLiteral("ComboBox%1").arg(n))->setCurrentIndex(2);
    }
    auto *determine = form.findChild<QPushButton *>(QStringLiteral("Button1"));
    auto *result = form.findChild<QLabel *>(QStringLiteral("Label6"));

    QString seen;
    const double change = MicrosecondsPerCall(2000, [&](int i) {
        first->setCurrentIndex(i % 9);
        seen = label->text();
    });
    const double press = MicrosecondsPerCall(2000, [&](int i) {
        first->setCurrentIndex(i % 9); // a new value each time, so the line really changes
        determine->click();
        seen = result->text();
    });
    std::printf("selector change -> fragment label        %8.2f us per change\n", change);
    auto *range = form.findChild<QLabel *>(QStringLiteral("DetailsRange"));
    QString details;
    const double panel = MicrosecondsPerCall(2000, [&](int i) {
        first->setCurrentIndex(i % 9);
        determine->click();
        details = range->text();
    });
    std::printf("choice + \"Определить\" -> result line     %8.2f us per press\n", press);
    std::printf("... with the details panel (same press)    %8.2f us per press\n", panel);
    std::printf("(last result: %s; %s)\n", qPrintable(seen), qPrintable(details));
    return 0;
}
