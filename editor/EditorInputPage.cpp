// The input page: every control of the input editor, built from tables in the order they lie on
// top of each other. Rectangles are first positions; the pedal kind and the modes move them later.

#include "artwork/drawings/SVGPathView.h"
#include "editor/Editor.h"
#include "editor/QXCLayout.h"
#include "editor/ViewPlacement.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "views/CubicCurveWithWaveform.h"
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
#include "widgets/KMContainer.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTileBar.h"
#include "widgets/KMTipMan.h"
#include "widgets/KMVertSlider.h"
#include "widgets/KMVerticleRangeWithMeter.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

#include <initializer_list>
#include <utility>

namespace {

using Where = CRect (*)(const QXCLayout&, const KMOpttionButtons&);

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kBlack{0, 0, 0, 255};
constexpr CColor kClear{255, 255, 255, 0};
constexpr CColor kGrey{127, 127, 127, 255};
constexpr CColor kBlue{0, 0, 255, 255};
constexpr CColor kGreen{0, 255, 0, 255};
constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kOptionOn{222, 219, 169, 172};
constexpr CColor kMidiEditAccent{255, 195, 90, 255};

// ---- Text buttons ----

enum TextButtonFlag : unsigned {
    kPush = 1u << 0,
    kGlass = 1u << 1,
    kHidden = 1u << 2,
    kStealth = 1u << 3,
};

struct TextButtonLook
{
    CColor text;
    CColor off;
    CColor on;
    float fontSize;
    int style;
};

struct TextButtonRow
{
    const char* tag;
    const char* text;
    // Builds a rectangle from the layout and the option strip, so addTextButton needs both built
    // first.
    Where where;
    // Returns the Editor field the new button is stored in.
    KMTextButton*& (*slot)(Editor&);
    // Held by reference, so each row's look must be one of the namespace-scope looks below.
    const TextButtonLook& look;
    unsigned flags = 0;
    const char* tipTitle = nullptr;
    const char* tipOn = nullptr;
    const char* tipOff = nullptr;
};

const char* const kNoTipText = "---";
const char* const kFirstModeTitle = "Control Change";
// Fractions of the button's width.
constexpr float kModeLabelOffset = -0.075f;
constexpr float kPolarityAlpha = 0.75f;
constexpr float kPedalKindAlpha = 0.8f;
constexpr float kInputTextAlpha = 0.8f;

const TextButtonLook kModeLook{kWhite, KMDrawTools::cb(kGrey, kBlue, 0.05),
                               KMDrawTools::cb(kGrey, kBlue, 0.1), 10, 1};
const TextButtonLook kOptionLook{kBlack, kClear, kOptionOn, 10, 1};
const TextButtonLook kSenseLook{kBlack, kClear, kClear, 10, 4};
const TextButtonLook kResetLook{kWhite, kGrey, KMDrawTools::alpha(kRed, 0.3), 10, 1};
const TextButtonLook kVersionLook{kGrey, kClear, kClear, 8, 1};

// Option-strip slots, by set.
template <int Set> CRect invertSlot(const QXCLayout&, const KMOpttionButtons& o)
{
    return o.getInvRect(Set);
}
template <int Set> CRect toggleSlot(const QXCLayout&, const KMOpttionButtons& o)
{
    return o.getToggleRect(Set);
}

// Set one's MODE button is added last of the three, so it lies above the hidden buttons of sets
// two and three.
const TextButtonRow kModeButtons[] = {
    {"xyz2", "MODE", [](const QXCLayout& l, const KMOpttionButtons&) { return l.getMode2(); },
     [](Editor& e) -> KMTextButton*& { return e.modeButtons[1]; }, kModeLook, kGlass | kHidden},
    {"xyz3", "MODE", [](const QXCLayout& l, const KMOpttionButtons&) { return l.TS_getMode3(6); },
     [](Editor& e) -> KMTextButton*& { return e.modeButtons[2]; }, kModeLook, kGlass | kHidden},
    {"xyz", "MODE", [](const QXCLayout& l, const KMOpttionButtons&) { return l.getMode(); },
     [](Editor& e) -> KMTextButton*& { return e.modeButtons[0]; }, kModeLook, kGlass},
};

const TextButtonRow kLaterSetOptions[] = {
    {"inv2", "INVERT", invertSlot<1>, [](Editor& e) -> KMTextButton*& { return e.invertButtons[1]; },
     kOptionLook},
    {"inv3", "INVERT", invertSlot<2>, [](Editor& e) -> KMTextButton*& { return e.invertButtons[2]; },
     kOptionLook},
    {"tgl1", "TOGGLE", toggleSlot<0>, [](Editor& e) -> KMTextButton*& { return e.toggleButtons[0]; },
     kOptionLook},
    {"tgl2", "TOGGLE", toggleSlot<1>, [](Editor& e) -> KMTextButton*& { return e.toggleButtons[1]; },
     kOptionLook},
    {"tgl3", "TOGGLE", toggleSlot<2>, [](Editor& e) -> KMTextButton*& { return e.toggleButtons[2]; },
     kOptionLook},
};

const TextButtonRow kSenseButton[] = {
    {"auto", "SENSE", [](const QXCLayout& l, const KMOpttionButtons&) { return l.getSenseRect(); },
     [](Editor& e) -> KMTextButton*& { return e.senseButton; }, kSenseLook, 0, "Pedal Sensing", "On", "Off"},
};

const TextButtonRow kResetButton[] = {
    {"rst", "RESET", [](const QXCLayout& l, const KMOpttionButtons&) { return l.getResetRect(); },
     [](Editor& e) -> KMTextButton*& { return e.resetButton; }, kResetLook, kPush | kGlass | kHidden,
     "Reset settings to default", kNoTipText, kNoTipText},
};

// Each ONLY 127 button takes the same rectangle as its set's INVERT button.
const TextButtonRow kFirstSetOptions[] = {
    {"inv", "INVERT", invertSlot<0>, [](Editor& e) -> KMTextButton*& { return e.invertButtons[0]; },
     kOptionLook},
    {"NO01", "ONLY 127", invertSlot<0>, [](Editor& e) -> KMTextButton*& { return e.only127Buttons[0]; },
     kOptionLook},
    {"NO02", "ONLY 127", invertSlot<1>, [](Editor& e) -> KMTextButton*& { return e.only127Buttons[1]; },
     kOptionLook},
    {"NO03", "ONLY 127", invertSlot<2>, [](Editor& e) -> KMTextButton*& { return e.only127Buttons[2]; },
     kOptionLook},
    {"ftr", "SMOOTHING", [](const QXCLayout&, const KMOpttionButtons& o) { return o.getSmoothRect(); },
     [](Editor& e) -> KMTextButton*& { return e.smoothingButton; }, kOptionLook},
};

// ---- Flat buttons of the footswitch kinds ----

struct NewTextButtonRow
{
    const char* tag;
    const char* caption;
    Where where;
    KMNewTextButton*& (*slot)(Editor&);
    // Linking and swapping latch; the plus / minus buttons are plain.
    const char* latchTipTitle = nullptr;
};

constexpr float kFlatButtonFontSize = 9;
// The width of the switch-type symbol, unscaled.
constexpr float kSwitchSymbolSize = 12;

template <int Set> CRect incDecSlot(const QXCLayout& l, const KMOpttionButtons&)
{
    return l.getIncDecRect(3, Set);
}

const NewTextButtonRow kFlatButtons[] = {
    {"uid", "+ / -", incDecSlot<0>, [](Editor& e) -> KMNewTextButton*& { return e.plusMinusButtons[0]; }},
    {"uie", "+ / -", incDecSlot<1>, [](Editor& e) -> KMNewTextButton*& { return e.plusMinusButtons[1]; }},
    {"uif", "+ / -", incDecSlot<2>, [](Editor& e) -> KMNewTextButton*& { return e.plusMinusButtons[2]; }},
    {"lfs", "Link", [](const QXCLayout& l, const KMOpttionButtons&) { return l.getFSLinkRect(); },
     [](Editor& e) -> KMNewTextButton*& { return e.linkButton; }, "Link Buttons"},
    {"swap", "Swap", [](const QXCLayout& l, const KMOpttionButtons&) { return l.getSwapButtonsRect(); },
     [](Editor& e) -> KMNewTextButton*& { return e.swapButton; }, "Swap Buttons"},
};

// ---- Numeric edits ----

enum NumericFlag : unsigned {
    kMinMessage = 1u << 0,
    kMaxMessage = 1u << 1,
    kMeterStyle0 = 1u << 2,
};

struct NumericRow
{
    const char* tag;
    const char* label;
    float minimum;
    float maximum;
    unsigned flags = 0;
};

// The twelve MIDI edits after the first channel, with the set panel they sit on and their column.
struct MidiEditRow
{
    NumericRow edit;
    int set;
    int column;
};

constexpr int kMidiColumns = 4;
constexpr float kMidiLabelFontSize = 9;
constexpr int kNumberFontSize = 12;

const MidiEditRow kFirstChannel = {{"chan", "CHANNEL", 1, 16}, 0, 0};
// The row's place in this table fixes its index in midiEdits as i + 1, after the first channel at
// 0. So cc is 1, max2 is 5 and max3 is 11, which kMaxSetB and the hide list rely on. Only chn3
// uses the max message.
const MidiEditRow kMidiEdits[] = {
    {{"cc", "CC", 0, 127}, 0, 1},    {{"min1", "MIN", 0, 127}, 0, 2},
    {{"max1", "MAX", 0, 127}, 0, 3}, {{"min2", "MIN", 0, 127}, 1, 2},
    {{"max2", "MAX", 0, 127}, 1, 3}, {{"chn2", "CHANNEL", 1, 16}, 1, 0},
    {{"cc2", "CC", 0, 127}, 1, 1},   {{"chn3", "CHANNEL", 1, 16, kMaxMessage}, 2, 0},
    {{"cc3", "CC", 0, 127}, 2, 1},   {{"min3", "MIN", 0, 127}, 2, 2},
    {{"max3", "MAX", 0, 127}, 2, 3},
};

struct InputEditRow
{
    NumericRow edit;
    Where where;
};

// The order matches the InputEdit enum, so inputEdits[kSmooth] through inputEdits[kHiHatMin] index
// these rows.
const InputEditRow kInputEdits[] = {
    {{"smth", "SMOOTH", 0, 100, kMinMessage},
     [](const QXCLayout& l, const KMOpttionButtons&) { return l.getExpControlRect(0); }},
    {{"SRC", "RATE", 1, 800, kMinMessage},
     [](const QXCLayout& l, const KMOpttionButtons&) { return l.getExpControlRect(1); }},
    {{"dead", "Dead Size", 0, 100, kMinMessage},
     [](const QXCLayout& l, const KMOpttionButtons&) { return l.getExpControlRect(2); }},
    {{"ssty", "Sensitivity", 1, 100},
     [](const QXCLayout& l, const KMOpttionButtons&) { return l.getExpControlRect(3); }},
    {{"SCAN", "TIME", 14, 65}, [](const QXCLayout& l, const KMOpttionButtons&) { return l.getSmoothing(); }},
    {{"SQZ", "WEIGHT", 0, 100, kMeterStyle0},
     [](const QXCLayout& l, const KMOpttionButtons&) { return l.getWeightRect(); }},
    {{"HHT", "MIN", 0, 100, kMeterStyle0},
     [](const QXCLayout& l, const KMOpttionButtons&) { return l.getThreshRect(); }},
};

// ---- Switches and tiles ----

struct SwitchOption
{
    const char* name;
    const char* tip;
};

struct PedalKindTile
{
    const char* title;
    const char* text;
    KMPathContainer& (*drawing)(SVGPathView&);
    long id;
};

const PedalKindTile kPedalKinds[] = {
    {"Ribbon", "Soft Pot Ribbon Controller",
     [](SVGPathView& a) -> KMPathContainer& { return a.get<SVG_SOFT_POT>(); }, 4},
    {"Encoder", "Rotary encoder with push button",
     [](SVGPathView& a) -> KMPathContainer& { return a.get<SVG_ENCODER_COMPLETE>(); }, 5},
    {"3-Button Footswitch", "Digitech FS3X / TC Switch 3",
     [](SVGPathView& a) -> KMPathContainer& { return a.get<SVG_TRIPPLE_SWITCH_COMPLETE>(); }, 6},
    {"Piano Pedals", "Nord Triple Pedal / StudioLogic SLP3-D",
     [](SVGPathView& a) -> KMPathContainer& { return a.get<SVG_NORD_TRIPPLE_COMPLETE>(); }, 7},
    {"Reset", "Reset input to default settings",
     [](SVGPathView& a) -> KMPathContainer& { return a.get<SVG_RESET>(); }, 10},
};

constexpr float kTileBarLine = 1;
constexpr float kTileBarRadius = 2;

KMTileBar* addTileBar(CViewContainer* parent, const CRect& where, CColor back, float lineWidth, float radius,
                      float scale)
{
    // The tile bar's outline colour is always clear.
    auto* bar = new KMTileBar(where, kClear, back, lineWidth, radius, scale);
    parent->addView(bar);
    return bar;
}

void addOptions(KMMultiValueSwitch* target, std::initializer_list<SwitchOption> options)
{
    // Option ids follow list order, starting at 0. Example: Start, Continue and Stop get 0, 1 and
    // 2.
    unsigned char id = 0;
    for (const SwitchOption& option : options)
        target->addOption(option.name, option.tip, id++);
}

KMTextButton* addTextButton(Editor& e, CViewContainer* parent, const TextButtonRow& row)
{
    const TextButtonLook& look = row.look;
    // The rectangle comes from the row's where function, so e.layout and e.optionButtons must
    // exist.
    auto* button = new KMTextButton(row.where(*e.layout, *e.optionButtons), &e, makeTag(row.tag), row.text,
                                    e.scale, look.text, look.off, look.on, look.fontSize, e.tipManager,
                                    row.tipTitle, row.tipOn, row.tipOff, look.style);
    button->setPushButton((row.flags & kPush) != 0);
    button->setDrawGlass((row.flags & kGlass) != 0);
    button->setStealth((row.flags & kStealth) != 0);
    parent->addView(button);
    // Hidden rows are added first and then hidden, so they stay in the stacking order.
    if (row.flags & kHidden)
        button->setCanSee(false);
    row.slot(e) = button;
    return button;
}

template <class Edit> Edit* addNumericEdit(Editor& e, const NumericRow& row, const CRect& where)
{
    // Requires e.controls. The label font is set after construction, unlike in addInputEdit, which
    // also passes the help view.
    auto* edit = new Edit(where, &e, makeTag(row.tag), row.minimum, row.maximum, 0, row.label, e.scale,
                          kNumberFontSize, 0, 0, kWhite, KMDrawTools::alpha(kBlack, 0.05), kMidiEditAccent,
                          e.tipManager);
    edit->labelFontSize = kMidiLabelFontSize;
    e.controls->addView(edit);
    if (edit->edit) {
        edit->edit->setUseMinMsg((row.flags & kMinMessage) != 0);
        edit->edit->setUseMaxMsg((row.flags & kMaxMessage) != 0);
    }
    return edit;
}

// The input settings' edits: a number under its caption with a level strip, no arrows.
KMStackedNumericTextEditNoArrows* addInputEdit(Editor& e, const NumericRow& row, const CRect& where)
{
    auto* edit = new KMStackedNumericTextEditNoArrows(
        where, &e, makeTag(row.tag), row.minimum, row.maximum, 0, row.label, e.scale, kNumberFontSize, 0, 0,
        kWhite, KMDrawTools::alpha(kBlack, 0.05), kMidiEditAccent, e.tipManager, e.helpView);
    e.controls->addView(edit);
    if (edit->edit) {
        edit->edit->setUseMinMsg((row.flags & kMinMessage) != 0);
        edit->edit->setUseMaxMsg((row.flags & kMaxMessage) != 0);
    }
    return edit;
}

// Any place on the set's panel will do until the modes arrange the edits.
CRect midiEditPlace(const Editor& e, int set, int column)
{
    // Requires setBars[set] to be built. Example: a panel at left 100 and 400 wide gives 100-wide
    // columns, so column 2 is centred at x = 100 + 2.5 * 100 = 350 on the panel's middle line.
    const CRect panel = e.setBars[static_cast<std::size_t>(set)]->getViewSize();
    const double columnWidth = panel.getWidth() / kMidiColumns;
    const CPoint centre(panel.left + (column + 0.5) * columnWidth, panel.getCenter().y);
    return e.layout->getNormalMIDIControlSize(true, centre);
}

}  // namespace

