#pragma once
// What views draw through: colours, line and text settings, clipping and transforms, and the
// drawing operations. A back end implements the operations; this class keeps the state.
//
// Coordinates are those of the current transform, which containers push so that each view draws
// in its parent's coordinates. The clip is an upright rectangle on the surface; setClipRect()
// replaces it (limited to the surface) and getClipRect() answers in current coordinates.
// The global alpha multiplies everything drawn, colours, gradients, text and bitmaps alike.
// saveGlobalState() and restoreGlobalState() bracket every setting, the transform and the clip.
//
// Paths are drawn through the transform handed to the call on top of the current one, but line
// widths and gradient points are in current coordinates: a stroke keeps its width whatever the
// path's transform scales, and a gradient stays where the caller put it. Arc angles are in
// degrees, 0 at three o'clock, growing clockwise. Null paths, bitmaps and texts draw nothing.

#include "kit/CBaseObject.h"
#include "kit/CColor.h"
#include "kit/CFontDesc.h"
#include "kit/CGraphicsPath.h"
#include "kit/CGraphicsTransform.h"
#include "kit/CLineStyle.h"
#include "kit/CRect.h"
#include "kit/ObjectRef.h"

#include <cstdint>
#include <vector>

class CBitmap;
class CGradient;

enum CDrawModeFlags : int32 {
    kAliasing = 0,
    kAntiAliasing = 1 << 0,
    // Without it, rectangles, lines, ellipses and polygons snap to whole pixels (strokes of odd
    // whole widths to pixel centres).
    kNonIntegralMode = 1 << 1,
};

enum CDrawStyle : int32 { kDrawStroked = 0, kDrawFilled, kDrawFilledAndStroked };

enum CHoriTxtAlign : int32 { kLeftText = 0, kCenterText, kRightText };

class CDrawContext : public CBaseObject
{
public:
    enum PathDrawMode : int32 { kPathFilled = 0, kPathFilledEvenOdd = 1, kPathStroked = 2 };

    // Keeps the current transform for the lifetime of the object, concatenated with `t`.
    class Transform
    {
    public:
        Transform(CDrawContext& context, const CGraphicsTransform& t) : context_(context)
        {
            context_.pushTransform(t);
        }
        ~Transform() { context_.popTransform(); }
        Transform(const Transform&) = delete;
        Transform& operator=(const Transform&) = delete;

    private:
        CDrawContext& context_;
    };

    // Keeps every setting of the context, the clip included, for the lifetime of the object.
    class GlobalState
    {
    public:
        explicit GlobalState(CDrawContext& context) : context_(context) { context_.saveGlobalState(); }
        ~GlobalState() { context_.restoreGlobalState(); }
        GlobalState(const GlobalState&) = delete;
        GlobalState& operator=(const GlobalState&) = delete;

    private:
        CDrawContext& context_;
    };

    // `surfaceRect` is what the context draws on, in surface coordinates, usually (0, 0, w, h).
    explicit CDrawContext(const CRect& surfaceRect);
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    const CRect& getSurfaceRect() const { return surfaceRect_; }

    void setFillColor(const CColor& color) { state_.fillColor = color; }
    const CColor& getFillColor() const { return state_.fillColor; }
    void setFrameColor(const CColor& color) { state_.frameColor = color; }
    const CColor& getFrameColor() const { return state_.frameColor; }
    void setFontColor(const CColor& color) { state_.fontColor = color; }
    const CColor& getFontColor() const { return state_.fontColor; }
    void setLineWidth(CCoord width) { state_.lineWidth = width; }
    CCoord getLineWidth() const { return state_.lineWidth; }
    void setLineStyle(const CLineStyle& style) { state_.lineStyle = style; }
    const CLineStyle& getLineStyle() const { return state_.lineStyle; }
    void setDrawMode(int32 modeFlags) { state_.drawMode = modeFlags; }
    int32 getDrawMode() const { return state_.drawMode; }
    // The context keeps a reference; null keeps the current font.
    void setFont(CFontDesc* font);
    CFontDesc* getFont() const { return state_.font.get(); }
    // Clamped to [0, 1].
    void setGlobalAlpha(float alpha);
    float getGlobalAlpha() const { return state_.globalAlpha; }

