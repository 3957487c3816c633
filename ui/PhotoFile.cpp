#include "PhotoFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QtEndian>

#include <cstdlib>

namespace {

// Qt's image readers warn of damage they read past (a JPEG that ends early, data out of
// place) and return what they have: those warnings are caught while a photo is read.
bool damageSeen = false;
QtMessageHandler passOn = nullptr;

void WatchForDamage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && context.category &&
        QByteArrayView(context.category).startsWith("qt.gui.imageio")) {
        damageSeen = true;
    }
    if (passOn) {
        passOn(type, context, message);
    }
}

class DamageWatch
{
public:
    DamageWatch()
    {
        damageSeen = false;
        passOn = qInstallMessageHandler(WatchForDamage);
    }
    ~DamageWatch() { qInstallMessageHandler(passOn); }
    DamageWatch(const DamageWatch &) = delete;
    DamageWatch &operator=(const DamageWatch &) = delete;
};

// Qt's BMP reader fills rows it cannot read with black and says nothing: an uncompressed BMP
// is checked against its own header, which says where its pixels start and how many there are.
bool BmpShortOfPixels(const QString &path, qint64 fileSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = file.read(34);
    if (header.size() < 34 || !header.startsWith("BM")) {
        return false;
    }
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    const quint32 pixelsAt = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes + 14);
    if (pixelsAt >= fileSize) {
        return true;
    }
    if (infoSize < 40) {
        return false; // the old OS/2 header: left to the reader
    }
    const qint64 width = qFromLittleEndian<qint32>(bytes + 18);
    const qint64 height = std::llabs(qFromLittleEndian<qint32>(bytes + 22));
    const qint64 bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 30);
    constexpr quint32 kUncompressed = 0, kBitFields = 3;
    if ((compression != kUncompressed && compression != kBitFields) || width <= 0) {
        return false;
    }
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return pixelsAt + rowBytes * height > fileSize;
}

} // namespace

PhotoFile ReadPhotoFile(const QString &path)
{
    PhotoFile result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.outcome = PhotoFile::Outcome::NotFound;
        return result;
    }
    if (info.isDir()) {
        result.outcome = PhotoFile::Outcome::Folder;
        return result;
    }
    if (!info.isFile()) {
        result.outcome = PhotoFile::Outcome::NotAFile;
        return result;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true); // a phone's photo, turned as it was taken
    // Asked before reading: afterwards the reader looks for a header past the pixels.
    const bool bmp = reader.format() == "bmp";
    {
        const DamageWatch watch;
        result.image = reader.read();
        result.damaged = damageSeen;
    }
    if (result.image.isNull()) {
        result.outcome = PhotoFile::Outcome::Unreadable;
        result.error = reader.errorString();
        return result;
    }
    result.outcome = PhotoFile::Outcome::Read;
    result.damaged = result.damaged || (bmp && BmpShortOfPixels(path, info.size()));
    return result;
}
