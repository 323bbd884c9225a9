// The control-tag dispatcher: every control of the window reports its changes here.

#include "device/firmware/FirmwareVersions.h"
#include "device/link/DeviceSends.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Paths.h"
#include "device/snapshots/SnapshotPaths.h"
#include "editor/Editor.h"
#include "editor/EditorSends.h"
#include "editor/InputPageSlots.h"
#include "editor/KMAnimatedView.h"
#include "editor/mytimer.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "platform/os/KMOS.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/ExpressionDevice.h"
#include "views/GestureSwitches.h"
#include "views/InstanceSelector.h"
#include "views/KeyboardIcon.h"
#include "views/KeyboardView.h"
#include "views/Ped.h"
#include "views/VertInd.h"
#include "widgets/KMBasicNumbericTextEdit.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMRangeBase.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMVertSlider.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace editor_sends;

// Set c reuses set a's command with sub 2.
void sendToSet(int set, unsigned char cmdA, unsigned char cmdB, float value)
{
    // Set b (index 1) has its own command and goes out without jack or sub-index. Sets a and c
    // share cmdA on the current jack and differ only in the sub-index. For example, set 2 sends
    // (cmdA, value, curJack, 2) and set 0 sends (cmdA, value, curJack, 0).
    if (set == 1)
        send(cmdB, value);
    else
        send(cmdA, value, qxuf.curJack, static_cast<unsigned char>(set == 2 ? 2 : 0));
}

// The member of a three-tag family, or -1.
int memberOf(int32 tag, const std::array<const char*, 3>& codes)
{
    // Compares the tag with makeTag of each code in order. The index of the first match is the set
    // number, 0 to 2.
    for (int i = 0; i < 3; ++i)
        if (tag == makeTag(codes[static_cast<std::size_t>(i)]))
            return i;
    // Any tag outside the family gives -1, which callers use to move on to the next family.
    return -1;
}

// Writes the mode into the local copy of the device status at the set's offset. A negative offset
// from statusOffset means the set has no slot, and nothing is stored. The mode is truncated to one
// byte.
void storeMode(int set, int mode)
{
    if (const int at = statusOffset(set); at >= 0)
        curDeviceStatus[at] = static_cast<uint8_t>(mode);
}

using input_page::kSetEdits;
// The pedal-kind tile that resets the input instead of choosing a kind.
constexpr int kResetTile = 10;
// The same text is passed when the reset is asked and again when its answer is read in
// takePedalKind.
constexpr const char* kResetQuestion = "This will reset all the settings for this input. Continue?";
// A continuous input switches its curve with the command that carries ONLY 127 for switches.
constexpr unsigned char kCmdCurveOn = QX_CmdOnly127;

// Edits that can show their number as a note name.
bool showsNotes(int32 tag)
{
    // Of the range edits, only set b's min2 and max2 are listed. Label clicks on min1, max1, min3
    // or max3 therefore go through as ordinary value changes.
    for (const char* code : {"cc", "cc2", "cc3", "min2", "max2"})
        if (tag == makeTag(code))
            return true;
    return false;
}

// "+" raises a basic mode to its stepped form; "-" brings every form back to the basic mode.
int steppedMode(int mode, bool up)
{
    // Going up only changes 1, 2 and 51, to 7, 8 and 52. Modes 12, 13 and 53 are never produced
    // here but are still brought back down. For example, 8 with "-" gives 2, and 13 with "-" also
    // gives 2. Any other mode is returned unchanged either way.
    if (up)
        return mode == 1 ? 7 : mode == 2 ? 8 : mode == 51 ? 52 : mode;
    if (mode == 7 || mode == 12)
        return 1;
    if (mode == 8 || mode == 13)
        return 2;
    if (mode == 52 || mode == 53)
        return 51;
    return mode;
}

// ONLY 127 makes sense for a set that sends on one edge and is not toggling.
bool only127Offered(int set, bool toggling)
{
    // The firmware check applies only to sets a and b; set c skips it. Set b is also offered the
    // button when set a's stored mode is 45, not only when its own is 9.
    if (toggling || (set < 2 && !qualify(2, 8, 6, 3)))
        return false;
    if (set == 1)
        return storedMode(1) == 9 || storedMode(0) == 45;
    return storedMode(set) == 9;
}

// One row per three-tag family. cmdA serves sets a and c, and cmdB serves set b, following
// sendToSet.
struct SetCommand
{
    std::array<const char*, 3> tags;
    unsigned char cmdA;
    unsigned char cmdB;
    bool endsRange;  // set a and b: followed by 102 with 0 (minimum) or 1 (maximum)
    float rangeEnd;
};

