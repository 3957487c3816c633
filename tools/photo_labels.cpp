/*
 * Turns a CSV of labelled photos into PhotoLabel records and loads the photos they point to as
 * packed RGB pixels. ReadPhotoLabels finds the columns by the header's names, then splits each
 * line with SplitCsv and looks its colour names up through ColourNamed. One name table serves both
 * directions, from text to colour and from colour to text. Failures come back as std::nullopt,
 * while an incomplete line is passed over without a message.
 */
#include "photo_labels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace {

// One CSV line's fields; a quoted field may hold commas and doubled quotes.
QStringList SplitCsv(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    // Quotes only switch the state and are not kept, except a doubled one inside a quoted field:
    // a,"b,""c""",d gives the three fields a, then b,"c", then d.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() &&
                line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                // Steps over the second quote of the pair, which would otherwise be taken for the
                // closing one.
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so it is added here; a line ending in a comma thus
    // gets an empty last field.
    fields << field;
    return fields;
}

// The labels' colour names, each colour's own spelling before any other.
struct LabelName
{
    const char *name;
    tsvetolin::Colour colour;
};
// ColourLabel returns the first name that matches, so "grey" must stay ahead of "gray": the
// fitting tool builds the enumerator Colour::Grey from it.
constexpr LabelName kLabelNames[] = {
    {"black", tsvetolin::Colour::Black},   {"brown", tsvetolin::Colour::Brown},
    {"red", tsvetolin::Colour::Red},       {"orange", tsvetolin::Colour::Orange},
    {"yellow", tsvetolin::Colour::Yellow}, {"green", tsvetolin::Colour::Green},
    {"blue", tsvetolin::Colour::Blue},     {"violet", tsvetolin::Colour::Violet},
    {"grey", tsvetolin::Colour::Grey},     {"gray", tsvetolin::Colour::Grey},
    {"white", tsvetolin::Colour::White},   {"gold", tsvetolin::Colour::Gold},
    {"silver", tsvetolin::Colour::Silver},
};

std::optional<tsvetolin::Colour> ColourNamed(const QString &name)
{
    const QString wanted = name.trimmed().toLower();
    for (const LabelName &label : kLabelNames) {
        if (wanted == QLatin1String(label.name)) {
            return label.colour;
        }
    }
    return std::nullopt;
}

} // namespace

QString ColourLabel(tsvetolin::Colour colour)
{
    for (const LabelName &label : kLabelNames) {
        if (label.colour == colour) {
            return QLatin1String(label.name);
        }
    }
    return {};
}

std::optional<std::vector<PhotoLabel>> ReadPhotoLabels(const QString &csv, QString &error)
{
    QFile file(csv);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read ") + csv;
        return std::nullopt;
    }
    // Photo paths are resolved against the CSV's own absolute folder, so the working directory
    // does not matter.
    const QDir folder = QFileInfo(file).absoluteDir();
    QTextStream in(&file);
    const QStringList header = SplitCsv(in.readLine());
    // Matches a whole header field, case included, and gives -1 for a missing column.
    const auto column = [&header](const char *name) {
        return header.indexOf(QLatin1String(name));
    };
    const int cFile = column("file"), cOhms = column("ohms"), cX1 = column("x1"),
              cY1 = column("y1"), cX2 = column("x2"), cY2 = column("y2"), cBands = column("bands"),
              cColours = column("colours");
    // bands and colours are left out of this check because they are optional; their indexes are
    // tested again for each line.
    if (std::min({cFile, cOhms, cX1, cY1, cX2, cY2}) < 0) {
        error = QStringLiteral("the CSV needs the columns file,ohms,x1,y1,x2,y2");
        return std::nullopt;
    }
    std::vector<PhotoLabel> labels;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const QStringList f = SplitCsv(line);
        // The column indexes come from the header, so a line with fewer fields could be indexed
        // past its end below. Extra fields do no harm.
        if (f.size() < header.size()) {
            continue;
        }
        PhotoLabel label;
        label.file = f[cFile];
        label.path = folder.filePath(label.file);
        // Only the first part of the name counts: "a/b/1.jpg" has the source "a", and "1.jpg" has
        // ".".
        label.source = label.file.contains(QLatin1Char('/'))
                           ? label.file.section(QLatin1Char('/'), 0, 0)
                           : QStringLiteral(".");
        label.ohms = f[cOhms].toDouble();
        label.from = {f[cX1].toDouble(), f[cY1].toDouble()};
        label.to = {f[cX2].toDouble(), f[cY2].toDouble()};
        label.bands = cBands >= 0 ? f[cBands].toInt() : 0;
        if (cColours >= 0) {
            for (const QString &name : f[cColours].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (const auto colour = ColourNamed(name)) {
                    label.colours.push_back(*colour);
                } else {
                    // All or nothing: for "red foo black" the red already stored is dropped too,
                    // since a partial list would pair the wrong colours with the bands.
                    label.colours.clear();
                    break;
                }
            }
        }
        labels.push_back(label);
    }
    return labels;
}

std::optional<tsvetolin::RgbImage> LoadStoredPhoto(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    // Converting a null image gives a null image, so the one check below covers a failed read as
    // well.
    const QImage image = reader.read().convertToFormat(QImage::Format_RGB888);
    if (image.isNull()) {
        return std::nullopt;
    }
    tsvetolin::RgbImage rgb;
    rgb.width = image.width();
    rgb.height = image.height();
    rgb.rgb.resize(std::size_t(rgb.width) * std::size_t(rgb.height) * 3);
    // QImage pads each scan line to a multiple of four bytes, while rgb is packed, so rows are
    // copied one by one. At width 5 a row holds 15 bytes of a 16-byte line, and row 2 starts at
    // 30, not 32.
    for (int y = 0; y < rgb.height; ++y) {
        std::copy_n(image.constScanLine(y), std::size_t(rgb.width) * 3,
                    rgb.rgb.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(rgb.width) * 3));
    }
    return rgb;
}
