// The arrangement of the message sets for their MIDI modes: which of a set's edits and buttons
// show, where they sit in the MIDI band, their captions and ranges, and what the live pedal
// picture reads out for the set. The pedal kind's arrangement comes first and places what the
// modes leave alone; a control no mode names keeps what it was given.

#include "device/firmware/FirmwareVersions.h"
#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "editor/EditorSends.h"
#include "editor/InputPageSlots.h"
#include "editor/KMAnimatedView.h"
#include "editor/NewDevice.h"
#include "editor/QXCLayout.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/ExpressionDevice.h"
#include "views/GestureSwitches.h"
#include "views/InputType.h"
#include "views/InstanceSelector.h"
#include "views/KeyboardIcon.h"
#include "views/Ped.h"
#include "views/VertInd.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTileBar.h"
#include "widgets/KMVertSlider.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

using namespace input_page;

// ---- Modes ----

constexpr int kValuesMode = 1;
// Modes as the menus and stored settings number them; modes without a name here appear as bare
// numbers in the tables below.
constexpr int kProgramMode = 2;
constexpr int kNoteMode = 3;
constexpr int kDualCCMode = 9;
constexpr int kHiHatMode = 10;
constexpr int kHiHatNoteMode = 11;
constexpr int kKeyMode = 14;
constexpr int kTwoKeyMode = 15;
constexpr int kChannelMode = 16;
constexpr int kChannelOnlyMode = 17;
constexpr int kNoteVelocityMode = 21;
constexpr int kGestureMode = 45;
constexpr int kWideValuesMode = 54;
constexpr int kRealtimeMode = 56;
constexpr int kSysExMode = 57;

// Linear search of the listed modes; an empty list matches nothing.
bool isOneOf(int m, std::initializer_list<int> modes)
{
    return std::find(modes.begin(), modes.end(), m) != modes.end();
}

// Both ends count: isBetween(25, 25, 30) and isBetween(30, 25, 30) are both true.
bool isBetween(int m, int first, int last)
{
    return m >= first && m <= last;
}

// Set a sends set b's message too.
bool isLinked(int m)
{
    // setMode1 uses this to widen set a's mode button and bar, hide set b's controls on two-set
    // kinds and arrange set b again once set a leaves these modes.
    return isOneOf(m, {12, 13, 17, 28, 29, 30, 44, 53});
}

bool feedsTransformerA(int m)
{
    // Set a's transformer modes are 16, 17, 20, 22 to 33 and 40 to 42; they show set a's instance
    // selector and, unless they carry channel values, get a 1..16 readout.
    return isOneOf(m, {kChannelMode, kChannelOnlyMode, 20}) || isBetween(m, 22, 33) || isBetween(m, 40, 42);
}

bool feedsTransformerBC(int m)
{
    // The narrower list for sets b and c is 16, 22 to 27 and 31 to 33; mode 28, for example, feeds
    // a transformer from set a but not from set b.
    return m == kChannelMode || isBetween(m, 22, 27) || isBetween(m, 31, 33);
}

// Modes whose values are MIDI channels 1-16.
bool hasChannelValues(int m)
{
    // setARange tests this first, so modes 25 to 30 get 1..16 edits although they also feed the
    // transformer.
    return isOneOf(m, {kChannelMode, kChannelOnlyMode}) || isBetween(m, 25, 30);
}

bool hasWideValues(int m)
{
    // Wide modes get edits from 0 to 16383 with five digits in setARange.
    return isOneOf(m, {4, kNoteVelocityMode, 49, kWideValuesMode, 55});
}

bool lacksInvertOnSwitchA(int m)
{
    // Used by setMode1 for set a on the kinds that are not continuous; continuous kinds keep set
    // a's INVERT whatever the mode.
    return isOneOf(m, {7, 8, kDualCCMode, 12, 13, kKeyMode, kTwoKeyMode, kChannelOnlyMode, kRealtimeMode,
                       kSysExMode}) ||
           isBetween(m, 25, 33);
}

bool lacksInvert(int m)
{
    // Unlike lacksInvertOnSwitchA this list has 43, 44, 52 and 53 but not 56 or 57;
    // refreshToggleAndInvert uses it for every set.
    return isOneOf(m, {7, 8, kDualCCMode, 12, 13, kKeyMode, kTwoKeyMode, kChannelOnlyMode, 43, 44, 52, 53}) ||
           isBetween(m, 25, 33);
}

bool offersPlusMinus(int m)
{
    // Modes 1 and 2, their stepping forms 7 and 8, and 51 and 52 offer the + / - button.
    return isOneOf(m, {kValuesMode, kProgramMode, 7, 8, 51, 52});
}

// "+ / -" lit: the stepping forms of modes 1 and 2.
float plusMinusValue(int m)
{
    // Modes 1, 2, 51 and 52 give 0, leaving the button unlit, while 7 and 8 give 1.
    return m == 7 || m == 8 ? 1.0f : 0.0f;
}

bool isHiHat(int m)
{
    return m == kHiHatMode || m == kHiHatNoteMode;
}

bool usesKeys(int m)
{
    return m == kKeyMode || m == kTwoKeyMode;
}

// Modes whose readout shows the device's global channel.
bool showsGlobalChannel(int m)
{
    return m == kChannelMode || isBetween(m, 25, 27);
}

// ---- Pedal kinds and the device ----

bool isTwoSet(int p)
{
    return p == QX_Footswitch || p == QX_RotaryEncoder;
}

bool hasSwitchTypes(int p)
{
    // The kinds whose input type button can make a set toggle in refreshToggleAndInvert.
    return p == QX_SustainPedal || isTwoSet(p) || hasThreeMessageSets(p);
}

// Models 4 and 7 have no transformer instances to choose from.
bool offersInstances()
{
    // Devices for which isNewDevice is false offer none either.
    const int type = curDevMem.type();
    return isNewDevice(curDevMem) && type != 4 && type != 7;
}

bool offersSensitivity()
{
    // All four must hold: a nonzero type after masking with 0x0E, memory format 11 or later,
    // qualify(2, 8, 6, -1) and the DeviceSetting flag.
    return (curDevMem.type() & 0x0E) != 0 && curDevMem.format >= 11 && qualify(2, 8, 6, -1) &&
           (curDevMem.flags & ExpDevMem::DeviceSetting) != 0;
}

// ---- Widgets; each write redraws only on a change ----

