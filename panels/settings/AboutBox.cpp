/*
 * Draws the about box in a single pass and turns any click into a value change for its listener.
 * The font is made once and resized to 10 pixels times the scale whenever the box is attached or
 * resized. drawImage also makes it lazily if it is still missing.
 */
#include "panels/settings/AboutBox.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/firmware/FirmwareVersions.h"
#include "kit/CDrawContext.h"
#include "kit/CFontDesc.h"
#include "widgets/KMDrawTools.h"

namespace {
constexpr CColor kWhite{255, 255, 255, 255};
using T = KMDrawTools;
}  // namespace

AboutBox::AboutBox(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
                   SVGPathView* catalogue)
    : KMControl(size, owner, controlTag, uiScale), artwork(catalogue)
{
    // Points the label helper at this control so drawLabel has a view to draw in.
    KMLabel::view = this;
}

void AboutBox::setFont()
{
    // The font is created only once; later calls just resize and restyle it for the current scale.
    if (!font)
        font = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial"));
    font->setSize(10 * effectiveScale);
    font->setStyle(kNormalFace);
}

CMouseEventResult AboutBox::onMouseDown(CPoint&, const CButtonState&)
{
    valueChanged();
    return kMouseEventHandled;
}

// Layout over the view: a black fill, the logo in a centred 30% square, the version on a top strip
// 7% high, the credit line on that strip moved down 62% of the height, and the thanks in the
// bottom 30%. Returns 0.
float AboutBox::drawImage(CDrawContext* context)
{
    const CRect r = getViewSize();
    context->setFillColor(CColor(0, 0, 0, 255));
    context->drawRect(r, kDrawFilled);

    // The artwork defaults to null, and then the logo is skipped.
    if (artwork) {
        const CRect logo = T::getSmallerRect(r, 0.3, 0.3, kAnchorCentre, false, -0.4);
        context->setLineWidth(0.7 * effectiveScale);
        artwork->get<SVG_ABOUT>().draw(context, logo, KMPathContainer::kAlignCentre, CColor(255, 255, 255, 0),
                                       true, KMPathContainer::kOwnColours);
    }
    if (!font)
        setFont();
    CRect line = T::getSmallerRect(r, 0.98, 0.07, kAnchorTop);
    char version[64];
    getSoftVersionString(version, sizeof version);
    drawLabel(context, line, version, font.get(), kWhite, 0, kGlowAuto, false, false);

    context->setFont(font.get());
    context->setFontColor(kWhite);
    // For example, at a height of 400 the top strip of 0 to 28 moves to 248 to 276.
    line.offset(0, 0.62 * r.getHeight());
    context->drawString(kCredit, line, kCenterText, true);
    context->drawString(kThanks, T::getSmallerRect(r, 0.9, 0.3, kAnchorBottom), kCenterText, true);
    return 0;
}
