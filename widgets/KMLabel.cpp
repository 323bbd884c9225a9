/*
 * Draws one-line captions as filled text paths with a stroked halo, and caches each rendered
 * caption as a pixel picture. drawLabel checks the text, then looks up a CaptionKey built from the
 * inputs that change the pixels. On a miss, renderCaption lays the path out with CaptionLayers and
 * renders its layers into a KMPixelPicture stored in the label's captions cache. When no picture
 * can be shown, the same CaptionLayers paints straight into the context. Without a text path, the
 * context's own string drawing is used. Painted records what the path-based routes leave set on
 * the context, so a cached or a direct draw ends in the same state.
 */
#include "widgets/KMLabel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// These are the halo colours: dark (black, alpha 18) for light text and light (white, alpha 7) for
// dark text.
constexpr CColor kDarkGlow(0, 0, 0, 18);
constexpr CColor kLightGlow(255, 255, 255, 7);

struct TextScan
{
    // printable turns false at the first character outside 32–126. descenders is true once any of
    // g, j, p, q or y appears.
    bool printable = true;
    bool descenders = false;
};

TextScan scanText(const char* text)
{
    TextScan scan;
    for (const char* c = text; *c; ++c) {
        const auto code = static_cast<unsigned char>(*c);
        // Any byte above 126 stops the scan, including each byte of a multi-byte UTF-8 character,
        // so such text draws nothing.
        if (code < 32 || code > 126)
            return {false, false};
        if (std::strchr("gjpqy", *c))
            scan.descenders = true;
    }
    return scan;
}

CHoriTxtAlign kitAlign(int align)
{
    // Only centre and right pass through. Every other value, unknown ones included, becomes left.
    if (align == kCenterText || align == kRightText)
        return static_cast<CHoriTxtAlign>(align);
    return kLeftText;
}

// Grown by `dx` left and right and `dy` above and below, each edge cut to whole pixels.
CRect glowRect(const CRect& box, double dx, double dy)
{
    // For example, a box at left 10, top 5, right 50, bottom 17 grown by dx 1.2 and dy 2 becomes
    // 8, 3, 51, 19, because trunc drops each fraction.
    return CRect(std::trunc(box.left - dx), std::trunc(box.top - dy), std::trunc(box.right + dx),
                 std::trunc(box.bottom + dy));
}

struct CaptionLayout
{
    // The box the glow is laid around, and the drawn width plus 2.
    CRect halo;
    // width is the path's bounding width plus 2. height is the bounding height unchanged.
    double width = 0;
    double height = 0;
};

CaptionLayout layOut(const CRect& rect, const CRect& bounds, const TextScan& scan, double fontSize, int align)
{
    const double w = bounds.getWidth() + 2;
    const double h = bounds.getHeight();
    // The box starts one pixel in from rect's left and is centred down on the path height. Its
    // right and bottom edges come from setWidth and setHeight.
    CRect box(rect.left + 1, rect.top + (rect.getHeight() - h) / 2, 0, 0);
    box.setWidth(w);
    box.setHeight(h);
    // Centring uses the widened width w, so the box's middle lines up with rect's middle.
    if (align == kCenterText)
        box.offset((rect.getWidth() - w) / 2, 0);
    // Text with descenders moves down by 8 % of the font size, for example 1 pixel at 12.5 points.
    if (scan.descenders)
        box.offset(0, 0.08 * fontSize);
    // The halo box grows by a tenth of the text height on each side and a sixth above and below. A
    // 12-high path grows by 1.2 and 2.
    return {glowRect(box, h / 10, h / 6), w, h};
}

