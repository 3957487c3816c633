// Measures the photo reader on labelled photos: how often it reads the value right along the
// marked body and on its own, whether it finds the body, how sure it is when right and when
// wrong, which colours it takes for which, and how long it takes. The photo reader is judged by
// these figures, on real photos.
#include "core/band_reading.h"
#include "core/band_tables.h"
#include "core/details.h"
#include "core/photo_calibration.h"
#include "core/photo_reading.h"
#include "photo_labels.h"
#include "photo_model_fit.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

namespace {

// Runs the photo reader over labelled photos and prints how its readings compare with the labels.
// Optional stages first fill a map of colour models by folder: fitting to the other folders, then
// teaching from a folder's first photos, which builds on the fitted models and so must come
// second. The main loop reads each remaining photo along its marked line and, where the reader
// offers a line of its own, along that too, and adds the results to the folder's counters. The
// tables at the end are printed from those counters, the saved outcomes and the confusion counts.
const char kUsage[] =
    "usage: tsvetolin-photo-check LABELS.csv [--by-source] [--calibrate K] [--verbose]\n"
    "  Reads every photo LABELS.csv lists (file,ohms,x1,y1,x2,y2,bands,colours,note; files\n"
    "  relative to the CSV's folder; x1,y1 and x2,y2 the ends of the body in stored pixels,\n"
    "  colours first band first, English names) along its marked line and along the line the\n"
    "  reader finds itself, and prints per folder and in all: the first reading right, one of\n"
    "  the three right, nothing read, every band right, the body found (both ends within a tenth\n"
    "  of its length of the marked ones), the sureness words against right and wrong, the least\n"
    "  chance for «уверенно» set on the other folders and tried on each, the colour confusion,\n"
    "  and the time per photo. --by-source measures each folder with a colour model\n"
    "  fitted, as tsvetolin-photo-fit fits it, to the other folders only: how the reader does\n"
    "  on a camera it never saw, the figure that decides. --calibrate K: in each folder, the\n"
    "  first K photos in the file's order teach the model that folder's camera (their labelled\n"
    "  colours along the marked line) and the rest are measured. --verbose prints a line for\n"
    "  every photo, with the ends of the line found.\n";

// Turns a reading's marking into a resistance by scaling its figures by a power of ten: figures
// "47" with exponent 2 give 47 × 100 = 4700. A marking that ReadBands cannot turn into a value
// gives nullopt, which the callers must handle before comparing or printing.
std::optional<double> OhmsOf(const tsvetolin::PhotoReading &reading)
{
    const auto bands = tsvetolin::ReadBands(reading.marking);
    if (!bands) {
        return std::nullopt;
    }
    return std::stod(bands->figures) * std::pow(10.0, bands->exponent);
}

// Compares with a relative tolerance, because scaling by a power of ten leaves rounding errors
// that exact equality would count as a wrong reading. For 4700 the two may differ by about 0.0047.
// Two zeros are equal, since the comparison includes its bound.
bool SameValue(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b));
}

// Lists the colours read in the order BandsOf gives the bands. A band whose position has no table
// entry is left out, so the result can be shorter than the band count; compare sizes before
// indexing it beside the labelled colours.
std::vector<tsvetolin::Colour> ColoursOf(const tsvetolin::PhotoReading &reading)
{
    std::vector<tsvetolin::Colour> colours;
    for (const tsvetolin::Band band : tsvetolin::BandsOf(reading.marking.bandCount)) {
        if (const auto *entry = tsvetolin::BandEntryAt(band, reading.marking.at(band))) {
            colours.push_back(entry->colour);
        }
    }
    return colours;
}

// Gives a whole-number share, so 2 of 3 prints as 67%. A dash stands for an empty group, which
// keeps "no cases" apart from 0% and avoids dividing by zero.
QString Percent(int part, int whole)
{
    return whole == 0 ? QStringLiteral("-")
                      : QString::number(100.0 * part / whole, 'f', 0) + QLatin1Char('%');
}

