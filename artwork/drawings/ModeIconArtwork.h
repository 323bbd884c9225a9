#pragma once
// The sheet of MIDI-mode icons: small black icons in one shared coordinate space, each one layer
// or a run of layers with the same id ("NT", "CC", "PC", ...), drawn one id at a time.

#include "artwork/KMArtwork.h"

KMArtwork modeIconArtwork();