// takeSetControl walks these rows in order and the first family that holds the tag handles it.
// Rows given as plain numbers use that byte directly as the command.
constexpr SetCommand kSetCommands[] = {
    {{"mom1", "mom2", "mom3"}, QX_CmdMomentary, QX_CmdMomentarySet2, false, 0},
    {{"chan", "chn2", "chn3"}, QX_CmdChannel, 16, false, 0},
    {{"cc", "cc2", "cc3"}, QX_CmdNumber, 17, false, 0},
    {{"min1", "min2", "min3"}, 24, QX_CmdMinSet2, true, 0},
    {{"max1", "max2", "max3"}, 25, QX_CmdMaxSet2, true, 1},
    {{"inv", "inv2", "inv3"}, QX_CmdInvert, QX_CmdInvertSet2, false, 0},
    {{"NO01", "NO02", "NO03"}, QX_CmdOnly127, QX_CmdOnly127Set2, false, 0},
};

// Each tag here forwards its control's value unchanged with one command and has no other effect in
// the editor.
constexpr TagCommand kInputCommands[] = {
    {"rst", QX_CmdResetInput},
    {"smth", QX_CmdSmooth},
    {"SRC", QX_CmdRate},
    {"SCAN", QX_CmdTime},
    {"dead", 62},
    {"ssty", 63},
    {"ftr", 9},
    {"swap", 69},
};

}  // namespace

// takeAnswer runs before dispatch so that a handler such as takePedalKind can check isAnswerFor.
// The answer is cleared afterwards so it cannot be taken as the answer to a later, unrelated
// control.
void Editor::valueChanged(CControl* control)
{
    if (!control)
        return;
    takeAnswer(control);
    dispatchControl(control);
    answer = {};
}

// Each take* returns true once it has claimed the tag, which stops the chain. The order therefore
// decides ownership: plugin controls first, then set, input and selection controls, then pages.
// The panel handler is the fallback and its result is ignored.
void Editor::dispatchControl(CControl* control)
{
    const int32 tag = control->getTag();
    if (takePluginControl(tag, control))
        return;
    if (takeSetControl(tag, control) || takeInputControl(tag, control) || takeSelection(tag, control))
        return;
    if (takePageControl(tag, control))
        return;
    takePanelControl(tag, control);
}

KMAnimatedView* Editor::modeMenu(int set) const
{
    // set must be 0, 1 or 2. A null entry means that set's menu does not exist, and callers check
    // for it.
    return std::array<KMAnimatedView*, 3>{modeMenu1, modeMenu2, modeMenu3}[static_cast<std::size_t>(set)];
}

bool Editor::takeSetControl(int32 tag, CControl* control)
{
    const float v = control->getValue();
    // A click on the label of a note edit only switches between note names and numbers.
    if (showsNotes(tag) && takeNoteNameToggle(control))
        return true;
    // Table-driven families come first. The hand-written families below are tried only when no row
    // matched.
    for (const SetCommand& c : kSetCommands) {
        const int set = memberOf(tag, c.tags);
        if (set < 0)
            continue;
        sendToSet(set, c.cmdA, c.cmdB, v);
        // Only set b's min and max are followed by the range-end command. For example, "max2"
        // sends (QX_CmdMaxSet2, v) and then (QX_CmdSet2RangeEnd, 1).
        if (c.endsRange && set == 1)
            send(QX_CmdSet2RangeEnd, c.rangeEnd);
        // The momentary row also updates the editor's own momentary state for that set, with on
        // meaning a value above 0.5.
        if (c.cmdA == QX_CmdMomentary)
            (this->*(set == 0 ? &Editor::setMom1 : set == 1 ? &Editor::setMom2 : &Editor::setMom3))(v > 0.5f);
        return true;
    }
    if (const int set = memberOf(tag, {"mod1", "mod2", "mod3"}); set >= 0) {
        chooseMode(set);
        return true;
    }
    if (const int set = memberOf(tag, {"uid", "uie", "uif"}); set >= 0) {
        stepMode(set, v);
        return true;
    }
    if (const int set = memberOf(tag, {"tf1", "tf2", "tf3"}); set >= 0) {
        pickTransformerInstance(set);
        return true;
    }
    // Opening one set's mode menu fades the other two menus and releases their buttons, so at most
    // one menu stays up. The keyboard view is removed as well.
    if (const int set = memberOf(tag, {"xyz", "xyz2", "xyz3"}); set >= 0) {
        for (int other = 0; other < 3; ++other) {
            if (other == set)
                continue;
            if (KMAnimatedView* menu = modeMenu(other))
                menu->fadeOut();
            if (KMTextButton* button = modeButtons[static_cast<std::size_t>(other)])
                button->setValue(0);
        }
        if (KMAnimatedView* menu = modeMenu(set))
            v > 0.5f ? menu->fadeIn() : menu->fadeOut();
        removeKeyboard();
        return true;
    }
    // Unlike the chan row, every set here sends QX_CmdChannel with sub-index equal to the set,
    // including set b. The switch index is scaled by 1/16, so index 3 sends 0.1875. A missing
    // switch sends 0.
    if (const int set = memberOf(tag, {"real", "ream", "rean"}); set >= 0) {
        const int selected = realtimeSwitches[static_cast<std::size_t>(set)]
                                 ? realtimeSwitches[static_cast<std::size_t>(set)]->selected
                                 : -1;
        send(QX_CmdChannel, selected < 0 ? 0.0f : static_cast<float>(selected) * 0.0625f, qxuf.curJack,
             static_cast<unsigned char>(set));
        return true;
    }
    if (const int set = memberOf(tag, {"tgl1", "tgl2", "tgl3"}); set >= 0) {
        toggleSet(set, v);
        return true;
    }
    return false;
}

