/*
 * Draws the kit's primitives onto a Cairo surface and lays text out with Pango. Most drawing calls
 * first cull against the clip where they can, then open an Operation that applies the context's
 * clip, scale factor, transform and antialiasing inside a save/restore; shapes become Cairo paths
 * through emitPath, snapped to device pixels unless the draw mode asks otherwise. One Pango layout
 * per context is reused and rebuilt only when its font or antialiasing changes, and text extents
 * are kept per thread so a string known to fall outside the clip skips layout. Strings, named text
 * outlines and opaque rectangles from drawRect are also reported to the current TextProbe when one
 * is set.
 */
#include "kit/cairo/CairoDrawContext.h"

#include "kit/TextProbe.h"
#include "kit/cairo/CairoBitmap.h"
#include "kit/cairo/CairoGradientCache.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

constexpr const char* kDefaultFamily = "Arial";

// Maps the kit's transform fields onto Cairo's xx, yx, xy, yy, x0, y0 order.
cairo_matrix_t toCairo(const CGraphicsTransform& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
    return m;
}

// Converts a Pango rectangle, in PANGO_SCALE units relative to the layout's origin, into user
// units with that origin at topLeft.
CRect placed(const PangoRectangle& r, const CPoint& topLeft)
{
    const double left = topLeft.x + r.x / double(PANGO_SCALE);
    const double top = topLeft.y + r.y / double(PANGO_SCALE);
    return {left, top, left + r.width / double(PANGO_SCALE), top + r.height / double(PANGO_SCALE)};
}

// Only invertible matrices with finite offsets are passed to Cairo; a matrix Cairo finds not
// invertible would put its context into an error state.
bool isUsable(const CGraphicsTransform& t)
{
    return t.isInvertible() && std::isfinite(t.dx) && std::isfinite(t.dy);
}

struct TextExtents
{
    PangoRectangle ink;
    PangoRectangle logical;
};

// Where a text of these extents starts in `rect`: aligned across, centred by its line height.
CPoint placeInRect(const TextExtents& extents, const CRect& rect, CHoriTxtAlign align)
{
    const double width = extents.logical.width / double(PANGO_SCALE);
    const double height = extents.logical.height / double(PANGO_SCALE);
    double x = rect.left;
    if (align == kCenterText)
        x = rect.left + (rect.getWidth() - width) / 2;
    else if (align == kRightText)
        x = rect.right - width;
    // Subtracting logical.x puts the start of the logical box, not the layout origin, at x; e.g. a
    // 40-wide text centred in a rect from 0 to 100 starts at 30.
    x -= extents.logical.x / double(PANGO_SCALE);
    return {x, rect.top + (rect.getHeight() - height) / 2};
}

// The extents of the texts this thread laid out, by font, antialiasing, scale and text, so that
// a text wholly outside the clip costs no layout. Forgotten all at once when full.
class KnownTexts
{
public:
    using Key = std::tuple<std::string, CCoord, int32, bool, double, std::string>;

    // thread_local, so each thread has its own table and needs no locking.
    static KnownTexts& get()
    {
        thread_local KnownTexts known;
        return known;
    }
    const TextExtents* find(const Key& key) const
    {
        const auto found = extents.find(key);
        return found == extents.end() ? nullptr : &found->second;
    }
    void remember(Key key, const TextExtents& e)
    {
        if (extents.size() >= kKept)
            extents.clear();
        extents.insert_or_assign(std::move(key), e);
    }

private:
    static constexpr std::size_t kKept = 512;
    std::map<Key, TextExtents> extents;
};

}  // namespace

