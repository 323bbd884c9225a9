// The painting recipes of KMDrawTools: bevel rings, gloss, panels and button faces.

#include "kit/ObjectRef.h"
#include "widgets/KMDrawTools.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using PathRef = ObjectRef<CGraphicsPath>;

// Blend target for drawBasicPanel's darken option.
constexpr CColor kOpaqueBlack(0, 0, 0, 255);

PathRef newPath(CDrawContext* context)
{
    // The PathRef takes over the created path and releases it when it goes out of scope.
    return PathRef::adopt(context->createGraphicsPath());
}

CRect insetBy(CRect r, double d)
{
    // Insets the by-value copy by the same amount on all four sides.
    return r.inset(d, d);
}

// One filled rounded rect in a single colour; the path is released on return.
void fillRoundRect(CDrawContext* context, const CRect& r, double radius, const CColor& color)
{
    PathRef path = newPath(context);
    path->addRoundRect(r, radius);
    context->setFillColor(color);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
}

void fillGradient(CDrawContext* context, CGraphicsPath* path, const CColor& from, const CColor& to,
                  const CPoint& start, const CPoint& end, bool evenOdd = false,
                  const CGraphicsTransform* transform = nullptr)
{
    // Two stops, from at 0 and to at 1. The gradient is built for this fill only and released
    // afterwards.
    const auto gradient = ObjectRef<CGradient>::adopt(path->createGradient(0, 1, from, to));
    context->fillLinearGradient(path, *gradient, start, end, evenOdd, transform);
}

// An alpha as a byte: 255 above 1, else trunc(max(a, 0) × 255).
uint8 alphaByte(double a)
{
    // Examples: 0.5 gives 127, 1.0 gives 255 and -0.2 gives 0.
    if (a > 1)
        return 255;
    return static_cast<uint8>(std::max(a, 0.0) * 255);
}

struct GlassColors
{
    CColor top;
    CColor bottom;
};

// White fading to black down the gloss, or the other way round when dark.
GlassColors glassColors(double alphaTop, double alphaBottom, bool dark)
{
    // -1 is compared exactly and means the same alpha at both ends.
    if (alphaBottom == -1)
        alphaBottom = alphaTop;
    const uint8 top = alphaByte(alphaTop);
    const uint8 bottom = alphaByte(alphaBottom);
    // Dark swaps both the colours and their alphas, so it is the light gradient turned upside
    // down.
    if (dark)
        return {CColor(0, 0, 0, bottom), CColor(255, 255, 255, top)};
    return {CColor(255, 255, 255, top), CColor(0, 0, 0, bottom)};
}

// The band normalised for its rounded corners, or nothing when there is no path or the band
// went in square (no radius).
std::optional<CRect> roundedBand(CGraphicsPath* path, const CRect& band, double radius)
{
    // Without a path nothing is added.
    if (!path)
        return std::nullopt;
    CRect b = band;
    // Normalised so that the corner arithmetic below can assume left <= right and top <= bottom.
    b.normalize();
    // Radius <= 0 adds the plain rectangle here and returns empty. Callers then stop, so an empty
    // result means either "no path" or "already added".
    if (radius <= 0) {
        path->addRect(b);
        return std::nullopt;
    }
    return b;
}

void addGlassOutline(CGraphicsPath* path, const CRect& r, double radius)
{
    // Only exactly 0 gives a square outline; any other radius, negative included, goes to
    // addRoundRect.
    if (radius == 0)
        path->addRect(r);
    else
        path->addRoundRect(r, radius);
}

void fillGlass(CDrawContext* context, CGraphicsPath* path, const CGradient& gradient, const CRect& r)
{
    // Vertical gradient from r's top edge to its bottom edge, whatever the path's own extent.
    context->fillLinearGradient(path, gradient, r.getTopLeft(), r.getBottomLeft(), false, nullptr);
}