// The strokes of a caption's halo and its fill, in the order they are drawn, each a layer of its
// own; every layer sets what it draws with.
class CaptionLayers
{
public:
    // outlinePath must not be null, because its bounding box is read first. The members are
    // initialised in declaration order, so layout reads path and haloColor reads outline and color
    // only after they are set.
    CaptionLayers(const CRect& rect, CGraphicsPath* outlinePath, const TextScan& scan, double fontSize,
                  CColor textColor, int align, int glow)
        : path(outlinePath),
          layout(layOut(rect, path->getBoundingBox(), scan, fontSize, align)),
          color(textColor),
          outline(glow == KMLabel::kGlowOutline),
          haloColor(outline ? kWhiteCColor : KMLabel::glowColor(glow, color)),
          shadowOffset(fontSize / 25)
    {
        // fill centres the path in the halo box. shadow does the same, shifted by fontSize / 25
        // right and down, which is 0.5 at 12.5 points.
        KMLabel::centerPathTransform(&fill, path, layout.halo, 0, 0);
        KMLabel::centerPathTransform(&shadow, path, CRect(layout.halo).offset(shadowOffset, shadowOffset), 0,
                                     0);
    }

    // Where the caption can leave ink: room for the widest glow stroke, the shadow's offset and
    // the antialiased edge around the halo's box.
    CRect inkBounds() const
    {
        // The margin is half the widest glow stroke (height / 4), plus the shadow offset, plus 1.
        // A 12-high caption at 12.5 points gets 1.5 + 0.5 + 1 = 3 on every side.
        const double margin = layout.height / 8 + std::abs(shadowOffset) + 1;
        return CRect(layout.halo).extend(margin, margin);
    }

    // The outline's one stroke, or the glow's four; then the fill.
    int count() const { return outline ? 2 : 5; }

    void paint(CDrawContext* context, int layer) const
    {
        // The last layer is the solid fill in the text colour, placed by the centring transform.
        // It is drawn last so it covers the inner half of every stroke.
        if (layer == count() - 1) {
            context->setLineStyle(kLineSolid);
            context->setFillColor(color);
            context->drawGraphicsPath(path, CDrawContext::kPathFilled, &fill);
            return;
        }
        context->setLineStyle(CLineStyle{CLineStyle::kLineCapButt, CLineStyle::kLineJoinRound, {}, 0});
        context->setFrameColor(haloColor);
        context->setLineWidth(strokeWidth(layer));
        // Outline strokes use the fill transform so they sit on the letters. Glow strokes use the
        // shadow transform, so they sit down and to the right.
        context->drawGraphicsPath(path, CDrawContext::kPathStroked, outline ? &fill : &shadow);
    }

    void paintAll(CDrawContext* context) const
    {
        for (int layer = 0; layer < count(); ++layer)
            paint(context, layer);
    }

    // What drawing the caption answers and leaves set on the context.
    KMLabel::Painted painted() const
    {
        // count() - 2 is the last stroke drawn, so lineWidth matches what the context holds after
        // paintAll. That is height / 10 in both modes.
        return {static_cast<float>(layout.width), strokeWidth(count() - 2), haloColor};
    }

private:
    // The glow's strokes narrow from a quarter to a tenth of the height, which makes a soft edge.
    double strokeWidth(int layer) const
    {
        // Glow layers 0 to 3 give height/4, /6, /8 and /10. A 12-high caption strokes 3, 2, 1.5
        // and 1.2 wide.
        return outline ? layout.height / 10 : layout.height / (layer + 2) * 0.5;
    }

    CGraphicsPath* path;
    CaptionLayout layout;
    CColor color;
    bool outline;
    CColor haloColor;
    double shadowOffset;
    CGraphicsTransform fill;
    CGraphicsTransform shadow;
};

}  // namespace

CColor KMLabel::glowColor(int glow, const CColor& textColor)
{
    // kGlowLight gives the light halo. kGlowDark, kGlowOutline and any unknown value give the dark
    // one.
    if (glow == kGlowLight)
        return kLightGlow;
    if (glow != kGlowAuto)
        return kDarkGlow;
    const int brightest = std::max({textColor.red, textColor.green, textColor.blue});
    const int darkest = std::min({textColor.red, textColor.green, textColor.blue});
    // Lightness is the mean of the largest and smallest channel. Text (200, 180, 60) gives (200 +
    // 60) / 2 = 130, which is above 126, so it gets the dark halo.
    return (brightest + darkest) / 2 > 126 ? kDarkGlow : kLightGlow;
}