// One drawing operation: the context's clip, transform and draw mode inside a save/restore.
class CairoDrawContext::Operation
{
public:
    // The clip is set with an identity matrix, so it is the surface clip times the scale factor in
    // device pixels; e.g. a clip from 10 to 20 at scale 2 covers pixels 20 to 40. The context's
    // transform goes on top of that scale and is set only when usable, so a bad matrix never
    // reaches Cairo.
    explicit Operation(CairoDrawContext& context) : cr_(context.usableCairo())
    {
        cairo_save(cr_);
        const double s = context.scaleFactor_;
        const CRect& clip = context.getSurfaceClip();
        cairo_identity_matrix(cr_);
        cairo_new_path(cr_);
        cairo_rectangle(cr_, clip.left * s, clip.top * s, clip.getWidth() * s, clip.getHeight() * s);
        cairo_clip(cr_);
        const CGraphicsTransform device = CGraphicsTransform().scale(s, s) * context.getCurrentTransform();
        usable_ = !clip.isEmpty() && isUsable(device);
        if (usable_) {
            const cairo_matrix_t m = toCairo(device);
            cairo_set_matrix(cr_, &m);
        }
        cairo_set_antialias(
            cr_, (context.getDrawMode() & kAntiAliasing) ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    }
    // Restoring undoes what the operation and its caller set: clip, matrix, source, operator, fill
    // rule and dash. The current path is not part of that state, which is why callers clear it
    // themselves.
    ~Operation() { cairo_restore(cr_); }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // False when nothing can show: the clip is empty or the transform collapses space.
    explicit operator bool() const { return usable_; }

private:
    cairo_t* cr_;
    bool usable_ = false;
};

CairoDrawContext::CairoDrawContext(cairo_surface_t* surface, const CRect& surfaceRect, double scaleFactor)
    : CDrawContext(surfaceRect), surface_(surface), cr_(cairo_create(surface)), scaleFactor_(scaleFactor)
{}

CairoDrawContext::~CairoDrawContext() = default;

// Called by each Operation and by createTextPath. The Pango layout was made on the old Cairo
// context, so it and the remembered font and antialias settings are dropped to be rebuilt on the
// new one; -1 matches neither antialias setting, so the next layoutFor sets the options again.
cairo_t* CairoDrawContext::usableCairo()
{
    // An error sticks to a Cairo context and turns every later call into nothing; one bad
    // operation must not blank the rest of the window.
    if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) {
        cr_.reset(cairo_create(surface_));
        layout_.reset();
        layoutFont_ = FontKey();
        layoutAntialias_ = -1;
    }
    return cr_.get();
}

void CairoDrawContext::flush()
{
    cairo_surface_flush(surface_);
}

// Folds the global alpha into the colour; e.g. a colour alpha of 51 at global alpha 0.5 gives 0.1.
// False means the draw would show nothing, so callers skip it.
bool CairoDrawContext::setSourceColor(const CColor& color)
{
    const double alpha = color.alpha / 255.0 * getGlobalAlpha();
    if (alpha <= 0)
        return false;
    cairo_set_source_rgba(cr_.get(), color.red / 255.0, color.green / 255.0, color.blue / 255.0, alpha);
    return true;
}

void CairoDrawContext::applyStroke()
{
    cairo_t* cr = cr_.get();
    const CLineStyle& style = getLineStyle();
    // A negative, zero or non-finite line width becomes 0.
    const double width = std::isfinite(getLineWidth()) && getLineWidth() > 0 ? getLineWidth() : 0;
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, style.cap == CLineStyle::kLineCapRound    ? CAIRO_LINE_CAP_ROUND
                           : style.cap == CLineStyle::kLineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                                     : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, style.join == CLineStyle::kLineJoinRound   ? CAIRO_LINE_JOIN_ROUND
                            : style.join == CLineStyle::kLineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                                       : CAIRO_LINE_JOIN_MITER);
    // Cairo takes limits below 1 as 1; a NaN would spoil the context.
    cairo_set_miter_limit(cr, std::isfinite(style.miterLimit) ? style.miterLimit : 4);
    // Cairo refuses negative dashes and dash lists of no length by refusing to draw anything
    // more; such a style draws a solid line.
    std::vector<double> dashes;
    double total = 0;
    // Dash lengths are multiples of the line width; e.g. lengths {2, 1} at width 3 give dashes of
    // 6 and 3. One negative or non-finite length makes the whole style solid.
    for (CCoord length : style.dashLengths) {
        if (!std::isfinite(length) || length < 0) {
            dashes.clear();
            total = 0;
            break;
        }
        dashes.push_back(length * width);
        total += length * width;
    }
    // A dash list that sums to zero, which includes any list at width 0, or a non-finite phase,
    // draws a solid line; the phase scales with the width as the lengths do.
    if (total > 0 && std::isfinite(style.dashPhase))
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), style.dashPhase * width);
    else
        cairo_set_dash(cr, nullptr, 0, 0);
}

