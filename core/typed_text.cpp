/*
 * Prepares typed text for the readers of values and SMD codes, and makes pieces of it fit to show
 * in messages. Callers run Visible first and Trimmed second, since an invisible character at
 * either end would otherwise shield the spaces behind it. Letters are then looked up in one table
 * that serves both notations.
 */
#include "typed_text.h"

#include "utf8.h"

namespace tsvetolin::typed {
namespace {

// Wider than IsInvisible: Visible leaves control characters, U+061C, U+2028 and U+2029 in the
// text, so they can still reach a quote.
bool IsHidden(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x2028 || c == 0x2029 ||
           IsInvisible(c);
}

struct LetterRow
{
    char32_t letter;
    RkmLetter meaning;
    bool inValues;
    bool inCodes;
};

constexpr LetterRow kLetters[] = {
    {U'R', {0, true}, true, true},    {U'r', {0, true}, true, true},
    {U'Е', {0, false}, true, true},   {U'е', {0, false}, true, true},
    {U'K', {3, false}, true, true},   {U'k', {3, false}, true, true},
    {U'К', {3, false}, true, true},   {U'к', {3, false}, true, true},
    {U'M', {6, false}, true, true},   {U'М', {6, false}, true, true},
    {U'G', {9, false}, true, true},   {U'Г', {9, false}, true, true},
    {U'g', {9, false}, false, true},  {U'г', {9, false}, false, true},
    {U'm', {-3, false}, true, false}, {U'м', {-3, false}, true, false},
};

} // namespace

std::optional<RkmLetter> RkmLetterOf(char32_t c, LetterUse use)
{
    for (const LetterRow &row : kLetters) {
        // A letter whose flag for this use is off ends as nullopt: m gives power -3 for Value,
        // nothing for Code.
        if (row.letter == c && (use == LetterUse::Value ? row.inValues : row.inCodes)) {
            return row.meaning;
        }
    }
    return std::nullopt;
}

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\u00A0' ||
           c == U'\u202F' || c == U'\u2009';
}

bool IsInvisible(char32_t c)
{
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || c == 0x2060 ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

std::u32string Visible(std::u32string_view text)
{
    std::u32string visible;
    visible.reserve(text.size());
    for (const char32_t c : text) {
        if (!IsInvisible(c)) {
            visible += c;
        }
    }
    return visible;
}

// The result points into the caller's buffer, which must outlive it; all-blank text gives an empty
// view.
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
    // Cutting a copy first keeps the limit, as each replacement below is one for one.
    std::u32string shown(text.substr(0, maxLength));
    for (char32_t &c : shown) {
        if (IsHidden(c)) {
            c = U'\uFFFD';
        }
    }
    return utf8::Encode(shown);
}

} // namespace tsvetolin::typed
