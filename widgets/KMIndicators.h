#pragma once
// Passive activity views: a round signal LED with peak hold and decay, a clip indicator that
// holds and fades, and a patch that darkens briefly when told to blink. Their animations run on
// kit timers on the main thread.

#include "kit/CVSTGUITimer.h"
#include "kit/ObjectRef.h"
#include "widgets/KMFlashTimer.h"
#include "widgets/KMView.h"

// A round LED whose brightness follows a level. setValue() only raises the level (any change with
// `noDecay`); the next draw starts the hold, after which the level falls every 20 ms as
// v × 0.5 − 0.03 down to 0. Brightness is value ^ expScaler.
class KMSignalLED : public KMView
{
public:
    static constexpr int32 kDecayPeriodMs = 20;

    // `diameter` in design pixels, truncated.
    KMSignalLED(const CRect& rect, float scale, float diameter);
    KMSignalLED(const KMSignalLED& other);
    ~KMSignalLED() override;

    CView* newCopy() const override { return new KMSignalLED(*this); }

    void setValue(float v);
    float getValue() const { return value; }
    // Applies at the next start of the decay.
    void setHoldTime(int ms) { holdTime = ms; }
    void setNoDecay(bool flag);
    void setLEDColor(const CColor& color);
    void setExpScaler(float exponent);
    // Starts the hold (not with `noDecay`).
    void startTimer();
    bool isDecaying() const { return timer && timer->isRunning(); }

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;

    // KMExt
    float drawImage(CDrawContext* context) override;

private:
    void decayStep();

    ObjectRef<CVSTGUITimer> timer;
    float value = 0;
    int32 diameter;
    bool decayPending = false;
    int32 holdTime = 100;
    CColor ledColor{66, 132, 7, 255};
    bool noDecay = false;
    float expScaler = 0.5f;
};

// A clip indicator: setClip() lights it at full alpha, holds 2 s, then the alpha falls by 1 every
// 30 ms until it is gone. Orange for small clips, red at 1. A click clears it. A stereo indicator
// keeps both channels but shows the left one, in the left half.
class KMClipLED : public KMView
{
public:
    static constexpr uint32 kHoldMs = 2000;
    static constexpr uint32 kFadePeriodMs = 30;

    explicit KMClipLED(const CRect& rect);
    // The colours, clips and stereo flag; no timer.
    KMClipLED(const KMClipLED& other);
    ~KMClipLED() override;

    CView* newCopy() const override { return new KMClipLED(*this); }

    // A zero channel keeps its previous clip; both zero changes nothing.
    void setClip(float left, float right);
    void resetClip();
    void setStereo(bool isStereo);
    bool getStereo() const { return stereo; }
    float getLeftClip() const { return leftClip; }
    float getRightClip() const { return rightClip; }
    const CColor& getLeftColor() const { return leftColor; }
    const CColor& getRightColor() const { return rightColor; }
    bool isLit() const { return timer && timer->isRunning(); }

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    // KMExt
    float drawImage(CDrawContext* context) override;

private:
    void fadeStep();

    bool stereo = false;
    CColor leftColor{255, 0, 0, 255};
    CColor rightColor{255, 0, 0, 255};
    float leftClip = 0;
    float rightClip = 0;
    ObjectRef<CVSTGUITimer> timer;
};

// A patch that darkens by up to 10 % in a short flash, the fade of a button press.
class KMBlink : public KMView, public KMFlashTimer
{
public:
    explicit KMBlink(const CRect& rect);
    KMBlink(const KMBlink& other);

    CView* newCopy() const override { return new KMBlink(*this); }

    // Restarts the flash; the next draw runs it.
    void blink();

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    // KMExt
    float drawImage(CDrawContext* context) override;
};
