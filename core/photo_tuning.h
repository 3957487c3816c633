#pragma once

// Every number the photo reader is tuned by, in one place, with what it stands for. The colour
// model's numbers are not here: they are fitted (photo_colour_model.inc says how).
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
// A sample's difference from the body counts up to this (ΔE): glare or a lead's stub is one
// sample, however far from the body it looks.
inline constexpr double kMostDifference = 40.0;
inline constexpr double kNoiseFloor = 3.0; // ΔE: the least noise a strip is taken to have
// ΔE (root mean square over the run) a band differs from the body by at least: less is shading.
inline constexpr double kLeastContrast = 6.0;

// Scoring a layout.
// How common parts of 3, 4, 5 and 6 bands are (log): four and five bands are the rule.
inline constexpr double kBandCountPrior[] = {-2.0, 0.0, 0.0, -1.5};
inline constexpr double kWidthSpread = 0.35;  // of log band width, between bands of a part
inline constexpr double kGapSpread = 0.45;    // of log gap, between the figure bands' gaps
inline constexpr double kToleranceGap = 1.3;  // the tolerance gap against the figure gaps
inline constexpr double kStandardValue = 2.0; // a standard value of its series, against not
// Most parts lie between 1 Ω and 10 MΩ (powers of ten); each decade beyond costs this much.
inline constexpr double kCommonDecades[] = {0.0, 7.0};
inline constexpr double kRareValuePerDecade = 1.5;
// How common tolerances other than 5 % and 1 % are (log): 10 % and 2 %, and the rest.
inline constexpr double kCommonTolerance = -1.0;
inline constexpr double kRareTolerance = -2.5;
inline constexpr double kLayoutWeight = 1.0;  // how much the layout counts beside the colours
inline constexpr double kStripWeight = 0.005; // how much the strip's fit counts, per ΔE²/σ²

// The scores are log-likelihoods of a model that takes bands and places as independent, which
// they are not: divided by this, their chances match how often labelled photos bear them out.
inline constexpr double kTemperature = 1.0;
// A band this far from its colour's usual look (squared Mahalanobis distance; 99 % of a
// colour's own samples lie nearer, for four measures) makes its reading's chance smaller.
inline constexpr double kTypicalDistance = 13.3;
// The words for a reading's chance, where labelled real photos bear them out: of the first
// readings along marked lines, 40 of the 40 at 0.9 or more were right, 139 of the 177 from 0.4.
inline constexpr double kSure = 0.9;
inline constexpr double kMaybe = 0.4;

} // namespace tsvetolin::photo::tuning
