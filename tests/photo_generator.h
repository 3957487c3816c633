#pragma once

// Draws photos of resistors for the photo reader's tests and benchmark: a beige or blue body
// with rounded ends and leads on a plain background, its bands in known colours, lit from above
// (the body shaded as a cylinder, a highlight along it, stronger on gold and silver), in warm or
// cool light, with noise and blur. Seeded: the same settings draw the same photo.

#include "core/band_reading.h"
#include "core/band_tables.h"
#include "core/details.h"
#include "core/photo_reading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

struct PhotoSettings
{
    int width = 640;
    int height = 480;
    std::array<int, 6> positions{}; // into the band tables; -1 where the count has no band
    int bandCount = 4;
    bool blueBody = false;
    double angle = 0;                     // of the body, in radians
    std::array<double, 3> light{1, 1, 1}; // the light's colour: warm is more red, less blue
    double noise = 0;                     // standard deviation, in 8-bit steps
    int blur = 0;                         // box blur radius in pixels
    double paleTolerance = 0; // share of the body's paint in the tolerance band's (worn, pale)
    // A camera's own rendering of colour, which no white balance undoes: how much it saturates,
    // and how far it pulls red away from green and blue toward it.
    double saturation = 1;
    double twist = 0;
    // Light that is not even: how much it weakens from one end of the body to the other (a
    // lamp near one end), and a window's broad reflection, this much white light, over the
    // body between the multiplier and the tolerance band.
    double falloff = 0;
    double glare = 0;
    std::uint32_t seed = 1;
};

// Where the body lies in a photo of these settings, from one end to the other.
struct PhotoBody
{
    tsvetolin::PhotoPoint from;
    tsvetolin::PhotoPoint to;
    double radius = 0;
};

inline PhotoBody BodyOf(const PhotoSettings &s)
{
    const double length = 0.55 * std::min(s.width, s.height);
    const double cx = s.width / 2.0, cy = s.height / 2.0;
    const double ux = std::cos(s.angle), uy = std::sin(s.angle);
    return {{cx - ux * length / 2, cy - uy * length / 2},
            {cx + ux * length / 2, cy + uy * length / 2},
            length * 0.17};
}

namespace photo_generator {

inline double Linear(double byte)
{
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The paints, as a camera that balances its light sees them: dull and dark beside the colours
// the program draws with, as real band paints are. Only these colours are drawn: a colour the
// lists gain later leaves every seeded photo as it was.
struct PaintOfColour
{
    tsvetolin::Colour colour;
    std::uint32_t rgb;
};
constexpr PaintOfColour kPaints[] = {
    {tsvetolin::Colour::Black, 0x2a2524},  {tsvetolin::Colour::Brown, 0x7a4840},
    {tsvetolin::Colour::Red, 0xb02a2a},    {tsvetolin::Colour::Orange, 0xcf6a2e},
    {tsvetolin::Colour::Yellow, 0xd6b43e}, {tsvetolin::Colour::Green, 0x2e7a4c},
    {tsvetolin::Colour::Blue, 0x2f5390},   {tsvetolin::Colour::Violet, 0x6c4c8c},
    {tsvetolin::Colour::Grey, 0x7c7b78},   {tsvetolin::Colour::White, 0xdcdad4},
    {tsvetolin::Colour::Gold, 0xb38f4a},   {tsvetolin::Colour::Silver, 0xaaacae},
};

inline const PaintOfColour *PaintFor(tsvetolin::Colour colour)
{
    for (const PaintOfColour &paint : kPaints) {
        if (paint.colour == colour) {
            return &paint;
        }
    }
    return nullptr;
}
constexpr std::uint32_t kBeigeBody = 0xcdb48e;
constexpr std::uint32_t kBlueBody = 0x5d8fbf;
// How far a paint's channels stray from its usual shade, either way.
constexpr double kPaintSpread = 0.08;

// Linear light to an sRGB byte value, by table: a photo has a million of them.
inline double Byte(double linear)
{
    static const std::vector<double> table = [] {
        std::vector<double> t(4097);
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double c = static_cast<double>(i) / 4096;
            t[i] = 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
        }
        return t;
    }();
    return table[static_cast<std::size_t>(std::lround(std::clamp(linear, 0.0, 1.0) * 4096))];
}

} // namespace photo_generator

// Where each band starts and ends along the body (0 to 1, first band first): the figures and
// the multiplier close together near one end, the tolerance apart after a wider gap, the
// coefficient of six bands last.
inline std::vector<std::array<double, 2>> BandPlaces(int bandCount)
{
    constexpr double w = 0.065;
    std::vector<double> starts;
    switch (bandCount) {
    case 3:
        starts = {0.14, 0.27, 0.40};
        break;
    case 4:
        starts = {0.14, 0.27, 0.40, 0.74};
        break;
    case 5:
        starts = {0.12, 0.23, 0.34, 0.45, 0.74};
        break;
    default:
        starts = {0.10, 0.20, 0.30, 0.40, 0.66, 0.80};
        break;
    }
    std::vector<std::array<double, 2>> places;
    for (const double start : starts) {
        places.push_back({start, start + w});
    }
    return places;
}

