// The input page arranged for the kind of controller plugged into the input: which controls it
// shows, how many message sets it has, where their edits sit and how large they are. The mode
// setters then arrange each set for its MIDI mode.

#include "device/firmware/FirmwareVersions.h"
#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "editor/InputPageSlots.h"
#include "editor/NewDevice.h"
#include "editor/QXCLayout.h"
#include "kit/CFrame.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "views/CubicCurveWithWaveform.h"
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
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTileBar.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

#include <initializer_list>

using input_page::kSetEdits;

namespace {

// Where the MIDI row runs across the band, as a share of its height.
constexpr double kMidiRow = 0.114;
// Where edits of a set that is not shown wait, out of the way.
constexpr double kParkX = 0.5;
// Parking point as shares of the display rect: halfway across, near the bottom.
constexpr double kParkY = 0.9;
// The places of a continuous pedal's set-b MIN and MAX (the hi-hat hit readouts), in the jack editor.
constexpr double kHitX = 0.4;
// kHitX, kHitMinY and kHitMaxY are shares of the jack editor rect, turned into points by
// getPointOnRect in setPedalType.
constexpr double kHitMinY = 0.51;
constexpr double kHitMaxY = 0.6;

// Font sizes for the MIDI edits in one of two layouts: the edit's label, its number and the mode
// buttons.
struct EditLook
{
    float labelFont;
    int numberFont;
    int modeFont;
};
// The sizes for one or two message sets, chosen by makeMIDIControlsBigger.
constexpr EditLook kBigEdits{9, 12, 10};
// The sizes for the three-set kinds, chosen by makeMIDIControlsSmaller.
constexpr EditLook kSmallEdits{7, 10, 8};

// Any pedal type outside the tables becomes kNumPedalTypes, one past the last known type, so -1
// and 200 both become kNumPedalTypes.
constexpr int kBeyondTables = kNumPedalTypes;

// The five switch-like kinds, which show set a's MIN/MAX edits and toggle instead of the input
// meter and smoothing button.
bool isSwitch(int t)
{
    return t == QX_SustainPedal || t == QX_Footswitch || t == QX_RotaryEncoder || t == QX_TripleFootswitch ||
           t == QX_PianoPedals;
}

// Only these two kinds use exactly two message sets. The three-set kinds are checked with
// hasThreeMessageSets.
bool hasTwoSets(int t)
{
    return t == QX_Footswitch || t == QX_RotaryEncoder;
}

// Null entries are skipped, so views not built yet can be listed.
void show(std::initializer_list<KMExt*> views, bool visible)
{
    for (KMExt* view : views)
        if (view)
            view->setCanSee(visible);
}

// Each class resizes by its own rule: controls lay themselves out again, containers rebuild.
template <class View> void resize(View* view, const CRect& rect)
{
    // A null view is skipped here too.
    if (view)
        view->setViewSize(rect, true, true);
}

// Moves a view's centre to a point, skipping null views.
void centre(KMExt* view, CPoint at)
{
    if (view)
        view->setCenter(at);
}

}  // namespace