void show(KMExt* view, bool visible)
{
    // Null views are ignored here and in the helpers below, so an editor lacking a control can
    // still be arranged.
    if (view)
        view->setCanSee(visible);
}

void centre(KMExt* view, CPoint at)
{
    if (view)
        view->setCenter(at);
}

void setOn(CControl* control, float value)
{
    // Skipping an unchanged value avoids the redraw invalid would cause.
    if (!control || control->getValue() == value)
        return;
    control->setValue(value);
    control->invalid();
}

bool isOn(const CControl* control)
{
    // A null control reads as off; only a value above 0.5 is on.
    return control && control->getValue() > 0.5f;
}

// An edit shows its value again after its caption or range changed.
template <class Composite> void reapply(Composite* edit)
{
    // Writing the edit's own value back makes it format that value again under the current
    // caption, range or length.
    if (edit && edit->edit)
        edit->edit->setValue(edit->edit->getValue());
}

void setCaption(KMCombinationTextEdit* edit, const char* text)
{
    // An equal caption returns before anything is written or redrawn; the stored copy is cut to
    // the label buffer's size, while the label button gets the full text.
    if (!edit || std::strcmp(edit->labelText, text) == 0)
        return;
    std::snprintf(edit->labelText, sizeof edit->labelText, "%s", text);
    if (edit->labelButton)
        edit->labelButton->setText(text);
    reapply(edit);
}

template <class Composite> void setRange(Composite* edit, float bottom, float top)
{
    if (!edit || !edit->edit)
        return;
    // Both the composite's limits and its inner edit's are set, then the value is written back, so
    // the two agree after this call.
    edit->minVal = bottom;
    edit->maxVal = top;
    edit->edit->setMinVal(bottom);
    edit->edit->setMaxVal(top);
    reapply(edit);
}

// The text length limit and the number's font size.
void setDigits(KMCombinationTextEdit* edit, int digits, int fontSize)
{
    if (!edit || !edit->edit)
        return;
    KMBasicNumbericTextEdit& number = *edit->edit;
    // endOnMaxLength is turned on together with the new length.
    number.maxLength = digits;
    number.endOnMaxLength = true;
    edit->setNumberFontSize(fontSize);
    // The shown text was cut to the old length.
    reapply(edit);
}

// Note names or numbers as the user chose; off shows plain numbers.
void setNoteDisplay(KMCombinationTextEdit* edit, bool on)
{
    if (!edit || !edit->edit)
        return;
    // Turning notes off leaves the note-or-number choice as it was; turning them on takes it from
    // useNoteNumbers.
    edit->edit->setUseNotes(on);
    if (on)
        edit->edit->setShowNotes(!qxuf.useNoteNumbers);
}

void setReadout(Ped& ped, int index, bool on)
{
    // Index 0 is set a's readout, 1 set b's and 2 set c's; the flag is written and the picture
    // redrawn only on a change.
    if (ped.readout[static_cast<std::size_t>(index)] == on)
        return;
    ped.readout[static_cast<std::size_t>(index)] = on;
    ped.invalid();
}

void setReadoutRange(Ped& ped, int index, float bottom, float top)
{
    const auto i = static_cast<std::size_t>(index);
    // Both ends unchanged returns without a redraw.
    if (ped.minimum[i] == bottom && ped.maximum[i] == top)
        return;
    ped.minimum[i] = bottom;
    ped.maximum[i] = top;
    ped.invalid();
}

// The device's global channel as a readout value.
float globalChannelValue(const Editor& e)
{
    // Without a device picture the readout shows channel 1.
    return editor_sends::channelValue(e.devicePicture ? e.devicePicture->memory.globalChannel() : 1);
}

// ---- Geometry ----

// The height of the message-set row in the band under the selector and mode rows.
constexpr double kMidiRow = 0.114;

CPoint pointInBand(const Editor& e, double x)
{
    // x is a fraction of the display rectangle's width; every control of the message-set row sits
    // at height kMidiRow.
    return KMDrawTools::getPointOnRect(e.layout->getDisplayRect(), x, kMidiRow);
}

constexpr double sixteenths(int n)
{
    // For example sixteenths(11) is 0.6875.
    return n / 16.0;
}

constexpr double twentyFourths(int n)
{
    // For example twentyFourths(3) is 0.125, the second column of a three-set kind's set a.
    return n / 24.0;
}

struct Columns
{
    double first, second, third, fourth;
};

// Four columns side by side, a column being two parts of the band wide.
Columns columnsFrom(int first, int parts)
{
    // Columns sit two parts apart: columnsFrom(9, 16) gives 9/16, 11/16, 13/16 and 15/16, and
    // columnsFrom(1, 24) gives 1/24, 3/24, 5/24 and 7/24.
    const auto at = [parts](int part) { return static_cast<double>(part) / parts; };
    return {at(first), at(first + 2), at(first + 4), at(first + 6)};
}

Columns setAColumns(int p)
{
    // Continuous kinds take the right half from 9/16, the sustain pedal starts at 5/16, three-set
    // kinds take the first third and the rest the left half from 1/16.
    if (isContinuousPedalType(p))
        return columnsFrom(9, 16);
    if (p == QX_SustainPedal)
        return columnsFrom(5, 16);
    return hasThreeMessageSets(p) ? columnsFrom(1, 24) : columnsFrom(1, 16);
}

Columns setBColumns(int p)
{
    // The encoder's set b starts at 5/16, three-set kinds use the middle third from 9/24 and the
    // rest the right half from 9/16.
    if (p == QX_RotaryEncoder)
        return columnsFrom(5, 16);
    return hasThreeMessageSets(p) ? columnsFrom(9, 24) : columnsFrom(9, 16);
}

// Where a set's Start/Continue/Stop switch and SysEx view are centred.
double setACentre(int p)
{
    // Each centre is the middle of setAColumns' span: continuous 9/16 to 15/16 centres on 12/16 =
    // 0.75, sustain 5/16 to 11/16 on 0.5, three sets 1/24 to 7/24 on 4/24 = 1/6, and the rest 1/16
    // to 7/16 on 0.25.
    if (isContinuousPedalType(p))
        return 0.75;
    if (p == QX_SustainPedal)
        return 0.5;
    return hasThreeMessageSets(p) ? 1.0 / 6 : 0.25;
}

// ---- A set's edits ----

struct SetEditViews
{
    KMStackedNumericTextEdit* channel;
    KMStackedNumericTextEdit* number;
    KMStackedNumericTextEdit* min;
    KMStackedNumericTextEdit* max;
};

