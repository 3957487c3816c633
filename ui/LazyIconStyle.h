#pragma once

#include <QProxyStyle>

// The desktop's style, except that the standard icons a window may never show (the menu bar's
// overflow button has one) are read from the style's files only when first drawn. Reading
// them at once would load every image plugin during start-up.
class LazyIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    LazyIconStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
