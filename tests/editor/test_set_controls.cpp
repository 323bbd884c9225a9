// The message-set and input controls of the dispatcher: the commands each tag sends, in order with
// the editor operations it calls, and the views it changes on the way.

#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/KMAnimatedView.h"
#include "kit/ControlTag.h"
#include "panels/KMConfirmation.h"
#include "tests/editor/EditorFixture.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "views/GestureSwitches.h"
#include "views/InstanceSelector.h"
#include "views/KeyboardIcon.h"
#include "views/KeyboardView.h"
#include "views/Ped.h"
#include "views/VertInd.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMRangeControl.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMVertSlider.h"
#include "widgets/KMVerticleRangeWithMeter.h"
#include "widgets/svg/KMOpenTileSelector.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qxtest {
namespace {

using Trace = std::vector<std::string>;

// The editor with the operations of later stages noted, so that the order of calls and commands shows.
class RecordingEditor : public Editor
{
public:
    // Each override below only records its name and argument through noteCall and never calls the
    // Editor version, so the test sees the order in which stage work was asked for without that
    // work being done.
    explicit RecordingEditor(std::function<void(const std::string&)> noteCall)
        : Editor(nullptr), note(std::move(noteCall))
    {}
    // The three mode setters differ only in their prefix, so a trace line such as "setMode2 12"
    // shows both the set and the mode that was passed on.
    void setMode1(QX_PedalMode mode) override { note("setMode1 " + std::to_string(mode)); }
    void setMode2(QX_PedalMode mode) override { note("setMode2 " + std::to_string(mode)); }
    void setMode3(QX_PedalMode mode) override { note("setMode3 " + std::to_string(mode)); }
    void handleKeyboard(int icon) override { note("handleKeyboard " + std::to_string(icon)); }
    void showPedalSelector(bool show) override { note(show ? "showPedalSelector 1" : "showPedalSelector 0"); }

private:
    // open() binds this to the fixture's note(), which drains device reports before it appends the
    // call, so commands sent before a call appear above it in the trace.
    std::function<void(const std::string&)> note;
};

// Holds three virtual devices for the whole test and opens a new RecordingEditor for each case.
// Device reports and recorded editor calls are merged into one ordered string trace.
class SetControls : public EditorFixture
{
protected:
    // All three devices are plugged in before the single rescan. The index of each device in
    // devices matches the "@d " prefix that takeCommands writes.
    SetControls()
    {
        for (int i = 0; i < 3; ++i) {
            devices.push_back(QX_VirtualDevice::create(1, i));
            platform.backend->plug(devices.back());
        }
        platform.rescan();
    }
    // The editor is reset before the kept views are forgotten. Some kept views are handed to it,
    // such as a Probe assigned to pedalKindPopup, so the editor no longer holds them when they are
    // forgotten.
    ~SetControls() override
    {
        editor.reset();
        for (CView* view : kept)
            view->forget();
    }

