#pragma once
// What the control dispatcher's files share: commands go to the current device and input unless told
// otherwise, and each set's mode of the current input is kept in curDeviceStatus.

#include "device/link/DeviceSends.h"
#include "device/model/SharedState.h"

#include <algorithm>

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

// A MIDI channel 1-16 as a readout value, held to the channels there are.
inline float channelValue(int channel)
{
    return static_cast<float>(std::clamp(channel, 1, 16) - 1) / 15;
}

// A tag whose control's value goes to the device as it is.
struct TagCommand
{
    const char* tag;
    unsigned char cmd;
};

// The byte of curDeviceStatus that holds a set's mode (0 a, 1 b, 2 c) for the current input, or -1.
inline int statusOffset(int set)
{
    const int jack = qxuf.curJack;
    if (jack < 0 || jack > 3)
        return -1;
    return set == 2 ? 44 + jack : 28 + 2 * jack + set;
}

// A set's mode as stored for the current input, or -1.
inline int storedMode(int set)
{
    const int at = statusOffset(set);
    return at < 0 ? -1 : curDeviceStatus[at];
}

}  // namespace editor_sends
