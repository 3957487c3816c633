#pragma once

#include "marking.h"

#include <optional>
#include <string>
#include <string_view>

namespace tsvetolin {

/// What the answer to a typed value comes to, and so what its message is.
enum class EntryOutcome
{
    Shown,            ///< the colours show the value (or nothing was typed); no message
    BandCountChanged, ///< the colours show it in another band count; the message says which
    Refused,          ///< a value the colour code cannot show; the message says why
    NotUnderstood,    ///< no value: the message quotes what could not be read
};

/// The answer to a typed value: the colours that show it, if any, a message for the user
/// (empty when there is nothing to say) and what kind of answer it is.
struct ValueEntryResult
{
    /// The band count to switch to and the colours, Marking::kKeep where a band stays as it
    /// is (the tolerance when none was typed; the third figure in four-band mode; the
    /// coefficient).
    std::optional<Marking> choice;
    std::string message;
    EntryOutcome outcome = EntryOutcome::Shown;
};

/// Reads a typed resistance such as "4к7 5%", "4,7 кОм", "470", "2R2" or "1M5 ±1%" and
/// chooses the colours that show it exactly, for a window in band mode @p bandCountNow (3 to 6):
/// in that mode when it can, otherwise with the other number of figures. Never rounds: a value
/// that needs more figures than the bands have, lies outside the colour code's range, or carries
/// a tolerance the code does not have is refused with a message saying why (and, where it helps,
/// the nearest standard values). Pure; accepts any bytes (UTF-8 expected).
///
/// Three bands are kept where four would be (unless a tolerance is typed, which needs its band),
/// six where five would be (the coefficient band left as it is); a typed "20%" asks for three
/// bands.
///
/// Without a typed tolerance, a refused value names its nearest standard values in the series of
/// @p chosenTolerance, the position chosen in the tolerance list; E24 when it is -1 (none
/// chosen) or no position of that list.
///
/// White space of every kind around the entry is ignored, a space between groups of three
/// figures is digit grouping ("1 500"), and a text that cannot be read is answered with
/// "Не понимаю «…»", quoting it from the first character that could not be read.
ValueEntryResult ReadValueEntry(std::string_view text, int bandCountNow, int chosenTolerance = -1);

/// The smallest and the largest value the colour code can write, as the result line writes
/// numbers ("0,1 Ом", "999 ГОм"): the lists' smallest figures with the smallest multiplier, and
/// three of the largest figure with the largest.
std::string SmallestValueWritten();
std::string LargestValueWritten();

} // namespace tsvetolin
