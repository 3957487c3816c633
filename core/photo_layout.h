#pragma once

// How much a layout of bands looks like a resistor's marking, read one way round.
#include "photo_strip.h"

namespace tsvetolin::photo {

/// The log-likelihood @p layout earns as the marking of a resistor read from the line's start
/// (@p forward) or its end, besides its colours: how well it explains the strip, bands of about
/// one width, the figure bands evenly spaced, and the tolerance band set apart at the far end.
double LayoutScore(const BandLayout &layout, bool forward, int samples);

} // namespace tsvetolin::photo
