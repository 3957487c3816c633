#include "Startup.h"

#include "Accessibility.h"
#include "Images.h"
#include "LazyIconStyle.h"
#include "build_settings.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

QtMessageHandler previousHandler = nullptr;

struct HeldMessage
{
    QtMsgType type;
    QString text;
};
QList<HeldMessage> held;

void Guard(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        held.append({type, qFormatLogMessage(type, context, message)});
        return;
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

} // namespace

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

    // The program speaks Russian whatever the locale: so do Qt's own menus and dialogs.
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }

    InstallAccessibleInterfaces();
}
