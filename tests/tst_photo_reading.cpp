#include "core/photo_reading.h"

#include "photo_generator.h"
#include "core/photo_calibration.h"
#include "core/result_composer.h"

#include <QBuffer>
#include <QImage>
#include <QObject>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using tsvetolin::PhotoPoint;
using tsvetolin::RgbImage;

namespace {

// A photo through JPEG and back, at a camera's usual quality.
RgbImage ThroughJpeg(const RgbImage &image)
{
    const QImage picture(image.rgb.data(), image.width, image.height, image.width * 3,
                         QImage::Format_RGB888);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 85);
    const QImage back =
        QImage::fromData(buffer.data(), "JPEG").convertToFormat(QImage::Format_RGB888);
    RgbImage result{back.width(), back.height(), {}};
    for (int y = 0; y < back.height(); ++y) {
        const uchar *line = back.constScanLine(y);
        result.rgb.insert(result.rgb.end(), line, line + back.width() * 3);
    }
    return result;
}

// A marking as a test table holds it (band positions, -1 where the count has no band).
std::array<int, 6> MarkingOf(const QList<int> &positions)
{
    std::array<int, 6> marking{};
    std::copy(positions.begin(), positions.end(), marking.begin());
    return marking;
}

// The readings of a generated photo along its body's line.
std::vector<tsvetolin::PhotoReading> ReadingsAlongBody(const PhotoSettings &s)
{
    const PhotoBody body = BodyOf(s);
    return tsvetolin::ReadBandsAlong(DrawResistor(s), body.from, body.to);
}

// Whether a line lies along a body: both ends within a tenth of its length of the body's, either
// way round.
bool AlongTheBody(PhotoPoint from, PhotoPoint to, const PhotoBody &body)
{
    const double within = std::hypot(body.to.x - body.from.x, body.to.y - body.from.y) / 10;
    const auto near = [within](PhotoPoint p, PhotoPoint q) {
        return std::hypot(p.x - q.x, p.y - q.y) <= within;
    };
    return (near(from, body.from) && near(to, body.to)) ||
           (near(from, body.to) && near(to, body.from));
}

// A clear photo of a four-band marking at a slight angle.
PhotoSettings ClearPhoto(const std::array<int, 6> &positions)
{
    PhotoSettings s;
    s.width = 480;
    s.height = 360;
    s.positions = positions;
    s.angle = 0.3;
    s.noise = 2;
    return s;
}

// The markings the conditions are tried on, one of each band count.
struct Marking
{
    const char *name;
    int bandCount;
    std::array<int, 6> positions;
};
constexpr Marking kMarkings[] = {
    {"4k7 5%", 4, {3, 7, -1, 2, 6, -1}},      // yellow violet red gold
    {"10k0 1%", 5, {0, 0, 0, 2, 0, -1}},      // brown black black red brown
    {"220 20%", 3, {1, 2, -1, 1, -1, -1}},    // red red brown
    {"332k 1% 50ppm", 6, {2, 3, 2, 3, 0, 2}}, // orange orange red orange brown red
    {"51 5%", 4, {4, 1, -1, 0, 6, -1}},       // green brown black gold: E24, not E12
};

// A condition a photo is taken in: one thing changed from a clear photo at a slight angle.
struct Condition
{
    const char *name;
    double angle = 0.3;
    std::array<double, 3> light{1, 1, 1};
    double noise = 2;
    int blur = 0;
    bool jpeg = false;
    bool blueBody = false;
};
const Condition kConditions[] = {
    {"clear"},
    {"upside down", 0.3 + 3.1416},
    {"upright", 1.5708},
    {"steep", -2.2},
    {"warm light", 0.3, {1.06, 1.0, 0.9}},
    {"cool light", 0.3, {0.93, 1.0, 1.08}},
    {"dim", 0.3, {0.5, 0.5, 0.5}},
    {"noisy", 0.3, {1, 1, 1}, 6},
    {"blurred", 0.3, {1, 1, 1}, 2, 2},
    {"jpeg", 0.3, {1, 1, 1}, 2, 0, true},
    {"blue body", 0.3, {1, 1, 1}, 2, 0, false, true},
};

// How a photo loses its colour, or keeps it.
enum class Colouring
{
    Colour,      // as drawn
    Grey,        // each pixel its luma, as a greyscale camera mode or a scan gives it
    GreyJpeg,    // grey, through a colour JPEG (its chroma rounded, not zero)
    SmallOnGrey, // the photo small on a big sheet of grey paper: a twentieth of it is part
    Empty,       // no pixels at all
};