    // Builds a fresh editor for every case and resets the shared state the dispatcher reads:
    // device 0, jack 1, all status bytes zero, and version 2.9.0.0. These values are set after
    // editor->open, so anything opening wrote to them is overwritten.
    RecordingEditor& open()
    {
        // Cleared first so that leftovers from an earlier case cannot come before the new editor's
        // first noted call.
        trace.clear();
        // The raw pointer keeps the derived type for the caller. Ownership passes to editor on the
        // next line, so the returned reference is valid only until the next open() or the
        // fixture's destructor.
        auto* recording = new RecordingEditor([this](const std::string& call) { note(call); });
        editor.reset(recording);
        editor->rect.right = 500;
        editor->rect.bottom = 300;
        editor->setPlatformFactory([] { return std::make_unique<OffscreenPlatformFrame>(); });
        editor->open(nullptr);
        // These values produce the "i1" and the absence of any "@d " prefix in most expected
        // lines. A case that needs another jack, such as the out-of-range case with 7, changes
        // curJack in its before step.
        qxuf.curDevice = 0;
        qxuf.curJack = 1;
        std::fill(std::begin(curDeviceStatus), std::end(curDeviceStatus), uint8_t{0});
        ver = versionInfo{{}, 2, 9, 0, 0};
        // Reports and calls produced while opening are drained and then dropped, so each case
        // trace starts empty.
        takeCommands();
        trace.clear();
        return *recording;
    }
    // Draining first keeps the order of events. In "pedal kind closes open mode menus",
    // "showPedalSelector 0" is recorded before the "10 i1 s0 3" command that the dispatcher sent
    // after it.
    void note(const std::string& call)
    {
        takeCommands();
        trace.push_back(call);
    }
    // Commands as "command index sub steps", steps = value × 127 to three places; "@d " for device d.
    void takeCommands()
    {
        // Devices are drained in index order, so within one drain all of device 0's reports come
        // before those of devices 1 and 2.
        for (std::size_t d = 0; d < devices.size(); ++d) {
            for (const auto& r : devices[d]->takeOutputReports()) {
                float value = 0;
                // Bytes 4 to 7 hold the value as a float. memcpy reads it without relying on how
                // the report buffer is aligned.
                std::memcpy(&value, &r[4], sizeof value);
                char device[24] = "";
                // Device 0 gets no prefix, so most lines read like "32 i1 s0 24". A report from
                // device 2 reads like "@2 1 i2 s0 1".
                if (d)
                    std::snprintf(device, sizeof device, "@%zu ", d);
                char line[64];
                // Bytes 0, 1 and 2 print as command, index and sub. The value is scaled to steps
                // and rounded to three places, so 0.5 prints as 63.5 and 24 / 127.f prints as 24
                // even if the product is slightly off. %g drops trailing zeros.
                std::snprintf(line, sizeof line, "%s%d i%d s%d %g", device, r[0], r[1], r[2],
                              std::round(value * 127 * 1000) / 1000);
                trace.push_back(line);
            }
        }
    }
    // Calls valueChanged directly, as if the control had reported, and then drains. The trace is
    // not cleared here, so the result holds every call and command since the last clear.
    Trace press(CControl* control)
    {
        editor->valueChanged(control);
        takeCommands();
        return trace;
    }
    // Records views the test creates so the destructor can forget them. The same pointer is
    // returned so it can be used inline.
    template <typename View> View* keep(View* view)
    {
        kept.push_back(view);
        return view;
    }