void KMLabel::centerPathTransform(CGraphicsTransform* transform, CGraphicsPath* path, CRect rect, float dx,
                                  float dy)
{
    if (!transform || !path)
        return;
    const CRect box = path->getBoundingBox();
    // The offset puts the box's left edge at rect.left plus half the spare width. A box 30 wide at
    // x 2, in a rect 40 wide at x 10, gives 0 + 5 + 10 − 2 = 13.
    const double tx = dx + (rect.getWidth() - box.getWidth()) / 2 + rect.left - box.left;
    const double ty = dy + (rect.getHeight() - box.getHeight()) / 2 + rect.top - box.top;
    *transform = *transform * CGraphicsTransform().translate(tx, ty);
}

float KMLabel::drawLabel(CDrawContext* context, CRect rect, const char* text, CFontDesc* font, CColor color,
                         int align, int glow, bool, bool plain) const
{
    // A missing context or owner view, or null or empty text, draws nothing and answers 0.
    if (!context || !view || !text || !*text)
        return 0;
    const TextScan scan = scanText(text);
    if (!scan.printable)
        return 0;
    // This draw mode stays set on the context after the call.
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);

    // The cached picture is used only outside plain mode, and only when KMPixelPicture accepts
    // this context.
    if (!plain && KMPixelPicture::canShow(*context)) {
        const CPoint corner = rect.getTopLeft();
        // The key holds the text, font, colour, centring, glow, rect size, scale factor and the
        // corner's sub-pixel phase. A change in any of them misses the cache and renders a new
        // caption.
        CaptionKey key{text,
                       "",
                       0,
                       0,
                       color,
                       align == kCenterText,
                       glow,
                       rect.getWidth(),
                       rect.getHeight(),
                       context->getScaleFactor(),
                       KMPixelPicture::phase(*context, corner)};
        // Without a font, the font name stays empty and the size and style stay 0.
        if (font) {
            key.fontName = font->getName();
            key.fontSize = font->getSize();
            key.fontStyle = font->getStyle();
        }
        const Captions::Entry* caption = captions.find(key);
        if (!caption)
            caption = renderCaption(*context, key, rect, text, font);
        // After the picture is shown, the context is set as painting the layers would leave it.
        if (caption && caption->picture.show(*context, corner)) {
            context->setLineStyle(kLineSolid);
            context->setFillColor(color);
            context->setFrameColor(caption->value.frameColor);
            context->setLineWidth(caption->value.lineWidth);
            return caption->value.width;
        }
    }

    // Plain mode asks for no path, which leads to the string fallback below.
    auto path = ObjectRef<CGraphicsPath>::adopt(plain ? nullptr : context->createTextPath(font, text));
    if (!path) {
        context->setFontColor(color);
        context->setFont(font);
        context->drawString(text, rect, kitAlign(align), true);
        // The fallback answers 0, not the width of the drawn string.
        return 0;
    }
    // Without a font, the size is 0, so the descender shift and the shadow offset are both 0.
    const CaptionLayers layers(rect, path.get(), scan, font ? font->getSize() : 0, color, align, glow);
    layers.paintAll(context);
    return layers.painted().width;
}

const KMLabel::Captions::Entry* KMLabel::renderCaption(CDrawContext& context, const CaptionKey& key,
                                                       const CRect& rect, const char* text,
                                                       CFontDesc* font) const
{
    const auto path = ObjectRef<CGraphicsPath>::adopt(context.createTextPath(font, text));
    // When no path can be made, nothing is cached, and drawLabel goes on to its own path attempt.
    if (!path)
        return nullptr;
    const CaptionLayers layers(rect, path.get(), scanText(text), font ? font->getSize() : 0, key.color,
                               key.centred ? kCenterText : kLeftText, key.glow);
    // Each layer is painted by the same paint() the direct route uses, so the picture matches
    // direct drawing. inkBounds gives the area the picture must hold.
    KMPixelPicture picture =
        KMPixelPicture::render(context, rect.getTopLeft(), layers.inkBounds(), layers.count(),
                               [&](CDrawContext& offscreen, int layer) { layers.paint(&offscreen, layer); });
    // An empty picture is not cached, and drawLabel then paints the path itself.
    if (picture.isEmpty())
        return nullptr;
    return &captions.add({key, std::move(picture), layers.painted()});
}