RgbImage Coloured(const RgbImage &photo, Colouring colouring)
{
    RgbImage image = photo;
    const auto grey = [&image](std::array<double, 3> cast) {
        for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
            const double luma =
                0.299 * image.rgb[i] + 0.587 * image.rgb[i + 1] + 0.114 * image.rgb[i + 2];
            for (std::size_t c = 0; c < 3; ++c) {
                image.rgb[i + c] = std::uint8_t(std::clamp(luma * cast[c], 0.0, 255.0));
            }
        }
    };
    switch (colouring) {
    case Colouring::Colour:
        break;
    case Colouring::Grey:
        grey({1, 1, 1});
        break;
    case Colouring::GreyJpeg:
        grey({1, 1, 1});
        image = ThroughJpeg(image);
        break;
    case Colouring::SmallOnGrey: {
        const int w = photo.width * 4, h = photo.height * 5;
        image = {w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 3, 150)};
        for (int y = 0; y < photo.height; ++y) {
            std::copy_n(
                &photo.rgb[std::size_t(y) * std::size_t(photo.width) * 3],
                std::size_t(photo.width) * 3,
                &image.rgb[(std::size_t(y + h / 3) * std::size_t(w) + std::size_t(w / 3)) * 3]);
        }
        break;
    }
    case Colouring::Empty:
        image = {};
        break;
    }
    return image;
}

} // namespace

class TestPhotoReading : public QObject
{
    Q_OBJECT

private slots:
    void readsGeneratedPhotos_data();
    void readsGeneratedPhotos();
    void paleToleranceBand_data();
    void paleToleranceBand();
    void unevenLight_data();
    void unevenLight();
    void sameFromBothEndsIsOneReading();
    void knownBands_data();
    void knownBands();
    void refusals_data();
    void refusals();
    void findsNoBodyWhereThereIsNone();
    void findsTheBodyOnHarderGround_data();
    void findsTheBodyOnHarderGround();
    void twoPartsAreBothOffered();
    void smallBodyDrawnFromSixtyPixels_data();
    void smallBodyDrawnFromSixtyPixels();
    void calibrationLearnsACamera_data();
    void calibrationLearnsACamera();
    void longNarrowPictures_data();
    void longNarrowPictures();
    void colourlessPhotos_data();
    void colourlessPhotos();
    void surenessWords_data();
    void surenessWords();
};

void TestPhotoReading::readsGeneratedPhotos_data()
{
    QTest::addColumn<int>("marking");
    QTest::addColumn<int>("condition");
    QTest::addColumn<bool>("findBody");
    for (std::size_t m = 0; m < std::size(kMarkings); ++m) {
        for (std::size_t c = 0; c < std::size(kConditions); ++c) {
            for (const bool findBody : {false, true}) {
                QTest::addRow("%s, %s, %s", kMarkings[m].name, kConditions[c].name,
                              findBody ? "body found" : "marked line")
                    << int(m) << int(c) << findBody;
            }
        }
    }
}

void TestPhotoReading::readsGeneratedPhotos()
{
    QFETCH(int, marking);
    QFETCH(int, condition);
    QFETCH(bool, findBody);
    const Marking &m = kMarkings[marking];
    const Condition &c = kConditions[condition];
    PhotoSettings s;
    s.width = 480;
    s.height = 360;
    s.bandCount = m.bandCount;
    s.positions = m.positions;
    s.angle = c.angle;
    s.light = c.light;
    s.noise = c.noise;
    s.blur = c.blur;
    s.blueBody = c.blueBody;
    s.seed = static_cast<std::uint32_t>(marking * 100 + condition);
    RgbImage image = DrawResistor(s);
    if (c.jpeg) {
        image = ThroughJpeg(image);
    }
    PhotoBody body = BodyOf(s);
    if (findBody) {
        const auto found = tsvetolin::FindResistorBody(image);
        QVERIFY(found);
        body.from = found->first;
        body.to = found->second;
    }
    const auto readings = tsvetolin::ReadBandsAlong(image, body.from, body.to);
    QVERIFY(!readings.empty() && readings.size() <= 3);
    double total = 0;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        total += readings[i].confidence;
        QVERIFY(i == 0 || readings[i].confidence <= readings[i - 1].confidence);
    }
    QVERIFY(total <= 1.0 + 1e-9);
    const auto text = [](const std::array<int, 6> &positions, int bandCount) {
        return QString::fromStdString(
            tsvetolin::ComposeBands(positions, bandCount).value_or("(none)"));
    };
    QCOMPARE(text(readings[0].marking.positions, readings[0].marking.bandCount),
             text(m.positions, m.bandCount));
}

void TestPhotoReading::unevenLight_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("blueBody");
    QTest::addColumn<QString>("expected");
    // Dark five-band parts, dimmer toward one end and with a window's reflection on the body:
    // much of the line is neither the lit body nor the dim one, and its median was taken for
    // the body, so that a stretch of the body read as a sixth band.
    const QList<int> hundred{0, 0, 0, 0, 0, -1};  // brown black black black brown
    const QList<int> tenK{0, 0, 0, 2, 0, -1};     // brown black black red brown
    const QList<int> hundredK{0, 0, 0, 3, 0, -1}; // brown black black orange brown
    for (const bool blue : {false, true}) {
        const char *body = blue ? "blue" : "beige";
        QTest::addRow("100 Ω 1%%, %s", body) << hundred << blue << "100 Ом 1%";
        QTest::addRow("10 kΩ 1%%, %s", body) << tenK << blue << "10,00 кОм 1%";
        QTest::addRow("100 kΩ 1%%, %s", body) << hundredK << blue << "100,0 кОм 1%";
    }
}

