// Geometry, colour and text helpers; the painters live in KMDrawToolsPainting.cpp.

#include "widgets/KMDrawTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Where the spare space goes along one axis: none, half, all.
enum Share { kNone, kHalf, kAll };

// Returns how far the placed rectangle's near edge sits from the container's near edge. With spare
// = 40, kHalf gives 20 and kAll gives 40. A negative spare, from a rectangle larger than its
// container, gives a negative offset, so kHalf makes it overhang equally on both sides.
double shareOf(Share share, double spare)
{
    switch (share) {
    case kHalf:
        return spare / 2;
    case kAll:
        return spare;
    case kNone:
        break;
    }
    // Reached for kNone and for any value outside the enum: neither adds an offset.
    return 0;
}

// Across-axis share for getSmallerRect. Codes 1, 3, 10 and 12 centre the rectangle and codes 5, 8
// and 11 push it right. Everything else stays at the left, including 0, 2, 4, 9 and any unlisted
// code.
Share fractionalShareX(RectAnchor anchor)
{
    switch (anchor) {
    case 1:
    case 3:
    case 10:
    case 12:
        return kHalf;
    case 5:
    case 8:
    case 11:
        return kAll;
    default:
        return kNone;
    }
}

// Down-axis share for getSmallerRect. Codes 2 to 5 centre the rectangle and codes 8 to 10 push it
// to the bottom. Every other code stays at the top.
Share fractionalShareY(RectAnchor anchor)
{
    switch (anchor) {
    case 2:
    case 3:
    case 4:
    case 5:
        return kHalf;
    case 8:
    case 9:
    case 10:
        return kAll;
    default:
        return kNone;
    }
}

// getSmallerPx ignores codes 1, 2 and 9.
Share pixelShareX(RectAnchor anchor)
{
    // Every other code defers to the fractional table, so a change there also moves getSmallerPx.
    return anchor == 1 ? kNone : fractionalShareX(anchor);
}

Share pixelShareY(RectAnchor anchor)
{
    return anchor == 2 || anchor == 9 ? kNone : fractionalShareY(anchor);
}

// Differs from fractionalShareX only for codes 1 and 12, which leave the spare width on the right
// instead of centring.
Share shapedShareX(RectAnchor anchor)
{
    switch (anchor) {
    case 3:
    case 10:
        return kHalf;
    case 5:
    case 8:
    case 11:
        return kAll;
    default:
        return kNone;
    }
}

// Code 2 centres the fractional rectangle down but leaves the spare height of a shaped one at
// the bottom.
Share shapedShareY(RectAnchor anchor)
{
    return anchor == 2 ? kNone : fractionalShareY(anchor);
}

// A w × h rectangle in r, the spare space shared out as given.
CRect place(const CRect& r, double w, double h, Share x, Share y)
{
    // Spare is the container's size minus the requested size. For example, r 100 wide, w 60 and
    // kHalf give left = r.left + 20. The requested size is kept even when it exceeds r.
    const double left = r.left + shareOf(x, r.getWidth() - w);
    const double top = r.top + shareOf(y, r.getHeight() - h);
    return {left, top, left + w, top + h};
}

// Narrows to float precision; callers that put the result back into a double keep the rounded
// value.
float single(double v)
{
    return static_cast<float>(v);
}

}  // namespace

CRect KMDrawTools::getSmallerRect(const CRect& r, double fx, double fy, RectAnchor anchor, bool, double offY,
                                  double offX)
{
    // -1 is compared exactly. Any other value, a negative one included, is used as the fraction.
    if (fy == -1)
        fy = fx;
    // Example: r is 200 × 100, fx is 0.5 and the anchor is 3. This gives a 100 × 50 rectangle
    // placed at left + 50, top + 25.
    const double w = fx * r.getWidth();
    const double h = fy * r.getHeight();
    CRect result = place(r, w, h, fractionalShareX(anchor), fractionalShareY(anchor));
    // The offsets are scaled by the sub-rectangle's own size, so offX = 1 moves it one full width
    // of itself to the right.
    return result.offset(offX * w, offY * h);
}

