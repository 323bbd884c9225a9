// The window assembly: every view of the window, in the order they lie on top of each other.

#include "artwork/drawings/SVGPathView.h"
#include "device/link/DeviceSends.h"
#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "editor/ChromeLabels.h"
#include "editor/Editor.h"
#include "editor/EditorPlace.h"
#include "editor/KMAnimatedView.h"
#include "editor/PageBar.h"
#include "editor/QXCLayout.h"
#include "editor/QXHelpStrip.h"
#include "editor/QX_Logo.h"
#include "editor/ViewPlacement.h"
#include "editor/mytimer.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "panels/monitor/MIDIActivity.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "views/PedSelector.h"
#include "widgets/KMContainer.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTileBar.h"
#include "widgets/KMTipMan.h"
#include "widgets/svg/KMSVG_Button.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr CColor kLayoutGrey{127, 127, 127, 255};
constexpr CColor kFocusColour{0, 120, 215, 255};
constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kClear{255, 255, 255, 0};
constexpr CColor kControlsBarBack{147, 147, 152, 255};
constexpr CColor kYellow{255, 255, 0, 255};
constexpr float kBarLine = 1;
constexpr float kBarRadius = 2;
// Share of the layout's height that the device bar takes, anchored at the top left.
constexpr double kDeviceAreaHeight = 0.16288;
constexpr float kTipMargin = 5.0f;
// Scale given to the manual button's icon, as the last argument of its KMSVG_Button.
constexpr float kManualIconScale = 0.3f;
// Command 1's value and its index for the device just selected and for the others.
constexpr float kConnectValue = midiValue(1);
constexpr int kConnectSelected = 2;
constexpr int kConnectOther = 1;
// Base of the manual link handed to the help strip; it ends in a page anchor, so a page number can
// be appended to it.
constexpr const char* kManualLink = "https://quexo.example/manual/Quexo_2.9.4.pdf#page=";

// Ties six page-bar buttons, each by its tag, to a page of the manual through setManualPage.
void assignPageBarManualPages(PageBar& bar)
{
    const std::pair<const char*, int> pages[] = {{"aSel", 7},  {"adv", 20}, {"trns", 21},
                                                 {"vprs", 26}, {"OPT", 27}, {"fw", 32}};
    for (const auto& [tag, page] : pages)
        bar.setManualPage(makeTag(tag), page);
}

}  // namespace

// The base editor opens first. If the frame can't open, false comes back before any view is built,
// so buildWindow never runs without a frame.
bool Editor::open(void* parent)
{
    PluginGUIEditor::open(parent);
    if (!buildFrame())
        return false;
    buildWindow();
    return true;
}

void Editor::rebuild()
{
    // Without a frame there is nothing to tear down or lay out again.
    if (!frame)
        return;
    // While an update runs, and until its device is back, the devices are asked nothing: one is in
    // its bootloader or rebooting, and what they report is dropped. The window is laid out again
    // as it stands.
    const bool askDevices = !fwf.updating && HID_Platform::Get()->deviceCount >= qxuf.numDevices;
    // The jacks are read from the views about to go only when the devices won't be asked.
    // showDeviceAsKnown can then put their pedal kinds and plug states back. When the devices are
    // asked, the list stays empty.
    const std::vector<ShownJack> jacks = askDevices ? std::vector<ShownJack>() : shownJacks();
    // Taken before the views go, so restorePlace can bring the user back to it once the new views
    // exist.
    EditorPlace place = takePlace();
    // Only the window that drives the devices owns the shared editor state.
    if (ownsDevices) {
        qxuf.editorReady = false;
        qxuf.editorOpen = 0;
        qxuf.viewToRemove = nullptr;
    }
    // The old views are removed and forgotten before buildWindow, so it builds each one afresh.
    frame->removeAll();
    forgetViews();
    buildWindow();
    frame->invalid();
    // A window that doesn't own the devices stops here: it neither connects nor restores a place.
    if (!ownsDevices)
        return;
    if (qxuf.numDevices != 0) {
        // Connected before the devices answer, as after a start: their answers fill the views.
        setConnected(qxuf.numDevices);
        if (askDevices) {
            // A sync already requested keeps its count; only a free request slot is set to every
            // device.
            if (qxuf.devicesToSync == QX_NoRequest)
                qxuf.devicesToSync = qxuf.numDevices.load();
            askDevicesAgain();
        } else {
            showDeviceAsKnown(jacks);
        }
    }
    // The place the user was at comes back, as when the user opens it after a start.
    restorePlace(place, askDevices ? 1 : 0);
}

