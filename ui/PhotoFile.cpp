#include "PhotoFile.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// What a damaged image could not give.
constexpr QRgb kMissing = qRgb(128, 128, 128);

// Qt's image readers warn of damage they read past (a JPEG that ends early, data out of place)
// and return what they have, and warn where an image would take more memory than allowed:
// those warnings are caught, thread by thread, while a photo is decoded.
thread_local bool watching = false;
thread_local bool damageSeen = false;
thread_local bool tooBigSeen = false;
QtMessageHandler passOn = nullptr;

void WatchForDamage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (watching && type == QtWarningMsg && context.category &&
        QByteArrayView(context.category).startsWith("qt.gui.imageio")) {
        (message.contains(QLatin1String("allocation limit")) ? tooBigSeen : damageSeen) = true;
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
        // Installed once, for good: photos are decoded on a thread of their own while the
        // window's thread may log too.
        static const QtMessageHandler installed = passOn = qInstallMessageHandler(WatchForDamage);
        Q_UNUSED(installed);
        damageSeen = tooBigSeen = false;
        watching = true;
    }
    ~DamageWatch() { watching = false; }
    DamageWatch(const DamageWatch &) = delete;
    DamageWatch &operator=(const DamageWatch &) = delete;
};

// How many rows of an uncompressed BMP its data holds, where that is fewer than its header
// says: Qt's BMP reader leaves the rows it cannot read as they were in memory, and says nothing.
struct ShortBmp
{
    qint64 rowsPresent = 0;
    bool bottomUp = true; // the rows present are the picture's lowest
};

std::optional<ShortBmp> ShortBmpOf(QIODevice &device)
{
    const qint64 size = device.size();
    if (!device.seek(0)) {
        return std::nullopt;
    }
    const QByteArray header = device.read(34);
    device.seek(0);
    if (header.size() < 14 || !header.startsWith("BM")) {
        return std::nullopt;
    }
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    const quint32 pixelsAt = qFromLittleEndian<quint32>(bytes + 10);
    if (pixelsAt >= size) {
        return ShortBmp{}; // none of its pixels
    }
    if (header.size() < 34 || qFromLittleEndian<quint32>(bytes + 14) < 40) {
        return std::nullopt; // the old OS/2 header: left to the reader
    }
    const qint64 width = qFromLittleEndian<qint32>(bytes + 18);
    const qint32 height = qFromLittleEndian<qint32>(bytes + 22);
    const qint64 bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 30);
    constexpr quint32 kUncompressed = 0, kBitFields = 3;
    if ((compression != kUncompressed && compression != kBitFields) || width <= 0 ||
        bitsPerPixel <= 0) {
        return std::nullopt;
    }
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 rows = std::llabs(qint64(height));
    const qint64 present = (size - pixelsAt) / rowBytes;
    if (present >= rows) {
        return std::nullopt;
    }
    return ShortBmp{present, height > 0};
}

// Whether a GIF ends before its first picture does: Qt's GIF reader shows what it has, the rest
// an even fill, and says nothing. The blocks are walked up to the trailer.
bool GifCutShort(QIODevice &device)
{
    if (!device.seek(0)) {
        return false;
    }
    const QByteArray header = device.read(13);
    if (header.size() < 6 || !header.startsWith("GIF")) {
        device.seek(0);
        return false;
    }
    const auto byte = [&device]() -> int {
        char c = 0;
        return device.getChar(&c) ? int(uchar(c)) : -1;
    };
    const auto skip = [&device](qint64 count) {
        return device.skip(count) == count;
    };
    // Data sub-blocks: a length byte, that many bytes, until a length of 0.
    const auto subBlocks = [&]() {
        for (;;) {
            const int length = byte();
            if (length <= 0 || !skip(length)) {
                return length == 0;
            }
        }
    };
    const auto colourTable = [&](int flags) {
        return !(flags & 0x80) || skip(3 * (qint64(2) << (flags & 7)));
    };
    bool cut = header.size() < 13 || !colourTable(uchar(header[10]));
    while (!cut) {
        const int block = byte();
        if (block == 0x3B) { // the trailer
            break;
        }
        if (block == 0x21) { // an extension
            cut = byte() < 0 || !subBlocks();
        } else if (block == 0x2C) { // a picture
            const QByteArray descriptor = device.read(9);
            cut = descriptor.size() < 9 || !colourTable(uchar(descriptor[8])) || byte() < 0 ||
                  !subBlocks();
        } else {
            cut = true; // the data ends, or is no GIF block
        }
    }
    device.seek(0);
    return cut;
}