// Sizes the confusion table, whose rows and columns are Colour values cast to indices.
constexpr std::size_t kColours = tsvetolin::kColourCount;
constexpr int kWords = 3;
// Indexed by the number of the sureness SurenessOf returns, as are Tally's words, so the order
// here must follow that enumeration. Entry 0 is also the word whose count and share fill the last
// two columns of the main table.
const char *const kWordNames[kWords] = {"уверенно", "возможно", "маловероятно"};

// The figures of one way of reading (along the marked line, or automatic) over a set of photos.
struct Tally
{
    // Raised for each photo counted, read or not, and so the denominator of the shares. Photos
    // with no reading pull those shares down instead of dropping out.
    int photos = 0;
    int first = 0;
    // Photos for which some reading in the list matched, the first included, so it is never below
    // first.
    int topThree = 0;
    int nothing = 0;
    int allBands = 0;
    int bandCount = 0;                  // the first reading has the labelled number of bands
    int fourBands = 0, fourAsThree = 0; // labelled four-band parts, and those read as three
    std::array<std::array<int, 2>, kWords> words{}; // [word][wrong, right]

    // Counts the readings of a photo labelled label; says whether the first one was right.
    bool count(const std::vector<tsvetolin::PhotoReading> &readings, const PhotoLabel &label)
    {
        ++photos;
        // Counted before the check for no readings, so the share of four-band parts read as three
        // is taken over all labelled four-band parts, including those that gave nothing.
        fourBands += label.bands == 4;
        if (readings.empty()) {
            ++nothing;
            return false;
        }
        bool right = false;
        for (std::size_t i = 0; i < readings.size(); ++i) {
            const auto ohms = OhmsOf(readings[i]);
            // A reading without a value counts as wrong, not as missing.
            const bool same = ohms && SameValue(*ohms, label.ohms);
            if (i == 0) {
                right = same;
                first += same;
                // Sureness is tallied for the first reading alone, so the word counts add up to
                // the photos that gave at least one reading.
                const auto word = static_cast<std::size_t>(tsvetolin::SurenessOf(readings[i]));
                ++words[word][same ? 1 : 0];
            }
            if (same) {
                ++topThree;
                // Stops at the first match so that a photo adds at most one to topThree, even if
                // two readings come to the same value.
                break;
            }
        }
        // The band count, like the colours below, is judged on the first reading whatever its
        // value. A reading can have the right count and the wrong ohms.
        bandCount += readings.front().marking.bandCount == label.bands;
        fourAsThree += label.bands == 4 && readings.front().marking.bandCount == 3;
        // Photos labelled without colours can never count here, yet they stay in the denominator,
        // so the "bands" share is low for a folder with few colour labels.
        if (!label.colours.empty() && ColoursOf(readings.front()) == label.colours) {
            ++allBands;
        }
        return right;
    }

    // Sums counter by counter. A counter added to Tally must be added here too, or the "all" row
    // will show it as zero.
    void add(const Tally &other)
    {
        photos += other.photos;
        first += other.first;
        topThree += other.topThree;
        nothing += other.nothing;
        allBands += other.allBands;
        bandCount += other.bandCount;
        fourBands += other.fourBands;
        fourAsThree += other.fourAsThree;
        for (int w = 0; w < kWords; ++w) {
            for (int r = 0; r < 2; ++r) {
                words[std::size_t(w)][std::size_t(r)] +=
                    other.words[std::size_t(w)][std::size_t(r)];
            }
        }
    }
};

// What one folder adds up to, or all of them together. Both tallies count the same photos, since
// the main loop calls count on each once per measured photo.
struct Figures
{
    Tally marked, automatic;
    // Photos for which the reader gave a line of its own, wherever it lay; bodyFound counts those
    // where that line matched the marked one, so it cannot exceed this.
    int bodyReturned = 0;
    int bodyFound = 0;
    int amongCandidates = 0; // a line along the body among those offered to choose from
    // Sums over the photos, not averages. The table divides them by the photo count when printing,
    // which lets add simply sum them.
    double markedMs = 0, findMs = 0;

    void add(const Figures &other)
    {
        marked.add(other.marked);
        automatic.add(other.automatic);
        bodyReturned += other.bodyReturned;
        bodyFound += other.bodyFound;
        amongCandidates += other.amongCandidates;
        markedMs += other.markedMs;
        findMs += other.findMs;
    }
};

