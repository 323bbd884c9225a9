#pragma once
// The product logo of the device area (tag 'logo').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class QX_Logo : public QXContractView
{
public:
    QX_Logo(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("QX_Logo", size, owner, controlTag, uiScale)
    {}
};