// The first argument is not used. The type is clamped first, and setNumControllers runs before
// anything else is placed, because it sets the sizes and the set-c and set-b views that the later
// steps move and show.
void Editor::setPedalType(int, int pedalType)
{
    const int t = pedalType >= 0 && pedalType < kNumPedalTypes ? pedalType : kBeyondTables;
    shownPedalType = t;
    if (optionButtons)
        optionButtons->pedalKind = static_cast<QX_PedalType>(t);
    setNumControllers(t);

    if (optionButtons) {
        const KMOpttionButtons& strip = *optionButtons;
        // Set c's buttons follow too: the strip's thirds are theirs only on the three-set kinds.
        for (int set = 0; set < 3; ++set) {
            const auto s = static_cast<std::size_t>(set);
            resize(toggleButtons[s], strip.getToggleRect(set));
            resize(invertButtons[s], strip.getInvRect(set));
            resize(only127Buttons[s], strip.getInvRect(set));
        }
    }
    if (layout) {
        for (int set = 0; set < 3; ++set) {
            const auto s = static_cast<std::size_t>(set);
            resize(plusMinusButtons[s], layout->getIncDecRect(t, set));
            // The +/- buttons and instance selectors of each set share one rect from the layout.
            resize(instanceSelector[s], layout->getIncDecRect(t, set));
        }
    }
    showByPedalType(t);

    if (pedalSelector) {
        // The selector's value is the type divided by 127.
        pedalSelector->setValue(static_cast<float>(t) / 127);
        // As when the pointer leaves it: no picture stays lit.
        CPoint nowhere;
        pedalSelector->onMouseExited(nowhere, CButtonState());
        pedalSelector->invalid();
    }
    // The pedal picture is asked to show the new kind.
    pedalDisplayRequest = t;
    if (pedalPicture)
        pedalPicture->pedalType = t;
    showCurrentPedalKind();

    // kSetEdits gives, for each set, the indexes of its channel, CC, MIN and MAX edits in
    // midiEdits.
    const auto [chanA, ccA, minA, maxA] = kSetEdits[0];
    const auto [chanB, ccB, minB, maxB] = kSetEdits[1];
    show({midiEdits[chanA], midiEdits[ccA], invertButtons[0], inputMeter}, true);
    // Set b's MIN and MAX get a default place here. placeSetEdits and the continuous branch below
    // may move them again.
    centre(midiEdits[minB], bandPoint(13.0 / 16));
    centre(midiEdits[maxB], bandPoint(15.0 / 16));

    const bool continuous = isContinuousPedalType(t);
    if (continuous) {
        show({midiEdits[minA], midiEdits[maxA], toggleButtons[0]}, false);
        show({inputMeter}, true);
        // The smoothing button is shown on continuous pedals only when qualify(2, 8, 0, 0) does
        // not hold.
        show({smoothingButton}, !qualify(2, 8, 0, 0));
    } else if (isSwitch(t)) {
        show({smoothingButton, inputMeter}, false);
        show({toggleButtons[0], midiEdits[minA], midiEdits[maxA]}, true);
    }
    placeSetEdits(t);

    // Piano pedals use the footswitch's mode menu for their first set.
    modeMenuRequest[0] = t == QX_PianoPedals ? QX_Footswitch : t;
    if (continuous) {
        // On continuous pedals, set b's MIN and MAX move over the jack editor to sit at its hit
        // readouts.
        CRect area = jackEditor();
        // The jack editor is in the window's coordinates, the edits in the controls area's.
        if (controls)
            area.offset(-controls->getViewSize().left, -controls->getViewSize().top);
        centre(midiEdits[minB], getPointOnRect(area, kHitX, kHitMinY));
        centre(midiEdits[maxB], getPointOnRect(area, kHitX, kHitMaxY));
    }
    if (hasThreeMessageSets(t))
        modeMenuRequest[2] = t;
    // A countdown already at or above zero is left as it is.
    if (qxuf.redrawCountdown < 0)
        qxuf.redrawCountdown = 0;
}

// Shows or hides the controls that depend only on the kind of input.
void Editor::showByPedalType(int t)
{
    const bool continuous = isContinuousPedalType(t);
    // The sensitivity edit needs a continuous pedal, a device that counts as new, qualify(2, 8, 6,
    // 0) and the DeviceSetting flag.
    const bool sensitivity = continuous && isNewDevice(curDevMem) && qualify(2, 8, 6, 0) &&
                             (curDevMem.flags & ExpDevMem::DeviceSetting) != 0;
    show({swapButton}, t == QX_Footswitch && qualify(2, 9, 1, 0));
    show({polaritySwitch, curveEditor, curveBar, inputEdits[input_page::kSmooth],
          inputEdits[input_page::kRate], smoothingPanel},
         continuous);
    show({inputEdits[input_page::kSensitivity]}, sensitivity);
    show({inputTypeButtons[0]}, isSwitch(t));
    show({inputTypeButtons[1]}, hasTwoSets(t) || hasThreeMessageSets(t));
    show({inputTypeButtons[2]}, t == QX_TripleFootswitch);
    show({ribbonRelease}, t == QX_Ribbon);
    show({ribbonTracking}, t == QX_Ribbon && qualify(2, 8, 6, 0));
    show({calibrateButton}, continuous || t == QX_PianoPedals);
    // A footswitch keeps its set-b instance selector, keyboard warning and link button as they
    // are. Every other kind hides them.
    if (t == QX_Footswitch)
        return;
    show({instanceSelector[1], keyboardWarnings[1], linkButton}, false);
    if (continuous)
        show({only127Buttons[0], only127Buttons[1]}, false);
}

