#pragma once
// A view with a value: buttons, switches, fields.
//
// The value lies in [getMin(), getMax()] (0 to 1 unless set); setValue() clamps, and reads NaN as
// the minimum. The protected field `value` may also be written directly, as toggles do: the
// control counts as dirty whenever its value differs from the one it had when its dirty state was
// last cleared, so such a write is redrawn like any other.
//
// valueChanged() reports to the listener; beginEdit() and endEdit() bracket a gesture for it.
// A control wants the focus when clicked unless told otherwise (setWantsFocus(false)).

#include "kit/CView.h"
#include "kit/IControlListener.h"

class CControl : public CView
{
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, int32 tag = 0);
    CView* newCopy() const override;

    virtual float getValue() const { return value; }
    virtual void setValue(float newValue);
    virtual float getMin() const { return vmin_; }
    virtual float getMax() const { return vmax_; }
    // Stores the bound as given; the value is not clamped until bounceValue() or setValue().
    virtual void setMin(float minimum) { vmin_ = minimum; }
    virtual void setMax(float maximum) { vmax_ = maximum; }
    // Clamps the stored value into [min, max].
    void bounceValue();
    float getDefaultValue() const { return defaultValue_; }
    void setDefaultValue(float defaultValue) { defaultValue_ = defaultValue; }

    int32 getTag() const { return tag_; }
    void setTag(int32 tag) { tag_ = tag; }
    IControlListener* getListener() const { return listener_; }
    void setListener(IControlListener* listener) { listener_ = listener; }

    // Tells the listener, if any, that the value changed.
    virtual void valueChanged();
    virtual void beginEdit();
    virtual void endEdit();

    void setDirty(bool dirty = true) override;
    bool isDirty() const override;

protected:
    float value = 0;

private:
    float clamped(float candidate) const;

    IControlListener* listener_;
    int32 tag_;
    float vmin_ = 0;
    float vmax_ = 1;
    float defaultValue_ = 0.5f;
    float drawnValue_ = 0;
};
