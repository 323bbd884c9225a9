#pragma once
// The about box: over the whole window, the product's logo lettering, the editor's version and two
// credit lines on black. Any click tells the listener ('abt'), which removes the box; its font
// follows every rescale of the window.

#include "kit/ObjectRef.h"
#include "widgets/KMControl.h"
#include "widgets/KMLabel.h"

class CFontDesc;
class SVGPathView;

class AboutBox : public KMControl, public KMLabel
{
public:
    static constexpr const char* kCredit = "Designed and developed by the Quexo team";
    static constexpr const char* kThanks = "Thanks to every musician who sent us a bug report or an idea";

    AboutBox(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
             SVGPathView* artwork = nullptr);
    CView* newCopy() const override { return new AboutBox(*this); }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void afterAttached() override { setFont(); }
    void afterResize() override { setFont(); }
    float drawImage(CDrawContext* context) override;

    CFontDesc* getFont() const { return font.get(); }

private:
    void setFont();

    SVGPathView* artwork;
    ObjectRef<CFontDesc> font;
};
