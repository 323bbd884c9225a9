// Jack-setting reports: what the device detected or changed on an input, shown on the page.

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
#include "views/Ped.h"
#include "views/PedSelector.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMContainer.h"
#include "widgets/KMNewMeter.h"
#include "widgets/KMRangeControl.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMVerticleRangeWithMeter.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

#include <algorithm>
#include <cmath>

namespace {

using editor_sends::kCommandStep;
using editor_sends::send;
using editor_sends::steps;

// Opaque green used for every flash showTransformerSlot makes: the page bar, the slot's control
// and the send toggle.
constexpr CColor kTransformerGreen{0, 255, 0, 255};
// The polarity the device reports while it is still detecting it: no option to show.
constexpr int kPolarityFlash = 3;
// Stored modes of sets a and b for which showGlobalChannel also writes the channel to the pedal
// picture; isChannelMode searches this list.
constexpr int kChannelModes[] = {16, 17, 20};
// The input page's controls while nothing is plugged into the current input.
constexpr float kUnpluggedAlpha = 0.4f;
// Edit slots of message set b's MIN and MAX, taken from the second row of kSetEdits;
// processJackMeter flashes the low and high levels on them.
constexpr std::size_t kMin2Edit = input_page::kSetEdits[1].min;
constexpr std::size_t kMax2Edit = input_page::kSetEdits[1].max;

// A level from the device: NaN and infinities read as none, the rest is held to 0..1.
float deviceLevel(float v)
{
    // For example 1.5 gives 1, -0.2 gives 0 and NaN gives 0; since processJackMeter treats 0 as no
    // level, a negative reading and a missing one both write nothing.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Linear search over the three entries of kChannelModes.
bool isChannelMode(int mode)
{
    return std::find(std::begin(kChannelModes), std::end(kChannelModes), mode) != std::end(kChannelModes);
}

// The full scale of the calibration values: 14-bit converters on device types 10-15.
float calibrationScale()
{
    // Bit 0 is masked off first, so the masked value exceeds 9 only as 10, 12 or 14; for example
    // typeAndColor 0x0B masks to 0x0A, which is 10, and selects 16383, while 0x09 masks to 8 and
    // selects 1023.
    return (curDevMem.typeAndColor & 0x0E) > 9 ? 16383.0f : 1023.0f;
}

}  // namespace

// Negative inputs and any input at or past jackViewCount are refused, and the cap of 4 holds even
// when jackViewCount is larger, so inputs 4 and up never reach the device picture's per-jack
// setters.
bool Editor::hasJackView(int input) const
{
    return input >= 0 && input < std::min(jackViewCount, 4);
}

// A reported input is followed only when it differs from the current one, has a jack view,
// following is on, the calibrate button is not lit (0.5 or more counts as lit) and autoWait
// converts to false; showSwitch restarts autoWait after each switch it follows.
bool Editor::mayFollowInput(int input)
{
    if (input == qxuf.curJack || !hasJackView(input) || !qxuf.follow)
        return false;
    if (calibrateButton && calibrateButton->getValue() >= 0.5f)
        return false;
    return !autoWait;
}

void Editor::announceInput(int input)
{
    // Both commands carry the same value, the input times kCommandStep, so input 2 sends 2 *
    // kCommandStep; the select command goes out before the changed command.
    const float value = static_cast<float>(input) * kCommandStep;
    send(QX_CmdSelectJack, value, input);
    send(QX_CmdJackChanged, value, input);
}

void Editor::processJackMeter(const JackMeterReport& report)
{
    // Meter reports for inputs other than the current one are dropped whole.
    if (report.input != qxuf.curJack)
        return;
    const float hiHat = deviceLevel(report.levels[0]);
    const float low = deviceLevel(report.levels[1]);
    const float high = deviceLevel(report.levels[2]);
    // A level of 0 writes nothing, so each control keeps whatever was last written to it; the
    // hi-hat meter is reached only through hihatRange.
    if (hiHat != 0 && hihatRange && hihatRange->meter)
        hihatRange->meter->setValue(hiHat);
    // The low level also becomes waveformValue; the high level only flashes the MAX edit.
    if (low != 0) {
        flashEdit(kMin2Edit, low);
        waveformValue = low;
    }
    if (high != 0)
        flashEdit(kMax2Edit, high);
}

void Editor::flashEdit(std::size_t edit, float level)
{
    // A missing composite or one without its inner edit is skipped; the meter is set with false as
    // its second argument.
    if (KMStackedNumericTextEdit* composite = midiEdits[edit]; composite && composite->edit)
        composite->edit->setMeter(level, false);
}

void Editor::processJackSetting(const JackEventReport& report)
{
    // a is the input the event concerns and v its raw value; each case below handles its kinds and
    // returns, and unknown kinds are ignored.
    const int a = report.target;
    const int v = report.value;
    switch (report.kind) {
    case QX_JackDetected:
        showDetectedType(report);
        return;
    case QX_JackCalLow:
    case QX_JackCalHigh:
        // The plugin model gets the calibration end normalised by calibrationScale whether or not
        // the range control is visible; for example a raw 8191 on a 14-bit device becomes 8191 /
        // 16383, about 0.5.
        if (PluginLink* model = pluginModel())
            model->updateParams(report.kind == QX_JackCalLow ? QX_CmdCalLow : QX_CmdCalHigh,
                                static_cast<float>(v) / calibrationScale(), 0, 0);
        // The on-page range moves only while it can be seen, and the kind picks the end: low sets
        // the minimum, high the maximum.
        if (calibrationRange && calibrationRange->getCanSee()) {
            const float end = static_cast<float>(v) / calibrationScale();
            report.kind == QX_JackCalLow ? calibrationRange->setRangeMin(end)
                                         : calibrationRange->setRangeMax(end);
        }
        return;
    case QX_JackActivity:
        showPlugged(report);
        return;
    case QX_JackDataLog:
        logData(v);
        return;
    case QX_JackPosition:
        // The position is scaled by the full scale less report.offset; for example a scale of
        // 1023, offset 23 and raw 500 give 500 / 1000 = 0.5.
        if (calibrationRange)
            calibrationRange->setPos(static_cast<float>(v) / (calibrationScale() - report.offset));
        return;
    case QX_JackCurve:
        // Any nonzero value lights the sense button; zero turns it off.
        if (senseButton)
            senseButton->setValue(v ? 1.0f : 0.0f);
        return;
    case QX_JackPolarity:
        // The polarity switch is updated only for the current input, while refreshPolarity runs
        // for every polarity report.
        if (a == qxuf.curJack)
            showPolarity(v);
        refreshPolarity();
        return;
    case QX_JackGlobalChannel:
        showGlobalChannel(v);
        return;
    case QX_JackSwitch1:
    case QX_JackSwitch2:
        showSwitch(report);
        return;
    case QX_JackDebug:
        // A debug report lights the sense button's meter, then passes the device picture a word
        // packing offset above slot: offset 1 and slot 2 give 0x0102, which is 258.
        if (senseButton)
            senseButton->setMeter(1.0f, false);
        if (devicePicture && hasJackView(a))
            devicePicture->setJackDebug(a, v, report.offset << 8 | report.slot);
        return;
    // The three transformer kinds share showTransformerSlot, which tells them apart again by kind.
    case QX_JackTransformerPower:
    case QX_JackTransformerVelocity:
    case QX_JackTransformerChannel:
        showTransformerSlot(report);
        return;
    default:
        return;
    }
}

void Editor::showDetectedType(const JackEventReport& report)
{
    const int a = report.target;
    // Only the low byte carries the type: a value of 0x0203 gives type 3.
    const int type = report.value & 0xFF;
    // The model and the device picture hear of every input's type; the page's own pedal type
    // changes only for the current input, checked on report.input rather than on the target.
    if (PluginLink* model = pluginModel())
        model->setPedalType(a, type);
    if (devicePicture && hasJackView(a))
        devicePicture->setJackType(a, type);
    if (report.input >= 0 && report.input == qxuf.curJack)
        setPedalType(report.input, type);
    // The wait for the pedal type ends once the current input's type arrives.
    if (a == qxuf.curJack)
        awaitingPedalType = 0;
}

void Editor::showPlugged(const JackEventReport& report)
{
    const int a = report.target;
    const bool plugged = report.value != 0;
    // Following needs byte3 to be 0, a device picture, mayFollowInput and then setCurrent
    // succeeding; the && order calls setCurrent only after the other checks pass, and curJack
    // changes only when it returns true.
    if (report.byte3 == 0 && devicePicture && mayFollowInput(a) && devicePicture->setCurrent(a)) {
        qxuf.curJack = a;
        if (PluginLink* model = pluginModel())
            model->updatePointers();
        // In plugin mode the input is adopted without sending the select and changed commands.
        if (!pluginMode)
            announceInput(a);
    }
    if (devicePicture && hasJackView(a))
        devicePicture->setJackPlugged(a, plugged);
    // Everything below concerns only the current input, which may be the one adopted just above.
    if (a != qxuf.curJack)
        return;
    // A plug or unplug on the current input ends a running calibration and sets the pending
    // request to -1.
    if (calibrateButton && calibrateButton->getValue() > 0.5f) {
        calibrateButton->setValue(0);
        calibrationRequest = -1;
    }
    // Unplugging clears waveformValue; plugging leaves it for processJackMeter to set.
    if (!plugged)
        waveformValue = 0;
    if (calibrateButton)
        calibrateButton->setEnabled(plugged);
    // The panel's own alpha: its children's alpha already switches the pages.
    const float shade = plugged ? 1.0f : kUnpluggedAlpha;
    // The alpha is written and redrawn only when it changes, so repeated reports of the same state
    // cause no redraw; redrawCountdown 1 asks for one redraw.
    if (controls && controls->getAlphaValue() != shade) {
        controls->setAlphaValue(shade);
        qxuf.redrawCountdown = 1;
    }
}

void Editor::showPolarity(int polarity)
{
    // With no selector the shown type is -1, which matches none of the three pedal types and
    // leaves the switch alone.
    const int shownType = pedalSelector ? steps(pedalSelector->getValue()) : -1;
    if (!polaritySwitch ||
        (shownType != QX_ExpressionPedal && shownType != QX_HiHatPedal && shownType != QX_Ribbon))
        return;
    flashOrSelectPolarity(polarity);
}

void Editor::flashOrSelectPolarity(int polarity)
{
    // The device is still telling the polarity: the switch only flashes.
    if (polarity == kPolarityFlash) {
        // The fade restarts and the switch redraws without changing its selection.
        polaritySwitch->restartFade();
        polaritySwitch->invalid();
        return;
    }
    // An index beyond the options selects nothing.
    if (polarity >= 0 && polarity < polaritySwitch->getNumOptions())
        polaritySwitch->setSelected(polarity);
}

void Editor::showGlobalChannel(int channel)
{
    // The value is derived from the raw channel; the routing page gets the channel held to 1..16,
    // so 0 becomes 1 and 20 becomes 16.
    const float value = editor_sends::channelValue(channel);
    if (routingPage && routingPage->oldGlobalFields)
        routingPage->setOutputChannel(std::clamp(channel, 1, 16));
    // The device picture receives the channel's low byte.
    if (devicePicture)
        devicePicture->setGlobalChannel(channel & 0xFF);
    if (!pedalPicture)
        return;
    // Sets a and b are checked by their stored modes; when neither is in kChannelModes the pedal
    // picture is left untouched.
    const bool set1 = isChannelMode(editor_sends::storedMode(0));
    const bool set2 = isChannelMode(editor_sends::storedMode(1));
    if (!set1 && !set2)
        return;
    // When qualify(2, 8, -1, -1) holds both readouts get the raw channel; otherwise a set in a
    // listed mode gets the derived value and the other set is passed -1.
    if (qualify(2, 8, -1, -1))
        pedalPicture->setReadOut(channel, channel, false, true);
    else
        pedalPicture->setValue(set1 ? value : -1, set2 ? value : -1, false);
}

void Editor::showSwitch(const JackEventReport& report)
{
    const int a = report.target;
    // Unlike showPlugged, following here also needs no sync request pending, sends the select and
    // changed commands even in plugin mode, and restarts autoWait, which mayFollowInput consults.
    if (qxuf.devicesToSync == QX_NoRequest && mayFollowInput(a) && devicePicture &&
        devicePicture->setCurrent(a)) {
        qxuf.curJack = a;
        if (PluginLink* model = pluginModel())
            model->updatePointers();
        announceInput(a);
        autoWait.restart();
    }
    // Any nonzero value counts as pressed, 1; zero gives 0.
    const float x = report.value ? 1.0f : 0.0f;
    const bool first = report.kind == QX_JackSwitch1;
    // Switch 1 moves the first position and switch 2 the second; the other position is passed -1.
    if (pedalPicture)
        first ? pedalPicture->setPos(x, -1, true) : pedalPicture->setPos(-1, x, true);
    if (!devicePicture || !hasJackView(a))
        return;
    // The jack reads released when the value is 0; position index 0 belongs to switch 1 and 1 to
    // switch 2.
    devicePicture->setJackReleased(a, report.value == 0);
    devicePicture->setJackPosition(a, first ? 0 : 1, x);
}

void Editor::showTransformerSlot(const JackEventReport& report)
{
    const int s = report.slot;
    const int v = report.value;
    // Slots at or past kTransformerInstances are dropped before anything flashes.
    if (s >= kTransformerInstances)
        return;
    // The page bar flashes even when no transformer page exists.
    if (pageBar)
        pageBar->flashTransformer(kTransformerGreen);
    if (!transformerPage)
        return;
    // Power sets the instance's on state, velocity its velocity from the low byte, and the
    // remaining kind, the channel, its channel from the low byte; each also marks its control
    // active in green.
    switch (report.kind) {
    case QX_JackTransformerPower:
        transformerPage->setInstanceState(s, v != 0);
        transformerPage->setActive(s, kTransformerGreen);
        break;
    case QX_JackTransformerVelocity:
        transformerPage->setInstanceVelocity(s, v & 0xFF);
        transformerPage->setVelocityActive(s, kTransformerGreen);
        break;
    default:
        transformerPage->setChannel(s, v & 0xFF);
        transformerPage->setChannelActive(s, kTransformerGreen);
        break;
    }
    // The send toggle flashed is the one for the report's target, not its slot.
    transformerPage->flashSendToggle(report.target, kTransformerGreen);
}
