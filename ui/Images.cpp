#include "Images.h"

#include <QImage>
#include <QImageReader>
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
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(
            QPixmap::fromImage(ReadPng(QStringLiteral(":/tsvetolin/icon-%1.png").arg(size))));
    }
    return icon;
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
