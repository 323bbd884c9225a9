/*
 * Translates what X11 reports into the frame's input terms: key symbols and modifier masks become
 * key codes, pointer state becomes button and modifier flags, and button numbers become single
 * button flags. A small detector marks a second press as a double click. The functions hold no
 * state and can be called in any order; only DoubleClickDetector remembers the previous press
 * between calls.
 */
#include "kit/x11/X11Input.h"

#include <X11/X.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace x11 {
namespace {

// One row of the named-key table; character stays 0 for keys that type nothing.
struct NamedKey
{
    unsigned long keySym;
    uint8 virt;
    int32 character;
};

// Keypad keys share the main block's virtual key, and keypad digits and operators also carry the
// character they type. keyCodeFromKeySym takes the first matching row.
constexpr NamedKey kNamedKeys[] = {
    {XK_BackSpace, VKEY_BACK, 0},
    {XK_Tab, VKEY_TAB, 0},
    {XK_ISO_Left_Tab, VKEY_TAB, 0},
    {XK_Clear, VKEY_CLEAR, 0},
    {XK_Return, VKEY_RETURN, 0},
    {XK_KP_Enter, VKEY_RETURN, 0},
    {XK_Pause, VKEY_PAUSE, 0},
    {XK_Escape, VKEY_ESCAPE, 0},
    {XK_space, VKEY_SPACE, ' '},
    {XK_KP_Space, VKEY_SPACE, ' '},
    {XK_End, VKEY_END, 0},
    {XK_KP_End, VKEY_END, 0},
    {XK_Home, VKEY_HOME, 0},
    {XK_KP_Home, VKEY_HOME, 0},
    {XK_Left, VKEY_LEFT, 0},
    {XK_KP_Left, VKEY_LEFT, 0},
    {XK_Up, VKEY_UP, 0},
    {XK_KP_Up, VKEY_UP, 0},
    {XK_Right, VKEY_RIGHT, 0},
    {XK_KP_Right, VKEY_RIGHT, 0},
    {XK_Down, VKEY_DOWN, 0},
    {XK_KP_Down, VKEY_DOWN, 0},
    {XK_Page_Up, VKEY_PAGEUP, 0},
    {XK_KP_Page_Up, VKEY_PAGEUP, 0},
    {XK_Page_Down, VKEY_PAGEDOWN, 0},
    {XK_KP_Page_Down, VKEY_PAGEDOWN, 0},
    {XK_Select, VKEY_SELECT, 0},
    {XK_Print, VKEY_PRINT, 0},
    {XK_Insert, VKEY_INSERT, 0},
    {XK_KP_Insert, VKEY_INSERT, 0},
    {XK_Delete, VKEY_DELETE, 0},
    {XK_KP_Delete, VKEY_DELETE, 0},
    {XK_Help, VKEY_HELP, 0},
    {XK_KP_0, VKEY_NUMPAD0, '0'},
    {XK_KP_1, VKEY_NUMPAD1, '1'},
    {XK_KP_2, VKEY_NUMPAD2, '2'},
    {XK_KP_3, VKEY_NUMPAD3, '3'},
    {XK_KP_4, VKEY_NUMPAD4, '4'},
    {XK_KP_5, VKEY_NUMPAD5, '5'},
    {XK_KP_6, VKEY_NUMPAD6, '6'},
    {XK_KP_7, VKEY_NUMPAD7, '7'},
    {XK_KP_8, VKEY_NUMPAD8, '8'},
    {XK_KP_9, VKEY_NUMPAD9, '9'},
    {XK_KP_Multiply, VKEY_MULTIPLY, '*'},
    {XK_KP_Add, VKEY_ADD, '+'},
    {XK_KP_Separator, VKEY_SEPARATOR, ','},
    {XK_KP_Subtract, VKEY_SUBTRACT, '-'},
    {XK_KP_Decimal, VKEY_DECIMAL, '.'},
    {XK_KP_Divide, VKEY_DIVIDE, '/'},
    {XK_KP_Equal, VKEY_EQUALS, '='},
    {XK_F1, VKEY_F1, 0},
    {XK_F2, VKEY_F2, 0},
    {XK_F3, VKEY_F3, 0},
    {XK_F4, VKEY_F4, 0},
    {XK_F5, VKEY_F5, 0},
    {XK_F6, VKEY_F6, 0},
    {XK_F7, VKEY_F7, 0},
    {XK_F8, VKEY_F8, 0},
    {XK_F9, VKEY_F9, 0},
    {XK_F10, VKEY_F10, 0},
    {XK_F11, VKEY_F11, 0},
    {XK_F12, VKEY_F12, 0},
    {XK_Num_Lock, VKEY_NUMLOCK, 0},
    {XK_Scroll_Lock, VKEY_SCROLL, 0},
    {XK_Shift_L, VKEY_SHIFT, 0},
    {XK_Shift_R, VKEY_SHIFT, 0},
    {XK_Control_L, VKEY_CONTROL, 0},
    {XK_Control_R, VKEY_CONTROL, 0},
    {XK_Alt_L, VKEY_ALT, 0},
    {XK_Alt_R, VKEY_ALT, 0},
};

// The printable character of a key symbol, through xkbcommon's table of every layout's symbols
// (Latin-2, Cyrillic, Greek and the rest, not only Latin-1 and the Unicode range); 0 for none.
int32 codePointOf(unsigned long keySym)
{
    const std::uint32_t cp = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keySym));
    // Drops C0 controls, DEL and the C1 range, as well as anything beyond Unicode. A key symbol
    // with no character gives 0 here, which also returns 0.
    if (cp < 0x20 || (cp >= 0x7f && cp < 0xa0) || cp > 0x10ffff)
        return 0;
    return static_cast<int32>(cp);
}

}  // namespace