// A first reading: its chance, whether it may be called sure at all (a standard value) and
// whether it was right.
struct Outcome
{
    double chance = 0;
    bool right = false;
    // Stays true for the outcomes of found lines, where no standard value is involved, so all of
    // those take part in setting the threshold.
    bool mayBeSure = true;
};
constexpr double kSurePrecision = 0.95; // of the readings called sure, right at least
constexpr std::size_t kFewestSure = 10; // fewer say nothing of a share

// The least chance from which the first readings are right at least kSurePrecision of the
// time (counting from the likeliest down, kFewestSure at least), or 1 where none is.
double LeastSureChance(std::vector<Outcome> outcomes)
{
    // Readings that may not be called sure are dropped first, so they neither fill the minimum of
    // ten nor count against the precision.
    std::erase_if(outcomes, [](const Outcome &o) { return !o.mayBeSure; });
    std::sort(outcomes.begin(), outcomes.end(),
              [](const Outcome &a, const Outcome &b) { return a.chance > b.chance; });
    double least = 1;
    int right = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        right += outcomes[i].right;
        // The scan goes on past a failing prefix, as a longer one may pass again. With the
        // eleventh reading wrong and the others right, ten of ten passes, 10 of 11 fails (10.45
        // needed), and 19 of 20 passes, so the threshold drops to the twentieth's chance. One
        // wrong among the first ten fails there, as 9 is below 9.5.
        if (i + 1 >= kFewestSure && right >= kSurePrecision * double(i + 1)) {
            least = outcomes[i].chance;
        }
    }
    return least;
}

// For each folder, the least chance set on the other folders' outcomes, and how many of this
// folder's reach it and are right there; then the same in all.
void PrintSetBySource(QTextStream &out, const std::map<QString, std::vector<Outcome>> &outcomes)
{
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("folder"), -20)
               .arg(QStringLiteral("chance"), 7)
               .arg(QStringLiteral("sure"), 6)
               .arg(QStringLiteral("of"), 6)
               .arg(QStringLiteral("right"), 7);
    int sure = 0, sureRight = 0, read = 0;
    std::vector<Outcome> every;
    // The folder's own outcomes are kept out of the threshold it is tried on, otherwise the share
    // would be measured on the data that set it. With a single folder there are no others, and the
    // threshold is 1.
    for (const auto &[source, own] : outcomes) {
        std::vector<Outcome> others;
        for (const auto &[other, theirs] : outcomes) {
            if (other != source) {
                others.insert(others.end(), theirs.begin(), theirs.end());
            }
        }
        const double least = LeastSureChance(others);
        int n = 0, r = 0;
        for (const Outcome &o : own) {
            n += o.mayBeSure && o.chance >= least;
            r += o.mayBeSure && o.chance >= least && o.right;
        }
        // The "of" column is all of the folder's outcomes, including those that may not be called
        // sure; the share right is taken over the ones that reached the threshold.
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(source, -20)
                   .arg(least, 7, 'f', 3)
                   .arg(n, 6)
                   .arg(own.size(), 6)
                   .arg(Percent(r, n), 7);
        sure += n;
        sureRight += r;
        read += static_cast<int>(own.size());
        every.insert(every.end(), own.begin(), own.end());
    }
    // The chance on this row is set on all folders together, but the counts beside it are the sums
    // of the rows above, each taken at its own folder's threshold. They do not describe how this
    // chance would perform.
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("all"), -20)
               .arg(LeastSureChance(every), 7, 'f', 3)
               .arg(sure, 6)
               .arg(read, 6)
               .arg(Percent(sureRight, sure), 7);
}

bool Near(tsvetolin::PhotoPoint p, tsvetolin::PhotoPoint q, double within)
{
    return std::hypot(p.x - q.x, p.y - q.y) <= within;
}

