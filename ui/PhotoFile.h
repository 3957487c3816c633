#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A photo decoded as the photo window needs it, whatever road it came by (a file, a link, image
// data pasted or dropped): a file only when it is a regular one (a FIFO or a device would block),
// turned as the camera was held, no larger than the reader needs, and with a word where the
// image is damaged. What a damaged image could not give is an even grey, never memory that was
// never written.
struct PhotoFile
{
    enum class Outcome
    {
        Read,       // image holds the photo
        NotFound,   // nothing at that path
        Folder,     // a folder
        NotAFile,   // a FIFO, a device, a socket
        Unreadable, // no image could be read; error says why
        TooBig,     // more pixels than can be decoded; pixels says how many
    };
    Outcome outcome = Outcome::Unreadable;
    QImage image;
    bool damaged = false; // read, but truncated or inconsistent: only part of it is shown
    QString error;
    qint64 pixels = 0; // the image's own size, as stored (0 where its header did not say)
};

// The most pixels the window and the reader work on: the reader needs a body some hundreds of
// pixels long, and the window shows far fewer. A larger photo is decoded smaller (a JPEG
// directly at 1/2, 1/4 or 1/8 of its size) or scaled down once decoded.
inline constexpr qint64 kMostPhotoPixels = 16'000'000;
// The most pixels decoded whole, where a format cannot decode smaller (PNG, BMP, GIF): 256 MB
// at four bytes a pixel, the memory the program lets an image take.
inline constexpr qint64 kMostDecodedPixels = 64'000'000;

PhotoFile ReadPhotoFile(const QString &path);
// Encoded image data, as a clipboard or a drop carries it (PNG, JPEG, BMP, GIF…).
PhotoFile ReadPhotoData(const QByteArray &bytes);
// An image another part of the program has decoded already: scaled to the working size.
PhotoFile FitPhoto(const QImage &image);
