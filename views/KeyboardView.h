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
        keyModifiers = modifiers;
        keyCode = key;
        iconSlot = slot;
    }
    // The key map being edited and the icon (0-5) it belongs to; -1 for none.
    int keyModifiers = 0;
    int keyCode = 0;
    int iconSlot = -1;
};