// The set frames come first because the later builders read optionButtons and setBars.
void Editor::buildInputPage()
{
    buildSetFrames();
    buildMidiEdits();
    buildCurveArea();
    buildPedalArea();
    buildInputViews();
}

void Editor::buildSetFrames()
{
    const QXCLayout& l = *layout;
    const CRect display = l.getDisplayRect();
    // The option strip is the full width and the bottom eighth of the display.
    optionButtons = place<KMOpttionButtons>(controls, getSmallerRect(display, 1, 0.125, kAnchorBottom), this,
                                            makeTag("oo"), scale);

    const std::pair<const char*, CRect> inputTypes[] = {
        {"mom1", l.getIn1()}, {"mom2", l.getIn2()}, {"mom3", l.TS_getIn3()}};
    for (std::size_t set = 0; set < std::size(inputTypes); ++set) {
        const auto& [tag, where] = inputTypes[set];
        auto* button = new InputType(where, this, makeTag(tag), kSwitchSymbolSize, scale, tipManager);
        button->gloss = true;
        controls->addView(button);
        inputTypeButtons[set] = button;
    }
    // Only inputs one and two start with a visible switch-type button.
    inputTypeButtons[2]->setCanSee(false);

    polaritySwitch = new KMSVG_MutliValueSwitch(getSmallerPx(l.getIn1(), scale, -1, kAnchorCentre), this,
                                                makeTag("polr"), scale, "Polarity", tipManager);
    polaritySwitch->addOption("Auto", "Auto Detect", &artwork->get<SVG_AUTO_ICON>());
    polaritySwitch->addOption("Roland", "Roland Style", &artwork->get<SVG_POL_STRAIGHT>());
    polaritySwitch->addOption("Yamaha", "Yamaha Style", &artwork->get<SVG_POL_REVERSED>());
    // As a push button, the polarity switch steps through Auto, Roland and Yamaha.
    polaritySwitch->setPushButton(true);
    polaritySwitch->setFillColor(kGrey);
    polaritySwitch->drawingAlpha = kPolarityAlpha;
    controls->addView(polaritySwitch);

    // Each mode button names its set's mode; until the first idle pass reads the menus that is
    // the mode every input starts with.
    for (const TextButtonRow& row : kModeButtons) {
        KMTextButton* mode = addTextButton(*this, controls, row);
        mode->setText(kFirstModeTitle);
        mode->setLabelOffsetX(kModeLabelOffset);
    }

    // Sets one and two put their instance selector at the right edge of the MODE button, at 5% and
    // 10% of the width. Set three uses an increment slot.
    const std::pair<const char*, CRect> instances[] = {
        {"tf1",
         getSmallerRect(getSmallerRect(l.getMode(), 0.98, 1, kAnchorCentre), 0.05, 1, kAnchorTopRight)},
        {"tf2",
         getSmallerRect(getSmallerRect(l.getMode2(), 0.98, 1, kAnchorCentre), 0.1, 1, kAnchorTopRight)},
        {"tf3", l.getIncDecRect(6, 2)}};
    for (std::size_t set = 0; set < std::size(instances); ++set) {
        const auto& [tag, where] = instances[set];
        instanceSelector[set] = new InstanceSelector(where, this, makeTag(tag), scale, tipManager);
        controls->addView(instanceSelector[set]);
    }
    instanceSelector[1]->setCanSee(false);
    instanceSelector[2]->setCanSee(false);

    const CColor pedalBack = cb(kWhite, kBlack, 0.15);
    pedalBar = addTileBar(controls, l.getCurveBack(), pedalBack, 0, kTileBarRadius, scale);
    pedalPicture = new Ped(l.getPedalSize(0), scale, true);
    pedalPicture->setCatalogue(artwork);
    pedalPicture->setFillColor(pedalBack);
    controls->addView(pedalPicture);

    const CRect setAreas[] = {getSmallerRect(display, 0.5, 0.2, kAnchorTopRight), l.getMM2(), l.getFS_MM3()};
    for (std::size_t set = 0; set < setBars.size(); ++set) {
        setBars[set] = addTileBar(controls, setAreas[set], kBlack, 0, kTileBarRadius, scale);
        // Every set panel starts hidden until a connection shows it.
        setBars[set]->setCanSee(false);
    }
}