CRect KMDrawTools::getSmallerPx(const CRect& r, double px, double py, RectAnchor anchor, double offX,
                                double offY)
{
    if (py == -1)
        py = px;
    // px and py are total reductions. px = 10 on a 100-wide r gives width 90, and the 10 spare
    // pixels go where the share puts them (5 on each side when centred).
    CRect result = place(r, r.getWidth() - px, r.getHeight() - py, pixelShareX(anchor), pixelShareY(anchor));
    return result.offset(offX, offY);
}

CRect KMDrawTools::getSmallerRect(CRect r, int px, int py)
{
    if (py == -1)
        py = px;
    // Odd counts give half-pixel insets: px = 3 insets 1.5 on each side, 3 in total.
    return r.inset(px / 2.0, py / 2.0);
}

CRect KMDrawTools::getBiggerRect(CRect r, int px, int py)
{
    if (py == -1)
        py = px;
    // Same halving as the shrinking overload, outward: px = 4 adds 2 on each side, 4 across in
    // total.
    return r.extend(px / 2.0, py / 2.0);
}

CRect KMDrawTools::getSmallerRectConst(CRect r, double fx, double fy)
{
    // Centre anchor with no offsets; an fy of -1 is resolved inside getSmallerRect.
    return getSmallerRect(r, fx, fy, kAnchorCentre);
}

CRect KMDrawTools::getScaledRect(CRect r, double f)
{
    // (10, 10, 20, 20) scaled by 2 becomes (20, 20, 40, 40), so it moves as well as grows.
    return {r.left * f, r.top * f, r.right * f, r.bottom * f};
}

