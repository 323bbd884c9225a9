/*
 * Handles the vertical fader's pointer input and draws it. A press stores the current value in
 * dragValue and startValue and the pointer in anchor, opens the edit bracket and sets dragging.
 * Each later move either follows the pointer (drag), starts a new segment when Shift changes
 * (switchFineMode), or, with no press, only re-anchors (hover). A release closes the bracket
 * through endPress. drawImage draws from getValue(), handleSize and the flags that the setters
 * keep.
 */
#include "widgets/KMVertSlider.h"

#include "kit/ObjectRef.h"
#include "widgets/KM_Help_View.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr double kFontSize = 9;
// Shift divides the pointer travel by this, so 60 px of travel in fine mode moves the value as 10
// px would without it.
constexpr double kFineDivisor = 6;
constexpr double kSlotShare = 0.2;
constexpr double kHandleShare = 0.75;
constexpr double kReadoutShare = 0.1;
// The grid loop runs i from 0 to kTicks inclusive, so it draws 61 ticks, with long ones at 0, 10,
// …, 60.
constexpr int kTicks = 60;
constexpr CColor kCalibrateColour(0, 255, 0, 255);
constexpr CColor kHandleColour(127, 127, 127, 255);

using PathRef = ObjectRef<CGraphicsPath>;

// The tick length as a share of the width: long every tenth, middle every fifth.
double tickLength(int i)
{
    // For example, i = 20 gives 0.25, i = 15 gives 0.125 and i = 7 gives 0.0625 of the width.
    if (i % 10 == 0)
        return 0.25;
    if (i % 5 == 0)
        return 0.125;
    return 0.0625;
}

bool isShift(const CButtonState& buttons)
{
    return (buttons & kShift) != 0;
}

}  // namespace

KMVertSlider::KMVertSlider(const CRect& size, IControlListener* listener, long controlTag, float handle, bool,
                           float initial, KMTipMan* tips, const char* tipTitle, float scale,
                           KM_Help_View* help)
    : KMControl(size, listener, controlTag, scale),
      KMTipExt(this, tips, tipTitle),
      handleSize(handle),
      givenHelp(help)
{
    // The one initial value becomes the value, the default that a double click restores, and the
    // start of the first drag.
    valueMode = true;
    setFontName("Arial");
    fontSize = kFontSize;
    fontFactor = 1;
    // scaleSource points into this object, so the copy constructor must point it at the copy's own
    // effectiveScale.
    scaleSource = &effectiveScale;
    setValue(initial);
    setDefaultValue(initial);
    lastRequested = initial;
    dragValue = startValue = getValue();
    helpView = help;
}

KMVertSlider::KMVertSlider(const KMVertSlider& other)
    : KMControl(other),
      KMTipExt(other, this),
      KMFontExt(other),
      calibrate(other.calibrate),
      handleSize(other.handleSize),
      dragValue(other.dragValue),
      startValue(other.startValue),
      drawGrid(other.drawGrid),
      drawValue(other.drawValue),
      backColour(other.backColour),
      givenHelp(other.givenHelp)
{
    // The copy reads its own scale, starts with no font and is never mid-drag, whatever the
    // source's state.
    scaleSource = &effectiveScale;
    font = {};
    dragging = false;
}

bool KMVertSlider::attached(CView* parent)
{
    KMControl::attached(parent);
    // Falls back to the help view given at construction only when the base attach left helpView
    // null.
    if (!helpView)
        helpView = givenHelp;
    return true;
}

CMessageResult KMVertSlider::notify(CBaseObject* sender, IdStringPtr message)
{
    return notify_tips(sender, message);
}

void KMVertSlider::setDrawGrid(bool grid)
{
    if (grid == drawGrid)
        return;
    drawGrid = grid;
    setDirty();
}

void KMVertSlider::setDrawValue(bool show)
{
    if (show == drawValue)
        return;
    drawValue = show;
    setDirty();
}

void KMVertSlider::setBackColor(CColor colour)
{
    if (colour == backColour)
        return;
    backColour = colour;
    setDirty();
}

