#pragma once
// The pedal-kind selector of the input page (tag 'sel').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class PedSelector : public QXContractView
{
public:
    PedSelector(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("PedSelector", size, owner, controlTag, uiScale)
    {}
    // The three mode menus, faded out when the pedal kind changes.
    void setMenus(CView* set1, CView* set2, CView* set3)
    {
        menus[0] = set1;
        menus[1] = set2;
        menus[2] = set3;
        record("setMenus");
    }
    CView* menus[3] = {};
};