SetEditViews setEdits(const Editor& e, int set)
{
    const SetEdits& s = kSetEdits[static_cast<std::size_t>(set)];
    // Any of the four pointers may be null; the helpers skip null views.
    return {e.midiEdits[s.channel], e.midiEdits[s.number], e.midiEdits[s.min], e.midiEdits[s.max]};
}

void placeFour(const Editor& e, const SetEditViews& v, const Columns& at)
{
    centre(v.channel, pointInBand(e, at.first));
    centre(v.number, pointInBand(e, at.second));
    centre(v.min, pointInBand(e, at.third));
    centre(v.max, pointInBand(e, at.fourth));
}

// What a mode's table row does with a control: nothing, show it or hide it.
enum Shown : signed char { kKeep = -1, kHide = 0, kShow = 1 };

// kKeep leaves the view's visibility as an earlier step set it.
void apply(KMExt* view, Shown shown)
{
    if (shown != kKeep)
        show(view, shown == kShow);
}

struct EditsShown
{
    Shown channel, number, min, max;
};

struct Captions
{
    const char* min;  // null: unchanged
    const char* max;
};

// ---- Set a ----

struct SetA
{
    // One bundle for set a's arrangement: the editor, its pedal picture, set a's mode, the pedal
    // kind and set a's four edits.
    Editor& e;
    Ped& ped;
    int m;
    int p;
    SetEditViews edits;
};

struct RangeRow
{
    // The MIN and MAX edits' range and digit count, then readout a's range.
    float bottom, top;
    int digits;
    float readoutBottom, readoutTop;
    float rateBottom, rateTop;  // both 0: RATE unchanged
};

RangeRow setARange(int m)
{
    // Rows are tried in order: channel values first, then wide values, then the transformer modes,
    // which keep 0..127 edits but read out as channels 1..16; mode 22, for example, gets edits
    // 0..127, readout 1..16 and RATE 1..800.
    if (hasChannelValues(m))
        return {1, 16, 3, 1, 16, 0, 0};
    if (hasWideValues(m))
        return {0, 16383, 5, 0, 16383, 129, 103200};
    if (feedsTransformerA(m))
        return {0, 127, 3, 1, 16, 1, 800};
    return {0, 127, 3, 0, 127, 1, 800};
}

void arrangeRanges(const SetA& a)
{
    const RangeRow row = setARange(a.m);
    const bool small = hasThreeMessageSets(a.p);
    // Five digits fit between the arrows only a size smaller than three.
    const int font = row.digits == 5 ? (small ? 7 : 8) : small ? 10 : 12;
    for (KMStackedNumericTextEdit* edit : {a.edits.min, a.edits.max}) {
        setRange(edit, row.bottom, row.top);
        setDigits(edit, row.digits, font);
    }
    setReadoutRange(a.ped, 0, row.readoutBottom, row.readoutTop);
    // Channel rows leave both rate ends 0, so RATE keeps its range.
    if (row.rateTop > 0)
        setRange(a.e.inputEdits[kRate], row.rateBottom, row.rateTop);
    // The curve's scale follows the values, not the readout.
    if (a.e.curveEditor) {
        a.e.curveEditor->setMin(row.bottom);
        a.e.curveEditor->setMax(row.top);
    }
}

void placeSetA(const SetA& a)
{
    const Editor& e = a.e;
    const Columns k = setAColumns(a.p);
    const auto at = [&e](double x) { return pointInBand(e, x); };
    const SetEditViews& v = a.edits;
    const int m = a.m;
    // Each branch places only the edits its mode shows; edits it leaves out keep their earlier
    // centres.
    if (isOneOf(m, {kValuesMode, kProgramMode, 7, 8, kDualCCMode, kWideValuesMode})) {
        placeFour(e, v, k);
    } else if (m == kNoteMode) {
        // The note mode places CC and MAX in the third and fourth columns.
        centre(v.number, at(k.third));
        centre(v.max, at(k.fourth));
    } else if (m == 12 || m == 13) {
        // Set a takes the footswitch's whole row.
        placeFour(e, v, columnsFrom(5, 16));
    } else if (m == kChannelMode || m == 25) {
        // A channel pair sits in the second and third columns.
        centre(v.min, at(k.second));
        centre(v.max, at(k.third));
    } else if (m == kChannelOnlyMode || m == 28) {
        // The pair at 7/16 and 9/16 is centred on the band's middle, 0.5.
        centre(v.min, at(sixteenths(7)));
        centre(v.max, at(sixteenths(9)));
    } else if (isOneOf(m, {kHiHatMode, kHiHatNoteMode, kGestureMode})) {
        centre(v.number, at(sixteenths(11)));
    } else if (!isOneOf(m, {kNoteVelocityMode, kRealtimeMode, kSysExMode})) {
        const bool three = hasThreeMessageSets(a.p);
        centre(v.number, at(isContinuousPedalType(a.p) ? sixteenths(11)
                            : three                    ? twentyFourths(3)
                                                       : sixteenths(3)));
        centre(v.min, at(three ? twentyFourths(5) : sixteenths(5)));
        centre(v.max, at(three ? twentyFourths(7) : sixteenths(7)));
    }
}

EditsShown setAShown(int m, int p)
{
    if (m == kValuesMode) {
        // On continuous kinds mode 1 hides the value edits.
        const Shown values = isContinuousPedalType(p) ? kHide : kShow;
        return {kShow, kShow, values, values};
    }
    if (isOneOf(m, {kProgramMode, 8, kDualCCMode, 13}))
        return {kShow, kHide, kShow, kShow};
    if (m == kNoteMode)
        return {kShow, kShow, kHide, kShow};
    if (isOneOf(m, {4, 6, kHiHatNoteMode, 20, kNoteVelocityMode}))
        return {kShow, kHide, kHide, kHide};
    if (m == kHiHatMode || m == kGestureMode)
        return {kShow, kShow, kHide, kHide};
    // Rows are tried in order, so a mode in an earlier row never reaches the channel row or the
    // last row, which shows all four.
    if (isOneOf(m, {kKeyMode, kTwoKeyMode, 19, kRealtimeMode, kSysExMode}) || isBetween(m, 22, 24) ||
        isBetween(m, 31, 33) || isBetween(m, 40, 42))
        return {kHide, kHide, kHide, kHide};
    if (hasChannelValues(m))
        return {kHide, kHide, kShow, kShow};
    return {kShow, kShow, kShow, kShow};
}

