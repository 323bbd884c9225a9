#pragma once
// What the test host knows of the test plug-in: its identity and where its editor's views lie.
//
// The editor (unzoomed units): a level button that toggles the parameter, a rename button that
// opens the name field, the name field (Return gives the program its text), and a counter that
// changes at every idle, so the editor is always dirty. F5 grows the editor by kGrowStep; F6 copies
// the program name to the clipboard and reads it back.

#include "kit/CRect.h"
#include "vst/VstAbi.h"

namespace testplugin {

constexpr VstInt32 kUniqueId = vstFourCC("QxTP");
constexpr CCoord kWidth = 320;
constexpr CCoord kHeight = 200;
constexpr CCoord kGrowStep = 20;
const CRect kLevelButton(20, 20, 140, 60);
const CRect kRenameButton(160, 20, 300, 60);
const CRect kNameField(20, 80, 300, 110);
const CRect kCounter(20, 150, 300, 180);
// The level button's colour when the parameter is 0, as the window shows it.
constexpr unsigned long kLevelOffPixel = 0x3050a0;
constexpr const char* kDefaultName = "Default";

}  // namespace testplugin
