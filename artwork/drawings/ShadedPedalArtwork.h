#pragma once
// The two multi-switch controllers, shaded with gradients: the triple footswitch and the unit of
// three piano pedals. Each has a base, one switch or pedal released and pressed, and a complete
// picture of the base with three released switches or pedals, all in the base's coordinates.

#include "artwork/KMArtwork.h"

// The triple footswitch: a dark box seen from the front and above with three holes in its sloping
// top, and the push switch that stands in each hole.
KMArtwork trippleFootswitchBaseArtwork();
KMArtwork trippleSwitchUpArtwork();
KMArtwork trippleSwitchDownArtwork();
KMArtwork trippleSwitchCompleteArtwork();

// The piano-pedal unit from the front: the housing with three openings on a sloped floor plate,
// and the pedal that comes out of each opening.
KMArtwork pianoPedalsBaseArtwork();
KMArtwork pianoPedalUpArtwork();
KMArtwork pianoPedalDownArtwork();
KMArtwork pianoPedalsCompleteArtwork();