// Replaces Cairo's current path with this one; an optional extra transform applies on top of the
// current matrix for the path only.
void CairoDrawContext::emitPath(const CGraphicsPath& path, const CGraphicsTransform* transform)
{
    cairo_t* cr = cr_.get();
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    if (transform) {
        const cairo_matrix_t m = toCairo(*transform);
        cairo_transform(cr, &m);
    }
    cairo_new_path(cr);
    for (const CGraphicsPath::Element& e : path.getElements()) {
        const CPoint* p = e.points;
        switch (e.type) {
        case CGraphicsPath::Element::kBeginSubpath:
            cairo_move_to(cr, p[0].x, p[0].y);
            break;
        case CGraphicsPath::Element::kLine:
            cairo_line_to(cr, p[0].x, p[0].y);
            break;
        case CGraphicsPath::Element::kBezierCurve:
            cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            break;
        case CGraphicsPath::Element::kCloseSubpath:
            cairo_close_path(cr);
            break;
        }
    }
    // The path is fixed in device space now; strokes and gradients use the context's transform.
    cairo_set_matrix(cr, &saved);
}

// Culls by bounding box. spread widens it by how far a stroke can reach past the path, and any
// extra transform applies before the context's own.
bool CairoDrawContext::reachesClip(const CGraphicsPath& path, const CGraphicsTransform* transform,
                                   double spread) const
{
    CRect ink = path.getBoundingBox();
    if (transform)
        ink = transform->transformed(ink);
    return reachesClip(ink.extend(spread, spread));
}

bool CairoDrawContext::reachesClip(const CRect& ink) const
{
    // An antialiased edge and the clip's own soft edge can share a pixel a whole pixel apart.
    const double pixel = 1 / scaleFactor_;
    // The box goes to surface units and is widened by one device pixel on each side; at scale 2
    // that is 0.5 units.
    return getCurrentTransform().transformed(ink).extend(pixel, pixel).rectOverlap(getSurfaceClip());
}

// How far a stroke can reach from its path: half the width times the larger of the miter limit and
// the square root of 2, the reach of a square cap's corner. E.g. width 2 with miter limit 4
// reaches 4 units.
double CairoDrawContext::strokeSpread() const
{
    const double width = std::isfinite(getLineWidth()) && getLineWidth() > 0 ? getLineWidth() : 0;
    const double miter = std::isfinite(getLineStyle().miterLimit) ? getLineStyle().miterLimit : 4;
    // A square cap reaches half the diagonal of its square.
    return width / 2 * std::max(miter, std::sqrt(2.0));
}

// Whether the stroke covers an odd number of device pixels; such a line is sharp only when centred
// in the middle of a pixel. E.g. width 1 at scale 1 is odd, at scale 2 it is 2 pixels and even,
// and 1.5 at scale 1 rounds to 2.
bool CairoDrawContext::strokeIsOdd() const
{
    const double device = std::round(getLineWidth() * scaleFactor_);
    return std::fmod(device, 2.0) == 1.0;
}

// Snaps in device space, then maps back through the inverse transform. A fill edge goes to the
// nearest pixel boundary and an odd stroke's centre to the middle of its pixel; e.g. x = 10.3 at
// scale 1 becomes 10 or 10.5.
CPoint CairoDrawContext::snap(const CPoint& p, bool strokeCentre) const
{
    if (getDrawMode() & kNonIntegralMode)
        return p;
    const CGraphicsTransform device =
        CGraphicsTransform().scale(scaleFactor_, scaleFactor_) * getCurrentTransform();
    CPoint d = device.transformed(p);
    if (strokeCentre) {
        d.x = std::floor(d.x) + 0.5;
        d.y = std::floor(d.y) + 0.5;
    } else {
        d.x = std::round(d.x);
        d.y = std::round(d.y);
    }
    return device.inverse().transformed(d);
}