void Editor::buildMidiEdits()
{
    midiEdits[0] =
        addNumericEdit<KMStackedNumericTextEdit>(*this, kFirstChannel.edit, midiEditPlace(*this, 0, 0));

    // The realtime switches get a size with no place. They stay hidden until the modes place them.
    const CRect switchSize = layout->getNormalMIDIControlSize(false, CPoint());
    const char* const realtimeTags[] = {"real", "ream", "rean"};
    for (std::size_t set = 0; set < realtimeSwitches.size(); ++set) {
        auto* realtime =
            new KMMultiValueSwitch(switchSize, this, makeTag(realtimeTags[set]), scale, nullptr, tipManager);
        addOptions(realtime, {{"Start", nullptr}, {"Continue", nullptr}, {"Stop", nullptr}});
        controls->addView(realtime);
        realtime->setCanSee(false);
        realtimeSwitches[set] = realtime;
    }

    for (std::size_t i = 0; i < std::size(kMidiEdits); ++i) {
        const MidiEditRow& row = kMidiEdits[i];
        midiEdits[i + 1] = addNumericEdit<KMStackedNumericTextEdit>(
            *this, row.edit, midiEditPlace(*this, row.set, row.column));
    }

    for (const TextButtonRow& row : kLaterSetOptions)
        addTextButton(*this, controls, row);
}

