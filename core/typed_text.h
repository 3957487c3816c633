#pragma once

// What the typed fields share: which characters count as figures and as white space,
// trimming, and how a message quotes what was typed.

#include <cstddef>
#include <string>
#include <string_view>

namespace tsvetolin::typed {

// The ASCII figures 0 to 9 (no other script's digits).
inline bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Space, tab, CR, LF and the no-break and thin spaces that pasted text brings along (U+00A0,
// U+202F, U+2009).
bool IsSpace(char32_t c);

// The text without white space at either end.
std::u32string_view Trimmed(std::u32string_view text);

// Typed text as a message may repeat it: at most maxLength characters, each control or
// bidirectional formatting character shown as U+FFFD, so that a quote can neither break the
// message into lines nor turn the program's own words around.
std::string Quoted(std::u32string_view text, std::size_t maxLength);

} // namespace tsvetolin::typed
