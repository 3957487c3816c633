#pragma once

// Labelled photos of resistors, as the measuring and fitting tools read them: a CSV of
// file,ohms,x1,y1,x2,y2,bands,colours (and anything after), files relative to its folder.
#include "core/band_tables.h"
#include "core/photo_reading.h"

#include <QString>

#include <optional>
#include <vector>

struct PhotoLabel
{
    QString path;   // the photo's file
    QString file;   // as the CSV names it
    QString source; // the folder it is in, or "."
    double ohms = 0;
    tsvetolin::PhotoPoint from, to;         // the body's ends, in stored pixels
    int bands = 0;                          // 0 where not labelled
    std::vector<tsvetolin::Colour> colours; // first band first; empty where not labelled
};

// The name labels give @p colour ("grey"); empty for a colour labels cannot name.
QString ColourLabel(tsvetolin::Colour colour);

// The labels of a CSV; std::nullopt, with error set, where it cannot be read.
std::optional<std::vector<PhotoLabel>> ReadPhotoLabels(const QString &csv, QString &error);

// A photo's pixels as stored: marked ends are in these, whatever its EXIF orientation says.
std::optional<tsvetolin::RgbImage> LoadStoredPhoto(const QString &path);
