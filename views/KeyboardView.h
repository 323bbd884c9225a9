#pragma once
// The key-assignment keyboard (tag 'ckbd').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class KeyboardView : public QXContractView
{
public:
    KeyboardView(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("KeyboardView", size, owner, controlTag, uiScale)
    {}
    void setKeyMap(int modifiers, int key, int slot)
    {
        record("setKeyMap", {double(modifiers), double(key), double(slot)});
    }
};
