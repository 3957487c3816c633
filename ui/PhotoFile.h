#pragma once

#include <QImage>
#include <QString>

// A photo read from a file as the photo window needs it: only from a regular file (a FIFO or a
// device would block the window), turned as the camera was held, and with a word where the
// file is damaged and the picture shows only part of it.
struct PhotoFile
{
    enum class Outcome
    {
        Read,       // image holds the photo
        NotFound,   // nothing at that path
        Folder,     // a folder
        NotAFile,   // a FIFO, a device, a socket
        Unreadable, // no image could be read; error says why
    };
    Outcome outcome = Outcome::Unreadable;
    QImage image;
    bool damaged = false; // read, but the file is truncated or its data misplaced
    QString error;
};

PhotoFile ReadPhotoFile(const QString &path);
