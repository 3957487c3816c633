// Feeds arbitrary bytes to the colour-code core: the input is split at 0xFF bytes into five
// texts, and the first four bytes give a position.
#include "core/band_tables.h"
#include "core/result_composer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    int position = -1;
    if (size >= sizeof position) {
        std::memcpy(&position, data, sizeof position);
        data += sizeof position;
        size -= sizeof position;
    }

    std::array<std::string_view, 5> texts{};
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    for (auto &text : texts) {
        const auto cut = rest.find('\xFF');
        text = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    const auto &[d1, d2, d3, m, t] = texts;

    const auto five = tsvetolin::ComposeFiveBand(d1, d2, d3, m, t, position);
    const auto four = tsvetolin::ComposeFourBand(d1, d2, m, t, position);
    // Whatever arrangement was picked, the tolerance text ends the line unchanged.
    if ((five && !five->ends_with(t)) || (four && !four->ends_with(t))) {
        __builtin_trap();
    }
    for (int band = 0; band < 6; ++band) {
        const auto fragment = tsvetolin::BandFragment(static_cast<tsvetolin::Band>(band), position);
        if (fragment && fragment->size() > 16) {
            __builtin_trap();
        }
    }
    return 0;
}
