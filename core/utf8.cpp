#include "utf8.h"

#include <cstddef>

namespace tsvetolin::utf8 {

std::u32string Decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    const auto at = [&text](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            out += lead;
            ++i;
            continue;
        }
        // The length a lead byte announces, and the range its second byte must lie in: the
        // narrower ranges after E0, ED, F0 and F4 rule out overlong forms, surrogates and
        // values above U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        char32_t c = lead & (length == 2 ? 0x1FU : length == 3 ? 0x0FU : 0x07U);
        std::size_t taken = 1;
        bool valid = length > 0;
        for (; valid && taken < length; ++taken) {
            const unsigned char next = i + taken < text.size() ? at(i + taken) : 0;
            const bool inRange = taken == 1 ? next >= low && next <= high : (next & 0xC0U) == 0x80U;
            if (!inRange) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3FU);
        }
        // An ill-formed sequence is one U+FFFD for as much of it as was a valid beginning.
        out += valid ? c : U'\uFFFD';
        i += taken;
    }
    return out;
}

std::string Encode(std::u32string_view text)
{
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace tsvetolin::utf8