void Editor::buildCurveArea()
{
    const QXCLayout& l = *layout;
    pedalSelector = place<PedSelector>(controls, l.getPresetSelector(), this, makeTag("sel"), scale);
    pedalSelector->setCatalogue(artwork);
    for (const TextButtonRow& row : kSenseButton)
        addTextButton(*this, controls, row);

    curveBar = addTileBar(controls, l.getCurveBack(), cb(CColor{41, 25, 13, 255}, kBlack, 0.2), 0,
                          2 * kTileBarRadius, scale);
    curveBar->setStyle(3);
    smoothingPanel = new KMSmoothingBackPanel(l.getSmoothingBack(), alpha(kWhite, 0.11), scale);
    controls->addView(smoothingPanel);
    curveEditor = place<CubicCurveWithWaveform>(controls, l.getCurve(true), this, makeTag("curv"), scale);
    curveEditor->setPanelColor(CColor{253, 253, 242, 255});

    // Beside the curve editor's square until the pedal kind places them.
    const CRect curve = l.getCurve(true);
    // The weight slider and the input meter each take 4% of the curve's width on either side.
    // Example: a curve 500 wide gives strips 20 wide.
    const double besideWidth = 0.04 * curve.getWidth();
    const CRect fader(curve.left - besideWidth, curve.top, curve.left, curve.bottom);
    weightSlider =
        new KMVertSlider(fader, this, makeTag("TRIP"), 2, false, 0.5f, tipManager, nullptr, scale, helpView);
    controls->addView(weightSlider);
    const CRect meter(curve.right, curve.top, curve.right + besideWidth, curve.bottom);
    inputMeter = new VertInd(meter, kRed, kBlack, scale);
    controls->addView(inputMeter);

    for (std::size_t i = 0; i < std::size(kInputEdits); ++i) {
        const InputEditRow& row = kInputEdits[i];
        auto* edit = addInputEdit(*this, row.edit, row.where(*layout, *optionButtons));
        if (edit->edit)
            edit->edit->setNormalColor(alpha(kWhite, kInputTextAlpha));
        // WEIGHT and MIN start at 0 with a white low-level colour.
        if (edit->edit && (row.edit.flags & kMeterStyle0)) {
            edit->edit->meterLowColor = kWhite;
            edit->edit->setValue(0);
        }
        inputEdits[i] = edit;
    }
    gestureSwitches = place<GestureSwitches>(controls, l.getGestureRect(), this, makeTag("GSTR"), scale);
    gestureSwitches->setCanSee(false);
}

