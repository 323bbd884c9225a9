// The control-tag dispatcher: every control of the window reports its changes here.

#include "device/link/DeviceSends.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Paths.h"
#include "device/snapshots/SnapshotPaths.h"
#include "editor/Editor.h"
#include "editor/EditorSends.h"
#include "editor/KMAnimatedView.h"
#include "editor/mytimer.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "panels/ConfirmName.h"
#include "panels/KMConfirmation.h"
#include "panels/KM_MIDI_Monitor.h"
#include "platform/os/KMOS.h"
#include "views/ExpressionDevice.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMTextButton.h"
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
    if (set == 1)
        send(cmdB, value);
    else
        send(cmdA, value, qxuf.curJack, static_cast<unsigned char>(set == 2 ? 2 : 0));
}

// The member of a three-tag family, or -1.
int memberOf(int32 tag, const std::array<const char*, 3>& codes)
{
    for (int i = 0; i < 3; ++i)
        if (tag == makeTag(codes[static_cast<std::size_t>(i)]))
            return i;
    return -1;
}

// The byte of curDeviceStatus that holds a set's mode for the current input, or -1.
int statusOffset(int set)
{
    const int jack = qxuf.curJack;
    if (jack < 0 || jack > 3)
        return -1;
    return set == 2 ? 44 + jack : 28 + 2 * jack + set;
}

struct SetCommand
{
    std::array<const char*, 3> tags;
    unsigned char cmdA;
    unsigned char cmdB;
    bool endsRange;  // set a and b: followed by 102 with 0 (minimum) or 1 (maximum)
    float rangeEnd;
};

constexpr SetCommand kSetCommands[] = {
    {{"mom1", "mom2", "mom3"}, QX_CmdMomentary, QX_CmdMomentarySet2, false, 0},
    {{"chan", "chn2", "chn3"}, QX_CmdChannel, 16, false, 0},
    {{"cc", "cc2", "cc3"}, QX_CmdNumber, 17, false, 0},
    {{"min1", "min2", "min3"}, 24, QX_CmdMinSet2, true, 0},
    {{"max1", "max2", "max3"}, 25, QX_CmdMaxSet2, true, 1},
    {{"inv", "inv2", "inv3"}, QX_CmdInvert, QX_CmdInvertSet2, false, 0},
    {{"NO01", "NO02", "NO03"}, QX_CmdOnly127, QX_CmdOnly127Set2, false, 0},
};