CRect KMDrawTools::combineRects(CRect a, CRect b)
{
    // Takes the extremes field by field without normalising, so a rectangle stored with left >
    // right contributes its fields as stored.
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

CRect KMDrawTools::getShapedRect(const CRect& r, double aspect, RectAnchor anchor)
{
    const double w = r.getWidth();
    const double h = r.getHeight();
    // Wider than the aspect: the full height is kept and the width trimmed. For example, 200 × 100
    // at aspect 1 gives 100 × 100 with 100 spare width. An equal ratio falls through to the width
    // branch with no spare.
    if (w / h > aspect)
        return place(r, aspect * h, h, shapedShareX(anchor), kNone);
    return place(r, w, w / aspect, kNone, shapedShareY(anchor));
}

CRect KMDrawTools::centerRectOnRect(const CRect& r, const CRect& ref, RectAnchor anchor)
{
    // Centre-to-centre offset, narrowed to float on each axis; only the centring codes use it.
    const CPoint d(single(ref.getCenter().x - r.getCenter().x), single(ref.getCenter().y - r.getCenter().y));
    CRect moved = r;
    switch (anchor) {
    case 0:
        // Code 0 puts the two top-left corners together.
        return moved.offset(ref.left - r.left, ref.top - r.top);
    case 1:
        return moved.offset(d.x, 0);
    case 2:
        return moved.offset(0, d.y);
    case 3:
        return moved.offset(d);
    case 5:
        // Centres first, then adds half the size difference. Example: ref is 100 wide and r is 40
        // wide. Centred, r.right stops 30 short of ref.right, and (100 - 40) / 2 = 30 closes that
        // gap, so the right edges meet.
        return moved.offset(d.x + (ref.getWidth() - r.getWidth()) / 2,
                            d.y + (ref.getHeight() - r.getHeight()) / 2);
    case 8:
        return moved.offset(ref.right - r.right, ref.bottom - r.bottom);
    case 9:
        return moved.offset(ref.left - r.left, ref.bottom - r.bottom);
    case 10:
        return moved.offset(d.x, ref.bottom - r.bottom);
    case 11:
        return moved.offset(ref.right - r.right, ref.top - r.top);
    case 12:
        return moved.offset(d.x, ref.top - r.top);
    // Code 4 and any unlisted code return r where it was.
    default:
        return moved;
    }
}

CRect KMDrawTools::makeRectOnSize(const CRect& r, double w, double h, RectAnchor anchor)
{
    if (h == -1)
        h = w;
    // The new rectangle starts at r's top-left, so code 0 or an unlisted code leaves it there.
    return centerRectOnRect(CRect(r.left, r.top, r.left + w, r.top + h), r, anchor);
}

CRect KMDrawTools::setCenterOnPoint(const CRect& r, CPoint p)
{
    CRect moved = r;
    // p minus the current centre is exactly the move needed; the size is unchanged.
    return moved.offset(p - r.getCenter());
}

CRect KMDrawTools::setCenterOnPoint(const CRect& r, double fx, double fy, CRect ref)
{
    return setCenterOnPoint(r, getPointOnRect(ref, fx, fy));
}

void KMDrawTools::constrainRectInRect(CRect& r, const CRect& bounds)
{
    // Each check only moves r and never resizes it. A rectangle that fits ends inside after at
    // most one move per axis.
    if (r.left < bounds.left)
        r.offset(bounds.left - r.left, 0);
    if (r.right > bounds.right)
        r.offset(bounds.right - r.right, 0);
    if (r.top < bounds.top)
        r.offset(0, bounds.top - r.top);
    if (r.bottom > bounds.bottom)
        r.offset(0, bounds.bottom - r.bottom);
}

CPoint KMDrawTools::getPointOnRect(const CRect& r, double fx, double fy)
{
    // Fractions outside 0..1 give points outside r, for example fx = -0.5 lies half a width to the
    // left.
    return {r.left + fx * r.getWidth(), r.top + fy * r.getHeight()};
}

bool KMDrawTools::isInside(CPoint p, CRect r)
{
    return r.pointInsideInclusive(p);
}

float KMDrawTools::isPointInsideEllipse(CRect r, CPoint p)
{
    // The result is 1 on the ellipse, below 1 inside and above 1 outside. Example: r spans 0..20
    // by 0..10 and p = (15, 5). Then dx = 5, rx = 10 and dy = 0, so the result is 0.25.
    const CPoint c = r.getCenter();
    const double rx = single(r.getWidth() / 2);
    const double ry = single(r.getHeight() / 2);
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    return single(dx * dx / (rx * rx) + dy * dy / (ry * ry));
}

CPoint KMDrawTools::getPointOnCircle(CRect r, double angle, bool inDegrees, bool reversed)
{
    // Degrees are turned into radians before narrowing to float.
    if (inDegrees)
        angle = angle * std::numbers::pi / 180;
    const float a = single(angle);
    const float hx = single(r.getWidth() / 2);
    const float hy = single(r.getHeight() / 2);
    const CPoint centre(r.left + hx, r.top + hy);
    // cos pairs with half the height and sin with half the width. At 90 degrees the point is
    // (centre.x, centre.y + hx).
    const CPoint offset(std::cos(a) * hy, std::sin(a) * hx);
    return reversed ? centre - offset : centre + offset;
}

float KMDrawTools::getSlope(CPoint a, CPoint b)
{
    return single((a.x - b.x) / (a.y - b.y));
}

float KMDrawTools::normalize(double v)
{
    // Written as !(v > 0) so that NaN goes to 0 along with zero and negative values.
    if (!(v > 0))
        return 0;
    return v > 1 ? 1.0f : single(v);
}

void KMDrawTools::makeTrianglePath(const CRect& r, CGraphicsPath* path, double cut)
{
    // A null path adds nothing.
    if (!path)
        return;
    // sin 60°: the height of an equilateral triangle of unit side.
    constexpr float kSin60 = 0.8660254f;
    const float w = single(r.getWidth());
    // c is the triangle's height. The band is w tall, so top moves down by (w - c) / 2: w = 100
    // gives c ≈ 86.6 and a shift of about 6.7.
    const float c = w * kSin60;
    // e is how far each corner is cut back along each of its edges; cut = 0.1 on a 100-wide rect
    // cuts 10.
    const float e = single(cut) * w;
    const float left = single(r.left);
    const float right = single(r.right);
    const float top = single(r.top) + (w - c) / 2;
    const float midX = left + w / 2;
    const CPoint topRight(right, top);
    const CPoint apex(midX, top + c);
    const CPoint topLeft(left, top);
    // Clockwise: along the top, down the right side to the apex, back up the left side. Points on
    // the slanted sides sit e/2 across and sin60 × e down, which is distance e along a 60° edge.
    // Each Bézier has both control points on the sharp corner, which rounds it.
    path->beginSubpath({left + e, top});
    path->addLine({right - e, top});
    path->addBezierCurve(topRight, topRight, {right - e / 2, top + kSin60 * e});
    path->addLine({midX + e / 2, top + c - kSin60 * e});
    path->addBezierCurve(apex, apex, {midX - e / 2, top + c - kSin60 * e});
    path->addLine({left + e / 2, top + kSin60 * e});
    path->addBezierCurve(topLeft, topLeft, {left + e, top});
    path->closeSubpath();
}

void KMDrawTools::addTriangle(const CRect& r, CGraphicsPath* path, double inset, int direction)
{
    if (!path)
        return;
    CRect t = r;
    // Applies half the inset to each side, so inset = 4 takes 2 from every edge.
    t.inset(inset / 2, inset / 2);
    const double midX = t.left + t.getWidth() / 2;
    // Direction 2 puts the base at the bottom and the apex at the top middle; any other value puts
    // the base at the top.
    if (direction == 2) {
        path->beginSubpath(t.getBottomLeft());
        path->addLine(t.getBottomRight());
        path->addLine({midX, t.top});
    } else {
        path->beginSubpath(t.getTopLeft());
        path->addLine(t.getTopRight());
        path->addLine({midX, t.bottom});
    }
    path->closeSubpath();
}

CColor KMDrawTools::alpha(CColor c, double f)
{
    // f above 1 returns c unchanged, so alpha never grows. Negative f gives 0. Example: alpha 200
    // at f = 0.5 gives 100.
    if (f > 1)
        return c;
    c.alpha = static_cast<uint8>(c.alpha * std::max(f, 0.0));
    return c;
}

CColor KMDrawTools::cb(CColor c1, CColor c2, double t)
{
    // Written as !(t > 0) so that NaN also returns c1.
    if (!(t > 0))
        return c1;
    if (t >= 1)
        return c2;
    const auto blend = [t](uint8 from, uint8 to) {
        // The difference is taken in int so a falling channel cannot wrap, and the step truncates
        // toward zero: 0 to 255 at t = 0.5 gives 127.
        return static_cast<uint8>(from + static_cast<int>((int{to} - int{from}) * t));
    };
    return {blend(c1.red, c2.red), blend(c1.green, c2.green), blend(c1.blue, c2.blue),
            blend(c1.alpha, c2.alpha)};
}

void KMDrawTools::makeVersionString(const char* prefix, char* dst, std::size_t size, int a, int b, int c,
                                    int d, bool isBuild)
{
    // A null or zero-size buffer gets nothing written.
    if (!dst || size == 0)
        return;
    // snprintf cuts the text to size - 1 characters and terminates it. A null prefix prints as
    // empty, so the text then starts with a space.
    std::snprintf(dst, size, isBuild ? "%s %d.%d.%d build %d" : "%s %d.%d.%d.%d", prefix ? prefix : "", a, b,
                  c, d);
}

void KMDrawTools::makeVersionString(const char* prefix, char* dst, std::size_t size, unsigned int packed,
                                    bool isBuild)
{
    // Most significant byte first: packed 0x01020304 gives a = 1, b = 2, c = 3, d = 4.
    makeVersionString(prefix, dst, size, static_cast<int>(packed >> 24),
                      static_cast<int>((packed >> 16) & 0xff), static_cast<int>((packed >> 8) & 0xff),
                      static_cast<int>(packed & 0xff), isBuild);
}

namespace {

void drawLabelled(CDrawContext* context, const char* value, const CRect& r, const char* label)
{
    if (!context)
        return;
    // Label and value longer than 159 characters are cut by snprintf.
    char text[160];
    if (label)
        std::snprintf(text, sizeof text, "%s %s", label, value);
    else
        std::snprintf(text, sizeof text, "%s", value);
    context->drawString(text, r, kCenterText, true);
}

}  // namespace

void KMDrawTools::drawInt(CDrawContext* context, int n, const CRect& r, const char* label)
{
    char value[16];
    // 16 bytes hold any 32-bit int: at most 11 characters plus the terminator.
    std::snprintf(value, sizeof value, "%d", n);
    drawLabelled(context, value, r, label);
}

void KMDrawTools::drawFloat(CDrawContext* context, float v, const CRect& r, const char* label,
                            int twoDecimals)
{
    // Starts as "0" so that zero, negative zero included, skips formatting. 64 bytes hold even the
    // largest float written with %.2f.
    char value[64] = "0";
    if (v != 0)
        std::snprintf(value, sizeof value, twoDecimals ? "%.2f" : "%.0f", static_cast<double>(v));
    drawLabelled(context, value, r, label);
}
