#pragma once
// The routing page.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class QXC_Routing : public QXContractView
{
public:
    QXC_Routing(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("QXC_Routing", size, owner, controlTag, uiScale)
    {}
    void rebuild() { record("rebuild"); }
};
