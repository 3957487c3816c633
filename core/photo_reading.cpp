#include "photo_reading.h"

#include "band_reading.h"
#include "band_tables.h"
#include "details.h"
#include "photo_colour.h"
#include "photo_layout.h"
#include "photo_strip.h"
#include "photo_support.h"
#include "photo_tuning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <numeric>

namespace tsvetolin {
namespace {

using namespace photo;

// How common each tolerance is among the parts people hold (log): 5 % gold and 1 % brown are
// the rule, 10 % silver and 2 % red common, the fine tolerances of precision parts rare. A 1 %
// part is made with three figures, five bands: on four, brown is seldom.
double TolerancePrior(Colour colour, int bandCount)
{
    switch (colour) {
    case Colour::Gold:
        return 0;
    case Colour::Brown:
        return bandCount == 4 ? tuning::kFourBandFine : 0;
    case Colour::Silver:
    case Colour::Red:
        return tuning::kCommonTolerance;
    default:
        return tuning::kRareTolerance;
    }
}

// How much likelier a standard value is for being also in the coarser series (log): parts of
// E6 and E12 values are what kits and shops stock most.
double CommonSeriesPrior(const BandReading &bands)
{
    static constexpr std::array kCoarser{Series::E6, Series::E12};
    const auto series = SeriesHolding(bands, kCoarser);
    return !series                 ? 0.0
           : *series == Series::E6 ? 2 * tuning::kCommonSeries
                                   : tuning::kCommonSeries;
}

// A reading with its score, and how unlike its colours' usual looks its least typical band is
// (squared Mahalanobis distance).
struct Candidate
{
    PhotoReading reading;
    double score = 0;
    double strangeness = 0;
};

// What a band's look says of its colour: each colour's log chance of the twelve, how far the
// look is from each colour's usual one (squared Mahalanobis distance), and the colours from
// the likeliest down.
struct BandColours
{
    std::array<double, kColourCount> chance{};
    std::array<double, kColourCount> distance{};
    std::array<std::size_t, kColourCount> order{}; // likeliest first
};

BandColours ColoursOf(const BandLook &look, const ColourModel &model)
{
    BandColours colours;
    // A band that could be any colour costs its reading nothing, one that is surely red costs a
    // red nothing either: chances, not likelihoods.
    colours.chance = ColourLikelihoods(look, model);
    for (std::size_t c = 0; c < kColourCount; ++c) {
        colours.distance[c] = -2 * colours.chance[c] - model[c].logDeterminant;
    }
    const double high = *std::max_element(colours.chance.begin(), colours.chance.end());
    double sum = 0;
    for (const double l : colours.chance) {
        sum += std::exp(l - high);
    }
    for (double &l : colours.chance) {
        l -= high + std::log(sum);
    }
    std::iota(colours.order.begin(), colours.order.end(), std::size_t{0});
    std::stable_sort(colours.order.begin(), colours.order.end(), [&](std::size_t a, std::size_t b) {
        return colours.chance[a] > colours.chance[b];
    });
    return colours;
}

// The colours a band is tried as: its three likeliest, and the next ones that are likely
// enough. A band another camera shows unlike its colour's usual look (a rust-red brown) is
// then still read right where the marking as a whole makes sense.
std::vector<std::size_t> ColoursTried(const BandColours &colours)
{
    std::vector<std::size_t> tried(colours.order.begin(), colours.order.begin() + 3);
    for (std::size_t i = 3; i < tuning::kMostColoursTried; ++i) {
        if (colours.chance[colours.order[i]] >= std::log(tuning::kLeastColourChance)) {
            tried.push_back(colours.order[i]);
        }
    }
    return tried;
}

using Matrix3 = std::array<std::array<double, 3>, 3>;

// The inverse and log-determinant of a positive definite 3 × 3 matrix, by cofactors.
bool Invert(const Matrix3 &m, Matrix3 &inverse, double &logDeterminant)
{
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double determinant = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    if (!(determinant > 0)) {
        return false;
    }
    inverse = {
        {{c00, m[0][2] * m[2][1] - m[0][1] * m[2][2], m[0][1] * m[1][2] - m[0][2] * m[1][1]},
         {c01, m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][2] * m[1][0] - m[0][0] * m[1][2]},
         {c02, m[0][1] * m[2][0] - m[0][0] * m[2][1], m[0][0] * m[1][1] - m[0][1] * m[1][0]}}};
    for (auto &row : inverse) {
        for (double &v : row) {
            v /= determinant;
        }
    }
    logDeterminant = std::log(determinant);
    return true;
}

// The bands of one part are seen through one camera in one light: whatever shifts one band's
// colour (lightness, a, b) from its usual look shifts the others' alike. What a reading gains
// (log-likelihood) when its bands are judged with such a shared shift, against each band judged
// on its own: bands that are all a little off the same way are one camera's look, and bands
// that stand apart from each other as their colours do are read right even where each alone
// looks more like a neighbour (a reddish brown beside a red). The shift is normal, spread
// kShiftLightness and kShiftHue; what is left of each band's spread is kShiftWithin of it.
double SharedShiftGain(const std::vector<Features> &looks, const std::vector<std::size_t> &colours,
                       const ColourModel &model)
{
    using tuning::kShiftWithin;
    Matrix3 precision{}; // of the shift, given the bands
    precision[0][0] = 1 / (tuning::kShiftLightness * tuning::kShiftLightness);
    precision[1][1] = precision[2][2] = 1 / (tuning::kShiftHue * tuning::kShiftHue);
    const double shiftLogDeterminant =
        2 * std::log(tuning::kShiftLightness) + 4 * std::log(tuning::kShiftHue);
    std::array<double, 3> pull{};
    double apart = 0, together = 0, logDeterminants = 0;
    for (std::size_t k = 0; k < looks.size(); ++k) {
        const ColourGaussian &g = model[colours[k]];
        Features off{}, weighted{};
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            off[i] = looks[k][i] - g.mean[i];
        }
        double distance = 0;
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            for (std::size_t j = 0; j < kFeatureCount; ++j) {
                weighted[i] += g.inverse[i][j] * off[j];
            }
            distance += off[i] * weighted[i];
        }
        apart -= 0.5 * (distance + g.logDeterminant);
        together += distance / kShiftWithin;
        logDeterminants += g.logDeterminant + double(kFeatureCount) * std::log(kShiftWithin);
        for (std::size_t i = 0; i < 3; ++i) {
            pull[i] += weighted[i] / kShiftWithin;
            for (std::size_t j = 0; j < 3; ++j) {
                precision[i][j] += g.inverse[i][j] / kShiftWithin;
            }
        }
    }
    Matrix3 covariance{};
    double precisionLogDeterminant = 0;
    if (!Invert(precision, covariance, precisionLogDeterminant)) {
        return 0;
    }
    // The shift integrated out (the Woodbury identity): what it explains is taken off.
    double explained = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            explained += pull[i] * covariance[i][j] * pull[j];
        }
    }
    together = -0.5 * (together - explained + logDeterminants + shiftLogDeterminant +
                       precisionLogDeterminant);
    return together - apart;
}