CRect CairoDrawContext::snap(const CRect& r, bool stroke) const
{
    CRect out = r;
    // Normalised first so that left and top are the smaller coordinates before snapping and
    // insetting.
    out.normalize();
    if (getDrawMode() & kNonIntegralMode)
        return out;
    // Both corners snap to pixel boundaries, never to centres, because a stroke is then inset by
    // half its width: e.g. 0,0,10,10 at width 2 becomes the path 1,1,9,9, whose stroke covers
    // exactly 0 to 10.
    const CPoint topLeft = snap(out.getTopLeft(), false);
    const CPoint bottomRight = snap(out.getBottomRight(), false);
    out = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    // A snapped frame lies inside the rectangle, each edge covering whole pixels.
    if (stroke)
        out.inset(getLineWidth() / 2, getLineWidth() / 2);
    return out;
}

// Culls before opening an Operation; a fill needs no spread. The fill goes first so the frame lies
// over it, and the path is kept between the two and cleared afterwards so it does not carry into
// the next draw.
void CairoDrawContext::drawShape(const CGraphicsPath& path, CDrawStyle style)
{
    if (!reachesClip(path, nullptr, style == kDrawFilled ? 0 : strokeSpread()))
        return;
    Operation op(*this);
    if (!op)
        return;
    emitPath(path, nullptr);
    cairo_t* cr = cr_.get();
    if (style != kDrawStroked && setSourceColor(getFillColor()))
        cairo_fill_preserve(cr);
    if (style != kDrawFilled && setSourceColor(getFrameColor())) {
        applyStroke();
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

// Both ends snap alike, to pixel centres when the stroke width is odd.
void CairoDrawContext::drawLine(const CPoint& start, const CPoint& end)
{
    CGraphicsPath path;
    const bool centre = strokeIsOdd();
    path.beginSubpath(snap(start, centre));
    path.addLine(snap(end, centre));
    drawShape(path, kDrawStroked);
}

// Only a pure stroke snaps to pixel centres; a filled polygon keeps its vertices on pixel edges.
void CairoDrawContext::drawPolygon(const std::vector<CPoint>& points, CDrawStyle style)
{
    if (points.empty())
        return;
    CGraphicsPath path;
    const bool centre = style == kDrawStroked && strokeIsOdd();
    for (const CPoint& p : points)
        path.addLine(snap(p, centre));
    path.closeSubpath();
    drawShape(path, style);
}

void CairoDrawContext::drawSnappedShape(const CRect& rect, CDrawStyle style,
                                        void (CGraphicsPath::*add)(const CRect&))
{
    // A stroke snaps inside the rectangle and a fill to its edges, so both are drawn apart.
    if (style == kDrawFilledAndStroked) {
        drawSnappedShape(rect, kDrawFilled, add);
        drawSnappedShape(rect, kDrawStroked, add);
        return;
    }
    CGraphicsPath path;
    (path.*add)(snap(rect, style == kDrawStroked));
    drawShape(path, style);
}

// The cover report uses the unsnapped rectangle and counts only opaque fills.
void CairoDrawContext::drawRect(const CRect& rect, CDrawStyle style)
{
    drawSnappedShape(rect, style, &CGraphicsPath::addRect);
    probeCover(rect, style);
}

void CairoDrawContext::drawEllipse(const CRect& rect, CDrawStyle style)
{
    drawSnappedShape(rect, style, &CGraphicsPath::addEllipse);
}

// A filled arc runs from the centre out and back, so it fills as a pie slice; a pure stroke draws
// only the curve, and only a pure stroke is inset by the snap.
void CairoDrawContext::drawArc(const CRect& rect, float startDeg, float endDeg, CDrawStyle style)
{
    CGraphicsPath path;
    const CRect r = snap(rect, style == kDrawStroked);
    if (style != kDrawStroked)
        path.beginSubpath(r.getCenter());
    path.addArc(r, startDeg, endDeg, true);
    if (style != kDrawStroked)
        path.closeSubpath();
    drawShape(path, style);
}

// Makes the rectangle fully transparent regardless of colours and global alpha; the CLEAR operator
// is undone by the Operation's restore. The rectangle is not snapped.
void CairoDrawContext::clearRect(const CRect& rect)
{
    Operation op(*this);
    if (!op)
        return;
    cairo_t* cr = cr_.get();
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    cairo_fill(cr);
}

// True for surfaces backed by pixels: image surfaces and X11 windows.
bool CairoDrawContext::drawsPixels() const
{
    const cairo_surface_type_t type = cairo_surface_get_type(surface_);
    return type == CAIRO_SURFACE_TYPE_IMAGE || type == CAIRO_SURFACE_TYPE_XLIB ||
           type == CAIRO_SURFACE_TYPE_XCB;
}

// Direct access to a rectangle of an image surface, in device pixels. Only a non-empty whole-pixel
// area inside the surface qualifies; stride comes back in 32-bit pixels, not bytes, and the
// pointer is to the area's top-left pixel.
std::uint32_t* CairoDrawContext::imagePixels(const CRect& area, std::size_t& stride) const
{
    if (cairo_surface_get_type(surface_) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    const cairo_format_t format = cairo_image_surface_get_format(surface_);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return nullptr;
    const CRect surface(0, 0, cairo_image_surface_get_width(surface_),
                        cairo_image_surface_get_height(surface_));
    const bool whole = area.left == std::floor(area.left) && area.top == std::floor(area.top) &&
                       area.right == std::floor(area.right) && area.bottom == std::floor(area.bottom);
    if (!whole || area.isEmpty() || !surface.rectInside(area))
        return nullptr;
    // Pending drawing must reach memory before the pixels are touched directly.
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    if (!data)
        return nullptr;
    stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface_)) / sizeof(std::uint32_t);
    return reinterpret_cast<std::uint32_t*>(data) + static_cast<std::size_t>(area.top) * stride +
           static_cast<std::size_t>(area.left);
}

// Copies the area row by row into a tightly packed vector of width times height pixels, leaving
// out the surface's row padding.
bool CairoDrawContext::readPixels(const CRect& area, std::vector<std::uint32_t>& pixels) const
{
    std::size_t stride = 0;
    const std::uint32_t* first = imagePixels(area, stride);
    if (!first)
        return false;
    const auto width = static_cast<std::size_t>(area.getWidth());
    const auto height = static_cast<std::size_t>(area.getHeight());
    pixels.resize(width * height);
    for (std::size_t row = 0; row < height; ++row)
        std::copy_n(first + row * stride, width, pixels.begin() + static_cast<std::ptrdiff_t>(row * width));
    return true;
}

bool CairoDrawContext::writePixels(const CRect& area, const std::vector<std::uint32_t>& pixels)
{
    std::size_t stride = 0;
    std::uint32_t* first = imagePixels(area, stride);
    const auto width = static_cast<std::size_t>(area.getWidth());
    const auto height = static_cast<std::size_t>(area.getHeight());
    // The vector must hold exactly one pixel for each pixel of the area, row after row.
    if (!first || pixels.size() != width * height)
        return false;
    for (std::size_t row = 0; row < height; ++row)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * width), width, first + row * stride);
    // Tells Cairo the memory changed outside its own drawing, so anything it holds of that area is
    // refreshed.
    cairo_surface_mark_dirty_rectangle(surface_, static_cast<int>(area.left), static_cast<int>(area.top),
                                       static_cast<int>(width), static_cast<int>(height));
    return true;
}