inline tsvetolin::RgbImage DrawResistor(const PhotoSettings &s)
{
    using namespace photo_generator;
    using tsvetolin::Band;
    const PhotoBody body = BodyOf(s);
    const double length = std::hypot(body.to.x - body.from.x, body.to.y - body.from.y);
    const double ux = (body.to.x - body.from.x) / length, uy = (body.to.y - body.from.y) / length;
    const double radius = body.radius;

    // The colour of each band, in reading order.
    const auto places = BandPlaces(s.bandCount);
    struct Paint
    {
        std::array<double, 3> linear;
        bool metallic;
    };
    const auto paint = [](std::uint32_t rgb, bool metallic) {
        return Paint{{Linear((rgb >> 16) & 0xFF), Linear((rgb >> 8) & 0xFF), Linear(rgb & 0xFF)},
                     metallic};
    };
    // Each paint a little off its usual shade, as batches and makers differ.
    std::mt19937 shades(s.seed * 7919u + 17u);
    std::uniform_real_distribution<double> shade(1 - kPaintSpread, 1 + kPaintSpread);
    const auto varied = [&shades, &shade](Paint p) {
        for (double &c : p.linear) {
            c *= shade(shades);
        }
        return p;
    };
    std::vector<Paint> bands;
    for (std::size_t k = 0; k < places.size(); ++k) {
        const Band band = tsvetolin::BandsOf(s.bandCount)[k];
        const auto *entry =
            tsvetolin::BandEntryAt(band, s.positions[static_cast<std::size_t>(band)]);
        const PaintOfColour *known = PaintFor(entry->colour);
        if (!known) {
            std::fprintf(stderr, "tests/photo_generator.h has no paint for %s\n",
                         tsvetolin::ColourName(entry->colour).data());
            std::abort();
        }
        const bool metallic =
            entry->colour == tsvetolin::Colour::Gold || entry->colour == tsvetolin::Colour::Silver;
        bands.push_back(varied(paint(known->rgb, metallic)));
    }
    const Paint bodyPaint = varied(paint(s.blueBody ? kBlueBody : kBeigeBody, false));
    if (s.paleTolerance > 0 && s.bandCount >= 4) {
        Paint &tolerance = bands[static_cast<std::size_t>(s.bandCount == 6 ? 4 : s.bandCount - 1)];
        for (std::size_t c = 0; c < 3; ++c) {
            tolerance.linear[c] += s.paleTolerance * (bodyPaint.linear[c] - tolerance.linear[c]);
        }
    }
    const Paint lead = paint(0xa8a8a8, true);
    const std::array<double, 3> background{Linear(0xe6), Linear(0xe6), Linear(0xe2)};

    tsvetolin::RgbImage image{s.width, s.height,
                              std::vector<std::uint8_t>(std::size_t(s.width) * s.height * 3)};
    std::vector<double> linear(image.rgb.size());
    const double cx = (body.from.x + body.to.x) / 2, cy = (body.from.y + body.to.y) / 2;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const double px = x + 0.5 - cx, py = y + 0.5 - cy;
            const double t = px * ux + py * uy;       // along the body, 0 at its middle
            const double across = -px * uy + py * ux; // across it
            // A little brighter towards the top of the photo, as under a desk lamp.
            std::array<double, 3> colour = background;
            for (double &c : colour) {
                c *= 1.0 - 0.08 * y / s.height;
            }
            const double along = t / length + 0.5; // 0 to 1 over the body
            // The ends are rounded: the body narrows over its last twentieth.
            const double end = std::min(along, 1 - along);
            const double r = end >= 0.05 ? radius : end > 0 ? radius * std::sqrt(end / 0.05) : 0;
            const Paint *surface = nullptr;
            double surfaceRadius = radius;
            if (std::abs(across) < r) {
                surface = &bodyPaint;
                for (std::size_t k = 0; k < places.size(); ++k) {
                    if (along >= places[k][0] && along < places[k][1]) {
                        surface = &bands[k];
                    }
                }
            } else if (std::abs(across) < radius * 0.12 &&
                       (along < 0 ? along > -0.35 : along < 1.35)) {
                surface = &lead;
                surfaceRadius = radius * 0.12;
            }
            if (surface) {
                // A cylinder lit from above: bright along its top, dark at its sides, and a
                // highlight that metal throws back much more strongly than paint.
                const double h = std::clamp(across / surfaceRadius, -1.0, 1.0);
                const double shade = 0.35 + 0.65 * std::sqrt(1 - h * h) * (1 - 0.25 * h);
                const double d = (h + 0.45) / 0.14;
                const double spot = std::exp(-d * d);
                const double shine = surface->metallic ? 0.9 : 0.25;
                const double lit =
                    surface == &lead ? 1.0 : 1 - s.falloff * std::clamp(along, 0.0, 1.0);
                const double window =
                    surface != &lead && along > 0.52 && along < 0.73 ? s.glare : 0.0;
                for (std::size_t c = 0; c < 3; ++c) {
                    colour[c] = (surface->linear[c] * shade + shine * spot) * lit + window;
                }
            }
            for (std::size_t c = 0; c < 3; ++c) {
                linear[(std::size_t(y) * s.width + x) * 3 + c] = colour[c] * s.light[c];
            }
        }
    }
    if (s.blur > 0) {
        // A box blur, across then down.
        std::vector<double> pass(linear.size());
        for (int dir = 0; dir < 2; ++dir) {
            for (int y = 0; y < s.height; ++y) {
                for (int x = 0; x < s.width; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        double sum = 0;
                        int n = 0;
                        for (int k = -s.blur; k <= s.blur; ++k) {
                            const int qx = dir == 0 ? x + k : x, qy = dir == 0 ? y : y + k;
                            if (qx >= 0 && qy >= 0 && qx < s.width && qy < s.height) {
                                sum += linear[(std::size_t(qy) * s.width + qx) * 3 + c];
                                ++n;
                            }
                        }
                        pass[(std::size_t(y) * s.width + x) * 3 + c] = sum / n;
                    }
                }
            }
            linear.swap(pass);
        }
    }
    if (s.saturation != 1 || s.twist != 0) {
        for (std::size_t i = 0; i + 2 < linear.size(); i += 3) {
            const double y = 0.2126 * linear[i] + 0.7152 * linear[i + 1] + 0.0722 * linear[i + 2];
            const double r = y + s.saturation * (linear[i] - y);
            const double g = y + s.saturation * (linear[i + 1] - y);
            const double b = y + s.saturation * (linear[i + 2] - y);
            linear[i] = std::clamp(r + s.twist * (r - g), 0.0, 1.0);
            linear[i + 1] = std::clamp(g, 0.0, 1.0);
            linear[i + 2] = std::clamp(b - s.twist * (b - g) / 2, 0.0, 1.0);
        }
    }
    std::mt19937 random(s.seed);
    std::normal_distribution<double> noise(0.0, std::max(s.noise, 1e-9));
    for (std::size_t i = 0; i < linear.size(); ++i) {
        const double value = Byte(linear[i]) + (s.noise > 0 ? noise(random) : 0.0);
        image.rgb[i] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
    return image;
}