// The 2ρ square at one corner of r, inset by w/2 from both of its edges.
CRect cornerSquare(const CRect& r, double radius, double width, bool right, bool bottom)
{
    // Example: r.left = 0, radius 10, width 4 and left corner: the square spans 2..22 across.
    const double d = 2 * radius;
    const double h = width / 2;
    const double left = right ? r.right - h - d : r.left + h;
    const double top = bottom ? r.bottom - h - d : r.top + h;
    return {left, top, left + d, top + d};
}

}  // namespace

CGraphicsPath* KMDrawTools::createShadingPathTop(CDrawContext* context, CRect r, double radius, double width)
{
    if (!context)
        return nullptr;
    // Returned with the context's reference and not wrapped, so the caller releases it; drawPanel
    // adopts it into a PathRef.
    CGraphicsPath* path = context->createGraphicsPath();
    // The 135° and 315° ends sit halfway round the lower-left and upper-right corners, where the
    // Bottom path picks up.
    path->addArc(cornerSquare(r, radius, width, false, true), 135, 180, true);
    path->addArc(cornerSquare(r, radius, width, false, false), 180, 270, true);
    path->addArc(cornerSquare(r, radius, width, true, false), 270, 315, true);
    return path;
}

CGraphicsPath* KMDrawTools::createShadingPathBottom(CDrawContext* context, CRect r, double radius,
                                                    double width)
{
    if (!context)
        return nullptr;
    CGraphicsPath* path = context->createGraphicsPath();
    // Starts at 315°, where Top stops, goes round the lower-right corner and ends at 135°, where
    // Top starts.
    path->addArc(cornerSquare(r, radius, width, true, false), 315, 360, true);
    path->addArc(cornerSquare(r, radius, width, true, true), 0, 90, true);
    path->addArc(cornerSquare(r, radius, width, false, true), 90, 135, true);
    return path;
}

void KMDrawTools::addRoundRectTop(CGraphicsPath* path, const CRect& band, double radius, double width)
{
    const std::optional<CRect> rounded = roundedBand(path, band, radius);
    if (!rounded)
        return;
    const CRect& b = *rounded;
    const double d = 2 * radius;
    // Inner arcs use the radius minus the band width, so the band keeps its thickness round the
    // corners. Example: radius 8 and width 3 give outer circles 16 across and inner ones 10
    // across.
    const double inner = 2 * (radius - width);
    // Outer edge left to right over both outer corners, down to the inner right side, then back
    // over the inner arcs in reverse. Closing returns to the bottom-left, enclosing the band.
    path->beginSubpath(b.getBottomLeft());
    path->addArc(CRect(b.left, b.top, b.left + d, b.top + d), 180, 270, true);
    path->addArc(CRect(b.right - d, b.top, b.right, b.top + d), 270, 360, true);
    path->addLine({b.right - width, b.bottom});
    path->addArc(CRect(b.right - width - inner, b.top + width, b.right - width, b.top + width + inner), 360,
                 270, false);
    path->addArc(CRect(b.left + width, b.top + width, b.left + width + inner, b.top + width + inner), 270,
                 180, false);
    path->closeSubpath();
}

void KMDrawTools::addRoundRectBottom(CGraphicsPath* path, const CRect& band, double radius, double width)
{
    const std::optional<CRect> rounded = roundedBand(path, band, radius);
    if (!rounded)
        return;
    const CRect& b = *rounded;
    const double d = 2 * radius;
    const double inner = 2 * (radius - width);
    // Mirror of the top band: starts top-right, follows both outer lower corners, then returns
    // along the inner arcs.
    path->beginSubpath(b.getTopRight());
    path->addArc(CRect(b.right - d, b.bottom - d, b.right, b.bottom), 0, 90, true);
    path->addArc(CRect(b.left, b.bottom - d, b.left + d, b.bottom), 90, 180, true);
    path->addLine({b.left + width, b.top});
    path->addArc(CRect(b.left + width, b.bottom - width - inner, b.left + width + inner, b.bottom - width),
                 180, 90, false);
    path->addArc(CRect(b.right - width - inner, b.bottom - width - inner, b.right - width, b.bottom - width),
                 90, 0, false);
    path->closeSubpath();
}

