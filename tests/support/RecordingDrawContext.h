#pragma once
// A draw context that draws nothing and records every operation with the settings in force at
// the time: for tests of painting recipes (which colour, which line width, which path, which
// gradient stops), where pixels would only blur the question.
//
// Text is measured as `charWidth` × font size per byte, and createTextPath() answers a
// rectangle of that width from the cap line to the baseline (null when `textPaths` is off), so
// that layouts built on text sizes come out in round numbers.

#include "kit/CBitmap.h"
#include "kit/CDrawContext.h"
#include "kit/CGradient.h"
#include "kit/CView.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace qxtest {

class RecordingDrawContext : public CDrawContext
{
public:
    struct Call
    {
        // The operation's name: "drawLine", "drawRect", "drawString", "fillLinearGradient", ...
        std::string op;
        CRect rect;
        // Line ends, polygon corners, a baseline point, gradient start and end, radial centre and
        // origin offset, bitmap offset.
        std::vector<CPoint> points;
        // The CDrawStyle or PathDrawMode of the call.
        int32 style = 0;
        std::string text;
        CHoriTxtAlign align = kCenterText;
        double startDeg = 0;
        double endDeg = 0;
        CCoord radius = 0;
        float alpha = 1;
        bool evenOdd = false;
        CGraphicsPath::ElementList path;
        std::optional<CGraphicsTransform> pathTransform;
        CGradient::ColorStopList stops;

        CColor fillColor;
        CColor frameColor;
        CColor fontColor;
        CCoord lineWidth = 0;
        CLineStyle lineStyle;
        int32 drawMode = 0;
        float globalAlpha = 1;
        std::string fontName;
        CCoord fontSize = 0;
        int32 fontStyle = 0;
        CGraphicsTransform transform;
        CRect clip;
    };

    explicit RecordingDrawContext(const CRect& surface = CRect(0, 0, 1000, 1000)) : CDrawContext(surface) {}

    std::vector<Call> calls;
    double charWidth = 0.5;
    bool textPaths = true;

    // The calls named `op`, in order.
    std::vector<Call> callsOf(const std::string& op) const
    {
        std::vector<Call> found;
        for (const Call& call : calls) {
            if (call.op == op)
                found.push_back(call);
        }
        return found;
    }

    void drawLine(const CPoint& start, const CPoint& end) override
    {
        Call& c = record("drawLine");
        c.points = {start, end};
    }
    void drawPolygon(const std::vector<CPoint>& points, CDrawStyle style) override
    {
        Call& c = record("drawPolygon");
        c.points = points;
        c.style = style;
    }
    void drawRect(const CRect& rect, CDrawStyle style) override
    {
        Call& c = record("drawRect");
        c.rect = rect;
        c.style = style;
    }
    void drawEllipse(const CRect& rect, CDrawStyle style) override
    {
        Call& c = record("drawEllipse");
        c.rect = rect;
        c.style = style;
    }
    void drawArc(const CRect& rect, float startDeg, float endDeg, CDrawStyle style) override
    {
        Call& c = record("drawArc");
        c.rect = rect;
        c.startDeg = startDeg;
        c.endDeg = endDeg;
        c.style = style;
    }
    void clearRect(const CRect& rect) override { record("clearRect").rect = rect; }
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha) override
    {
        if (!bitmap)
            return;
        Call& c = record("drawBitmap");
        c.rect = dest;
        c.points = {offset};
        c.alpha = alpha;
    }
    void drawString(const char* utf8, const CRect& rect, CHoriTxtAlign align, bool) override
    {
        if (!utf8)
            return;
        Call& c = record("drawString");
        c.text = utf8;
        c.rect = rect;
        c.align = align;
    }
    void drawString(const char* utf8, const CPoint& baseline, bool) override
    {
        if (!utf8)
            return;
        Call& c = record("drawStringAt");
        c.text = utf8;
        c.points = {baseline};
    }
    CCoord getStringWidth(const char* utf8) override { return textWidth(getFont(), utf8); }
    CGraphicsPath* createTextPath(const CFontDesc* font, const char* utf8) override
    {
        if (!textPaths || !utf8 || !*utf8)
            return nullptr;
        auto* path = new CGraphicsPath;
        const CCoord size = font ? font->getSize() : 0;
        path->addRect(CRect(0, -0.7 * size, textWidth(font, utf8), 0));
        return path;
    }
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode,
                          const CGraphicsTransform* transform) override
    {
        if (!path)
            return;
        Call& c = recordPath("drawGraphicsPath", *path, transform);
        c.style = mode;
    }
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& start,
                            const CPoint& end, bool evenOdd, const CGraphicsTransform* transform) override
    {
        if (!path)
            return;
        Call& c = recordPath("fillLinearGradient", *path, transform);
        c.points = {start, end};
        c.stops = gradient.getColorStops();
        c.evenOdd = evenOdd;
    }
    void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& centre,
                            CCoord radius, const CPoint& originOffset, bool evenOdd,
                            const CGraphicsTransform* transform) override
    {
        if (!path)
            return;
        Call& c = recordPath("fillRadialGradient", *path, transform);
        c.points = {centre, originOffset};
        c.radius = radius;
        c.stops = gradient.getColorStops();
        c.evenOdd = evenOdd;
    }

private:
    CCoord textWidth(const CFontDesc* font, const char* utf8) const
    {
        return utf8 && font ? charWidth * font->getSize() * static_cast<double>(std::strlen(utf8)) : 0;
    }

    Call& record(const char* op)
    {
        Call c;
        c.op = op;
        c.fillColor = getFillColor();
        c.frameColor = getFrameColor();
        c.fontColor = getFontColor();
        c.lineWidth = getLineWidth();
        c.lineStyle = getLineStyle();
        c.drawMode = getDrawMode();
        c.globalAlpha = getGlobalAlpha();
        if (const CFontDesc* font = getFont()) {
            c.fontName = font->getName();
            c.fontSize = font->getSize();
            c.fontStyle = font->getStyle();
        }
        c.transform = getCurrentTransform();
        getClipRect(c.clip);
        calls.push_back(std::move(c));
        return calls.back();
    }

    Call& recordPath(const char* op, const CGraphicsPath& path, const CGraphicsTransform* transform)
    {
        Call& c = record(op);
        c.path = path.getElements();
        c.rect = path.getBoundingBox();
        if (transform)
            c.pathTransform = *transform;
        return c;
    }
};

// Where a label's text starts: the origin under the transform of the last path `view` draws, or
// (0, 0) when that path has none.
inline CPoint textOrigin(CView* view)
{
    RecordingDrawContext context;
    view->draw(&context);
    const auto paths = context.callsOf("drawGraphicsPath");
    if (paths.empty() || !paths.back().pathTransform)
        return {};
    return paths.back().pathTransform->transformed(CPoint(0, 0));
}

}  // namespace qxtest
