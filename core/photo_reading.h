#pragma once

#include "band_tables.h"
#include "marking.h"
#include "photo_colour.h"
#include "photo_image.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tsvetolin {

/// One way of reading the bands of a photo.
struct PhotoReading
{
    Marking marking;                ///< the band count and each band's colour
    double confidence = 0;          ///< 0 to 1; the readings' sum is at most 1
    std::array<double, 6> places{}; ///< where each band was seen, in the order of Band:
                                    ///< 0 at the line's start, 1 at its end
    /// Each band's colours, likeliest first, in the order of Band: what else a band
    /// may be, for a person to choose from. Meaningless for a band the mode has not.
    std::array<std::array<Colour, kColourCount>, 6> likeliest{};
};

/// A band's colour a person has told the reader: the band seen at @p place along the line (0 at
/// its start, 1 at its end) is @p colour.
struct KnownBand
{
    double place = 0;
    Colour colour = Colour::Black;
};

/// How sure a reading is, in the words the window shows it with.
enum class Sureness
{
    Sure,     ///< «уверенно»
    Maybe,    ///< «возможно»
    Unlikely, ///< «маловероятно»
};

/// The word for @p reading: by its confidence, and never «уверенно» for a value that is not a
/// standard one of its tolerance's series (makers make those: such a reading is likelier a
/// misread band).
Sureness SurenessOf(const PhotoReading &reading);

/// The bands of a resistor whose body lies along the line from @p from to @p to (either end
/// first), read from a strip across the body's width: at most three readings, best first, empty
/// when no bands can be told from the body. Every layout of 3 to 6 bands that stands out from
/// the body is weighed by how well it explains the strip, by bands of one width, evenly spaced
/// figures and the tolerance band set apart; each band's colours by a model fitted to real
/// photos, with the exposure undone by the body; a standard value of its series is preferred; a
/// marking seen more than one way (read the same from both ends) is one reading. Pure: any image
/// and any points (outside the image, a line of no length, an empty image) give an answer, if
/// empty.
std::vector<PhotoReading> ReadBandsAlong(const RgbImage &image, PhotoPoint from, PhotoPoint to);

/// The same, with the colours of some bands known: only layouts with a band at each known place
/// are read, and that band only as its known colour. Empty when no layout has such bands.
std::vector<PhotoReading> ReadBandsAlong(const RgbImage &image, PhotoPoint from, PhotoPoint to,
                                         const std::vector<KnownBand> &known);

/// The same, with a colour model of the caller's in place of the one fitted to the shipped
/// photos: one fitted to other photos (to measure the reader on photos its model never saw).
std::vector<PhotoReading> ReadBandsAlong(const RgbImage &image, PhotoPoint from, PhotoPoint to,
                                         const std::vector<KnownBand> &known,
                                         const photo::ColourModel &model);

/// Whether a photo has no colour to read bands by: a greyscale photo, or one nearly so. Judged
/// by how far the photo's most colourful pixels lie from its median colour in CIELAB, so that a
/// small part on a big grey sheet still has colour. Pure; an empty image has none.
bool LacksColour(const RgbImage &image);

/// The ends of a resistor's body in a photo: of the elongated patches that stand out from the
/// border's colour, from the photo's commonest colours (a table, a card, a backlit surface) or
/// from a card that stands out itself, each with a lead at both ends and, measured across in
/// the photo's pixels, as wide along its length and narrowing to a lead just past each end
/// (shadows apart), or a picture cropped to a body (its bands crossing it from side to side),
/// the line the bands read best along for its length, from cap to cap, its ends the medians of
/// the lines found along that body. std::nullopt where no such line reads at least somewhat
/// likely, where the lines along its body disagree on its ends by more than a tenth of its
/// length, or where it is under 60 pixels long: a wrong line is worse than none. Pure; any
/// image.
std::optional<std::pair<PhotoPoint, PhotoPoint>> FindResistorBody(const RgbImage &image);
/// The same, reading the candidate lines with @p model.
std::optional<std::pair<PhotoPoint, PhotoPoint>> FindResistorBody(const RgbImage &image,
                                                                  const photo::ColourModel &model);

/// A line along which a body may lie, from cap to cap, and the chance of the likeliest reading
/// along it.
struct BodyCandidate
{
    PhotoPoint from;
    PhotoPoint to;
    double confidence = 0;
    /// How far the lines found along this body differ at their ends, at most (a share of its
    /// length): each ground the body stands out against gives one, and the ends are their
    /// medians.
    double endsDiffer = 0;
};

/// The lines FindResistorBody weighs, best first (the chance of the likeliest reading along
/// each, times its length), at most three, none along another's body (both ends within a tenth
/// of its length) and none with no reading. FindResistorBody gives the first where its chance
/// is high enough, its ends sure enough and it is long enough to draw it unasked; the others are
/// for a person to choose from.
std::vector<BodyCandidate> FindBodyCandidates(const RgbImage &image,
                                              const photo::ColourModel &model);
/// The same with the model fitted to the shipped photos.
std::vector<BodyCandidate> FindBodyCandidates(const RgbImage &image);
/// Whether a candidate is likely and sure enough to be drawn unasked (as FindResistorBody draws
/// it).
bool DrawnUnasked(const BodyCandidate &candidate);

} // namespace tsvetolin
