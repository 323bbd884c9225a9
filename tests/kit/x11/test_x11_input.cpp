/*
 * Checks the X11 input helpers in x11: turning a key symbol and modifier state into a VstKeyCode,
 * mapping pointer state bits and button numbers to kit button flags, and deciding whether a press
 * completes a double click. Each table row goes through its helper and every field is compared,
 * with the key symbol printed in hex on failure. Each double-click sequence gets a fresh
 * DoubleClickDetector, because the verdict on a press depends on the presses fed before it.
 */
#include "kit/x11/X11Input.h"

#include <gtest/gtest.h>
// After the test framework: X.h defines macros (None, Bool) that clash with its names.
#include <X11/X.h>
#include <X11/keysym.h>

namespace {

// One row of expected translation: the X key symbol and state bits go in, and the character,
// virtual key and modifier flags come out, with zero meaning none.
struct KeyCase
{
    unsigned long keySym;
    unsigned int state;
    int32 character;
    uint8 virt;
    uint8 modifier;
};

TEST(X11KeyTranslation, KeySymsBecomeKitKeyCodes)
{
    // Latin-1, Unicode-range and national key symbols give only a character. Editing and keypad
    // keys give a virtual key. Space and keypad digits give both. Shift, Control, Mod1 and Mod4
    // become the shift, control, alternate and command modifiers.
    const KeyCase cases[] = {
        {XK_a, 0, 'a', 0, 0},
        {XK_A, ShiftMask, 'A', 0, MODIFIER_SHIFT},
        {XK_v, ControlMask, 'v', 0, MODIFIER_CONTROL},
        {XK_udiaeresis, 0, 0xfc, 0, 0},
        {0x010020ac, 0, 0x20ac, 0, 0},  // the euro sign through the Unicode key symbols
        {XK_aogonek, 0, 0x105, 0, 0},
        {XK_Cyrillic_a, 0, 0x430, 0, 0},
        {XK_Greek_alpha, 0, 0x3b1, 0, 0},
        {XK_Return, 0, 0, VKEY_RETURN, 0},
        {XK_KP_Enter, 0, 0, VKEY_RETURN, 0},
        {XK_Escape, 0, 0, VKEY_ESCAPE, 0},
        {XK_BackSpace, 0, 0, VKEY_BACK, 0},
        {XK_Delete, 0, 0, VKEY_DELETE, 0},
        {XK_KP_Delete, 0, 0, VKEY_DELETE, 0},
        {XK_Left, ShiftMask, 0, VKEY_LEFT, MODIFIER_SHIFT},
        {XK_Right, 0, 0, VKEY_RIGHT, 0},
        {XK_Home, 0, 0, VKEY_HOME, 0},
        {XK_KP_End, 0, 0, VKEY_END, 0},
        {XK_Tab, 0, 0, VKEY_TAB, 0},
        {XK_ISO_Left_Tab, ShiftMask, 0, VKEY_TAB, MODIFIER_SHIFT},
        {XK_space, 0, ' ', VKEY_SPACE, 0},
        {XK_KP_7, 0, '7', VKEY_NUMPAD7, 0},
        {XK_KP_Decimal, 0, '.', VKEY_DECIMAL, 0},
        {XK_F12, Mod1Mask, 0, VKEY_F12, MODIFIER_ALTERNATE},
        {XK_Up, Mod4Mask, 0, VKEY_UP, MODIFIER_COMMAND},
        {XK_Shift_L, 0, 0, VKEY_SHIFT, 0},
        {XK_dead_acute, 0, 0, 0, 0},  // no character and no name
    };
    for (const KeyCase& c : cases) {
        const VstKeyCode key = x11::keyCodeFromKeySym(c.keySym, c.state);
        EXPECT_EQ(key.character, c.character) << "key symbol " << std::hex << c.keySym;
        EXPECT_EQ(key.virt, c.virt) << "key symbol " << std::hex << c.keySym;
        EXPECT_EQ(key.modifier, c.modifier) << "key symbol " << std::hex << c.keySym;
    }
}

TEST(X11KeyTranslation, StateBecomesButtonsAndModifiers)
{
    EXPECT_EQ(x11::buttonStateFromState(Button1Mask | ShiftMask), kLButton | kShift);
    EXPECT_EQ(x11::buttonStateFromState(Button3Mask | ControlMask | Mod1Mask), kRButton | kControl | kAlt);
    EXPECT_EQ(x11::buttonStateFromState(Mod2Mask | LockMask), 0);  // Num Lock and Caps Lock are no modifiers
    EXPECT_EQ(x11::buttonFromNumber(Button1), kLButton);
    EXPECT_EQ(x11::buttonFromNumber(Button3), kRButton);
    // A button number with no kit button gives 0.
    EXPECT_EQ(x11::buttonFromNumber(Button4), 0);
}

// The wrap row expects 0x10 to count as 0x110 after 0xffffff00, so the gap between presses is
// taken across a 32-bit wrap.
struct PressCase
{
    unsigned int button;
    unsigned long time;
    int x;
    int y;
    bool isDouble;
};

TEST(X11DoubleClick, TimeDistanceAndButtonDecide)
{
    // A gap of 300 with the pointer one or two pixels off makes a pair. A gap of 401 does not, nor
    // does a move of 5 pixels across, nor a press of another button. The press after a pair starts
    // afresh, and each rejected press becomes the first of a possible new pair.
    const PressCase sequences[][3] = {
        {{1, 1000, 10, 10, false}, {1, 1300, 12, 9, true}, {1, 1500, 12, 9, false}},  // third press is single
        {{1, 1000, 10, 10, false},
         {1, 1401, 10, 10, false},
         {1, 1700, 10, 10, true}},  // too slow, then a pair
        {{1, 1000, 10, 10, false},
         {1, 1100, 15, 10, false},
         {1, 1200, 15, 10, true}},  // too far, then a pair
        {{1, 1000, 10, 10, false}, {3, 1100, 10, 10, false}, {3, 1200, 10, 10, true}},  // other button
        {{1, 0xffffff00UL, 5, 5, false},
         {1, 0x00000010UL, 5, 5, true},
         {1, 0x400, 5, 5, false}},  // time wraps
    };
    for (const auto& sequence : sequences) {
        x11::DoubleClickDetector detector;
        for (const PressCase& p : sequence)
            EXPECT_EQ(detector.press(p.button, p.time, p.x, p.y), p.isDouble) << "press at " << p.time;
    }
}

}  // namespace