void TestPhotoReading::unevenLight()
{
    QFETCH(QList<int>, positions);
    QFETCH(bool, blueBody);
    QFETCH(QString, expected);
    PhotoSettings s = ClearPhoto(MarkingOf(positions));
    s.bandCount = 5;
    s.blueBody = blueBody;
    s.falloff = 0.5;
    s.glare = 0.2;
    const auto readings = ReadingsAlongBody(s);
    QVERIFY(!readings.empty());
    QCOMPARE(
        QString::fromStdString(tsvetolin::ComposeBands(readings[0].marking).value_or("(none)")),
        expected);
}

void TestPhotoReading::paleToleranceBand_data()
{
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<double>("pale");
    QTest::addColumn<QString>("expected");
    // Worn gold and silver on beige barely stand out, yet a fourth band set apart at one end is
    // the rule; a part with three bands and nothing there stays three.
    const QList<int> yellowVioletRedGold{3, 7, -1, 2, 6, -1};
    const QList<int> brownBlackOrangeSilver{0, 0, -1, 3, 7, -1};
    QTest::newRow("gold, two thirds body") << 4 << yellowVioletRedGold << 0.67 << "4,70 кОм 5%";
    QTest::newRow("gold, three quarters body") << 4 << yellowVioletRedGold << 0.75 << "4,70 кОм 5%";
    QTest::newRow("silver, two fifths body")
        << 4 << brownBlackOrangeSilver << 0.4 << "10,0 кОм 10%";
    QTest::newRow("three bands") << 3 << QList<int>{1, 2, -1, 1, -1, -1} << 0.0 << "220 Ом 20%";
}

void TestPhotoReading::paleToleranceBand()
{
    QFETCH(int, bandCount);
    QFETCH(QList<int>, positions);
    QFETCH(double, pale);
    QFETCH(QString, expected);
    for (const double angle : {0.3, 0.3 + 3.1416}) {
        PhotoSettings s = ClearPhoto(MarkingOf(positions));
        s.bandCount = bandCount;
        s.paleTolerance = pale;
        s.angle = angle;
        const auto readings = ReadingsAlongBody(s);
        QVERIFY(!readings.empty());
        QCOMPARE(
            QString::fromStdString(tsvetolin::ComposeBands(readings[0].marking).value_or("(none)")),
            expected);
    }
}

void TestPhotoReading::sameFromBothEndsIsOneReading()
{
    // Red, red, red, red reads 2,20 кОм 2% from either end: one reading, with both chances.
    const auto readings = ReadingsAlongBody(ClearPhoto({1, 2, -1, 2, 1, -1}));
    QVERIFY(!readings.empty());
    for (std::size_t i = 0; i < readings.size(); ++i) {
        for (std::size_t j = i + 1; j < readings.size(); ++j) {
            QVERIFY(readings[i].marking != readings[j].marking);
        }
    }
    QCOMPARE(QString::fromStdString(tsvetolin::ComposeBands(readings[0].marking).value()),
             QStringLiteral("2,20 кОм 2%"));
}

void TestPhotoReading::knownBands_data()
{
    QTest::addColumn<int>("band");   // of the first reading, whose place is told
    QTest::addColumn<int>("colour"); // what the person says it is
    QTest::addColumn<QString>("first");
    // Yellow, violet, red, gold: 4,70 кОм 5% as drawn.
    QTest::newRow("the multiplier is brown") << 3 << int(tsvetolin::Colour::Brown) << "470 Ом 5%";
    QTest::newRow("the first figure is red") << 0 << int(tsvetolin::Colour::Red) << "2,70 кОм 5%";
    QTest::newRow("as read") << 3 << int(tsvetolin::Colour::Red) << "4,70 кОм 5%";
    QTest::newRow("no band there") << -1 << int(tsvetolin::Colour::Red) << "";
}

void TestPhotoReading::knownBands()
{
    QFETCH(int, band);
    QFETCH(int, colour);
    QFETCH(QString, first);
    const PhotoSettings s = ClearPhoto({3, 7, -1, 2, 6, -1});
    const RgbImage image = DrawResistor(s);
    const PhotoBody body = BodyOf(s);
    const auto seen = tsvetolin::ReadBandsAlong(image, body.from, body.to);
    QVERIFY(!seen.empty());
    // Between the body's end and its first band there is no band.
    const double place = band >= 0 ? seen[0].places[std::size_t(band)] : 0.02;
    const auto readings = tsvetolin::ReadBandsAlong(
        image, body.from, body.to, {{place, static_cast<tsvetolin::Colour>(colour)}});
    if (first.isEmpty()) {
        QVERIFY(readings.empty());
        return;
    }
    QVERIFY(!readings.empty());
    QCOMPARE(QString::fromStdString(tsvetolin::ComposeBands(readings[0].marking).value()), first);
    // The colour told comes first in that band's list.
    QCOMPARE(int(readings[0].likeliest[std::size_t(band)][0]), colour);
}

