#pragma once

// UTF-8 to code points and back, for the parts of the core that read typed text letter by
// letter (Cyrillic letters are one character each there, not two bytes).

#include <string>
#include <string_view>

namespace tsvetolin::utf8 {

// Code points; every ill-formed sequence (a stray byte, a cut-off sequence, an overlong form, a
// surrogate, a value above U+10FFFF) becomes U+FFFD.
std::u32string Decode(std::string_view text);

std::string Encode(std::u32string_view text);

} // namespace tsvetolin::utf8
