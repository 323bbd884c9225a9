#pragma once
// The device picture with its jacks (tag 106).
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "device/protocol/ExpDevMem.h"
#include "views/QXContractView.h"

#include <array>

class ExpressionDevice : public QXContractView
{
public:
    ExpressionDevice(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("ExpressionDevice", size, owner, controlTag, uiScale)
    {}
    void setType(ExpDevMem header)
    {
        memory = header;
        record("setType", {double(header.typeAndColor)});
    }
    ExpDevMem getType() const { return memory; }
    // True when `device` became the current one.
    bool setCurrent(int device)
    {
        record("setCurrent", {double(device)});
        const bool changed = device != current;
        current = device;
        return changed;
    }
    int getCurrent() const { return current; }
    void setJackType(int jack, int pedalType)
    {
        record("setJackType", {double(jack), double(pedalType)});
        if (JackState* state = jackAt(jack))
            state->type = pedalType;
    }
    void setJackPlugged(int jack, bool plugged)
    {
        record("setJackPlugged", {double(jack), double(plugged)});
        if (JackState* state = jackAt(jack))
            state->plugged = plugged;
    }
    // The pedal type jack view `jack` shows; -1 for a jack the picture does not have.
    int getJackType(int jack) const
    {
        return jack >= 0 && jack < static_cast<int>(jacks.size()) ? jacks[static_cast<std::size_t>(jack)].type
                                                                  : -1;
    }
    // Position 0-2 of a jack view's live drawing; true when it changed.
    bool setJackPosition(int jack, int index, float v)
    {
        record("setJackPosition", {double(jack), double(index), v});
        JackState* state = jackAt(jack);
        if (!state || index < 0 || index > 2 || state->position[static_cast<std::size_t>(index)] == v)
            return false;
        state->position[static_cast<std::size_t>(index)] = v;
        return true;
    }
    void setJackReleased(int jack, bool released)
    {
        if (JackState* state = jackAt(jack))
            state->released = released;
    }
    void setJackDebug(int jack, int first, int second)
    {
        record("setJackDebug", {double(jack), double(first), double(second)});
        if (JackState* state = jackAt(jack))
            state->debug = {first, second};
    }
    void setGlobalChannel(int flags, int channel)
    {
        record("setGlobalChannel", {double(flags), double(channel)});
    }
    // The first `count` jack views lay themselves out again (after the device type changed).
    void relayoutJacks(int count) { record("relayoutJacks", {double(count)}); }
    // The picture of the current device; empty until the picture is drawn.
    CRect getCurrentDeviceRect() const { return CRect(); }
    // A jack view's pending flash is dropped when the device changes; redrawn when one was pending.
    void clearJackFlash(int jack)
    {
        record("clearJackFlash", {double(jack)});
        if (jack < 0 || jack >= static_cast<int>(jackFlash.size()))
            return;
        bool& pending = jackFlash[static_cast<std::size_t>(jack)];
        if (!pending)
            return;
        pending = false;
        invalid();
    }
    struct JackState
    {
        int type = 0;
        bool plugged = false;
        std::array<float, 3> position{};
        bool released = false;
        std::array<int, 2> debug{};
    };
    JackState* jackAt(int jack)
    {
        return jack >= 0 && jack < static_cast<int>(jacks.size()) ? &jacks[static_cast<std::size_t>(jack)]
                                                                  : nullptr;
    }
    std::array<JackState, 4> jacks{};
    // The device's global channel, 1-16, as a jack-setting report gave it.
    int globalChannel = 1;
    ExpDevMem memory{};
    int current = -1;
    std::array<bool, 4> jackFlash{};
};
