// The window assembly: every view of the window, in the order they lie on top of each other.

#include "artwork/drawings/SVGPathView.h"
#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"
#include "editor/ChromeLabels.h"
#include "editor/Editor.h"
#include "editor/KMAnimatedView.h"
#include "editor/PageBar.h"
#include "editor/QXCLayout.h"
#include "editor/QXHelpStrip.h"
#include "editor/QX_Logo.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "panels/MIDIActivity.h"
#include "panels/QX_SysEx_View.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"
#include "views/GestureSwitches.h"
#include "views/InputType.h"
#include "views/InstanceSelector.h"
#include "views/KMOpttionButtons.h"
#include "views/KMSmoothingBackPanel.h"
#include "views/KeyboardIcon.h"
#include "views/Ped.h"
#include "views/PedSelector.h"
#include "views/VertInd.h"
#include "widgets/KMContainer.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTipMan.h"

#include <utility>

namespace {

constexpr CColor kLayoutGrey{127, 127, 127, 255};
constexpr CColor kFocusColour{0, 120, 215, 255};
constexpr CColor kWhite{255, 255, 255, 255};
constexpr double kDeviceAreaHeight = 0.16288;
constexpr float kTipMargin = 5.0f;
constexpr const char* kManualLink = "https://quexo.example/manual/Quexo_2.9.4.pdf#page=";

// A view of a class built from (rectangle, listener, tag, scale), added to `parent`.
template <class View>
View* place(CViewContainer* parent, const CRect& rect, IControlListener* listener, long tag, float scale)
{
    auto* view = new View(rect, listener, tag, scale);
    parent->addView(view);
    return view;
}

template <class View> void hide(View* view)
{
    if (view)
        view->setCanSee(false);
}

template <class View, std::size_t N> void hideAll(const std::array<View*, N>& views)
{
    for (View* view : views)
        hide(view);
}

}  // namespace

bool Editor::open(void* parent)
{
    PluginGUIEditor::open(parent);
    buildFrame();
    buildDeviceArea();
    buildInputPage();
    frame->addView(tipManager);

    showNoConnect(true);
    if (qxuf.numDevices != 0 && ownsDevices) {
        connectedShown = 0;
        qxuf.connectedRequest = 1;
        showNoConnect(false);
    }
    hideInputPage();

    midiActivity = place<MIDIActivity>(frame, layout->getMIDIActivity(CRect()), this, makeTag("devs"), scale);
    midiActivity->setCanSee(false);
    qxuf.editorReady = true;

    buildModeMenus();
    frame->changeViewZOrder(helpView, frame->getNbViews() - 1);
    assignManualPages();

    HID_Platform::Get()->autoScan = true;
    qxuf.editorOpen = 1;
    qxuf.editorReady = true;
    return true;
}

void Editor::buildFrame()
{
    auto* newFrame = new CFrame(CRect(0, 0, rect.right, rect.bottom));
    newFrame->setFocusColor(kFocusColour);
    openFrame(newFrame);

    const CRect editorRect = getEditorSize();
    layout = new QXCLayout(editorRect, scale, kLayoutGrey);
    frame->addView(layout);
    layout->calcDisplay();
    jackEditorRect =
        getSmallerRect(editorRect, 1, 0.79, kAnchorTop).offset(0, 0.225 * editorRect.getHeight());

    artwork = new SVGPathView(CRect(0, 0, 1, 1), 1.0f);
    frame->addView(artwork);

    tipManager = new KMTipMan(CRect(0, 0, 1, 1), scale);
    tipManager->setMargin(kTipMargin);

    auto* strip = new QXHelpStrip(CRect(0, 0, 60 * scale, 25 * scale), scale, artwork);
    strip->setManualLink(kManualLink);
    strip->setCanSee(false);
    frame->addView(strip);
    frame->setHelpView(strip);
    helpView = strip;
}

void Editor::buildDeviceArea()
{
    logo = place<QX_Logo>(frame, layout->getLogo(), this, makeTag("logo"), scale);

    controls = new KMContainer(layout->getControlsSpace(), scale, this, tipManager);
    controls->setBackgroundColor(kTransparentCColor);
    frame->addView(controls);
    layout->setControls(controls);

    pageBar = place<PageBar>(frame, layout->getPageBarRect(), this, 0, scale);

    const CRect deviceArea = getSmallerRect(layout->getViewSize(), 1, kDeviceAreaHeight, kAnchorTopLeft);
    devicePicture =
        place<ExpressionDevice>(frame, getSmallerRect(deviceArea, 0.4, 0.8, kAnchorCentre), this, 106, scale);
    deviceSelector = place<ExpSelector>(frame, layout->getDeviceSelector(), this, makeTag("esl"), scale);
}

