/*
 * Draws the panel decorations straight into the context with graphics paths. KMLine strokes one
 * horizontal path, KMBasicLCD and KMLCD share the gloss of drawLCDGloss(), KMHeader layers three
 * gradients on one rounded path, and KMDrawTest fills and strokes a box with its diagonals. Each
 * path is held by an ObjectRef that adopts the reference createGraphicsPath() returns, so the path
 * is released when the ref goes out of scope. KMLCD draws only glass and sends every mouse event
 * on to its target.
 */
#include "widgets/KMDecorations.h"

namespace {

constexpr double kGlassRadius = 2;

// A rounded rectangle path over r; the caller's reference.
ObjectRef<CGraphicsPath> roundRectPath(CDrawContext* context, const CRect& r, double radius)
{
    auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addRoundRect(r, radius);
    return path;
}

void fillTopDown(CDrawContext* context, CGraphicsPath* path, const CRect& r, const CGradient& gradient)
{
    // Both gradient points share the left x, so the colour changes only from top to bottom.
    context->fillLinearGradient(path, gradient, CPoint(r.left, r.top), CPoint(r.left, r.bottom));
}

void drawLCDGloss(CDrawContext* context, const CRect& v)
{
    context->setDrawMode(kAntiAliasing);
    const auto path = roundRectPath(context, v, kGlassRadius);
    // The gloss runs from white at alpha 32 at the top to fully transparent at the bottom.
    fillTopDown(context, path.get(), v, CGradient(0, 1, CColor(255, 255, 255, 32), CColor(255, 255, 255, 0)));
}

}  // namespace

KMLine::KMLine(const CRect& rect, CColor lineColor, float lineWidth, float scale)
    : KMView(rect, scale), color(lineColor), width(lineWidth)
{}

float KMLine::drawImage(CDrawContext* context)
{
    const CRect v = getViewSize();
    const CCoord y = v.top + v.getHeight() / 2;
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->beginSubpath(CPoint(v.left + width, y));
    path->addLine(CPoint(v.right - width, y));
    context->setFrameColor(color);
    context->setLineWidth(width * effectiveScale);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
    return 0;
}

KMBasicLCD::KMBasicLCD(const CRect& rect, float scale) : KMView(rect, scale)
{}

float KMBasicLCD::drawImage(CDrawContext* context)
{
    drawLCDGloss(context, getViewSize());
    return 0;
}

KMLCD::KMLCD(const CRect& rect, CView* targetView) : KMView(rect, 1.0f), target(targetView)
{}

KMLCD::~KMLCD()
{
    target = nullptr;
}

float KMLCD::drawImage(CDrawContext* context)
{
    drawLCDGloss(context, getViewSize());
    return 0;
}

CMouseEventResult KMLCD::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // The point passes on as given, and the event is answered handled even without a target, so
    // nothing beneath the glass sees it.
    if (target)
        target->onMouseDown(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult KMLCD::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (target)
        target->onMouseUp(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult KMLCD::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (target)
        target->onMouseMoved(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult KMLCD::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
    if (target)
        target->onMouseEntered(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult KMLCD::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    if (target)
        target->onMouseExited(where, buttons);
    return kMouseEventHandled;
}

KMHeader::KMHeader(const CRect& rect) : KMView(rect, 1.0f)
{}

float KMHeader::drawImage(CDrawContext* context)
{
    struct Band
    {
        double from;
        double to;
        CColor fromColor;
        CColor toColor;
    };
    static constexpr Band kBands[] = {
        {0, 0.15, {52, 52, 52, 255}, {76, 76, 76, 255}},
        {0.15, 0.88, {49, 49, 49, 0}, {49, 49, 49, 255}},
        {0.88, 1, {36, 36, 36, 0}, {36, 36, 36, 255}},
    };
    const CRect v = getViewSize();
    context->setDrawMode(kAntiAliasing);
    const auto path = roundRectPath(context, v, kGlassRadius);
    // The three gradients fill the same rounded path in turn along the whole height, each over the
    // one before. Only the first band's two colours are both opaque.
    for (const Band& band : kBands)
        context->fillLinearGradient(path.get(), CGradient(band.from, band.to, band.fromColor, band.toColor),
                                    CPoint(0, v.top), CPoint(0, v.bottom));
    // The view is marked clean after drawing, so it is not drawn again until something invalidates
    // it.
    setDirty(false);
    return 0;
}

KMDrawTest::KMDrawTest(const CRect& rect) : CView(rect)
{}

void KMDrawTest::draw(CDrawContext* context)
{
    const CRect v = getViewSize();
    // Non-integral mode keeps the box and diagonals on the exact rectangle rather than snapping
    // them to whole pixels.
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    context->setFillColor(kGreyCColor);
    context->setFrameColor(kRedCColor);
    context->setLineWidth(1);
    const auto box = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    box->addRect(v);
    context->drawGraphicsPath(box.get(), CDrawContext::kPathFilled);
    context->drawGraphicsPath(box.get(), CDrawContext::kPathStroked);
    const auto diagonals = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    diagonals->beginSubpath(CPoint(v.left, v.top));
    diagonals->addLine(CPoint(v.right, v.bottom));
    diagonals->beginSubpath(CPoint(v.right, v.top));
    diagonals->addLine(CPoint(v.left, v.bottom));
    context->drawGraphicsPath(diagonals.get(), CDrawContext::kPathStroked);
    setDirty(false);
}
