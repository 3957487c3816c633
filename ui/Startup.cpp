#include "Startup.h"

#include "Accessibility.h"
#include "Images.h"
#include "LazyIconStyle.h"
#include "build_settings.h"

#include <QApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

namespace {

QtMessageHandler previousHandler = nullptr;

struct HeldMessage
{
    QtMsgType type;
    QString text;
};
QList<HeldMessage> held;

// The platform plugin Qt was asked for and could not find (-platform, QT_QPA_PLATFORM), as its
// message names it: 'Could not find the Qt platform plugin "name" in ""'.
std::optional<QString> MissingPlatform()
{
    static const QString kNotFound = QStringLiteral("Could not find the Qt platform plugin \"");
    for (const HeldMessage &line : held) {
        if (const qsizetype at = line.text.indexOf(kNotFound); at >= 0) {
            const qsizetype from = at + kNotFound.size();
            return line.text.mid(from, line.text.indexOf(QLatin1Char('"'), from) - from);
        }
    }
    return std::nullopt;
}

void Guard(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        held.append({type, qFormatLogMessage(type, context, message)});
        return;
    }
    if (const auto platform = MissingPlatform()) {
        // Not the display: the platform asked for is not there.
        std::fprintf(stderr,
                     "Цветолин: нет модуля платформы Qt «%s», окно показать нечем.\n"
                     "Tsvetolin: the Qt platform plugin \"%s\" is not available.\n",
                     qPrintable(*platform), qPrintable(*platform));
        // Qt's own list of the plugins there are.
        for (const QString &line : message.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Available platform plugins"))) {
                std::fprintf(stderr, "%s\n", qPrintable(line));
            }
        }
        std::fflush(stderr);
        std::_Exit(1);
    }
    std::fputs("Цветолин: нет графического дисплея, окно показать негде.\n"
               "Запустите программу в графическом сеансе или на виртуальном дисплее, например:"
               " xvfb-run tsvetolin\n"
               "Tsvetolin: no graphical display is available to show the window on.\n"
               "Run it in a graphical session, or on a virtual display, e.g.: xvfb-run tsvetolin\n",
               stderr);
    // What Qt said before it gave up names the display it tried; its closing advice does not
    // apply.
    for (const HeldMessage &line : held) {
        std::fprintf(stderr, "  %s\n", qPrintable(line.text));
    }
    std::fflush(stderr);
    std::_Exit(1);
}

// Options QApplication takes itself (one dash or two), with a value and without.
constexpr std::array<std::string_view, 14> kQtOptionsWithValue{
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",
    "session",       "style",
    "stylesheet",    "display",
    "geometry",      "name"};
constexpr std::array<std::string_view, 5> kQtFlags{"reverse", "widgetcount", "nograb", "dograb",
                                                   "sync"};

void PrintUsage()
{
    std::printf("Использование: tsvetolin [--help] [--version] [параметры Qt]\n"
                "Цветолин читает цветовую маркировку резисторов (3–6 полос) и коды "
                "SMD-резисторов.\n"
                "Окно «Фото…» читает полосы на фотографии резистора; на настоящих снимках это\n"
                "подсказка, а не точный ответ: сверьте цвета с резистором.\n"
                "\n"
                "  -h, --help     показать эту справку и выйти\n"
                "  -v, --version  показать версию и выйти\n"
                "\n"
                "Параметры Qt, например -platform offscreen или -style Fusion, передаются Qt.\n");
}

} // namespace

std::optional<int> HandleCommandLine(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h" || argument == "-help") {
            PrintUsage();
            return 0;
        }
        if (argument == "--version" || argument == "-v" || argument == "-version") {
            std::printf("Цветолин %s\n", tsvetolin::kVersion);
            return 0;
        }
        std::string_view name = argument;
        if (name.starts_with("--")) {
            name.remove_prefix(2);
        } else if (name.starts_with("-")) {
            name.remove_prefix(1);
        }
        if (name.size() < argument.size() && !name.empty()) {
            const auto known = [name](const auto &list) {
                return std::find(list.begin(), list.end(), name) != list.end();
            };
            if (known(kQtOptionsWithValue)) {
                ++i; // its value
                continue;
            }
            if (known(kQtFlags)) {
                continue;
            }
        }
        std::fprintf(stderr,
                     "tsvetolin: неизвестный параметр «%s»\n"
                     "Справка: tsvetolin --help\n",
                     argv[i]);
        return 2;
    }
    return std::nullopt;
}

DisplayGuard::DisplayGuard()
{
    previousHandler = qInstallMessageHandler(Guard);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    const QList<HeldMessage> messages = std::exchange(held, {});
    for (const HeldMessage &message : messages) {
        // Already formatted: pass it on as it stands.
        switch (message.type) {
        case QtDebugMsg:
            qDebug("%s", qPrintable(message.text));
            break;
        case QtInfoMsg:
            qInfo("%s", qPrintable(message.text));
            break;
        case QtWarningMsg:
            qWarning("%s", qPrintable(message.text));
            break;
        default:
            qCritical("%s", qPrintable(message.text));
            break;
        }
    }
}

void PrepareApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("tsvetolin"));
    QApplication::setApplicationVersion(QLatin1String(tsvetolin::kVersion));
    // The desktop entry and the icons are installed under this id.
    QApplication::setDesktopFileName(QLatin1String(tsvetolin::kAppId));
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setStyle(new LazyIconStyle);

    // The program speaks Russian whatever the locale: so do Qt's own menus and dialogs. Their
    // translation is compiled in, as a portable Windows build has no Qt folder to look in.
    auto *translator = new QTranslator(&application);
    if (translator->load(QStringLiteral(":/tsvetolin/translations/qtbase_ru.qm"))) {
        QApplication::installTranslator(translator);
    } else {
        qWarning("Qt's Russian translation is missing from the program");
    }

    InstallAccessibleInterfaces();
}
