// The editor's entry points whose behaviour comes with later stages: each does nothing yet.

#include "device/model/SharedState.h"
#include "editor/Editor.h"

void Editor::showPage(QX_Pages, int)
{}
void Editor::showMIDIMonitor(bool)
{}
void Editor::showTransformer(bool)
{}
void Editor::showRouting(bool)
{}
void Editor::showPresets(bool)
{}
void Editor::showFirmwareUpdate(bool, int)
{}
void Editor::showOptions(bool)
{}
void Editor::showTestResultView(bool)
{}
void Editor::showTranspose(bool)
{}
void Editor::removeViews(int)
{
    qxuf.removeViewsRequest = 0;
}
void Editor::setConnected(int)
{}
void Editor::setPluginMode(bool)
{}
void Editor::processDeviceMem(int, const ExpDevMem&)
{}
void Editor::setMode1(QX_PedalMode)
{}
void Editor::setMode2(QX_PedalMode)
{}
void Editor::setMode3(QX_PedalMode)
{}
void Editor::setCal(bool)
{}
void Editor::setPedalType(int, int)
{}
void Editor::setControlsVisible(bool)
{}
void Editor::removeKeyboard()
{}
void Editor::buildMenu(int, int, bool)
{}
void Editor::processVersionInfo(int, const versionInfo&)
{}
void Editor::processJackSetting(const JackEventReport&)
{}
void Editor::processJackMeter(const JackMeterReport&)
{}
void Editor::processPreset(int, const PedalMem3&)
{}
void Editor::processPosEvent(const HIDEvent&, int)
{}
void Editor::processPos(const PositionReport&, int)
{}
void Editor::startRecordingData()
{}
void Editor::logToCSV(const uint16_t*, int)
{}
void Editor::refreshPolarity()
{}
void Editor::setJack(float)
{}
void Editor::closeSelectors()
{}
void Editor::setMom1(bool)
{}
void Editor::setMom2(bool)
{}
void Editor::setMom3(bool)
{}
void Editor::showPedalSelector(bool)
{}
void Editor::handleRenameSnapshot()
{}
void Editor::handleKeyboard(int)
{}
