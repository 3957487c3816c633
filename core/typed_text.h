#pragma once

// What the typed fields share: which characters count as figures and as white space,
// trimming, and how a message quotes what was typed.

#include <cstddef>
#include <optional>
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

// Where a letter of the RKM notation is read: in a typed value ("4к7", "100m") or in an SMD
// code ("4R7", "1K0").
enum class LetterUse
{
    Value,
    Code,
};

// A letter that stands for the decimal point: the power of ten it carries, and whether it is the
// R of the R notation (the others read as "a letter in place of the comma").
struct RkmLetter
{
    int power;
    bool r;
};

// The letter c as the notation of use reads it: R and Cyrillic Е are the point alone; K, M, G
// and their Cyrillic twins kilo, mega, giga in both. The two differ on purpose in lower-case
// m, milli in a value ("100m") and nothing in a code, and lower-case g, giga in a code and
// nothing in a value (where lower-case letters are SI prefixes, and g is none).
std::optional<RkmLetter> RkmLetterOf(char32_t c, LetterUse use);

// Zero-width and bidirectional formatting characters (U+200B to U+200F, U+202A to U+202E,
// U+2060, U+2066 to U+2069, U+FEFF): invisible in a field, and pasted along from web pages and
// chats, so a typed text is read without them.
bool IsInvisible(char32_t c);

// The text as it is read: without invisible characters.
std::u32string Visible(std::u32string_view text);

// The text without white space at either end.
std::u32string_view Trimmed(std::u32string_view text);

// Typed text as a message may repeat it: at most maxLength characters, each control or
// bidirectional formatting character shown as U+FFFD, so that a quote can neither break the
// message into lines nor turn the program's own words around.
std::string Quoted(std::u32string_view text, std::size_t maxLength);

} // namespace tsvetolin::typed
