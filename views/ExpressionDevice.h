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
    void setJackType(int jack, int pedalType) { record("setJackType", {double(jack), double(pedalType)}); }
    void setJackPlugged(int jack, bool plugged) { record("setJackPlugged", {double(jack), double(plugged)}); }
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
    ExpDevMem memory{};
    int current = -1;
    std::array<bool, 4> jackFlash{};
};