// A named key gets its fixed virtual key and character. Any other key keeps the virtual key
// VstKeyCode starts with and gets its code point. The modifiers are set in both cases.
VstKeyCode keyCodeFromKeySym(unsigned long keySym, unsigned int state)
{
    VstKeyCode key;
    key.modifier = keyModifiersFromState(state);
    for (const NamedKey& named : kNamedKeys) {
        if (named.keySym == keySym) {
            key.virt = named.virt;
            key.character = named.character;
            return key;
        }
    }
    key.character = codePointOf(keySym);
    return key;
}

// Mod1 becomes alternate and Mod4 becomes command. Lock and the other modifier bits are ignored.
uint8 keyModifiersFromState(unsigned int state)
{
    uint8 modifiers = 0;
    if (state & ShiftMask)
        modifiers |= MODIFIER_SHIFT;
    if (state & Mod1Mask)
        modifiers |= MODIFIER_ALTERNATE;
    if (state & Mod4Mask)
        modifiers |= MODIFIER_COMMAND;
    if (state & ControlMask)
        modifiers |= MODIFIER_CONTROL;
    return modifiers;
}

// Buttons 1 to 3 and the modifiers are merged into one mask, with Mod4 reported as kApple.
int32 buttonStateFromState(unsigned int state)
{
    int32 buttons = 0;
    if (state & Button1Mask)
        buttons |= kLButton;
    if (state & Button2Mask)
        buttons |= kMButton;
    if (state & Button3Mask)
        buttons |= kRButton;
    if (state & ShiftMask)
        buttons |= kShift;
    if (state & ControlMask)
        buttons |= kControl;
    if (state & Mod1Mask)
        buttons |= kAlt;
    if (state & Mod4Mask)
        buttons |= kApple;
    return buttons;
}

// Only the left, middle and right buttons map to a flag; the wheel's buttons 4 to 7 and any others
// give 0.
int32 buttonFromNumber(unsigned int button)
{
    switch (button) {
    case Button1:
        return kLButton;
    case Button2:
        return kMButton;
    case Button3:
        return kRButton;
    default:
        return 0;
    }
}

bool DoubleClickDetector::press(unsigned int button, unsigned long timeMs, int x, int y)
{
    // Server times are 32-bit milliseconds that wrap; the difference is taken in that width.
    const auto elapsed = static_cast<std::uint32_t>(timeMs - time_);
    const bool isDouble = havePrevious_ && button == button_ && elapsed <= kMaxIntervalMs &&
                          std::abs(x - x_) <= kMaxDistance && std::abs(y - y_) <= kMaxDistance;
    // After a double click nothing is remembered, so a third quick press starts a new pair instead
    // of counting as another double.
    havePrevious_ = !isDouble;
    button_ = button;
    time_ = timeMs;
    x_ = x;
    y_ = y;
    return isDouble;
}

}  // namespace x11
