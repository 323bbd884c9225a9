#pragma once
// The page bar at the left of the window.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class PageBar : public QXContractView
{
public:
    PageBar(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("PageBar", size, owner, controlTag, uiScale)
    {}
    void setPageValue(long pageTag, float v) { record("setPageValue", {double(pageTag), v}); }
    // The Transformer button flashes orange for transformer activity.
    void flashTransformer() { record("flashTransformer"); }
};
