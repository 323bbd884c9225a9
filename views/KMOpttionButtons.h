#pragma once
// The option strip under the curve and pedal areas (tag 'oo'): invert, toggle, smoothing and calibrate slots.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class KMOpttionButtons : public QXContractView
{
public:
    KMOpttionButtons(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("KMOpttionButtons", size, owner, controlTag, uiScale)
    {}
    void setPedalType(int type) { record("setPedalType", {double(type)}); }
    // The slots, as fractions of the strip until the strip is built.
    CRect getInvertRect(int set) const { return slot(set); }
    CRect getToggleRect(int set) const { return slot(3 + set); }
    CRect getSmoothingRect() const { return slot(6); }
    CRect getCalRect() const { return slot(7); }

private:
    CRect slot(int n) const
    {
        CRect r = getViewSize();
        const double w = r.getWidth() / 8;
        r.left += n * w;
        r.right = r.left + w;
        return r;
    }
};
