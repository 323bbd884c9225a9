#pragma once
// The about box.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class AboutBox : public QXContractView
{
public:
    AboutBox(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("AboutBox", size, owner, controlTag, uiScale)
    {}
};
