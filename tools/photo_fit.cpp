// Fits the photo reader's colour model to labelled photos: every band of every photo whose
// marked line shows as many bands as its label names, read the way round the label and the
// layout agree on, gives a sample of its colour; each colour's samples give its mean and spread.
// Writes the table the core compiles (core/photo_colour_model.inc).
#include "photo_model_fit.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <vector>

namespace {

using namespace tsvetolin::photo;

const char kUsage[] =
    "usage: tsvetolin-photo-fit LABELS.csv OUTPUT.inc\n"
    "  Fits the colour model to the photos LABELS.csv lists (see tsvetolin-photo-check --help;\n"
    "  the colours column is needed) and writes it as OUTPUT.inc, the table the core compiles:\n"
    "    tsvetolin-photo-fit ../shared/photos/labels.csv core/photo_colour_model.inc\n";

} // namespace

// Exits with 0 for help or a written table, 2 for a wrong argument count, and 1 when the labels
// cannot be read, the fit fails or the output cannot be opened. The output is opened only after
// the fit succeeds, so a failed fit leaves an earlier table as it was.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    if (arguments.size() != 2) {
        QTextStream(stderr) << kUsage;
        return 2;
    }
    QString error;
    const auto labels = ReadPhotoLabels(arguments.at(0), error);
    if (!labels) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    std::vector<LabelledBands> seen;
    int photos = 0;
    for (const PhotoLabel &label : *labels) {
        // ReadPhotoLabels empties the colours when one name is unknown, so a single misspelled
        // colour leaves the whole photo out of the fit.
        if (label.colours.empty()) {
            continue;
        }
        const auto image = LoadStoredPhoto(label.path);
        if (!image) {
            QTextStream(stderr) << "cannot read " << label.file << '\n';
            continue;
        }
        const auto bands = LabelledBandsOf(label, *image);
        // A photo gives one entry for each layout with the right band count, so photos and entries
        // are counted apart: two matching layouts of a 5-band label add 1 here, 2 to seen and 10
        // to bandSamples.
        photos += bands.empty() ? 0 : 1;
        seen.insert(seen.end(), bands.begin(), bands.end());
    }
    QStringList notes;
    const auto model = FitColourModel(seen, notes, error);
    // Notes do not stop the run: a colour short of samples still gets a row, with its spread
    // borrowed from other bands.
    for (const QString &note : notes) {
        QTextStream(stderr) << note << '\n';
    }
    if (!model) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }

    QSet<QString> sources;
    int bandSamples = 0;
    for (const LabelledBands &s : seen) {
        sources.insert(s.source);
        // Counts the bands themselves. The sample counts in the rows also take in the six altered
        // looks FitColourModel makes of each band, so 5 bands add 5 here and 35 there.
        bandSamples += static_cast<int>(s.colours.size());
    }
    QStringList sourceList(sources.begin(), sources.end());
    // A QSet has no stable order; sorting keeps the folder list the same from run to run.
    sourceList.sort();
    QFile file(arguments.at(1));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream(stderr) << "cannot write " << arguments.at(1) << '\n';
        return 1;
    }
    QTextStream out(&file);
    out << "// The photo reader's colour model: for each colour it was fitted to, the mean of the\n"
           "// features FeaturesOf gives (the band's lightness, a, b with the exposure undone by "
           "the\n"
           "// body; the log of its sheen against the body's), the inverse and log-determinant "
           "of\n"
           "// their covariance, and how many band samples it came from.\n"
        << "// Written by tsvetolin-photo-fit on " << QDate::currentDate().toString(Qt::ISODate)
        << " from " << bandSamples << " bands of " << photos
        << " labelled photos of real resistors\n// (folders: "
        << sourceList.join(QStringLiteral(", "))
        << "); refit with tsvetolin-photo-fit LABELS.csv core/photo_colour_model.inc.\n"
        << "// clang-format off\nconstexpr FittedColour kFittedColours[] = {\n";
    // Six significant digits, always with a decimal point whatever the locale, so the text is a
    // valid C++ number: 12.3456789 becomes 12.3457.
    const auto number = [](double v) {
        return QString::number(v, 'g', 6);
    };
    for (std::size_t c = 0; c < kColourCount; ++c) {
        const ColourGaussian &g = (*model)[c];
        const auto colour = static_cast<tsvetolin::Colour>(c);
        // A colour labels cannot name has no samples: the reader is not to propose it.
        QString enumerator = ColourLabel(colour);
        // FitColourModel fills in every colour, even one without samples, so the row has to be
        // held back here.
        if (enumerator.isEmpty()) {
            continue;
        }
        // The label's name becomes source code, "grey" turning into Colour::Grey, so it must match
        // the enumerator's spelling but for the first letter.
        enumerator[0] = enumerator[0].toUpper();
        // A row nests as {Colour::Grey, {{mean}, {{{row}, {row}}}, log-determinant, samples}}; the
        // braces opened here are closed by the pieces written below, in that order.
        out << "    {Colour::" << enumerator << ", {{";
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            out << (i ? ", " : "") << number(g.mean[i]);
        }
        out << "}, {{";
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            out << (i ? ", {" : "{");
            for (std::size_t j = 0; j < kFeatureCount; ++j) {
                out << (j ? ", " : "") << number(g.inverse[i][j]);
            }
            out << '}';
        }
        out << "}}, " << number(g.logDeterminant) << ", " << g.samples << "}}, // "
            << QString::fromUtf8(tsvetolin::ColourName(colour)) << '\n';
    }
    out << "};\n// clang-format on\n";
    QTextStream(stdout) << "fitted " << bandSamples << " bands of " << photos << " photos into "
                        << arguments.at(1) << '\n';
    return 0;
}
