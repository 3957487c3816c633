/*
 * Hands out the toolbar extension button's icon as a lazy one when no style option is given.
 */
#include "LazyIconStyle.h"

#include "LazyIcon.h"

#include <QPointer>

LazyIconStyle::LazyIconStyle() = default;

QIcon LazyIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                  const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton && !option) {
        // Guarded, since the icon may outlive the base style: first drawn after that, it comes out
        // null.
        QPointer<QStyle> base = baseStyle();
        return LazyIcon(
            [base, standardIcon] { return base ? base->standardIcon(standardIcon) : QIcon(); });
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