    std::vector<std::shared_ptr<VirtualHidDevice>> devices;
    Trace trace;
    std::vector<CView*> kept;
};

// Indices into curDeviceStatus where the cases look for each set's mode byte. For example, "mode
// 12 for set b" expects curDeviceStatus[kSetB] to be 12.
constexpr int kSetA = 28 + 2;  // input 1
constexpr int kSetB = 29 + 2;
constexpr int kSetC = 44 + 1;

// A standalone range control whose reported handle depends on the value set on it. With handles at
// 30/127 and 100/127, value 1 gives "19 i1 s0 100" and value 0 gives "18 i1 s0 30".
CControl* rangeWith(float low, float high, int32 tag)
{
    auto* range = new KMRangeControl(CRect(0, 0, 100, 10), nullptr, tag, 1, CColor{}, nullptr, nullptr);
    range->setRangeMin(low);
    range->setRangeMax(high);
    return range;
}

TEST_F(SetControls, TagTable)
{
    // Each case is one dispatch. before arranges the editor, the control receives value and goes
    // through valueChanged, the whole trace must equal trace, and after checks the state left
    // behind.
    struct Case
    {
        const char* name;
        // Used only for the default Probe. When control is set, the returned control's own tag
        // applies.
        int32 tag;
        float value;
        std::function<void(RecordingEditor&)> before;
        // Compared whole and in order, so both a missing line and an extra line fail the case. An
        // empty trace means nothing was sent or called.
        Trace trace;
        std::function<bool(RecordingEditor&)> after;
        // The reporting control when it is not a plain one carrying the tag.
        std::function<CControl*(RecordingEditor&)> control = nullptr;
    };
    const auto none = [](RecordingEditor&) {};
    const auto same = [](RecordingEditor&) { return true; };
    const auto oldFirmware = [] { ver = versionInfo{{}, 2, 8, 6, 2}; };
    const Case cases[] = {
        // Transformer instance: the menu's mode plus the instance, modulo 256.
        {"instance of set a",
         makeTag("tf1"),
         0,
         [](RecordingEditor& e) {
             // Mode plus instance: 22 + 2 gives the sent value 24.
             e.modeMenu1->selection = 22;
             e.instanceSelector[0]->setOption(2);
         },
         {"32 i1 s0 24"},
         same},
        {"instance of set b",
         makeTag("tf2"),
         0,
         [](RecordingEditor& e) {
             // 40 + 1 gives 41.
             e.modeMenu2->selection = 40;
             e.instanceSelector[1]->setOption(1);
         },
         {"33 i1 s0 41"},
         same},
        {"instance of set c wraps",
         makeTag("tf3"),
         0,
         [](RecordingEditor& e) {
             // 255 + 2 is 257, and 257 modulo 256 leaves 1.
             e.modeMenu3->selection = 255;
             e.instanceSelector[2]->setOption(2);
         },
         {"32 i1 s2 1"},
         same},

        // Choosing a mode: byte, command, arrangement, then the flag and the latch.
        {"mode 12 for set b",
         makeTag("mod2"),
         0,
         [](RecordingEditor& e) {
             // The mode button is raised here so that after can see the choice lower it to 0.
             e.modeMenu2->selection = 12;
             e.modeButtons[1]->setValue(1);
         },
         {"33 i1 s0 12", "setMode2 12"},
         [](RecordingEditor& e) {
             // Checks the status byte, the just-chosen flag for set b only, and set b's latch,
             // which the loop had set to true and the choice clears.
             return curDeviceStatus[kSetB] == 12 && e.modeJustChosen[1] == 1 && e.modeJustChosen[0] == 0 &&
                    !e.pedalPicture->latched[1] && e.modeButtons[1]->getValue() == 0;
         }},
        {"mode 9 keeps the latch",
         makeTag("mod1"),
         0,
         [](RecordingEditor& e) { e.modeMenu1->selection = 9; },
         {"32 i1 s0 9", "setMode1 9"},
         [](RecordingEditor& e) { return e.modeJustChosen[0] == 1 && e.pedalPicture->latched[0]; }},
        {"mode for an input out of range writes no status byte",
         makeTag("mod3"),
         0,
         [](RecordingEditor& e) {
             // Jack 7 still appears in the command as "i7", but after expects every status byte to
             // stay zero.
             qxuf.curJack = 7;
             e.modeMenu3->selection = 4;
         },
         {"32 i7 s2 4", "setMode3 4"},
         [](RecordingEditor&) {
             return std::all_of(std::begin(curDeviceStatus), std::end(curDeviceStatus),
                                [](uint8_t b) { return b == 0; });
         }},

        // Increment and decrement: byte, arrangement, then the command.
        {"- of set c from 53",
         makeTag("uif"),
         0,
         [](RecordingEditor& e) { e.modeMenu3->selection = 53; },
         {"setMode3 51", "32 i1 s2 51"},
         [](RecordingEditor&) { return curDeviceStatus[kSetC] == 51; }},
        {"+ of set b on a sustain pedal",
         makeTag("uie"),
         1,
         [](RecordingEditor& e) {
             // With a sustain pedal, the + tag with value 1 steps set a's menu from 51 to 52. Set
             // b's status byte stays 0 even though its menu was at 2.
             e.pedalPicture->pedalType = 1;
             e.pedalKindSelector->setValue(0);
             e.modeMenu1->selection = 51;
             e.modeMenu2->selection = 2;
         },
         {"setMode1 52", "32 i1 s0 52"},
         [](RecordingEditor&) { return curDeviceStatus[kSetA] == 52 && curDeviceStatus[kSetB] == 0; }},

        // Toggle: ONLY 127 by firmware and modes, the pedal latch, the gesture switches.
        {"toggle a off offers ONLY 127 in mode 9",
         makeTag("tgl1"),
         0,
         [](RecordingEditor&) { curDeviceStatus[kSetA] = 9; },
         {"7 i1 s0 0"},
         [](RecordingEditor& e) { return e.only127Buttons[0]->isVisible() && !e.pedalPicture->latched[0]; }},
        {"toggle b at firmware 2.8.6.2 hides ONLY 127",
         makeTag("tgl2"),
         0,
         [&](RecordingEditor& e) {
             // oldFirmware runs first. The status bytes and views set below are what the off
             // toggle is expected to clear or hide.
             oldFirmware();
             curDeviceStatus[kSetB] = 9;
             curDeviceStatus[kSetA] = 45;
             e.only127Buttons[1]->setCanSee(true);
             e.gestureSwitches->showSwitchStates = true;
             e.gestureSwitches->switch1On = e.gestureSwitches->switch2On = true;
         },
         {"8 i1 s0 0"},
         [](RecordingEditor& e) {
             const GestureSwitches& g = *e.gestureSwitches;
             return !e.only127Buttons[1]->isVisible() && !g.showSwitchStates && !g.switch1On &&
                    !g.switch2On && !e.pedalPicture->latched[1];
         }},
        {"toggle b on: set a in 45 still hides ONLY 127 while toggling",
         makeTag("tgl2"),
         1,
         [](RecordingEditor& e) {
             // With set a at 45, ONLY 127 stays hidden for set b. Turning b on still shows the
             // switch states, keeps switch 1 on and sets b's latch.
             curDeviceStatus[kSetA] = 45;
             e.only127Buttons[1]->setCanSee(true);
             e.gestureSwitches->switch1On = true;
         },
         {"8 i1 s0 127"},
         [](RecordingEditor& e) {
             return !e.only127Buttons[1]->isVisible() && e.gestureSwitches->showSwitchStates &&
                    e.gestureSwitches->switch1On && e.pedalPicture->latched[1];
         }},
        {"toggle c is not gated by firmware",
         makeTag("tgl3"),
         0,
         [&](RecordingEditor&) {
             // At the same old firmware, set c in mode 9 still shows its ONLY 127 button.
             oldFirmware();
             curDeviceStatus[kSetC] = 9;
         },
         {"7 i1 s2 0"},
         [](RecordingEditor& e) { return e.only127Buttons[2]->isVisible(); }},

        // Note names: a label click on a note edit is no value.
        {"note-name click on CC of set b",
         makeTag("cc2"),
         0,
         [](RecordingEditor& e) {
             // A set labelClicked marks the report as a caption click. Nothing is sent, note
             // numbers are turned on, the display flag becomes 1, and labelClicked is cleared.
             e.midiEdits[7]->edit->labelClicked = 1;
             qxuf.useNoteNumbers = false;
             qxuf.noteDisplayFlags = 0;
         },
         {},
         [](RecordingEditor& e) {
             return qxuf.useNoteNumbers && qxuf.noteDisplayFlags == 1 &&
                    e.midiEdits[7]->edit->labelClicked == 0;
         },
         [](RecordingEditor& e) -> CControl* { return e.midiEdits[7]->edit; }},
        {"MIN of set b without a label click",
         makeTag("min2"),
         5 / 127.f,
         [](RecordingEditor&) { qxuf.noteDisplayFlags = 0; },
         {"26 i1 s0 5", "102 i1 s0 0"},
         [](RecordingEditor&) { return qxuf.noteDisplayFlags == 0; },
         [](RecordingEditor& e) -> CControl* { return e.midiEdits[4]->edit; }},

        // Ranges send the handle that moved.
        {"calibration maximum",
         makeTag("cal2"),
         1,
         none,
         {"19 i1 s0 100"},
         same,
         [this](RecordingEditor&) { return keep(rangeWith(30 / 127.f, 100 / 127.f, makeTag("cal2"))); }},
        {"calibration minimum",
         makeTag("cal2"),
         0,
         none,
         {"18 i1 s0 30"},
         same,
         [this](RecordingEditor&) { return keep(rangeWith(30 / 127.f, 100 / 127.f, makeTag("cal2"))); }},
        {"hi-hat upper threshold",
         makeTag("hht"),
         1,
         [](RecordingEditor& e) { e.hihatRange->range->setRangeMax(90 / 127.f); },
         {"21 i1 s0 90"},
         same,
         [](RecordingEditor& e) -> CControl* { return e.hihatRange->range; }},
        {"hi-hat lower threshold",
         makeTag("hht"),
         0,
         [](RecordingEditor& e) { e.hihatRange->range->setRangeMin(12 / 127.f); },
         {"20 i1 s0 12"},
         same,
         [](RecordingEditor& e) -> CControl* { return e.hihatRange->range; }},

        // Input controls that move their partners first.
        {"sense shows the input's pedal kind again",
         makeTag("auto"),
         1,
         [](RecordingEditor& e) {
             // The input's pedal type is 6 while the selector shows 10. Sensing sends 127 and sets
             // the selector back to 6.
             e.pedalPicture->pedalType = 6;
             e.pedalKindSelector->selectedTag = 10;
         },
         {"11 i1 s0 127"},
         [](RecordingEditor& e) { return e.pedalKindSelector->selectedTag == 6; }},
        {"pedal kind closes open mode menus",
         makeTag("sel"),
         3 / 127.f,
         [](RecordingEditor& e) {
             // Both mode buttons are raised and both menus faded in, so after can see the
             // pedal-kind choice lower and close all of them.
             e.modeButtons[0]->setValue(1);
             e.modeButtons[2]->setValue(1);
             e.modeMenu1->fadeIn();
             e.modeMenu3->fadeIn();
         },
         {"showPedalSelector 0", "10 i1 s0 3"},
         [](RecordingEditor& e) {
             return e.modeButtons[0]->getValue() == 0 && e.modeButtons[2]->getValue() == 0 &&
                    !e.modeMenu1->open && !e.modeMenu3->open;
         }},
        {"weight edit moves the slider",
         makeTag("SQZ"),
         40 / 127.f,
         none,
         {"21 i1 s0 40"},
         [](RecordingEditor& e) { return e.weightSlider->getValue() == 40 / 127.f; }},
        {"slider moves the weight edit",
         makeTag("TRIP"),
         50 / 127.f,
         none,
         {"21 i1 s0 50"},
         [](RecordingEditor& e) { return e.inputEdits[5]->edit->getValue() == 50 / 127.f; }},
        {"hi-hat minimum shows on the input meter",
         makeTag("HHT"),
         0.5f,
         none,
         {"20 i1 s0 63.5"},
         [](RecordingEditor& e) { return e.inputMeter->threshold == 0.5f; }},

        // Curve edits by code.
        {"curve minimum", makeTag("curv"), 1 / 127.f, none, {"24 i1 s0 10"}, same},
        {"curve maximum", makeTag("curv"), 2 / 127.f, none, {"25 i1 s0 100"}, same},
        {"second control point", makeTag("curv"), 4 / 127.f, none, {"30 i1 s0 40", "31 i1 s0 50"}, same},
        {"first control point", makeTag("curv"), 8 / 127.f, none, {"28 i1 s0 20", "29 i1 s0 30"}, same},
        {"curve switched and resent", makeTag("curv"), 6 / 127.f, none, {"6 i1 s0 127", "6 i1 s0 0"}, same},
        {"curve on state",
         makeTag("curv"),
         16 / 127.f,
         [](RecordingEditor& e) { e.curveEditor->setCurveOn(true); },
         {"6 i1 s0 127"},
         same},
        {"curve code 3", makeTag("curv"), 3 / 127.f, none, {}, same},
        {"curve code 5", makeTag("curv"), 5 / 127.f, none, {}, same},
        {"curve code 7", makeTag("curv"), 7 / 127.f, none, {}, same},

        // Gesture switches by learn state.
        {"gesture threshold", makeTag("GSTR"), 0.5f, none, {"59 i1 s0 63.5"}, same},
        {"gesture switch 1 learnt",
         makeTag("GSTR"),
         0.5f,
         [](RecordingEditor& e) {
             // lastEvent 1 with both MIDI edits visible: value 0.5 sends command 61, and edit 4
             // ends at level 1.0 while edit 5 ends at 0.
             e.gestureSwitches->lastEvent = 1;
             e.midiEdits[4]->setCanSee(true);
             e.midiEdits[5]->setCanSee(true);
         },
         {"61 i1 s0 0.002"},
         [](RecordingEditor& e) {
             return e.midiEdits[4]->edit->level == 1.0 && e.midiEdits[5]->edit->level == 0;
         }},
        {"gesture switch 2 learnt",
         makeTag("GSTR"),
         0.5f,
         [](RecordingEditor& e) {
             // With lastEvent 2, only edit 5 is raised. With lastEvent 3, in the next case,
             // nothing is sent.
             e.gestureSwitches->lastEvent = 2;
             e.midiEdits[5]->setCanSee(true);
         },
         {"61 i1 s0 0.004"},
         [](RecordingEditor& e) { return e.midiEdits[5]->edit->level == 1.0; }},
        {"unknown learn state",
         makeTag("GSTR"),
         0.5f,
         [](RecordingEditor& e) { e.gestureSwitches->lastEvent = 3; },
         {},
         same},

        // Key assignment.
        {"key icon 3", makeTag("kbi3"), 1, none, {"handleKeyboard 3"}, same},
        {"keyboard closed into its icon",
         makeTag("ckbd"),
         1,
         [](RecordingEditor& e) {
             // The open keyboard carries the key map for icon 4, whose value is 1. Closing copies
             // the map into that icon, lowers the icon and clears keyboardView, with no command.
             e.keyboardView = new KeyboardView(CRect(0, 0, 50, 20), &e, 1);
             e.keyboardView->setKeyMap(SingleKeyMap{0, 2, 65, 0}, 4);
             e.getFrame()->addView(e.keyboardView);
             e.keyboardIcons[4]->setValue(1);
         },
         {},
         [](RecordingEditor& e) {
             return !e.keyboardView && e.keyboardIcons[4]->getKeyMap() == SingleKeyMap{0, 2, 65, 0} &&
                    e.keyboardIcons[4]->getValue() == 0;
         }},
        {"keyboard of no icon just closes",
         makeTag("ckbd"),
         1,
         [](RecordingEditor& e) {
             // The map is given 6 here rather than 4. Closing then only leaves keyboardView null
             // and records nothing.
             e.keyboardView = new KeyboardView(CRect(0, 0, 50, 20), &e, 1);
             e.keyboardView->setKeyMap(SingleKeyMap{0, 2, 65, 0}, 6);
             e.getFrame()->addView(e.keyboardView);
         },
         {},
         [](RecordingEditor& e) { return !e.keyboardView; }},

        // Pedal kind button and tiles.
        {"pedal-kind button opens the overlay",
         makeTag("MORE"),
         1,
         none,
         {"showPedalSelector 1"},
         same,
         [](RecordingEditor& e) -> CControl* { return e.pedalKindSelector; }},
        {"pedal-kind button closes the overlay",
         makeTag("MORE"),
         0,
         [this](RecordingEditor& e) { e.pedalKindPopup = keep(new Probe(0, 0)); },
         {"showPedalSelector 0"},
         same,
         [](RecordingEditor& e) -> CControl* { return e.pedalKindSelector; }},
        {"ribbon tile",
         makeTag("MORE"),
         0,
         [this](RecordingEditor& e) {
             // An open popup, a picked tile and tag 4: kind 4 is sent before the overlay is asked
             // to close, and picked returns to 0.
             e.pedalKindPopup = keep(new Probe(0, 0));
             e.pedalKindSelector->picked = 1;
             e.pedalKindSelector->selectedTag = 4;
         },
         {"10 i1 s0 4", "showPedalSelector 0"},
         [](RecordingEditor& e) { return e.pedalKindSelector->picked == 0; },
         [](RecordingEditor& e) -> CControl* { return e.pedalKindSelector; }},

        // Switching device.
        {"device 2 drops the jack flashes",
         makeTag("esl"),
         2 / 127.f,
         [](RecordingEditor& e) {
             // Jacks 0 and 2 are given pending flashes. Choosing device 2 must leave neither of
             // them pending.
             for (int jack : {0, 2})
                 e.devicePicture->getJack(jack)->setPosition(0.5f, -1, false, true);
         },
         // Closing the selectors takes the pedal-kind tiles away too.
         {"showPedalSelector 0", "@2 1 i2 s0 1", "showPedalSelector 0"},
         [](RecordingEditor& e) {
             return qxuf.curDevice == 2 && !e.devicePicture->getJack(0)->isFlashPending() &&
                    !e.devicePicture->getJack(2)->isFlashPending();
         }},
    };
    // open() resets the device, jack, status bytes and version, but not qxuf's note-name fields.
    // Cases that check those fields set them in before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingEditor& e = open();
        // Fixes known curve points for the curve codes. Code 1 sends the minimum 10, code 2 the
        // maximum 100, code 8 the first point 20 and 30, and code 4 the second point 40 and 50.
        e.curveEditor->setValue(10 / 127.f, 20 / 127.f, 30 / 127.f, 40 / 127.f, 50 / 127.f, 100 / 127.f);
        // All latches start true so each case can show which one its dispatch clears.
        e.pedalPicture->latched = {true, true, true};
        c.before(e);
        // Anything noted or sent while before ran is dropped, so only the dispatch itself is
        // compared.
        trace.clear();
        // Without a control, a Probe carrying the case's tag and value is used. keep() lets the
        // fixture forget it afterwards.
        CControl* control = c.control ? c.control(e) : keep(new Probe(c.tag, c.value));
        // Applied to custom controls as well. For a range control, this value chooses which handle
        // is reported.
        control->setValue(c.value);
        EXPECT_EQ(press(control), c.trace);
        EXPECT_TRUE(c.after(e));
    }
}

