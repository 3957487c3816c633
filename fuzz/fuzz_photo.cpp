// Feeds arbitrary photos and lines to the photo reader: the first bytes give the picture's
// shape (anything from 1 × N to N × 1, N up to 20000, at most 256 K pixels: enough for a strip
// far longer than wide, whose short side holds fewer grid cells than the body search steps over)
// and the line's ends (any doubles: NaN, infinities, far outside); the rest are its pixels, either
// as given (short or long) or repeated to fill the picture. Beyond "never fails": at most three
// readings, best first, each a real marking of its band count, their sureness summing to at most 1.
#include "core/band_reading.h"
#include "core/photo_reading.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t kHeader = 5 + 4 * sizeof(double);
    constexpr int kLongest = 20000;
    constexpr int kMostPixels = 1 << 18;
    if (size < kHeader) {
        return 0;
    }
    tsvetolin::RgbImage image;
    image.width = (data[0] | data[1] << 8) % (kLongest + 1);
    image.height = (data[2] | data[3] << 8) % (kLongest + 1);
    // The longer side is kept and the shorter one cut, so that strips stay strips.
    if (image.width * image.height > kMostPixels) {
        (image.width >= image.height ? image.height : image.width) =
            kMostPixels / std::max(image.width, image.height);
    }
    const bool tiled = data[4] & 1;
    double ends[4];
    std::memcpy(ends, data + 5, sizeof ends);
    const std::uint8_t *pixels = data + kHeader;
    const std::size_t given = size - kHeader;
    if (tiled && given > 0) {
        image.rgb.resize(std::size_t(image.width) * std::size_t(image.height) * 3);
        for (std::size_t i = 0; i < image.rgb.size(); ++i) {
            image.rgb[i] = pixels[i % given];
        }
    } else {
        image.rgb.assign(pixels, pixels + given);
    }

    const auto readings = tsvetolin::ReadBandsAlong(image, {ends[0], ends[1]}, {ends[2], ends[3]});
    double total = 0;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const tsvetolin::PhotoReading &reading = readings[i];
        total += reading.confidence;
        if (readings.size() > 3 || reading.confidence < 0 ||
            (i > 0 && reading.confidence > readings[i - 1].confidence) ||
            !tsvetolin::ReadBands(reading.marking)) {
            __builtin_trap();
        }
    }
    if (total > 1.0 + 1e-9) {
        __builtin_trap();
    }
    if (const auto body = tsvetolin::FindResistorBody(image)) {
        (void)tsvetolin::ReadBandsAlong(image, body->first, body->second);
    }
    return 0;
}
