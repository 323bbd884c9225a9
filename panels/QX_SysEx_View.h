#pragma once
// A SysEx message of a set (tags 'sysx'-'sysz').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

#include <algorithm>
#include <array>
#include <cstring>

class QX_SysEx_View : public QXContractView
{
public:
    // The most bytes a message can hold: what the SysEx editor can save.
    static constexpr int kCapacity = 16;

    QX_SysEx_View(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("QX_SysEx_View", size, owner, controlTag, uiScale)
    {}
    // Keeps at most kCapacity bytes.
    void setSysEx(const unsigned char* data, int length)
    {
        record("setSysEx", {double(length)});
        count = data ? std::clamp(length, 0, kCapacity) : 0;
        bytes.fill(0);
        if (count > 0)
            std::memcpy(bytes.data(), data, static_cast<std::size_t>(count));
    }
    const unsigned char* getData() const { return bytes.data(); }
    int getLength() const { return count; }
    float fontSize = 9;

private:
    std::array<unsigned char, kCapacity> bytes{};
    int count = 0;
};