void TestPhotoReading::refusals_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bands"); // a resistor drawn, or a plain grey picture
    QTest::addColumn<double>("fromX");
    QTest::addColumn<double>("fromY");
    QTest::addColumn<double>("toX");
    QTest::addColumn<double>("toY");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("empty picture") << 0 << 0 << false << 0.0 << 0.0 << 10.0 << 10.0;
    QTest::newRow("one pixel") << 1 << 1 << false << 0.0 << 0.0 << 1.0 << 1.0;
    QTest::newRow("plain grey") << 320 << 240 << false << 40.0 << 120.0 << 280.0 << 120.0;
    QTest::newRow("a line of no length") << 640 << 480 << true << 320.0 << 240.0 << 320.0 << 240.0;
    QTest::newRow("a line outside the picture")
        << 640 << 480 << true << -900.0 << -900.0 << -100.0 << -50.0;
    QTest::newRow("a line across the background only")
        << 640 << 480 << true << 10.0 << 10.0 << 630.0 << 10.0;
    QTest::newRow("not a number") << 640 << 480 << true << nan << 240.0 << 500.0 << 240.0;
    QTest::newRow("infinitely far") << 640 << 480 << true << 0.0 << 0.0 << inf << inf;
    QTest::newRow("very far") << 640 << 480 << true << -1e300 << 0.0 << 1e300 << 480.0;
}

void TestPhotoReading::refusals()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, bands);
    QFETCH(double, fromX);
    QFETCH(double, fromY);
    QFETCH(double, toX);
    QFETCH(double, toY);
    RgbImage image{width, height,
                   std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 3, 128)};
    if (bands) {
        PhotoSettings s;
        s.width = width;
        s.height = height;
        s.positions = {3, 7, -1, 2, 6, -1};
        image = DrawResistor(s);
    }
    QVERIFY(tsvetolin::ReadBandsAlong(image, {fromX, fromY}, {toX, toY}).empty());
}

void TestPhotoReading::findsNoBodyWhereThereIsNone()
{
    for (const auto &[width, height] :
         {std::pair{0, 0}, std::pair{1, 1}, std::pair{8, 300}, std::pair{320, 240}}) {
        const RgbImage plain{width, height,
                             std::vector<std::uint8_t>(std::size_t(width) * height * 3, 200)};
        QVERIFY(!tsvetolin::FindResistorBody(plain));
    }
    // Pixels the picture claims but has not: nothing is read past its end.
    const RgbImage shortOfPixels{100, 100, std::vector<std::uint8_t>(100 * 50 * 3, 0)};
    QVERIFY(!tsvetolin::FindResistorBody(shortOfPixels));
    QVERIFY(tsvetolin::ReadBandsAlong(shortOfPixels, {0, 0}, {99, 99}).empty());
}

// Grounds a real photo has and a plain one has not. A 4k7 5% part, clear light.
enum class Ground
{
    DarkFrame,    // a backlit surface inside a dark frame the leads reach, darker to the corners
    Card,         // lying on a dark-blue card on the white table
    LightLeads,   // the same, with leads as light as the table
    Cropped,      // the picture cut down to the body: no ground, no leads
    CroppedLoose, // cut down to the body and a stub of lead past each cap
    StripedBox,   // no part at all: an elongated box with stripes, and no leads
    SmallCard,    // on the card, far off in a big photo: the card too small to be a common colour
    Shadow,       // lit from a side: the body's shadow beside it and on past one end
    Wide,         // a phone's 16:9 photo, the part across its middle at a slant: no crop
    ShadowOnCard, // the shadow past one end on the dark-blue card: darker, and less blue
    CardEdge,     // along the card's edge: the card on one side of the body, the table on the other
};

void TestPhotoReading::findsTheBodyOnHarderGround_data()
{
    QTest::addColumn<int>("ground");
    QTest::addColumn<bool>("found");
    QTest::newRow("backlit, dark frame") << int(Ground::DarkFrame) << true;
    QTest::newRow("on a card") << int(Ground::Card) << true;
    QTest::newRow("on a card, light leads") << int(Ground::LightLeads) << true;
    QTest::newRow("cropped to the body") << int(Ground::Cropped) << true;
    QTest::newRow("cropped, lead stubs") << int(Ground::CroppedLoose) << true;
    QTest::newRow("striped box, no part") << int(Ground::StripedBox) << false;
    QTest::newRow("on a small card in a big photo") << int(Ground::SmallCard) << true;
    QTest::newRow("its shadow past an end") << int(Ground::Shadow) << true;
    QTest::newRow("in a wide photo") << int(Ground::Wide) << true;
    QTest::newRow("its shadow on a blue card") << int(Ground::ShadowOnCard) << true;
    QTest::newRow("along a card's edge") << int(Ground::CardEdge) << true;
}