// Only a CairoBitmap is drawn; other bitmaps are ignored. alpha is clamped to 0..1 and multiplied
// by the global alpha.
void CairoDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    const auto* image = dynamic_cast<const CairoBitmap*>(bitmap);
    const double opacity = (alpha > 0 ? std::min(static_cast<double>(alpha), 1.0) : 0.0) * getGlobalAlpha();
    if (!image || opacity <= 0)
        return;
    Operation op(*this);
    if (!op)
        return;
    cairo_t* cr = cr_.get();
    cairo_rectangle(cr, dest.left, dest.top, dest.getWidth(), dest.getHeight());
    cairo_clip(cr);
    // The bitmap's origin goes `offset` before dest's top-left, so offset chooses the part shown;
    // e.g. offset (5, 0) with dest.left 20 puts the origin at 15. Scaling by the bitmap's own
    // factor maps its pixels onto its units.
    cairo_translate(cr, dest.left - offset.x, dest.top - offset.y);
    cairo_scale(cr, 1 / image->getScaleFactor(), 1 / image->getScaleFactor());
    cairo_set_source_surface(cr, image->getSurface(), 0, 0);
    cairo_paint_with_alpha(cr, opacity);
}

// Strokes cull with their spread. Fills report a named text outline to the probe before culling,
// so such text is reported even when it falls outside the clip.
void CairoDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode,
                                        const CGraphicsTransform* transform)
{
    if (!path || (transform && !isUsable(*transform)))
        return;
    Operation op(*this);
    if (!op)
        return;
    cairo_t* cr = cr_.get();
    if (mode == kPathStroked) {
        if (!reachesClip(*path, transform, strokeSpread()) || !setSourceColor(getFrameColor()))
            return;
        emitPath(*path, transform);
        applyStroke();
        cairo_stroke(cr);
        return;
    }
    if (!setSourceColor(getFillColor()))
        return;
    probeOutline(*path, transform);
    if (!reachesClip(*path, transform, 0))
        return;
    emitPath(*path, transform);
    cairo_set_fill_rule(cr, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

void CairoDrawContext::fillGradient(CGraphicsPath* path, cairo_pattern_t* pattern, bool evenOdd,
                                    const CGraphicsTransform* transform)
{
    if (!reachesClip(*path, transform, 0))
        return;
    Operation op(*this);
    if (!op)
        return;
    cairo_t* cr = cr_.get();
    emitPath(*path, transform);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_source(cr, pattern);
    // Cairo fills take no alpha, so below a global alpha of 1 the path becomes a clip and the
    // pattern is painted through it at that alpha; the restore drops the clip.
    if (getGlobalAlpha() >= 1) {
        cairo_fill(cr);
        return;
    }
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, getGlobalAlpha());
}

void CairoDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& start,
                                          const CPoint& end, bool evenOdd,
                                          const CGraphicsTransform* transform)
{
    // Nothing shows at a global alpha of 0, so the pattern is not even looked up.
    if (!path || getGlobalAlpha() <= 0 || (transform && !isUsable(*transform)))
        return;
    fillGradient(path, CairoGradientCache::linear(gradient, start, end), evenOdd, transform);
}