void Editor::buildPedalArea()
{
    const QXCLayout& l = *layout;
    calibrateButton = new KMFlashingTextButton(optionButtons->getCalRect(), this, 5, "CALIBRATE", scale,
                                               kBlack, kClear, alpha(kGreen, 0.2), 10, tipManager);
    calibrateButton->setTipTitle("Calibrate Pedal Range");
    calibrateButton->setTipTexts(kNoTipText, kNoTipText);
    calibrateButton->setStyle(1);
    controls->addView(calibrateButton);

    for (const TextButtonRow& row : kResetButton)
        addTextButton(*this, controls, row);

    // It takes the same rectangle as the RESET button, which starts hidden.
    pedalKindSelector =
        new KMOpenTileSelector(l.getResetRect(), this, makeTag("MORE"), artwork, scale, tipManager, nullptr);
    pedalKindSelector->placeholderDrawing = &artwork->get<SVG_MORE>();
    for (const PedalKindTile& tile : kPedalKinds)
        pedalKindSelector->addTile(tile.title, tile.text, &tile.drawing(*artwork), tile.id, kWhite, 0,
                                   nullptr, 0, nullptr, 0);
    pedalKindSelector->setPushButton(false);
    pedalKindSelector->setLatchButton(false);
    pedalKindSelector->drawingAlpha = kPedalKindAlpha;
    controls->addView(pedalKindSelector);

    for (const TextButtonRow& row : kFirstSetOptions)
        addTextButton(*this, controls, row);

    const TextButtonRow version{"vers",
                                "Firmware 1.0.0.0",
                                [](const QXCLayout& lay, const KMOpttionButtons&) {
                                    return getSmallerRect(lay.getFirmwareView(), 0.8, 0.5, kAnchorCentre);
                                },
                                [](Editor& e) -> KMTextButton*& { return e.versionButton; },
                                kVersionLook,
                                kStealth | kHidden};
    // The version label goes on the frame, not the controls, and starts hidden.
    addTextButton(*this, frame, version);
}

