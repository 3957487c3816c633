#pragma once

// The photo reader's colour model fitted to labelled photos: what tsvetolin-photo-fit writes for
// the core to compile, and what tsvetolin-photo-check --by-source fits in memory to measure each
// folder with a model that never saw it.
#include "core/photo_colour.h"
#include "core/photo_layout.h"
#include "photo_labels.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The bands of one labelled photo: a layout of its marked line with as many bands as its label.
struct LabelledBands
{
    tsvetolin::photo::BandLayout layout;
    int samples = 0; // along the strip
    std::vector<tsvetolin::Colour> colours;
    QString source;
};

// Every layout of the photo's marked line with as many bands as its label names (none where the
// label names no colours).
std::vector<LabelledBands> LabelledBandsOf(const PhotoLabel &label,
                                           const tsvetolin::RgbImage &image);

// Each colour's mean and spread from the bands, each read the way round the layout and the last
// round's model agree on. Notes say which colours had too few bands of their own; std::nullopt,
// with error set, where there are too few bands in all.
std::optional<tsvetolin::photo::ColourModel> FitColourModel(const std::vector<LabelledBands> &bands,
                                                            QStringList &notes, QString &error);
