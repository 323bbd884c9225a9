#pragma once
// The editor's vocabulary of the MIDI modes (QX_PedalMode) of an input's message sets: the full
// title on a set's "MODE" button, the short title and icon layer of a mode-menu tile, and the
// rules that pair a mode with its linked variant.
//
// Modes 1, 16 and 25-27 have a continuous and a switch form. Pedal types 0 (expression),
// 2 (hi-hat) and 4 (ribbon) are continuous; every other value, -1 and out-of-range ones included,
// takes the switch form.

#include "device/protocol/DeviceRecords.h"

class MIDIModes
{
public:
    // Buffer sizes that hold the longest text of each look-up and its terminator.
    static constexpr int kTitleCapacity = 39;
    static constexpr int kShortTitleCapacity = 24;
    static constexpr int kTextTagCapacity = 7;

    // The full title into out (kTitleCapacity bytes); nothing written for a mode without one.
    static void getTitle(int mode, char* out, int pedalType);
    // The short title into out (kShortTitleCapacity bytes); "Unknown" for a mode without one.
    static void getTitleShort(int mode, char* out, int pedalType);
    // The layer of the mode-icon drawing into out (kTextTagCapacity bytes); "Opps.." (no layer)
    // for a mode without one.
    static void getTextTag(int mode, char* out, int pedalType);
};

// The link rules of the modes.
class MPT
{
public:
    // The linked form of a mode (link true) or its plain form (false); any other mode unchanged.
    static QX_PedalMode handleAdjustModeForLink(QX_PedalMode mode, bool link);
    // The mode has a linked form or is one.
    static bool pedalModeIsOrCanBeLinked(QX_PedalMode mode);
    // The mode is the linked form of another: Link shows on and turns it back.
    static bool pedalModeIsLinked(QX_PedalMode mode);
};