// For each input below jackViewCount, records the jack's pedal kind and whether it is plugged.
// Inputs without a jack view are skipped, and with no device picture the list is empty.
std::vector<Editor::ShownJack> Editor::shownJacks() const
{
    std::vector<ShownJack> jacks;
    for (int input = 0; devicePicture && input < jackViewCount; ++input)
        if (const ExpressionJack* jack = devicePicture->getJack(input))
            jacks.push_back({jack->getPedalKind(), jack->isPresent()});
    return jacks;
}

// Puts the device picture back as it stood before the rebuild. Its memory is curDevMem with the
// current jack from the shared state, and deviceTypeChanged is raised. jackRelayoutCount is set to
// the full jack count, then each jack's type and plug state are set again by its position in the
// list.
void Editor::showDeviceAsKnown(const std::vector<ShownJack>& jacks)
{
    if (!devicePicture)
        return;
    ExpDevMem shown = curDevMem;
    shown.currentJack = static_cast<uint8_t>(qxuf.curJack.load());
    devicePicture->memory = shown;
    qxuf.deviceTypeChanged = 1;
    jackRelayoutCount = jackViewCount;
    for (std::size_t input = 0; input < jacks.size(); ++input) {
        devicePicture->setJackType(static_cast<int>(input), jacks[input].pedalKind);
        devicePicture->setJackPlugged(static_cast<int>(input), jacks[input].plugged);
    }
}

void Editor::askDevicesAgain() const
{
    // Each device tells its state again; none is told an input, a page or anything else: the
    // current one as a device just selected (its header names its current input), the others
    // for their headers.
    const int count = qxuf.numDevices;
    // With two devices and the second one current, device 0 is sent index kConnectOther (1) and
    // device 1 is sent kConnectSelected (2).
    for (int device = 0; device < count; ++device)
        sendToVORC(QX_CmdConnect, kConnectValue, device,
                   device == qxuf.curDevice ? kConnectSelected : kConnectOther, true, 0);
}

float Editor::scaleFor(int width, int height)
{
    // The widest window whose 5:3 height fits: the window's own when it is 5:3 or taller.
    int content = std::min(width, static_cast<int>((height + 1) * kAspect));
    // The start can overshoot by the rounding of (height + 1) * kAspect, so content steps down
    // until its truncated height fits. For a 5:3 aspect, width 2000 and height 600: 601 * 5/3
    // gives 1001, and 1001 * 3/5 truncates to 600, which fits, so content stays 1001.
    while (content > 0 && static_cast<int>(content / kAspect) > height)
        --content;
    return static_cast<float>(content) / kDesignWidth;
}

// Follows a size change of the host window. Nothing happens during a live resize, or when the size
// is empty or unchanged. Otherwise the size is stored, the scale recomputed and the whole window
// rebuilt; true tells the caller a rebuild ran.
bool Editor::followFrameSize()
{
    if (!frame || frame->isInLiveResize())
        return false;
    const CRect size = getCompFrameSize();
    const auto width = static_cast<VstInt16>(size.getWidth());
    const auto height = static_cast<VstInt16>(size.getHeight());
    if (width <= 0 || height <= 0 || (width == rect.right && height == rect.bottom))
        return false;
    rect.right = width;
    rect.bottom = height;
    scale = scaleFor(width, height);
    rebuild();
    return true;
}