void TestPhotoReading::findsTheBodyOnHarderGround()
{
    QFETCH(int, ground);
    QFETCH(bool, found);
    PhotoSettings s;
    s.width = 480;
    s.height = 360;
    s.bandCount = 4;
    s.positions = kMarkings[0].positions;
    s.angle = 0.2;
    s.noise = 2;
    RgbImage image = DrawResistor(s);
    PhotoBody body = BodyOf(s);
    const auto pixel = [&image](int x, int y) {
        return &image.rgb[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 3];
    };
    // Where the picture shows the ground, not the part: as its corner.
    std::vector<bool> isGround(std::size_t(s.width) * std::size_t(s.height));
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            int difference = 0;
            for (int c = 0; c < 3; ++c) {
                difference += std::abs(pixel(x, y)[c] - image.rgb[std::size_t(c)]);
            }
            isGround[std::size_t(y) * std::size_t(s.width) + std::size_t(x)] = difference < 24;
        }
    }
    const auto paintGround = [&](auto colourAt) {
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                if (isGround[std::size_t(y) * std::size_t(s.width) + std::size_t(x)]) {
                    const std::array<int, 3> colour = colourAt(x, y);
                    for (int c = 0; c < 3; ++c) {
                        pixel(x, y)[c] = std::uint8_t(std::clamp(colour[c], 0, 255));
                    }
                }
            }
        }
    };
    switch (Ground(ground)) {
    case Ground::DarkFrame: {
        // Leads that run out to the frame, which the ground then takes for part of the part.
        paintGround([&](int x, int y) {
            const int margin = 24;
            if (x < margin || y < margin || x >= s.width - margin || y >= s.height - margin) {
                return std::array<int, 3>{70, 70, 66};
            }
            const double dx = (x - s.width / 2.0) / s.width, dy = (y - s.height / 2.0) / s.height;
            const int fall = int(120 * (dx * dx + dy * dy));
            return std::array<int, 3>{225 - fall, 232 - fall, 240 - fall};
        });
        break;
    }
    case Ground::LightLeads:
        // The leads' grey, and its shading, as white as the table; the body's caps stay.
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                std::uint8_t *p = pixel(x, y);
                const bool grey = std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12 &&
                                  p[0] > 120 && p[0] < 200;
                const double dx = x - s.width / 2.0, dy = y - s.height / 2.0;
                const double along = std::abs(dx * std::cos(s.angle) + dy * std::sin(s.angle));
                if (grey &&
                    along > std::hypot(body.to.x - body.from.x, body.to.y - body.from.y) / 2 + 2) {
                    p[0] = 238, p[1] = 238, p[2] = 236;
                }
            }
        }
        [[fallthrough]];
    case Ground::Card:
        paintGround([&](int x, int y) {
            const bool card = std::abs(x - s.width / 2) < 150 && std::abs(y - s.height / 2) < 110;
            return card ? std::array<int, 3>{30, 40, 140} : std::array<int, 3>{238, 238, 236};
        });
        break;
    case Ground::CardEdge: {
        const double ux = std::cos(s.angle), uy = std::sin(s.angle);
        paintGround([&](int x, int y) {
            const double dx = x - s.width / 2.0, dy = y - s.height / 2.0;
            const double across = -dx * uy + dy * ux;
            const bool card = across > -1.3 * body.radius && across < 150;
            return card ? std::array<int, 3>{30, 40, 140} : std::array<int, 3>{238, 238, 236};
        });
        break;
    }
    case Ground::SmallCard: {
        // The card, the photo then set into a table seen from higher up.
        paintGround([&](int x, int y) {
            const bool card = std::abs(x - s.width / 2) < 150 && std::abs(y - s.height / 2) < 110;
            return card ? std::array<int, 3>{30, 40, 140} : std::array<int, 3>{238, 238, 236};
        });
        const int width = 1600, height = 1100, left = 560, top = 370;
        RgbImage table{width, height, {}};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool inside =
                    x >= left && y >= top && x < left + s.width && y < top + s.height;
                const std::array<int, 3> colour =
                    inside ? std::array<int, 3>{pixel(x - left, y - top)[0],
                                                pixel(x - left, y - top)[1],
                                                pixel(x - left, y - top)[2]}
                           : std::array<int, 3>{238, 238, 236};
                table.rgb.insert(table.rgb.end(), colour.begin(), colour.end());
            }
        }
        image = table;
        body.from = {body.from.x + left, body.from.y + top};
        body.to = {body.to.x + left, body.to.y + top};
        break;
    }
    case Ground::Shadow:
    case Ground::ShadowOnCard: {
        if (Ground(ground) == Ground::ShadowOnCard) {
            paintGround([&](int, int) { return std::array<int, 3>{30, 40, 140}; });
        }
        // The ground darker, in its own hue (each channel alike): on one side, from the body's
        // edge out by over half its width, and on past one end by a third of its length.
        const double length = std::hypot(body.to.x - body.from.x, body.to.y - body.from.y);
        const double ux = std::cos(s.angle), uy = std::sin(s.angle);
        paintGround([&](int x, int y) {
            const double dx = x - s.width / 2.0, dy = y - s.height / 2.0;
            const double along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
            const bool shadow = across > 0 && across < 2.2 * body.radius && along > -length / 2 &&
                                along < length * 0.85;
            const int base[] = {pixel(x, y)[0], pixel(x, y)[1], pixel(x, y)[2]};
            const double keep = shadow ? 0.65 : 1.0;
            return std::array<int, 3>{int(base[0] * keep), int(base[1] * keep),
                                      int(base[2] * keep)};
        });
        break;
    }
    case Ground::Cropped:
    case Ground::CroppedLoose: {
        s.angle = 0;
        image = DrawResistor(s);
        body = BodyOf(s);
        const int top = int(s.height / 2 - body.radius), bottom = int(s.height / 2 + body.radius);
        const int stub =
            Ground(ground) == Ground::CroppedLoose ? int(0.15 * (body.to.x - body.from.x)) : 0;
        const int left = int(body.from.x) - stub, right = int(body.to.x) + stub;
        RgbImage crop{right - left, bottom - top, {}};
        for (int y = top; y < bottom; ++y) {
            const auto *row =
                &image.rgb[(std::size_t(y) * std::size_t(image.width) + std::size_t(left)) * 3];
            crop.rgb.insert(crop.rgb.end(), row, row + std::size_t(crop.width) * 3);
        }
        image = crop;
        body.from = {double(stub), crop.height / 2.0};
        body.to = {double(crop.width - stub), crop.height / 2.0};
        break;
    }
    case Ground::Wide:
        s.width = 640;
        s.height = 360;
        s.angle = 0.5;
        image = DrawResistor(s);
        body = BodyOf(s);
        break;
    case Ground::StripedBox:
        image = RgbImage{s.width, s.height,
                         std::vector<std::uint8_t>(std::size_t(s.width) * s.height * 3, 228)};
        for (int y = 150; y < 210; ++y) {
            for (int x = 100; x < 380; ++x) {
                const bool stripe = (x / 20) % 3 == 1;
                const std::array<int, 3> colour =
                    stripe ? std::array<int, 3>{150, 30, 30} : std::array<int, 3>{200, 170, 120};
                for (int c = 0; c < 3; ++c) {
                    pixel(x, y)[c] = std::uint8_t(colour[c]);
                }
            }
        }
        break;
    }

    const auto line = tsvetolin::FindResistorBody(image);
    QCOMPARE(line.has_value(), found);
    if (!found) {
        return;
    }
    QVERIFY(AlongTheBody(line->first, line->second, body));
    const auto readings = tsvetolin::ReadBandsAlong(image, line->first, line->second);
    QVERIFY(!readings.empty());
    QCOMPARE(readings.front().marking.positions, kMarkings[0].positions);
}

