// Fits the photo reader's colour model to labelled photos: every band of every photo whose
// marked line shows as many bands as its label names, read the way round the label and the
// layout agree on, gives a sample of its colour; each colour's samples give its mean and spread.
// Writes the table the core compiles (core/photo_colour_model.inc).
#include "core/photo_colour.h"
#include "core/photo_layout.h"
#include "core/photo_strip.h"
#include "photo_labels.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace tsvetolin::photo;

const char kUsage[] =
    "usage: tsvetolin-photo-fit LABELS.csv OUTPUT.inc\n"
    "  Fits the colour model to the photos LABELS.csv lists (see tsvetolin-photo-check --help;\n"
    "  the colours column is needed) and writes it as OUTPUT.inc, the table the core compiles:\n"
    "    tsvetolin-photo-fit ../shared/photos/labels.csv core/photo_colour_model.inc\n";

constexpr std::size_t kN = kFeatureCount;
template <std::size_t N> using Matrix = std::array<std::array<double, N>, N>;

// The least spread a colour is given, per feature: lightness and the two hues in ΔE, sheen.
constexpr Features kLeastSpread = {2.0, 2.0, 2.0, 0.05};
// Fewer samples of a colour than this say too little of its spread.
constexpr std::size_t kFewest = 8;
// Rounds of fitting: each reads the photos the way round the last model likes best.
constexpr int kRounds = 3;

// The inverse and log-determinant of a symmetric positive definite matrix, by Cholesky.
template <std::size_t kN>
bool Invert(const Matrix<kN> &m, Matrix<kN> &inverse, double &logDeterminant)
{
    Matrix<kN> l{};
    for (std::size_t i = 0; i < kN; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            double sum = m[i][j];
            for (std::size_t k = 0; k < j; ++k) {
                sum -= l[i][k] * l[j][k];
            }
            if (i == j) {
                if (sum <= 0) {
                    return false;
                }
                l[i][i] = std::sqrt(sum);
            } else {
                l[i][j] = sum / l[j][j];
            }
        }
    }
    logDeterminant = 0;
    for (std::size_t i = 0; i < kN; ++i) {
        logDeterminant += 2 * std::log(l[i][i]);
    }
    // Column by column: solve L y = e, then Lᵀ x = y.
    for (std::size_t c = 0; c < kN; ++c) {
        std::array<double, kN> y{};
        for (std::size_t i = 0; i < kN; ++i) {
            double sum = i == c ? 1.0 : 0.0;
            for (std::size_t k = 0; k < i; ++k) {
                sum -= l[i][k] * y[k];
            }
            y[i] = sum / l[i][i];
        }
        std::array<double, kN> x{};
        for (std::size_t i = kN; i-- > 0;) {
            double sum = y[i];
            for (std::size_t k = i + 1; k < kN; ++k) {
                sum -= l[k][i] * x[k];
            }
            x[i] = sum / l[i][i];
        }
        for (std::size_t i = 0; i < kN; ++i) {
            inverse[i][c] = x[i];
        }
    }
    return true;
}

