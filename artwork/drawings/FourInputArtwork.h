#pragma once
// The artwork of the two four-input models, one function per drawing, each giving the layers its
// drawing class builds.
//
// The model with MIDI ports in its first revision is a red case without lettering, pictured from
// the front (four input jacks) and from behind (DIN input, three LEDs, USB-B, power, DIN output);
// its second revision is one picture of its two black panels side by side, lettered. The model
// without MIDI ports is pictured from its jack side and from its USB side. Each model also has a
// wiring diagram in the routing page's layout frame, which nothing draws.

#include "artwork/KMArtwork.h"

// The red case from the front: four jacks, no lettering.
KMArtwork qxiob4FrontArtwork();
// The red case from behind. Layer 2, the power socket's recess, is an ellipse layer.
KMArtwork qxiob4BackArtwork();
// The second revision: front and back panel in black, side by side, lettered.
KMArtwork qxiob4r2Artwork();
// The wiring diagram of the model with MIDI ports.
KMArtwork qxiob4WiringArtwork();

// The model without MIDI ports: its jack side, its USB side and its wiring diagram. Every layer is
// one outline.
KMArtwork qxqJackSideArtwork();
KMArtwork qxqUsbSideArtwork();
KMArtwork qxqWiringArtwork();