// The readings of one layout, one way round: every marking from each band's likeliest colours,
// scored (log-likelihood) together with how well the layout fits.
void AddReadings(const BandLayout &layout, bool forward, double layoutScore, int samples,
                 const std::vector<KnownBand> &known, const ColourModel &model,
                 std::map<std::array<int, 7>, Candidate> &readings)
{
    const std::size_t n = layout.bands.size();
    const int bandCount = static_cast<int>(n);
    std::vector<BandColours> colours;
    // The colours each band is tried as, or the one a person named.
    std::vector<std::vector<std::size_t>> tried;
    for (const FoundBand &band : layout.bands) {
        colours.push_back(ColoursOf(band.look, model));
        tried.push_back(ColoursTried(colours.back()));
    }
    for (const KnownBand &k : known) {
        const auto at =
            std::find_if(layout.bands.begin(), layout.bands.end(),
                         [&](const FoundBand &b) { return b.Covers(k.place, samples); });
        if (at == layout.bands.end()) {
            return; // no band where the person saw one
        }
        const auto run = static_cast<std::size_t>(at - layout.bands.begin());
        tried[run] = {static_cast<std::size_t>(k.colour)};
        colours[run].chance[static_cast<std::size_t>(k.colour)] = 0; // certain
        auto &order = colours[run].order;
        std::stable_partition(order.begin(), order.end(), [&](std::size_t c) {
            return c == static_cast<std::size_t>(k.colour);
        });
    }
    std::vector<Features> looks;
    for (const FoundBand &band : layout.bands) {
        looks.push_back(FeaturesOf(band.look));
    }
    std::size_t combinations = 1;
    for (const auto &t : tried) {
        combinations *= t.size();
    }
    for (std::size_t combination = 0; combination < combinations; ++combination) {
        PhotoReading reading;
        reading.marking.bandCount = bandCount;
        double score = layoutScore;
        double strangeness = 0;
        bool valid = true;
        std::size_t rest = combination;
        std::vector<std::size_t> chosen(n);
        for (std::size_t k = 0; k < n && valid; ++k) {
            const std::size_t run = forward ? k : n - 1 - k;
            const std::size_t colour = tried[run][rest % tried[run].size()];
            rest /= tried[run].size();
            chosen[run] = colour;
            const Band band = BandsOf(bandCount)[k];
            const int position = PositionOfColour(band, static_cast<Colour>(colour)).value_or(-1);
            valid = position >= 0;
            reading.marking.at(band) = position;
            const FoundBand &found = layout.bands[run];
            const double place = (found.begin + found.end) / 2.0 / samples;
            reading.places[static_cast<std::size_t>(band)] = place;
            for (std::size_t c = 0; c < kColourCount; ++c) {
                reading.likeliest[static_cast<std::size_t>(band)][c] =
                    static_cast<Colour>(colours[run].order[c]);
            }
            score += colours[run].chance[colour];
            if (band == Band::Tolerance) {
                score += TolerancePrior(static_cast<Colour>(colour), bandCount);
            }
            strangeness = std::max(strangeness, colours[run].distance[colour]);
        }
        if (!valid) {
            continue;
        }
        score += SharedShiftGain(looks, chosen, model);
        // The bands of one part are seen in one light by one camera: two that look alike are
        // likely one paint, two that look unlike likely two, and the likelier the more alike or
        // unlike they look.
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                const double unlike =
                    std::hypot(looks[i][0] - looks[j][0], looks[i][1] - looks[j][1],
                               looks[i][2] - looks[j][2]);
                const double towardUnlike =
                    std::clamp((unlike - tuning::kAlikePaints) /
                                   (tuning::kUnlikePaints - tuning::kAlikePaints),
                               0.0, 1.0);
                score -= tuning::kPaintsDisagree *
                         (chosen[i] == chosen[j] ? towardUnlike : 1 - towardUnlike);
            }
        }
        // Makers make the standard values, and the coarser series' values most: a reading that
        // is one is likelier.
        const auto bands = ReadBands(reading.marking);
        if (bands && IsStandardValue(*bands)) {
            score += tuning::kStandardValue + CommonSeriesPrior(*bands);
        }
        // Parts of gigaohms and milliohms are rare; a white or grey multiplier is more likely a
        // misread silver or gold.
        if (bands) {
            const double decade = std::log10(std::stod(bands->figures)) + bands->exponent;
            const double outside = std::max(
                {0.0, decade - tuning::kCommonDecades[1], tuning::kCommonDecades[0] - decade});
            score -= tuning::kRareValuePerDecade * outside;
        }
        // The same marking seen another way (a layout read from its other end that reads the
        // same) is one reading: its chances add up.
        std::array<int, 7> key{};
        std::copy(reading.marking.positions.begin(), reading.marking.positions.end(), key.begin());
        key[6] = bandCount;
        auto [it, added] = readings.try_emplace(key, Candidate{reading, score, strangeness});
        if (!added) {
            const double before = it->second.score;
            const double high = std::max(before, score);
            it->second.score = high + std::log(std::exp(before - high) + std::exp(score - high));
            if (score > before) {
                it->second.reading.places = reading.places; // where it is seen best
                it->second.reading.likeliest = reading.likeliest;
                it->second.strangeness = strangeness;
            }
        }
    }
}

} // namespace

