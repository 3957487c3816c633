/*
 * Sets a form's font and background, and picks an error colour by how light the background is.
 */
#include "FormLook.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QWidget>

void ApplyFormLook(QWidget *form)
{
    static const QString kFamily = QStringLiteral("MS Sans Serif");
    QFont font = QFontDatabase::families().contains(kFamily)
                     ? QFont(kFamily)
                     : QApplication::font(); // the desktop's own, unless the program sets one
    font.setPointSize(8);
    form->setFont(font);

    QPalette palette = form->palette();
    // Only the Window role changes; fields keep their own Base colour.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    form->setPalette(palette);
}

QColor ErrorColour(const QColor &background)
{
    // Lightness runs from 0 to 255: white (255) gets the dark red, black (0) the pale one.
    return background.lightness() >= 128 ? QColor::fromRgb(0xb0, 0x10, 0x20)
                                         : QColor::fromRgb(0xff, 0x80, 0x78);
}
