#include "result_composer.h"

#include "band_tables.h"
#include "decimal.h"

#include <cstddef>
#include <initializer_list>

namespace tsvetolin {
namespace {

constexpr std::string_view kOhm = decimal::UnitPiece(0);
constexpr std::string_view kKiloOhm = decimal::UnitPiece(3);
constexpr std::string_view kMegaOhm = decimal::UnitPiece(6);
constexpr std::string_view kGigaOhm = decimal::UnitPiece(9);
constexpr std::string_view kComma = ",";
constexpr std::string_view kZero = "0";
constexpr std::string_view kZeroComma = "0,";

// Code points, not bytes: every byte except a UTF-8 continuation byte starts a character.
std::size_t CharCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }
    return count;
}

std::string Join(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (const auto piece : pieces) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    for (const auto piece : pieces) {
        text.append(piece);
    }
    return text;
}

} // namespace

std::optional<std::string> ComposeFiveBand(std::string_view D1, std::string_view D2,
                                           std::string_view D3, std::string_view M,
                                           std::string_view T, int multiplierPosition)
{
    // A fraction lengthens the combined text, so its arrangement goes by position, not length.
    if (multiplierPosition == GoldMultiplierPosition) {
        return Join({D1, D2, kComma, D3, kOhm, T});
    }
    if (multiplierPosition == SilverMultiplierPosition) {
        return Join({D1, kComma, D2, D3, kOhm, T});
    }
    switch (CharCount(D1) + CharCount(D2) + CharCount(D3) + CharCount(M)) {
    case 2:
    case 3:
        return Join({D1, D2, D3, M, kOhm, T});
    case 4:
        return Join({D1, kComma, D2, D3, kZero, kKiloOhm, T});
    case 5:
        return Join({D1, D2, kComma, D3, kZero, kKiloOhm, T});
    case 6:
        return Join({D1, D2, D3, kComma, kZero, kKiloOhm, T});
    case 7:
        return Join({D1, kComma, D2, D3, kZero, kMegaOhm, T});
    case 8:
        return Join({D1, D2, kComma, D3, kZero, kMegaOhm, T});
    case 9:
        return Join({D1, D2, D3, kComma, kZero, kMegaOhm, T});
    case 10:
        return Join({D1, kComma, D2, D3, kZero, kGigaOhm, T});
    case 11:
        return Join({D1, D2, kComma, D3, kZero, kGigaOhm, T});
    case 12:
        return Join({D1, D2, D3, kComma, kZero, kGigaOhm, T});
    default:
        return NoChange;
    }
}

std::optional<std::string> ComposeFourBand(std::string_view D1, std::string_view D2,
                                           std::string_view M, std::string_view T,
                                           int multiplierPosition)
{
    if (multiplierPosition == GoldMultiplierPosition) {
        return Join({D1, kComma, D2, kOhm, T});
    }
    if (multiplierPosition == SilverMultiplierPosition) {
        return Join({kZeroComma, D1, D2, kOhm, T});
    }
    switch (CharCount(D1) + CharCount(D2) + CharCount(M)) {
    case 2:
    case 3:
        return Join({D1, D2, M, kOhm, T});
    case 4:
        return Join({D1, kComma, D2, kZero, kKiloOhm, T});
    case 5:
        return Join({D1, D2, kComma, kZero, kKiloOhm, T});
    case 6:
        return Join({D1, D2, kZero, kComma, kZero, kKiloOhm, T});
    case 7:
        return Join({D1, kComma, D2, kZero, kMegaOhm, T});
    case 8:
        return Join({D1, D2, kComma, kZero, kMegaOhm, T});
    case 9:
        return Join({D1, D2, kZero, kComma, kZero, kMegaOhm, T});
    case 10:
        return Join({D1, kComma, D2, kZero, kGigaOhm, T});
    case 11:
        return Join({D1, D2, kComma, kZero, kGigaOhm, T});
    case 12:
        return Join({D1, D2, kZero, kComma, kZero, kGigaOhm, T});
    default:
        return NoChange;
    }
}

std::optional<std::string> ComposeThreeBand(std::string_view D1, std::string_view D2,
                                            std::string_view M, int multiplierPosition)
{
    return ComposeFourBand(D1, D2, M, decimal::kNoToleranceBand, multiplierPosition);
}

std::optional<std::string> ComposeSixBand(std::string_view D1, std::string_view D2,
                                          std::string_view D3, std::string_view M,
                                          std::string_view T, std::string_view C,
                                          int multiplierPosition)
{
    auto line = ComposeFiveBand(D1, D2, D3, M, T, multiplierPosition);
    if (line && !C.empty()) {
        line->append(decimal::kCoefficientSeparator).append(C);
    }
    return line;
}

} // namespace tsvetolin
