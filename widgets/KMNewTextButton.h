#pragma once
// The flat captioned buttons: KMNewTextButton, and its beauty and flashing kin. Press, latch,
// radio, touch, listener, help, tooltips, press flash and fade are KMButton's.
//
// KMNewTextButton. A rounded body, one scale pixel in from the edges, in the on colour while on
// (and while a push button has the pointer over it), else in the off colour, turning toward the
// press colour with the fade. With the default off colour, fully transparent white, a button that
// is off draws no body until a press starts the fade. The caption, at most 127 characters, is
// centred in the view made `captionMargin` smaller about its centre, half transparent while the
// button is not active.
//
// KMBeautyButton. A soft shadow, a body one scale pixel lower and two narrower, a banded bevel and
// a glass, all on whole frame pixels: dark grey while off (a little brighter under the pointer),
// grey while on, fading toward white after a press. The whole look is drawn by the hover-frame
// hook, so it lies over the rest.
//
// KMNewFlashingTextButton. Toggles at a left press and, while on, blinks between its body colour
// and its flash colour every 500 ms, starting lit. With `listenerMayClose` it closes its edit
// bracket first and touches nothing once the listener has run.

#include "kit/CVSTGUITimer.h"
#include "kit/ObjectRef.h"
#include "widgets/KMButton.h"
#include "widgets/KMLabel.h"
#include "widgets/KMMeterTimer.h"
#include "widgets/KMMixins.h"

#include <cstddef>

class KMNewTextButton : public KMButton, public KMLabel, public KMFontExt, public KMMeterTimer
{
public:
    static constexpr std::size_t kCaptionSize = 128;

    // The caption is also the tooltip's title.
    KMNewTextButton(const CRect& rect, IControlListener* listener, long tag, const char* caption, float scale,
                    KMTipMan* tipManager, float fontSize);
    KMNewTextButton(const KMNewTextButton& other);

    CView* newCopy() const override { return new KMNewTextButton(*this); }

    // The first `len` characters (all with a negative len) become the caption, cut to 127; nothing
    // happens for null or when they are the caption already.
    void setText(const char* text, int len = -1);
    const char* getText() const { return caption; }
    void setFontColor(const CColor& color) { changeAndRedraw(captionColor, color); }
    void setRadius(float radius) { changeAndRedraw(cornerRadius, radius); }

    // The body under the caption, in `rect`.
    virtual void drawButton(CDrawContext* context, CRect rect);
    void drawView(CDrawContext* context, CRect rect) override;
    void setupFont() override { KMFontExt::setupFont(); }

    // The alignment handed to the label renderer: 1 centred.
    int32 captionAlign = 1;
    // The caption's rectangle is the given one scaled by 1 - captionMargin about its centre.
    float captionMargin = 0;
    CColor captionColor{255, 255, 255, 255};

protected:
    // The caption in `rect` made `captionMargin` smaller, when there is one and a font.
    void drawCaption(CDrawContext* context, const CRect& rect, CColor color);
    void startPendingFade();

    char caption[kCaptionSize] = {};
};

class KMBeautyButton : public KMNewTextButton
{
public:
    KMBeautyButton(const CRect& rect, IControlListener* listener, long tag, const char* caption, float scale,
                   KMTipMan* tipManager, float fontSize);

    CView* newCopy() const override { return new KMBeautyButton(*this); }

    void drawControlFrame(CDrawContext* context) override;
    void drawView(CDrawContext* context, CRect rect) override;

    // Alphas of the light and the dark edge of the bevel, and a factor of its width.
    float shadeDarkAlpha = 0.25f;
    float shadeLightAlpha = 0.1f;
    float bevelScale = 1.0f;

private:
    // `r`, in the view's coordinates, with its edges on whole pixels of the frame.
    CRect onFramePixels(const CRect& r) const;
};

class KMNewFlashingTextButton : public KMNewTextButton
{
public:
    KMNewFlashingTextButton(const CRect& rect, IControlListener* listener, long tag, const char* caption,
                            float scale, CColor captionColor, CColor bodyColor, CColor flashColor,
                            float fontSize, KMTipMan* tipManager);
    KMNewFlashingTextButton(const KMNewFlashingTextButton& other);
    ~KMNewFlashingTextButton() override;

    CView* newCopy() const override { return new KMNewFlashingTextButton(*this); }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    // The blink timer's ticks; nothing is passed on.
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    void drawButton(CDrawContext* context, CRect rect) override;

    ObjectRef<CVSTGUITimer> blinkTimer;
    bool blinkOn = false;
};
