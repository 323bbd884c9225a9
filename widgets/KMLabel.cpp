#include "widgets/KMLabel.h"

#include "kit/ObjectRef.h"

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

    auto path = ObjectRef<CGraphicsPath>::adopt(plain ? nullptr : context->createTextPath(font, text));
    if (!path) {
        context->setFontColor(color);
        context->setFont(font);
        context->drawString(text, rect, kitAlign(align), true);
        return 0;
    }

    const CRect bounds = path->getBoundingBox();
    const double w = bounds.getWidth() + 2;
    const double h = bounds.getHeight();
    const double fontSize = font ? font->getSize() : 0;
    CRect box(rect.left + 1, rect.top + (rect.getHeight() - h) / 2, 0, 0);
    box.setWidth(w);
    box.setHeight(h);
    if (align == kCenterText)
        box.offset((rect.getWidth() - w) / 2, 0);
    if (scan.descenders)
        box.offset(0, 0.08 * fontSize);

    const CRect halo = glowRect(box, h / 10, h / 6);
    CGraphicsTransform fill;
    centerPathTransform(&fill, path.get(), halo, 0, 0);
    CGraphicsTransform shadow;
    const double shadowOffset = fontSize / 25;
    centerPathTransform(&shadow, path.get(), CRect(halo).offset(shadowOffset, shadowOffset), 0, 0);

    context->setLineStyle(CLineStyle{CLineStyle::kLineCapButt, CLineStyle::kLineJoinRound, {}, 0});
    if (glow == kGlowOutline) {
        context->setLineWidth(h / 10);
        context->setFrameColor(kWhiteCColor);
        context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked, &fill);
    } else {
        context->setFrameColor(glowColor(glow, color));
        // Four strokes narrowing from a quarter to a tenth of the height make a soft edge.
        for (int j = 2; j <= 5; ++j) {
            context->setLineWidth(h / j * 0.5);
            context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked, &shadow);
        }
    }
    context->setLineStyle(kLineSolid);
    context->setFillColor(color);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled, &fill);
    return static_cast<float>(w);
}
