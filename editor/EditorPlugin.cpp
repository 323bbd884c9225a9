// Plug-in builds: the editor's side of the model that the owning effect keeps (which inputs it
// drives, the resize corner, the control tags only the plug-in knows).

#include "device/link/DeviceSends.h"
#include "device/model/HostLinks.h"
#include "device/model/PluginLink.h"
#include "device/model/SharedState.h"
#include "editor/ChromeLabels.h"
#include "editor/Editor.h"
#include "editor/EditorSends.h"
#include "editor/InputActivator.h"
#include "editor/KMQXResize.h"
#include "editor/PluginTags.h"
#include "editor/QXCLayout.h"
#include "editor/ViewPlacement.h"
#include "kit/CFrame.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/settings/AboutBox.h"
#include "panels/settings/QX_Options.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/transformer/QXC_Transformer.h"
#include "views/ExpSelector.h"
#include "views/KMOpttionButtons.h"
#include "views/Ped.h"
#include "widgets/KMContainer.h"
#include "widgets/KMTextButton.h"

#include <algorithm>

namespace {

constexpr int kDevicePart = 4;
constexpr float kActivationStep = 0.01f;
constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kDeactivateOff{0xA0, 0x71, 0x6B, 0xFF};
constexpr CColor kDeactivateOn{0xC2, 0x4C, 0x3D, 0xFF};
constexpr float kDeactivateFontSize = 10;
// Beside the pedals of the three-set kinds: wide enough for its caption, clear of the pedals.
constexpr double kThreeSetDeactivateWidth = 0.14;
constexpr float kCornerGrip = 12;
constexpr float kConnectValue = midiValue(1);
constexpr int kConnectJackBase = 3;
constexpr float kNoOwnerHintFontSize = 14;
// activationRequest's values.
constexpr int kShowVeil = 1;
constexpr int kShowDeactivate = -1;
constexpr int kShowNeither = -2;

}  // namespace

PluginLink* Editor::pluginModel() const
{
    return pluginBuild.load() && ownsDevices ? expressPtr.load() : nullptr;
}

int Editor::activationInput() const
{
    return routingPage || transformerPage ? kDevicePart : qxuf.curJack.load();
}

void Editor::handleSettingUpActivate()
{
    PluginLink* model = pluginModel();
    if (!model)
        return;
    if (qxuf.numDevices == 0)
        activationRequest = kShowNeither;
    else
        activationRequest = model->isInputActive(activationInput()) ? kShowDeactivate : kShowVeil;
}

void Editor::applyActivationRequest()
{
    const int request = std::exchange(activationRequest, 0);
    if (request == 0 || !frame)
        return;
    if (request == kShowNeither)
        hideActivation();
    else
        showInputActivator(request == kShowVeil);
    frame->invalid();
}

void Editor::hideActivation()
{
    for (CView* view : {static_cast<CView*>(inputActivator), static_cast<CView*>(deactivateButton)}) {
        if (view)
            frame->removeView(view);
    }
    inputActivator = nullptr;
    deactivateButton = nullptr;
}

void Editor::placeOverControls(CView* view)
{
    // Over the controls, and anything built over them since, but under a page the veil does not
    // guard, a dialog or a question: a header or record that comes in while one is open (as the
    // re-sync after a rebuild that reopened it) leaves it on top and answerable.
    placeUnder(*frame, view,
               {presetPage, monitorPage, firmwarePage, optionsPage, nameDialog, confirmation, aboutBox});
}

CRect Editor::getDeactivateRect() const
{
    const CRect place = getSmallerRect(controls->getViewSize(), 0.2, 0.09, kAnchorBottom);
    // The transformer's output row runs along the foot of its page.
    if (transformerPage)
        return transformerPage->freeHeaderCorner(place.getSize());
    // Three message sets fill the foot with their buttons, set b's in the middle: the corner above
    // it, right of the pedals, is free.
    if (!routingPage && optionButtons && pedalPicture && hasThreeMessageSets(pedalPicture->pedalType)) {
        CPoint stripTop = optionButtons->getViewSize().getTopLeft();
        optionButtons->getParentView()->localToFrame(stripTop);
        const CCoord gap = place.getHeight() / 10;
        const CCoord right = controls->getViewSize().right - gap;
        const CCoord bottom = stripTop.y - gap;
        return CRect(right - kThreeSetDeactivateWidth * controls->getViewSize().getWidth(),
                     bottom - place.getHeight(), right, bottom);
    }
    return CRect(place).offset(0, -place.getHeight() / 10);
}