void showSetA(const SetA& a)
{
    EditsShown shown = setAShown(a.m, a.p);
    // The encoder keeps its value edits where the mode has none, but for the note mode's MIN.
    if (a.p == QX_RotaryEncoder) {
        // For example mode 20 on the encoder gives show, hide, keep, keep, so MIN and MAX stay as
        // they were; in the note mode MIN stays hidden.
        if (shown.min == kHide && a.m != kNoteMode)
            shown.min = kKeep;
        if (shown.max == kHide)
            shown.max = kKeep;
    }
    apply(a.edits.channel, shown.channel);
    apply(a.edits.number, shown.number);
    apply(a.edits.min, shown.min);
    apply(a.edits.max, shown.max);
}

void arrangeInputControls(const SetA& a)
{
    Editor& e = a.e;
    const bool continuous = isContinuousPedalType(a.p);
    // The hi-hat controls count only on continuous kinds; a hi-hat mode on a switch kind shows
    // neither group.
    const bool hiHat = continuous && isHiHat(a.m);
    show(e.inputEdits[kSmooth], continuous && !hiHat);
    show(e.inputEdits[kRate], continuous && !hiHat);
    show(e.inputEdits[kSensitivity], continuous && !hiHat && offersSensitivity());
    show(e.inputEdits[kHiHatMin], hiHat);
    show(e.inputEdits[kWeight], hiHat);
    // kTime and the weight slider are touched only when their qualify check holds; otherwise their
    // visibility is kept.
    if (qualify(2, 8, -1, -1))
        show(e.inputEdits[kTime], hiHat);
    if (qualify(2, 8, 1, -1))
        show(e.weightSlider, hiHat);
    // The meter's mode is compared as 0 or 1 and redrawn only on a change.
    if (e.inputMeter && e.inputMeter->hihatMode != int(hiHat)) {
        e.inputMeter->hihatMode = hiHat;
        e.inputMeter->invalid();
    }
    if (!e.curveEditor)
        return;
    e.curveEditor->setWaveformEnabled(hiHat);
    // Switch kinds hide the curve; continuous kinds show it when qualify(2, 8, 5, -1) holds unless
    // in mode 11, which also needs qualify(2, 8, 6, 12); failing that, it hides for hi-hat modes
    // unless qualify(2, 8, 2, 17) holds, which leaves it as it was.
    if (!continuous)
        e.curveEditor->setShowCurve(false);
    else if (qualify(2, 8, 5, -1))
        e.curveEditor->setShowCurve(a.m != kHiHatNoteMode || qualify(2, 8, 6, 12));
    else if (!qualify(2, 8, 2, 17))
        e.curveEditor->setShowCurve(!isHiHat(a.m));
}

void showKeyIcons(Editor& e, int column, int p, int m, bool canShow)
{
    // Icons come in pairs per column: column 1 uses icons 2 and 3.
    KeyboardIcon* left = e.keyboardIcons[static_cast<std::size_t>(2 * column)];
    KeyboardIcon* right = e.keyboardIcons[static_cast<std::size_t>(2 * column + 1)];
    const bool keys = canShow && usesKeys(m);
    const bool twoKeys = canShow && m == kTwoKeyMode;
    show(left, keys);
    show(right, twoKeys);
    // An icon is sized only when shown, from the layout's rectangle for its column, kind, mode and
    // side.
    if (keys && left)
        left->setViewSize(e.layout->getKeyboardIcon(column, p, m, false), true, true);
    if (twoKeys && right)
        right->setViewSize(e.layout->getKeyboardIcon(column, p, m, true), true, true);
}

// On the footswitch and the encoder a linked set a takes the whole mode row and set b's place.
void arrangeLinkedSetB(const SetA& a)
{
    Editor& e = a.e;
    const bool linked = isLinked(a.m);
    if (KMTextButton* mode = e.modeButtons[0]) {
        // The mode button spans the whole mode row while linked and its own place otherwise;
        // afterResize follows the resize.
        mode->setViewSize(linked ? e.layout->getMode() : e.layout->getMode1(), true, true);
        mode->afterResize();
    }
    // Unlinked, only set b's mode and input type buttons are shown again here; setMode2 arranges
    // the rest of set b.
    if (!linked) {
        show(e.modeButtons[1], true);
        show(e.inputTypeButtons[1], true);
        return;
    }
    const SetEditViews b = setEdits(e, 1);
    // A linked set a hides set b's mode, input type, channel, CC, INVERT and TOGGLE controls, its
    // key icons and its instance selector.
    for (KMExt* view : std::initializer_list<KMExt*>{
             e.modeButtons[1], e.inputTypeButtons[1], b.channel, b.number, e.invertButtons[1],
             e.toggleButtons[1], e.keyboardIcons[2], e.keyboardIcons[3], e.instanceSelector[1]})
        show(view, false);
}

Captions setACaptions(int m, int p)
{
    // The note mode's null MIN caption leaves MIN as it was; setMode1 skips a null MIN but writes
    // MAX.
    switch (m) {
    case kValuesMode:
    case kWideValuesMode:
        return {"VALUE 1", "VALUE 2"};
    case kProgramMode:
        return p == QX_RotaryEncoder ? Captions{"MIN", "MAX"} : Captions{"PROG 1", "PROG 2"};
    case kNoteMode:
        return {nullptr, "VELOCITY"};
    case kDualCCMode:
        return {"CC 1", "CC 2"};
    default:
        return {"MIN", "MAX"};
    }
}

