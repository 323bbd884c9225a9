/*
 * Editor window: the first editor in the process resets the shared request state in qxuf and
 * becomes the firmware updater's listener, whose progress, message and state setters below write
 * into qxuf. Closing stops recording, closes the debug log, clears the shared open flags when this
 * window drove the devices, and nulls every view pointer. The other methods size the editor and
 * frame, take pop-ups down before closing, raise helper views, decide which pedal modes allow
 * toggling and forward version-string requests.
 */
#include "editor/Editor.h"

#include "device/firmware/FirmwareVersions.h"
#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/model/SharedState.h"
#include "kit/CFrame.h"
#include "panels/transformer/QXC_Transformer.h"
#include "widgets/KMTipMan.h"
#include "widgets/KM_Help_View.h"

#include <atomic>

namespace {

// Editors alive in the process: several plug-in instances each have one.
std::atomic<int> liveEditors{0};

}  // namespace

Editor::Editor(void* parent) : PluginGUIEditor(parent)
{
    // A later editor (another plug-in instance) leaves the shared state to the window that has it.
    if (liveEditors++ != 0)
        return;
    qxuf.redrawCountdown = QX_NoRequest;
    qxuf.connectedRequest = QX_NoRequest;
    qxuf.nameDialogRequest = QX_NameDialogNone;
    qxuf.removeViewsRequest = 0;
    qxuf.firmwareIssue = QX_FirmwareIssueNone;
    ver = makeVerInfo(0x01000000);
    // Only the first editor registers, so later instances leave progress reporting to the window
    // that owns the shared state.
    KM_HID_Firmware_Updater::Get()->setListener(this);
}

Editor::~Editor()
{
    KM_HID_Firmware_Updater* updater = KM_HID_Firmware_Updater::Get();
    // Cleared only when this editor is still the listener, so an editor that never registered
    // leaves the registered one in place.
    if (updater->getListener() == this)
        updater->setListener(nullptr);
    // Runs this class's close before the count drops: recording stops, the log closes and every
    // view pointer is forgotten.
    Editor::close();
    --liveEditors;
}

void Editor::close()
{
    if (recording)
        stopRecordingData();
    if (debugLog.is_open())
        debugLog.close();
    // Only the window that drives the devices set these, and only when it was open. A view parked
    // for the next pass goes with the window.
    if (frame && ownsDevices) {
        qxuf.editorReady = false;
        qxuf.editorOpen = 0;
        qxuf.viewToRemove = nullptr;
    }
    PluginGUIEditor::close();
    // After the base close the frame's views are gone; forgetViews nulls the pointers so checks
    // such as those in getReadyToClose and tipsToFront find no view.
    forgetViews();
}

// Nulls each cached view pointer and resets the activation request and the confirmation answer; it
// deletes nothing.
void Editor::forgetViews()
{
    layout = nullptr;
    inputActivator = nullptr;
    deactivateButton = nullptr;
    activationRequest = 0;
    controlsBar = deviceBar = curveBar = pedalBar = nullptr;
    noConnectTitle = noConnectManual = noOwnerHint = nullptr;
    hihatRange = nullptr;
    curveEditor = nullptr;
    calibrateButton = nullptr;
    calibrationRange = nullptr;
    resetButton = senseButton = smoothingButton = versionButton = restoreButton = nullptr;
    logo = nullptr;
    optionButtons = nullptr;
    instanceSelector.fill(nullptr);
    midiEdits.fill(nullptr);
    inputEdits.fill(nullptr);
    only127Buttons.fill(nullptr);
    pedalKindSelector = nullptr;
    pedalKindPopup = nullptr;
    setBars.fill(nullptr);
    smoothingPanel = nullptr;
    devicePicture = nullptr;
    invertButtons.fill(nullptr);
    toggleButtons.fill(nullptr);
    midiActivity = nullptr;
    firmwarePage = nullptr;
    monitorPage = nullptr;
    latchWarnings.fill(nullptr);
    keyboardWarnings.fill(nullptr);
    ribbonRelease = ribbonTracking = nullptr;
    modeButtons.fill(nullptr);
    modeMenu1 = modeMenu2 = modeMenu3 = nullptr;
    inputTypeButtons.fill(nullptr);
    realtimeSwitches.fill(nullptr);
    sysExViews.fill(nullptr);
    sysExEditor = nullptr;
    polaritySwitch = nullptr;
    routingPage = nullptr;
    keyboardIcons.fill(nullptr);
    aboutBox = nullptr;
    confirmation = nullptr;
    pendingConfirmation = nullptr;
    answer = {};
    pedalSelector = nullptr;
    pedalPicture = nullptr;
    inputMeter = nullptr;
    deviceSelector = nullptr;
    tipManager = nullptr;
    pluginModeLabel = nullptr;
    crashNotice = nullptr;
    settingsPanel = nullptr;
    transformerPage = nullptr;
    artwork = nullptr;
    transposeView = nullptr;
    keyboardView = nullptr;
    gestureSwitches = nullptr;
    pageBar = nullptr;
    restoreNotice = nullptr;
    presetPage = nullptr;
    optionsPage = nullptr;
    nameDialog = nullptr;
    controls = nullptr;
    plusMinusButtons.fill(nullptr);
    linkButton = swapButton = nullptr;
    weightSlider = nullptr;
    helpView = nullptr;
    debugView = nullptr;
    testResults = nullptr;
}

