#pragma once
// The draw context on a Cairo surface, with text through Pango.
//
// Any Cairo surface will do: an image (offscreen contexts, the headless frame) or a window's.
// Each operation runs in its own Cairo save/restore with the context's clip, transform and
// settings applied, so nothing leaks from one operation into the next. Text is laid out without
// hinting, so string widths scale with the font size and do not depend on the transform.

#include "kit/CDrawContext.h"
#include "kit/cairo/CairoHandles.h"

#include <string>

class CairoDrawContext : public virtual CDrawContext
{
public:
    // Draws on `surface` (which must outlive the context), `surfaceRect` in context units, with
    // scaleFactor device pixels per unit.
    CairoDrawContext(cairo_surface_t* surface, const CRect& surfaceRect, double scaleFactor = 1.0);
    ~CairoDrawContext() override;

    void drawLine(const CPoint& start, const CPoint& end) override;
    void drawPolygon(const std::vector<CPoint>& points, CDrawStyle style = kDrawStroked) override;
    void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked) override;
    void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked) override;
    void drawArc(const CRect& rect, float startDeg, float endDeg, CDrawStyle style = kDrawStroked) override;
    void clearRect(const CRect& rect) override;
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(),
                    float alpha = 1.0f) override;

    void drawString(const char* utf8, const CRect& rect, CHoriTxtAlign align = kCenterText,
                    bool antialias = true) override;
    void drawString(const char* utf8, const CPoint& baseline, bool antialias = true) override;
    CCoord getStringWidth(const char* utf8) override;

    CGraphicsPath* createTextPath(const CFontDesc* font, const char* utf8) override;
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                          const CGraphicsTransform* transform = nullptr) override;
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& start,
                            const CPoint& end, bool evenOdd = false,
                            const CGraphicsTransform* transform = nullptr) override;
    void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& centre,
                            CCoord radius, const CPoint& originOffset = CPoint(), bool evenOdd = false,
                            const CGraphicsTransform* transform = nullptr) override;

    double getScaleFactor() const override { return scaleFactor_; }
    bool drawsPixels() const override;
    // Image surfaces only.
    bool readPixels(const CRect& area, std::vector<std::uint32_t>& pixels) const override;
    bool writePixels(const CRect& area, const std::vector<std::uint32_t>& pixels) override;
    // Waits for pending drawing to reach the surface.
    void flush();

private:
    class Operation;
    struct FontKey
    {
        std::string name;
        CCoord size = -1;
        int32 style = 0;
        bool operator==(const FontKey&) const = default;
    };

    cairo_t* usableCairo();
    // The first pixel of `area` on an image surface of four-byte pixels, and its row stride in
    // pixels; null where `area` is not whole pixels lying on such a surface.
    std::uint32_t* imagePixels(const CRect& area, std::size_t& stride) const;
    void emitPath(const CGraphicsPath& path, const CGraphicsTransform* transform);
    // Whether the path, widened by `spread` context units, can touch a pixel of the clip. Cairo
    // would build the whole outline only to find nothing to paint; a view that only edges into
    // an update by a sliver draws little more than its calls.
    bool reachesClip(const CGraphicsPath& path, const CGraphicsTransform* transform, double spread) const;
    // The same for ink inside `ink`, in current coordinates.
    bool reachesClip(const CRect& ink) const;
    // How far a stroke's ink can reach beyond its path: half the width, out to a miter's tip.
    double strokeSpread() const;
    void applyStroke();
    bool setSourceColor(const CColor& color);
    // Rectangles, lines and points snapped to whole pixels unless the context is non-integral.
    CPoint snap(const CPoint& p, bool strokeCentre) const;
    CRect snap(const CRect& r, bool stroke) const;
    bool strokeIsOdd() const;
    void drawShape(const CGraphicsPath& path, CDrawStyle style);
    // The shape `add` puts into `rect`, snapped for the fill and for the stroke each.
    void drawSnappedShape(const CRect& rect, CDrawStyle style, void (CGraphicsPath::*add)(const CRect&));
    void fillGradient(CGraphicsPath* path, cairo_pattern_t* pattern, bool evenOdd,
                      const CGraphicsTransform* transform);
    PangoLayout* layoutFor(const CFontDesc* font, const char* utf8, bool antialias);
    void showLayout(PangoLayout* layout, const CPoint& topLeft);
    // Tells the text probe, if one is set, what the layout shows at topLeft.
    void probeText(const char* utf8, PangoLayout* layout, const CPoint& topLeft, const CRect* box);
    // Tells the text probe of a filled outline of text.
    void probeOutline(const CGraphicsPath& path, const CGraphicsTransform* transform);
    // Tells the text probe of a rectangle filled opaque.
    void probeCover(const CRect& rect, CDrawStyle style);

    cairo_surface_t* surface_;
    qxcairo::ContextPtr cr_;
    double scaleFactor_;
    qxcairo::LayoutPtr layout_;
    FontKey layoutFont_;
    int layoutAntialias_ = -1;
};
