#pragma once
// The model's defaults: the mode records of a new input, and the resets of an input, a device
// record and the whole block. Bytes a reset leaves alone are named at each function.

#include "plugin/SettingsBlock.h"

// The four mode records of input `input` of a device of type `deviceType`. Bytes 5 of record 0,
// 26 and 30 of record 0 (except on input 0), 42-47 of records 0 and 2 and 32-47 of records 1 and 3
// keep what they held; the head is not touched.
void setJackStuff(QX_Jack3& jack, int input, int deviceType);

// The input as a new one: detection on, an expression pedal, default mode records.
void resetInput(QX_Jack3& jack, int input, int deviceType);

// The record of `slot` as the owner's reset leaves it: header bytes 1, 2, 5, 6 and 7, firmware
// 1.0.0.0, the type's routing and all eight inputs; header bytes 0, 3, 4 and the saved values stay.
void resetModelRecord(GenQX4& record, int slot);

// Every record of the block (resetModelRecord).
void resetModel(SettingsBlock& block);

// The record of one type and colour as a new device of its kind: type byte, driven and transformer
// inputs, global channels, firmware 1.0.0.0, routing, saved values and inputs 0-3. Header bytes 0,
// 1, 3, 4, firmware bytes 0-3 and inputs 4-7 stay. Nothing outside types 0-12 and colours 0-6.
void resetDevice(SettingsBlock& block, int type, int colour);
