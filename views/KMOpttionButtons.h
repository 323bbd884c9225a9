#pragma once
// The grey option strip under the pedal picture (tag 'oo'). It owns no buttons: it says where the
// editor puts each of them for a pedal kind. Per switch an invert and a toggle button share the
// switch's portion of the band (the strip's centred 99.5 % x 90 %); the smoothing, calibrate, hide
// and calibration-range controls have places of their own. Rects are in the strip's own
// coordinates (those of its parent), each button inset by 2 x line width.

#include "device/protocol/DeviceRecords.h"
#include "kit/IControlListener.h"
#include "widgets/KMTileBar.h"

class KMOpttionButtons : public KMTileBar
{
public:
    KMOpttionButtons(const CRect& size, IControlListener* owner, long controlTag, float uiScale);
    CView* newCopy() const override { return new KMOpttionButtons(*this); }

    // The part of the band for `switchIndex`: thirds, 90 % wide, for the three-switch kinds;
    // otherwise the left 40 % for switch 0 and the right 40 % for any other.
    CRect getPortion(QX_PedalType kind, int switchIndex) const;
    // The left (invert) and right (toggle) halves of the portion; kind -1: the strip's own.
    CRect getInvRect(int switchIndex, int kind = -1) const;
    CRect getToggleRect(int switchIndex, int kind = -1) const;
    // The piano pedals calibrate in switch 2's toggle place; others at the band's right 20 %.
    CRect getCalRect() const;
    CRect getSmoothRect() const;
    CRect getHideRect() const;
    CRect getCalRangeRect() const;

    float drawImage(CDrawContext* context) override;

    // The pedal kind the editor last arranged the page for.
    QX_PedalType pedalKind = QX_ExpressionPedal;
    float lineWidth = 1;

private:
    CRect band() const;
    CRect inset(const CRect& r) const;
    CRect half(int switchIndex, int kind, RectAnchor side) const;
};
