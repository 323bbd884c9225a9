// The arrangement of message sets a, b and c for their modes: what each (pedal kind, mode,
// firmware, device) shows, with which captions and ranges, and where in the MIDI band.

#include "device/model/SharedState.h"
#include "editor/KMAnimatedView.h"
#include "editor/QXCLayout.h"
#include "kit/ControlTag.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "tests/editor/EditorFixture.h"
#include "views/ExpressionDevice.h"
#include "views/GestureSwitches.h"
#include "views/InputType.h"
#include "views/InstanceSelector.h"
#include "views/KeyboardIcon.h"
#include "views/Ped.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTileBar.h"
#include "widgets/KMVertSlider.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qxtest {
namespace {

// Drives the editor through mode changes for message sets a, b and c and checks what each change
// leaves visible, the captions and ranges of the numeric edits, where controls sit across the MIDI
// band, and what the pedal picture reads out. The fixture sets up the shared device state (pedal
// kind, firmware, device generation, global channel) before any arrangement runs, and maps every
// control to a short tag so cases can name them. The main test walks a table: each row opens a
// window, runs its optional `before` hook, arranges one set in one mode, checks its lists and then
// runs its `more` hook, and ends by dropping the editor and shared state. The other tests cover
// sequences: leaving a linked mode, set a changing alone, Link clicks in the window, two editors
// at once, the toggle and invert refresh, and overlap between the shown edits. Unless a row gives
// its own firmware, kCurrent is the one used.
constexpr versionInfo kCurrent{{}, 2, 9, 4, 3};
// One-based, as a user reads it; open() stores it as 4 in the device header, and the channel
// readouts expect (5 - 1) / 15.
constexpr int kGlobalChannel = 5;

// Compared with EXPECT_EQ against an edit's minVal and maxVal, so both bounds must match exactly.
struct Range
{
    float bottom, top;
};

// Holds the helpers for opening a window and finding its controls by tag; the table tests drop the
// editor and reset shared state after each row so that no row sees another's globals.
class MessageSets : public EditorFixture
{
protected:
    // Reset on construction and destruction so that globals such as ver, curDevMem, fwf and
    // curDeviceStatus neither come in from nor go out to another test.
    MessageSets() { resetSharedState(); }
    ~MessageSets() override { resetSharedState(); }

    // The window open on input 0, its controller of kind `p`, on a device of model 2 (a new device
    // with transformer instances) or an old one, at firmware `fw`.
    Editor& open(int p, versionInfo fw = kCurrent, bool newDevice = true)
    {
        // An editor that is already open is reused, not rebuilt, which is why the looping tests
        // call editor.reset() before the next open().
        Editor& e = editor ? *editor : openEditor();
        // Set straight on the picture; tests that need the editor's own pedal-type handling call
        // setPedalType as well.
        e.pedalPicture->pedalType = p;
        ver = fw;
        // Format 11 with typeAndColor 2 makes the new device and format 8 with 0 the old one; the
        // "old device" row depends on this to find the instance selector hidden.
        curDevMem.format = newDevice ? 11 : 8;
        curDevMem.typeAndColor = newDevice ? 2 : 0;
        curDevMem.flags = ExpDevMem::DeviceSetting;
        // Header byte 7: the global channel in the low nibble, input channel 3 in the high one.
        e.devicePicture->memory.channelSettings = 2 << 4 | (kGlobalChannel - 1);
        // Input 0 is the one whose sets the window arranges.
        qxuf.curJack = 0;
        return e;
    }

