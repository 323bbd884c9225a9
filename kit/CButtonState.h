#pragma once
// The mouse buttons and modifier keys held during a mouse event, as a bit set.
//
// Compare with `&`: `if (buttons & kShift)`. A double click is the second press of the left button
// within the platform's time and distance limits; it carries kLButton | kDoubleClick.

#include "kit/KitTypes.h"

enum CButton : int32 {
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7,
    kDoubleClick = 1 << 10,
};

class CButtonState
{
public:
    constexpr CButtonState(int32 state = 0) : state_(state) {}

    constexpr int32 getButtonState() const { return state_; }
    constexpr int32 getModifierState() const { return state_ & (kShift | kControl | kAlt | kApple); }
    constexpr bool isLeftButton() const { return (state_ & kLButton) != 0; }
    constexpr bool isRightButton() const { return (state_ & kRButton) != 0; }
    constexpr bool isDoubleClick() const { return (state_ & kDoubleClick) != 0; }

    constexpr operator int32() const { return state_; }

private:
    int32 state_;
};
