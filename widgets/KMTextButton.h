#pragma once
// The captioned buttons drawn by the draw tools: KMTextButton, and its flashing and pulsing kin.
//
// KMTextButton. A relief by `style` (0 basic panel, 1 hover frame, 2 flush, 3 body only, 4 an
// underline, 5 flat hover frame) under a body whose colour runs from the off to the on colour of
// the constructor with the value, the pointer and the press flash; setOnColor and its kin change
// the press colour only. Owners light it with setMeter() (KMMeterTimer.h): the body then shows
// yellow (meter value 0) to red (1), fading, the first step 200 ms after the draw that starts it.
// `stealth` draws the body only while the pointer is over the button; the label always shows.
//
// KMFlashingTextButton toggles at a left press and blinks every 500 ms while on. KMPulsingTextButton
// toggles too and pulses between 0.6 and 1 every 100 ms from the moment it is attached; turning it
// off stops the pulse where it is. Both bracket their notification with beginEdit()/endEdit() and,
// with `listenerMayClose`, close the bracket first and touch nothing after the listener ran.

#include "kit/CVSTGUITimer.h"
#include "kit/ObjectRef.h"
#include "widgets/KMButton.h"
#include "widgets/KMMeterTimer.h"

class KMTextButton : public KMButtonAndText, public KMMeterTimer
{
public:
    // Tip texts may be null; the font size is cut to a whole number.
    KMTextButton(const CRect& rect, IControlListener* listener, long tag, const char* text, float scale,
                 CColor textColor, CColor offColor, CColor onColor, float fontSize, KMTipMan* tipManager,
                 const char* tipTitle, const char* tipOnText, const char* tipOffText, int style);
    KMTextButton(const KMTextButton& other);

    CView* newCopy() const override { return new KMTextButton(*this); }

    void setStyle(int to) { changeAndRedraw(style, static_cast<int32>(to)); }
    void setDrawGlass(bool on) { changeAndRedraw(drawGlass, on); }
    void setStealth(bool on) { changeAndRedraw(stealth, on); }
    void setTextAlign(int align) { changeAndRedraw(textAlign, static_cast<int32>(align)); }
    void setLabelOffsetX(float x) { changeAndRedraw(labelOffsetX, x); }
    void setLabelOffsetY(float y) { changeAndRedraw(labelOffsetY, y); }
    // Only when it differs from the view's flag.
    void setMouseEnabled(bool enable);
    // The relief of the current style.
    void makeButton(CDrawContext* context, CColor color, bool flag);

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    // The glass over the label.
    void drawOverlay(CDrawContext* context) override;
    float drawImage(CDrawContext* context) override;
    void drawText(CDrawContext* context, double shift) override;

    CColor bodyOnColor;
    CColor bodyOffColor;
    bool stealth = false;
    bool drawGlass = false;
    int32 style;
    // 1 centred, 0 left with an indent, anything else flush left.
    int32 textAlign = 1;
    // Fractions of the view's width.
    float labelOffsetX = 0;
    float labelOffsetY = 0;
    // Raise a label with g, j, p, q or y by a tenth of the font size.
    bool liftDescenders = true;

protected:
    void startMeterTimer();
};

class KMFlashingTextButton : public KMTextButton
{
public:
    KMFlashingTextButton(const CRect& rect, IControlListener* listener, long tag, const char* text,
                         float scale, CColor textColor, CColor offColor, CColor onColor, float fontSize,
                         KMTipMan* tipManager);
    KMFlashingTextButton(const KMFlashingTextButton& other);
    ~KMFlashingTextButton() override;

    CView* newCopy() const override { return new KMFlashingTextButton(*this); }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    // The blink timer's ticks; nothing is passed on.
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    float drawImage(CDrawContext* context) override;

    ObjectRef<CVSTGUITimer> blinkTimer;
    bool blinkOn = false;
};

class KMPulsingTextButton : public KMTextButton
{
public:
    KMPulsingTextButton(const CRect& rect, IControlListener* listener, long tag, const char* text,
                        float scale, CColor textColor, CColor offColor, CColor onColor, float fontSize,
                        int style);
    KMPulsingTextButton(const KMPulsingTextButton& other);
    ~KMPulsingTextButton() override;

    CView* newCopy() const override { return new KMPulsingTextButton(*this); }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    float drawImage(CDrawContext* context) override;
    void afterAttached() override;

    ObjectRef<CVSTGUITimer> pulseTimer;
    float pulseLevel = 0.5f;
    // +1 rising, -1 falling.
    int32 pulseDirection = 1;

private:
    void ensurePulseTimer();
};