bool LacksColour(const RgbImage &image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() < std::size_t(image.width) * std::size_t(image.height) * 3) {
        return true;
    }
    // The pixels of a grid about kColourSamples strong.
    const double area = double(image.width) * double(image.height);
    const int step = std::max(1, int(std::sqrt(area / tuning::kColourSamples)));
    std::vector<double> as, bs;
    for (int y = step / 2; y < image.height; y += step) {
        for (int x = step / 2; x < image.width; x += step) {
            const std::uint8_t *p =
                &image.rgb[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 3];
            const Lab lab = ToLab({LinearOf(p[0]), LinearOf(p[1]), LinearOf(p[2])});
            as.push_back(lab.a);
            bs.push_back(lab.b);
        }
    }
    const double a = Median(as), b = Median(bs);
    std::vector<double> strays(as.size());
    for (std::size_t i = 0; i < as.size(); ++i) {
        strays[i] = std::hypot(as[i] - a, bs[i] - b);
    }
    if (strays.size() < std::size_t(tuning::kColourfulSamples)) {
        return true;
    }
    const auto colourful = strays.end() - tuning::kColourfulSamples;
    std::nth_element(strays.begin(), colourful, strays.end());
    return *colourful < tuning::kLeastColour;
}

Sureness SurenessOf(const PhotoReading &reading)
{
    if (reading.confidence < tuning::kMaybe) {
        return Sureness::Unlikely;
    }
    const auto bands = ReadBands(reading.marking);
    return reading.confidence >= tuning::kSure && bands && IsStandardValue(*bands)
               ? Sureness::Sure
               : Sureness::Maybe;
}