void Editor::buildInputViews()
{
    const QXCLayout& l = *layout;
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

    hihatRange = new KMVerticleRangeWithMeter(l.getHihatThresh(), this, makeTag("hht"), scale, kGrey,
                                              tipManager, "Threshold", "Peek", nullptr);
    controls->addView(hihatRange);

    const CRect sysExSize = getSmallerRect(l.getDisplayRect(), 0.32, 0.1, kAnchorTopLeft);
    const char* const sysExTags[] = {"sysx", "sysy", "sysz"};
    for (std::size_t set = 0; set < sysExViews.size(); ++set) {
        // All three SysEx views take the same place, one height below the display's top-left area.
        const CRect where = CRect(sysExSize).offset(0, sysExSize.getHeight());
        sysExViews[set] = place<QX_SysEx_View>(controls, where, this, makeTag(sysExTags[set]), scale);
        sysExViews[set]->setCanSee(false);
    }
    // Added to the frame after the input page's views.
    frame->addView(tipManager);

    for (int icon = 0; icon < static_cast<int>(keyboardIcons.size()); ++icon) {
        // Example: icon 5 asks for row 2, value 6 and the second of its pair. Icons 0 to 3 use 3
        // instead of 6, and each icon's tag is one past the previous one.
        const CRect where = l.getKeyboardIcon(icon / 2, icon < 4 ? 3 : 6, 15, icon % 2 == 1);
        auto* keys = new KeyboardIcon(where, this, makeTag("kbi0") + icon, scale, artwork);
        controls->addView(keys);
        keyboardIcons[static_cast<std::size_t>(icon)] = keys;
    }

    ribbonRelease = new KMMultiValueSwitch(l.getRibbonRelease(), this, makeTag("rbnr"), scale,
                                           "Release Behavior", tipManager);
    addOptions(ribbonRelease, {{"Hold", "Hold Position"}, {"Center", "Return to center"}});
    controls->addView(ribbonRelease);
    ribbonTracking = new KMMultiValueSwitch(l.getRibbonRelative(), this, makeTag("rbpn"), scale,
                                            "Position Tracking", tipManager);
    addOptions(ribbonTracking, {{"Absolute", nullptr}, {"Relative", nullptr}});
    controls->addView(ribbonTracking);
    // Their near-white captions are read on a button's body, not on the grey around the ribbon.
    ribbonRelease->showFrame = true;
    ribbonTracking->showFrame = true;

    const CColor latchedOn = cb(kGrey, kGreen, 0.3);
    for (const NewTextButtonRow& row : kFlatButtons) {
        auto* button = new KMNewTextButton(row.where(l, *optionButtons), this, makeTag(row.tag), row.caption,
                                           scale, tipManager, kFlatButtonFontSize);
        if (row.latchTipTitle) {
            button->setTipTitle(row.latchTipTitle);
            button->setLatchButton(true);
            button->setOverlayColor(latchedOn);
            button->setOnOffColor(latchedOn, kGrey);
        }
        controls->addView(button);
        row.slot(*this) = button;
    }
}

