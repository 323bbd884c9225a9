#pragma once
// The response curve of a continuous input (expression pedal, hi-hat, ribbon): the output at
// input 0 (`minimum`) and at input 1 (`maximum`), and a cubic Bézier between them bent by two
// inner control points (`first`, `second`; x in input units, y relative to the minimum..maximum
// span). The control edits these fields and tells its listener which part changed through its
// value, an edit code / 127; the listener reads the fields and sends them to the device.
//
// Mouse. Hovering picks what a press would grab: a control point's handle, else the minimum's
// level (within 0.1 of the height; preferred when both are near), else the maximum's. A left
// press on a part while the curve is off turns it on; a press on nothing toggles it (code 16,
// with a short "on" / "off" flash). Dragging moves the part: a control point in x and y, the
// minimum or maximum up and down (snapping to exactly 0.5 when close, and told only when its
// 7-bit value changes, as the device holds it). Shift makes the drag five times finer, and
// pressing or releasing it re-anchors the drag where the pointer is. A double click resets the
// part under the pointer. With the minimum equal to the maximum a control point's y has no span
// to move in and stays as it is. A right click on a Min or Max label while the curve is on
// switches every curve's labels between the output range and percent; anywhere else it opens
// the help bubble.

#include "kit/ObjectRef.h"
#include "views/KMBezier.h"
#include "widgets/KMControl.h"
#include "widgets/KMFlashTimer.h"

#include <cstdint>
#include <string>

class CFontDesc;

class CubicCurve : public KMControl, public KMBezier
{
public:
    // What the pointer is over or dragging, and the edit codes the control reports.
    enum Part : int { kNone = 0, kMinimum = 1, kMaximum = 2, kSecondPoint = 4, kFirstPoint = 8, kOnOff = 16 };

    struct Point
    {
        float x;
        float y;
    };

    CubicCurve(const CRect& size, IControlListener* listener, long controlTag, float uiScale);
    CubicCurve(const CubicCurve&) = delete;
    CubicCurve& operator=(const CubicCurve&) = delete;

    // The device's curve, each value 0..1.
    using KMControl::setValue;
    void setValue(float min, float c1x, float c1y, float c2x, float c2y, float max);
    // Whether the device applies the curve; a change enables the control and flashes "on" or "off".
    void setCurveOn(bool on);
    void setPanelColor(CColor colour);
    // The output range the labels show when not in percent (127 and 0 at first; 1..16 for
    // channels, 0..16383 for 14-bit values). They do not bound the control's value.
    void setMin(float low) override;
    void setMax(float high) override;
    // Modes that do not use the curve show only the panel and the on/off frame.
    void setShowCurve(bool show);

    Part getHoveredPart() const { return hovered; }
    // Where the curve is drawn in `rect`, and a control point's handle circle there.
    CRect getCurveArea(CRect rect) const;
    CRect getHandle(CRect rect, Part point) const;
    // The Min (kMinimum) or Max (kMaximum) label's box in `rect`, and its text.
    CRect getLabelBox(CRect rect, Part which) const;
    std::string getLabelText(Part which) const;

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void setupFont() override;
    void drawView(CDrawContext* context, CRect rect) override;

    // Labels in percent for every curve of the process; not saved.
    static inline bool usePercent = false;

    // The curve as the user shaped it, read by the listener.
    float minimum = 0;
    float maximum = 1;
    Point first{0.3f, 0.3f};
    Point second{0.7f, 0.7f};
    bool curveOn = false;

    // The on/off flash: its level brightens the frame change and shows the word.
    KMFlashTimer flash;

private:
    struct Geometry
    {
        CRect area;
        CPoint start;
        CPoint end;
        CPoint c1;
        CPoint c2;
    };
    Geometry geometry(CRect rect) const;
    double handleRadius() const;
    Part partAt(CPoint where) const;
    void hover(CPoint where);
    void report(Part code);
    void toggleOn();
    void startFlash();
    void resetPart();
    void anchorDrag(CPoint where, bool shift);
    void dragPoint(Point& point, Point start, double dx, double dy);
    void dragLevel(float& level, std::uint8_t& seven, float start, double dy, Part code);
    double frameAlpha() const;

    void drawPanel(CDrawContext* context, CRect rect) const;
    void drawOnOffFrame(CDrawContext* context, CRect rect, const Geometry& g) const;
    void drawGrid(CDrawContext* context, const Geometry& g) const;
    void drawCurve(CDrawContext* context, const Geometry& g) const;
    void drawHandles(CDrawContext* context, const Geometry& g) const;
    void drawLabel(CDrawContext* context, CRect rect, const Geometry& g, Part which) const;

    std::uint8_t minimumSeven = 0;
    std::uint8_t maximumSeven = 127;
    float displayMinimum = 0;
    float displayMaximum = 127;
    CColor panelColour{255, 255, 255, 255};
    bool showCurve = true;
    bool wasOn = false;

    Part hovered = kNone;
    bool dragging = false;
    bool fine = false;
    CPoint dragStart;
    Point dragStartValue{0, 0};
    CPoint lastDown;
    ObjectRef<CFontDesc> font;
};
