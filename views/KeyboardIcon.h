#pragma once
// A key-assignment icon (tags 'kbi0'-'kbi5').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class KeyboardIcon : public QXContractView
{
public:
    KeyboardIcon(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("KeyboardIcon", size, owner, controlTag, uiScale)
    {}
    void setKeyMap(int modifiers, int key) { record("setKeyMap", {double(modifiers), double(key)}); }
    void flash() { record("flash"); }
};
