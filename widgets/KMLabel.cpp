#include "widgets/KMLabel.h"

#include "kit/COffscreenContext.h"
#include "kit/CView.h"
#include "kit/TextProbe.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr CColor kDarkGlow(0, 0, 0, 18);
constexpr CColor kLightGlow(255, 255, 255, 7);

struct TextScan
{
    bool printable = true;
    bool descenders = false;
};

TextScan scanText(const char* text)
{
    TextScan scan;
    for (const char* c = text; *c; ++c) {
        const auto code = static_cast<unsigned char>(*c);
        if (code < 32 || code > 126)
            return {false, false};
        if (std::strchr("gjpqy", *c))
            scan.descenders = true;
    }
    return scan;
}

CHoriTxtAlign kitAlign(int align)
{
    if (align == kCenterText || align == kRightText)
        return static_cast<CHoriTxtAlign>(align);
    return kLeftText;
}

// Grown by `dx` left and right and `dy` above and below, each edge cut to whole pixels.
CRect glowRect(const CRect& box, double dx, double dy)
{
    return CRect(std::trunc(box.left - dx), std::trunc(box.top - dy), std::trunc(box.right + dx),
                 std::trunc(box.bottom + dy));
}

struct CaptionLayout
{
    // The box the glow is laid around, and the drawn width plus 2.
    CRect halo;
    double width = 0;
    double height = 0;
};

CaptionLayout layOut(const CRect& rect, const CRect& bounds, const TextScan& scan, double fontSize, int align)
{
    const double w = bounds.getWidth() + 2;
    const double h = bounds.getHeight();
    CRect box(rect.left + 1, rect.top + (rect.getHeight() - h) / 2, 0, 0);
    box.setWidth(w);
    box.setHeight(h);
    if (align == kCenterText)
        box.offset((rect.getWidth() - w) / 2, 0);
    if (scan.descenders)
        box.offset(0, 0.08 * fontSize);
    return {glowRect(box, h / 10, h / 6), w, h};
}

struct CaptionPaint
{
    float width = 0;
    CCoord lineWidth = 0;
    CColor frameColor;
};

CaptionPaint paintCaption(CDrawContext* context, const CRect& rect, CGraphicsPath* path, const TextScan& scan,
                          double fontSize, CColor color, int align, int glow)
{
    const CaptionLayout layout = layOut(rect, path->getBoundingBox(), scan, fontSize, align);
    const double h = layout.height;
    CGraphicsTransform fill;
    KMLabel::centerPathTransform(&fill, path, layout.halo, 0, 0);
    CGraphicsTransform shadow;
    const double shadowOffset = fontSize / 25;
    KMLabel::centerPathTransform(&shadow, path, CRect(layout.halo).offset(shadowOffset, shadowOffset), 0, 0);

    context->setLineStyle(CLineStyle{CLineStyle::kLineCapButt, CLineStyle::kLineJoinRound, {}, 0});
    if (glow == KMLabel::kGlowOutline) {
        context->setLineWidth(h / 10);
        context->setFrameColor(kWhiteCColor);
        context->drawGraphicsPath(path, CDrawContext::kPathStroked, &fill);
    } else {
        context->setFrameColor(KMLabel::glowColor(glow, color));
        // Four strokes narrowing from a quarter to a tenth of the height make a soft edge.
        for (int j = 2; j <= 5; ++j) {
            context->setLineWidth(h / j * 0.5);
            context->drawGraphicsPath(path, CDrawContext::kPathStroked, &shadow);
        }
    }
    context->setLineStyle(kLineSolid);
    context->setFillColor(color);
    context->drawGraphicsPath(path, CDrawContext::kPathFilled, &fill);
    return {static_cast<float>(layout.width), context->getLineWidth(), context->getFrameColor()};
}

// A bitmap shows the same pixels as the path only when it lands on whole device pixels at full
// strength; the text probe must see every caption where it is drawn.
bool canComposite(const CDrawContext& context)
{
    const CGraphicsTransform& t = context.getCurrentTransform();
    if (!context.drawsPixels() || TextProbe::current() || context.getGlobalAlpha() != 1 ||
        !(context.getScaleFactor() > 0) || t.m11 != 1 || t.m22 != 1 || t.m12 != 0 || t.m21 != 0)
        return false;
    // A clip edge inside a pixel would cut each stroke on its own.
    const CRect& clip = context.getSurfaceClip();
    const double s = context.getScaleFactor();
    const auto whole = [s](CCoord edge) { return edge * s == std::round(edge * s); };
    return whole(clip.left) && whole(clip.top) && whole(clip.right) && whole(clip.bottom);
}

// The device pixel holding the rectangle's corner.
CPoint cornerPixel(const CDrawContext& context, const CRect& rect)
{
    const CGraphicsTransform& t = context.getCurrentTransform();
    const double s = context.getScaleFactor();
    return {std::floor((rect.left + t.dx) * s), std::floor((rect.top + t.dy) * s)};
}

}  // namespace

CColor KMLabel::glowColor(int glow, const CColor& textColor)
{
    if (glow == kGlowLight)
        return kLightGlow;
    if (glow != kGlowAuto)
        return kDarkGlow;
    const int brightest = std::max({textColor.red, textColor.green, textColor.blue});
    const int darkest = std::min({textColor.red, textColor.green, textColor.blue});
    return (brightest + darkest) / 2 > 126 ? kDarkGlow : kLightGlow;
}

