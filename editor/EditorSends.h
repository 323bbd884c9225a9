#pragma once
// What the control dispatcher sends: commands to the current device and input unless told otherwise.

#include "device/link/DeviceSends.h"
#include "device/model/SharedState.h"

namespace editor_sends {

// A device value of one step: values travel as steps / 127.
constexpr float kCommandStep = 1.0f / 127.0f;

inline void send(unsigned char cmd, float value, int index = qxuf.curJack, unsigned char sub = 0)
{
    sendToVORC(cmd, value, qxuf.curDevice, index, false, sub);
}

// A control value of 0..1 as whole steps of 1/127.
inline int steps(float value)
{
    return static_cast<int>(value * 127 + 0.5f);
}

}  // namespace editor_sends