// Places the MIDI edits of each set across the band for the given kind: three sets, two sets, or
// one set with set b moved out of the way.
void Editor::placeSetEdits(int t)
{
    const auto [chanA, ccA, minA, maxA] = kSetEdits[0];
    const auto [chanB, ccB, minB, maxB] = kSetEdits[1];
    const auto [chanC, ccC, minC, maxC] = kSetEdits[2];
    if (hasThreeMessageSets(t)) {
        const std::size_t columns[] = {chanA, ccA,  minA,  maxA, chanB, ccB,
                                       minB,  maxB, chanC, ccC,  minC,  maxC};
        for (std::size_t k = 0; k < std::size(columns); ++k)
            centre(midiEdits[columns[k]], bandPoint((2.0 * static_cast<double>(k) + 1) / 24));
        show({modeButtons[1], midiEdits[chanB], midiEdits[ccB], midiEdits[minB], midiEdits[maxB]}, true);
        return;
    }
    if (hasTwoSets(t)) {
        centre(midiEdits[chanA], bandPoint(1.0 / 16));
        centre(midiEdits[ccA], bandPoint(7.0 / 16));
        centre(midiEdits[minA], bandPoint(9.0 / 16));
        centre(midiEdits[maxA], bandPoint(11.0 / 16));
        // Set b's channel and CC take the places at 9/16 and 11/16, the same as set a's MIN and
        // MAX.
        centre(midiEdits[chanB], bandPoint(9.0 / 16));
        centre(midiEdits[ccB], bandPoint(11.0 / 16));
        if (optionButtons) {
            centre(invertButtons[1], optionButtons->getInvRect(1).getCenter());
            centre(toggleButtons[1], optionButtons->getToggleRect(1).getCenter());
        }
        show({modeButtons[1], midiEdits[chanB], midiEdits[ccB], midiEdits[minB], midiEdits[maxB]}, true);
        if (layout && modeButtons[0]) {
            resize(modeButtons[0], layout->getMode1());
            modeButtons[0]->afterResize();
        }
        return;
    }
    show({modeButtons[1], midiEdits[chanB], midiEdits[ccB], midiEdits[minB], midiEdits[maxB],
          invertButtons[1], toggleButtons[1], keyboardIcons[2], keyboardIcons[3]},
         false);
    // Set b's edits are parked at a point on the display rect. Without a layout that point is on
    // an empty rect.
    const CPoint parking = getPointOnRect(layout ? layout->getDisplayRect() : CRect(), kParkX, kParkY);
    centre(midiEdits[chanB], parking);
    centre(midiEdits[ccB], parking);
    if (optionButtons) {
        centre(invertButtons[1], optionButtons->getHideRect().getCenter());
        centre(toggleButtons[1], optionButtons->getHideRect().getCenter());
    }
    if (layout)
        resize(modeButtons[0], layout->getMode());
    // modeButtonAction is set to 1 for the one-set kinds only.
    modeButtonAction = 1;
    if (t == QX_SustainPedal) {
        // On a sustain pedal, set a's channel and CC share the point at 5/16.
        centre(midiEdits[chanA], bandPoint(5.0 / 16));
        centre(midiEdits[ccA], bandPoint(5.0 / 16));
        centre(midiEdits[minA], bandPoint(9.0 / 16));
        centre(midiEdits[maxA], bandPoint(13.0 / 16));
    } else if (isContinuousPedalType(t)) {
        centre(midiEdits[chanA], bandPoint(9.0 / 16));
    }
}

// x is a share of the display rect's width, and y is always the MIDI row. Without a layout the
// point comes from an empty rect.
CPoint Editor::bandPoint(double x) const
{
    return getPointOnRect(layout ? layout->getDisplayRect() : CRect(), x, kMidiRow);
}

