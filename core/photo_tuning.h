#pragma once

// Every number the photo reader and the body finder are tuned by, in one place, with what it
// stands for. The colour
// model's numbers are not here: they are fitted (photo_colour_model.inc says how).
#include <cstddef>

namespace tsvetolin::photo::tuning {

// The strip across the body.
inline constexpr int kMostSamples = 240;        // places along the line, at most
inline constexpr double kStripHalfWidth = 0.05; // of the line's length, each side of it
inline constexpr int kAcross = 11;              // pixels across the strip at each place
inline constexpr double kDarkShare = 0.10;      // darkest share across: the body's edge, shadow
inline constexpr double kBrightShare = 1.0 / 3; // brightest share across: the highlight
inline constexpr double kInsideShare = 0.75;    // of the places must lie in the photo
inline constexpr double kBodyLuminance = 0.30;  // the body's luminance once exposure is undone
// How much light the two kinds of body reflect (luminance): beige carbon film, blue metal film.
inline constexpr double kBeigeBodyLuminance = 0.52;
inline constexpr double kBlueBodyLuminance = 0.32;
// The usual beige of a carbon-film body in white light (sRGB), and how much of a beige body's
// difference from it is taken for the light's cast (the rest is the body's own).
inline constexpr unsigned char kUsualBeige[] = {0xd9, 0xbf, 0x8c};
inline constexpr double kCastBalance = 0.5;
// The share of a band's hue (CIELAB a*, b*) that is the body's, bled in where the photo keeps
// colour coarser than lightness. Chosen by source (each folder read with a model fitted to
// the others): 280 of 391 first readings right without, 284 at 0.15, 287 at 0.2, 284 at 0.3;
// the blue-bodied parts of cropped, enlarged photos and the backlit camera rig gain most.
inline constexpr double kBodyBleed = 0.2;

// A photo with no colour: on a grid of about kColourSamples pixels, fewer than kColourfulSamples
// lie kLeastColour ΔE (CIELAB a*, b*) or more from its median colour. So few that a small part
// on a big sheet of grey paper still counts (its body alone is hundreds of samples): of labelled
// real photos, the least colourful has 21 ΔE there; greyscale ones, under 0.1.
inline constexpr int kColourSamples = 160000;
inline constexpr int kColourfulSamples = 16;
inline constexpr double kLeastColour = 6.0;

// Bands along the strip, as shares of the line's length.
inline constexpr double kNarrowestBand = 0.025;
inline constexpr double kWidestBand = 0.16;
inline constexpr double kCapShare =
    0.10; // at each end: the end caps, about a tenth of a body, never a band
inline constexpr double kBandTrim = 0.2; // of a band at each side: mixed with the body
// The body's colour is taken again from between the bands, each widened by this share of the
// line at each side (its edge is mixed with the body), where at least kLeastBetweenBands of the
// line is left. Chosen by source (each folder read with a model fitted to the others): 320 of 391
// first readings right with the whole line's median, 331 from between the caps and the bands at
// 0.01, 329 at 0.0125, 332 at 0.02. With the caps kept in, 333, but taught with three photos of
// each folder 312 of 368 against 314, first automatic readings 259 against 263: the line's ends
// cross the ground beside a cap's tip. Generated photos read as they did, but a dark five-band
// part lit unevenly (dimmer toward one end, a window's reflection on its body) no longer reads
// a stretch of its body as a sixth band.
inline constexpr double kBandEdge = 0.01;
inline constexpr double kLeastBetweenBands = 0.1;
// A sample's difference from the body counts up to this (ΔE): glare or a lead's stub is one
// sample, however far from the body it looks.
inline constexpr double kMostDifference = 40.0;
inline constexpr double kNoiseFloor = 3.0; // ΔE: the least noise a strip is taken to have
// ΔE (root mean square over the run) a band differs from the body by at least: less is shading.
inline constexpr double kLeastContrast = 6.0;
// A tolerance band beside three figure bands needs only this share of that: gold and silver on a
// beige body differ from it in sheen more than in colour.
inline constexpr double kFaintTolerance = 0.5;

// Scoring a layout.
// How common parts of 3, 4, 5 and 6 bands are (log): four and five bands are the rule; three
// bands (20 %) are old parts, about one in twenty of four. The labelled real photos hold no
// three-band part, so they cannot weigh that against a four read as three (by source: -2 reads
// 19 of 355 four-band parts as three, -3 reads 11, with as many first readings right); the
// generated three-band photos still read as three.
inline constexpr double kBandCountPrior[] = {-3.0, 0.0, 0.0, -1.5};
inline constexpr double kWidthSpread = 0.35; // of log band width, between bands of a part
inline constexpr double kGapSpread = 0.45;   // of log gap, between the figure bands' gaps
inline constexpr double kToleranceGap = 1.3; // the tolerance gap against the figure gaps
// A standard value of its series, against not (log): makers make standard values, and of the
// 253 first readings right by source on labelled real photos none was another. Chosen by source
// among 2 to 5 (with three bands at -2): 4 reads as many first readings right (65 %) and lets
// «уверенно» fall on a quarter of the photos at 95 % right (2: 95 photos, 3: 109 at 94 %, 4: 100
// at 95 %; 5 reads 66 % right but its sure ones are 93 % right).
inline constexpr double kStandardValue = 4.0;
// A standard value that is also in E12, and again in E6, is that much likelier (log): kits and
// shops stock those values most. Of the 110 distinct parts in the labelled real photos, 67 have
// E6 values, 35 other E12 values and 8 other E24 values: per value, E12 ones about 9 times and
// E6 ones about 17 times as common as the rest of E24 (log 2.2 and 2.8); taken at half that.
// By source: 65 % of first readings right without, 68 % at 0.5, 70 % at 1 and 1.5, 68 % at 2.
inline constexpr double kCommonSeries = 1.0;
// Most parts lie between 1 Ω and 10 MΩ (powers of ten); each decade beyond costs this much.
inline constexpr double kCommonDecades[] = {0.0, 7.0};
inline constexpr double kRareValuePerDecade = 1.5;
// How common tolerances other than 5 % and 1 % are (log): 10 % and 2 %, and the rest.
inline constexpr double kCommonTolerance = -1.0;
inline constexpr double kRareTolerance = -2.5;
// A 1 % tolerance (brown) on a four-band part, against on a five-band one (log): fine parts
// carry three figures. Of the labelled real photos, 355 four-band parts are all 5 %, and 34 of
// the 36 five-band ones 1 %. Chosen by source among 0, -1, -2, -3 and -5: 316, 318, 320, 320
// and 319 of 391 first readings right (the other folders choose -2 for every folder; nested,
// 320), and taught with three photos a folder 304 of 368 at -2 and -3 against 302; the gold
// band of a four-band part is read as brown less often.
inline constexpr double kFourBandFine = -2.0;
// The bands of one part, seen in one light by one camera: two whose looks (the colour features,
// exposure undone) lie within kAlikePaints ΔE are likely one paint, two kUnlikePaints apart
// likely two; a reading that says otherwise costs kPaintsDisagree (log) a pair, and between the
// two distances each reading costs its share of that, as the evidence for one paint fades.
// Chosen by source (each folder read with a model fitted to the others): 43 % first readings
// right without, 46 % with. Chosen again, nested, once more colours were tried for each band
// and the body's bleed was taken out: of 1, 2, 3, 4, 5 and 7, the other folders choose 3 for
// every folder, 302 of 391 first readings right (288 at 1, 296 at 2, 302 at 4 and 5, 298 at
// 7): within one photo, two paints this far apart are seldom one. Then the cost fell only
// outside the two distances; with the shares between them, 306 (300 to 306 with a cost of 2
// to 5, alike from 0 to 8 ΔE, unlike from 14 to 30 ΔE), and calibrated with three photos 298
// of 368 against 291.
inline constexpr double kAlikePaints = 5.0;
inline constexpr double kUnlikePaints = 18.0;
inline constexpr double kPaintsDisagree = 3.0;
// A shift of lightness and hue that one camera and one light give all the bands of a part
// alike (ΔE, standard deviation: lightness, each of a and b), and the share of each colour's
// spread that is left beside it. Chosen by source, nested: on each folder, the best of nine
// settings on the other folders (0.7, 8, 3 on six of the eight) reads 64.6 % of first readings
// right, against 61 % without. With more colours tried for each band and the body's bleed
// taken out, chosen again among eight settings: 0.7, 14, 3 is the best on the other folders
// for seven of the eight (288 of 391 first readings right, 287 at a lightness of 8), and the
// first automatic reading is right on 238 against 232 (lines are chosen by their readings'
// chances). Once sheen was compared on a log scale, chosen again one at a time: a share of
// 0.5, 0.7, 0.78, 0.85, 0.92, 1, 1.2 and 1.5 reads 296, 310, 312, 313, 312, 316, 310 and 303
// first readings right; a lightness of 8, 14 and 20 (at 0.7) 304, 310 and 310; a hue of 2, 3
// and 5 311, 310 and 302. The other folders choose 1 for seven folders of eight (nested: 312).
// A colour's whole spread stays beside the shift: it was fitted to other cameras.
inline constexpr double kShiftLightness = 14.0;
inline constexpr double kShiftHue = 3.0;
inline constexpr double kShiftWithin = 1.0;
// Calibrating to a camera: a colour's own samples move its mean as far as this many samples'
// worth of the model's fitted mean hold it back (after the shift every colour shares).
inline constexpr double kCalibrationPrior = 4.0;
// A known colour teaches only where the model finds fewer than this many colours likelier for
// its band: a camera shifts a colour toward its neighbours, not across the code.
inline constexpr long kLeastTaughtRank = 4;
// Each band is tried as its three likeliest colours, and as the next ones, up to
// kMostColoursTried, that are at least kLeastColourChance likely. Chosen by source (each folder
// read with a model fitted to the others): the three alone read 272 of 391 first readings
// right (top three: 78 %); up to 5, 6 or 8 at 3 % read 280 (82 to 83 %), up to 6 at 5 % and
// 1 % read 278 and 281, the latter at three times the time.
inline constexpr std::size_t kMostColoursTried = 6;
inline constexpr double kLeastColourChance = 0.03;
inline constexpr double kLayoutWeight = 1.0;  // how much the layout counts beside the colours
inline constexpr double kStripWeight = 0.005; // how much the strip's fit counts, per ΔE²/σ²

// The scores are log-likelihoods of a model that takes bands and places as independent, which
// they are not: divided by this, their chances match how often labelled photos bear them out.
inline constexpr double kTemperature = 1.0;
// A band this far from its colour's usual look (squared Mahalanobis distance; 99 % of a
// colour's own samples lie nearer, for four measures) makes its reading's chance smaller.
inline constexpr double kTypicalDistance = 13.3;
// The words for a reading's chance. «уверенно» where first readings of standard values (no
// other is ever called sure) along marked lines of labelled real photos are right 95 % of the
// time, each folder read with a colour model fitted to the others: from 0.71 up, 157 of 391
// photos, 150 right. Set on the other folders and tried on each (tsvetolin-photo-check
// --by-source) the threshold is 0.69, and calls 169 photos sure, 94 % right: from 0.75, 138
// photos are called sure and 135 are right, a margin for cameras not seen. «маловероятно»
// below the chance under which they are more often wrong than right (below 0.35: 32 of 69
// right; from 0.35 to 0.4: 13 of 15). With brown seldom on four bands (kFourBandFine), from
// 0.75 162 photos are called sure and 157 are right; below 0.35, 33 of 67. With the body's
// colour taken from between the bands (kBandEdge), 183 and 178; below 0.35, 31 of 51: no chance
// is left below which readings are more often wrong than right, so «маловероятно» stays where
// it was.
inline constexpr double kSure = 0.75;
inline constexpr double kMaybe = 0.35;

// Finding the body.
// The most grid cells the body search walks: 320 × 320 for a photo of any usual shape, and
// room for strips down to 16 pixels high and thousands long.
inline constexpr std::size_t kMaxBodyGridCells = 1 << 20;
// How many times as long as thick a body may be: about 2.5 to 4 for the usual parts, less or
// more seen at a slant or with the caps' shading.
inline constexpr double kShortestBody = 1.8;
inline constexpr double kLongestBody = 8.0;
// The fewest grid cells a body covers.
inline constexpr std::size_t kLeastBodyCells = 40;
// How far (ΔE) a cell of the coarse picture is from a ground colour to stand out from it.
inline constexpr double kGroundContrast = 10.0;
// A ground that changes across the photo (a backlit surface brighter to its middle, light from
// one side) is also taken as the median colour near each place, over this share of the photo
// across. On the labelled real photos, by source, it adds a line along the body to 11 of them
// (297 to 308 of 391 among the lines offered; the camera rig over a backlit surface with two
// lamps in view from 71 % to 78 % found).
inline constexpr double kLocalGround = 0.4;
// The most patches of one mask tried as a body, biggest first.
inline constexpr std::size_t kMostPatches = 8;
// The most of the photo a patch may cover and still be a part, not the background.
inline constexpr double kMostBodyShare = 0.6;
// How far (ΔE) a lead's middle is from the ground beside it, at least.
inline constexpr double kLeadContrast = 12.0;
// A shadow on the ground: at most this much darker (ΔL), and at most this far off its hue (Δab).
inline constexpr double kDeepestShadow = 30.0;
inline constexpr double kShadowHue = 8.0;
// Measured across in the photo's pixels, a body's end is where it is less than this share of
// its width in the middle: the caps taper to the leads, which are thinner still.
inline constexpr double kEndWidth = 0.5;
// How much a body's width may vary along it (standard deviation over the mean): the caps are
// a little wider, a band as light as the ground a little narrower.
inline constexpr double kMostWidthSpread = 0.25;
// How much wider a body may measure in the pixels than it stood out in the coarse picture:
// more is the edge of something big, a shadow's or a card's.
inline constexpr double kMostWidening = 1.6;
// Along a body's middle, what is this far (ΔE) from its usual colour there is no paint: a
// lead, a shadow; an end is moved in past it by at most kMostPaintTrim of the length. On the
// labelled real photos (each folder read with a model fitted to the others), the best line
// found lies along the body on 288 photos without this; with 15, 20, 25 and 30 ΔE on 279, 290,
// 295 and 295: bands and shading near a cap reach 15 to 20 ΔE from the body's colour. A line
// that ran a third of its length out onto a lead was left as found at a quarter: the lines
// drawn that lie along the body were 287 at 0.25, 289 at 0.3, 291 at 0.35 and at 0.45.
inline constexpr double kPaintContrast = 25.0;
inline constexpr double kMostPaintTrim = 0.35;
// The least of a lead seen at each end of a body, as a share of the body's length.
inline constexpr double kLeastLead = 0.1;
// A line is given only where the best reading along it is at least this likely: a wrong line
// is worse than none, as the person then draws one.
inline constexpr double kLeastLineConfidence = 0.25;
// Lines whose ends lie within kSameBody of a line's length of its ends are along the same body;
// where kLeastAgreeing or more are, its ends are their medians. A line is drawn unasked only where
// those lines agree on its ends within kEndsAgree of its length: the tenth a line may be off
// and still lie along the body (and a candidate that near another is along the same body).
inline constexpr double kSameBody = 0.25;
inline constexpr std::size_t kLeastAgreeing = 3;
inline constexpr double kEndsAgree = 0.1;
// The finder is made for bodies from 60 pixels long (bands of four or five pixels). A shorter
// line is offered, not drawn unasked: on the labelled real photos, where the shortest body is
// 117 pixels long, the only two lines that short lay on a lead's glint and on a cap's stub.
inline constexpr double kShortestDrawn = 60.0;
// The most lines offered to choose from where none is drawn.
inline constexpr std::size_t kMostCandidates = 3;
// A patch that is no body and covers at least 1/this of the photo may be a card the part lies
// on; at most this many are tried.
inline constexpr std::size_t kLeastCardShare = 50;
inline constexpr std::size_t kMostCards = 2;
// A picture this many times as long as high (or high as long) may be a crop of the body alone.
inline constexpr double kCropAspect = 1.6;
// Such a picture looks cropped when the strip across its middle (a tenth of it) is at least
// kCropContrast ΔE unlike its corners (each 1/kCropCorner of its width and height).
inline constexpr int kCropCorner = 20;
inline constexpr double kCropContrast = 12.0;
// Across a crop, a band stands out from the corners over at least kCropBandShare of the
// picture (it crosses the body from side to side), and the body, caps too, over at least
// kCropBodyShare (a lead is far thinner). A crop's ends are moved in only where its body's
// middle stands out as much as a band: on the labelled real photos, lines drawn along the body
// 290 of 311 moved always, 292 of 311 so (a light body on a light ground lost its caps).
inline constexpr double kCropBandShare = 0.5;
inline constexpr double kCropBodyShare = 0.25;

// Measuring a body across, at places along its line: from well before its start (0) to well
// past its end (1).
inline constexpr int kPlaces = 181;
inline constexpr double kFirstPlace = -0.4;
inline constexpr double kLastPlace = 1.4;
// How far a line's ends go on past the last places where a cap is still half as wide as the
// body, as a share of its length: one place, toward the tip, where a person puts the end (on
// the labelled real photos the ends found lay 2 % of the length inside the marked ones, on the
// median). Chosen by source among 0 to 0.03: lines drawn along the body 292 of 311 without,
// 294 at 0.005, 295 at 0.01, 294 from 0.015 to 0.03 (the other folders choose 0.01 for seven
// folders of eight; nested, 294); the first automatic reading right on 251, 251, 255 and 249
// to 256 photos.
inline constexpr double kPastLastPlace = (kLastPlace - kFirstPlace) / (kPlaces - 1);

} // namespace tsvetolin::photo::tuning