// Only a click on the label counts. Clearing labelClicked makes the next change from this edit a
// normal value edit again. Bit 0 of noteDisplayFlags is set on every toggle.
bool Editor::takeNoteNameToggle(CControl* control)
{
    auto* number = dynamic_cast<KMBasicNumbericTextEdit*>(control);
    if (!number || !number->labelClicked)
        return false;
    number->labelClicked = 0;
    qxuf.useNoteNumbers = !qxuf.useNoteNumbers;
    qxuf.noteDisplayFlags |= 1;
    return true;
}

// The order of steps is: update the button title and release it, close the menu, store the mode,
// send it scaled by kCommandStep, then rearrange the set. For example, mode 7 is sent as 7 *
// kCommandStep. The latched state is kept only when the chosen mode is 9.
void Editor::chooseMode(int set)
{
    KMAnimatedView* menu = modeMenu(set);
    if (!menu)
        return;
    const int mode = menu->selection;
    KMTextButton* button = modeButtons[static_cast<std::size_t>(set)];
    if (button) {
        // The zeroed buffer keeps the title terminated even if getTitle writes nothing.
        char title[MIDIModes::kTitleCapacity] = {};
        MIDIModes::getTitle(mode, title, -1);
        button->setText(title);
        button->setValue(0);
    }
    menu->fadeOut();
    storeMode(set, mode);
    sendToSet(set, QX_CmdMode, QX_CmdModeSet2, static_cast<float>(mode) * kCommandStep);
    arrangeSet(set, mode);
    modeJustChosen[static_cast<std::size_t>(set)] = 1;
    if (mode != 9)
        forgetLatch(set);
    if (button)
        button->invalid();
}

// Without a pedal picture there is no latched state to clear.
void Editor::forgetLatch(int set)
{
    if (!pedalPicture)
        return;
    pedalPicture->clearLatched(set);
    pedalPicture->invalid();
}

void Editor::arrangeSet(int set, int mode)
{
    const auto qxMode = static_cast<QX_PedalMode>(mode);
    set == 0 ? setMode1(qxMode) : set == 1 ? setMode2(qxMode) : setMode3(qxMode);
}

// The set changed may differ from the button pressed. For example, with a sustain pedal, "+" on
// button 1 with set a at mode 1 stores, arranges and sends 7 for set a on sub-index 0.
void Editor::stepMode(int button, float value)
{
    // The sustain pedal has no set b: its "+ / -" of set b acts on set a.
    const int set = button == 1 && pedalPicture && pedalPicture->pedalType == QX_SustainPedal ? 0 : button;
    const KMAnimatedView* menu = modeMenu(set);
    if (!menu)
        return;
    const int mode = steppedMode(menu->selection, value != 0);
    storeMode(set, mode);
    arrangeSet(set, mode);
    sendToSet(set, QX_CmdMode, QX_CmdModeSet2, static_cast<float>(mode) * kCommandStep);
    // The edits redrawn belong to the pressed button, not to the remapped set. In the sustain case
    // above, set b's min and max edits are redrawn.
    const auto& edits = kSetEdits[static_cast<std::size_t>(button)];
    for (const std::size_t edit : {edits.min, edits.max})
        if (KMStackedNumericTextEdit* shown = midiEdits[edit])
            shown->invalid();
}