void KMDrawTools::drawRoundedRect(CDrawContext* context, CRect r, CColor fill, CColor frame, double width,
                                  double k)
{
    if (!context)
        return;
    context->setFillColor(fill);
    context->setFrameColor(frame);
    context->setLineWidth(width);
    PathRef path = newPath(context);
    // The corner radius is width × k: width 2 and k 3 give radius 6.
    path->addRoundRect(r, width * k);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
    // The stroke comes after the fill so the frame lies on top of it.
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
}

void KMDrawTools::drawShading(CDrawContext* context, CRect r, CColor c1, CColor c2, float radius, float width)
{
    if (!context)
        return;
    const CRect inner = insetBy(r, width);
    PathRef path = newPath(context);
    // Filled even-odd below, the two nested rounded rects leave only the ring between them.
    path->addRoundRect(r, radius);
    path->addRoundRect(inner, radius - width);
    // The axis crosses the ring near the lower-left corner, at right angles to the rising
    // diagonal, so c1 takes the upper-left half and c2 the lower-right.
    const float u = static_cast<float>((inner.getHeight() - radius / 4) / (inner.getWidth() - radius / 4));
    const float v = 1 / u;
    // For a square inner area u = v = 1 and length = ρ. The axis then runs from (left, bottom - ρ)
    // to (left + ρ, bottom).
    const float length = (u * radius + radius) / (std::sqrt(u * u + 1) * std::sqrt(v * v + 1));
    // A ring whose inner size leaves no diagonal has no axis to shade along.
    if (!std::isfinite(length) || !std::isfinite(v * length))
        return;
    const CPoint start(inner.left, inner.bottom - radius);
    const CPoint end(start.x + length, start.y + v * length);
    const CGraphicsTransform halfPixel = CGraphicsTransform().translate(-0.5, -0.5);
    fillGradient(context, path.get(), c1, c2, start, end, true, &halfPixel);
}

void KMDrawTools::drawShading_two(CDrawContext* context, CRect r, CColor c1, CColor c2, float radius,
                                  float width)
{
    if (!context)
        return;
    // Normalised so the bands are measured from the real top and bottom.
    r.normalize();
    const CRect topBand(r.left, r.top, r.right, r.top + radius);
    const CRect bottomBand(r.left, r.bottom - radius, r.right, r.bottom);
    // Size of the inner corner: the radius minus the band width.
    const CRect square(0, 0, radius - width, radius - width);

    PathRef top = newPath(context);
    addRoundRectTop(top.get(), topBand, radius, width);
    // Code 8 puts the square at the top band's bottom-right, then it moves left by width + 0.5 and
    // up by 0.5. Its diagonal is the gradient axis.
    CRect topAxis = centerRectOnRect(square, topBand, kAnchorBottomRight);
    topAxis.offset(-width - 0.5, -0.5);
    fillGradient(context, top.get(), c1, c2, topAxis.getTopLeft(), topAxis.getBottomRight());

    PathRef bottom = newPath(context);
    addRoundRectBottom(bottom.get(), bottomBand, radius, width);
    // Code 0 puts the square at the bottom band's top-left, shifted right by width; its diagonal
    // is the axis.
    CRect bottomAxis = centerRectOnRect(square, bottomBand, kAnchorTopLeft);
    bottomAxis.offset(width, 0);
    fillGradient(context, bottom.get(), c1, c2, bottomAxis.getTopLeft(), bottomAxis.getBottomRight());

    // Straight sides between the bands: a width-wide left bar in c1 and a right bar in c2.
    context->setFillColor(c1);
    context->drawRect(CRect(r.left, r.top + radius, r.left + width, r.bottom - radius), kDrawFilled);
    context->setFillColor(c2);
    context->drawRect(CRect(r.right - width, r.top + radius, r.right, r.bottom - radius), kDrawFilled);
}