// Set b's MIN and MAX serve four of set a's modes as extra edits. Returns whether set b, a set of
// its own, lost them to set a without set a using them.
bool lendSetBEdits(const SetA& a)
{
    Editor& e = a.e;
    const SetEditViews b = setEdits(e, 1);
    // The three-set kinds keep them for set b; the footswitch while set b is its own.
    const bool heldBySetB =
        hasThreeMessageSets(a.p) || a.p > QX_PianoPedals || (a.p == QX_Footswitch && !isLinked(a.m));
    if (!heldBySetB) {
        show(b.min, false);
        show(b.max, false);
    }
    // The return tells setMode1 to arrange set b again, so its MIN and MAX come back after being
    // hidden just above.
    const bool taken = !heldBySetB && isTwoSet(a.p) && !isLinked(a.m);
    const auto lend = [&e](KMStackedNumericTextEdit* edit, const char* caption, int sixteenth, bool notes) {
        show(edit, true);
        setCaption(edit, caption);
        centre(edit, pointInBand(e, sixteenths(sixteenth)));
        setNoteDisplay(edit, notes);
    };
    // A kind without a set b of its own has these buttons only for the gesture switches.
    if (isContinuousPedalType(a.p) && a.m != kGestureMode) {
        show(e.toggleButtons[1], false);
        show(e.only127Buttons[1], false);
    }
    // The four lending modes return false since set a now uses set b's edits; other modes return
    // whether the edits were taken.
    switch (a.m) {
    case kHiHatMode:
        // Mode 10, for example, puts PEDAL at 13/16 and SPLASH at 15/16, both showing notes.
        lend(b.min, "PEDAL", 13, true);
        lend(b.max, "SPLASH", 15, true);
        return false;
    case kHiHatNoteMode:
        lend(b.min, "NOTE", 13, true);
        show(b.max, false);
        return false;
    case kNoteVelocityMode:
        lend(b.min, "NOTE", 11, true);
        lend(b.max, "VELOCITY", 13, false);
        return false;
    case kGestureMode:
        lend(b.min, "SW1 CC", 13, false);
        lend(b.max, "SW2 CC", 15, false);
        show(e.toggleButtons[1], true);
        // The 127-only button shows only while TOGGLE b is off.
        show(e.only127Buttons[1], !isOn(e.toggleButtons[1]));
        return false;
    default:
        return taken;
    }
}

// ---- Sets b and c ----

// What a mode of set b or c does with the set's controls.
struct SetRow
{
    EditsShown edits;
    Shown invert, toggle;
    const char* number;  // CC's caption; null: unchanged
    Captions captions;
};

// set is 1 for set b and 2 for set c; only modes 14, 15, 20 and the last row differ between them.
SetRow laterSetRow(int set, int m)
{
    const bool setB = set == 1;
    switch (m) {
    case kValuesMode:
        return {{kShow, kShow, kShow, kShow}, kShow, kKeep, "CC", {"VALUE 1", "VALUE 2"}};
    case kProgramMode:
        return {{kShow, kHide, kShow, kShow}, kShow, kKeep, nullptr, {"PROG 1", "PROG 2"}};
    case kNoteMode:
        return {{kShow, kShow, kHide, kShow}, kShow, kKeep, "NOTE", {nullptr, "VELOCITY"}};
    case 7:
        return {{kShow, kShow, kShow, kShow}, kHide, kHide, "CC", {"MIN", "MAX"}};
    case 8:
        return {{kShow, kHide, kShow, kShow}, kHide, kHide, nullptr, {"MIN", "MAX"}};
    case kDualCCMode:
        // TOGGLE shows for the dual CC mode only on devices isNewDevice accepts.
        return {{kShow, kHide, kShow, kShow},
                kHide,
                isNewDevice(curDevMem) ? kShow : kHide,
                nullptr,
                {"CC 1", "CC 2"}};
    case kKeyMode:
    case kTwoKeyMode:
        // On set c the key modes leave INVERT and TOGGLE as they were.
        return {{kHide, kHide, kHide, kHide}, setB ? kHide : kKeep, setB ? kHide : kKeep, nullptr, {}};
    case kChannelMode:
    case 25:
    case 26:
    case 27:
        return {{kHide, kHide, kShow, kShow}, kHide, kKeep, nullptr, {"MIN", "MAX"}};
    case 19:
        return {{kHide, kHide, kHide, kHide}, kKeep, kKeep, nullptr, {}};
    case 20:
        return {{setB ? kShow : kKeep, kHide, kHide, kHide}, kKeep, kKeep, nullptr, {}};
    case 22:
    case 23:
    case 24:
        return {{kHide, kHide, kHide, kHide}, kShow, kKeep, nullptr, {}};
    case 31:
    case 32:
    case 33:
    case kRealtimeMode:
    case kSysExMode:
        return {{kHide, kHide, kHide, kHide}, kHide, kKeep, nullptr, {}};
    default:
        // Other modes show all four edits on set c; set b leaves CC and MAX as earlier steps set
        // them.
        return {{kShow, setB ? kKeep : kShow, kShow, setB ? kKeep : kShow}, kKeep, kKeep, nullptr, {}};
    }
}

// Readout flags B and C go off for the modes with nothing to read out.
bool readsOut(int set, int m)
{
    // Modes 19, 56 and 57 read out nothing on any set, the key modes nothing on set b.
    if (isOneOf(m, {19, kRealtimeMode, kSysExMode}))
        return false;
    return !(set == 1 && usesKeys(m));
}

void applyRow(Editor& e, int set, const SetEditViews& v, const SetRow& row)
{
    // set indexes the per-set button arrays.
    const auto s = static_cast<std::size_t>(set);
    apply(v.channel, row.edits.channel);
    apply(v.number, row.edits.number);
    apply(v.min, row.edits.min);
    apply(v.max, row.edits.max);
    apply(e.invertButtons[s], row.invert);
    apply(e.toggleButtons[s], row.toggle);
    // Null captions leave the edit's caption alone.
    if (row.number)
        setCaption(v.number, row.number);
    if (row.captions.min)
        setCaption(v.min, row.captions.min);
    if (row.captions.max)
        setCaption(v.max, row.captions.max);
}

// Readout C shows `value` in its range.
void showReadoutC(Ped& ped, float value)
{
    constexpr std::size_t c = 2;
    // Returns without a redraw when the value is already there and no text is set; otherwise any
    // readout text is cleared.
    if (ped.values[c] == value && ped.readoutTexts[c][0] == '\0')
        return;
    ped.values[c] = value;
    ped.readoutTexts[c][0] = '\0';
    ped.invalid();
}

// Readout B or C for a mode: channels 1-16 for the transformer's channel modes, the device's
// global channel shown where the mode sets it.
void arrangeLaterReadout(const Editor& e, Ped& ped, int set, int m)
{
    // Global-channel modes and mode 20 read out 1..16, every other mode 0..127.
    const bool channels = showsGlobalChannel(m) || m == 20;
    setReadoutRange(ped, set, channels ? 1.0f : 0.0f, channels ? 16.0f : 127.0f);
    if (!showsGlobalChannel(m))
        return;
    // Set b's value goes through setValue with -1 for set a; set c's is written by showReadoutC.
    if (set == 1) {
        ped.setValue(-1, globalChannelValue(e), true);
        return;
    }
    showReadoutC(ped, globalChannelValue(e));
}

