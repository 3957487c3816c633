#include "FormLook.h"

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
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    form->setFont(font);

    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    form->setPalette(palette);
}
