#pragma once
// The editor window's help bubble, as the widgets see it.
//
// The editor creates one, adds it to the frame and stores it as the frame's help view before any
// widget is attached; every KMExt view takes it from the frame when attached. A widget that is
// right-clicked hands itself over with setSender(); the bubble reads the widget's manualPage,
// videoId, learnable and tag for its buttons, and may set the widget's invalidatePending, which
// the editor's idle pass applies through KMExt::handleInvalidate().

#include "widgets/KMView.h"

#include <utility>

class CFrame;

class KM_Help_View : public KMView
{
public:
    KM_Help_View(const CRect& rect, float scale) : KMView(rect, scale) {}

    // `sender` was right-clicked at `where` (frame coordinates). The sender already shown hides
    // the bubble and is forgotten; any other is remembered and shown near the point.
    virtual void setSender(KMExt* sender, CPoint where) = 0;

    // The frame's help view, or null when it has none (or not one of these).
    static KM_Help_View* of(const CFrame* frame);

    // A bubble that has just been shown asks once to lie above every other view; the editor's
    // idle pass answers by moving it to the top.
    bool takeRaiseRequest() { return std::exchange(raiseRequested, false); }

protected:
    bool raiseRequested = false;
};
