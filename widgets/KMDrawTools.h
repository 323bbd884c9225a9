#pragma once
// The toolkit's stateless geometry and painting helpers.
//
// Every view (through KMExt), the editor window and the drop-down menus derive from KMDrawTools,
// so they call these operations unqualified; other code builds a KMDrawTools where it needs one.
// All operations are static: none reads or keeps state.
//
// Anchors. Four placement operations read an anchor code (RectAnchor), and each gives some codes
// a meaning of its own. Where a rectangle goes, per operation:
//
//   code  getSmallerRect         getSmallerPx          getShapedRect        centerRectOnRect
//                                                      (spare w / spare h)
//   0     top-left               top-left              left / top           top-left corners together
//   1     top, centred across    top-left              left / top           centred across, y kept
//   2     left, centred down     top-left              left / top           centred down, x kept
//   3     centre                 centre                centre / centre      centre
//   4     left, centred down     left, centred down    left / centre        unchanged
//   5     right, centred down    right, centred down   right / centre       bottom-right corners
//   8     bottom-right           bottom-right          right / bottom       bottom-right corners
//   9     bottom-left            top-left              left / bottom        bottom-left corners
//   10    bottom, centred across bottom, centred across centre / bottom     bottom, centred across
//   11    top-right              top-right             right / top          top-right corners
//   12    top, centred across    top, centred across   left / top           top, centred across
//   other top-left               top-left              left / top           unchanged
//
// Painting. Every painter draws at once into the context it is given, builds its own paths and
// gradients and releases them before it returns; only drawGlassCached leaves a path and a gradient
// in the caller's keeping. Colours are (r, g, b, a); kTransparentCColor means "no colour".
// Radii and line widths are in the context's units: callers multiply by their effective scale.

#include "kit/CColor.h"
#include "kit/CDrawContext.h"
#include "kit/CGradient.h"
#include "kit/CGraphicsPath.h"
#include "kit/CRect.h"

#include <cstddef>

using RectAnchor = int32;

// Names of the anchor codes after their getSmallerRect meaning.
inline constexpr RectAnchor kAnchorTopLeft = 0;
inline constexpr RectAnchor kAnchorTop = 1;
inline constexpr RectAnchor kAnchorLeftCentred = 2;
inline constexpr RectAnchor kAnchorCentre = 3;
inline constexpr RectAnchor kAnchorLeft = 4;
inline constexpr RectAnchor kAnchorRight = 5;
inline constexpr RectAnchor kAnchorBottomRight = 8;
inline constexpr RectAnchor kAnchorBottomLeft = 9;
inline constexpr RectAnchor kAnchorBottom = 10;
inline constexpr RectAnchor kAnchorTopRight = 11;
inline constexpr RectAnchor kAnchorTopCentred = 12;

class KMDrawTools
{
public:
    // ---- Sub-rectangles ----

    // The fx × width by fy × height part of r (fy exactly -1: fy = fx), placed by the anchor's
    // getSmallerRect column, then moved by offX × its own width and offY × its own height (note
    // the order: Y before X). Fractions above 1 give a larger rectangle placed the same way. The
    // bool is accepted for old callers and ignored.
    static CRect getSmallerRect(const CRect& r, double fx, double fy = -1, RectAnchor anchor = kAnchorTopLeft,
                                bool ignored = false, double offY = 0, double offX = 0);
    // r made px narrower and py lower (py exactly -1: py = px), placed by the getSmallerPx column
    // (only codes 3, 4, 5, 8, 10, 11, 12 move it), then moved by offX, offY pixels.
    static CRect getSmallerPx(const CRect& r, double px, double py = -1, RectAnchor anchor = kAnchorTopLeft,
                              double offX = 0, double offY = 0);
    // r shrunk by px/2 on the left and on the right and py/2 at top and bottom (py -1: py = px).
    static CRect getSmallerRect(CRect r, int px, int py = -1);
    // r grown by px/2 on each side across and py/2 on each side down (py -1: py = px).
    static CRect getBiggerRect(CRect r, int px, int py = -1);
    // The centred fx × width by fy × height part of r (fy -1: fy = fx).
    static CRect getSmallerRectConst(CRect r, double fx, double fy = -1);
    // Every coordinate times f: a scaling about the origin, not the centre.
    static CRect getScaledRect(CRect r, double f);
    // The smallest rectangle holding both.
    static CRect combineRects(CRect a, CRect b);

