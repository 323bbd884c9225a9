/*
 * Draws a hover wedge in place of an image. Around the base resizer's press and release, it
 * compares the frame's size to tell whether the window was resized.
 */
#include "editor/KMQXResize.h"

#include "device/model/SharedState.h"
#include "kit/CDrawContext.h"
#include "kit/CFrame.h"
#include "kit/CGradient.h"
#include "kit/CGraphicsPath.h"

namespace {

constexpr CColor kWedgeStart{255, 255, 255, 0};
constexpr CColor kWedgeEnd{255, 102, 0, 85};

}  // namespace

float KMQXResize::drawImage(CDrawContext* context)
{
    // Returns 0 whether it draws or not; nothing is drawn while the pointer is away.
    if (!isMouseOver())
        return 0;
    // A wedge from the corner reaching 95 % along the bottom and up the side.
    const CRect corner = getSmallerRect(getViewSize(), 0.2, 0.3, kAnchorBottomRight);
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->beginSubpath(corner.getBottomRight());
    path->addLine(getPointOnRect(corner, 0.05, 1.0));
    path->addLine(getPointOnRect(corner, 1.0, 0.05));
    path->closeSubpath();
    const CGradient gradient(0.0, 1.0, kWedgeStart, kWedgeEnd);
    // The gradient runs from the corner's centre, clear white, to its bottom-right point, orange
    // at 85 of 255, so the wedge is strongest at the corner.
    context->fillLinearGradient(path.get(), gradient, corner.getCenter(), corner.getBottomRight());
    return 0;
}

CMouseEventResult KMQXResize::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (CFrame* frame = getFrame())
        sizeAtPress = frame->getViewSize();
    return KMResizer::onMouseDown(where, buttons);
}

CMouseEventResult KMQXResize::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    // A release away from the corner only reaches the base resizer and asks for no redraw.
    if (!isMouseOver())
        return KMResizer::onMouseUp(where, buttons);
    KMResizer::onMouseUp(where, buttons);
    CFrame* frame = getFrame();
    if (frame && frame->getViewSize() != sizeAtPress)
        qxuf.redrawCountdown = 1;
    // Taken again at release, so the next release compares against the current size.
    sizeAtPress = frame ? frame->getViewSize() : CRect();
    return kMouseEventHandled;
}
