#pragma once
// A small passive level strip: a background and, in one of four styles, a bar for a steady value,
// a bar for a live level that fades after each update, or both.
//
//   style 0  the value as a bar in the draw colour
//   style 1  a green base up to min(value, level), a yellow-to-red segment from the value up to a
//            higher level, and a marker line at the value across the whole view height
//   style 2  the level as a yellow-to-red bar
//   style 3  a column of height level × fade standing on the bottom edge: a new level below the
//            column shown now is ignored, so peaks are held and sink with the fade
//   other    the background only
//
// The live level (setMeter) is clamped to 0..1, and a level of 0 is ignored. After an update the
// fade level is 1; from the next draw on it drops to 0.8 after 20 ms and by 0.2 every 120 ms, then
// stops at 0. Dimming draws the background and the style-0 bar at 30 % of their alpha. The meter
// occupies scaleX × scaleY of the view, centred. A click shows a test level of 0.8 and sets the
// value to 0.8.

#include "widgets/KMMeterTimer.h"
#include "widgets/KMView.h"

class KMBasicMeter : public KMView, public KMMeterTimer
{
public:
    KMBasicMeter(const CRect& size, float scale);
    KMBasicMeter(const KMBasicMeter& other);

    CView* newCopy() const override { return new KMBasicMeter(*this); }
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;

    void setValue(float value);
    float getValue() const { return value; }
    // The live level.
    void setMeter(float level);
    float getMeter() const { return meter; }
    // Stored (no style draws it) and fades like setMeter.
    void setMeter2(float level);
    float getMeter2() const { return meter2; }
    // Each redraws only on a change.
    void setStyle(int style);
    void setDrawColor(CColor colour);
    void setBackColor(CColor colour);
    // Always redraws.
    void setScaleXY(float x, float y);
    // The current fade level, 1 right after an update.
    double getFadeLevel() const { return level; }

private:
    CRect meterArea() const;
    void drawValueBar(CDrawContext* context, const CRect& area) const;
    void drawOverRange(CDrawContext* context, const CRect& area) const;
    void drawLevelBar(CDrawContext* context, const CRect& area) const;
    void drawPeakColumn(CDrawContext* context, const CRect& area) const;

    CColor drawColour{255, 255, 255, 255};
    CColor backColour{127, 127, 127, 255};
    float value = 0;
    float meter = 0;
    float meter2 = 0;
    int style = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};
