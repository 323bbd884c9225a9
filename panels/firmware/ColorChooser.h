#pragma once
// The device colour chooser: closed, one button in the chosen colour with the six colours as small
// swatches on it; with the pointer over it, open, six swatches of a third of its width and half
// its height. A first click opens it (the tap of a touch screen), a click on an open chooser picks
// the swatch under the pointer, sets the value to index / 65535 and tells the listener, and closes
// it. Leaving closes it too. The six colours are the palette's first six: red, blue, green,
// yellow, white and black, as the firmware files name them.

#include "views/QXColors.h"
#include "widgets/KMControl.h"

class ColorChooser : public KMControl, public QXColors
{
public:
    static constexpr int kSwatches = 6;

    ColorChooser(const CRect& rect, IControlListener* owner, long controlTag, float scale);
    CView* newCopy() const override { return new ColorChooser(*this); }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;

    // -1: none.
    void setSelected(int index);
    int getSelected() const { return selected; }
    bool isOpen() const { return hovered; }
    // The swatch of the open chooser, in its parent's coordinates.
    CRect swatchRect(int index) const;
    // The swatch under the point, -1 for none.
    int swatchAt(const CPoint& where) const;

private:
    void drawOpen(CDrawContext* context);
    void drawClosed(CDrawContext* context);

    int selected = -1;
    int hoveredSwatch = -1;
    bool hovered = false;
};
