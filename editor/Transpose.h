#pragma once
// The transpose instruction overlay (tag 'TRAN').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class Transpose : public QXContractView
{
public:
    Transpose(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("Transpose", size, owner, controlTag, uiScale)
    {}
};
