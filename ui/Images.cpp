#include "Images.h"

#include <QImage>
#include <QString>

QIcon ApplicationIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/tsvetolin/icon-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QPixmap MakerLogo(QSize size, qreal devicePixelRatio)
{
    // The picture is drawn finely enough to be scaled down to any pixel size the window needs.
    const QImage logo(QStringLiteral(":/tsvetolin/logo@4x.png"));
    QPixmap pixmap = QPixmap::fromImage(
        logo.scaled(size * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