CRect Editor::getEditorSize() const
{
    CRect content(0, 0, rect.right, rect.bottom);
    // At the reduced width the content is first shrunk by the factors 0.9 and 0.95, anchored at
    // the top, then shaped to kAspect about its centre.
    if (rect.right == kReducedWidth)
        content = getSmallerRect(content, 0.9, 0.95, kAnchorTop);
    return getShapedRect(content, kAspect, kAnchorCentre);
}

CRect Editor::getCompFrameSize() const
{
    if (!frame)
        return CRect();
    const CRect size = frame->getViewSize();
    // Divides by the zoom: a 1200 by 800 view at zoom 2.0 yields a 600 by 400 rectangle.
    const double factor = 1.0 / frame->getZoom();
    return CRect(0, 0, size.getWidth() * factor, size.getHeight() * factor);
}

void Editor::getReadyToClose()
{
    // The page's own close: its pop-up holds the page as listener.
    if (transformerPage)
        transformerPage->closeTileSelector();
    // The pointer is cleared only after the pop-up is taken off the frame; with no frame it is
    // left as it is.
    if (!frame || !pedalKindPopup)
        return;
    frame->removeView(pedalKindPopup);
    pedalKindPopup = nullptr;
}

void Editor::tipsToFront()
{
    if (!frame)
        return;
    // Moved to the top in this order, so the debug view ends uppermost; null views and views not
    // placed directly in the frame are skipped.
    CView* const raised[] = {tipManager, helpView, debugView};
    for (CView* view : raised)
        if (view && view->getParentView() == frame)
            frame->changeViewZOrder(view, frame->getNbViews() - 1);
}

bool Editor::modeSupportToggling(QX_PedalMode mode) const
{
    // Modes 1-3, 19, 20, 22-24 and 31-33 always allow toggling, mode 9 only on some devices, every
    // other mode never.
    switch (static_cast<int>(mode)) {
    case 1:
    case 2:
    case 3:
    case 19:
    case 20:
    case 22:
    case 23:
    case 24:
    case 31:
    case 32:
    case 33:
        return true;
    case 9:
        // Needs settings format 11 or above and any of type bits 1-3: type 2 gives 2 & 0x0E = 2
        // and allows it, type 1 gives 0 and refuses.
        return curDevMem.format > 10 && (curDevMem.type() & 0x0E) != 0;
    default:
        return false;
    }
}

void Editor::setPercent(int percent)
{
    // Only the low byte is kept: 300 is stored as 44.
    qxuf.fwPercent = static_cast<uint8_t>(percent & 0xFF);
}

void Editor::setFwMessage(signed char message)
{
    // The signed message is stored as unsigned: -1 becomes 255.
    qxuf.fwMessage = static_cast<uint8_t>(message);
}

void Editor::setFwState(signed char state)
{
    qxuf.fwState = state;
}

// These three pass their arguments unchanged to the shared version-string helpers.
void Editor::getFirmwareVersionString(char* dst, bool numberOnly, int len)
{
    getFirmVerString(dst, numberOnly, len);
}

void Editor::getSoftwareVersionString(char* dst, int len)
{
    getSoftVersionString(dst, len);
}

void Editor::getLastestFirmwareVersionString(char* dst, unsigned short usage, int len)
{
    getLastestFirmVerString(dst, usage, len);
}