void Editor::showInputActivator(bool show)
{
    if (!frame || !layout || !controls)
        return;
    if (!show) {
        if (inputActivator)
            frame->removeView(inputActivator);
        inputActivator = nullptr;
        if (deactivateButton) {
            // It takes the place of the page shown now.
            deactivateButton->setViewSize(getDeactivateRect(), true, true);
            placeOverControls(deactivateButton);
            return;
        }
        deactivateButton = new KMTextButton(getDeactivateRect(), this, kDeactivateTag, "Deactivate", scale,
                                            kWhite, kDeactivateOff, kDeactivateOn, kDeactivateFontSize,
                                            nullptr, nullptr, nullptr, nullptr, 0);
        deactivateButton->setPushButton(true);
        frame->addView(deactivateButton);
        placeOverControls(deactivateButton);
        return;
    }
    if (!inputActivator) {
        inputActivator = new InputActivator(layout->getRawControlsSpace(), this, scale);
        frame->addView(inputActivator);
    }
    placeOverControls(inputActivator);
    tipsToFront();
    if (deactivateButton)
        frame->removeView(deactivateButton);
    deactivateButton = nullptr;
}

void Editor::requestShownState() const
{
    // The push may end with nothing that brings back what the page shows. An input's record would
    // close the routing and transformer pages, so those ask for their own state.
    if (routingPage) {
        routingPage->requestState();
        return;
    }
    if (transformerPage) {
        transformerPage->requestSendSwitches();
        return;
    }
    const int jack = qxuf.curJack;
    sendToVORC(QX_CmdSelectJack, static_cast<float>(jack) * editor_sends::kCommandStep, qxuf.curDevice, jack,
               true, 0);
}

void Editor::buildResizeCorner()
{
    if (!pluginBuild.load())
        return;
    frame->addView(new KMQXResize(layout->getControlsSpace(), this, kPluginScaleTag, kCornerGrip, scale));
}

bool Editor::takePluginControl(int32 tag, CControl* control)
{
    PluginLink* model = pluginModel();
    if (!model)
        return false;
    switch (tag) {
    case makeTag("RSTR"):
        return true;
    case kActivateTag:
    case kDeactivateTag: {
        // The routing panel's DIN switch shares the code and never reaches the editor.
        if (tag == kDeactivateTag && control != deactivateButton)
            return false;
        model->setInputActive(qxuf.curDevice, activationInput(), tag == kActivateTag);
        // The device sends nothing back for the push, so the press itself settles what shows.
        handleSettingUpActivate();
        if (tag == kActivateTag)
            requestShownState();
        model->nudgeSave(kActivationStep);
        return true;
    }
    case kPluginScaleTag:
        // The views keep their scale until the window is built again at the stored one, once the
        // drag is over.
        if (frame)
            model->setScaler(
                static_cast<float>(frame->getViewSize().getWidth() / frame->getZoom() / kDesignWidth));
        return true;
    case makeTag("rst"):
        model->resetJack(qxuf.curDevice, qxuf.curJack, curDevMem.type());
        return true;
    case makeTag("esl"): {
        closeSelectors();
        if (monitorPage)
            sendToVORC(QX_CmdMonitor, 0.0f, qxuf.curDevice, 0, false, 0);
        const int device = editor_sends::steps(control->getValue());
        qxuf.curDevice = device;
        const int jack = model->getDeviceSelectedJack(device);
        qxuf.curJack = jack;
        model->updatePointers();
        sendToVORC(QX_CmdConnect, kConnectValue, device, jack + kConnectJackBase, false, 0);
        showPedalSelector(false);
        return true;
    }
    default:
        return false;
    }
}

void Editor::openPluginModel()
{
    PluginLink* model = pluginModel();
    if (!model)
        return;
    // The configuration file may name a device beyond those open now.
    if (const int devices = qxuf.numDevices; devices != 0)
        qxuf.curDevice = std::clamp(qxuf.curDevice.load(), 0, devices - 1);
    model->resetExpressEditer();
    model->refreshGUI();
    handleSettingUpActivate();
}

bool Editor::anotherInstanceDrives()
{
    return expressPtr.load() != nullptr;
}

const char* Editor::otherInstanceNotice()
{
    return anotherInstanceDrives() ? "The plugin version is already running."
                                   : "No instance drives the devices.";
}

void Editor::buildNoOwnerHint()
{
    const CRect window = getCompFrameSize();
    const CRect where = getSmallerRect(window, 1, 0.12, kAnchorCentre).offset(0, 0.15 * window.getHeight());
    auto* hint = new MovableTextLabel(where, "Add the plug-in again, or reopen the song, to get them back.",
                                      kNoOwnerHintFontSize, scale, false, kWhite);
    frame->addView(hint);
    noOwnerHint = hint;
}

void Editor::followOwner()
{
    // The hint is there exactly while the notice says that no instance drives the devices.
    if (!frame || !noConnectTitle || (noOwnerHint == nullptr) == anotherInstanceDrives())
        return;
    showNoConnect(false);
    showNoConnect(true);
}