    // Every control these operations arrange, by tag (and a name for the four labels).
    std::map<std::string, KMExt*> controls() const
    {
        const Editor& e = *editor;
        std::map<std::string, KMExt*> byName;
        // Position i of midiEdits gets edits[i], so midiEdits[4] is "min2", [5] "max2", [6]
        // "chn2", [7] "cc2" and [10] "min3", as the index-based checks below assume.
        const char* const edits[] = {"chan", "cc",  "min1", "max1", "min2", "max2",
                                     "chn2", "cc2", "chn3", "cc3",  "min3", "max3"};
        for (std::size_t i = 0; i < e.midiEdits.size(); ++i)
            byName[edits[i]] = e.midiEdits[i];
        // Same scheme for inputEdits; index 1 is "SRC", whose bounds the 14-bit row checks.
        const char* const inputs[] = {"smth", "SRC", "dead", "ssty", "SCAN", "SQZ", "HHT"};
        for (std::size_t i = 0; i < e.inputEdits.size(); ++i)
            byName[inputs[i]] = e.inputEdits[i];
        // Set a's invert and mode button have no suffix ("inv", "xyz"), while sets b and c get "2"
        // and "3"; the letter-built names come out as uid/uie/uif, real/ream/rean and
        // sysx/sysy/sysz.
        for (std::size_t s = 0; s < 3; ++s) {
            const std::string n = std::to_string(s + 1);
            byName[s ? "inv" + n : "inv"] = e.invertButtons[s];
            byName["tgl" + n] = e.toggleButtons[s];
            byName["NO0" + n] = e.only127Buttons[s];
            byName[std::string("ui") + char('d' + s)] = e.plusMinusButtons[s];
            byName["tf" + n] = e.instanceSelector[s];
            byName[std::string("rea") + "lmn"[s]] = e.realtimeSwitches[s];
            byName[std::string("sys") + char('x' + s)] = e.sysExViews[s];
            byName[s ? "xyz" + n : "xyz"] = e.modeButtons[s];
            byName["mom" + n] = e.inputTypeButtons[s];
        }
        // Icons are numbered in order; the rows use kbi0 and kbi1 for set a, kbi2 and kbi3 for set
        // b and kbi4 and kbi5 for set c.
        for (std::size_t i = 0; i < e.keyboardIcons.size(); ++i)
            byName["kbi" + std::to_string(i)] = e.keyboardIcons[i];
        byName["lfs"] = e.linkButton;
        byName["GSTR"] = e.gestureSwitches;
        byName["TRIP"] = e.weightSlider;
        // These four are the only entries named by words rather than by tag.
        byName["latch a"] = e.latchWarnings[0];
        byName["latch b"] = e.latchWarnings[1];
        byName["keys a"] = e.keyboardWarnings[0];
        byName["keys b"] = e.keyboardWarnings[1];
        return byName;
    }
    // Builds the whole map on each call; a name that is absent fails the current test with that
    // name in the message and yields nullptr.
    KMExt* control(const std::string& name) const
    {
        const auto all = controls();
        const auto found = all.find(name);
        EXPECT_NE(found, all.end()) << name;
        return found == all.end() ? nullptr : found->second;
    }
    // Yields null when the named control is not a stacked numeric edit; only names in a row's
    // `looks` list go through here.
    KMStackedNumericTextEdit* edit(const std::string& name) const
    {
        return dynamic_cast<KMStackedNumericTextEdit*>(control(name));
    }
    // Where a control's centre lies across the MIDI band, in fractions of its width.
    double column(const std::string& name) const
    {
        // The band is the layout's display rect. A centre at band.left plus 9/16 of its width
        // gives 0.5625, which is what sixteenths(9) expects.
        const CRect band = editor->layout->getDisplayRect();
        const CView* view = control(name)->getView();
        return (view->getViewSize().getCenter().x - band.left) / band.getWidth();
    }
    double row(const std::string& name) const
    {
        // The same as column() but down the band's height; every columned control in the table is
        // expected at 0.114, a single row.
        const CRect band = editor->layout->getDisplayRect();
        const CView* view = control(name)->getView();
        return (view->getViewSize().getCenter().y - band.top) / band.getHeight();
    }
    // Forces the named controls visible so that a later refresh has to hide each one that should
    // not be shown.
    void showAll(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            control(name)->setCanSee(true);
    }
};

// Caption, range, shown state: what a user reads off a set's edit.
struct EditLook
{
    const char* name;
    const char* caption;
    // Checked exactly against the edit's minVal and maxVal.
    Range range;
};

// One table row. Its fields after `m` have defaults, so a short row stops early and leaves the
// rest empty or null; `before` runs after open() and before the arrangement, and `more` runs after
// every list has been checked.
struct Case
{
    const char* name;
    int p;
    int set;  // 0 a, 1 b, 2 c
    // A mode number, cast to QX_PedalMode by arrange().
    int m;
    versionInfo fw = kCurrent;
    // False opens the old device generation (see open()).
    bool newDevice = true;
    std::function<void(Editor&)> before = nullptr;
    std::vector<const char*> shown = {};
    std::vector<const char*> hidden = {};
    // Pairs of tag and expected column fraction; each listed control is also checked at row 0.114.
    std::vector<std::pair<const char*, double>> columns = {};
    std::vector<EditLook> looks = {};
    std::function<void(Editor&)> more = nullptr;
};

// Column positions for layouts split into 16 parts, e.g. sixteenths(9) = 0.5625.
constexpr double sixteenths(int n)
{
    return n / 16.0;
}
// Column positions for the three-set layouts (three-button footswitch, piano pedals), e.g.
// twentyFourths(21) = 0.875.
constexpr double twentyFourths(int n)
{
    return n / 24.0;
}

// Picks the setter by set index; any value other than 0 or 1 goes to setMode3.
void arrange(Editor& e, int set, int m)
{
    const auto mode = static_cast<QX_PedalMode>(m);
    set == 0 ? e.setMode1(mode) : set == 1 ? e.setMode2(mode) : e.setMode3(mode);
}

TEST_F(MessageSets, EachModeShowsCaptionsRangesAndPlacesItsControls)
{
    // Returns a checker for set a's readout, at picture index 0; bounds are compared exactly, so 1
    // and 16 must come out as whole floats.
    const auto readoutA = [](float bottom, float top, bool on) {
        return [=](Editor& e) {
            EXPECT_EQ(e.pedalPicture->readout[0], on);
            EXPECT_EQ(e.pedalPicture->minimum[0], bottom);
            EXPECT_EQ(e.pedalPicture->maximum[0], top);
        };
    };
    // The global channel as the picture holds it, on a 0..1 scale over 15 steps: (5 - 1) / 15 ≈
    // 0.2667.
    const float channel = (kGlobalChannel - 1) / 15.0f;
    const Case cases[] = {
        // ---- Set a ----
        {"expression, control change",
         QX_ExpressionPedal,
         0,
         1,
         kCurrent,
         true,
         nullptr,
         {"chan", "cc", "smth", "SRC", "inv"},
         {"min1", "max1", "uid", "uie", "HHT", "SQZ", "GSTR", "tf1"},
         {{"chan", sixteenths(9)}, {"cc", sixteenths(11)}},
         {{"min1", "VALUE 1", {0, 127}}, {"max1", "VALUE 2", {0, 127}}, {"cc", "CC", {0, 127}}},
         readoutA(0, 127, true)},
        {"footswitch, linked control change",
         QX_Footswitch,
         0,
         12,
         kCurrent,
         true,
         [](Editor& e) { e.setBars[0]->setViewSize(e.layout->getMM1(QX_Footswitch, false), true, true); },
         {"chan", "cc", "min1", "max1", "lfs"},
         {"xyz2", "mom2", "chn2", "cc2", "min2", "max2", "inv2", "tgl2", "tf2", "uie", "inv"},
         {{"chan", sixteenths(5)}, {"cc", sixteenths(7)}, {"min1", sixteenths(9)}, {"max1", sixteenths(11)}},
         {},
         [](Editor& e) {
             // The before hook gave set a's bar the getMM1(…, false) size, so the full-width check
             // below only passes if the linked arrangement resized the bar.
             EXPECT_EQ(e.linkButton->getValue(), 1.0f);
             EXPECT_EQ(e.modeMenu1->selection, 1) << "the menu shows the unlinked form";
             EXPECT_EQ(e.setBars[0]->getViewSize(), e.layout->getMM1(QX_Footswitch, true)) << "full width";
             EXPECT_TRUE(e.pedalPicture->singleFootswitchReadout);
         }},
        {"footswitch, transformer channel",
         QX_Footswitch,
         0,
         16,
         kCurrent,
         true,
         nullptr,
         {"min1", "max1", "tf1", "inv"},
         {"chan", "cc"},
         {{"min1", sixteenths(3)}, {"max1", sixteenths(5)}},
         {{"min1", "MIN", {1, 16}}, {"max1", "MAX", {1, 16}}},
         [=](Editor& e) {
             // The readout range is the channel range 1..16, and its value comes from the low
             // nibble that open() wrote into the device header.
             readoutA(1, 16, true)(e);
             EXPECT_FLOAT_EQ(e.pedalPicture->values[0], channel) << "the device's global channel";
         }},
        {"footswitch, second instance of transformer channel",
         QX_Footswitch,
         0,
         26,
         kCurrent,
         true,
         nullptr,
         {"min1", "max1", "tf1"},
         {"chan", "cc"},
         {{"min1", sixteenths(5)}, {"max1", sixteenths(7)}},
         {{"min1", "MIN", {1, 16}}, {"max1", "MAX", {1, 16}}},
         [](Editor& e) {
             // The instance selector shows option 1 while the menu shows 25, the row's
             // first-instance form.
             EXPECT_EQ(e.instanceSelector[0]->getOption(), 1);
             EXPECT_EQ(e.modeMenu1->selection, 25);
         }},
        {"old device: no instance selector",
         QX_Footswitch,
         0,
         16,
         kCurrent,
         false,
         nullptr,
         {"min1"},
         {"tf1"}},
        {"expression, 14-bit control change",
         QX_ExpressionPedal,
         0,
         54,
         kCurrent,
         true,
         nullptr,
         {"chan", "cc", "min1", "max1"},
         {},
         {{"chan", sixteenths(9)},
          {"cc", sixteenths(11)},
          {"min1", sixteenths(13)},
          {"max1", sixteenths(15)}},
         {{"min1", "VALUE 1", {0, 16383}}, {"max1", "VALUE 2", {0, 16383}}},
         [](Editor& e) {
             // Values up to 16383 take five digits, so VALUE 1 must accept five characters.
             EXPECT_EQ(e.midiEdits[2]->edit->maxLength, 5);
             // In this mode SRC gets its own bounds; both are compared exactly.
             EXPECT_EQ(e.inputEdits[1]->edit->minVal, 129);
             EXPECT_EQ(e.inputEdits[1]->edit->maxVal, 103200);
         }},
        {"dual CC below 2.8.6.3: no ONLY 127",
         QX_Footswitch,
         0,
         9,
         {{}, 2, 8, 6, 2},
         true,
         nullptr,
         {"chan", "min1", "max1"},
         {"NO01", "cc", "inv"},
         {},
         {{"min1", "CC 1", {0, 127}}, {"max1", "CC 2", {0, 127}}}},
        {"dual CC from 2.8.6.3, not toggling, latching",
         QX_Footswitch,
         0,
         9,
         {{}, 2, 8, 6, 3},
         true,
         nullptr,
         {"NO01", "latch a"}},
        {"key stroke, keyboard interface off",
         QX_Footswitch,
         0,
         14,
         kCurrent,
         true,
         [](Editor&) { fwf.kbdDisabled = true; },
         {"kbi0", "keys a"},
         {"kbi1", "chan", "cc", "min1", "max1", "inv"},
         {},
         {},
         [=](Editor& e) {
             // With the keyboard interface turned off through fwf.kbdDisabled, set a's readout is
             // off while its range stays 0..127.
             readoutA(0, 127, false)(e);
             // The first icon must take the size the layout gives for set 0 with its last argument
             // false.
             EXPECT_EQ(e.keyboardIcons[0]->getViewSize(),
                       e.layout->getKeyboardIcon(0, QX_Footswitch, 14, false));
         }},
        {"encoder, program change keeps MIN and MAX",
         QX_RotaryEncoder,
         0,
         2,
         kCurrent,
         true,
         nullptr,
         {"chan", "min1", "max1", "inv"},
         {"cc"},
         {},
         {{"min1", "MIN", {0, 127}}, {"max1", "MAX", {0, 127}}}},
        {"encoder, pitch bend leaves MIN and MAX as they were",
         QX_RotaryEncoder,
         0,
         4,
         kCurrent,
         true,
         [](Editor& e) {
             // MIN and MAX are shown before the arrangement, so the row proves pitch bend leaves
             // them as they were rather than showing them itself.
             e.midiEdits[2]->setCanSee(true);
             e.midiEdits[3]->setCanSee(true);
         },
         {"chan", "min1", "max1"},
         {"cc"}},
        {"expression, gesture switches",
         QX_ExpressionPedal,
         0,
         45,
         kCurrent,
         true,
         nullptr,
         {"GSTR", "min2", "max2", "tgl2", "NO02", "chan", "cc"},
         {"min1", "max1"},
         {{"min2", sixteenths(13)}, {"max2", sixteenths(15)}, {"cc", sixteenths(11)}},
         {{"min2", "SW1 CC", {0, 127}}, {"max2", "SW2 CC", {0, 127}}}},
        {"hi-hat pedal, hi-hat mode",
         QX_HiHatPedal,
         0,
         10,
         kCurrent,
         true,
         nullptr,
         {"HHT", "SQZ", "SCAN", "TRIP", "min2", "max2", "cc"},
         {"smth", "SRC", "ssty", "min1", "max1"},
         {{"min2", sixteenths(13)}, {"max2", sixteenths(15)}},
         {{"min2", "PEDAL", {0, 127}}, {"max2", "SPLASH", {0, 127}}},
         [](Editor& e) { EXPECT_TRUE(e.midiEdits[4]->edit->useNotes) << "notes for the pedal's note"; }},
        {"footswitch, realtime",
         QX_Footswitch,
         0,
         56,
         kCurrent,
         true,
         nullptr,
         {"real"},
         {"chan", "cc", "min1", "max1", "inv", "sysx"},
         {{"real", 0.25}},
         {},
         readoutA(0, 127, false)},
        {"three-button footswitch, SysEx",
         QX_TripleFootswitch,
         0,
         57,
         kCurrent,
         true,
         nullptr,
         {"sysx"},
         {"real", "chan"},
         {{"sysx", 1.0 / 6}}},
        {"sustain pedal, stepped control change",
         QX_SustainPedal,
         0,
         7,
         kCurrent,
         true,
         nullptr,
         {"uie", "chan", "cc", "min1", "max1"},
         {"uid", "inv"},
         {{"chan", sixteenths(5)}, {"cc", sixteenths(7)}, {"min1", sixteenths(9)}, {"max1", sixteenths(11)}},
         {},
         [](Editor& e) { EXPECT_EQ(e.plusMinusButtons[1]->getValue(), 1.0f); }},
        {"note on a piano pedal",
         QX_PianoPedals,
         0,
         3,
         kCurrent,
         true,
         nullptr,
         {"chan", "cc", "max1", "inv"},
         {"min1"},
         {{"cc", twentyFourths(5)}, {"max1", twentyFourths(7)}},
         {{"cc", "NOTE", {0, 127}}, {"max1", "VELOCITY", {0, 127}}},
         [](Editor& e) { EXPECT_TRUE(e.midiEdits[1]->edit->useNotes); }},

        // ---- Set b ----
        {"sustain pedal: set b only takes the menu and the title",
         QX_SustainPedal,
         1,
         3,
         kCurrent,
         true,
         [](Editor& e) { e.midiEdits[5]->setCanSee(false); },
         {},
         {"max2"},
         {},
         {},
         [](Editor& e) {
             // Set b's arrangement on a sustain pedal only sets the menu and the title; max2,
             // hidden by the before hook, stays hidden and keeps its caption.
             EXPECT_EQ(e.modeMenu2->selection, 3);
             EXPECT_STREQ(e.modeButtons[1]->getText(), "Note On / Off");
             EXPECT_STREQ(e.midiEdits[5]->labelText, "MAX") << "captions untouched";
         }},
        {"expression: set b hides its + / -",
         QX_ExpressionPedal,
         1,
         1,
         kCurrent,
         true,
         [](Editor& e) { e.plusMinusButtons[1]->setCanSee(true); },
         {},
         {"uie"}},
        {"footswitch linked by set a: set b stops after + / -",
         QX_Footswitch,
         1,
         3,
         kCurrent,
         true,
         [](Editor& e) {
             // Set a is made to look linked (Link on, menu at 1) without calling setMode1, so only
             // set b's arrangement runs and it stops after hiding + / -.
             e.linkButton->setValue(1);
             e.modeMenu1->selection = 1;
             e.plusMinusButtons[1]->setCanSee(true);
         },
         {},
         {"uie"},
         {},
         {{"max2", "MAX", {0, 127}}},
         [](Editor& e) { EXPECT_STREQ(e.modeButtons[1]->getText(), "Note On / Off"); }},
        {"footswitch, set b note",
         QX_Footswitch,
         1,
         3,
         kCurrent,
         true,
         nullptr,
         {"cc2", "max2", "inv2", "chn2"},
         {"min2", "uie", "uif"},
         {{"cc2", sixteenths(13)}, {"max2", sixteenths(15)}},
         {{"cc2", "NOTE", {0, 127}}, {"max2", "VELOCITY", {0, 127}}},
         [](Editor& e) { EXPECT_TRUE(e.midiEdits[7]->edit->useNotes); }},
        {"footswitch, set b dual CC from 2.8.6.3",
         QX_Footswitch,
         1,
         9,
         {{}, 2, 8, 6, 3},
         true,
         nullptr,
         {"NO02", "tgl2", "min2", "max2"},
         {"cc2", "inv2"},
         {},
         {{"min2", "CC 1", {0, 127}}, {"max2", "CC 2", {0, 127}}}},
        {"footswitch, set b transformer channel",
         QX_Footswitch,
         1,
         25,
         kCurrent,
         true,
         nullptr,
         {"min2", "max2", "tf2"},
         {"chn2", "cc2", "inv2"},
         {{"min2", sixteenths(11)}, {"max2", sixteenths(13)}},
         {{"min2", "MIN", {1, 16}}, {"max2", "MAX", {1, 16}}},
         [=](Editor& e) {
             // Index 1 of the picture is set b; the value is the same global channel as set a's
             // readout.
             EXPECT_EQ(e.pedalPicture->minimum[1], 1);
             EXPECT_EQ(e.pedalPicture->maximum[1], 16);
             EXPECT_FLOAT_EQ(e.pedalPicture->values[1], channel);
         }},
        {"footswitch, set b realtime",
         QX_Footswitch,
         1,
         56,
         kCurrent,
         true,
         nullptr,
         {"ream"},
         {"chn2", "cc2", "min2", "max2", "inv2", "sysy"},
         {{"ream", 0.75}},
         {},
         [](Editor& e) { EXPECT_FALSE(e.pedalPicture->readout[1]); }},
        {"footswitch, set b dual key stroke",
         QX_Footswitch,
         1,
         15,
         kCurrent,
         true,
         nullptr,
         {"kbi2", "kbi3", "latch b"},
         {"chn2", "cc2", "min2", "max2", "inv2", "tgl2"},
         {},
         {},
         [](Editor& e) {
             // keyboardIcons[3] is kbi3, set b's second icon, sized for set 1 with the last
             // argument true.
             EXPECT_EQ(e.keyboardIcons[3]->getViewSize(),
                       e.layout->getKeyboardIcon(1, QX_Footswitch, 15, true));
         }},
        {"encoder, set b note keeps CC b off CHANNEL b's place",
         QX_RotaryEncoder,
         1,
         3,
         kCurrent,
         true,
         [](Editor& e) { e.midiEdits[6]->setCenter(CPoint(0, 0)); },
         {"cc2", "chn2"},
         {"min2"},
         {{"cc2", sixteenths(11)}}},
        {"three-button footswitch, set b columns",
         QX_TripleFootswitch,
         1,
         1,
         kCurrent,
         true,
         nullptr,
         {"chn2", "cc2", "min2", "max2", "uie"},
         {},
         {{"chn2", twentyFourths(9)},
          {"cc2", twentyFourths(11)},
          {"min2", twentyFourths(13)},
          {"max2", twentyFourths(15)}}},
        {"three-button footswitch, set b channel pair stays in set b",
         QX_TripleFootswitch,
         1,
         16,
         kCurrent,
         true,
         nullptr,
         {"min2", "max2"},
         {"chn2", "cc2"},
         {{"min2", twentyFourths(11)}, {"max2", twentyFourths(13)}}},

        // ---- Set c ----
        {"expression: set c does nothing",
         QX_ExpressionPedal,
         2,
         9,
         kCurrent,
         true,
         nullptr,
         {},
         {"min3"},
         {},
         {},
         [](Editor& e) { EXPECT_EQ(e.modeMenu3->selection, 0); }},
        // CALIBRATE takes TOGGLE c's place on the piano pedals.
        {"piano pedals, set c dual CC on a new device: no TOGGLE c over CALIBRATE",
         QX_PianoPedals,
         2,
         9,
         kCurrent,
         true,
         [](Editor& e) { e.toggleButtons[2]->setCanSee(true); },
         {"NO03", "min3", "max3", "chn3"},
         {"tgl3", "cc3", "inv3", "uif"},
         {{"min3", twentyFourths(21)}, {"max3", twentyFourths(23)}},
         {{"min3", "CC 1", {0, 127}}, {"max3", "CC 2", {0, 127}}}},
        {"three-button footswitch, set c dual CC on a new device",
         QX_TripleFootswitch,
         2,
         9,
         kCurrent,
         true,
         nullptr,
         {"tgl3", "NO03"}},
        {"three-button footswitch, set c channel pair centred in set c",
         QX_TripleFootswitch,
         2,
         27,
         kCurrent,
         true,
         nullptr,
         {"min3", "max3", "tf3"},
         {"chn3", "cc3", "inv3"},
         {{"min3", twentyFourths(19)}, {"max3", twentyFourths(21)}},
         {{"min3", "MIN", {1, 16}}, {"max3", "MAX", {1, 16}}},
         [=](Editor& e) {
             // Index 2 of the picture is set c; the selector's option 2 matches the row's mode.
             EXPECT_EQ(e.pedalPicture->maximum[2], 16);
             EXPECT_FLOAT_EQ(e.pedalPicture->values[2], channel);
             EXPECT_EQ(e.instanceSelector[2]->getOption(), 2);
         }},
        {"three-button footswitch, set c key stroke",
         QX_TripleFootswitch,
         2,
         14,
         kCurrent,
         true,
         nullptr,
         {"kbi4"},
         {"kbi5", "chn3", "cc3", "min3", "max3"},
         {},
         {},
         [](Editor& e) {
             // kbi4 is set c's first icon, sized for set 2 on the three-button footswitch.
             EXPECT_EQ(e.keyboardIcons[4]->getViewSize(),
                       e.layout->getKeyboardIcon(2, QX_TripleFootswitch, 14, false));
         }},
    };
    // SCOPED_TRACE puts the row's name on every failure inside it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = open(c.p, c.fw, c.newDevice);
        // Runs after open() so that it can alter the fresh window, and before the arrangement so
        // that the row sees how arranging handles that starting state.
        if (c.before)
            c.before(e);
        arrange(e, c.set, c.m);
        for (const char* name : c.shown)
            EXPECT_TRUE(control(name)->getCanSee()) << name << " shown";
        for (const char* name : c.hidden)
            EXPECT_FALSE(control(name)->getCanSee()) << name << " hidden";
        for (const auto& [name, x] : c.columns) {
            EXPECT_NEAR(column(name), x, 1e-6) << name;
            // Each control with a column must also sit on the same row of the band.
            EXPECT_NEAR(row(name), 0.114, 1e-6) << name;
        }
        for (const EditLook& look : c.looks) {
            const KMStackedNumericTextEdit* shown = edit(look.name);
            EXPECT_STREQ(shown->labelText, look.caption) << look.name;
            EXPECT_EQ(shown->edit->minVal, look.range.bottom) << look.name;
            EXPECT_EQ(shown->edit->maxVal, look.range.top) << look.name;
        }
        if (c.more)
            c.more(e);
        // The next case starts from a fresh window.
        editor.reset();
        // Clears globals that hooks set, such as fwf.kbdDisabled, before the next row.
        resetSharedState();
    }
}

