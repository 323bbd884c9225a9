// Position and event reports: a moving pedal moves its pictures, readouts and meters, flashes what
// its message passed through, and can make its input the current one.

#include "device/firmware/FirmwareVersions.h"
#include "device/model/PluginLink.h"
#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "editor/EditorSends.h"
#include "editor/InputPageSlots.h"
#include "editor/KMAnimatedView.h"
#include "editor/PageBar.h"
#include "editor/mytimer.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/transformer/QXC_Transformer.h"
#include "views/ExpressionDevice.h"
#include "views/GestureSwitches.h"
#include "views/KeyboardIcon.h"
#include "views/Ped.h"
#include "views/VertInd.h"
#include "widgets/KMBasicMeter.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr CColor kTransformerOrange{255, 183, 0, 255};
// Kind bits of an event.
constexpr std::uint8_t kMoved = 0x01;
constexpr std::uint8_t kNoActivity = 0x02;
constexpr std::uint8_t kSynthetic = 0x04;
constexpr std::uint8_t kReleased = 0x0C;
constexpr std::uint8_t kEdge = 0x08;
constexpr std::uint8_t kFirstSlot = 0x10;
constexpr std::uint8_t kSlots = 0x70;
// Modes in this list make showOnPedal use set a's mode for every set of the input and write all
// values into readout 0.
constexpr int kLinkedModes[] = {12, 13, 17, 28, 29, 30, 44, 53};
constexpr int kGestureMode = 45;
constexpr int kDualCCMode = 9;
constexpr int kKeyStrokeMode = 14;
constexpr int kDualKeyStrokeMode = 15;
constexpr int kChannelJumpMode = 20;
constexpr int kUnknownPedal = 8;
using input_page::kSetEdits;

// Linear search, so the tables it is given stay small; the array size comes from the argument's
// type.
template <std::size_t N> bool isIn(int mode, const int (&modes)[N])
{
    return std::find(std::begin(modes), std::end(modes), mode) != std::end(modes);
}

bool isHiHatMode(int mode)
{
    return mode == 10 || mode == 11;
}

bool isOnOffMode(int mode)
{
    return mode >= 22 && mode <= 24;
}

bool isChannelMode(int mode)
{
    return mode == 16 || mode == 17 || mode == kChannelJumpMode;
}

bool isSwitchKind(int t)
{
    return t == QX_SustainPedal || t == QX_Footswitch || t == QX_RotaryEncoder || t == QX_TripleFootswitch;
}

// The value a readout prints for mode m: the 14-bit value in the wide modes, none for channels.
int readoutValue(int m, const HIDEvent& e)
{
    if (m > 54)
        return e.value;
    if (m == 4 || m == 21 || m == 49 || m == 54)
        return e.valueHigh << 8 | e.value;
    if (isChannelMode(m))
        return -1;
    return e.value;
}

// The mode of message set s of input j as the device state keeps it.
int modeOf(int j, int s)
{
    // Sets a and b sit in pairs from index 28 and set c in a run from 44. For example, input 1 set
    // b reads index 31, and input 1 set c reads index 45.
    return curDeviceStatus[s == 2 ? 44 + j : 28 + 2 * j + s];
}

