#pragma once
// An input-type button of a MIDI-message set (tags 'mom1'-'mom3').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class InputType : public QXContractView
{
public:
    InputType(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("InputType", size, owner, controlTag, uiScale)
    {}
    void setSelected(int index) { record("setSelected", {double(index)}); }
    float fontSize = 12;
    int flag = 0;
};