TEST_F(MessageSets, SetCReadoutAndPlacesReturnWhenItLeavesAChannelMode)
{
    // Set c first enters a channel mode (16) and then leaves it for mode 1.
    Editor& e = open(QX_TripleFootswitch);
    e.setMode3(static_cast<QX_PedalMode>(16));
    e.setMode3(static_cast<QX_PedalMode>(1));
    // In channel mode the pair sat at 19/24 and 21/24; after leaving they must be back at 21/24
    // and 23/24.
    EXPECT_NEAR(column("min3"), twentyFourths(21), 1e-6);
    EXPECT_NEAR(column("max3"), twentyFourths(23), 1e-6);
    EXPECT_EQ(e.pedalPicture->maximum[2], 127);
    // midiEdits[10] is min3; its upper bound returns from 16 to 127.
    EXPECT_EQ(e.midiEdits[10]->edit->maxVal, 127);
}

TEST_F(MessageSets, LeavingALinkedModeArrangesSetBAgain)
{
    Editor& e = open(QX_Footswitch);
    // Set b's own mode is stored only through its menu selection here; setMode2 is never called.
    e.modeMenu2->selection = 3;
    // Mode 1 first, so that the move to 12 is a move into a linked mode.
    e.setMode1(static_cast<QX_PedalMode>(1));
    e.setMode1(static_cast<QX_PedalMode>(12));
    for (const char* name : {"xyz2", "chn2", "cc2", "min2", "max2"})
        EXPECT_FALSE(control(name)->getCanSee()) << name << " hidden while linked";

    // Leaving the linked mode must arrange set b again from modeMenu2's selection (3): NOTE on
    // cc2, max2 shown, min2 hidden.
    e.setMode1(static_cast<QX_PedalMode>(1));
    EXPECT_TRUE(control("xyz2")->getCanSee());
    EXPECT_TRUE(control("cc2")->getCanSee()) << "set b's note mode again";
    EXPECT_STREQ(e.midiEdits[7]->labelText, "NOTE");
    EXPECT_TRUE(control("max2")->getCanSee());
    EXPECT_FALSE(control("min2")->getCanSee());

    // Entering a linked mode does not; nor does a mode that never hid set b.
    e.midiEdits[7]->setCanSee(true);
    // midiEdits[4] is min2; it is shown by hand so that a fresh arrangement of set b would hide it
    // again.
    e.midiEdits[4]->setCanSee(true);
    // Mode 1 never hid set b, so moving to 2 must not arrange set b and min2 stays as set.
    e.setMode1(static_cast<QX_PedalMode>(2));
    EXPECT_TRUE(control("min2")->getCanSee()) << "set b left alone";
}

