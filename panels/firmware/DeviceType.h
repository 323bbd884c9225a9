#pragma once
// The recovery list of device types: one row per model, top to bottom, each showing the model's
// name, white for the chosen one and grey for the others. A click in a row chooses that model's
// HID usage and tells the listener; the value does not change.

#include "views/QXColors.h"
#include "widgets/KMControl.h"
#include "widgets/KMMixins.h"

class DeviceType : public KMControl, public QXColors, public KMFontExt
{
public:
    static constexpr int kRows = 13;

    DeviceType(const CRect& rect, IControlListener* owner, long controlTag, float scale);
    CView* newCopy() const override { return new DeviceType(*this); }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;
    void setupFont() override { KMFontExt::setupFont(); }

    // The row of a point in the view's parent coordinates; -1 outside.
    int rowAt(const CPoint& where) const;
    CRect rowRect(int row) const;

    int selectedUsage = 0;  // 0: none chosen
    int colour = 0;         // kept for the page; not drawn
};