// The triple footswitch and piano pedals get three sets with the small fonts. Every other kind
// hides set c's views, sizes set b's views for two sets or hides set b's extra views, and then
// uses the big fonts.
void Editor::setNumControllers(int t)
{
    const auto [chanC, ccC, minC, maxC] = kSetEdits[2];
    if (t == QX_TripleFootswitch) {
        setFS_Mode();
        makeMIDIControlsSmaller();
        return;
    }
    if (t == QX_PianoPedals) {
        makeMIDIControlsSmaller();
        showThreeSetsOfMIDIControls(QX_PianoPedals);
        return;
    }
    // Set b's bar takes the two-set size for every kind that reaches here.
    if (layout)
        resize(setBars[1], layout->getMM2());
    show({modeButtons[2], midiEdits[chanC], midiEdits[ccC], midiEdits[minC], midiEdits[maxC], setBars[2],
          invertButtons[2], toggleButtons[2], instanceSelector[2], realtimeSwitches[2], sysExViews[2]},
         false);
    if (hasTwoSets(t)) {
        if (layout) {
            resize(modeButtons[1], layout->getMode2());
            resize(inputTypeButtons[1], layout->getIn2());
        }
    } else {
        show({only127Buttons[2], plusMinusButtons[2], keyboardIcons[4], keyboardIcons[5], realtimeSwitches[1],
              sysExViews[1]},
             false);
    }
    makeMIDIControlsBigger();
}

// Shows all twelve MIDI edits and the three set bars. It resizes the mode buttons and set bars for
// three sets, and turns on the picture's readouts for sets b and c.
void Editor::showThreeSetsOfMIDIControls(int t)
{
    for (KMStackedNumericTextEdit* edit : midiEdits)
        show({edit}, true);
    if (layout) {
        resize(setBars[0], layout->getFS_MM1());
        resize(setBars[1], layout->getFS_MM2());
        resize(modeButtons[0], layout->TS_getMode1(t));
        resize(modeButtons[1], layout->TS_getMode2(t));
        resize(modeButtons[2], layout->TS_getMode3(t));
        resize(inputTypeButtons[1], layout->TS_getIn2());
    }
    show({setBars[0], setBars[1], setBars[2], modeButtons[2]}, true);
    if (optionButtons)
        resize(calibrateButton, optionButtons->getCalRect());
    // The picture is redrawn only when one of those two readouts was off.
    if (pedalPicture && !(pedalPicture->readout[1] && pedalPicture->readout[2])) {
        pedalPicture->readout[1] = pedalPicture->readout[2] = true;
        pedalPicture->invalid();
    }
}

void Editor::setFS_Mode()
{
    // The triple footswitch also shows all three input type buttons and set c's toggle and invert
    // buttons.
    showThreeSetsOfMIDIControls(QX_TripleFootswitch);
    show({inputTypeButtons[0], inputTypeButtons[1], inputTypeButtons[2], toggleButtons[2], invertButtons[2]},
         true);
}

void Editor::makeMIDIControlsBigger()
{
    resizeMIDIControls(false);
}

void Editor::makeMIDIControlsSmaller()
{
    resizeMIDIControls(true);
}

// Each edit keeps its centre while its size and fonts change. The fonts are set before the resize,
// so the edit lays itself out with the new sizes.
void Editor::resizeMIDIControls(bool small)
{
    if (!layout)
        return;
    const EditLook& look = small ? kSmallEdits : kBigEdits;
    for (KMStackedNumericTextEdit* edit : midiEdits) {
        if (!edit)
            continue;
        const CPoint at = edit->getViewSize().getCenter();
        edit->labelFontSize = look.labelFont;
        edit->fontSize = static_cast<float>(look.numberFont);
        resize(edit, small ? layout->getSmallMIDIControlSize(true, at)
                           : layout->getNormalMIDIControlSize(true, at));
        edit->setNumberFontSize(look.numberFont);
        if (edit->labelButton)
            edit->labelButton->setFontSize(static_cast<int>(look.labelFont));
    }
    for (KMTextButton* mode : modeButtons)
        if (mode)
            mode->setFontSize(look.modeFont);
}