void TestPhotoReading::smallBodyDrawnFromSixtyPixels_data()
{
    // The body is 0.55 of the photo's side long.
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("62 pixels long") << 112 << true;
    QTest::newRow("53 pixels long") << 96 << false;
}

void TestPhotoReading::smallBodyDrawnFromSixtyPixels()
{
    // Too short a line is offered, never drawn unasked: its bands are a pixel or two.
    QFETCH(int, side);
    QFETCH(bool, drawn);
    PhotoSettings s = ClearPhoto(kMarkings[0].positions);
    s.width = side;
    s.height = side;
    const RgbImage image = DrawResistor(s);
    const PhotoBody body = BodyOf(s);
    const auto candidates = tsvetolin::FindBodyCandidates(image);
    QVERIFY(!candidates.empty());
    const tsvetolin::BodyCandidate &best = candidates.front();
    QVERIFY(AlongTheBody(best.from, best.to, body));
    QCOMPARE(tsvetolin::DrawnUnasked(best), drawn);
    QCOMPARE(tsvetolin::FindResistorBody(image).has_value(), drawn);
}

void TestPhotoReading::twoPartsAreBothOffered()
{
    // Two parts side by side: one line is drawn, and a line along each is offered.
    PhotoSettings left = ClearPhoto(kMarkings[0].positions);
    PhotoSettings right = ClearPhoto(kMarkings[1].positions);
    right.bandCount = kMarkings[1].bandCount;
    right.angle = -0.4;
    right.seed = 2;
    const RgbImage a = DrawResistor(left), b = DrawResistor(right);
    RgbImage both{a.width + b.width, a.height, {}};
    for (int y = 0; y < a.height; ++y) {
        const auto row = [y](const RgbImage &image) {
            return image.rgb.begin() + long(y) * image.width * 3;
        };
        both.rgb.insert(both.rgb.end(), row(a), row(a) + a.width * 3);
        both.rgb.insert(both.rgb.end(), row(b), row(b) + b.width * 3);
    }
    const auto candidates = tsvetolin::FindBodyCandidates(both);
    QVERIFY(candidates.size() >= 2 && candidates.size() <= 3);
    const auto alongBody = [](const tsvetolin::BodyCandidate &c, PhotoBody body, double shift) {
        body.from.x += shift;
        body.to.x += shift;
        return AlongTheBody(c.from, c.to, body);
    };
    const auto offered = [&](const PhotoBody &body, double shift) {
        return std::count_if(candidates.begin(), candidates.end(),
                             [&](const auto &c) { return alongBody(c, body, shift); });
    };
    QCOMPARE(offered(BodyOf(left), 0), 1);
    QCOMPARE(offered(BodyOf(right), a.width), 1);
    QVERIFY(tsvetolin::DrawnUnasked(candidates.front()));
}