// The mode and instance are added and wrapped to a byte before scaling. For example, 250 + 10 =
// 260 gives 4 * kCommandStep. A missing menu or selector counts as 0.
void Editor::pickTransformerInstance(int set)
{
    const KMAnimatedView* menu = modeMenu(set);
    const InstanceSelector* selector = instanceSelector[static_cast<std::size_t>(set)];
    const int mode = menu ? menu->selection : 0;
    const int instance = selector ? selector->getOption() : 0;
    sendToSet(set, QX_CmdMode, QX_CmdModeSet2, static_cast<float>((mode + instance) % 256) * kCommandStep);
}

// The ONLY 127 button is shown again or hidden according to the new toggle state, using
// only127Offered with toggling meaning a value of at least 0.5. Turning toggling off also clears
// that set's latched state. Set b additionally drives the gesture switch display.
void Editor::toggleSet(int set, float value)
{
    if (KMTextButton* only127 = only127Buttons[static_cast<std::size_t>(set)])
        only127->setCanSee(only127Offered(set, value >= 0.5f));
    sendToSet(set, QX_CmdToggle, QX_CmdToggleSet2, value);
    if (value < 0.5f)
        forgetLatch(set);
    if (set == 1)
        showGestureToggle(value != 0);
}

void Editor::showGestureToggle(bool toggles)
{
    if (!gestureSwitches)
        return;
    // Redraws only when the flag actually changes.
    if (gestureSwitches->showSwitchStates != toggles) {
        gestureSwitches->showSwitchStates = toggles;
        gestureSwitches->invalid();
    }
    if (!toggles) {
        gestureSwitches->switch1On = false;
        gestureSwitches->switch2On = false;
    }
}

namespace {

// The calibration and hi-hat ranges report which handle moved; the device gets that handle.
void sendRangeHandle(CControl* control, bool upper, unsigned char upperCmd, unsigned char lowerCmd)
{
    // A control that is not a range is ignored. The caller decides which handle moved from the
    // control's value and passes the matching command.
    const auto* range = dynamic_cast<const KMRangeBase*>(control);
    if (!range)
        return;
    upper ? send(upperCmd, range->getRangeMax()) : send(lowerCmd, range->getRangeMin());
}

}  // namespace