void KMDrawTools::drawGlass(CDrawContext* context, CRect r, double radius, double alphaTop,
                            double alphaBottom, bool, bool dark)
{
    if (!context)
        return;
    PathRef path = newPath(context);
    addGlassOutline(path.get(), r, radius);
    const GlassColors colors = glassColors(alphaTop, alphaBottom, dark);
    fillGradient(context, path.get(), colors.top, colors.bottom, r.getTopLeft(), r.getBottomLeft());
}

void KMDrawTools::drawGlass(CDrawContext* context, CGraphicsPath* path, CRect r, double alpha, bool,
                            bool dark)
{
    if (!context || !path)
        return;
    // One alpha for both ends; dark still swaps the colours.
    const GlassColors colors = glassColors(alpha, alpha, dark);
    fillGradient(context, path, colors.top, colors.bottom, r.getTopLeft(), r.getBottomLeft());
}

void KMDrawTools::drawGlassCached(CDrawContext* context, CRect r, CGraphicsPath*& path, CGradient*& gradient,
                                  double radius, double alphaTop, double alphaBottom, bool, bool dark)
{
    if (!context)
        return;
    if (!path) {
        // Created only on the first call or after the caller nulls path. Until then, later r and
        // radius values do not change the outline.
        path = context->createGraphicsPath();
        addGlassOutline(path, r, radius);
        // A new outline comes with a new gradient.
        if (gradient)
            gradient->forget();
        gradient = nullptr;
    }
    if (!gradient) {
        const GlassColors colors = glassColors(alphaTop, alphaBottom, dark);
        // Colours are fixed when the gradient is built; later alphas or dark have no effect while
        // it is cached.
        gradient = path->createGradient(0, 1, colors.top, colors.bottom);
    }
    // The gradient axis follows this call's r even when the cached outline was built for another.
    fillGlass(context, path, *gradient, r);
}

void KMDrawTools::drawBasicPanel(CDrawContext* context, CRect r, double width, double radius, double scale,
                                 CColor frame, CColor fill, bool noFrame, bool darken)
{
    if (!context)
        return;
    // darken blends 10 % toward opaque black; 0 leaves the colours unchanged.
    const double darkening = darken ? 0.1 : 0;
    const double cornerRadius = radius * scale;
    // A transparent frame with positive width is still "drawn", so the fill still shrinks by the
    // band.
    const bool drawFrame = !noFrame && !(frame == kTransparentCColor && width <= 0);
    if (drawFrame) {
        // The frame colour covers all of r. The fill drawn next on the inset rect leaves a band
        // width × scale / 2 wide: width 2 at scale 1.5 gives 1.5.
        fillRoundRect(context, r, cornerRadius, cb(frame, kOpaqueBlack, darkening));
        r.inset(width * scale / 2, width * scale / 2);
    }
    // The inset fill keeps the same corner radius as the frame.
    fillRoundRect(context, r, cornerRadius, cb(fill, kOpaqueBlack, darkening));
    // The bevel ring takes the unscaled width.
    if (width != 0 && !noFrame)
        drawShading(context, r, CColor(255, 255, 255, 51), CColor(0, 0, 0, 51),
                    static_cast<float>(cornerRadius), static_cast<float>(width));
}

void KMDrawTools::drawPanel(CDrawContext* context, CRect r, CColor fill, double radius, double width,
                            bool flat)
{
    if (!context)
        return;
    // Sets the context's draw mode and leaves it set after return.
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    // The fill is inset by width / 2 on each side.
    fillRoundRect(context, insetBy(r, width / 2), radius, fill);
    if (flat)
        return;
    // Built with corner radius radius × width and a path width of 1, then stroked at the context's
    // current line width.
    const PathRef edge = PathRef::adopt(createShadingPathTop(context, r, radius * width, 1.0));
    context->setFrameColor(CColor(0, 0, 0, 48));
    context->drawGraphicsPath(edge.get(), CDrawContext::kPathStroked);
    // The same edge turned about the centre lights the bottom and right: a sunken look.
    const CGraphicsTransform turned = CGraphicsTransform().rotate(180, r.getCenter());
    context->setFrameColor(CColor(255, 255, 255, 32));
    context->drawGraphicsPath(edge.get(), CDrawContext::kPathStroked, &turned);
}

