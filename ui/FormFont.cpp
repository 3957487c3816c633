/*
 * Looks through the installed families first, because Qt would silently put another font in place
 * of a missing one.
 */
#include "FormFont.h"

#include <QFontDatabase>
#include <QStringList>

QFont FormFont()
{
    static const QString kFamily = QStringLiteral("MS Sans Serif");
    QFont font = QFontDatabase::families().contains(kFamily)
                     ? QFont(kFamily)
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}
