#pragma once
// Buttons that draw a fixed glyph in code: window marks (close, advanced settings, minimise,
// maximise), settings, automatic selection, keep on top, LED, firmware update, a triangle and the
// manual.
//
// Each fixes its tooltip texts and button mode when built and paints its glyph in drawImage(),
// into a fresh path of the context; nothing is drawn when no path can be made. Glyphs are
// stroked at the effective scale.
//
// The four window marks react only in the largest 1.2 : 1 rectangle at the top right of their
// view (`hitRect`, the view's mouseable area, renewed on every resize). Leaving the view while
// still inside it keeps the hover and the tooltip.

#include "widgets/KMButton.h"

// The common part of the four window marks: the hit rectangle and its exit rule.
class KMCornerButton : public KMButton
{
public:
    KMCornerButton(const CRect& rect, IControlListener* listener, long tag, float scale, KMTipMan* tipManager,
                   const char* tipText);

    const CRect& getHitRect() const { return hitRect; }

    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

    // KMExt
    void afterAttached() override;
    void afterResize() override;

protected:
    // The flush hover face over the hit rectangle, in `color`.
    void drawFlushHitRect(CDrawContext* context, const CColor& color) const;

    CRect hitRect;
};

class KMCloseButton : public KMCornerButton
{
public:
    KMCloseButton(const CRect& rect, IControlListener* listener, long tag, float scale, KMTipMan* tipManager);
    CView* newCopy() const override { return new KMCloseButton(*this); }
    // Red while the pointer is over it.
    void drawOverlay(CDrawContext* context) override;
    float drawImage(CDrawContext* context) override;
};

class KMDotDotDot : public KMCornerButton
{
public:
    KMDotDotDot(const CRect& rect, IControlListener* listener, long tag, float scale, KMTipMan* tipManager);
    CView* newCopy() const override { return new KMDotDotDot(*this); }
    float drawImage(CDrawContext* context) override;
};

class KMMinimizeButton : public KMCornerButton
{
public:
    KMMinimizeButton(const CRect& rect, IControlListener* listener, long tag, float scale,
                     KMTipMan* tipManager);
    CView* newCopy() const override { return new KMMinimizeButton(*this); }
    void drawOverlay(CDrawContext* context) override;
    float drawImage(CDrawContext* context) override;
};

class KMMaximizeButton : public KMCornerButton
{
public:
    KMMaximizeButton(const CRect& rect, IControlListener* listener, long tag, float scale,
                     KMTipMan* tipManager);
    CView* newCopy() const override { return new KMMaximizeButton(*this); }
    void drawOverlay(CDrawContext* context) override;
    float drawImage(CDrawContext* context) override;
};

// A toggle; lit while on or under the pointer.
class KMSettingsButton : public KMButton
{
public:
    KMSettingsButton(const CRect& rect, IControlListener* listener, long tag, float scale,
                     KMTipMan* tipManager);
    CView* newCopy() const override { return new KMSettingsButton(*this); }
    float drawImage(CDrawContext* context) override;
};

// A latching push button; the glyph takes the on colour above 0.5 (brighter above 0.7 and under
// the pointer) and swells while pressed. It comes with its colours: a warm white when on, white
// at 20 % when off.
class KMAutoButton : public KMButton
{
public:
    KMAutoButton(const CRect& rect, IControlListener* listener, long tag, float scale, KMTipMan* tipManager);
    CView* newCopy() const override { return new KMAutoButton(*this); }
    float drawImage(CDrawContext* context) override;
};

// A latching push button; the glyph takes the on colour above 0.5 and swells while pressed.
class KMTopMost : public KMButton
{
public:
    KMTopMost(const CRect& rect, IControlListener* listener, long tag, float scale, KMTipMan* tipManager);
    CView* newCopy() const override { return new KMTopMost(*this); }
    float drawImage(CDrawContext* context) override;
};

// A toggle; the LED mark is bright while on.
class KMLEDButton : public KMButton
{
public:
    KMLEDButton(const CRect& rect, IControlListener* listener, long tag, float scale, KMTipMan* tipManager);
    CView* newCopy() const override { return new KMLEDButton(*this); }
    float drawImage(CDrawContext* context) override;
};

// A push button showing a chip.
class KMFWButton : public KMButton
{
public:
    KMFWButton(const CRect& rect, IControlListener* listener, long tag, float scale, KMTipMan* tipManager);
    CView* newCopy() const override { return new KMFWButton(*this); }
    float drawImage(CDrawContext* context) override;
};

// A push button filling its view with a triangle: direction 0 points left, 1 right, any other
// value draws nothing. Brighter while active and under the pointer.
class KM_Triangle_Button : public KMButton
{
public:
    KM_Triangle_Button(const CRect& rect, IControlListener* listener, long tag, float scale,
                       KMTipMan* tipManager);
    CView* newCopy() const override { return new KM_Triangle_Button(*this); }
    float drawImage(CDrawContext* context) override;

    int32 direction = 0;
};

// A push button showing a page with a question mark, in the context's current font.
class KMManualButton : public KMButton
{
public:
    KMManualButton(const CRect& rect, IControlListener* listener, long tag, float scale,
                   KMTipMan* tipManager);
    CView* newCopy() const override { return new KMManualButton(*this); }
    float drawImage(CDrawContext* context) override;
};
