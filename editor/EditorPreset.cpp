// An input's settings record loaded into the input page's controls.
//
// The record holds three groups of message fields, A, B and C. The page's message sets show them
// as A, B for most pedals, as A, B, C for the three-button footswitch and as B, C, A for the
// piano pedals, whose first set is the sustain pedal.

#include "device/firmware/FirmwareVersions.h"
#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "editor/EditorSends.h"
#include "editor/InputPageSlots.h"
#include "editor/MIDIModes.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/ExpressionDevice.h"
#include "views/GestureSwitches.h"
#include "views/KeyboardIcon.h"
#include "views/KeyboardView.h"
#include "views/Ped.h"
#include "views/VertInd.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMVertSlider.h"
#include "widgets/KMVerticleRangeWithMeter.h"

#include <algorithm>
#include <cstdio>

// How a record form shows on the page.
struct RecordForm
{
    int sets;  // message sets shown
    int kind;  // message set i shows the record group messageSetIndex(kind, i)
    int keyIcons;
    bool general;     // curve, hi-hat, smoothing and firmware labels
    int channelSpan;  // a channel byte c shows as (c - 1) / channelSpan; 0: by firmware
};

namespace {

constexpr float kFull16 = 65535.0f;
constexpr float kFullHiHat = 1023.0f;
constexpr float kFull8 = 255.0f;
constexpr float kLastChannel = 16.0f;
// Byte 5 beside the set flags: the curve switch and, before firmware 2.8, the smoothing switch share
// set A's and set B's ONLY 127 bits; set B's toggle also shows on the gesture switches.
constexpr std::uint8_t kCurveOnBit = 0x04;
constexpr std::uint8_t kSmoothingBit = 0x08;
constexpr std::uint8_t kSetBToggleBit = 0x20;
constexpr CColor kGainMeter{255, 0, 0, 255};
constexpr CColor kTravelMeter{127, 127, 127, 255};

// One group of message fields, with its flags moved to set A's bit positions.
struct RecordSet
{
    int channel;
    int number;
    int mode;
    std::uint8_t flags;  // PedalMem3::Flags
    std::uint16_t min;
    std::uint16_t max;

