// The input page as a whole on connection and disconnection.

#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "editor/KMAnimatedView.h"
#include "editor/MIDIModes.h"
#include "editor/PageBar.h"
#include "kit/ControlTag.h"
#include "panels/sysex/QX_SysEx_View.h"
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
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMRangeControl.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTileBar.h"
#include "widgets/KMVertSlider.h"
#include "widgets/KMVerticleRangeWithMeter.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The input edits in their build order.
enum InputEdit : std::size_t { kSmooth, kRate, kDeadSize, kSensitivity, kTime, kWeight, kHiHatMin };
// 'max2' in the MIDI edits' build order.
constexpr std::size_t kMaxSetB = 5;

// Null entries are skipped, so callers may list controls that were never built.
void show(std::initializer_list<KMExt*> views, bool visible)
{
    for (KMExt* view : views)
        if (view)
            view->setCanSee(visible);
}

}  // namespace

// On connection, MODE b and the other controls that depend on the pedal type are left for the
// pedal type and modes to show.
void Editor::setControlsVisible(bool connected)
{
    showNoConnect(!connected);
    // On connection the pedal type and the modes decide the rest, MODE b among them: shown here it
    // would lie under MODE a wherever the kind has no set b.
    show({modeButtons[0], pedalSelector, senseButton, optionButtons, setBars[0], setBars[1], setBars[2],
          pedalBar},
         connected);
    if (!connected)
        show({modeButtons[1]}, false);
    if (!connected)
        hideDisconnectedControls();
    // hideDisconnectedControls has already hidden every MIDI edit. This line shows max2 again on
    // connection and keeps it hidden otherwise.
    show({midiEdits[kMaxSetB]}, connected);
}

// Besides hiding the controls, it parks a view-removal request and a firmware close issue. The
// idle pass's request block takes both.
void Editor::hideDisconnectedControls()
{
    if (pageBar)
        pageBar->setUpdateAvailable(false);
    show({pedalKindSelector,
          polaritySwitch,
          swapButton,
          instanceSelector[0],
          instanceSelector[1],
          curveBar,
          smoothingPanel,
          inputEdits[kSmooth],
          inputEdits[kRate],
          inputEdits[kDeadSize],
          inputEdits[kSensitivity],
          calibrateButton,
          hihatRange,
          curveEditor,
          inputMeter,
          smoothingButton,
          modeButtons[2],
          inputEdits[kHiHatMin],
          inputEdits[kWeight],
          inputEdits[kTime],
          weightSlider,
          ribbonRelease,
          ribbonTracking,
          gestureSwitches,
          linkButton},
         false);
    for (std::size_t set = 0; set < 3; ++set)
        show({invertButtons[set], toggleButtons[set], only127Buttons[set], realtimeSwitches[set],
              plusMinusButtons[set], sysExViews[set], inputTypeButtons[set]},
             false);
    for (KeyboardIcon* icon : keyboardIcons)
        show({icon}, false);
    for (KMStackedNumericTextEdit* edit : midiEdits)
        show({edit}, false);
    qxuf.removeViewsRequest = 1;
    qxuf.firmwareIssue = QX_FirmwareIssueClose;
}

