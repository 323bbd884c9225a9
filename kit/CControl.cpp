/*
 * Keeps the control's value clamped and forwards value and edit events to the listener when one is
 * set. The dirty state joins the view's own flag with a comparison against drawnValue_, the value
 * recorded by the last setDirty(false).
 */
#include "kit/CControl.h"

#include <algorithm>
#include <cmath>

CControl::CControl(const CRect& size, IControlListener* listener, int32 tag)
    : CView(size), listener_(listener), tag_(tag)
{
    setWantsFocus(true);
}

CView* CControl::newCopy() const
{
    return new CControl(*this);
}

float CControl::clamped(float candidate) const
{
    // NaN fails every comparison, so it is mapped to the minimum explicitly. Otherwise the min/max
    // pair would turn it into the maximum.
    if (std::isnan(candidate))
        return vmin_;
    return std::max(vmin_, std::min(vmax_, candidate));
}

void CControl::setValue(float newValue)
{
    value = clamped(newValue);
}

void CControl::bounceValue()
{
    value = clamped(value);
}

void CControl::valueChanged()
{
    if (listener_)
        listener_->valueChanged(this);
}

void CControl::beginEdit()
{
    if (listener_)
        listener_->controlBeginEdit(this);
}

void CControl::endEdit()
{
    if (listener_)
        listener_->controlEndEdit(this);
}

void CControl::setDirty(bool dirty)
{
    CView::setDirty(dirty);
    // Clearing records the value as drawn, so a later direct write to value makes isDirty() true
    // again.
    if (!dirty)
        drawnValue_ = value;
}

bool CControl::isDirty() const
{
    return CView::isDirty() || value != drawnValue_;
}