// The edits' range and the instance selector for a transformer mode of set b or c.
void arrangeLaterRanges(Editor& e, int set, const SetEditViews& v, int m)
{
    const bool transformer = feedsTransformerBC(m);
    // Transformer modes hold MIN and MAX to channels 1..16; other modes get 0..127.
    for (KMStackedNumericTextEdit* edit : {v.min, v.max})
        setRange(edit, transformer ? 1.0f : 0.0f, transformer ? 16.0f : 127.0f);
    show(e.instanceSelector[static_cast<std::size_t>(set)], transformer && offersInstances());
}

void showLaterMessage(Editor& e, int set, int m, double x)
{
    const auto s = static_cast<std::size_t>(set);
    const CPoint at = pointInBand(e, x);
    // Both views are centred whether shown or not, so each is in place when its mode is chosen.
    show(e.realtimeSwitches[s], m == kRealtimeMode);
    show(e.sysExViews[s], m == kSysExMode);
    centre(e.realtimeSwitches[s], at);
    centre(e.sysExViews[s], at);
}

}  // namespace

void Editor::takeGlobalChannel(int channel)
{
    // The readout value is then read from the device picture's memory rather than taken from
    // channel, and is channel 1 without a picture.
    if (devicePicture)
        devicePicture->setGlobalChannel(channel);
    if (!pedalPicture)
        return;
    const float value = globalChannelValue(*this);
    const int modeA = editor_sends::storedMode(0);
    // Set a reads out the channel in modes 16 and 17, set b in 16 and 25 to 27, and set c in the
    // same modes as set b, on three-set kinds only.
    const bool setA = modeA == kChannelMode || modeA == kChannelOnlyMode;
    const bool setB = showsGlobalChannel(editor_sends::storedMode(1));
    pedalPicture->setValue(setA ? value : -1, setB ? value : -1, false);
    if (hasThreeMessageSets(pedalPicture->pedalType) && showsGlobalChannel(editor_sends::storedMode(2)))
        showReadoutC(*pedalPicture, value);
}

void Editor::setMode1(QX_PedalMode mode)
{
    if (!pedalPicture || !layout)
        return;
    const SetA a{*this, *pedalPicture, mode, pedalPicture->pedalType, setEdits(*this, 0)};
    const int m = a.m;
    const int p = a.p;
    const SetEditViews b = setEdits(*this, 1);
    // Set b's edits are reset to 0..127 first, so set a borrows them with that range whatever set
    // b's mode left on them.
    setRange(b.min, 0, 127);
    setRange(b.max, 0, 127);

    // Every mode but dual CC forgets set a's latch, and the latch warning stays hidden unless the
    // dual CC branch below shows it again.
    if (m != kDualCCMode)
        forgetLatch(0);
    show(latchWarnings[0], false);

    // fixTFTypes's result is the menu entry for modes not grouped below.
    const int base = fixTFTypes(mode, instanceSelector[0]);
    show(gestureSwitches, m == kGestureMode && p == QX_ExpressionPedal);
    // Stepping and linked forms select their base entry: 7 and 12 select 1, 8 and 13 select 2, 52
    // and 53 select 51.
    if (modeMenu1)
        modeMenu1->setSelected(isOneOf(m, {1, 7, 12})     ? 1
                               : isOneOf(m, {2, 8, 13})   ? 2
                               : isOneOf(m, {51, 52, 53}) ? 51
                                                          : base);
    setOn(linkButton, MPT::pedalModeIsLinked(mode) ? 1.0f : 0.0f);

    // Footswitch and three-set kinds use + / - button a, the sustain pedal button b, and other
    // kinds hide both.
    if (p == QX_Footswitch || hasThreeMessageSets(p)) {
        show(plusMinusButtons[0], offersPlusMinus(m));
        setOn(plusMinusButtons[0], plusMinusValue(m));
        if (p == QX_Footswitch) {
            show(linkButton, MPT::pedalModeIsOrCanBeLinked(mode));
            // On the footswitch a lit link button hides + / - b.
            if (linkButton && linkButton->getValue() != 0)
                show(plusMinusButtons[1], false);
        }
    } else if (p == QX_SustainPedal) {
        show(plusMinusButtons[0], false);
        show(plusMinusButtons[1], offersPlusMinus(m));
        setOn(plusMinusButtons[1], plusMinusValue(m));
    } else {
        show(plusMinusButtons[0], false);
        show(plusMinusButtons[1], false);
    }

    showModeTitle(modeButtons[0], m, p);

    const bool transformer = feedsTransformerA(m);
    show(instanceSelector[0], transformer && offersInstances());
    // Non-transformer modes turn on the channel edit's useMaxMsg; transformer modes leave it as it
    // was.
    if (!transformer && a.edits.channel && a.edits.channel->edit)
        a.edits.channel->edit->setUseMaxMsg(true);

    // Ranges and digits are set before captions and placement; each write reapplies the edit's
    // value.
    arrangeRanges(a);
    // The kDead edit shows only for mode 4 on the expression pedal of a new device with memory
    // format 11 or later and qualify(2, 8, 5, 20).
    show(inputEdits[kDead], m == 4 && p == QX_ExpressionPedal && isNewDevice(curDevMem) &&
                                curDevMem.format >= 11 && qualify(2, 8, 5, 20));
    // CC's caption is NOTE in the note mode, PARAM in mode 49 and CC otherwise.
    setCaption(a.edits.number, m == kNoteMode ? "NOTE" : m == 49 ? "PARAM" : "CC");
    placeSetA(a);
    showSetA(a);
    arrangeInputControls(a);

    showKeyIcons(*this, 0, p, m, true);
    show(keyboardWarnings[0], fwf.kbdDisabled && usesKeys(m));
    // The set bar takes the layout's rectangle for the kind and whether set a is linked.
    if (setBars[0])
        setBars[0]->setViewSize(layout->getMM1(p, isLinked(m)), true, true);
    // Only two-set kinds rearrange set b's place for a link.
    if (isTwoSet(p))
        arrangeLinkedSetB(a);

    // Set a's realtime switch and SysEx view share the centre of set a's columns.
    const CPoint messageAt = bandPoint(setACentre(p));
    show(realtimeSwitches[0], m == kRealtimeMode);
    show(sysExViews[0], m == kSysExMode);
    centre(realtimeSwitches[0], messageAt);
    centre(sysExViews[0], messageAt);

    // Continuous kinds keep INVERT a; other kinds hide it for the modes lacksInvertOnSwitchA
    // lists, and refreshToggleAndInvert decides it again from the stored modes.
    show(invertButtons[0], !(!isContinuousPedalType(p) && lacksInvertOnSwitchA(m)));
    setMom1(isOn(inputTypeButtons[0]));

    const Captions captions = setACaptions(m, p);
    if (captions.min)
        setCaption(a.edits.min, captions.min);
    // MAX gets setACaptions' caption on every call; MIN only when one is given.
    setCaption(a.edits.max, captions.max);
    // Lending runs after set a's captions and before the note display, and sets the borrowed
    // edits' captions itself.
    const bool setBEditsTaken = lendSetBEdits(a);
    setNoteDisplay(a.edits.number, m == kNoteMode);

    // In the dual CC mode, when qualify(2, 8, 6, 3) holds, the 127-only button shows while TOGGLE
    // a is off and the latch warning while the input type button is off.
    if (m == kDualCCMode && qualify(2, 8, 6, 3)) {
        show(only127Buttons[0], !isOn(toggleButtons[0]));
        show(latchWarnings[0], !isOn(inputTypeButtons[0]));
    } else {
        show(only127Buttons[0], false);
    }
    // Modes 16 and 17 put the global channel on readout a at once.
    if (m == kChannelMode || m == kChannelOnlyMode)
        pedalPicture->setValue(globalChannelValue(*this), -1, true);
    // Readout a goes off for the key modes, 19, 31 to 33, 56 and 57.
    setReadout(*pedalPicture, 0,
               !isOneOf(m, {kKeyMode, kTwoKeyMode, 19, 31, 32, 33, kRealtimeMode, kSysExMode}));
    // Redrawn only when the single-footswitch readout flag changes.
    if (pedalPicture->singleFootswitchReadout != isLinked(m)) {
        pedalPicture->singleFootswitchReadout = isLinked(m);
        pedalPicture->invalid();
    }

    // Set b, hidden while set a was linked or stripped of its edits just now, is arranged again
    // for its own mode.
    const bool leftLinked = isLinked(previousMode1) && !isLinked(m);
    if ((leftLinked || setBEditsTaken) && modeMenu2)
        setMode2(static_cast<QX_PedalMode>(modeMenu2->selection));
    // previousMode1 is updated last, so the next call compares against this mode.
    previousMode1 = static_cast<uint8_t>(m);
}