TEST_F(MessageSets, SetAAloneLeavesSetBArrangedForItsOwnMode)
{
    // Set a's mode menu, "+ / -" and Link arrange set a alone: set b must end as its own mode has it.
    struct Sequence
    {
        int p;
        int setB;
        std::vector<int> setA;
    };
    // Each sequence is a pedal kind, set b's mode, and the modes set a then goes through in order.
    const Sequence sequences[] = {
        {QX_Footswitch, 1, {51, 53, 51}}, {QX_Footswitch, 1, {43, 44, 43}}, {QX_Footswitch, 3, {12, 1}},
        {QX_Footswitch, 16, {17, 2}},     {QX_RotaryEncoder, 1, {1}},       {QX_RotaryEncoder, 1, {2, 8}},
        {QX_RotaryEncoder, 3, {4}},       {QX_RotaryEncoder, 16, {12, 51}},
    };
    // Set b's controls that set a's changes could hide or show.
    const char* const setB[] = {"xyz2", "mom2", "chn2", "cc2",  "min2",
                                "max2", "inv2", "tgl2", "kbi2", "kbi3"};
    for (const Sequence& s : sequences) {
        // The trace reads as pedal kind number, set b's mode, then set a's modes, e.g. "…: b 1, a
        // 51 53 51".
        std::string name = std::to_string(s.p) + ": b " + std::to_string(s.setB) + ", a";
        for (const int m : s.setA)
            name.append(" ").append(std::to_string(m));
        SCOPED_TRACE(name);
        Editor& e = open(s.p);
        e.setPedalType(0, s.p);
        // mom2 is turned on before any mode is set.
        e.inputTypeButtons[1]->setValue(1);
        e.setMode1(static_cast<QX_PedalMode>(1));
        e.setMode2(static_cast<QX_PedalMode>(s.setB));
        for (const int m : s.setA)
            e.setMode1(static_cast<QX_PedalMode>(m));
        // Visibility as set a's sequence left it; re-applying set b's mode must reproduce it
        // exactly.
        std::map<std::string, bool> shown;
        for (const char* control : setB)
            shown[control] = this->control(control)->getCanSee();
        e.setMode2(static_cast<QX_PedalMode>(s.setB));
        for (const char* control : setB)
            EXPECT_EQ(shown[control], this->control(control)->getCanSee()) << control;
        editor.reset();
        resetSharedState();
    }
}