bool Editor::takeInputControl(int32 tag, CControl* control)
{
    const float v = control->getValue();
    for (const TagCommand& c : kInputCommands) {
        if (tag != makeTag(c.tag))
            continue;
        send(c.cmd, v);
        return true;
    }
    // The index passed to handleKeyboard is the tag's distance from kbi0's tag, so kbi3 gives 3.
    if (tag >= makeTag("kbi0") && tag <= makeTag("kbi5")) {
        handleKeyboard(tag - makeTag("kbi0"));
        return true;
    }
    switch (tag) {
    case 5:
        setCal(v > 0.5f);
        send(QX_CmdCalibrate, v);
        return true;
    case makeTag("cal2"):
        // Calibration treats a value above 0.5 as the upper handle, while hi-hat below needs at
        // least 1.0.
        sendRangeHandle(control, v > 0.5f, QX_CmdCalHigh, QX_CmdCalLow);
        return true;
    case makeTag("hht"):
        sendRangeHandle(control, v >= 1.0f, QX_CmdHiHatHigh, QX_CmdHiHatLow);
        return true;
    case makeTag("polr"):
        // The switch index is divided by 65535, so index 1 sends about 0.0000153. With no switch,
        // 0 is sent.
        send(QX_CmdPolarity, polaritySwitch ? static_cast<float>(polaritySwitch->selected) / 65535.0f : 0.0f);
        setMom1(v > 0.5f);
        refreshPolarity();
        return true;
    case makeTag("auto"):
        send(QX_CmdSense, v);
        showCurrentPedalKind();
        return true;
    // Any mode button left pressed is released and its menu faded before the pedal selector closes
    // and the type is sent.
    case makeTag("sel"):
        for (std::size_t set = 0; set < modeButtons.size(); ++set) {
            if (!modeButtons[set] || modeButtons[set]->getValue() < 0.5f)
                continue;
            modeButtons[set]->setValue(0);
            if (KMAnimatedView* menu = modeMenu(static_cast<int>(set)))
                menu->fadeOut();
        }
        showPedalSelector(false);
        send(QX_CmdPedalType, v);
        return true;
    // SQZ and TRIP both send QX_CmdHiHatHigh. Each mirrors the value into the other widget, the
    // weight slider or the weight edit, so the two stay in step.
    case makeTag("SQZ"):
        if (weightSlider) {
            weightSlider->setValue(v);
            weightSlider->invalid();
        }
        send(QX_CmdHiHatHigh, v);
        return true;
    case makeTag("TRIP"):
        if (KMStackedNumericTextEditNoArrows* weight = inputEdits[input_page::kWeight])
            weight->setValue(v);
        send(QX_CmdHiHatHigh, v);
        return true;
    case makeTag("HHT"):
        send(QX_CmdHiHatLow, v);
        if (inputMeter)
            inputMeter->setThreshold(v);
        return true;
    case makeTag("curv"):
        takeCurveEdit(v);
        return true;
    case makeTag("GSTR"):
        takeGestureSwitches(v);
        return true;
    case makeTag("rbnr"):
    // The release and tracking selectors share the same scaling: index divided by 255.
    case makeTag("rbpn"): {
        const KMMultiValueSwitch* selector = tag == makeTag("rbnr") ? ribbonRelease : ribbonTracking;
        const int selected = selector ? selector->selected : 0;
        send(tag == makeTag("rbnr") ? QX_CmdRibbonRelease : QX_CmdRibbonPosition,
             static_cast<float>(selected) / 255.0f);
        return true;
    }
    // Set a's stored mode is adjusted for the link state and then stored, arranged and sent like a
    // menu choice, on sub-index 0. With no status slot the tag is still claimed, but nothing is
    // sent.
    case makeTag("lfs"): {
        const int at = statusOffset(0);
        if (at < 0)
            return true;
        const int mode = MPT::handleAdjustModeForLink(static_cast<QX_PedalMode>(curDeviceStatus[at]), v != 0);
        storeMode(0, mode);
        arrangeSet(0, mode);
        send(QX_CmdMode, static_cast<float>(mode) * kCommandStep);
        qxuf.redrawCountdown = 1;
        return true;
    }
    case makeTag("ckbd"):
        closeKeyboard();
        return true;
    case makeTag("MORE"):
        takePedalKind(control);
        return true;
    default:
        return false;
    }
}

void Editor::takeCurveEdit(float value)
{
    if (!curveEditor)
        return;
    const CubicCurveWithWaveform& curve = *curveEditor;
    // The step number taken from the value picks which part of the curve changed. Step numbers not
    // listed are ignored.
    switch (steps(value)) {
    case 1:
        send(QX_CmdMin, curve.minimum);
        return;
    case 2:
        send(QX_CmdMax, curve.maximum);
        return;
    // Points go out as coordinate pairs: the second point uses commands 3 and 4, and the first
    // point uses commands 1 and 2.
    case 4:
        send(QX_CmdCurvePoint3, curve.second.x);
        send(QX_CmdCurvePoint4, curve.second.y);
        return;
    case 8:
        send(QX_CmdCurvePoint1, curve.first.x);
        send(QX_CmdCurvePoint2, curve.first.y);
        return;
    // Step 6 first sends 1 and then the actual curve state. Step 16 sends only the state.
    case 6:
        send(kCmdCurveOn, 1.0f);
        [[fallthrough]];
    case 16:
        send(kCmdCurveOn, curve.curveOn ? 1.0f : 0.0f);
        return;
    default:
        return;
    }
}

void Editor::takeGestureSwitches(float value)
{
    if (!gestureSwitches)
        return;
    // lastEvent 0 means an ordinary switch change, which is forwarded. Values 1 and 2 are learn
    // requests for switch 1 or 2. Any other value is ignored.
    const int learn = gestureSwitches->lastEvent;
    if (learn == 0) {
        send(QX_CmdGesture, value);
        return;
    }
    if (learn != 1 && learn != 2)
        return;
    // Learning a switch shows on set b's MIN (switch 1) or MAX (switch 2) edit.
    flashEdit(learn == 1 ? kSetEdits[1].min : kSetEdits[1].max, 1.0f);
    // The switch number is divided by 65535, as the polarity value is.
    send(QX_CmdGestureChoice, static_cast<float>(learn) / 65535.0f);
}

