#pragma once
// The SysEx editor overlay.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

class QX_SysEx_Editor : public QXContractView
{
public:
    // The message buffer the typed text is parsed into.
    static constexpr std::size_t kCapacity = 16;

    QX_SysEx_Editor(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("QX_SysEx_Editor", size, owner, controlTag, uiScale)
    {}
    // Loads a message for editing; no typing is pending afterwards.
    void setSysEx(const unsigned char* data, std::size_t length)
    {
        record("setSysEx", {double(length)});
        changed = false;
        setMessage(data, length);
    }
    void showSaveWarning() { record("showSaveWarning"); }
    // The message as the last save parsed it.
    void setMessage(const unsigned char* data, std::size_t length)
    {
        messageLength = data ? std::min(length, kCapacity) : 0;
        message.fill(0);
        if (messageLength > 0)
            std::memcpy(message.data(), data, messageLength);
    }
    const unsigned char* getMessage() const { return message.data(); }
    std::size_t getMessageLength() const { return messageLength; }

    int slot = 0;          // the message 0-2 being edited
    bool changed = false;  // typed since the message was loaded

private:
    std::array<unsigned char, kCapacity> message{};
    std::size_t messageLength = 0;
};
