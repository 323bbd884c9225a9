#pragma once
// The artwork of the device pictures, one function per drawing, each giving the layers its drawing
// class builds: the three-input and the one-input model from the front and the back, and their wiring
// overlays.

#include "artwork/KMArtwork.h"

// The three-input model: the red front with its three jacks, the yellow back with two MIDI
// sockets and the micro-USB socket, and the overlay of its wires over two bars.
KMArtwork threeInputFrontArtwork();
KMArtwork threeInputBackArtwork();
KMArtwork threeInputWiringArtwork();

// The one-input model: the front with the USB socket, the back with the jack on its centre line,
// and the overlay of its wires.
KMArtwork oneInputFrontArtwork();
KMArtwork oneInputBackArtwork();
KMArtwork oneInputWiringArtwork();

// The notice not to update the firmware through a USB hub: its warning lettered in a title band,
// and two scenes, through a hub (crossed out) and straight (checked), each with a small copy of
// the three-input front.
KMArtwork noHubArtwork();