TEST_F(SetControls, PressOnTheCaptionOfANoteEditSwitchesNoteNamesAndSendsNothing)
{
    RecordingEditor& e = open();
    KMStackedNumericTextEdit* cc = e.midiEdits[7];
    cc->setCanSee(true);
    KMBasicNumbericTextEdit& number = *cc->edit;
    qxuf.useNoteNumbers = false;
    qxuf.noteDisplayFlags = 0;
    // Note display is on, and 60/127 shows as a name starting with C, so the later "60" proves the
    // switch took effect.
    number.setUseNotes(true);
    number.setValue(60 / 127.f);
    ASSERT_EQ(std::string(number.getText()).substr(0, 1), "C");
    const CRect shown = number.getViewSize();

    // One pixel above the edit's rectangle, where the press is expected to count as a caption
    // click.
    CPoint onCaption(shown.left + 1, shown.top - 1);
    const auto pressCaption = [&] {
        number.onMouseDown(onCaption, CButtonState(kLButton));
        number.onMouseUp(onCaption, CButtonState(kLButton));
    };
    pressCaption();
    // The trace must still be empty here, because open() cleared it and the caption press sent
    // nothing.
    takeCommands();
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(qxuf.useNoteNumbers);
    EXPECT_EQ(qxuf.noteDisplayFlags, 1);
    EXPECT_EQ(number.labelClicked, 0);

    // The next idle pass shows every note edit in the chosen form, once.
    e.idle();
    EXPECT_EQ(qxuf.noteDisplayFlags, 0);
    EXPECT_STREQ(number.getText(), "60");
    // Edits with these tags are expected to have showNotes false. Every other MIDI edit is
    // expected to show notes.
    const std::set<long> noteEdits{makeTag("cc"), makeTag("cc2"), makeTag("cc3"), makeTag("min2"),
                                   makeTag("max2")};
    for (KMStackedNumericTextEdit* edit : e.midiEdits)
        EXPECT_EQ(edit->edit->showNotes, !noteEdits.contains(edit->editTag)) << edit->editTag;
    pressCaption();
    e.idle();
    EXPECT_EQ(std::string(number.getText()).substr(0, 1), "C");
    EXPECT_TRUE(number.showNotes);

    // A change of the number itself is a value again.
    number.increment();
    takeCommands();
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_FALSE(qxuf.useNoteNumbers);
}

