#pragma once
// How one command that the editor sends to the current input is kept in that device's record of the
// model: the bytes it writes and what the caller must do afterwards.
//
// Message sets: sub-index 0 and 1 address sets 1 and 2 of the mode record, 2 the third set that
// three-switch and piano-pedal inputs keep in the curve bytes. Piano pedals (type 7) number their
// sets differently: sub 0 is set 2, sub 1 the third set and sub 2 set 1. Set-2 commands (8, 9, 13, 16,
// 17, 23, 26, 27, 33) always address set 2 of that numbering.

#include "plugin/SettingsBlock.h"

// The current record: a device, one of its inputs and the mode record that input's pedal type uses.
struct RecordTarget
{
    GenQX4& device;
    int jack = 0;
    int row = 0;
    // The calibration commands carry 14-bit values (device types 10 to 15).
    bool wideCalibration = false;
};

enum class RecordFollowUp {
    None,
    // Command 3: the input goes back to its defaults and is pushed.
    ResetJack,
    // Command 10: the input's pedal type changed, so its mode record may have.
    UpdatePointers,
};

RecordFollowUp recordCommand(const RecordTarget& target, unsigned char command, float value, int index,
                             unsigned char sub);

// Routing row `row` to USB (bit 0 of value × 127) and DIN (bit 1).
void recordRouting(GenQX4& device, int row, float value);