void Editor::buildWindow()
{
    buildBaseViews();
    // Another plug-in instance drives the devices: this window only says so.
    if (!ownsDevices) {
        frame->addView(tipManager);
        showNoConnect(true);
        return;
    }
    // Order matters: the later steps here use the layout, controls, page bar and artwork made
    // before them.
    buildDeviceArea();
    buildInputPage();

    // The no-connection screen goes up first and comes down only when devices are already known.
    // connectedShown is reset to 0 and connectedRequest raised, so a later setConnected sees a
    // change and shows the controls.
    showNoConnect(true);
    if (qxuf.numDevices != 0 && ownsDevices) {
        connectedShown = 0;
        qxuf.connectedRequest = 1;
        showNoConnect(false);
    }
    restyleOptionButtons();
    hideInputPage();
    openPluginModel();

    // Starts hidden; showDisconnected hides it again when the devices go.
    midiActivity = new MIDIActivity(layout->getMIDIActivity(CRect()), this, makeTag("devs"), scale,
                                    tipManager, helpView);
    frame->addView(midiActivity);
    midiActivity->setCanSee(false);
    qxuf.editorReady = true;
    // Every later restart (after a device header, a switch) holds automatic selection back as long.
    autoWait.start(kAutoWaitSeconds);

    buildModeMenus();
    buildResizeCorner();
    buildRestoreButton();
    // The help strip was added early, so every view added since lies over it; it is moved to the
    // top of the frame's views.
    frame->changeViewZOrder(helpView, frame->getNbViews() - 1);
    assignManualPages();
    assignPageBarManualPages(*pageBar);

    // Device scanning is switched on, and editorOpen raised, only once every view is in place.
    HID_Platform::Get()->autoScan = true;
    qxuf.editorOpen = 1;
    qxuf.editorReady = true;
}

bool Editor::buildFrame()
{
    auto* newFrame = new CFrame(CRect(0, 0, rect.right, rect.bottom));
    newFrame->setFocusColor(kFocusColour);
    // No window (an X server refusing the connection) leaves the editor closed, not half built.
    return openFrame(newFrame);
}

void Editor::buildBaseViews()
{
    // The layout is the first view in the frame, so every later view lies over it. calcDisplay
    // runs before any rect is read from it.
    const CRect editorRect = getEditorSize();
    layout = new QXCLayout(editorRect, scale, kLayoutGrey);
    frame->addView(layout);
    layout->calcDisplay();
    // Full width and 79% of the editor's height from the top, then moved down by 22.5% of that
    // height. For a height of 600 it spans 135 to 609.
    jackEditorRect =
        getSmallerRect(editorRect, 1, 0.79, kAnchorTop).offset(0, 0.225 * editorRect.getHeight());

    // A unit rect: this view serves as the catalogue that other views are given through
    // setCatalogue.
    artwork = new SVGPathView(CRect(0, 0, 1, 1), 1.0f);
    frame->addView(artwork);

    // Not added to the frame here; buildWindow adds it only for a window that doesn't own the
    // devices.
    tipManager = new KMTipMan(CRect(0, 0, 1, 1), scale);
    tipManager->setMargin(kTipMargin);

    // A 60 by 25 strip, scaled and hidden until needed; it becomes the frame's help view and is
    // kept as helpView.
    auto* strip = new QXHelpStrip(CRect(0, 0, 60 * scale, 25 * scale), scale, artwork);
    strip->setManualLink(kManualLink);
    strip->setCanSee(false);
    frame->addView(strip);
    frame->setHelpView(strip);
    helpView = strip;
}

void Editor::buildDeviceArea()
{
    deviceBar = new KMTileBar(getSmallerRect(layout->getViewSize(), 1, kDeviceAreaHeight, kAnchorTopLeft),
                              kClear, cb(kBlackCColor, kWhite, 0.2), kBarLine, kBarRadius, scale);
    deviceBar->glass = true;
    frame->addView(deviceBar);

    logo = place<QX_Logo>(frame, layout->getLogo(), this, makeTag("logo"), scale);

    controls = new KMContainer(layout->getControlsSpace(), scale, this, tipManager);
    controls->setBackgroundColor(kTransparentCColor);
    frame->addView(controls);
    layout->setControls(controls);

    pageBar = new PageBar(layout->getPageBarRect(), scale, this, tipManager, artwork);
    frame->addView(pageBar);

    controlsBar =
        new KMTileBar(layout->getDisplayRect(), kClear, kControlsBarBack, kBarLine, kBarRadius, scale);
    // Lies inside the controls container rather than the frame, and starts hidden.
    controls->addView(controlsBar);
    controlsBar->setCanSee(false);

    // Centred in the device bar at 40% of its width and 80% of its height, drawing from the
    // artwork catalogue.
    devicePicture = new ExpressionDevice(getSmallerRect(deviceBar->getViewSize(), 0.4, 0.8, kAnchorCentre),
                                         this, 106, scale, tipManager);
    devicePicture->setCatalogue(artwork);
    frame->addView(devicePicture);
    deviceSelector = new ExpSelector(layout->getDeviceSelector(), this, makeTag("esl"), scale);
    deviceSelector->setCatalogue(artwork);
    frame->addView(deviceSelector);
}