void KMVertSlider::setDragging(bool drag)
{
    if (drag == dragging)
        return;
    dragging = drag;
    setDirty();
}

void KMVertSlider::setCalibrate(float f)
{
    // For example, 0.7 turns calibration on, 0.5 leaves it off, and asking again for the current
    // state redraws nothing.
    const bool on = f > 0.5f;
    if (on == calibrate)
        return;
    calibrate = on;
    setDirty();
}

CMouseEventResult KMVertSlider::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Kept so that onMouseUp can tell a click from a drag before it hands the slider to the help
    // view.
    pressPoint = where;
    if (calibrate) {
        calibrate = false;
        setDirty();
    }
    beginEdit();
    // Every drag starts from the value at the press.
    dragValue = startValue = getValue();
    fine = isShift(buttons);
    anchor = where;
    // The flag is read before valueChanged(); when it was set, the method returns without touching
    // this object again, so dragging stays off for that press.
    if (buttons.isDoubleClick()) {
        setValue(getDefaultValue());
        dragValue = startValue = getValue();
        const bool mayClose = listenerMayClose;
        valueChanged();
        if (mayClose)
            return kMouseEventHandled;
        clearCache();
    }
    setDragging(true);
    // The tip sees the press only while the control is visible.
    if (canSee)
        processMouseDown(getValue());
    return kMouseEventHandled;
}

void KMVertSlider::hover(const CPoint& where, const CButtonState& buttons)
{
    // Only a real move refreshes startValue and the fine flag, so a repeated event at the same
    // point changes nothing.
    if (where != anchor) {
        startValue = getValue();
        fine = isShift(buttons);
    }
    anchor = where;
}

void KMVertSlider::switchFineMode(const CPoint& where)
{
    // The new segment starts from the drag's unrounded value at the pointer, so the handle does
    // not jump. The listener hears that value even without a step crossing.
    fine = !fine;
    anchor = where;
    startValue = dragValue;
    setValue(dragValue);
    valueChanged();
}

void KMVertSlider::drag(const CPoint& where)
{
    const double height = getHeight();
    double dy = where.y - anchor.y;
    if (fine)
        dy /= kFineDivisor;
    // Example: height 200, anchor y 100, pointer y 150 and startValue 0.5 give dy = 50 and a value
    // of 0.5 − 0.25 = 0.25. In fine mode dy = 8.33 and the value is about 0.458. Moving down
    // lowers the value.
    const float next = normalize(startValue - dy / height);
    bool crossed = next != dragValue;
    // Example with P = 3: there are 7 steps. 0.25 rounds to step 2 and 0.33 also rounds to 2, so
    // nothing is sent. 0.36 gives 3.02, which is step 3, so it counts as crossed. The stored value
    // is still the unrounded next.
    if (precisionBits > 0) {
        const double steps = std::ldexp(1.0, precisionBits) - 1;
        crossed = static_cast<int64_t>(dragValue * steps + 0.5) != static_cast<int64_t>(next * steps + 0.5);
    }
    dragValue = next;
    if (!crossed)
        return;
    // Without a crossing only dragValue moves. A crossing writes the value straight into the
    // member and notifies the listener.
    value = next;
    clearCache();
    const bool mayClose = listenerMayClose;
    valueChanged();
    if (!mayClose)
        setDirty();
}

CMouseEventResult KMVertSlider::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!dragging) {
        hover(where, buttons);
    } else if (isShift(buttons) != fine) {
        switchFineMode(where);
        return kMouseEventHandled;
    } else {
        drag(where);
    }
    if (canSee)
        processMouseMoved(displayMin + (displayMax - displayMin) * getValue(), 0, true);
    return kMouseEventHandled;
}

void KMVertSlider::endPress()
{
    // The tip always hears the release. The edit bracket closes only when the press reached
    // setDragging(true).
    processMouseUp(getValue());
    if (dragging)
        endEdit();
    setDragging(false);
}

