#pragma once
// A drawn control: the kit control with the KMExt mix-in (scaling, cache, flags, help; see
// KMExt.h), KMViewExt flags and KMPrecisionExt wheel stepping.
//
// Stepping. With precisionBits = P > 0, increment() and decrement() move the value by
// 1 / (2^P − 1), clamped to 0..1, so that 2^P values are reachable; a step that changes the value
// tells the listener. The wheel steps up for a distance above 0 and down otherwise, and is
// ignored (onWheel answers false) with P = 0 or when the control is hidden, disabled or dimmed.
// Subclasses may override increment() and decrement().
//
// `listenerMayClose`: the listener may destroy the control inside valueChanged(); owners set it,
// and subclasses touch nothing of themselves after notifying when it is set.

#include "kit/CControl.h"
#include "widgets/KMExt.h"
#include "widgets/KMMixins.h"

class KMControl : public CControl, public KMExt, public KMViewExt, public KMPrecisionExt
{
public:
    KMControl(const CRect& rect, IControlListener* listener, long tag, float scale);
    KMControl(const KMControl& other);
    ~KMControl() override;

    CView* newCopy() const override;
    void draw(CDrawContext* context) override { KMExt::draw(context); }
    bool checkUpdate(const CRect&) const override { return true; }
    bool attached(CView* parent) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    virtual void increment();
    virtual void decrement();

    using CView::setViewSize;
    // KMExt's explicit resize, then afterResize().
    void setViewSize(const CRect& rect, bool invalidate, bool keepUnscaled);

    bool listenerMayClose = false;

private:
    void step(double by);
};