std::vector<PhotoReading> ReadBandsAlong(const RgbImage &image, PhotoPoint from, PhotoPoint to)
{
    return ReadBandsAlong(image, from, to, {});
}

std::vector<PhotoReading> ReadBandsAlong(const RgbImage &image, PhotoPoint from, PhotoPoint to,
                                         const std::vector<KnownBand> &known)
{
    return ReadBandsAlong(image, from, to, known, FittedColourModel());
}

std::vector<PhotoReading> ReadBandsAlong(const RgbImage &image, PhotoPoint from, PhotoPoint to,
                                         const std::vector<KnownBand> &known,
                                         const ColourModel &model)
{
    const auto strip = ReadStrip(image, from, to);
    if (!strip) {
        return {};
    }
    const int samples = static_cast<int>(strip->samples.size());
    std::map<std::array<int, 7>, Candidate> readings;
    for (const BandLayout &layout : strip->layouts) {
        for (const bool forward : {true, false}) {
            AddReadings(layout, forward, LayoutScore(layout, forward, samples), samples, known,
                        model, readings);
        }
    }
    if (readings.empty()) {
        return {};
    }
    std::vector<Candidate> sorted;
    for (auto &[key, candidate] : readings) {
        sorted.push_back(candidate);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
    // How sure: the chances the scores give, tempered as labelled photos show them to be, and
    // less where a band of the best reading looks like none of the colours as photos usually
    // show them (another camera, another light: the model's chances mean little there). One
    // damping for all the readings of the photo keeps them in order.
    const double strange = std::max(0.0, sorted.front().strangeness - tuning::kTypicalDistance);
    double total = 0;
    for (const Candidate &c : sorted) {
        total += std::exp((c.score - sorted.front().score) / tuning::kTemperature);
    }
    std::vector<PhotoReading> result;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, sorted.size()); ++i) {
        PhotoReading reading = sorted[i].reading;
        reading.confidence =
            std::exp((sorted[i].score - sorted.front().score) / tuning::kTemperature) / total *
            std::exp(-strange / 2);
        result.push_back(reading);
    }
    return result;
}

} // namespace tsvetolin