void Editor::hideInputPage()
{
    for (KMExt* view : inputPageHideList())
        view->setCanSee(false);
}

void Editor::restyleOptionButtons()
{
    // Every one of these buttons must already be built, since none is tested for null.
    for (KMTextButton* button : {invertButtons[0], invertButtons[1], invertButtons[2], toggleButtons[0],
                                 toggleButtons[1], toggleButtons[2], smoothingButton})
        button->setStyle(1);
    calibrateButton->setStyle(1);
}

void Editor::assignManualPages()
{
    // Null views are skipped.
    const auto assign = [](int page, std::initializer_list<KMExt*> views) {
        for (KMExt* view : views)
            if (view)
                view->manualPage = page;
    };
    assign(8, {senseButton, pedalSelector, pedalKindSelector});
    assign(9, {inputEdits[0], inputEdits[1], calibrateButton});
    assign(10, {curveEditor, inputEdits[3], invertButtons[0]});
    assign(11, {modeButtons[0], inputEdits[2]});
    assign(12, {inputEdits[4], inputEdits[5], inputEdits[6]});
    assign(14, {invertButtons[1], invertButtons[2], toggleButtons[0], toggleButtons[1], toggleButtons[2]});
    assign(15, {modeButtons[1], modeButtons[2]});
    assign(16, {only127Buttons[0], only127Buttons[1], only127Buttons[2]});
    assign(18, {ribbonRelease, ribbonTracking});
    assign(23, {instanceSelector[0], instanceSelector[1], instanceSelector[2]});
}

