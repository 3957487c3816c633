#pragma once

#include "marking.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tsvetolin {

/// The result line for a five-band resistor, built from the fragment texts.
///
/// @p first, @p second and @p third are the figure fragments, @p multiplier the multiplier
/// fragment and @p tolerance the tolerance fragment (appended unchanged); @p multiplierPosition
/// is the multiplier selector's position, -1 when nothing is chosen. The order of magnitude is
/// read off the number of characters (UTF-8 code points) of first + second + third +
/// multiplier; gold (10) and silver (11) multipliers are recognised by position. Returns NoChange
/// where no arrangement applies, so the caller keeps the result it shows. Pure; accepts any bytes
/// and never fails.
std::optional<std::string> ComposeFiveBand(std::string_view first, std::string_view second,
                                           std::string_view third, std::string_view multiplier,
                                           std::string_view tolerance, int multiplierPosition);

/// The result line for a four-band resistor: as ComposeFiveBand with two significant
/// figures, the combined text being first + second + multiplier.
std::optional<std::string> ComposeFourBand(std::string_view first, std::string_view second,
                                           std::string_view multiplier, std::string_view tolerance,
                                           int multiplierPosition);

/// The result line for a three-band resistor (no tolerance band, ±20%): as ComposeFourBand
/// with the tolerance "20%".
std::optional<std::string> ComposeThreeBand(std::string_view first, std::string_view second,
                                            std::string_view multiplier, int multiplierPosition);

/// The result line for a six-band resistor: the five-band line followed by ", ТКС " and the
/// temperature coefficient fragment @p coefficient; with @p coefficient empty (no sixth colour
/// chosen), the five-band line itself. NoChange where the five-band composer gives NoChange.
std::optional<std::string> ComposeSixBand(std::string_view first, std::string_view second,
                                          std::string_view third, std::string_view multiplier,
                                          std::string_view tolerance, std::string_view coefficient,
                                          int multiplierPosition);

/// The result line for @p marking, through its band count's composer from its bands' fragments:
/// what «Определить» shows once every band it uses has a colour. NoChange when it is not
/// complete (IsComplete; a missing six-band coefficient is left out).
std::optional<std::string> ComposeBands(const Marking &marking);

/// The same for the colours at @p positions (-1 for none) of @p bandCount bands.
std::optional<std::string> ComposeBands(const std::array<int, 6> &positions, int bandCount);

} // namespace tsvetolin