void Editor::setMode2(QX_PedalMode mode)
{
    if (!pedalPicture || !layout)
        return;
    const int m = mode;
    const int p = pedalPicture->pedalType;
    if (modeMenu2)
        modeMenu2->setSelected(m);
    if (m != kDualCCMode)
        forgetLatch(1);
    show(latchWarnings[1], false);
    // The title reads modeMenu2's selection, which the menu has just been set to when it exists.
    showModeTitle(modeButtons[1], modeMenu2 ? modeMenu2->selection : 0, -1);
    fixTFTypes(mode, instanceSelector[1]);

    // With the link lit, set b follows the mode handleAdjustModeForLink derives from set a's menu;
    // otherwise menu 2's selection, or m without a menu.
    const int effective =
        isOn(linkButton) && modeMenu1
            ? MPT::handleAdjustModeForLink(static_cast<QX_PedalMode>(modeMenu1->selection), true)
        : modeMenu2 ? modeMenu2->selection
                    : m;
    // The sustain pedal gets no set b arrangement beyond the menu, latch and title.
    if (p == QX_SustainPedal)
        return;
    if (isTwoSet(p))
        show(plusMinusButtons[2], false);
    // Single-set kinds hide + / - b and stop here.
    if (!isTwoSet(p) && !hasThreeMessageSets(p)) {
        show(plusMinusButtons[1], false);
        return;
    }
    show(plusMinusButtons[1], offersPlusMinus(effective));
    // + / - b's visibility follows the effective mode, its lit state the mode passed in.
    setOn(plusMinusButtons[1], plusMinusValue(m));
    // Set a's arrangement hid set b while it is linked.
    if (isLinked(effective))
        return;

    show(keyboardWarnings[1], fwf.kbdDisabled && usesKeys(m));
    setMom2(isOn(inputTypeButtons[1]));
    const SetEditViews v = setEdits(*this, 1);
    // Note display goes off on all three edits; the note mode turns CC b's back on after the table
    // row.
    for (KMStackedNumericTextEdit* edit : {v.min, v.max, v.number})
        setNoteDisplay(edit, false);
    // Readout b is turned on here and settled by readsOut at the end.
    setReadout(*pedalPicture, 1, true);

    const Columns j = setBColumns(p);
    const auto at = [this](double x) { return bandPoint(x); };
    // Three-set kinds use set b's four columns in the middle third; others place CC, MIN and MAX
    // at 11/16, 13/16 and 15/16 and leave CHANNEL b where it was.
    if (hasThreeMessageSets(p)) {
        placeFour(*this, v, j);
    } else {
        centre(v.number, at(sixteenths(11)));
        centre(v.min, at(sixteenths(13)));
        centre(v.max, at(sixteenths(15)));
    }

    arrangeLaterRanges(*this, 1, v, m);
    arrangeLaterReadout(*this, *pedalPicture, 1, m);

    // MIN and CHANNEL are shown by default; the note mode and the table row below may hide them
    // again.
    show(v.min, true);
    showKeyIcons(*this, 1, p, m, false);
    show(v.channel, true);
    if (m == kNoteMode) {
        show(v.min, false);
        // On the encoder the third column is CHANNEL b's: CC b keeps its own.
        if (p != QX_RotaryEncoder)
            centre(v.number, at(j.third));
    }

    show(only127Buttons[1], m == kDualCCMode && qualify(2, 8, 6, 3) && !isOn(toggleButtons[1]));
    // In the middle of set b's own panel: the right half beside set a, the middle third of three.
    showLaterMessage(*this, 1, m, isTwoSet(p) ? 0.75 : 0.5);

    // The table row comes after the defaults, so its show, hide and caption choices win.
    applyRow(*this, 1, v, laterSetRow(1, m));
    if (m == kNoteMode)
        setNoteDisplay(v.number, true);
    // The latch warning shows for modes 9 and 15 while set b's input type button is off.
    if (isOneOf(m, {kDualCCMode, kTwoKeyMode}))
        show(latchWarnings[1], !isOn(inputTypeButtons[1]));
    // Key modes show their icons again after the call above hid them.
    if (usesKeys(m))
        showKeyIcons(*this, 1, p, m, true);
    // On the footswitch, for example, the channel pair moves to 11/16 and 13/16.
    if (showsGlobalChannel(m)) {
        // The three-set kinds keep the pair in set b's own columns, clear of set c's.
        centre(v.min, at(hasThreeMessageSets(p) ? j.second : sixteenths(11)));
        centre(v.max, at(hasThreeMessageSets(p) ? j.third : sixteenths(13)));
    }
    // readsOut settles readout b, which was turned on earlier in this method.
    setReadout(*pedalPicture, 1, readsOut(1, m));
}