// Accepts the ends in either order, because a line found from the other end still lies along the
// same body. The tolerance scales with the marked length: a body 500 pixels long allows each end
// to be 50 pixels off.
bool AlongTheBody(const std::pair<tsvetolin::PhotoPoint, tsvetolin::PhotoPoint> &found,
                  const PhotoLabel &label)
{
    const double within = std::hypot(label.to.x - label.from.x, label.to.y - label.from.y) / 10;
    return (Near(found.first, label.from, within) && Near(found.second, label.to, within)) ||
           (Near(found.first, label.to, within) && Near(found.second, label.from, within));
}

} // namespace

// Exits with 2 for a bad command line and 1 when the labels cannot be read or a model cannot be
// fitted. A photo that cannot be read does not stop the run; it is reported, counted and left out
// of the shares.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    // Options are taken out of the list as they are recognised, so that exactly one argument, the
    // labels file, must remain. An unknown option is left over and ends in the usage text.
    const bool verbose = arguments.removeAll(QStringLiteral("--verbose")) > 0;
    const bool bySourceFit = arguments.removeAll(QStringLiteral("--by-source")) > 0;
    int calibrate = 0;
    if (const auto at = arguments.indexOf(QStringLiteral("--calibrate")); at >= 0) {
        bool number = false;
        // With no argument after the option, number stays false and the usage is printed. Zero is
        // accepted and means no calibration.
        calibrate = at + 1 < arguments.size() ? arguments[at + 1].toInt(&number) : 0;
        if (!number || calibrate < 0) {
            QTextStream(stderr) << kUsage;
            return 2;
        }
        arguments.remove(at, 2);
    }
    if (arguments.size() != 1) {
        QTextStream(stderr) << kUsage;
        return 2;
    }
    QString error;
    const auto labels = ReadPhotoLabels(arguments.front(), error);
    if (!labels) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    QTextStream out(stdout);
    // Each folder's colour model: the shipped one, or one fitted to the other folders.
    std::map<QString, tsvetolin::photo::ColourModel> models;
    if (bySourceFit) {
        // Bands are collected from all readable photos once and then filtered for each folder, so
        // the images are not loaded again for each fit.
        std::vector<LabelledBands> bands;
        for (const PhotoLabel &label : *labels) {
            if (const auto image = LoadStoredPhoto(label.path)) {
                const auto some = LabelledBandsOf(label, *image);
                bands.insert(bands.end(), some.begin(), some.end());
            }
        }
        for (const PhotoLabel &label : *labels) {
            // Labels come one per photo, but a folder needs a single fit, so later photos of a
            // folder already fitted are passed over.
            if (models.count(label.source)) {
                continue;
            }
            std::vector<LabelledBands> others;
            std::copy_if(bands.begin(), bands.end(), std::back_inserter(others),
                         [&label](const LabelledBands &b) { return b.source != label.source; });
            QStringList notes;
            const auto model = FitColourModel(others, notes, error);
            // One failed fit ends the whole run, since that folder would have no model to be read
            // with.
            if (!model) {
                QTextStream(stderr) << label.source << ": " << error << '\n';
                return 1;
            }
            models[label.source] = *model;
        }
        out << "each folder read with a colour model fitted to the other folders only\n";
    } else {
        out << "every folder read with the shipped colour model (fitted to the shipped photos)\n";
    }
    // Calibrated: each folder's first photos teach the model that folder's camera, and are not
    // measured.
    std::map<QString, int> taught;
    if (calibrate > 0) {
        std::map<QString, std::vector<tsvetolin::photo::CalibrationSample>> samples;
        for (const PhotoLabel &label : *labels) {
            if (taught[label.source] >= calibrate) {
                continue;
            }
            // Counted before the photo is loaded, so an unreadable photo uses up one of the K
            // places. The measuring loop skips by position in the same way, and the two must agree
            // or a teaching photo would also be measured.
            ++taught[label.source];
            const auto image = LoadStoredPhoto(label.path);
            if (!image) {
                continue;
            }
            // The samples are taken with the same base model that is adjusted below: the one
            // fitted without this folder under --by-source, otherwise the shipped one.
            const auto some = tsvetolin::photo::CalibrationSamplesAlong(
                *image, label.from, label.to, label.colours,
                bySourceFit ? models[label.source] : tsvetolin::photo::FittedColourModel());
            samples[label.source].insert(samples[label.source].end(), some.begin(), some.end());
        }
        for (const auto &[source, some] : samples) {
            // Replaces the folder's base model with its calibrated form, so the measuring loop
            // needs one lookup whether a folder was fitted, calibrated or both.
            models[source] = tsvetolin::photo::Calibrated(
                bySourceFit ? models[source] : tsvetolin::photo::FittedColourModel(), some);
        }
        out << "each folder's first " << calibrate
            << " photos teach the model its camera (their labelled colours along the marked "
               "line) and are not measured\n";
    }
    std::map<QString, int> skipped;
    std::map<QString, Figures> bySource;
    std::map<QString, std::vector<Outcome>> outcomes;     // of the marked line's first readings
    std::map<QString, std::vector<Outcome>> lineOutcomes; // of the best line found, along or not
    std::array<std::array<int, kColours>, kColours> confusion{}; // [labelled][read]
    int unreadable = 0;
    for (const PhotoLabel &label : *labels) {
        // Passes over the photos set aside for teaching, by the same count in file order as above.
        // A folder with K photos or fewer is skipped whole and gets no row.
        if (skipped[label.source] < calibrate) {
            ++skipped[label.source];
            continue;
        }
        const auto image = LoadStoredPhoto(label.path);
        if (!image) {
            ++unreadable;
            QTextStream(stderr) << "cannot read " << label.file << '\n';
            continue;
        }
        Figures &figures = bySource[label.source];
        // With neither option the map of models is empty, so the shipped model is used directly.
        const tsvetolin::photo::ColourModel &model = bySourceFit || calibrate > 0
                                                         ? models[label.source]
                                                         : tsvetolin::photo::FittedColourModel();

        using Clock = std::chrono::steady_clock;
        // The photo is already loaded here, so the times cover the reader's work alone. Reading
        // along the found line comes after the last time point and is in neither figure.
        const auto t0 = Clock::now();
        const auto marked = tsvetolin::ReadBandsAlong(*image, label.from, label.to, {}, model);
        const auto t1 = Clock::now();
        const auto candidates = tsvetolin::FindBodyCandidates(*image, model);
        // As FindResistorBody gives it, without finding it twice.
        const auto body =
            !candidates.empty() && tsvetolin::DrawnUnasked(candidates.front())
                ? std::optional{std::pair{candidates.front().from, candidates.front().to}}
                : std::nullopt;
        const auto t2 = Clock::now();
        // Without a body the list is empty, and the automatic tally counts the photo as nothing
        // read. That keeps both tallies over the same photos.
        const auto automatic =
            body ? tsvetolin::ReadBandsAlong(*image, body->first, body->second, {}, model)
                 : std::vector<tsvetolin::PhotoReading>{};
        figures.markedMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        figures.findMs += std::chrono::duration<double, std::milli>(t2 - t1).count();

        const bool markedRight = figures.marked.count(marked, label);
        if (!marked.empty()) {
            // Only a first reading with a standard value may be called sure, so the outcome
            // records that beside its chance.
            const auto bands = tsvetolin::ReadBands(marked.front().marking);
            outcomes[label.source].push_back({marked.front().confidence, markedRight,
                                              bands && tsvetolin::IsStandardValue(*bands)});
        }
        const bool automaticRight = figures.automatic.count(automatic, label);
        figures.bodyReturned += body.has_value();
        const bool along = body && AlongTheBody(*body, label);
        figures.bodyFound += along;
        // The best candidate is recorded even when it was not drawn unasked. The threshold search
        // below therefore also sees the lines that were held back.
        if (!candidates.empty()) {
            lineOutcomes[label.source].push_back(
                {candidates.front().confidence,
                 AlongTheBody({candidates.front().from, candidates.front().to}, label)});
        }
        figures.amongCandidates +=
            std::any_of(candidates.begin(), candidates.end(), [&label](const auto &c) {
                return AlongTheBody({c.from, c.to}, label);
            });
        if (!marked.empty() && !label.colours.empty()) {
            const auto read = ColoursOf(marked.front());
            // Colours are paired by position, so a reading with another number of them is left
            // out: one missed band would shift the rest and fill the table with false confusions.
            if (read.size() == label.colours.size()) {
                for (std::size_t k = 0; k < read.size(); ++k) {
                    ++confusion[std::size_t(label.colours[k])][std::size_t(read[k])];
                }
            }
        }
        if (verbose) {
            // Describes the first reading as value, colours, band places, sureness word and
            // chance. A marking without a value prints as 0 Ω.
            const auto describe = [](const std::vector<tsvetolin::PhotoReading> &readings) {
                if (readings.empty()) {
                    return QStringLiteral("nothing");
                }
                QStringList names;
                for (const auto colour : ColoursOf(readings.front())) {
                    names << QString::fromUtf8(tsvetolin::ColourName(colour));
                }
                QStringList places;
                for (const tsvetolin::Band band :
                     tsvetolin::BandsOf(readings.front().marking.bandCount)) {
                    places << QString::number(
                        readings.front().places[static_cast<std::size_t>(band)], 'f', 2);
                }
                names << QLatin1Char('@') + places.join(QLatin1Char(' '));
                const auto ohms = OhmsOf(readings.front());
                return QStringLiteral("%1 Ω (%2) %3 %4")
                    .arg(ohms ? *ohms : 0)
                    .arg(names.join(QLatin1Char(' ')))
                    .arg(
                        QString::fromUtf8(kWordNames[int(tsvetolin::SurenessOf(readings.front()))]))
                    .arg(readings.front().confidence, 0, 'f', 3);
            };
            out << label.file << "  labelled " << label.ohms
                << " Ω  marked: " << (markedRight ? "right " : "wrong ") << describe(marked)
                << "  automatic: " << (automaticRight ? "right " : "wrong ")
                << (body ? (along ? "body " : "elsewhere ") : "no line ");
            if (body) {
                out << QStringLiteral("(%1,%2)-(%3,%4) ")
                           .arg(body->first.x, 0, 'f', 0)
                           .arg(body->first.y, 0, 'f', 0)
                           .arg(body->second.x, 0, 'f', 0)
                           .arg(body->second.y, 0, 'f', 0);
            }
            out << describe(automatic) << '\n';
        }
    }

    Figures all;
    for (const auto &[source, figures] : bySource) {
        all.add(figures);
    }
    // Prints one line of the main table. The automatic shares are divided by the marked tally's
    // photo count, which is the same number. With no photos the shares print as dashes and the
    // times as 0. The order and widths must match the header printed below.
    const auto row = [&out](const QString &name, const Figures &f) {
        const int n = f.marked.photos;
        out << QStringLiteral("%1 %2  %3 %4 %5 %6 %7  %8 %9 %10  %11 %12  %13 %14\n")
                   .arg(name, -20)
                   .arg(n, 6)
                   .arg(Percent(f.marked.first, n), 7)
                   .arg(Percent(f.marked.topThree, n), 7)
                   .arg(Percent(f.marked.nothing, n), 8)
                   .arg(Percent(f.marked.bandCount, n), 7)
                   .arg(Percent(f.marked.allBands, n), 7)
                   .arg(Percent(f.bodyReturned, n), 7)
                   .arg(Percent(f.bodyFound, n), 7)
                   .arg(Percent(f.automatic.first, n), 7)
                   .arg(n ? f.markedMs / n : 0, 8, 'f', 1)
                   .arg(n ? f.findMs / n : 0, 8, 'f', 1)
                   .arg(f.marked.words[0][1] + f.marked.words[0][0], 6)
                   .arg(Percent(f.marked.words[0][1], f.marked.words[0][1] + f.marked.words[0][0]),
                        7);
    };
    out << "                              along the marked line                  automatic"
           "                 ms per photo      «уверенно»\n";
    out << QStringLiteral("%1 %2  %3 %4 %5 %6 %7  %8 %9 %10  %11 %12  %13 %14\n")
               .arg(QStringLiteral("folder"), -20)
               .arg(QStringLiteral("photos"), 6)
               .arg(QStringLiteral("top-1"), 7)
               .arg(QStringLiteral("top-3"), 7)
               .arg(QStringLiteral("nothing"), 8)
               .arg(QStringLiteral("count"), 7)
               .arg(QStringLiteral("bands"), 7)
               .arg(QStringLiteral("line"), 7)
               .arg(QStringLiteral("body"), 7)
               .arg(QStringLiteral("top-1"), 7)
               .arg(QStringLiteral("read"), 8)
               .arg(QStringLiteral("find"), 8)
               .arg(QStringLiteral("count"), 6)
               .arg(QStringLiteral("right"), 7);
    for (const auto &[source, figures] : bySource) {
        row(source, figures);
    }
    row(QStringLiteral("all"), all);
    if (unreadable > 0) {
        out << "photos that could not be read: " << unreadable << '\n';
    }

    // The share is over labelled four-band parts, not over all photos.
    out << "\nfour-band parts read as three along the marked line: " << all.marked.fourAsThree
        << " of " << all.marked.fourBands << " ("
        << Percent(all.marked.fourAsThree, all.marked.fourBands) << ")\n";
    out << "\nsureness of the first reading (all photos)\n";
    out << QStringLiteral("%1 %2 %3 %4   %5 %6 %7\n")
               .arg(QStringLiteral("word"), -14)
               .arg(QStringLiteral("marked"), 7)
               .arg(QStringLiteral("right"), 6)
               .arg(QStringLiteral("share"), 6)
               .arg(QStringLiteral("auto"), 6)
               .arg(QStringLiteral("right"), 6)
               .arg(QStringLiteral("share"), 6);
    for (int w = 0; w < kWords; ++w) {
        // Each entry holds wrong at 0 and right at 1, so their sum is how often the word was given
        // and the share is how often it was deserved.
        const auto &m = all.marked.words[std::size_t(w)];
        const auto &a = all.automatic.words[std::size_t(w)];
        out << QStringLiteral("%1 %2 %3 %4   %5 %6 %7\n")
                   .arg(QString::fromUtf8(kWordNames[w]), -14)
                   .arg(m[0] + m[1], 7)
                   .arg(m[1], 6)
                   .arg(Percent(m[1], m[0] + m[1]), 6)
                   .arg(a[0] + a[1], 6)
                   .arg(a[1], 6)
                   .arg(Percent(a[1], a[0] + a[1]), 6);
    }

    out << "\nthe least chance for «уверенно» (first readings right " << kSurePrecision * 100
        << " % of the time from there up), set on the other folders and tried on this one\n";
    // Uses the first readings along the marked line, so errors in finding the body do not affect
    // this threshold.
    PrintSetBySource(out, outcomes);
    out << "\nthe least chance for a line drawn unasked (along the body " << kSurePrecision * 100
        << " % of the time from there up), set on the other folders and tried on this one;\n"
           "a line along the body among the lines offered: "
        << all.amongCandidates << " of " << all.marked.photos << '\n';
    // Here "right" means that the line lay along the body, not that the value was read correctly.
    PrintSetBySource(out, lineOutcomes);

    out << "\ncolour confusion along the marked line (labelled down, read across; readings of\n"
           "the labelled band count only)\n";
    out << QStringLiteral("%1").arg(QString(), -8);
    for (std::size_t c = 0; c < kColours; ++c) {
        // Names are cut to five characters in a column of six, which keeps a space between
        // neighbouring headings.
        out << QStringLiteral("%1").arg(
            QString::fromUtf8(tsvetolin::ColourName(tsvetolin::Colour(c))).left(5), 6);
    }
    out << "   right\n";
    // Rows are labelled colours, so the diagonal over the row total is how often a colour was read
    // as itself: 36 of 40 gives 90%. A colour that no compared photo carries shows a dash.
    for (std::size_t l = 0; l < kColours; ++l) {
        int total = 0;
        for (std::size_t r = 0; r < kColours; ++r) {
            total += confusion[l][r];
        }
        out << QStringLiteral("%1").arg(
            QString::fromUtf8(tsvetolin::ColourName(tsvetolin::Colour(l))).left(7), -8);
        for (std::size_t r = 0; r < kColours; ++r) {
            out << QStringLiteral("%1").arg(confusion[l][r], 6);
        }
        out << QStringLiteral("%1\n").arg(Percent(confusion[l][l], total), 8);
    }
    return 0;
}