// The rows a short BMP did not hold, filled.
void FillMissingRows(QImage &image, const ShortBmp &bmp)
{
    image.convertTo(QImage::Format_RGB32);
    const qint64 missing = image.height() - bmp.rowsPresent;
    QPainter painter(&image);
    painter.fillRect(
        QRectF(0, bmp.bottomUp ? 0 : double(bmp.rowsPresent), image.width(), double(missing)),
        QColor(kMissing));
}

// At most kMostPhotoPixels.
QImage Fitted(const QImage &image)
{
    const qint64 pixels = qint64(image.width()) * image.height();
    if (pixels <= kMostPhotoPixels) {
        return image;
    }
    const double shrink = std::sqrt(double(kMostPhotoPixels) / double(pixels));
    return image.scaled(std::max(1, int(image.width() * shrink)),
                        std::max(1, int(image.height() * shrink)), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

PhotoFile Decode(QIODevice &device)
{
    PhotoFile result;
    const std::optional<ShortBmp> shortBmp = ShortBmpOf(device);
    const bool gifCut = GifCutShort(device);

    QImageReader reader(&device);
    reader.setAutoTransform(true); // a phone's photo, turned as it was taken
    const QSize stored = reader.size();
    result.pixels = stored.isValid() ? qint64(stored.width()) * stored.height() : 0;
    // A big JPEG decodes straight to half, a quarter or an eighth of its size, exactly (so that
    // Qt has nothing left to scale).
    QSize decoded = stored;
    if (reader.format() == "jpeg" && result.pixels > kMostPhotoPixels) {
        for (int shrink = 2; shrink <= 8; shrink *= 2) {
            decoded = QSize((stored.width() + shrink - 1) / shrink,
                            (stored.height() + shrink - 1) / shrink);
            if (qint64(decoded.width()) * decoded.height() <= kMostPhotoPixels) {
                break;
            }
        }
        reader.setScaledSize(decoded);
    }
    if (decoded.isValid() && qint64(decoded.width()) * decoded.height() > kMostDecodedPixels) {
        result.outcome = PhotoFile::Outcome::TooBig;
        return result;
    }
    reader.setAllocationLimit(int(kMostDecodedPixels * 4 / (1024 * 1024)) + 1);
    {
        const DamageWatch watch;
        result.image = reader.read();
        result.damaged = damageSeen || gifCut || shortBmp.has_value();
        if (result.image.isNull()) {
            result.outcome =
                tooBigSeen ? PhotoFile::Outcome::TooBig : PhotoFile::Outcome::Unreadable;
            result.error = reader.errorString();
            result.damaged = false;
            return result;
        }
    }
    if (shortBmp) {
        FillMissingRows(result.image, *shortBmp);
    }
    result.image = Fitted(result.image);
    result.outcome = PhotoFile::Outcome::Read;
    return result;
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    return Decode(file);
}

PhotoFile ReadPhotoData(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer);
}

PhotoFile FitPhoto(const QImage &image)
{
    PhotoFile result;
    if (image.isNull()) {
        return result;
    }
    result.pixels = qint64(image.width()) * image.height();
    result.image = Fitted(image);
    result.outcome = PhotoFile::Outcome::Read;
    return result;
}
