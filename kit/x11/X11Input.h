#pragma once
// Translation of X11 input into the kit's terms: key symbols to VstKeyCode, modifier and button
// masks to CButtonState, and the double click, which X11 does not report, synthesised from the time
// and distance between two presses.

#include "kit/CButtonState.h"
#include "kit/VstKeyCode.h"

namespace x11 {

// The key code for a key symbol (as XLookupString gives it, Shift already applied) and the event's
// modifier state. Named keys fill `virt`; printable keys fill `character` with their code point
// (space and the keypad digits fill both). Keypad Enter is Return, as the text fields expect.
VstKeyCode keyCodeFromKeySym(unsigned long keySym, unsigned int state);

// MODIFIER_* bits for an X11 modifier state: Shift, Alt (Mod1), Control, and the Super key (Mod4)
// as the command key.
uint8 keyModifiersFromState(unsigned int state);

// kShift, kControl, kAlt and kApple for an X11 modifier state, plus kLButton, kMButton and
// kRButton for the buttons held in it.
int32 buttonStateFromState(unsigned int state);

// The kit's button bit for an X11 button number (1 left, 2 middle, 3 right); 0 for the others.
int32 buttonFromNumber(unsigned int button);

class DoubleClickDetector
{
public:
    static constexpr unsigned long kMaxIntervalMs = 400;
    static constexpr int kMaxDistance = 4;

    // True when this press of `button` is the second of a double click: the same button as the
    // press before, no more than kMaxIntervalMs later and kMaxDistance pixels away on each axis.
    // A press that completes a double click starts the count again, so a third press is single.
    bool press(unsigned int button, unsigned long timeMs, int x, int y);

private:
    bool havePrevious_ = false;
    unsigned int button_ = 0;
    unsigned long time_ = 0;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace x11
