#include "typed_text.h"

#include "utf8.h"

namespace tsvetolin::typed {
namespace {

bool IsHidden(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\u00A0' ||
           c == U'\u202F' || c == U'\u2009';
}

std::u32string_view Trimmed(std::u32string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Quoted(std::u32string_view text, std::size_t maxLength)
{
    std::u32string shown(text.substr(0, maxLength));
    for (char32_t &c : shown) {
        if (IsHidden(c)) {
            c = U'\uFFFD';
        }
    }
    return utf8::Encode(shown);
}

} // namespace tsvetolin::typed