// Commands that take the control's value as it is.
struct InputCommand
{
    const char* tag;
    unsigned char cmd;
};
constexpr InputCommand kInputCommands[] = {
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

void Editor::valueChanged(CControl* control)
{
    if (!control)
        return;
    const int32 tag = control->getTag();
    if (takeSetControl(tag, control) || takeInputControl(tag, control) || takeSelection(tag, control))
        return;
    if (takePageControl(tag, control))
        return;
    takePanelControl(tag, control);
}

bool Editor::takeSetControl(int32 tag, CControl* control)
{
    const float v = control->getValue();
    for (const SetCommand& c : kSetCommands) {
        const int set = memberOf(tag, c.tags);
        if (set < 0)
            continue;
        sendToSet(set, c.cmdA, c.cmdB, v);
        if (c.endsRange && set == 1)
            send(QX_CmdSet2RangeEnd, c.rangeEnd);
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
    if (const int set = memberOf(tag, {"xyz", "xyz2", "xyz3"}); set >= 0) {
        const std::array<KMAnimatedView*, 3> menus{modeMenu1, modeMenu2, modeMenu3};
        for (int other = 0; other < 3; ++other) {
            if (other == set)
                continue;
            if (KMAnimatedView* menu = menus[static_cast<std::size_t>(other)])
                menu->fadeOut();
            if (KMTextButton* button = modeButtons[static_cast<std::size_t>(other)])
                button->setValue(0);
        }
        if (KMAnimatedView* menu = menus[static_cast<std::size_t>(set)])
            v > 0.5f ? menu->fadeIn() : menu->fadeOut();
        removeKeyboard();
        return true;
    }
    if (const int set = memberOf(tag, {"real", "ream", "rean"}); set >= 0) {
        const int selected = realtimeSwitches[static_cast<std::size_t>(set)]
                                 ? realtimeSwitches[static_cast<std::size_t>(set)]->selected
                                 : -1;
        send(QX_CmdChannel, selected < 0 ? 0.0f : static_cast<float>(selected) * 0.0625f, qxuf.curJack,
             static_cast<unsigned char>(set));
        return true;
    }
    if (const int set = memberOf(tag, {"tgl1", "tgl2", "tgl3"}); set >= 0) {
        sendToSet(set, QX_CmdToggle, QX_CmdToggleSet2, v);
        return true;
    }
    return false;
}

void Editor::chooseMode(int set)
{
    KMAnimatedView* menu =
        std::array<KMAnimatedView*, 3>{modeMenu1, modeMenu2, modeMenu3}[static_cast<std::size_t>(set)];
    if (!menu)
        return;
    const int mode = menu->selection;
    if (KMTextButton* button = modeButtons[static_cast<std::size_t>(set)]) {
        char title[MIDIModes::kTitleCapacity] = {};
        MIDIModes::getTitle(mode, title, -1);
        button->setText(title);
        button->setValue(0);
    }
    menu->fadeOut();
    setModeOf(set, mode);
    sendToSet(set, QX_CmdMode, QX_CmdModeSet2, static_cast<float>(mode) * kCommandStep);
}

void Editor::setModeOf(int set, int mode)
{
    if (const int at = statusOffset(set); at >= 0)
        curDeviceStatus[at] = static_cast<uint8_t>(mode);
    const auto qxMode = static_cast<QX_PedalMode>(mode);
    set == 0 ? setMode1(qxMode) : set == 1 ? setMode2(qxMode) : setMode3(qxMode);
}

void Editor::stepMode(int set, float value)
{
    // The sustain pedal has no set b: its "+ / -" of set b acts on set a.
    if (set == 1 && pedalKindSelector && steps(pedalKindSelector->getValue()) == QX_SustainPedal)
        set = 0;
    const int at = statusOffset(set);
    if (at < 0)
        return;
    int mode = curDeviceStatus[at];
    if (value != 0) {
        mode = mode == 1 ? 7 : mode == 2 ? 8 : mode == 51 ? 52 : mode;
    } else if (mode == 7 || mode == 12) {
        mode = 1;
    } else if (mode == 8 || mode == 13) {
        mode = 2;
    } else if (mode == 52 || mode == 53) {
        mode = 51;
    }
    setModeOf(set, mode);
    sendToSet(set, QX_CmdMode, QX_CmdModeSet2, static_cast<float>(mode) * kCommandStep);
}

bool Editor::takeInputControl(int32 tag, CControl* control)
{
    const float v = control->getValue();
    for (const InputCommand& c : kInputCommands) {
        if (tag != makeTag(c.tag))
            continue;
        send(c.cmd, v);
        return true;
    }
    switch (tag) {
    case 5:
        setCal(v > 0.5f);
        send(QX_CmdCalibrate, v);
        return true;
    case makeTag("polr"):
        send(QX_CmdPolarity, polaritySwitch ? static_cast<float>(polaritySwitch->selected) / 65535.0f : 0.0f);
        setMom1(v > 0.5f);
        refreshPolarity();
        return true;
    case makeTag("auto"):
        send(QX_CmdSense, v);
        return true;
    case makeTag("sel"):
        for (std::size_t set = 0; set < modeButtons.size(); ++set) {
            if (!modeButtons[set] || modeButtons[set]->getValue() < 0.5f)
                continue;
            modeButtons[set]->setValue(0);
            if (KMAnimatedView* menu = std::array<KMAnimatedView*, 3>{modeMenu1, modeMenu2, modeMenu3}[set])
                menu->fadeOut();
        }
        showPedalSelector(false);
        send(QX_CmdPedalType, v);
        return true;
    case makeTag("SQZ"):
    case makeTag("TRIP"):
        send(QX_CmdHiHatHigh, v);
        return true;
    case makeTag("HHT"):
        send(QX_CmdHiHatLow, v);
        return true;
    case makeTag("rbnr"):
    case makeTag("rbpn"): {
        const KMMultiValueSwitch* selector = tag == makeTag("rbnr") ? ribbonRelease : ribbonTracking;
        const int selected = selector ? selector->selected : 0;
        send(tag == makeTag("rbnr") ? 58 : 64, static_cast<float>(selected) / 255.0f);
        return true;
    }
    case makeTag("lfs"): {
        const int at = statusOffset(0);
        if (at < 0)
            return true;
        const int mode = MPT::handleAdjustModeForLink(static_cast<QX_PedalMode>(curDeviceStatus[at]), v != 0);
        setModeOf(0, mode);
        send(QX_CmdMode, static_cast<float>(mode) * kCommandStep);
        qxuf.redrawCountdown = 1;
        return true;
    }
    case makeTag("MORE"):
        // The reset tile is the only one that reaches the device through a confirmation.
        if (steps(v) == 10 &&
            confirmed(control, "This will reset all the settings for this input. Continue?"))
            send(QX_CmdResetInput, v);
        return true;
    default:
        return false;
    }
}

bool Editor::takeSelection(int32 tag, CControl* control)
{
    const float v = control->getValue();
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
    if (monitorPage)
        sendToVORC(QX_CmdMonitor, 0.0f, qxuf.curDevice, 0, false, 0);
    qxuf.curDevice = steps(value);
    pluginMode = 0;
    sendToVORC(QX_CmdConnect, kCommandStep, qxuf.curDevice, 2, false, 0);
    autoWait.start(0.5f);
    showPedalSelector(false);
}
