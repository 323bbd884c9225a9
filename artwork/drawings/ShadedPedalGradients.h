#pragma once
// The gradients of the triple footswitch and the piano-pedal unit: every one linear, two colours,
// in the drawing's own coordinates. Each drawing keeps its own list, so one name can stand for
// different gradients in different drawings.

#include "artwork/KMArtwork.h"

enum ShadedDrawing : unsigned {
    kSwitchBase = 1u << 0,
    kSwitchComplete = 1u << 1,
    kSwitchUp = 1u << 2,
    kSwitchDown = 1u << 3,
    kPianoComplete = 1u << 4,
    kPianoBase = 1u << 5,
    kPianoUp = 1u << 6,
    kPianoDown = 1u << 7,
};

// Adds the gradients of `drawing` to art, in their order, and names each on the layer it fills.
// art must already hold those layers.
void addShadedGradients(KMArtwork& art, ShadedDrawing drawing);
