/*
 * Builds a small window of fixed size with a logo, four lines of text and an OK button, all placed
 * by hand in pixels. The constructor makes the widgets once and centres the window on the primary
 * screen, but leaves the logo empty until showEvent draws it. OKButtonClick closes the window, and
 * the same widgets serve the next show.
 */
#include "Unit2.h"

#include "FormLook.h"
#include "Images.h"
#include "Texts.h"
#include "build_settings.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {

QLabel *AutoLabel(QWidget *parent, const char *name, int left, int top, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    // The label is sized once, to the text it is made with. No layout manages it, so a longer text
    // set later would be cut off unless adjustSize is called again.
    label->adjustSize();
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(Texts::About());
    ApplyFormLook(this);
    setModal(false);
    setFixedSize(298, 213);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 281, 161);
    // Lowered outside, raised inside: an etched groove round the panel.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(136, 40, 137, 113);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setAccessibleName(Texts::Logo());

    ProductName = AutoLabel(Panel1, "ProductName", 8, 8, Texts::ProductName());
    Label1 = AutoLabel(Panel1, "Label1", 8, 32, QString::fromUtf8(tsvetolin::kMakerName));
    Label2 = AutoLabel(Panel1, "Label2", 8, 56, QString::fromUtf8(tsvetolin::kMakerContact));
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Label3 = AutoLabel(Panel1, "Label3", 8, 80,
                       Texts::VersionLine().arg(QLatin1String(tsvetolin::kVersion)));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    OKButton->setFocus();

    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // rect() has to hold the fixed size by now, so this stays after setFixedSize. With 1920 by
        // 1040 free pixels at the origin, the centre (959, 519) less (148, 106) puts the window's
        // corner at (811, 413).
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // The window starts hidden and may never be opened: its picture waits for the first show,
    // and is drawn again for a screen of another pixel density.
    const qreal ratio = devicePixelRatioF();
    if (ProgramIcon->pixmap().isNull() || ProgramIcon->pixmap().devicePixelRatio() != ratio) {
        ProgramIcon->setPixmap(MakerLogo(ProgramIcon->size(), ratio));
    }
    QDialog::showEvent(event);
}

void TAboutBox::OKButtonClick()
{
    close();
}
