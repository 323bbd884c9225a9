/*
 * Gives the kit control the KMExt, KMViewExt and precision mix-ins, and implements wheel stepping
 * through step(), which moves the value and tells the listener only when the value changed.
 */
#include "widgets/KMControl.h"

#include <cmath>

KMControl::KMControl(const CRect& rect, IControlListener* listener, long controlTag, float scale)
    : CControl(rect, listener, static_cast<int32>(controlTag)), KMExt(this, rect, scale)
{
    KMViewExt::view = this;
    KMExt::tag = static_cast<int32>(controlTag);
}

KMControl::KMControl(const KMControl& other)
    : CControl(other),
      KMExt(other, this),
      KMViewExt(other),
      KMPrecisionExt(other),
      listenerMayClose(other.listenerMayClose)
{
    // Set again after copying, so the copy's KMViewExt refers to the copy and not to other.
    KMViewExt::view = this;
}

KMControl::~KMControl()
{
    KMViewExt::view = nullptr;
}

CView* KMControl::newCopy() const
{
    return new KMControl(*this);
}

bool KMControl::attached(CView* parent)
{
    CControl::attached(parent);
    return KMExt::attached(parent);
}

void KMControl::setViewSize(const CRect& rect, bool invalidate, bool keepUnscaled)
{
    KMExt::setViewSize(rect, invalidate, keepUnscaled);
    afterResize();
}

void KMControl::step(double by)
{
    if (precisionBits <= 0)
        return;
    // With precisionBits 7, one step is 1 / 127, about 0.0079; by is +1 or −1.
    const double stepSize = by / (std::ldexp(1.0, precisionBits) - 1);
    setValue(normalize(static_cast<float>(getValue() + stepSize)));
    // A value held at a clamp limit stays clean, so the listener is not told.
    if (!isDirty())
        return;
    // Marked before the listener hears of it, which may close the control.
    setDirty();
    if (IControlListener* listener = getListener())
        listener->valueChanged(this);
}

void KMControl::increment()
{
    step(1);
}

void KMControl::decrement()
{
    step(-1);
}

bool KMControl::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState&)
{
    if (precisionBits == 0 || !canSee || !enabled || dimmed)
        return false;
    if (distance > 0)
        increment();
    else
        decrement();
    if (isDirty())
        setDirty();
    return true;
}
