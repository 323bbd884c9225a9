#include "panels/notices/CrashNotice.h"

#include "device/model/SharedState.h"
#include "kit/CDrawContext.h"
#include "kit/CFontDesc.h"

namespace {

constexpr double kBandTop = 0.05;
constexpr double kBandHeight = 0.10;

ObjectRef<CFontDesc> arial(double size)
{
    return ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", size));
}

}  // namespace

CrashNotice::CrashNotice(const CRect& size, IControlListener* owner, long controlTag, float scale,
                         const char* logFolder)
    : KMControl(size, owner, controlTag, scale),
      logLine(logFolder && logFolder[0] ? std::string(kNotCopied) + logFolder + "." : kCopied)
{}

CRect CrashNotice::closeRect() const
{
    return getSmallerRect(getViewSize(), 0.2, 0.1, kAnchorCentre);
}

void CrashNotice::afterAttached()
{
    smallFont = arial(getHeight() / 20);
    largeFont = arial(getHeight() / 15);
}

float CrashNotice::drawImage(CDrawContext* context)
{
    const CRect v = getViewSize();
    context->setFillColor(alpha(kBlackCColor, 0.85));
    context->drawRect(v, kDrawFilled);
    context->setFontColor(kWhiteCColor);

    const double bandH = v.getHeight() * kBandHeight;
    const auto band = [&](int n) {
        const double top = v.top + v.getHeight() * kBandTop + n * bandH;
        return CRect(v.left, top, v.right, top + bandH);
    };
    const std::pair<const char*, CFontDesc*> lines[] = {
        {kTitle, largeFont.get()}, {logLine.c_str(), smallFont.get()}, {kRequest, smallFont.get()}};
    int n = 0;
    for (const auto& [text, font] : lines) {
        if (font)
            context->setFont(font);
        context->drawString(text, band(n++), kCenterText);
    }

    const CRect button = closeRect();
    const CColor red = overClose ? cb(kRedCColor, kWhiteCColor, 0.3) : kRedCColor;
    makeFlushButton(context, button, effectiveScale, effectiveScale, red, false);
    if (smallFont)
        context->setFont(smallFont.get());
    context->setFontColor(kWhiteCColor);
    context->drawString("Close", button, kCenterText);
    return 0;
}

void CrashNotice::closeIfInside(const CPoint& where) const
{
    if (closeRect().pointInside(where))
        qxuf.removeCrashNotice = true;
}

CMouseEventResult CrashNotice::onMouseDown(CPoint& where, const CButtonState&)
{
    closeIfInside(where);
    return kMouseEventHandled;
}

CMouseEventResult CrashNotice::onMouseUp(CPoint& where, const CButtonState&)
{
    closeIfInside(where);
    return kMouseEventHandled;
}

CMouseEventResult CrashNotice::onMouseMoved(CPoint& where, const CButtonState&)
{
    const bool over = closeRect().pointInside(where);
    if (over != overClose) {
        overClose = over;
        invalid();
    }
    return kMouseEventHandled;
}
