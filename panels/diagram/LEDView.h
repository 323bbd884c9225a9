#pragma once
// An activity light: white at rest, flashing up to its colour and back on a flash timer. The
// routing matrix and the MIDI activity strip light their ports with it.
//
// flash() (optionally in a new colour) arms the flash; the next draw starts the timer, whose
// ticks raise the level to 1 at once, hold it, and let it fall back to white. The outline, an
// ellipse of the view (shape kRound) or the whole rect (kSquare), is built once and kept until
// the view is resized. A click goes to the owner view when one is set, else nowhere.

#include "kit/CGraphicsPath.h"
#include "kit/ObjectRef.h"
#include "widgets/KMFlashTimer.h"
#include "widgets/KMView.h"

class LEDView : public KMView, public KMFlashTimer
{
public:
    enum Shape { kRound = 0, kSquare = 1 };

    LEDView(const CRect& rect, CColor colour);

    void flash();
    void flash(CColor newColour);
    // The fill of the current level: white toward the colour.
    CColor fillColour() const;

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;
    void afterResize() override { outline = {}; }

    CColor colour;
    int shape = kRound;
    // Takes the clicks of the light when set.
    CView* clickOwner = nullptr;

private:
    ObjectRef<CGraphicsPath> outline;
};