std::vector<KMExt*> Editor::inputPageHideList() const
{
    // Keyboard icons come first, and every null entry is erased before the list is returned.
    std::vector<KMExt*> views(keyboardIcons.begin(), keyboardIcons.end());
    const auto add = [&views](std::initializer_list<KMExt*> more) { views.insert(views.end(), more); };
    add({ribbonRelease, ribbonTracking, invertButtons[0], invertButtons[1], invertButtons[2],
         only127Buttons[0], only127Buttons[1], only127Buttons[2], toggleButtons[0], toggleButtons[1],
         toggleButtons[2]});
    // chan, chn2, chn3, cc, cc2, cc3, min1..3, max1..3 from the build order.
    for (std::size_t i : {0, 6, 8, 1, 7, 9, 2, 4, 10, 3, 5, 11})
        views.push_back(midiEdits[i]);
    add({inputTypeButtons[0],
         inputTypeButtons[1],
         inputTypeButtons[2],
         polaritySwitch,
         modeButtons[0],
         modeButtons[1],
         modeButtons[2],
         smoothingButton,
         curveEditor,
         inputMeter,
         hihatRange,
         pedalSelector,
         senseButton,
         optionButtons,
         calibrateButton,
         instanceSelector[0],
         curveBar,
         smoothingPanel,
         inputEdits[0],
         inputEdits[1],
         inputEdits[2],
         inputEdits[3],
         setBars[0],
         setBars[1],
         setBars[2],
         pedalBar,
         inputEdits[6],
         inputEdits[5],
         inputEdits[4],
         weightSlider,
         plusMinusButtons[0],
         plusMinusButtons[1],
         plusMinusButtons[2],
         linkButton,
         swapButton});
    views.push_back(pedalKindSelector);
    std::erase(views, nullptr);
    return views;
}