CRect KMDrawTools::makeFlushButton(CDrawContext* context, CRect r, double width, double radius, CColor fill,
                                   bool pressed)
{
    // Three nested insets of width each. Example: r spans 0..100 and width is 2, giving 2..98,
    // 4..96 and 6..94.
    const CRect lineOuter = insetBy(r, width);
    const CRect lineInner = insetBy(lineOuter, width);
    const CRect content = insetBy(lineInner, width);
    // Without a context, the content rectangle is still returned.
    if (!context)
        return content;
    context->setLineWidth(width);
    // -1 is compared exactly; any other radius is kept.
    if (radius == -1)
        radius = width;
    const auto w = static_cast<float>(width);
    const auto rho = static_cast<float>(radius);
    if (!pressed)
        drawShading(context, r, CColor(0, 0, 0, 51), CColor(255, 255, 255, 38), rho, w);
    PathRef ring = newPath(context);
    // Each inset lowers the corner radius by width, so the two outlines share corner centres. The
    // even-odd fill draws only the ring between them.
    ring->addRoundRect(lineOuter, radius - width);
    ring->addRoundRect(lineInner, radius - 2 * width);
    context->setFillColor(CColor(0, 0, 0, 204));
    context->drawGraphicsPath(ring.get(), CDrawContext::kPathFilledEvenOdd);
    // A transparent fill skips both the fill and its gloss.
    if (!(fill == kTransparentCColor)) {
        fillRoundRect(context, lineInner, radius - 2 * width, fill);
        // The gloss uses the full radius and alpha 0.05 at both ends.
        drawGlass(context, lineInner, radius, 0.05, -1, false, false);
    }
    if (!pressed)
        drawShading(context, lineInner, CColor(255, 255, 255, 51), CColor(0, 0, 0, 63), rho - w, w);
    return content;
}

CRect KMDrawTools::makeHoverButton(CDrawContext* context, CRect r, double width, double radius, CColor fill,
                                   double level, float gloss, bool outline, bool flat)
{
    // The right edge is inset by the whole width, the others by half.
    const CRect face(r.left + width / 2, r.top + width / 2, r.right - width, r.bottom - width / 2);
    const CRect content = insetBy(face, width);
    if (!context)
        return content;
    context->setLineWidth(width);
    if (radius == -1)
        radius = width;
    // The fill stops width / 2 above the face's bottom.
    fillRoundRect(context, CRect(face.left, face.top, face.right, face.bottom - width / 2), radius,
                  alpha(fill, level));
    if (outline) {
        PathRef path = newPath(context);
        // The outline path is the face inset by half the line width.
        path->addRoundRect(insetBy(face, width / 2), radius);
        context->setFrameColor(CColor(0, 0, 0, 178));
        context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
    }
    if (flat)
        return content;
    // Gloss 0 skips it. Otherwise the top alpha is 0.1 and the bottom alpha 0.1 × gloss.
    if (gloss != 0)
        drawGlass(context, face, radius, 0.1, 0.1 * gloss, false, false);
    // Bevel strength follows level: level 1 gives alphas 51 and 63, and level 0 gives transparent
    // colours.
    drawShading(context, face, CColor(255, 255, 255, alphaByte(0.2 * level)),
                CColor(0, 0, 0, alphaByte(0.25 * level)), static_cast<float>(radius),
                static_cast<float>(width));
    return content;
}

void KMDrawTools::drawBorders(CDrawContext* context, CRect r, double width, CColor c, int)
{
    if (!context)
        return;
    PathRef path = newPath(context);
    // Both bars go in one path and are filled with a single call.
    path->addRect(CRect(r.left, r.top, r.left + width, r.bottom));
    path->addRect(CRect(r.right - width, r.top, r.right, r.bottom));
    context->setFillColor(c);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
}
