#pragma once
// The small icons of the window, one function per drawing, each giving the layers its drawing
// class builds. Buttons draw most of them in one state colour that replaces the first layer's
// colour only, check boxes fill every layer with one colour, so each must read at 16 to 24
// pixels as a silhouette.

#include "artwork/KMArtwork.h"

// Input editor: the polarity choices and the selector of further pedal kinds.
KMArtwork autoIconArtwork();
KMArtwork polarityReversedArtwork();
KMArtwork polarityStraightArtwork();
KMArtwork moreArtwork();
KMArtwork resetArtwork();

// Ports and sockets.
KMArtwork midiPortArtwork();
KMArtwork usbSymbolArtwork();
KMArtwork usbPortArtwork();
KMArtwork usbBPortArtwork();
KMArtwork jackArtwork();

// The page bar and the pages' buttons.
KMArtwork cogArtwork();
KMArtwork cogOutlineArtwork();
KMArtwork routingArtwork();
KMArtwork presetsArtwork();
KMArtwork firmwareArtwork();
KMArtwork wandArtwork();
KMArtwork pdfManualArtwork();
KMArtwork powerArtwork();
KMArtwork loopArtwork();
KMArtwork globalArtwork();
KMArtwork analyseArtwork();
KMArtwork refreshArtwork();
KMArtwork closeArtwork();

// Snapshots.
KMArtwork saveArtwork();
KMArtwork deleteArtwork();
KMArtwork loadPresetArtwork();
KMArtwork renameArtwork();
KMArtwork saveSnapshotArtwork();
KMArtwork duplicateArtwork();
KMArtwork newPresetArtwork();

// The MIDI monitor's filters, the settings page and the help bubble.
KMArtwork filterArtwork();
KMArtwork filterUpArtwork();
KMArtwork filterDownArtwork();
KMArtwork infoArtwork();
KMArtwork tipsArtwork();
KMArtwork numbersArtwork();
KMArtwork topMostArtwork();
KMArtwork advancedArtwork();
KMArtwork ccArtwork();
KMArtwork touchArtwork();
KMArtwork watchVideoArtwork();
KMArtwork youtubeArtwork();

// The about box's lettering and the transpose overlay's instruction card.
KMArtwork aboutArtwork();
KMArtwork transposeArtwork();