void Editor::buildModeMenus()
{
    const char* const tags[] = {"mod1", "mod2", "mod3"};
    KMAnimatedView* menus[3] = {};
    for (std::size_t set = 0; set < 3; ++set) {
        // All three menus cover the display rect inside the controls container, so they lie over
        // the controls bar.
        menus[set] = new KMAnimatedView(layout->getDisplayRect(), layout, this, makeTag(tags[set]), scale);
        menus[set]->setCatalogue(artwork);
        controls->addView(menus[set]);
    }
    modeMenu1 = menus[0];
    modeMenu2 = menus[1];
    modeMenu3 = menus[2];
    modeMenuRequest = {0, 3, 3};
    // pedalSelector is used without a check, so it has to exist by the time buildWindow gets here.
    pedalSelector->setMenus(modeMenu1, modeMenu2, modeMenu3);
}

void Editor::buildRestoreButton()
{
    // A hidden push button; it is kept under the overlays whenever the no-connection screen is
    // shown.
    restoreButton =
        new KMTextButton(layout->getRestoreRect(), this, makeTag("RSTR"), "Restore Control Interfaces", scale,
                         kWhite, kClear, kYellow, 10, tipManager, nullptr, nullptr, nullptr, 0);
    restoreButton->setCanSee(false);
    restoreButton->setPushButton(true);
    frame->addView(restoreButton);
}

void Editor::showNoConnect(bool show)
{
    // Hiding removes each of the three views that exists and clears every pointer, so the next
    // show builds them again.
    if (!show) {
        for (CView** view : {&noConnectTitle, &noConnectManual, &noOwnerHint}) {
            if (*view)
                frame->removeView(*view);
            *view = nullptr;
        }
        return;
    }
    // Showing builds only what is missing, so repeated calls don't stack labels.
    if (!noConnectTitle) {
        // The recovery clicks are the window's that drives the devices.
        auto* title = ownsDevices ? new TrickyMovableTextLabel(getCompFrameSize(), "      Plug-in Quexo", 30,
                                                               scale, true, kWhite)
                                  : new MovableTextLabel(getCompFrameSize(), otherInstanceNotice(), 25, scale,
                                                         true, kWhite);
        title->setBackColor(alpha(kBlackCColor, 0.7));
        frame->addView(title);
        // Each piece is kept below the dialogs and notices that placeUnderOverlays lists.
        placeUnderOverlays(title);
        noConnectTitle = title;
    }
    if (ownsDevices && !noConnectManual) {
        buildManualButton();
        placeUnderOverlays(noConnectManual);
    }
    // The hint appears only in a window that doesn't own the devices, and only while no other
    // instance drives them.
    if (!ownsDevices && !noOwnerHint && !anotherInstanceDrives()) {
        buildNoOwnerHint();
        placeUnderOverlays(noOwnerHint);
    }
    if (restoreButton)
        placeUnderOverlays(restoreButton);
    qxuf.tipsToFrontRequest = 1;
}

void Editor::buildManualButton()
{
    // 8% of the frame's width and 12% of its height, anchored left, then moved right by 1.7 of its
    // own width.
    const CRect size = getSmallerRect(getCompFrameSize(), 0.08, 0.12, kAnchorLeft);
    const CRect where = CRect(size).offset(1.7 * size.getWidth(), 0);
    auto* manual = new KMSVG_Button(where, this, makeTag("man"), &artwork->pdfManual(1), kTransparentCColor,
                                    scale, tipManager, "Open Manual", nullptr, nullptr, kManualIconScale);
    manual->setPushButton(true);
    manual->setAlwaysMouseExit(true);
    const CColor on = cb(kWhite, kBlackCColor, 0.2);
    manual->setOnColor(on);
    // The off colour is the on colour with a 2% touch of yellow.
    manual->setOffColor(cb(on, kYellow, 0.02));
    frame->addView(manual);
    noConnectManual = manual;
}