namespace {

// Rows of kSwitchTypeRules are indexed by set, from 0 to 2.
struct SwitchTypeRule
{
    // The pedal types on which "+ / -" changes the mode the set shows.
    std::initializer_list<int> plusMinusTypes;
    // The pedal types that offer TOGGLE.
    std::initializer_list<int> toggleTypes;
    // The latch warning of the set.
    std::size_t warning;
};

const SwitchTypeRule kSwitchTypeRules[3] = {
    {{1, 3, 6, 7}, {1, 3, 5, 6, 7}, 0},
    {{3, 5, 6, 7}, {3, 6}, 1},
    {{3, 5, 6, 7}, {1, 3, 5, 6, 7}, 1},
};

bool among(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// "+ / -" turns the plain modes into their stepping forms; off, every form shows as the plain one.
int withPlusMinus(int mode, bool on)
{
    // Example: with the button on, 1 becomes 7, 2 becomes 8 and 51 becomes 52. With it off, 7 and
    // 12 become 1, 8 and 13 become 2, and 52 and 53 become 51. Any other mode is returned
    // unchanged.
    if (on) {
        switch (mode) {
        case 1:
            return 7;
        case 2:
            return 8;
        case 51:
            return 52;
        default:
            return mode;
        }
    }
    if (among(mode, {1, 7, 12}))
        return 1;
    if (among(mode, {2, 8, 13}))
        return 2;
    if (among(mode, {51, 52, 53}))
        return 51;
    return mode;
}

// The modes the device sends as an instance of a transformer: first member of each group of three.
constexpr int kTransformerGroups[] = {22, 25, 28, 31, 40};
constexpr int kInstances = 3;

constexpr float kPolarityFirstScale = 0.75f;
constexpr float kPolarityOtherScale = 0.95f;
constexpr CColor kCalibrationHandles{0, 255, 0, 255};
constexpr int32 kCalibrationWheelBits = 10;

}  // namespace

void Editor::setMom1(bool momentary)
{
    applySwitchType(0, momentary);
}

void Editor::setMom2(bool momentary)
{
    applySwitchType(1, momentary);
}

void Editor::setMom3(bool momentary)
{
    applySwitchType(2, momentary);
}

void Editor::applySwitchType(int set, bool momentary)
{
    // No picture gives type -1, which is in no rule's lists. The raw menu selection is then kept
    // and TOGGLE stays hidden.
    const auto s = static_cast<std::size_t>(set);
    const SwitchTypeRule& rule = kSwitchTypeRules[s];
    if (InputType* type = inputTypeButtons[s]) {
        type->setValue(momentary ? 1.0f : 0.0f);
        type->invalid();
    }
    const KMAnimatedView* menu = modeMenu(set);
    const int pt = pedalPicture ? pedalPicture->pedalType : -1;
    int mode = menu ? menu->selection : 0;
    if (among(pt, rule.plusMinusTypes)) {
        // The sustain pedal steps its only set with set b's button.
        const std::size_t button = set == 0 && pt == QX_SustainPedal ? 1 : s;
        const KMNewTextButton* plusMinus = plusMinusButtons[button];
        // Example: set 1 on type 6, with menu selection 1 and its plus / minus button on, works
        // with mode 7.
        mode = withPlusMinus(mode, plusMinus && plusMinus->getValue() > 0.5f);
        if (set == 0 && pt == QX_Footswitch)
            mode = MPT::handleAdjustModeForLink(static_cast<QX_PedalMode>(mode),
                                                linkButton && linkButton->getValue() > 0.5f);
    }
    show({toggleButtons[s]},
         momentary && among(pt, rule.toggleTypes) && modeSupportToggling(static_cast<QX_PedalMode>(mode)));
    // Only modes 9 and 15 touch the latch warning: it shows for a latching switch. Other modes
    // leave it as it was.
    if (mode == 9 || mode == 15)
        show({latchWarnings[rule.warning]}, !momentary);
}

void Editor::refreshPolarity()
{
    if (!polaritySwitch)
        return;
    // The first option draws its icon at 0.75 scale and the others at 0.95. An unchanged scale
    // returns before the redraw.
    const float icon = polaritySwitch->selected == 0 ? kPolarityFirstScale : kPolarityOtherScale;
    if (polaritySwitch->iconScale == icon)
        return;
    polaritySwitch->iconScale = icon;
    polaritySwitch->invalid();
}

QX_PedalMode Editor::fixTFTypes(QX_PedalMode mode, InstanceSelector* selector)
{
    // Example: mode 30 falls in group 28 as instance 2. The selector is set to 2 and 28 is
    // returned. A mode in no group comes back unchanged.
    for (const int first : kTransformerGroups) {
        const int instance = mode - first;
        if (instance < 0 || instance >= kInstances)
            continue;
        if (selector && selector->getOption() != instance) {
            // The selector names the instance in its tooltip.
            selector->setOption(instance);
            selector->invalid();
        }
        return static_cast<QX_PedalMode>(first);
    }
    return mode;
}

void Editor::setCal(bool on)
{
    // The request is reset first, so a call made directly also ends any parked request.
    calibrationRequest = QX_NoRequest;
    if (on) {
        // The range control is built at most once and only when the controls and the option strip
        // exist. Toggle and invert stay hidden while calibrating.
        if (!calibrationRange && controls && optionButtons) {
            calibrationRange = new KMRangeControl(optionButtons->getCalRangeRect(), this, makeTag("cal2"),
                                                  scale, kCalibrationHandles, tipManager, nullptr);
            controls->addView(calibrationRange);
            calibrationRange->precisionBits = kCalibrationWheelBits;
        }
        for (std::size_t set = 0; set < 3; ++set)
            show({toggleButtons[set], invertButtons[set]}, false);
    } else {
        if (calibrationRange && controls)
            controls->removeView(calibrationRange);
        // The pointer is cleared even without controls, so a later calibration builds a fresh
        // range.
        calibrationRange = nullptr;
        refreshToggleAndInvert();
    }
    // The device, pedal and sense choices and the device selector are disabled while calibration
    // runs.
    for (KMExt* view :
         std::initializer_list<KMExt*>{devicePicture, pedalSelector, senseButton, deviceSelector})
        if (view)
            view->setEnabled(!on);
}
