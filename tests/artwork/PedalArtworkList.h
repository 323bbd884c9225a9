/*
 * Lists the pedal, footswitch, encoder and ribbon drawings by catalogue index and name in a static
 * vector shared by reference. NamedArtwork holds its maker as a std::function, so an entry can be
 * a plain function or a lambda; the two encoder-knob entries use lambdas to pass 1 and 2 to
 * encoderKnobArtwork.
 */
#pragma once
// The pedal, footswitch, encoder and ribbon artwork by catalogue index and drawing name, for the
// renders, the oracle test and the bench.

#include "artwork/drawings/PedalArtwork.h"

#include <functional>
#include <vector>

namespace qxtest {

struct NamedArtwork
{
    int index;
    const char* name;
    std::function<KMArtwork()> make;
};

inline const std::vector<NamedArtwork>& pedalArtwork()
{
    // The indices skip 9–12 and 17–20; only 0–8, 13–16, 21 and 22 appear.
    static const std::vector<NamedArtwork> list = {
        {0, "SVG_Footswitch", footswitchArtwork},
        {1, "SVG_Footswitch_a", footswitchLeftRaisedArtwork},
        {2, "SVG_Footswitch_b", footswitchRightRaisedArtwork},
        {3, "SVG_EXP_BODY", expressionBodyArtwork},
        {4, "SVG_EXP_ARM", expressionTreadleArtwork},
        {5, "SVG_SUS_ARM", sustainLeverArtwork},
        {6, "SVG_SUS_BODY", sustainHousingArtwork},
        {7, "SVG_HH_BODY", hiHatBodyArtwork},
        {8, "SVG_HH_ARM", hiHatFootboardArtwork},
        {13, "SVG_ENCODER_BASE", encoderBaseArtwork},
        {14, "SVG_ENCODER_BUTTON_UP1", [] { return encoderKnobArtwork(1); }},
        {15, "SVG_ENCODER_BUTTON_UP2", [] { return encoderKnobArtwork(2); }},
        {16, "SVG_ENCODER_COMPLETE", encoderCompleteArtwork},
        {21, "SVG_SOFT_POT", ribbonArtwork},
        {22, "SVG_SOFT_POT_HL", ribbonHighlightArtwork},
    };
    return list;
}

}  // namespace qxtest