float clampUnit(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// One event as the steps read it.
struct PositionStep
{
    HIDEvent event;
    int j = 0;             // input
    int s = 0;             // message set
    int m = 0;             // the set's mode
    int t = 0;             // pedal type of the input's jack view
    int o = 0;             // readout value
    int k = 0;             // position index
    float R = 0;           // position value
    bool indexed = false;  // k names a position the pictures have
    bool toggles = false;  // set s has TOGGLE on
};

// Nothing is shown until the pedal type is known. Gesture-state events stop after the gesture
// switches are updated, before any readout or activity. The order below matters: placeEvent fills
// k, R and indexed, which the jack picture, showOnPedal and showMeters all read.
void Editor::processPosEvent(const HIDEvent& event, int device)
{
    if (awaitingPedalType)
        return;
    PositionStep p;
    p.event = event;
    p.j = event.input();
    // Inputs above 3 are read as set a whatever set the event names.
    p.s = p.j > 3 ? 0 : event.set();
    p.m = modeOf(p.j, p.s);
    p.t = devicePicture && hasJackView(p.j) ? devicePicture->getJackType(p.j) : kUnknownPedal;
    // Any jack type outside 0..kUnknownPedal is treated as unknown, so the switch in placeEvent
    // falls to its default and `live` stays false.
    if (p.t < 0 || p.t > kUnknownPedal)
        p.t = kUnknownPedal;
    p.toggles = isToggled(p.s);

    if (event.kind == HIDEvent::GestureState) {
        showGestureStates(p);
        return;
    }
    // Sets b and c share the second mode menu. While that menu shows a channel mode, the readout
    // value is forced to 0 rather than the -1 readoutValue would give.
    const KMAnimatedView* menu = modeMenu(p.s == 0 ? 0 : 1);
    p.o = menu && isChannelMode(menu->selection) ? 0 : readoutValue(p.m, event);
    if (!(event.kind & kNoActivity))
        flashActivity(p);
    placeEvent(p, device == qxuf.curDevice);
    if (device == qxuf.curDevice && devicePicture && hasJackView(p.j) && p.indexed) {
        // The piano picture orders its pedals differently from the event's index: k 0 draws pedal
        // 2, k 1 draws pedal 0 and k 2 draws pedal 1.
        const int index = p.t == QX_PianoPedals ? (p.k == 0 ? 2 : p.k - 1) : p.k;
        devicePicture->setJackPosition(p.j, index, p.R);
        // kReleased covers both the 0x04 and 0x08 bits, so either bit marks the jack as released.
        devicePicture->setJackReleased(p.j, (event.kind & kReleased) != 0);
    }
    // On these pages the pedal picture, meters and input following are left alone; only the jack
    // picture and activity flashes above run.
    if (monitorPage || transformerPage || presetPage || routingPage)
        return;
    const bool live = device == qxuf.curDevice && p.j == qxuf.curJack && p.t < kUnknownPedal && p.indexed;
    if (live) {
        showOnPedal(p);
        showMeters(p);
    }
    followMovedInput(p.j, event, p.toggles);
}

bool Editor::isToggled(int set) const
{
    // The set indexes toggleButtons unchecked, so callers must pass a set the array has. A missing
    // button counts as not toggled.
    const KMTextButton* toggle = toggleButtons[static_cast<std::size_t>(set)];
    return toggle && toggle->getValue() > 0.5f;
}

void Editor::showGestureStates(const PositionStep& p)
{
    if (p.m != kGestureMode || !gestureSwitches || !gestureSwitches->showSwitchStates)
        return;
    // Bit 0 of the value is the first gesture switch and bit 1 the second. The view is redrawn
    // only when either one changes.
    const bool first = (p.event.value & 0x01) != 0;
    const bool second = (p.event.value & 0x02) != 0;
    if (gestureSwitches->switch1On == first && gestureSwitches->switch2On == second)
        return;
    gestureSwitches->switch1On = first;
    gestureSwitches->switch2On = second;
    gestureSwitches->invalid();
}

void Editor::flashActivity(const PositionStep& p)
{
    // Each transformer slot has one kind bit from 0x10 upward, for example slot 1 tests 0x20. An
    // event may flash several slots at once.
    for (int slot = 0; slot < kTransformerInstances; ++slot) {
        if (!(p.event.kind & (kFirstSlot << slot)))
            continue;
        if (pageBar)
            pageBar->flashTransformer(kTransformerOrange);
        if (transformerPage) {
            transformerPage->flashSendToggle(p.j, kTransformerOrange);
            transformerPage->setActive(slot, kTransformerOrange);
        }
    }
    if (routingPage)
        routingPage->flashRow(p.j, (p.event.kind & kSlots) != 0);
}

void Editor::placeEvent(PositionStep& p, bool currentDevice)
{
    const HIDEvent& e = p.event;
    const float level = e.level / 255.0f;
    p.k = p.s;
    p.R = 0;
    // Events from other devices keep k equal to the set and R at 0, and only their index decides
    // `indexed`.
    if (currentDevice) {
        switch (p.t) {
        case QX_ExpressionPedal:
        case QX_HiHatPedal:
        case QX_Ribbon:
            p.R = level;
            break;
        case QX_SustainPedal:
        case QX_Footswitch:
        case QX_TripleFootswitch:
            p.k = e.index;
            p.R = e.velocity;
            break;
        case QX_RotaryEncoder:
            p.k = e.index;
            // A rotary encoder at index 0 reports its level; at other indexes it reports velocity.
            p.R = e.index ? static_cast<float>(e.velocity) : level;
            break;
        case QX_PianoPedals:
            p.k = p.s == 0 ? 0 : e.index;
            p.R = p.s == 0 ? level : static_cast<float>(e.velocity);
            break;
        default:
            break;
        }
        // Hi-hat modes override whatever the type gave with the 7-bit value, so 127 maps to 1.
        if (isHiHatMode(p.m))
            p.R = e.value / 127.0f;
    }
    // The piano pedals' sets b and c name their pedal 1 or 2; every other index is 0-2.
    const bool pianoSwitch = p.t == QX_PianoPedals && p.s != 0;
    p.indexed = pianoSwitch ? p.k == 1 || p.k == 2 : p.k >= 0 && p.k <= 2;
}

void Editor::writeReadout(int index, const char* text)
{
    Ped::Text& readout = pedalPicture->readoutTexts[static_cast<std::size_t>(index)];
    // The copy is cut to the fixed buffer and always ends in a terminator.
    std::snprintf(readout.data(), readout.size(), "%s", text);
    pedalPicture->invalid();
}

void Editor::writeReadout(int index, int value)
{
    // Channel modes have no value to print.
    if (value == -1)
        return;
    // Twelve bytes hold any 32-bit int with its sign and terminator.
    char text[12];
    std::snprintf(text, sizeof text, "%d", value);
    writeReadout(index, text);
}

void Editor::writeLabel(int index, const char* text)
{
    Ped::Text& label = pedalPicture->labels[static_cast<std::size_t>(index)];
    std::snprintf(label.data(), label.size(), "%s", text);
    pedalPicture->invalid();
}

void Editor::showOnPedal(const PositionStep& p)
{
    if (!pedalPicture)
        return;
    // Reads set a's mode directly, even when the event came from set b or c.
    const int setAMode = curDeviceStatus[28 + 2 * p.j];
    const bool single = isIn(setAMode, kLinkedModes);
    const int mode = single ? setAMode : p.m;
    const float R = p.R;
    auto setPosition = [&](int index) {
        pedalPicture->setPosition(static_cast<unsigned char>(index), R, true);
    };
    // A linked mode shows one readout for every pedal.
    auto readout = [&](int index) { return single ? 0 : index; };

    // Continuous pedals and the piano's set a use the position and readout of their own index. For
    // the piano set a, that is always index 2. Hi-hat modes feed the waveform instead of the input
    // meter, and only for events with activity.
    if (isContinuousPedalType(p.t) || (p.t == QX_PianoPedals && p.k == 0)) {
        const bool pianoSetA = p.t == QX_PianoPedals;
        setPosition(pianoSetA ? 2 : p.k);
        writeReadout(pianoSetA ? 2 : readout(p.k), p.o);
        if (!isHiHatMode(p.m)) {
            if (inputMeter) {
                PedalData data;
                data.flags = (p.event.kind & kNoActivity) ? 0 : p.event.kind;
                data.level1 = p.event.level;
                data.level2 = p.event.index;
                data.level3 = p.event.velocity;
                inputMeter->setValue(data);
            }
        } else if (!(p.event.kind & kNoActivity))
            waveformValue = R;
        return;
    }
    const bool piano = p.t == QX_PianoPedals;
    // The piano pedals' sets b and c draw pedals 0 and 1 of the picture.
    const int index = piano ? p.k - 1 : p.k;
    // In these piano modes the pedal moves but no readout is written.
    if (piano && (mode == 12 || mode == 13 || mode == 17)) {
        setPosition(index);
        return;
    }
    if (isOnOffMode(mode)) {
        setPosition(index);
        writeReadout(readout(index), p.o ? "ON" : "OFF");
        return;
    }
    if (mode == kDualCCMode) {
        if (modeSupportToggling(static_cast<QX_PedalMode>(kDualCCMode)) && p.toggles) {
            // With toggling, bit 0 of the value picks the readout's 127 or 0 and bit 1 picks the
            // label's.
            writeReadout(readout(index), (p.o & 1) ? "127" : "0");
            writeLabel(readout(index), (p.o & 2) ? "127" : "0");
            setPosition(index);
            return;
        }
        setPosition(index);
        writeReadout(readout(index), p.o);
        return;
    }
    if (mode == kChannelJumpMode) {
        // The piano's pedals and switches past the first read the channel edit of set a and write
        // readout 0. Switch index 0 reads set b's edit and writes readout 1. An edit value of 1.0
        // prints as channel 127.
        const bool setA = piano || p.k != 0;
        if (const KMStackedNumericTextEdit* edit = midiEdits[kSetEdits[setA ? 0 : 1].channel];
            edit && edit->edit)
            if (const int channel = static_cast<int>(edit->edit->getValue() * 127); channel != -1)
                writeReadout(setA ? 0 : 1, channel);
        // Unlike the other branches, the piano here positions pedal k, not k - 1.
        setPosition(piano ? p.k : index);
        return;
    }
    // The TOGGLE that latches this pedal: set k for switches, sets a and b for the piano's pedals 1, 2.
    const bool latched = p.m == kDualCCMode && isToggled(piano ? p.k - 1 : p.k);
    // The label is cleared unless this dual-CC pedal's TOGGLE is on.
    if (!latched) {
        const int label = piano ? (p.k == 1 ? 0 : 1) : (p.k == 0 ? 0 : 1);
        writeLabel(label, "");
    }
    setPosition(index);
    writeReadout(readout(index), p.o);
}

void Editor::showMeters(const PositionStep& p)
{
    const HIDEvent& e = p.event;
    // The piano's pedals 1 and 2 count as switches, like the switch pedal types.
    const bool switchLike = isSwitchKind(p.t) || (p.t == QX_PianoPedals && p.k != 0);
    if (switchLike && (e.kind & kEdge) && p.m == kDualCCMode)
        flashNearerEdit(p);
    if (p.m == kDualKeyStrokeMode && (e.kind & kEdge))
        flashKeyIcon(2 * p.k + (p.o / 127.0f >= 1 ? 1 : 0));
    else if (p.m == kKeyStrokeMode)
        flashKeyIcon(2 * p.k);
    if (!switchLike) {
        if (isHiHatMode(p.m))
            showHit(e);
        else if (p.m == kGestureMode && e.velocity != 127 && gestureSwitches) {
            // Velocities up to 127 give a value from -1 to 0. The strength returned picks the max
            // edit (2), the min edit (1) or neither.
            const int strength = gestureSwitches->setVelocity((e.velocity - 127) / 127.0f);
            if (strength == 2)
                flashEdit(kSetEdits[1].max, 1.0f);
            else if (strength == 1)
                flashEdit(kSetEdits[1].min, 1.0f);
        }
    }
    // Runs for every live event, after any meter data showOnPedal gave.
    if (inputMeter)
        inputMeter->setLevel(p.R);
}

void Editor::flashNearerEdit(const PositionStep& p)
{
    const auto set = static_cast<std::size_t>(p.k);
    bool useMax = false;
    // With TOGGLE on, bit 2 of the value picks the edit. Otherwise the edit whose value is nearer
    // the readout wins, and ties go to the maximum. For example, a value of 64 with min 0 and max
    // 1 flashes the maximum.
    if (modeSupportToggling(static_cast<QX_PedalMode>(kDualCCMode)) && isToggled(p.k))
        useMax = (p.event.value & 0x04) != 0;
    else {
        const KMStackedNumericTextEdit* minimum = midiEdits[kSetEdits[set].min];
        const KMStackedNumericTextEdit* maximum = midiEdits[kSetEdits[set].max];
        if (!minimum || !maximum || !minimum->edit || !maximum->edit)
            return;
        const float target = p.o / 127.0f;
        useMax =
            std::fabs(maximum->edit->getValue() - target) <= std::fabs(minimum->edit->getValue() - target);
    }
    flashEdit(useMax ? kSetEdits[set].max : kSetEdits[set].min, 1.0f);
}

void Editor::flashKeyIcon(int icon)
{
    // Out-of-range icons and empty slots are ignored.
    if (icon < 0 || icon >= static_cast<int>(keyboardIcons.size()))
        return;
    if (KeyboardIcon* key = keyboardIcons[static_cast<std::size_t>(icon)])
        key->flash();
}

void Editor::showHit(const HIDEvent& e)
{
    // The index carries the hit strength over 255. It is kept in lastHitVelocity so that the later
    // event with velocity bit 0x08 can flash the maximum edit once at that strength, then clear
    // it.
    if (e.index != 0 && !(e.kind & kNoActivity)) {
        const float v = clampUnit(e.index / 255.0f);
        if (KMStackedNumericTextEditNoArrows* weight = inputEdits[input_page::kWeight];
            weight && weight->meter)
            weight->meter->setMeter(v);
        lastHitVelocity = v;
        if (inputMeter)
            inputMeter->setHit(v);
        const KMStackedNumericTextEditNoArrows* threshold = inputEdits[input_page::kHiHatMin];
        // The minimum edit flashes only for hits above the hi-hat threshold's value.
        if (threshold && threshold->edit && v > threshold->edit->getValue()) {
            flashEdit(kSetEdits[1].min, v);
            waveformValue = v;
        }
    }
    if (!(e.kind & kNoActivity) && (e.velocity & 0x08) && lastHitVelocity != 0) {
        flashEdit(kSetEdits[1].max, lastHitVelocity);
        lastHitVelocity = 0;
    }
}

void Editor::followMovedInput(int j, const HIDEvent& e, bool toggles)
{
    // An event with the moved bit counts unless it has no activity. Otherwise it must be neither
    // inactive nor synthetic, and its set must not be toggled.
    const bool moved =
        (e.kind & kMoved) ? !(e.kind & kNoActivity) : !(e.kind & (kNoActivity | kSynthetic)) && !toggles;
    // Input is not followed while a sync request is pending or the first mode menu is open.
    if (!moved || qxuf.devicesToSync != QX_NoRequest || (modeMenu1 && modeMenu1->open) || !mayFollowInput(j))
        return;
    qxuf.curJack = j;
    if (PluginLink* model = pluginModel())
        model->updatePointers();
    announceInput(j);
    autoWait.restart();
}

void Editor::processPos(const PositionReport& report, int)
{
    if (awaitingPedalType)
        return;
    for (int i = 0; i < report.count; ++i) {
        const HIDEvent& e = report.events[static_cast<std::size_t>(i)].event;
        const int j = e.input();
        // This report knows two sets only, from bit 0 of inputSet. The other set's argument is
        // passed as -1.
        const int set = e.inputSet & 1;
        if (j == qxuf.curJack && pedalPicture) {
            const float shown = oldPositionValue(set, e);
            pedalPicture->setValue(set == 0 ? shown : -1, set == 1 ? shown : -1, true);
        }
        followMovedInput(j, e, isToggled(set));
    }
}

float Editor::oldPositionValue(int set, const HIDEvent& e)
{
    const KMAnimatedView* menu = modeMenu(set);
    const int mode = menu ? menu->selection : 0;
    const float seven = e.value / 127.0f;
    // Channel values 1 to 16 map onto 0 to 1: 1 gives 0 and 16 gives 1.
    const float channel = clampUnit((e.value - 1) / 15.0f);
    if (mode == kChannelJumpMode) {
        const KMStackedNumericTextEdit* minimum = midiEdits[kSetEdits[set].min];
        const KMStackedNumericTextEdit* maximum = midiEdits[kSetEdits[set].max];
        // Without both edits the 7-bit value is used. With both, the value snaps to the nearer of
        // minimum and maximum, with ties going to the maximum.
        if (!minimum || !maximum || !minimum->edit || !maximum->edit)
            return seven;
        const float low = minimum->edit->getValue();
        const float high = maximum->edit->getValue();
        return std::fabs(high - seven) <= std::fabs(low - seven) ? high : low;
    }
    if (set == 1)
        return mode == 16 ? channel : seven;
    // Modes 4 and 21 on the first set use the full 14-bit range, so 16383 maps to 1.
    if (mode == 4 || mode == 21)
        return clampUnit(e.value14() / 16383.0f);
    if (mode == 16 || mode == 17)
        return channel;
    // Hi-hat modes also feed the waveform as a side effect of reading the value.
    if (isHiHatMode(mode))
        waveformValue = seven;
    return seven;
}