    void saveGlobalState();
    // Without a matching save it changes nothing.
    void restoreGlobalState();

    void setClipRect(const CRect& clip);
    CRect& getClipRect(CRect& clip) const;
    void resetClipRect();
    // The clip in surface coordinates.
    const CRect& getSurfaceClip() const { return state_.clip; }

    // The current transform becomes current * t, so t applies first.
    void pushTransform(const CGraphicsTransform& t);
    // Without a matching push it changes nothing.
    void popTransform();
    const CGraphicsTransform& getCurrentTransform() const { return state_.transform; }
    // Device pixels per unit of surface coordinates.
    virtual double getScaleFactor() const { return 1.0; }
    // Whether the drawing ends as device pixels, so that a bitmap rendered beforehand can stand in.
    virtual bool drawsPixels() const { return false; }
    // The surface's device pixels in `area` (whole device pixels from the surface's top left),
    // row by row, each premultiplied ARGB. False, leaving `pixels` alone, where the surface keeps
    // no pixels to read back or `area` does not lie wholly on it.
    virtual bool readPixels(const CRect& /*area*/, std::vector<std::uint32_t>& /*pixels*/) const
    {
        return false;
    }
    // Puts pixels laid out as readPixels gives them back into `area`, past the clip and the
    // global alpha; false, changing nothing, where readPixels could not read `area`.
    virtual bool writePixels(const CRect& /*area*/, const std::vector<std::uint32_t>& /*pixels*/)
    {
        return false;
    }

    virtual void drawLine(const CPoint& start, const CPoint& end) = 0;
    virtual void drawPolygon(const std::vector<CPoint>& points, CDrawStyle style = kDrawStroked) = 0;
    virtual void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked) = 0;
    virtual void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked) = 0;
    // Stroked: the arc alone, from startDeg clockwise to endDeg. Filled: the pie slice.
    virtual void drawArc(const CRect& rect, float startDeg, float endDeg,
                         CDrawStyle style = kDrawStroked) = 0;
    // Makes the rectangle fully transparent.
    virtual void clearRect(const CRect& rect) = 0;
    // The part of the bitmap from `offset` onwards, unscaled, inside `dest`.
    virtual void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(),
                            float alpha = 1.0f) = 0;

    // One line of UTF-8 text, centred vertically in `rect` by the font's ascent and descent.
    virtual void drawString(const char* utf8, const CRect& rect, CHoriTxtAlign align = kCenterText,
                            bool antialias = true) = 0;
    // One line of UTF-8 text starting at x with its baseline at y.
    virtual void drawString(const char* utf8, const CPoint& baseline, bool antialias = true) = 0;
    virtual CCoord getStringWidth(const char* utf8) = 0;

    // A new empty path; the caller owns the one reference.
    CGraphicsPath* createGraphicsPath() { return new CGraphicsPath; }
    // The outlines of a text, its first baseline at y = 0 and starting at x = 0; null when the
    // text cannot be laid out. The caller owns the one reference.
    virtual CGraphicsPath* createTextPath(const CFontDesc* font, const char* utf8) = 0;
    // Filled with the fill colour or stroked with the frame colour, line width and style.
    virtual void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                                  const CGraphicsTransform* transform = nullptr) = 0;
    virtual void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& start,
                                    const CPoint& end, bool evenOdd = false,
                                    const CGraphicsTransform* transform = nullptr) = 0;
    // The gradient runs from the focus (centre + originOffset) out to the circle around centre.
    virtual void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& centre,
                                    CCoord radius, const CPoint& originOffset = CPoint(),
                                    bool evenOdd = false, const CGraphicsTransform* transform = nullptr) = 0;

private:
    struct State
    {
        CColor fillColor = kWhiteCColor;
        CColor frameColor = kBlackCColor;
        CColor fontColor = kBlackCColor;
        CCoord lineWidth = 1;
        CLineStyle lineStyle;
        int32 drawMode = kAntiAliasing;
        // Each saved state holds its own reference.
        ObjectRef<CFontDesc> font;
        float globalAlpha = 1;
        CRect clip;
        CGraphicsTransform transform;
    };

    CRect surfaceRect_;
    State state_;
    std::vector<State> savedStates_;
    std::vector<CGraphicsTransform> savedTransforms_;
};
