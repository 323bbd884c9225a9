#pragma once
// A small bitmap button: the face bitmap centred in the view, a thin rounded outline while the
// pointer is over it, the face at half alpha while switched off by setEnabled(false).
//
// Every press of any mouse button sets the value to 1 and tells the listener, also when the
// value already is 1 and while the button is switched off. There is no press, latch, tooltip or
// help logic.
//
// The outline is rendered once into an offscreen at the view's size (at the frame's zoom) on the
// first draw that can make one, and kept for the button's life. Without a face bitmap the
// button shows the outline alone.

#include "kit/ObjectRef.h"
#include "widgets/KMControl.h"

class KMHoverButton : public KMControl
{
public:
    // Keeps a reference to `bitmap`, which may be null.
    KMHoverButton(const CRect& rect, IControlListener* listener, long tag, CBitmap* bitmap, float scale);
    // Shares the face; the copy renders its own outline.
    KMHoverButton(const KMHoverButton& other);
    ~KMHoverButton() override;

    CView* newCopy() const override { return new KMHoverButton(*this); }

    // The button's own switch, apart from KMExt's enabled flag: off shows the face at half alpha
    // and no outline. Redraws on change.
    void setEnabled(bool enable);
    bool isHoverEnabled() const { return hoverEnabled; }
    // Redraws on change.
    void setMouseOver(bool over);
    bool isHovered() const { return hovered; }
    // The face's place: its size, centred on the view to the nearest pixel (halves away from the
    // view's left or top edge when the face is smaller than the view).
    CRect getFaceRect() const;
    const CBitmap* getHighlight() const { return highlight.get(); }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

    // KMExt
    float drawImage(CDrawContext* context) override;

    CColor highlightColor{255, 102, 0, 255};

private:
    void renderHighlight();

    bool hoverEnabled = true;
    bool hovered = false;
    ObjectRef<CBitmap> highlight;
    ObjectRef<CBitmap> bitmap;
};