void Editor::buildInputPage()
{
    const QXCLayout& l = *layout;
    const CRect display = l.getDisplayRect();
    optionButtons = place<KMOpttionButtons>(controls, getSmallerRect(display, 1, 0.125, kAnchorBottom), this,
                                            makeTag("oo"), scale);

    const std::pair<const char*, CRect> inputTypes[] = {
        {"mom1", l.getIn1()}, {"mom2", l.getIn2()}, {"mom3", l.TS_getIn3()}};
    for (std::size_t set = 0; set < std::size(inputTypes); ++set) {
        const auto& [tag, where] = inputTypes[set];
        inputTypeButtons[set] = place<InputType>(controls, where, this, makeTag(tag), scale);
        inputTypeButtons[set]->flag = 1;
    }
    inputTypeButtons[2]->setCanSee(false);

    const std::pair<const char*, CRect> instances[] = {
        {"tf1",
         getSmallerRect(getSmallerRect(l.getMode(), 0.98, 1, kAnchorCentre), 0.05, 1, kAnchorTopRight)},
        {"tf2",
         getSmallerRect(getSmallerRect(l.getMode2(), 0.98, 1, kAnchorCentre), 0.1, 1, kAnchorTopRight)},
        {"tf3", l.getIncDecRect(6, 2)}};
    for (std::size_t set = 0; set < std::size(instances); ++set) {
        const auto& [tag, where] = instances[set];
        instanceSelector[set] = place<InstanceSelector>(controls, where, this, makeTag(tag), scale);
    }
    instanceSelector[1]->setCanSee(false);
    instanceSelector[2]->setCanSee(false);

    pedalPicture = place<Ped>(controls, l.getPedalSize(0), this, 0, scale);
    pedalSelector = place<PedSelector>(controls, l.getPresetSelector(), this, makeTag("sel"), scale);
    smoothingPanel = place<KMSmoothingBackPanel>(controls, l.getSmoothingBack(), this, 0, scale);
    curveEditor = place<CubicCurveWithWaveform>(controls, l.getCurve(true), this, makeTag("curv"), scale);
    // Beside the curve editor until the pedal kind places it.
    const CRect curve = l.getCurve(true);
    const CRect meter(curve.right, curve.top, curve.right + 0.04 * curve.getWidth(), curve.bottom);
    inputMeter = place<VertInd>(controls, meter, this, 0, scale);
    gestureSwitches = place<GestureSwitches>(controls, l.getGestureRect(), this, makeTag("GSTR"), scale);
    gestureSwitches->setCanSee(false);

    for (int set = 0; set < 2; ++set) {
        latchWarnings[set] =
            new KMTextLabel(l.getLatchWarning(set), "Not properly supported using a latching pedal.", 8,
                            scale, false, kWhite);
        keyboardWarnings[set] = new KMTextLabel(
            l.getLatchWarning(set), "Warning: Keyboard interface is disabled.", 8, scale, false, kWhite);
    }
    for (KMTextLabel* label :
         {latchWarnings[0], latchWarnings[1], keyboardWarnings[0], keyboardWarnings[1]}) {
        controls->addView(label);
        label->setCanSee(false);
    }

    const CRect sysExSize = getSmallerRect(display, 0.32, 0.1, kAnchorTopLeft);
    const char* const sysExTags[] = {"sysx", "sysy", "sysz"};
    for (std::size_t set = 0; set < sysExViews.size(); ++set) {
        const CRect where = CRect(sysExSize).offset(0, sysExSize.getHeight());
        sysExViews[set] = place<QX_SysEx_View>(controls, where, this, makeTag(sysExTags[set]), scale);
        sysExViews[set]->setCanSee(false);
    }

    for (int icon = 0; icon < static_cast<int>(keyboardIcons.size()); ++icon) {
        const CRect where = l.getKeyboardIcon(icon / 2, icon < 4 ? 3 : 6, 15, icon % 2 == 1);
        const long tag = makeTag("kbi0") + icon;
        keyboardIcons[static_cast<std::size_t>(icon)] =
            place<KeyboardIcon>(controls, where, this, tag, scale);
    }
}

void Editor::hideInputPage()
{
    hideAll(keyboardIcons);
    hideAll(inputTypeButtons);
    hide(optionButtons);
    hide(inputMeter);
    hide(pedalSelector);
    hide(curveEditor);
    hide(smoothingPanel);
    hideAll(instanceSelector);
    hide(gestureSwitches);
    hide(pedalPicture);
}

void Editor::buildModeMenus()
{
    const char* const tags[] = {"mod1", "mod2", "mod3"};
    KMAnimatedView* menus[3] = {};
    for (std::size_t set = 0; set < 3; ++set)
        menus[set] =
            place<KMAnimatedView>(controls, layout->getDisplayRect(), this, makeTag(tags[set]), scale);
    modeMenu1 = menus[0];
    modeMenu2 = menus[1];
    modeMenu3 = menus[2];
    modeMenuRequest = {0, 3, 3};
    pedalSelector->setMenus(modeMenu1, modeMenu2, modeMenu3);
}

void Editor::assignManualPages()
{
    pedalSelector->manualPage = 8;
    curveEditor->manualPage = 10;
    for (InstanceSelector* selector : instanceSelector)
        selector->manualPage = 23;
}

void Editor::showNoConnect(bool show)
{
    if (!show) {
        for (CView** view : {&noConnectTitle, &noConnectManual}) {
            if (*view)
                frame->removeView(*view);
            *view = nullptr;
        }
        return;
    }
    if (noConnectTitle)
        return;
    const char* text = ownsDevices ? "      Plug-in Quexo" : "The plugin version is already running.";
    auto* title =
        new TrickyMovableTextLabel(getCompFrameSize(), text, ownsDevices ? 30 : 25, scale, true, kWhite);
    title->setBackColor(alpha(kBlackCColor, 0.7));
    frame->addView(title);
    noConnectTitle = title;
    qxuf.tipsToFrontRequest = 1;
}