void Editor::takePedalKind(CControl* control)
{
    auto* selector = dynamic_cast<KMOpenTileSelector*>(control);
    if (!selector)
        return;
    // The answer to the reset question is about the reset, whatever the device's reports have
    // made the selector show since it was asked.
    if (isAnswerFor(control)) {
        // The reset goes to the device and input recorded when the question was asked, not to the
        // ones current now. Whatever the answer, the selector is put back to the pedal's kind and
        // picked is cleared.
        if (const auto input = confirmed(control, kResetQuestion, qxuf.askedAbout(true)))
            sendToVORC(QX_CmdResetInput, 1.0f, input->device, input->input, false, 0);
        showCurrentPedalKind();
        selector->picked = 0;
        return;
    }
    // A press without a pick opens the popup when none is open and closes it otherwise.
    if (!selector->picked) {
        showPedalSelector(pedalKindPopup == nullptr);
        return;
    }
    // An ordinary tile sends its tag scaled by kCommandStep, closes the popup and clears picked.
    if (selector->selectedTag != kResetTile) {
        send(QX_CmdPedalType, static_cast<float>(selector->selectedTag) * kCommandStep);
        if (pedalKindPopup)
            showPedalSelector(false);
        selector->picked = 0;
        return;
    }
    // The reset tile only asks the question. picked stays set until the answer comes back through
    // valueChanged and the branch above handles it.
    confirmed(control, kResetQuestion, qxuf.askedAbout(true));
}

void Editor::showCurrentPedalKind()
{
    showPedalKind(pedalPicture ? pedalPicture->pedalType : 0);
}

void Editor::showPedalKind(int kind)
{
    if (!pedalKindSelector)
        return;
    KMOpenTileSelector& selector = *pedalKindSelector;
    // The kinds of the pedal strip have no tile: the button shows its own picture for them.
    if (kind >= 4) {
        if (selector.selectedTag != kind)
            selector.setSelectedFromTag(kind);
        return;
    }
    // Kinds below 4 show the placeholder with no tile layer. If the selector already shows that,
    // it returns early and skips the redraw.
    selector.selectedTag = kind;
    if (selector.drawing == selector.placeholderDrawing && selector.tileLayer[0] == '\0')
        return;
    selector.drawing = selector.placeholderDrawing;
    selector.tileLayer[0] = '\0';
    selector.invalid();
}

void Editor::closeKeyboard()
{
    if (!keyboardView)
        return;
    // A slot outside the icon list skips the icon update, but the keyboard view is still detached
    // and forgotten.
    const int slot = keyboardView->getSlot();
    if (slot >= 0 && slot < static_cast<int>(keyboardIcons.size())) {
        if (KeyboardIcon* icon = keyboardIcons[static_cast<std::size_t>(slot)]) {
            icon->setKeyMap(keyboardView->getKeyMap());
            icon->setValue(0);
            icon->invalid();
        }
    }
    if (auto* parent = dynamic_cast<CViewContainer*>(keyboardView->getParentView()))
        parent->removeView(keyboardView);
    keyboardView = nullptr;
}

bool Editor::takeSelection(int32 tag, CControl* control)
{
    const float v = control->getValue();
    // Tag 106 carries the jack value itself. j0 to j3 become the index times kCommandStep, the
    // form setJack turns back into an index with steps. For example, j2 gives 2 * kCommandStep.
    if (tag == 106 || (tag >= makeTag("j0") && tag <= makeTag("j3"))) {
        closeSelectors();
        setJack(tag == 106 ? v : static_cast<float>(tag - makeTag("j0")) * kCommandStep);
        qxuf.removeViewsRequest = 3;
        return true;
    }
    if (tag == makeTag("esl")) {
        switchDevice(v);
        return true;
    }
    return false;
}

void Editor::switchDevice(float value)
{
    closeSelectors();
    qxuf.removeViewsRequest = 4;
    // Monitoring is stopped on the old device while qxuf.curDevice still names it, before it is
    // replaced below.
    if (monitorPage)
        sendToVORC(QX_CmdMonitor, 0.0f, qxuf.curDevice, 0, false, 0);
    if (devicePicture)
        for (int jack = 0; jack < 4; ++jack)
            devicePicture->clearJackFlash(jack);
    qxuf.curDevice = steps(value);
    pluginMode = 0;
    // The connect command goes to the new device with sub-index 2. autoWait is then started for
    // kAutoWaitSeconds.
    sendToVORC(QX_CmdConnect, kCommandStep, qxuf.curDevice, 2, false, 0);
    autoWait.start(kAutoWaitSeconds);
    showPedalSelector(false);
}
