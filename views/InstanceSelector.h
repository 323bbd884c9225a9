#pragma once
// The transformer-instance selector of a set (tags 'tf1'-'tf3').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class InstanceSelector : public QXContractView
{
public:
    InstanceSelector(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("InstanceSelector", size, owner, controlTag, uiScale)
    {}
    void setSelected(int index)
    {
        record("setSelected", {double(index)});
        option = index;
    }
    // The transformer instance shown, 0-2.
    int option = 0;
};