    bool has(PedalMem3::Flags flag) const { return (flags & flag) != 0; }
};

// A mode byte keeps its low six bits; a value past the catalogue reads as mode 1.
int modeOf(std::uint8_t byte)
{
    const int mode = byte & 0x3F;
    return mode > QX_LastPedalMode ? 1 : mode;
}

RecordSet recordSet(const PedalMem3& r, int group)
{
    constexpr std::uint8_t kSetAMasks = 0x55;
    if (group == 0)
        return {r.channel1, r.number1, modeOf(r.mode1), static_cast<std::uint8_t>(r.flags & kSetAMasks),
                r.min1,     r.max1};
    if (group == 1)
        return {r.channel2,      r.number2,
                modeOf(r.mode2), static_cast<std::uint8_t>((r.flags >> 1) & kSetAMasks),
                r.min2,          r.max2};
    const std::uint8_t* c = r.set3Bytes();
    return {c[0],           c[1], modeOf(c[2]), static_cast<std::uint8_t>(c[3] & kSetAMasks), readLE16(c + 4),
            readLE16(c + 6)};
}

constexpr RecordForm kGeneralForm{2, QX_ExpressionPedal, 4, true, 0};
constexpr RecordForm kFootswitchForm{3, QX_TripleFootswitch, 6, false, 16};
constexpr RecordForm kPianoForm{3, QX_PianoPedals, 4, false, 16};

using namespace input_page;

float unit(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

void show(KMCombinationTextEdit* edit, float value)
{
    if (edit && edit->edit)
        edit->edit->setValue(unit(value));
}

void show(KMStackedNumericTextEditNoArrows* edit, float value)
{
    if (edit)
        edit->setValue(unit(value));
}

void setOn(CControl* button, bool on)
{
    if (button)
        button->setValue(on ? 1.0f : 0.0f);
}

void relabel(KMStackedNumericTextEditNoArrows* edit, const char* text)
{
    if (!edit)
        return;
    std::snprintf(edit->labelText, sizeof edit->labelText, "%s", text);
    if (edit->label)
        edit->label->setText(text);
}

void recolour(KMStackedNumericTextEditNoArrows* edit, CColor colour)
{
    if (edit && edit->meter)
        edit->meter->setDrawColor(colour);
}

bool isStepped(int mode)
{
    return mode == 7 || mode == 8;
}

bool latches(const RecordSet& set)
{
    return set.mode == 9 && set.has(PedalMem3::Toggle);
}

}  // namespace

void Editor::processPreset(int pedalType, const PedalMem3& record)
{
    if (pedalType == QX_TripleFootswitch)
        loadRecord(record, kFootswitchForm);
    else if (pedalType == QX_PianoPedals)
        loadRecord(record, kPianoForm);
    else
        loadRecord(record, kGeneralForm);
}

void Editor::loadRecord(const PedalMem3& record, const RecordForm& form)
{
    std::array<RecordSet, 3> groups{recordSet(record, 0), recordSet(record, 1), recordSet(record, 2)};
    std::array<RecordSet, 3> shown{};
    for (int set = 0; set < form.sets; ++set)
        shown[static_cast<std::size_t>(set)] =
            groups[static_cast<std::size_t>(messageSetIndex(form.kind, set))];

    modeJustChosen[0] = modeJustChosen[1] = 1;
    // The record a rebuild's re-sync brings is the input's as the window showed it: nothing closes.
    const bool resync = takeResyncRecord();
    if (qxuf.removeViewsRequest == 0 && !resync)
        qxuf.removeViewsRequest = 2;
    if (devicePicture)
        devicePicture->setCurrent(qxuf.curJack);

    const bool maxMessage = qualify(2, 5, -1, -1);
    const float span = form.channelSpan ? static_cast<float>(form.channelSpan) : (maxMessage ? 16.0f : 15.0f);
    for (int set = 0; set < form.sets; ++set) {
        const auto i = static_cast<std::size_t>(set);
        const RecordSet& s = shown[i];
        const input_page::SetEdits& at = kSetEdits[i];
        if (set < 2 || form.channelSpan)
            if (KMStackedNumericTextEdit* channel = midiEdits[at.channel]; channel && channel->edit) {
                channel->edit->setUseMaxMsg(maxMessage);
                // Channels 1 to 16 either way, the message a step above them: an edit that showed
                // none before (an early record, older firmware) must not keep its top at 15.
                channel->edit->setMaxVal(kLastChannel);
            }
        show(midiEdits[at.channel], (s.channel - 1) / span);
        // A set's Start/Continue/Stop switch sends its choice as the set's channel: it reads it there.
        if (KMMultiValueSwitch* realtime = realtimeSwitches[i])
            realtime->setSelectedByID(s.channel - 1);
        show(midiEdits[at.number], s.number / 127.0f);
        setOn(invertButtons[i], s.has(PedalMem3::Invert));
        setOn(toggleButtons[i], s.has(PedalMem3::Toggle));
        if (!s.has(PedalMem3::Toggle))
            forgetLatch(set);
        setOn(only127Buttons[i], s.has(PedalMem3::Only127));
        show(midiEdits[at.min], s.min / kFull16);
        show(midiEdits[at.max], s.max / kFull16);
        pendingMode[i] = static_cast<std::uint8_t>(s.mode);
        if (const int offset = editor_sends::statusOffset(set); offset >= 0)
            curDeviceStatus[offset] = static_cast<std::uint8_t>(s.mode);
    }
    if (curveEditor)
        curveEditor->setCurveOn((record.flags & kCurveOnBit) != 0);
    showGestureToggle((record.flags & kSetBToggleBit) != 0);
    if (form.general)
        loadInputFields(record);

    setOn(linkButton, MPT::pedalModeIsLinked(static_cast<QX_PedalMode>(groups[0].mode)));
    const bool sustain = pedalPicture && pedalPicture->pedalType == QX_SustainPedal;
    for (int set = 0; set < form.sets; ++set) {
        // The sustain pedal's set b button steps set a.
        if (sustain && set == 0)
            continue;
        const int mode = sustain && set == 1 ? groups[0].mode : shown[static_cast<std::size_t>(set)].mode;
        setOn(plusMinusButtons[static_cast<std::size_t>(set)], isStepped(mode));
    }
    setMom1(shown[0].has(PedalMem3::Momentary));
    setMom2(shown[1].has(PedalMem3::Momentary));
    if (form.sets > 2)
        setMom3(shown[2].has(PedalMem3::Momentary));
    for (int set = 0; set < form.sets; ++set)
        if (!latches(groups[static_cast<std::size_t>(set)]))
            forgetLatch(set);

    for (int icon = 0; icon < form.keyIcons; ++icon) {
        KeyboardIcon* key = keyboardIcons[static_cast<std::size_t>(icon)];
        if (!key)
            continue;
        const SingleKeyMap map = record.keyMap(icon);
        key->setKeyMap(map);
        // The icon of a keyboard left open (a rebuild's re-sync closes none) stays lit.
        key->setValue(keyboardView && keyboardView->getSlot() == icon ? 1.0f : 0.0f);
        key->invalid();
    }
    setOn(resetButton, false);
    pluginModeRequest = pluginMode & (1 << qxuf.curJack);
    handleSettingUpActivate();
}

void Editor::loadInputFields(const PedalMem3& record)
{
    if (curveEditor)
        curveEditor->setValue(record.min1 / kFull16, record.curve[0] / kFull16, record.curve[1] / kFull16,
                              record.curve[2] / kFull16, record.curve[3] / kFull16, record.max1 / kFull16);

    const float low = unit(record.hiHatLow / kFullHiHat);
    const float high = unit(record.hiHatHigh / kFullHiHat);
    if (hihatRange && hihatRange->range) {
        hihatRange->range->setRangeMin(low);
        hihatRange->range->setRangeMax(high);
    }
    show(inputEdits[kWeight], high);
    if (weightSlider)
        weightSlider->setValue(high);
    show(inputEdits[kHiHatMin], low);
    if (inputMeter)
        inputMeter->setThreshold(low);

    if (qualify(2, 8, 1, -1)) {
        relabel(inputEdits[kTime], "GAIN");
        recolour(inputEdits[kTime], kGainMeter);
        relabel(inputEdits[kWeight], "TRAVEL");
        recolour(inputEdits[kWeight], kTravelMeter);
        relabel(inputEdits[kHiHatMin], "MIN");
    } else if (qualify(2, 8, -1, -1)) {
        relabel(inputEdits[kTime], "TIME");
        relabel(inputEdits[kWeight], "WEIGHT");
        relabel(inputEdits[kHiHatMin], "THRESH");
    }

    if (!qualify(2, 8, -1, -1)) {
        setOn(smoothingButton, (record.flags & kSmoothingBit) != 0);
        for (InputEdit off : {kSmooth, kRate, kTime})
            show(inputEdits[off], 0);
        for (InputEdit off : {kSmooth, kRate})
            if (inputEdits[off])
                inputEdits[off]->setEnabled(false);
        if (inputEdits[kTime])
            inputEdits[kTime]->setCanSee(false);
        relabel(inputEdits[kWeight], "PEAK");
        return;
    }
    if (smoothingButton)
        smoothingButton->setCanSee(false);
    show(inputEdits[kSmooth], record.smooth / kFull16);
    show(inputEdits[kRate], record.rate / kFull16);
    for (InputEdit on : {kSmooth, kRate})
        if (inputEdits[on])
            inputEdits[on]->setEnabled(true);
    show(inputEdits[kTime], record.time / kFull16);
    if (ribbonRelease)
        ribbonRelease->setSelected(record.gestures & 0x01);
    if (ribbonTracking)
        ribbonTracking->setSelected((record.gestures & 0x02) ? 1 : 0);
    if (gestureSwitches)
        gestureSwitches->setValue(record.time / kFull16);
    show(inputEdits[kDead], record.deadZone / kFull8);
    show(inputEdits[kSensitivity], 1 - record.sensitivity / kFull8);
}