ColourGaussian Fit(const std::vector<Features> &samples)
{
    ColourGaussian g;
    g.samples = static_cast<int>(samples.size());
    for (const Features &f : samples) {
        for (std::size_t i = 0; i < kN; ++i) {
            g.mean[i] += f[i] / static_cast<double>(samples.size());
        }
    }
    Matrix<kN> covariance{};
    for (const Features &f : samples) {
        for (std::size_t i = 0; i < kN; ++i) {
            for (std::size_t j = 0; j < kN; ++j) {
                covariance[i][j] += (f[i] - g.mean[i]) * (f[j] - g.mean[j]) /
                                    std::max<double>(1, static_cast<double>(samples.size()) - 1);
            }
        }
    }
    for (std::size_t i = 0; i < kN; ++i) {
        covariance[i][i] += kLeastSpread[i] * kLeastSpread[i];
    }
    Invert(covariance, g.inverse, g.logDeterminant);
    return g;
}

} // namespace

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
    // Each labelled photo's layout of its band count, read once.
    struct Seen
    {
        BandLayout layout;
        int samples = 0;
        std::vector<tsvetolin::Colour> colours;
        QString source;
    };
    std::vector<Seen> seen;
    for (const PhotoLabel &label : *labels) {
        if (label.colours.empty()) {
            continue;
        }
        const auto image = LoadStoredPhoto(label.path);
        if (!image) {
            QTextStream(stderr) << "cannot read " << label.file << '\n';
            continue;
        }
        const auto strip = ReadStrip(*image, label.from, label.to);
        if (!strip) {
            continue;
        }
        for (const BandLayout &layout : strip->layouts) {
            if (layout.bands.size() == label.colours.size()) {
                seen.push_back(
                    {layout, static_cast<int>(strip->samples.size()), label.colours, label.source});
            }
        }
    }

    ColourModel model{};
    std::array<std::vector<Features>, kColourCount> samples;
    for (int round = 0; round < kRounds; ++round) {
        for (auto &s : samples) {
            s.clear();
        }
        for (const Seen &s : seen) {
            // Which way round: the layout's cues, and after the first round the colours too.
            double score[2] = {LayoutScore(s.layout, true, s.samples),
                               LayoutScore(s.layout, false, s.samples)};
            const std::size_t n = s.colours.size();
            if (round > 0) {
                for (std::size_t k = 0; k < n; ++k) {
                    const auto forward = ColourLikelihoods(s.layout.bands[k].look, model);
                    const auto backward = ColourLikelihoods(s.layout.bands[n - 1 - k].look, model);
                    score[0] += forward[static_cast<std::size_t>(s.colours[k])];
                    score[1] += backward[static_cast<std::size_t>(s.colours[k])];
                }
            }
            const bool forward = score[0] >= score[1];
            for (std::size_t k = 0; k < n; ++k) {
                const FoundBand &band = s.layout.bands[forward ? k : n - 1 - k];
                samples[static_cast<std::size_t>(s.colours[k])].push_back(FeaturesOf(band.look));
            }
        }
        // A colour with too few samples of its own gets the spread of all bands, around its
        // own mean if it has any: it is still told apart where it is unlike the rest.
        std::vector<Features> all;
        for (const auto &s : samples) {
            all.insert(all.end(), s.begin(), s.end());
        }
        if (all.size() < kFewest) {
            QTextStream(stderr) << "too few labelled bands to fit: " << all.size() << '\n';
            return 1;
        }
        const ColourGaussian pooled = Fit(all);
        for (std::size_t c = 0; c < kColourCount; ++c) {
            if (samples[c].size() >= kFewest) {
                model[c] = Fit(samples[c]);
                continue;
            }
            if (round == kRounds - 1) {
                QTextStream(stderr)
                    << "only " << samples[c].size() << " bands of "
                    << QString::fromUtf8(tsvetolin::ColourName(static_cast<tsvetolin::Colour>(c)))
                    << ": given the spread of all bands\n";
            }
            std::vector<Features> spread = all;
            if (!samples[c].empty()) {
                const ColourGaussian own = Fit(samples[c]);
                for (Features &f : spread) {
                    for (std::size_t i = 0; i < kN; ++i) {
                        f[i] += own.mean[i] - pooled.mean[i];
                    }
                }
            }
            model[c] = Fit(spread);
            model[c].samples = static_cast<int>(samples[c].size());
        }
    }

    QSet<QString> sources;
    int bandSamples = 0;
    for (const Seen &s : seen) {
        sources.insert(s.source);
        bandSamples += static_cast<int>(s.colours.size());
    }
    QStringList sourceList(sources.begin(), sources.end());
    sourceList.sort();
    QFile file(arguments.at(1));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream(stderr) << "cannot write " << arguments.at(1) << '\n';
        return 1;
    }
    QTextStream out(&file);
    out << "// The photo reader's colour model: for each colour (Colour's order), the mean of the\n"
           "// features FeaturesOf gives (the band's lightness, a, b with the exposure undone by "
           "the\n"
           "// body; its sheen beside the body's; the body's a, b), the inverse and "
           "log-determinant\n"
           "// of their covariance and of the body's part of it, and how many band samples it "
           "came\n"
           "// from.\n"
        << "// Written by tsvetolin-photo-fit on " << QDate::currentDate().toString(Qt::ISODate)
        << " from " << bandSamples << " bands of " << seen.size()
        << " labelled photos of real resistors\n// (folders: "
        << sourceList.join(QStringLiteral(", "))
        << "); refit with tsvetolin-photo-fit LABELS.csv core/photo_colour_model.inc.\n"
        << "// clang-format off\nconstexpr ColourModel kFittedColourModel = {{\n";
    const auto number = [](double v) {
        return QString::number(v, 'g', 6);
    };
    for (std::size_t c = 0; c < kColourCount; ++c) {
        const ColourGaussian &g = model[c];
        out << "    {{";
        for (std::size_t i = 0; i < kN; ++i) {
            out << (i ? ", " : "") << number(g.mean[i]);
        }
        out << "}, {{";
        for (std::size_t i = 0; i < kN; ++i) {
            out << (i ? ", {" : "{");
            for (std::size_t j = 0; j < kN; ++j) {
                out << (j ? ", " : "") << number(g.inverse[i][j]);
            }
            out << '}';
        }
        out << "}}, " << number(g.logDeterminant) << ", " << g.samples << "}, // "
            << QString::fromUtf8(tsvetolin::ColourName(static_cast<tsvetolin::Colour>(c))) << '\n';
    }
    out << "}};\n// clang-format on\n";
    QTextStream(stdout) << "fitted " << bandSamples << " bands of " << seen.size()
                        << " photos into " << arguments.at(1) << '\n';
    return 0;
}