TEST_F(SetControls, InputResetAsksOnceThenResetsAndShowsTheKindAgain)
{
    RecordingEditor& e = open();
    // The input's pedal type is 7 while the selector shows 10 with a tile picked.
    e.pedalPicture->pedalType = 7;
    KMOpenTileSelector* tile = e.pedalKindSelector;
    tile->selectedTag = 10;
    tile->picked = 1;
    tile->setValue(1);
    // The first press only opens a confirmation and sends nothing.
    EXPECT_TRUE(press(tile).empty());
    KMConfirmation* asked = e.confirmation;
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->getLabel(), "This will reset all the settings for this input. Continue?");
    // A second press while the confirmation is open reuses the same confirmation and still sends
    // nothing.
    EXPECT_TRUE(press(tile).empty());
    EXPECT_EQ(e.confirmation, asked);

    // Answering OK sends the reset with 127, keeps the confirmation as pending, unpicks the tile
    // and shows the input's kind 7 again.
    asked->answerWith(KMConfirmation::kOK);
    takeCommands();
    EXPECT_EQ(trace, (Trace{"3 i1 s0 127"}));
    EXPECT_EQ(e.pendingConfirmation, asked);
    EXPECT_EQ(tile->picked, 0);
    EXPECT_EQ(tile->selectedTag, 7);
}

}  // namespace
}  // namespace qxtest
