#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tsvetolin {

/// One reading of a printed resistor code: the value as the result line writes numbers
/// ("4,7 кОм", "10,0 кОм 1%") and the kind of code it reads it as ("три цифры", "EIA-96", …).
struct SmdReading
{
    std::string value;
    std::string kind;
};

/// Every reading a surface-mount resistor code can have, one per code form that fits: three
/// digits (47 × 10^2), four digits (470 × 10^2), R or a letter in place of the decimal point
/// (Latin R, K, M, G or the Cyrillic Е, К, М, Г of older parts), EIA-96 (an E96 index and a
/// multiplier letter), and zero-ohm jumpers. Empty when the text is no code. Letter case does
/// not matter except for m/м, which would be milli and is no code. Pure; accepts any bytes.
std::vector<SmdReading> ReadSmdCode(std::string_view code);

/// Why a non-empty text that ReadSmdCode reads no value from is no code:
/// "Не код SMD-резистора", followed by the character that makes it so, where one does.
/// Empty for an empty (or blank) text and for a text that is a code.
std::string SmdRefusal(std::string_view code);

} // namespace tsvetolin