void Editor::setMode3(QX_PedalMode mode)
{
    // Kinds without three message sets are left as they are.
    if (!pedalPicture || !layout || !hasThreeMessageSets(pedalPicture->pedalType))
        return;
    const int m = mode;
    const int p = pedalPicture->pedalType;
    if (modeMenu3)
        modeMenu3->setSelected(m);
    fixTFTypes(mode, instanceSelector[2]);
    showModeTitle(modeButtons[2], modeMenu3 ? modeMenu3->selection : 0, -1);

    // Only the triple footswitch takes set c's input type and + / - from the mode; other three-set
    // kinds hide TOGGLE c and + / - c.
    if (p == QX_TripleFootswitch) {
        setMom3(isOn(inputTypeButtons[2]));
        show(plusMinusButtons[2], offersPlusMinus(m));
    } else {
        show(toggleButtons[2], false);
        show(plusMinusButtons[2], false);
    }
    // The lit state is written even where the button is hidden.
    setOn(plusMinusButtons[2], plusMinusValue(m));
    // Unlike set b, no qualify check applies to set c's 127-only button.
    show(only127Buttons[2], m == kDualCCMode && !isOn(toggleButtons[2]));
    // The icon places of the three-button footswitch serve the piano pedals too.
    showKeyIcons(*this, 2, QX_TripleFootswitch, m, true);

    const SetEditViews v = setEdits(*this, 2);
    show(v.min, true);
    // Set c's realtime switch and SysEx view sit at 5/6, the middle of the last third.
    showLaterMessage(*this, 2, m, 5.0 / 6);
    arrangeLaterRanges(*this, 2, v, m);
    arrangeLaterReadout(*this, *pedalPicture, 2, m);

    applyRow(*this, 2, v, laterSetRow(2, m));
    // The piano pedals' CALIBRATE sits in TOGGLE c's place: TOGGLE c stays hidden there.
    if (p == QX_PianoPedals)
        show(toggleButtons[2], false);
    if (m == kValuesMode || m == kNoteMode)
        setNoteDisplay(v.number, m == kNoteMode);
    // A channel pair sits in the middle of set c's columns, CHANNEL c and CC c being hidden.
    const bool channelPair = showsGlobalChannel(m);
    // A channel pair sits at 19/24 and 21/24; otherwise MIN and MAX take 21/24 and 23/24.
    centre(v.min, bandPoint(twentyFourths(channelPair ? 19 : 21)));
    centre(v.max, bandPoint(twentyFourths(channelPair ? 21 : 23)));
    // This only turns readout c off; nothing in this method turns it back on.
    if (!readsOut(2, m))
        setReadout(*pedalPicture, 2, false);
}

void Editor::refreshToggleAndInvert()
{
    if (!pedalPicture)
        return;
    const int p = pedalPicture->pedalType;
    const int modes[3] = {editor_sends::storedMode(0), editor_sends::storedMode(1),
                          editor_sends::storedMode(2)};
    // By default a set's TOGGLE shows when its input type button is lit, the kind has switch types
    // and the stored mode supports toggling; the kind cases below override some sets.
    for (std::size_t set = 0; set < 3; ++set)
        show(toggleButtons[set], isOn(inputTypeButtons[set]) && hasSwitchTypes(p) &&
                                     modeSupportToggling(static_cast<QX_PedalMode>(modes[set])));

    // INVERT where the mode has one and the set does not toggle.
    const auto invertible = [&](std::size_t set) {
        // A set whose TOGGLE is lit gets no INVERT.
        return !lacksInvert(modes[set]) && !isOn(toggleButtons[set]);
    };
    const auto showInverts = [this](Shown a, Shown b, Shown c) {
        apply(invertButtons[0], a);
        apply(invertButtons[1], b);
        apply(invertButtons[2], c);
    };
    const auto shown = [](bool on) { return on ? kShow : kHide; };
    switch (p) {
    // Expression and hi-hat kinds keep INVERT a and hide every TOGGLE.
    case QX_ExpressionPedal:
    case QX_HiHatPedal:
        showInverts(kShow, kHide, kHide);
        for (KMTextButton* toggle : toggleButtons)
            show(toggle, false);
        return;
    case QX_SustainPedal:
        // The sustain pedal leaves INVERT c as it was and does not let TOGGLE a take INVERT a
        // away.
        showInverts(shown(!lacksInvert(modes[0])), kHide, kKeep);
        show(toggleButtons[1], false);
        show(toggleButtons[2], false);
        return;
    case QX_Footswitch:
        showInverts(shown(invertible(0)), shown(invertible(1)), kHide);
        show(toggleButtons[2], false);
        return;
    case QX_RotaryEncoder:
        showInverts(kHide, shown(invertible(1)), kHide);
        show(toggleButtons[2], false);
        return;
    case QX_TripleFootswitch:
        showInverts(shown(invertible(0)), shown(invertible(1)), shown(invertible(2)));
        return;
    // On the piano pedals TOGGLE a and b follow the mode alone, not the input type buttons, and
    // INVERT c ignores TOGGLE c, which is hidden.
    case QX_PianoPedals:
        showInverts(shown(invertible(0)), shown(invertible(1)), shown(!lacksInvert(modes[2])));
        show(toggleButtons[0], modeSupportToggling(static_cast<QX_PedalMode>(modes[0])));
        show(toggleButtons[1], modeSupportToggling(static_cast<QX_PedalMode>(modes[1])));
        show(toggleButtons[2], false);
        return;
    // Other kinds keep the default TOGGLE visibility and leave every INVERT as it was.
    default:
        return;
    }
}