TEST_F(MessageSets, LinkOffOnTheWindowBringsBackAllOfSetB)
{
    Editor& e = open(QX_Footswitch);
    // Clicking Link in the window needs a connected device; the clicks write set a's mode into
    // curDeviceStatus[28].
    e.setConnected(1);
    e.setPedalType(0, QX_Footswitch);
    e.inputTypeButtons[1]->setValue(1);
    // Bytes 28 and 29 hold the modes of sets a and b.
    curDeviceStatus[28] = 51;
    curDeviceStatus[29] = 1;
    e.setMode1(static_cast<QX_PedalMode>(51));
    e.setMode2(static_cast<QX_PedalMode>(1));
    // Clicks through the frame, at the button's centre in frame coordinates, so the button's own
    // mouse handling runs; the assert stops the lambda if Link is hidden.
    const auto clickLink = [&e] {
        ASSERT_TRUE(e.linkButton->getCanSee());
        CPoint at = e.linkButton->getViewSize().getCenter();
        e.linkButton->localToFrame(at);
        e.getFrame()->onMouseDown(at, CButtonState(kLButton));
        e.getFrame()->onMouseUp(at, CButtonState(kLButton));
    };
    clickLink();
    // Linking turns mode 51 into 53, the same pair the MPT link map uses.
    ASSERT_EQ(curDeviceStatus[28], 53) << "linked";
    for (const char* name : {"xyz2", "chn2", "cc2", "min2", "max2"})
        EXPECT_FALSE(control(name)->getCanSee()) << name << " hidden while linked";
    clickLink();
    // The second click reverses the pair; every one of set b's controls must then be visible
    // again, not only those the link hid.
    ASSERT_EQ(curDeviceStatus[28], 51) << "link off";
    for (const char* name : {"xyz2", "mom2", "chn2", "cc2", "min2", "max2", "inv2", "tgl2"})
        EXPECT_TRUE(control(name)->getCanSee()) << name;
}

