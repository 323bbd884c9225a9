// The tiles of the mode menus: which MIDI modes a pedal type offers on each message set, gated by
// the device's firmware and memory layout.

#include "device/firmware/FirmwareVersions.h"
#include "device/link/HID_Manager.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "editor/KMAnimatedView.h"
#include "editor/NewDevice.h"

namespace {

enum Column { kBasic = 0, kAdvanced = 1, kTransformer = 2 };

constexpr int kOwnMode = -1;
constexpr int kNoVariant = -1;
// The first usage whose firmware types keys.
constexpr unsigned short kKeyStrokeUsage = 0x203;

}  // namespace

// Rebuilds one mode menu in place. The menu's memory is freed before new tiles are added, and
// setRectangles runs only after every tile exists. Then invalid() is called on the menu.
void Editor::buildMenu(int set, int pedalType, bool)
{
    // Sets outside 0 to 2, and sets whose menu is null, leave everything unchanged.
    if (set < 0 || set > 2)
        return;
    KMAnimatedView* menu = modeMenu(set);
    if (!menu)
        return;
    menu->pedalType = static_cast<uint8_t>(pedalType);
    menu->freeMem();
    addMenuTiles(menu, pedalType);
    menu->setRectangles();
    menu->invalid();
}

void Editor::addMenuTiles(KMAnimatedView* menu, int type)
{
    const bool newDevice = isNewDevice(curDevMem);
    const bool menuA = menu == modeMenu1;
    const bool menuC = menu == modeMenu3;
    // With the defaults, add(4, kBasic) makes a tile with no variant whose value is its own mode,
    // 4.
    const auto add = [this, menu](int mode, int column, int variant = kNoVariant, int value = kOwnMode) {
        addItem(menu, mode, value, column, variant);
    };

    // Continuous types are checked first. The encoder counts as a switch except on the first set.
    // Piano pedals get tiles only on the third set, and any other type/set pair gets an empty
    // menu.
    const bool continuous = isContinuousPedalType(type);
    const bool encoderA = type == QX_RotaryEncoder && menuA;
    const bool switches = type == QX_SustainPedal || type == QX_Footswitch || type == QX_TripleFootswitch ||
                          (type == QX_RotaryEncoder && !menuA);
    if (continuous) {
        add(1, kBasic, type);
        add(4, kBasic);
        if (qualify(2, 8, 0, 0))
            add(6, kBasic);
        // When qualify(2, 2, 0, 0) fails, a single tile with mode 11's caption is added, and it
        // carries value 10. Ribbons get neither tile.
        if (type != QX_Ribbon && qualify(2, 2, 0, 0)) {
            add(11, kAdvanced);
            add(10, kAdvanced);
        } else if (type != QX_Ribbon) {
            add(11, kAdvanced, kNoVariant, 10);
        }
        if (type == QX_Ribbon && qualify(2, 8, 4, 0)) {
            add(21, kAdvanced);
            add(47, kAdvanced);
        }
        if (qualify(2, 8, 5, 0) && newDevice)
            add(45, kAdvanced);
        // Transformer tiles for continuous pedals appear only when curDevMem is a new device.
        if (newDevice) {
            add(25, kTransformer, type);
            add(40, kTransformer);
        }
        if (qualify(2, 8, 7, 0) && newDevice)
            add(49, kAdvanced);
        if (qualify(2, 9, 3, 4))
            add(54, kAdvanced);
    } else if (switches) {
        add(1, kBasic, type);
        add(9, kAdvanced);
        add(2, kBasic);
        add(3, kBasic);
        // The transformer mode number depends on the memory layout, for example 22 on a new device
        // and 20 otherwise.
        if (qualify(2, 6, 0, 0))
            add(newDevice ? 22 : 20, kTransformer);
        // Key-stroke modes 14 and 15 appear only when the device's HID usage is at least 0x203.
        if (HID_Manager::getUsage(qxuf.curDevice) >= kKeyStrokeUsage) {
            add(14, kAdvanced);
            add(15, kAdvanced);
        }
        if (qualify(2, 5, 0, 0))
            add(newDevice ? 25 : 16, kTransformer);
        if (qualify(2, 6, 0, 0))
            add(newDevice ? 31 : 19, kTransformer);
        if (qualify(2, 9, 3, 4))
            add(54, kAdvanced);
        if (qualify(2, 9, 4, 0)) {
            add(56, kBasic);
            // Mode 57 also needs a nonzero base type and at least one of bits 1 to 3 (mask 0x0E)
            // set in the memory type.
            if (deviceProps.getBaseTypeFromType(-1) != 0 && (curDevMem.type() & 0x0E) != 0)
                add(57, kAdvanced);
        }
    } else if (encoderA) {
        add(1, kBasic, QX_RotaryEncoder);
        add(4, kBasic);
        add(49, kAdvanced);
        add(2, kBasic);
        if (newDevice) {
            add(25, kTransformer, QX_RotaryEncoder);
            add(40, kTransformer);
        }
    } else if (type == QX_PianoPedals && menuC) {
        add(1, kBasic, QX_PianoPedals);
        add(4, kBasic);
        add(49, kAdvanced);
        add(2, kBasic);
        // Unlike the encoder branch, the piano pedal branch adds mode 40 without checking for a
        // new device.
        add(40, kTransformer);
    }
}

void Editor::addItem(KMAnimatedView* menu, int mode, int value, int column, int variant)
{
    if (!menu)
        return;
    char caption[kShortTitleCapacity] = {};
    getTitleShort(mode, caption, variant);
    // The encoder's first set shows the expression pedal's icons.
    const int iconVariant = variant == QX_RotaryEncoder && menu == modeMenu1 ? QX_ExpressionPedal : variant;
    char tag[kTextTagCapacity] = {};
    getTextTag(mode, tag, iconVariant);
    // The caption always comes from mode. The stored value is the override only when one was
    // passed, so add(11, kAdvanced, kNoVariant, 10) stores 10.
    menu->addTile(caption, value == kOwnMode ? mode : value, tag, nullptr, column);
}