void TestPhotoReading::calibrationLearnsACamera_data()
{
    QTest::addColumn<double>("saturation");
    QTest::addColumn<double>("twist");
    QTest::addColumn<int>("marking");
    QTest::addColumn<QString>("misread");
    // Through a camera that saturates and pulls red off the others, red reads as orange and
    // brown as red; having seen five other parts of known colours, the reader reads them right.
    QTest::newRow("4k7") << 1.4 << 0.8 << 0 << "47,0 кОм 5%";
    QTest::newRow("220 Ω") << 1.4 << 0.8 << 2 << "3,30 кОм 5%";
    QTest::newRow("10k, more saturated, less twisted") << 1.8 << 0.6 << 1 << "20,0 кОм 1%";
    QTest::newRow("11 Ω, more saturated, least twisted") << 1.6 << 0.3 << 3 << "22 Ом 5%";
}

void TestPhotoReading::calibrationLearnsACamera()
{
    QFETCH(double, saturation);
    QFETCH(double, twist);
    QFETCH(int, marking);
    QFETCH(QString, misread);
    // Four-band markings of standard values, as makers make them: the one read, and the others
    // the camera is taught with.
    const std::array<int, 6> markings[] = {
        {3, 7, -1, 2, 6, -1}, // yellow violet red gold
        {0, 0, -1, 3, 6, -1}, // brown black orange gold
        {1, 2, -1, 1, 6, -1}, // red red brown gold
        {0, 1, -1, 0, 6, -1}, // brown brown black gold
        {6, 8, -1, 1, 6, -1}, // blue grey brown gold
        {0, 5, -1, 4, 6, -1}, // brown green yellow gold
    };
    const auto photo = [&](const std::array<int, 6> &positions, std::uint32_t seed) {
        PhotoSettings s = ClearPhoto(positions);
        s.saturation = saturation;
        s.twist = twist;
        s.seed = seed;
        return std::pair{DrawResistor(s), BodyOf(s)};
    };
    const auto firstReading = [](const RgbImage &image, const PhotoBody &body,
                                 const tsvetolin::photo::ColourModel &model) {
        const auto readings = tsvetolin::ReadBandsAlong(image, body.from, body.to, {}, model);
        return readings.empty() ? QStringLiteral("(none)")
                                : QString::fromStdString(
                                      tsvetolin::ComposeBands(readings[0].marking).value_or("?"));
    };
    const auto [image, body] = photo(markings[marking], std::uint32_t(marking + 1));
    const auto &shipped = tsvetolin::photo::FittedColourModel();
    QCOMPARE(firstReading(image, body, shipped), misread);

    std::vector<tsvetolin::photo::CalibrationSample> samples;
    for (std::size_t t = 0; t < std::size(markings); ++t) {
        if (int(t) == marking) {
            continue;
        }
        const auto [known, knownBody] = photo(markings[t], std::uint32_t(100 + t));
        std::vector<tsvetolin::Colour> colours;
        for (const tsvetolin::Band band : tsvetolin::BandsOf(4)) {
            colours.push_back(tsvetolin::BandEntryAt(band, markings[t][std::size_t(band)])->colour);
        }
        const auto some = tsvetolin::photo::CalibrationSamplesAlong(known, knownBody.from,
                                                                    knownBody.to, colours, shipped);
        QCOMPARE(some.size(), colours.size());
        samples.insert(samples.end(), some.begin(), some.end());
    }
    const auto taught = tsvetolin::photo::Calibrated(shipped, samples);
    QCOMPARE(firstReading(image, body, taught),
             QString::fromStdString(tsvetolin::ComposeBands(markings[marking], 4).value()));
    // Nothing learnt, nothing changed.
    QCOMPARE(firstReading(image, body, tsvetolin::photo::Calibrated(shipped, {})), misread);
}

