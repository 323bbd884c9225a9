/*
 * Lists the icon drawings with their catalogue indices and names in one static vector, built on
 * the first call and returned by reference, for code that walks every icon. The indices are not
 * contiguous. Two entries, 53 and 57, carry the same name and the same maker.
 */
#pragma once
// The interface icons, the about lettering and the transpose picture by catalogue index and
// drawing name, for the renders and the tests.

#include "artwork/drawings/IconArtwork.h"
#include "tests/artwork/PedalArtworkList.h"

namespace qxtest {

// Each entry stores its maker without calling it, so listing the icons builds none of them.
inline const std::vector<NamedArtwork>& iconArtwork()
{
    // Static, so every caller shares this one vector. The entries run in ascending index order,
    // from 23 to 83.
    static const std::vector<NamedArtwork> list = {
        {23, "SVG_AUTO_ICON", autoIconArtwork},
        {24, "SVG_POL_REVERSED", polarityReversedArtwork},
        {25, "SVG_POL_STRAIGHT", polarityStraightArtwork},
        {26, "SVG_MIDI_PORT", midiPortArtwork},
        {27, "SVG_USB_SYM", usbSymbolArtwork},
        {28, "SVG_COG", cogArtwork},
        {29, "SVG_COG2", cogOutlineArtwork},
        {30, "SVG_JACK", jackArtwork},
        {32, "SVG_ABOUT", aboutArtwork},
        {34, "SVG_GLOBAL", globalArtwork},
        {35, "SVG_WATCH_VIDEO", watchVideoArtwork},
        {36, "SVG_USB_PORT", usbPortArtwork},
        {37, "SVG_SAVE", saveArtwork},
        {38, "SVG_DELETE", deleteArtwork},
        {39, "SVG_LOOP", loopArtwork},
        {40, "SVG_LOAD_PRESET", loadPresetArtwork},
        {41, "SVG_ROUTING", routingArtwork},
        {42, "SVG_RENAME_ICON", renameArtwork},
        {43, "SVG_SAVE_ICON", saveSnapshotArtwork},
        {44, "SVG_DUPLICATE_ICON", duplicateArtwork},
        {45, "SVG_PRESETS_ICON", presetsArtwork},
        {46, "SVG_FIRMWARE_ICON", firmwareArtwork},
        {47, "SVG_NEWPRESET_ICON", newPresetArtwork},
        {48, "SVG_REFRESH", refreshArtwork},
        {49, "SVG_ANALYSE", analyseArtwork},
        {50, "SVG_POWER_ICON", powerArtwork},
        {51, "SVG_AT_ICON", touchArtwork},
        {52, "SVG_WAND", wandArtwork},
        {53, "SVG_PDF_MANUAL", pdfManualArtwork},
        {54, "SVG_TRANSPOSE", transposeArtwork},
        {55, "SVG_MORE", moreArtwork},
        {56, "SVG_RESET", resetArtwork},
        {57, "SVG_PDF_MANUAL", pdfManualArtwork},
        {58, "SVG_YOUTUBE", youtubeArtwork},
        {68, "SVG_CLOSE_ICON", closeArtwork},
        {74, "SVG_INFO", infoArtwork},
        {75, "SVG_TIPS", tipsArtwork},
        {76, "SVG_NUMBERS", numbersArtwork},
        {77, "SVG_TOP_MOST", topMostArtwork},
        {78, "SVG_USB_B_PORT", usbBPortArtwork},
        {79, "SVG_FILTER", filterArtwork},
        {80, "SVG_FILTER_UP", filterUpArtwork},
        {81, "SVG_FILTER_DOWN", filterDownArtwork},
        {82, "SVG_ADVANCED", advancedArtwork},
        {83, "SVG_CC_ICON", ccArtwork},
    };
    return list;
}

}  // namespace qxtest
