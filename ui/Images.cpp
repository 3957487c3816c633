#include "Images.h"

#include "LazyIcon.h"
#include "build_settings.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QString>

namespace {

// Read as PNG by name: letting Qt guess, or even confirm, the format would load every image
// plugin (and libjpeg) first, for pictures that are all PNG.
QImage ReadPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QIcon ApplicationIcon()
{
    QList<QSize> sizes;
    for (const int size : tsvetolin::kIconSizes) {
        sizes << QSize(size, size);
    }
    // Read when a window first shows it, not when the program sets it.
    return LazyIcon(
        [] {
            QIcon icon;
            for (const int size : tsvetolin::kIconSizes) {
                icon.addPixmap(QPixmap::fromImage(
                    ReadPng(QStringLiteral(":/tsvetolin/icon-%1.png").arg(size))));
            }
            return icon;
        },
        sizes);
}

QPixmap MakerLogo(QSize size, qreal devicePixelRatio)
{
    // The picture is drawn finely enough to be scaled down to any pixel size the window needs.
    const QImage logo = ReadPng(QStringLiteral(":/tsvetolin/logo@4x.png"));
    QPixmap pixmap = QPixmap::fromImage(
        logo.scaled(size * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon ColourSwatch(QRgb rgb)
{
    return LazyIcon(
        [rgb] {
            QIcon icon;
            for (const int scale : {1, 2}) {
                QPixmap pixmap(16 * scale, 16 * scale);
                pixmap.fill(Qt::transparent);
                QPainter painter(&pixmap);
                painter.scale(scale, scale);
                painter.setPen(QPen(QColor::fromRgb(0x80, 0x80, 0x80), 1));
                painter.setBrush(QColor::fromRgb(rgb));
                painter.drawRect(QRectF(2.5, 2.5, 11, 11));
                painter.end();
                icon.addPixmap(pixmap);
            }
            return icon;
        },
        {QSize(16, 16), QSize(32, 32)});
}