TEST_F(MessageSets, EachEditorKeepsItsOwnPreviousMode)
{
    // A second plug-in editor in the same process.
    Editor& first = open(QX_Footswitch);
    // The first editor ends in linked mode 12.
    first.setMode1(static_cast<QX_PedalMode>(12));
    Editor second(nullptr);
    // An offscreen frame of 500 by 300 so the second editor can open without a window.
    second.rect.right = 500;
    second.rect.bottom = 300;
    second.setPlatformFactory([] { return std::make_unique<OffscreenPlatformFrame>(); });
    second.open(nullptr);
    second.pedalPicture->pedalType = QX_Footswitch;
    second.modeMenu2->selection = 3;
    // cc2 hidden by hand: were the first editor's linked mode taken as this editor's previous
    // mode, setMode1(1) would count as leaving a link and show cc2 again.
    second.midiEdits[7]->setCanSee(false);
    second.setMode1(static_cast<QX_PedalMode>(1));
    EXPECT_FALSE(second.midiEdits[7]->getCanSee()) << "the other editor's linked mode is not this one's";
}

TEST_F(MessageSets, ToggleAndInvertFollowTheStoredModesWhenCalibrationEnds)
{
    // A state to refresh from: the stored modes of sets a, b and c, the momentary and toggled
    // button states per set, and which toggle and invert buttons must end shown or hidden.
    struct Refresh
    {
        const char* name;
        int p;
        int modes[3];
        bool momentary[3];
        bool toggled[3];
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    // An empty {} for `toggled` value-initialises all three to false.
    const Refresh cases[] = {
        {"footswitch toggling set a: no INVERT a",
         QX_Footswitch,
         {1, 1, 1},
         {true, true, true},
         {true, false, false},
         {"tgl1", "tgl2", "inv2"},
         {"inv", "tgl3", "inv3"}},
        {"footswitch, latching, dual CC",
         QX_Footswitch,
         {9, 9, 1},
         {false, false, false},
         {},
         {},
         {"tgl1", "tgl2", "inv", "inv2", "inv3"}},
        {"piano pedals, all latching: TOGGLE a and b follow the modes",
         QX_PianoPedals,
         {1, 7, 9},
         {false, false, false},
         {},
         {"tgl1", "inv"},
         {"tgl2", "tgl3", "inv2", "inv3"}},
        {"expression pedal",
         QX_ExpressionPedal,
         {1, 1, 1},
         {true, true, true},
         {},
         {"inv"},
         {"tgl1", "tgl2", "tgl3", "inv2", "inv3"}},
        {"encoder",
         QX_RotaryEncoder,
         {1, 3, 1},
         {true, true, true},
         {},
         {"inv2", "tgl2"},
         {"inv", "inv3", "tgl3"}},
        {"three-button footswitch",
         QX_TripleFootswitch,
         {7, 1, 22},
         {true, true, true},
         {false, false, true},
         {"tgl2", "tgl3", "inv2"},
         {"tgl1", "inv", "inv3"}},
    };
    for (const Refresh& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = open(c.p);
        for (std::size_t s = 0; s < 3; ++s) {
            e.inputTypeButtons[s]->setValue(c.momentary[s] ? 1.0f : 0.0f);
            e.toggleButtons[s]->setValue(c.toggled[s] ? 1.0f : 0.0f);
        }
        // Set c's mode is held in byte 44, apart from sets a and b in 28 and 29.
        curDeviceStatus[28] = static_cast<uint8_t>(c.modes[0]);
        curDeviceStatus[29] = static_cast<uint8_t>(c.modes[1]);
        curDeviceStatus[44] = static_cast<uint8_t>(c.modes[2]);
        // All six start visible, so each name in `hidden` must be hidden by the refresh itself.
        showAll({"inv", "inv2", "inv3", "tgl1", "tgl2", "tgl3"});
        e.refreshToggleAndInvert();
        for (const char* name : c.shown)
            EXPECT_TRUE(control(name)->getCanSee()) << name << " shown";
        for (const char* name : c.hidden)
            EXPECT_FALSE(control(name)->getCanSee()) << name << " hidden";
        editor.reset();
        resetSharedState();
    }
}

TEST_F(MessageSets, NoModeOfSetBOrCCoversAnotherShownEdit)
{
    // Every mode here is tried in set b and, for the three-set kinds, in set c, with the other
    // sets at mode 1.
    const int modes[] = {1, 2, 3, 7, 8, 9, 14, 15, 16, 19, 20, 22, 25, 26, 27, 31, 56, 57};
    for (const int p : {QX_Footswitch, QX_RotaryEncoder, QX_TripleFootswitch, QX_PianoPedals}) {
        for (const int set : {1, 2}) {
            // Set c is skipped for each kind whose enum value is below QX_TripleFootswitch.
            if (set == 2 && p < QX_TripleFootswitch)
                continue;
            for (const int m : modes) {
                SCOPED_TRACE(std::to_string(p) + " set " + std::to_string(set) + " mode " +
                             std::to_string(m));
                Editor& e = open(p);
                e.setPedalType(0, p);
                e.setMode1(static_cast<QX_PedalMode>(1));
                e.setMode2(static_cast<QX_PedalMode>(set == 1 ? m : 1));
                e.setMode3(static_cast<QX_PedalMode>(set == 2 ? m : 1));
                // Every pair of visible edits is checked once (k > i); hidden edits may overlap
                // anything.
                for (std::size_t i = 0; i < e.midiEdits.size(); ++i) {
                    for (std::size_t k = i + 1; k < e.midiEdits.size(); ++k) {
                        const auto* one = e.midiEdits[i];
                        const auto* other = e.midiEdits[k];
                        if (!one->getCanSee() || !other->getCanSee())
                            continue;
                        CRect overlap = one->getViewSize();
                        // bound() leaves the intersection of the two rects, which must be empty.
                        overlap.bound(other->getViewSize());
                        EXPECT_TRUE(overlap.isEmpty()) << one->labelText << " and " << other->labelText;
                    }
                }
                editor.reset();
                resetSharedState();
            }
        }
    }
}

}  // namespace
}  // namespace qxtest
