#pragma once
// The two handles of a range control, as fractions of its length, and how the pointer picks and
// drags them. Both range controls keep one.
//
// The handle nearer to the pointer is selected (a tie selects the upper one). A press keeps the
// selected handle's distance from the pointer, so the handle does not jump to it; a drag then
// moves that handle (the control clamps it to 0..1) and may carry it past the other one.

#include <cmath>
#include <utility>

struct KMRangeHandles
{
    enum class Handle { none, lower, upper };

    // Selects the handle nearer to `a`; true when the selection changed.
    bool select(float a)
    {
        const bool lower = std::fabs(a - upperValue) > std::fabs(a - lowerValue);
        if (lower == overMin && !lower == overMax)
            return false;
        overMin = lower;
        overMax = !lower;
        return true;
    }
    // The press at `a`: with no handle selected the offset is the upper handle's.
    void press(float a) { offset = (overMin ? lowerValue : upperValue) - a; }
    // The handle a drag moves, and where the pointer at `a` puts it (unclamped).
    Handle selected() const { return overMin ? Handle::lower : overMax ? Handle::upper : Handle::none; }
    float dragTo(float a) const { return a + offset; }
    // Stores `v` into the selected handle; false when none is selected or it already held `v`.
    bool moveSelected(float v)
    {
        switch (selected()) {
        case Handle::lower:
            return setLower(v);
        case Handle::upper:
            return setUpper(v);
        case Handle::none:
            break;
        }
        return false;
    }

    // Each setter is true when it changed something. Marking one handle as under the pointer
    // clears the other.
    bool setLower(float v) { return std::exchange(lowerValue, v) != v; }
    bool setUpper(float v) { return std::exchange(upperValue, v) != v; }
    bool setOverLower(bool over) { return setOver(overMin, overMax, over); }
    bool setOverUpper(bool over) { return setOver(overMax, overMin, over); }

    float lowerValue = 0.25f;
    float upperValue = 0.75f;
    bool overMin = false;
    bool overMax = false;
    float offset = 0;

private:
    static bool setOver(bool& mine, bool& other, bool over)
    {
        if (over == mine)
            return false;
        mine = over;
        if (over)
            other = false;
        return true;
    }
};