    // ---- Shape and placement ----

    // The largest rectangle of width / height = aspect inside r, the spare width or height placed
    // by the getShapedRect column. An r already of that aspect comes back unchanged.
    static CRect getShapedRect(const CRect& r, double aspect, RectAnchor anchor);
    // r, its size kept, moved onto ref by the centerRectOnRect column. Centring offsets are
    // rounded to single precision.
    static CRect centerRectOnRect(const CRect& r, const CRect& ref, RectAnchor anchor);
    // A w × h rectangle (h -1: h = w) placed on r by centerRectOnRect with the same anchor.
    static CRect makeRectOnSize(const CRect& r, double w, double h, RectAnchor anchor);
    // r moved so that its centre is p.
    static CRect setCenterOnPoint(const CRect& r, CPoint p);
    // r moved so that its centre is the point at fractions fx, fy of ref.
    static CRect setCenterOnPoint(const CRect& r, double fx, double fy, CRect ref);
    // Moves r in place into bounds, keeping its size: first past the left edge, then back from
    // the right, then the same for top and bottom. A rectangle wider (taller) than the bounds
    // ends with its right (bottom) edge on them.
    static void constrainRectInRect(CRect& r, const CRect& bounds);

    // ---- Points ----

    // (left + fx × width, top + fy × height); the two names are the same operation.
    static CPoint getPointOnRect(const CRect& r, double fx, double fy);
    static CPoint getPoint(const CRect& r, double fx, double fy) { return getPointOnRect(r, fx, fy); }
    // Edges inclusive; a NaN coordinate is outside.
    static bool isInside(CPoint p, CRect r);
    // (dx/rx)² + (dy/ry)² from the centre of r: 1 or less inside the inscribed ellipse.
    static float isPointInsideEllipse(CRect r, CPoint p);
    // The point at `angle` (0 at three o'clock, growing clockwise) on the ellipse of r, the
    // horizontal offset taken from half the height and the vertical from half the width, which
    // is the plain circle for the square rectangles of dials. `reversed` mirrors it through the
    // centre.
    static CPoint getPointOnCircle(CRect r, double angle, bool inDegrees, bool reversed);
    // (a.x - b.x) / (a.y - b.y): the change across per unit down.
    static float getSlope(CPoint a, CPoint b);
    // v clamped to 0..1.
    static float normalize(double v);

    // Pixel edges: the last pixel column and row inside r, and its corners. gtr sits one pixel
    // below the top edge, unlike gtl.
    static double getRealWidth(const CRect& r) { return r.right - 1 - r.left; }
    static double getRealHeight(const CRect& r) { return r.bottom - 1 - r.top; }
    static CPoint gtl(const CRect& r) { return {r.left, r.top}; }
    static CPoint gtr(const CRect& r) { return {r.right - 1, r.top + 1}; }
    static CPoint gbr(const CRect& r) { return {r.right - 1, r.bottom - 1}; }
    static CPoint gbl(const CRect& r) { return {r.left, r.bottom - 1}; }

    // ---- Triangle paths (added to the caller's path as a closed subpath; nothing drawn) ----

    // A downward equilateral triangle of side width(r), centred down a width(r)-high band from
    // r.top, each corner cut back by cut × width along both edges and rounded.
    static void makeTrianglePath(const CRect& r, CGraphicsPath* path, double cut);
    // A plain triangle filling r shrunk by inset/2 on each side: direction 2 points up, any
    // other down.
    static void addTriangle(const CRect& r, CGraphicsPath* path, double inset, int direction);

    // ---- Colours ----

    // c with its alpha times f: unchanged for f above 1, else trunc(alpha × max(f, 0)).
    static CColor alpha(CColor c, double f);
    // c1 blended toward c2 by t on all four channels: c1 at t <= 0, c2 at t >= 1.
    static CColor cb(CColor c1, CColor c2, double t);
    // 0xRRGGBBAA.
    static CColor getRGBA(unsigned int word) { return CColor::fromRGBA(word); }

    // ---- Text ----

    // "prefix a.b.c.d", or "prefix a.b.c build d" with isBuild, into dst of `size` bytes (cut
    // to fit, always terminated). The packed form takes a to d from the most significant byte
    // down.
    static void makeVersionString(const char* prefix, char* dst, std::size_t size, int a, int b, int c, int d,
                                  bool isBuild);
    static void makeVersionString(const char* prefix, char* dst, std::size_t size, unsigned int packed,
                                  bool isBuild);
    // "label n" (or "n" without a label) centred in r; 0 is written "0".
    static void drawInt(CDrawContext* context, int n, const CRect& r, const char* label);
    // "label v" with two decimals when twoDecimals is non-zero, else none; exactly 0 is "0".
    static void drawFloat(CDrawContext* context, float v, const CRect& r, const char* label, int twoDecimals);