void KMLabel::centerPathTransform(CGraphicsTransform* transform, CGraphicsPath* path, CRect rect, float dx,
                                  float dy)
{
    if (!transform || !path)
        return;
    const CRect box = path->getBoundingBox();
    const double tx = dx + (rect.getWidth() - box.getWidth()) / 2 + rect.left - box.left;
    const double ty = dy + (rect.getHeight() - box.getHeight()) / 2 + rect.top - box.top;
    *transform = *transform * CGraphicsTransform().translate(tx, ty);
}

float KMLabel::drawLabel(CDrawContext* context, CRect rect, const char* text, CFontDesc* font, CColor color,
                         int align, int glow, bool, bool plain) const
{
    if (!context || !view || !text || !*text)
        return 0;
    const TextScan scan = scanText(text);
    if (!scan.printable)
        return 0;
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);

    if (!plain && canComposite(*context)) {
        const CGraphicsTransform& t = context->getCurrentTransform();
        const double s = context->getScaleFactor();
        const CPoint corner((rect.left + t.dx) * s, (rect.top + t.dy) * s);
        CaptionKey key{text,
                       "",
                       0,
                       0,
                       color,
                       align == kCenterText,
                       glow,
                       rect.getWidth(),
                       rect.getHeight(),
                       s,
                       corner - cornerPixel(*context, rect)};
        if (font) {
            key.fontName = font->getName();
            key.fontSize = font->getSize();
            key.fontStyle = font->getStyle();
        }
        if (const Caption* caption = cachedCaption(context, key, rect, text, font)) {
            const CPoint origin = cornerPixel(*context, rect);
            CRect dest(caption->pixels);
            dest.offset(origin.x, origin.y);
            dest = CRect(dest.left / s - t.dx, dest.top / s - t.dy, dest.right / s - t.dx,
                         dest.bottom / s - t.dy);
            context->drawBitmap(caption->image.get(), dest);
            context->setLineStyle(kLineSolid);
            context->setFillColor(color);
            context->setFrameColor(caption->frameColor);
            context->setLineWidth(caption->lineWidth);
            return caption->width;
        }
    }

    auto path = ObjectRef<CGraphicsPath>::adopt(plain ? nullptr : context->createTextPath(font, text));
    if (!path) {
        context->setFontColor(color);
        context->setFont(font);
        context->drawString(text, rect, kitAlign(align), true);
        return 0;
    }
    const double fontSize = font ? font->getSize() : 0;
    return paintCaption(context, rect, path.get(), scan, fontSize, color, align, glow).width;
}

const KMLabel::Caption* KMLabel::cachedCaption(CDrawContext* context, const CaptionKey& key,
                                               const CRect& rect, const char* text, CFontDesc* font) const
{
    const auto hit =
        std::find_if(captions.begin(), captions.end(), [&](const Caption& c) { return c.key == key; });
    if (hit != captions.end()) {
        std::rotate(captions.begin(), hit, hit + 1);
        return &captions.front();
    }

    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createTextPath(font, text));
    if (!path)
        return nullptr;
    const TextScan scan = scanText(text);
    const double fontSize = font ? font->getSize() : 0;
    const CaptionLayout layout =
        layOut(rect, path->getBoundingBox(), scan, fontSize, key.centred ? kCenterText : kLeftText);
    // Room for the widest glow stroke, the shadow's offset and the antialiased edge.
    const double margin = layout.height / 8 + std::abs(fontSize / 25) + 1;
    const CRect ink = CRect(layout.halo).extend(margin, margin);

    const CGraphicsTransform& t = context->getCurrentTransform();
    const double s = key.scale;
    const CPoint origin = cornerPixel(*context, rect);
    const CRect pixels(
        std::floor((ink.left + t.dx) * s) - origin.x, std::floor((ink.top + t.dy) * s) - origin.y,
        std::ceil((ink.right + t.dx) * s) - origin.x, std::ceil((ink.bottom + t.dy) * s) - origin.y);
    const auto offscreen = ObjectRef<COffscreenContext>::adopt(
        COffscreenContext::create(view->getFrame(), pixels.getWidth() / s, pixels.getHeight() / s, s));
    if (!offscreen)
        return nullptr;
    offscreen->beginDraw();
    offscreen->setDrawMode(kAntiAliasing | kNonIntegralMode);
    CaptionPaint paint;
    {
        const CDrawContext::Transform shift(
            *offscreen, CGraphicsTransform().translate(t.dx - (origin.x + pixels.left) / s,
                                                       t.dy - (origin.y + pixels.top) / s));
        paint = paintCaption(offscreen.get(), rect, path.get(), scan, fontSize, key.color,
                             key.centred ? kCenterText : kLeftText, key.glow);
    }
    offscreen->endDraw();

    captions.insert(captions.begin(), Caption{key, ObjectRef<CBitmap>(offscreen->getBitmap()), pixels,
                                              paint.width, paint.lineWidth, paint.frameColor});
    if (captions.size() > kCaptionsKept)
        captions.pop_back();
    return &captions.front();
}
