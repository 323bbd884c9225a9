/*
 * A button that draws a bitmap face centred in its view and, when hovering is on and the pointer
 * is over it, a rounded outline image over the whole view; with hovering off the face is drawn at
 * half alpha. The outline is rendered once, at the first draw that can make it. A mouse down sets
 * the value to 1 and reports it to the listener if there is one.
 */
#include "widgets/KMHoverButton.h"

namespace {

constexpr float kOffAlpha = 0.5f;
constexpr double kOutlineRadius = 2.0;

// Half of the spare room, to the nearest pixel with halves up.
CCoord centringOffset(CCoord room, CCoord size)
{
    // Room 25 and size 10 give 7.5 + 0.5 = 8; a face larger than the room gives a negative offset,
    // the cast truncating toward zero.
    return static_cast<CCoord>(static_cast<int32>(static_cast<float>(room - size) / 2 + 0.5f));
}

}  // namespace

KMHoverButton::KMHoverButton(const CRect& rect, IControlListener* listener, long controlTag, CBitmap* face,
                             float scale)
    : KMControl(rect, listener, controlTag, scale), bitmap(face)
{}

// highlight is not copied, so the copy renders its own outline at its first draw.
KMHoverButton::KMHoverButton(const KMHoverButton& other)
    : KMControl(other),
      highlightColor(other.highlightColor),
      hoverEnabled(other.hoverEnabled),
      hovered(other.hovered),
      bitmap(other.bitmap)
{}

KMHoverButton::~KMHoverButton() = default;

void KMHoverButton::setEnabled(bool enable)
{
    // Both setters change this class's own flags and redraw only when the flag really changes.
    if (enable == hoverEnabled)
        return;
    hoverEnabled = enable;
    setDirty(true);
}

void KMHoverButton::setMouseOver(bool over)
{
    if (over == hovered)
        return;
    hovered = over;
    setDirty(true);
}

CRect KMHoverButton::getFaceRect() const
{
    const CRect v = getViewSize();
    // Without a bitmap the face is an empty rectangle at the view's top-left.
    if (!bitmap)
        return CRect(v.left, v.top, v.left, v.top);
    const CCoord w = bitmap->getWidth();
    const CCoord h = bitmap->getHeight();
    CRect face(v.left, v.top, v.left + w, v.top + h);
    face.offset(centringOffset(v.getWidth(), w), centringOffset(v.getHeight(), h));
    return face;
}

CMouseEventResult KMHoverButton::onMouseDown(CPoint&, const CButtonState&)
{
    setValue(1);
    if (getListener())
        valueChanged();
    return kMouseEventHandled;
}

CMouseEventResult KMHoverButton::onMouseEntered(CPoint&, const CButtonState&)
{
    setMouseOver(true);
    return kMouseEventHandled;
}

CMouseEventResult KMHoverButton::onMouseExited(CPoint&, const CButtonState&)
{
    setMouseOver(false);
    return kMouseEventHandled;
}

float KMHoverButton::drawImage(CDrawContext* context)
{
    // When renderImage gives nothing (a view below 1 × 1), highlight stays empty, the faded branch
    // is drawn, and the render is tried again at the next draw.
    if (!highlight)
        renderHighlight();
    const CRect face = getFaceRect();
    if (hoverEnabled && highlight) {
        if (bitmap)
            context->drawBitmap(bitmap.get(), face, CPoint(), 1.0f);
        if (hovered)
            context->drawBitmap(highlight.get(), getViewSize(), CPoint(), 1.0f);
    } else if (bitmap) {
        context->drawBitmap(bitmap.get(), face, CPoint(), kOffAlpha);
    }
    setDirty(false);
    return 0;
}

void KMHoverButton::renderHighlight()
{
    const CCoord w = getWidth();
    const CCoord h = getHeight();
    // The outline is drawn at the view's size at that moment, inset by one pixel through
    // getSmallerRect so the one-pixel stroke stays inside the image.
    highlight = renderImage(w, h, [&](CDrawContext& offscreen) {
        offscreen.setFrameColor(highlightColor);
        offscreen.setLineWidth(1.0);
        const auto path = ObjectRef<CGraphicsPath>::adopt(offscreen.createGraphicsPath());
        path->addRoundRect(getSmallerRect(CRect(0, 0, w, h), 1), kOutlineRadius);
        offscreen.drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
    });
}