    // ---- Path builders ----

    // The upper-left half of the outline of the rounded rect (r, radius), inset by width/2: three
    // arcs from the middle of the lower-left corner to the middle of the upper-right corner. The
    // caller owns the new path.
    static CGraphicsPath* createShadingPathTop(CDrawContext* context, CRect r, double radius, double width);
    // The other half, from the upper-right corner round to the lower-left.
    static CGraphicsPath* createShadingPathBottom(CDrawContext* context, CRect r, double radius,
                                                  double width);
    // A band `width` wide along the top edge and both upper corners of `band` (a plain
    // rectangle when radius <= 0); Bottom is its mirror along the bottom edge.
    static void addRoundRectTop(CGraphicsPath* path, const CRect& band, double radius, double width);
    static void addRoundRectBottom(CGraphicsPath* path, const CRect& band, double radius, double width);

    // ---- Painters ----

    // Fill and frame colour, line width `width`; one rounded rect of radius width × k, filled and
    // then stroked.
    static void drawRoundedRect(CDrawContext* context, CRect r, CColor fill, CColor frame, double width,
                                double k);
    // The bevel ring between (r, radius) and (r inset by width, radius - width): c1 on the upper
    // left half, c2 on the lower right.
    static void drawShading(CDrawContext* context, CRect r, CColor c1, CColor c2, float radius, float width);
    // The banded bevel of the beauty button's frame.
    static void drawShading_two(CDrawContext* context, CRect r, CColor c1, CColor c2, float radius,
                                float width);
    // The gloss: white at alphaTop down to black at alphaBottom (-1: the top alpha) over the
    // rounded rect (r, radius), or the plain rectangle at radius 0; `dark` turns it upside down.
    // Alphas above 1 count as 1. The first bool is ignored.
    static void drawGlass(CDrawContext* context, CRect r, double radius, double alphaTop, double alphaBottom,
                          bool ignored, bool dark);
    // The same gloss over the caller's path, one alpha for both ends.
    static void drawGlass(CDrawContext* context, CGraphicsPath* path, CRect r, double alpha, bool ignored,
                          bool dark);
    // drawGlass keeping its path and gradient in the caller's variables: each is built only while
    // its variable is null (a new path also drops the cached gradient). The caller forgets both.
    static void drawGlassCached(CDrawContext* context, CRect r, CGraphicsPath*& path, CGradient*& gradient,
                                double radius, double alphaTop, double alphaBottom, bool ignored, bool dark);
    // The standard panel: a frame band width × scale / 2 wide (none with noFrame, or with a
    // transparent frame colour and width <= 0), the fill, and a bevel ring when width is not 0.
    // `darken` blends both colours 10 % toward black.
    static void drawBasicPanel(CDrawContext* context, CRect r, double width, double radius, double scale,
                               CColor frame, CColor fill, bool noFrame, bool darken);
    // The sunken panel: the fill, then unless flat a dark edge along the top and left and a light
    // one along the bottom and right, stroked at the context's current line width.
    static void drawPanel(CDrawContext* context, CRect r, CColor fill, double radius, double width,
                          bool flat);
    // The flat push button: bevel rings (none when pressed), a dark line ring, the fill with a
    // faint gloss (none for a transparent fill). Radius exactly -1 means `width`. Returns the
    // content rectangle, r inset by 3 × width.
    static CRect makeFlushButton(CDrawContext* context, CRect r, double width, double radius, CColor fill,
                                 bool pressed);
    // The hover frame: the fill at `level`, an outline, gloss × `gloss` and a bevel ring whose
    // strength follows `level`; `flat` leaves only the fill and outline. Radius exactly -1 means
    // `width`. Returns the content rectangle.
    static CRect makeHoverButton(CDrawContext* context, CRect r, double width, double radius, CColor fill,
                                 double level, float gloss, bool outline, bool flat);
    // Two bars `width` wide along the left and right edges of r. The int is ignored.
    static void drawBorders(CDrawContext* context, CRect r, double width, CColor c, int ignored);
};