void TestPhotoReading::longNarrowPictures_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // A grid step taken from the long side once left the short side no rows at all.
    QTest::newRow("6000 x 16") << 6000 << 16;
    QTest::newRow("16 x 6000") << 16 << 6000;
    QTest::newRow("100000 x 16") << 100000 << 16;
    QTest::newRow("20000 x 20") << 20000 << 20;
    QTest::newRow("640 x 17") << 640 << 17;
    QTest::newRow("17 x 640") << 17 << 640;
}

void TestPhotoReading::longNarrowPictures()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // A grey strip with a dark bar and red stripes across its middle: something stands out.
    RgbImage image{width, height,
                   std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 3, 200)};
    const bool wide = width >= height;
    const int length = wide ? width : height;
    for (int along = length / 3; along < 2 * length / 3; ++along) {
        for (int across = 0; across < (wide ? height : width); ++across) {
            const int x = wide ? along : across, y = wide ? across : along;
            std::uint8_t *pixel = &image.rgb[(std::size_t(y) * std::size_t(width) + x) * 3];
            const bool stripe = (along / 8) % 3 == 0;
            pixel[0] = stripe ? 200 : 60;
            pixel[1] = stripe ? 20 : 40;
            pixel[2] = stripe ? 20 : 30;
        }
    }
    if (const auto body = tsvetolin::FindResistorBody(image)) {
        for (const tsvetolin::PhotoPoint &end : {body->first, body->second}) {
            QVERIFY(end.x >= 0 && end.x <= width && end.y >= 0 && end.y <= height);
        }
    }
    const double middle = (wide ? height : width) / 2.0;
    const auto readings =
        wide ? tsvetolin::ReadBandsAlong(image, {0, middle}, {double(width), middle})
             : tsvetolin::ReadBandsAlong(image, {middle, 0}, {middle, double(height)});
    QVERIFY(readings.size() <= 3);
}

void TestPhotoReading::colourlessPhotos_data()
{
    QTest::addColumn<int>("colouring");
    QTest::addColumn<bool>("blueBody");
    QTest::addColumn<bool>("colourless");
    QTest::newRow("in colour") << int(Colouring::Colour) << false << false;
    QTest::newRow("in colour, blue body") << int(Colouring::Colour) << true << false;
    QTest::newRow("small on a big grey sheet") << int(Colouring::SmallOnGrey) << false << false;
    QTest::newRow("grey") << int(Colouring::Grey) << false << true;
    QTest::newRow("grey, blue body") << int(Colouring::Grey) << true << true;
    QTest::newRow("grey through a colour JPEG") << int(Colouring::GreyJpeg) << false << true;
    QTest::newRow("no pixels") << int(Colouring::Empty) << false << true;
}

void TestPhotoReading::colourlessPhotos()
{
    QFETCH(int, colouring);
    QFETCH(bool, blueBody);
    QFETCH(bool, colourless);
    PhotoSettings s = ClearPhoto({3, 7, -1, 2, 6, -1});
    s.blueBody = blueBody;
    const RgbImage photo = Coloured(DrawResistor(s), Colouring(colouring));
    QCOMPARE(tsvetolin::LacksColour(photo), colourless);
}

void TestPhotoReading::surenessWords_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<double>("confidence");
    QTest::addColumn<int>("word");
    const auto sure = int(tsvetolin::Sureness::Sure);
    const auto maybe = int(tsvetolin::Sureness::Maybe);
    const auto unlikely = int(tsvetolin::Sureness::Unlikely);
    // Orange, white, red, gold: 3,9 kΩ 5 %, a standard value; orange, grey, red: 3,8 kΩ is none.
    const QList<int> standard{2, 9, -1, 2, 6, -1};
    const QList<int> offSeries{2, 8, -1, 2, 6, -1};
    QTest::newRow("standard, sure") << standard << 0.99 << sure;
    QTest::newRow("standard, middling") << standard << 0.7 << maybe;
    QTest::newRow("standard, doubtful") << standard << 0.2 << unlikely;
    QTest::newRow("off the series, however sure") << offSeries << 0.99 << maybe;
    QTest::newRow("off the series, doubtful") << offSeries << 0.2 << unlikely;
}

// Makers make the standard values: a reading of another value is never called sure.
void TestPhotoReading::surenessWords()
{
    QFETCH(QList<int>, positions);
    QFETCH(double, confidence);
    QFETCH(int, word);
    tsvetolin::PhotoReading reading;
    reading.marking.bandCount = 4;
    std::copy(positions.begin(), positions.end(), reading.marking.positions.begin());
    reading.confidence = confidence;
    QCOMPARE(int(tsvetolin::SurenessOf(reading)), word);
}

QTEST_GUILESS_MAIN(TestPhotoReading)
#include "tst_photo_reading.moc"