void CairoDrawContext::fillRadialGradient(CGraphicsPath* path, const CGradient& gradient,
                                          const CPoint& centre, CCoord radius, const CPoint& originOffset,
                                          bool evenOdd, const CGraphicsTransform* transform)
{
    if (!path || getGlobalAlpha() <= 0 || !(radius >= 0) || (transform && !isUsable(*transform)))
        return;
    // The gradient's focus is the centre moved by originOffset, and its outer circle is around
    // centre; a negative or NaN radius draws nothing.
    fillGradient(path, CairoGradientCache::radial(gradient, centre + originOffset, centre, radius), evenOdd,
                 transform);
}

// Prepares the context's single layout for one string. It is made lazily on the current Cairo
// context with glyph positions left unrounded; font options change only when antialiasing differs
// from the last call, and the font description and attributes only when name, size or style
// change. The Pango context is updated from Cairo on each call so the layout follows the current
// matrix.
PangoLayout* CairoDrawContext::layoutFor(const CFontDesc* font, const char* utf8, bool antialias)
{
    if (!layout_) {
        layout_.reset(pango_cairo_create_layout(cr_.get()));
        pango_context_set_round_glyph_positions(pango_layout_get_context(layout_.get()), FALSE);
    }
    PangoLayout* layout = layout_.get();
    PangoContext* pango = pango_layout_get_context(layout);
    if (layoutAntialias_ != static_cast<int>(antialias)) {
        qxcairo::FontOptionsPtr options(cairo_font_options_create());
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options.get(),
                                         antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
        pango_cairo_context_set_font_options(pango, options.get());
        layoutAntialias_ = antialias;
    }
    pango_cairo_update_context(cr_.get(), pango);

    // A null font falls back to kNormalFont, an empty name to the default family, and a size that
    // is not positive and finite to kNormalFont's size.
    const CFontDesc& f = font ? *font : *kNormalFont;
    const FontKey key{f.getName(), f.getSize(), f.getStyle()};
    if (!(key == layoutFont_)) {
        qxcairo::FontDescriptionPtr description(pango_font_description_new());
        pango_font_description_set_family(description.get(),
                                          key.name.empty() ? kDefaultFamily : key.name.c_str());
        const double size = key.size > 0 && std::isfinite(key.size) ? key.size : kNormalFont->getSize();
        pango_font_description_set_absolute_size(description.get(), size * PANGO_SCALE);
        pango_font_description_set_weight(description.get(),
                                          (key.style & kBoldFace) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(description.get(),
                                         (key.style & kItalicFace) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(layout, description.get());
        // A new attribute list replaces the old one, so underline or strike-through set for an
        // earlier font does not stay.
        qxcairo::AttrListPtr attributes(pango_attr_list_new());
        if (key.style & kUnderlineFace)
            pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (key.style & kStrikethroughFace)
            pango_attr_list_insert(attributes.get(), pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attributes.get());
        layoutFont_ = key;
    }

    // Invalid UTF-8 is repaired in a copy rather than handed to Pango as it is.
    if (g_utf8_validate(utf8, -1, nullptr)) {
        pango_layout_set_text(layout, utf8, -1);
    } else {
        gchar* valid = g_utf8_make_valid(utf8, -1);
        pango_layout_set_text(layout, valid, -1);
        g_free(valid);
    }
    return layout;
}

// The layout's top-left goes at topLeft in user units; a fully transparent font colour draws
// nothing.
void CairoDrawContext::showLayout(PangoLayout* layout, const CPoint& topLeft)
{
    if (!setSourceColor(getFontColor()))
        return;
    cairo_move_to(cr_.get(), topLeft.x, topLeft.y);
    pango_cairo_show_layout(cr_.get(), layout);
}

// Reports the string with its ink and logical boxes placed at topLeft and taken through the
// current transform but not the scale factor, the units TextProbe expects. The box, when given, is
// transformed the same way.
void CairoDrawContext::probeText(const char* utf8, PangoLayout* layout, const CPoint& topLeft,
                                 const CRect* box)
{
    TextProbe* probe = TextProbe::current();
    if (!probe)
        return;
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const CGraphicsTransform& t = getCurrentTransform();
    DrawnText text{utf8,
                   getFont() ? getFont()->getName() : "",
                   getFont() ? getFont()->getSize() : 0,
                   t.transformed(placed(ink, topLeft)),
                   t.transformed(placed(logical, topLeft)),
                   std::nullopt,
                   getSurfaceClip(),
                   this};
    if (box)
        text.box = t.transformed(*box);
    probe->drawn(text);
}

// Only paths named through nameOutline count; their bounding box serves as both ink and logical
// box, with no font.
void CairoDrawContext::probeOutline(const CGraphicsPath& path, const CGraphicsTransform* transform)
{
    TextProbe* probe = TextProbe::current();
    const std::string* text = probe ? TextProbe::outlineText(path) : nullptr;
    if (!text)
        return;
    CRect ink = path.getBoundingBox();
    if (transform)
        ink = transform->transformed(ink);
    ink = getCurrentTransform().transformed(ink);
    probe->drawn({*text, "", 0, ink, ink, std::nullopt, getSurfaceClip(), this});
}

// Only a fully opaque fill hides what lies below, so strokes, fills with any transparency and
// drawing at a global alpha below 1 are not reported. The area is clipped to the surface clip and
// dropped when nothing is left.
void CairoDrawContext::probeCover(const CRect& rect, CDrawStyle style)
{
    TextProbe* probe = TextProbe::current();
    if (!probe || style == kDrawStroked || getFillColor().alpha != 255 || getGlobalAlpha() < 1)
        return;
    CRect area = getCurrentTransform().transformed(rect);
    area.bound(getSurfaceClip());
    if (!area.isEmpty())
        probe->covered(area, this);
}

// Extents depend on font, antialiasing, scale factor and text, which together form the cache key.
// When they are known, a string whose ink would lie outside the clip returns before any Operation
// or layout; otherwise it is laid out, its extents are remembered, and it is placed, reported to
// the probe and shown.
void CairoDrawContext::drawString(const char* utf8, const CRect& rect, CHoriTxtAlign align, bool antialias)
{
    if (!utf8 || !*utf8)
        return;
    const CFontDesc& font = getFont() ? *getFont() : *kNormalFont;
    KnownTexts::Key key{font.getName(), font.getSize(), font.getStyle(), antialias, scaleFactor_, utf8};
    // The text probe sees every text drawn, shown or not.
    const TextExtents* known = TextProbe::current() ? nullptr : KnownTexts::get().find(key);
    if (known && !reachesClip(placed(known->ink, placeInRect(*known, rect, align))))
        return;
    Operation op(*this);
    if (!op)
        return;
    PangoLayout* layout = layoutFor(&font, utf8, antialias);
    TextExtents extents{};
    pango_layout_get_extents(layout, &extents.ink, &extents.logical);
    KnownTexts::get().remember(std::move(key), extents);
    const CPoint topLeft = placeInRect(extents, rect, align);
    probeText(utf8, layout, topLeft, &rect);
    showLayout(layout, topLeft);
}

// No extents cache here: the layout's first-line baseline gives the ascent, and the layout's top
// goes that far above baseline.y.
void CairoDrawContext::drawString(const char* utf8, const CPoint& baseline, bool antialias)
{
    if (!utf8 || !*utf8)
        return;
    Operation op(*this);
    if (!op)
        return;
    PangoLayout* layout = layoutFor(getFont(), utf8, antialias);
    const double ascent = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    const CPoint topLeft(baseline.x, baseline.y - ascent);
    probeText(utf8, layout, topLeft, nullptr);
    showLayout(layout, topLeft);
}

// Laid out inside an Operation so the layout follows the context's transform; the result is the
// logical width in user units, measured with antialiasing on.
CCoord CairoDrawContext::getStringWidth(const char* utf8)
{
    if (!utf8 || !*utf8)
        return 0;
    Operation op(*this);
    PangoLayout* layout = layoutFor(getFont(), utf8, true);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.width / double(PANGO_SCALE);
}

// Builds a string's outline in font units with its origin on the baseline. It bypasses Operation
// and uses an identity matrix, so the copied path needs no conversion, and save/restore leave the
// context's own state as it was.
CGraphicsPath* CairoDrawContext::createTextPath(const CFontDesc* font, const char* utf8)
{
    if (!utf8 || !*utf8)
        return nullptr;
    cairo_t* cr = usableCairo();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    PangoLayout* layout = layoutFor(font, utf8, true);
    const double ascent = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    cairo_new_path(cr);
    // The layout goes at the current point, or the origin without one; a move_to would stay in
    // the path as a lone point.
    cairo_translate(cr, 0, -ascent);
    pango_cairo_layout_path(cr, layout);
    cairo_identity_matrix(cr);
    // Copied while the matrix is still identity, since Cairo returns the path's points in user
    // space.
    qxcairo::PathPtr outline(cairo_copy_path(cr));
    cairo_new_path(cr);
    cairo_restore(cr);
    // The copied path carries its own status; on failure no CGraphicsPath is made.
    if (outline->status != CAIRO_STATUS_SUCCESS)
        return nullptr;

    auto* path = new CGraphicsPath;
    // Each record is a header followed by its points, and header.length counts both, so i steps
    // from header to header and d[1] onward are the points.
    for (int i = 0; i < outline->num_data; i += outline->data[i].header.length) {
        const cairo_path_data_t* d = &outline->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            path->beginSubpath({d[1].point.x, d[1].point.y});
            break;
        case CAIRO_PATH_LINE_TO:
            path->addLine({d[1].point.x, d[1].point.y});
            break;
        case CAIRO_PATH_CURVE_TO:
            path->addBezierCurve({d[1].point.x, d[1].point.y}, {d[2].point.x, d[2].point.y},
                                 {d[3].point.x, d[3].point.y});
            break;
        case CAIRO_PATH_CLOSE_PATH:
            path->closeSubpath();
            break;
        }
    }
    // A string with no outline gives null, and the empty path is released through forget().
    if (path->isEmpty()) {
        path->forget();
        return nullptr;
    }
    // Named so that filling this path later counts as drawing this text for the probe.
    TextProbe::nameOutline(*path, utf8);
    return path;
}
