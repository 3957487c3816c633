#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRgb>
#include <QSize>

// The application icon at every size a desktop asks for, 16 to 256 pixels.
QIcon ApplicationIcon();

// The maker's logo, drawn to fill size (in device-independent pixels) sharply at the given
// device pixel ratio.
QPixmap MakerLogo(QSize size, qreal devicePixelRatio);

// A small square of a band's colour, drawn when first shown. The grey rim keeps white,
// silver and gold visible on a light list and black on a dark one.
QIcon ColourSwatch(QRgb rgb);
