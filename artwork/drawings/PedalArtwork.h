#pragma once
// The artwork of the controllers that plug into a jack, one function per drawing, each giving the
// layers its drawing class builds. Parts that move are drawings of their own in the coordinate
// space of the part that stays still.

#include "artwork/KMArtwork.h"

// The two-button footswitch from the front, slightly above: the base with both buttons pressed,
// and each button raised, laid over the base while it is released.
KMArtwork footswitchArtwork();
KMArtwork footswitchLeftRaisedArtwork();
KMArtwork footswitchRightRaisedArtwork();

// The expression pedal from the side: the wedge base and the treadle, stored 18.99 degrees
// clockwise from level about its pivot.
KMArtwork expressionBodyArtwork();
KMArtwork expressionTreadleArtwork();

// The sustain pedal from the side: the lever and the housing drawn over its inner end.
KMArtwork sustainLeverArtwork();
KMArtwork sustainHousingArtwork();

// The hi-hat controller from the side: base with its post, and the footboard hinged at the heel.
KMArtwork hiHatBodyArtwork();
KMArtwork hiHatFootboardArtwork();

// The rotary encoder: housing with collar, the fluted knob in two phases, and both together.
KMArtwork encoderBaseArtwork();
KMArtwork encoderKnobArtwork(int phase);
KMArtwork encoderCompleteArtwork();

// The ribbon: the sensor strip with its three-lead tail, and the position highlight.
KMArtwork ribbonArtwork();
KMArtwork ribbonHighlightArtwork();
