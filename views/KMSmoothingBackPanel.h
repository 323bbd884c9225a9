#pragma once
// The panel behind the smoothing edits.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class KMSmoothingBackPanel : public QXContractView
{
public:
    KMSmoothingBackPanel(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("KMSmoothingBackPanel", size, owner, controlTag, uiScale)
    {}
    CColor colour{255, 255, 255, 28};
};
