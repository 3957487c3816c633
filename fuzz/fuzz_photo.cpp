// Feeds arbitrary photos and lines to the photo reader: the first bytes give the picture's size
// (at most 64 × 64) and the line's ends (any doubles: NaN, infinities, far outside), the rest
// its pixels, short or long. Beyond "never fails": at most three readings, best first, each a
// real marking of its band count, their sureness summing to at most 1.
#include "core/band_reading.h"
#include "core/photo_reading.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t kHeader = 2 + 4 * sizeof(double);
    if (size < kHeader) {
        return 0;
    }
    tsvetolin::RgbImage image;
    image.width = data[0] % 65;
    image.height = data[1] % 65;
    double ends[4];
    std::memcpy(ends, data + 2, sizeof ends);
    image.rgb.assign(data + kHeader, data + size);

    const auto readings = tsvetolin::ReadBandsAlong(image, {ends[0], ends[1]}, {ends[2], ends[3]});
    double total = 0;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const tsvetolin::PhotoReading &reading = readings[i];
        total += reading.confidence;
        if (readings.size() > 3 || reading.confidence < 0 ||
            (i > 0 && reading.confidence > readings[i - 1].confidence) ||
            !tsvetolin::ReadBands(reading.positions, reading.bandCount)) {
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
