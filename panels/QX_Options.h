#pragma once
// The app settings page.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class QX_Options : public QXContractView
{
public:
    QX_Options(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("QX_Options", size, owner, controlTag, uiScale)
    {}
    void refresh() { record("refresh"); }
};
