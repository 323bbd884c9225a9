#pragma once
// The refresh button: the catalogue's refresh drawing, which spins once after each restart.
//
// setRestart() asks for a spin; the next draw starts it. The drawing then turns by 2° every 10 ms
// until the first full turn that ends after at least 90 ticks: from 0° that is one turn of 181
// ticks, about 1.8 s. A left or right press tells the listener; the value does not change. A
// refresh drawing not built yet leaves the button dirty, so it draws again at a later pass.

#include "kit/CVSTGUITimer.h"
#include "kit/ObjectRef.h"
#include "widgets/KMControl.h"

class SVGPathView;

class KM_RefreshButton : public KMControl
{
public:
    // The catalogue is not owned and may be null (then nothing is drawn).
    KM_RefreshButton(const CRect& rect, IControlListener* listener, long tag, SVGPathView* catalogue,
                     double scale);
    KM_RefreshButton(const KM_RefreshButton& other);
    ~KM_RefreshButton() override;

    CView* newCopy() const override { return new KM_RefreshButton(*this); }

    // The next draw restarts the spin.
    void setRestart();
    // Starts the spin now, counting its ticks from 0.
    void startTimer();
    double getAngle() const { return angle; }
    bool isSpinning() const { return spinTimer && spinTimer->isRunning(); }

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;

private:
    void spinTick();

    SVGPathView* catalogue;
    ObjectRef<CVSTGUITimer> spinTimer;
    double angle = 0;
    bool restartPending = false;
    int64_t tickCount = 0;
};