// A random marking of a band count: any colour each band's list has that there is a paint for.
inline std::array<int, 6> RandomAnyMarking(int bandCount, std::mt19937 &random)
{
    using tsvetolin::Band;
    std::array<int, 6> positions{-1, -1, -1, -1, -1, -1};
    const auto pick = [&random](Band band) {
        std::vector<int> painted;
        for (const auto &paint : photo_generator::kPaints) {
            if (const auto position = tsvetolin::PositionOfColour(band, paint.colour)) {
                painted.push_back(*position);
            }
        }
        const int size = static_cast<int>(painted.size());
        return painted[static_cast<std::size_t>(
            std::uniform_int_distribution<int>(0, size - 1)(random))];
    };
    for (const Band band : tsvetolin::BandsOf(bandCount)) {
        positions[static_cast<std::size_t>(band)] = pick(band);
    }
    return positions;
}

// The same, a standard value of its tolerance's series, as makers make them.
inline std::array<int, 6> RandomStandardMarking(int bandCount, std::mt19937 &random)
{
    for (;;) {
        const auto positions = RandomAnyMarking(bandCount, random);
        const auto reading = tsvetolin::ReadBands(positions, bandCount);
        if (reading && tsvetolin::IsStandardValue(*reading)) {
            return positions;
        }
    }
}

// The Nth sample photo of the tools: a standard value, 3 + N % 4 bands, a blue body for odd N,
// a desk lamp's warm light, a little noise and blur.
inline PhotoSettings SamplePhoto(int n)
{
    std::mt19937 random(static_cast<unsigned>(n));
    PhotoSettings s;
    s.width = 1024;
    s.height = 768;
    s.bandCount = 3 + n % 4;
    s.positions = RandomStandardMarking(s.bandCount, random);
    s.blueBody = n % 2 == 1;
    s.angle = std::uniform_real_distribution<double>(-0.6, 0.6)(random);
    s.light = {1.05, 1.0, 0.9};
    s.noise = 3;
    s.blur = 1;
    s.seed = static_cast<std::uint32_t>(n);
    return s;
}