CMouseEventResult KMVertSlider::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    // Only a right click released exactly at the press point, with a help view present, opens
    // help. setSender wants frame coordinates, hence the conversion.
    if (buttons.isRightButton() && where == pressPoint && helpView) {
        CPoint inFrame = where;
        localToFrame(inFrame);
        helpView->setSender(this, inFrame);
    }
    endPress();
    return kMouseEventHandled;
}

CMouseEventResult KMVertSlider::onMouseEntered(CPoint&, const CButtonState&)
{
    setMouseOver(true);
    return kMouseEventHandled;
}

CMouseEventResult KMVertSlider::onMouseExited(CPoint& where, const CButtonState&)
{
    setMouseOver(false);
    if (canSee)
        processMouseExited(getValue(), where);
    return kMouseEventHandled;
}

float KMVertSlider::drawImage(CDrawContext* context)
{
    const CRect r = getViewSize();
    const double h = r.getHeight();
    if (drawGrid)
        drawGridLines(context, r);
    context->setFillColor(kBlackCColor);
    // The slot is 0.2 of the width, and its height share shrinks with the handle. A 20 px handle
    // in a 200 px view gives 1 − 0.06 = 0.94.
    context->drawRect(getSmallerRect(r, kSlotShare, 1 - 0.6 * handleSize / h, kAnchorCentre, false, 0, 0),
                      kDrawFilled);
    if (drawValue) {
        char readout[32];
        // The read-out runs from 1.0 at value 0 to 5.0 at value 1. For example, 0.5 shows as
        // "3.0".
        std::snprintf(readout, sizeof readout, "%.*f", 1, getValue() * 4 + 1);
        context->setFont(getFont());
        context->setFontColor(kWhiteCColor);
        context->drawString(readout, getSmallerRect(r, 1.0, kReadoutShare, kAnchorTopLeft, false, 0, 0),
                            kCenterText, true);
    }
    context->setFillColor(backColour);
    context->drawRect(r, kDrawFilled);
    drawHandle(context, r);
    return 0;
}

void KMVertSlider::drawGridLines(CDrawContext* context, const CRect& r) const
{
    // The ticks span the height minus one handle, so tick i lies at the handle's centre for value
    // i / 60. With h = 200 and a 20 px handle, tick 0 is at top + 190 and tick 60 at top + 10.
    const double d = handleSize / r.getHeight();
    const double step = (1 - d) / kTicks;
    const auto path = PathRef::adopt(context->createGraphicsPath());
    for (int i = 0; i <= kTicks; ++i) {
        const double y = r.top + (1 - i * step - d / 2) * r.getHeight();
        const double length = tickLength(i) * r.getWidth();
        path->beginSubpath(CPoint(r.left, y));
        path->addLine(CPoint(r.left + length, y));
        path->beginSubpath(CPoint(r.right, y));
        path->addLine(CPoint(r.right - length, y));
    }
    context->setFrameColor(kBlackCColor);
    context->setLineWidth(1);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
}

void KMVertSlider::drawHandle(CDrawContext* context, const CRect& r) const
{
    // Value 1 puts the handle at r.top and value 0 at r.bottom − handleSize. With h = 200, a 20 px
    // handle and value 0.5, its top is at top + 90.
    const double top = r.top + (1 - getValue()) * (r.getHeight() - handleSize);
    const CRect band(r.left, top, r.right, top + handleSize);
    const CRect handle = getSmallerRect(band, kHandleShare, 1.0, kAnchorCentre, false, 0, 0);
    // dragging counts as 0 or 1 here. The fill is 0.6 opaque at rest and 0.3 while dragging, and
    // the middle line goes the other way, from 0.3 to 0.6.
    context->setFillColor(alpha(calibrate ? kCalibrateColour : kHandleColour, 0.6 - 0.3 * dragging));
    context->drawRect(handle, kDrawFilled);
    context->setFrameColor(alpha(kBlackCColor, 0.3 + 0.3 * dragging));
    context->setLineWidth(effectiveScale);
    const double middle = handle.top + handle.getHeight() / 2;
    context->drawLine(CPoint(handle.left, middle), CPoint(handle.right, middle));
}
