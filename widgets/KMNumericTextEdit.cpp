/*
 * Implements the number field. The control value v lives in 0 to 1 and is shown as text through
 * setValue, which writes either a note name or, via setTextVal, a fixed-point number, "ALL" or
 * "ANY". Typed text comes back through afterFinishedEditing into parseText, which turns it into a
 * new v and calls setValue again. The mouse handlers share the dragging, hover and arrow-hover
 * flags with drawImage. The arrow rectangles that the hover tests use are set only when
 * drawUpDownArrows runs, so the arrows respond only after the first draw. Visible state changes
 * request a redraw through change() or setDirty.
 */
#include "widgets/KMNumericTextEdit.h"

#include "kit/CFrame.h"
#include "widgets/KMNumericDrag.h"
#include "widgets/KMNumericText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Typed text is read up to this many bytes, and anything after that is ignored.
constexpr std::size_t kWorkingCopy = 40;
// Notes 0 to 127 map onto the control range 0 to 1, so note 60 is 60 / 127.
constexpr float kNoteSteps = 127.0f;
// Meter flash timing: the first and later timer periods in milliseconds, then the fade step.
constexpr int32 kMeterFirstMs = 200;
constexpr int32 kMeterNextMs = 120;
constexpr double kMeterFadeStep = 0.2;
// The layout number that puts the label at the left and the panel with its arrows against the
// right edge.
constexpr int32 kLayoutLabelLeft = 5;
// The arrows: each a bit under half the view high, side by side 1.75 times as wide.
constexpr double kArrowHeight = 0.45;
constexpr double kArrowAspect = 1.75;
// The down arrow starts this far down the view, just below the up arrow's 0.45.
constexpr double kDownArrowTop = 0.55;
constexpr double kLabelFontFactor = 0.8;
constexpr double kPanelRadius = 2;
// The panel's activity colour is chosen between these two by meterValue.
constexpr CColor kMeterLow{255, 255, 0, 255};
constexpr CColor kMeterHigh{255, 0, 0, 255};

}  // namespace

KMNumericTextEdit::KMNumericTextEdit(const CRect& size, IControlListener* listener, long controlTag,
                                     float low, float high, int digits, const char* label, float scale,
                                     int points, float panel, float gap, CColor labelTint, CColor back,
                                     CColor text)
    : KMTextEdit(size, listener, controlTag, scale, static_cast<float>(points)),
      minVal(low),
      maxVal(high),
      decimals(std::max(digits, 0)),
      panelWidth(panel),
      margin(gap),
      fontPoints(points),
      labelColor(labelTint),
      backColor(back),
      textColor(text)
{
    // Both mixed-in helpers act on this view, reaching it through these pointers.
    KMLabel::view = this;
    KMMeterTimer::owner = this;
    fadeOutStep = kMeterFadeStep;
    firstPeriod = kMeterFirstMs;
    nextPeriod = kMeterNextMs;
    mode = 0;
    setWantsFocus(true);
    // Copies at most 63 characters plus a terminator; a null label leaves an empty one.
    std::snprintf(labelText, sizeof labelText, "%s", label ? label : "");
    setBackColor(back);
    setFrameColor(text);
    setFontColor(kWhiteCColor);
    // Writes the initial text while the flags still hold their defaults.
    setValue(0);
}

KMNumericTextEdit::~KMNumericTextEdit() = default;

CView* KMNumericTextEdit::newCopy() const
{
    // The constructor carries only the geometry, range and colours, so the remaining settings are
    // copied below.
    auto* copy = new KMNumericTextEdit(unscaledRect, getListener(), getTag(), minVal, maxVal, decimals,
                                       labelText, static_cast<float>(baseScale), fontPoints, panelWidth,
                                       margin, labelColor, backColor, textColor);
    copy->useLabelFont = useLabelFont;
    copy->useNotes = useNotes;
    copy->showNotes = showNotes;
    copy->showArrows = showArrows;
    copy->labelHalo = labelHalo;
    copy->layoutMode = layoutMode;
    copy->octaveNaming = octaveNaming;
    copy->useAll = useAll;
    copy->useAny = useAny;
    std::memcpy(copy->allText, allText, sizeof allText);
    std::memcpy(copy->anyText, anyText, sizeof anyText);
    copy->maxLength = maxLength;
    // Enabled state and value are set last, so the copy's text is rendered with the copied note,
    // ALL and ANY settings.
    copy->setEnabled(enabled ? 1.0f : 0.0f);
    copy->setValue(getValue());
    return copy;
}

double KMNumericTextEdit::arrowStep() const
{
    // Example: decimals 1 and range 10 give 20 steps, so one step is 0.05 of the control range, or
    // 0.5 in shown units. A range of zero or less gives 0, and the arrows never move.
    const double steps = (decimals + 1) * range();
    return steps > 0 ? 1.0 / steps : 0;
}

void KMNumericTextEdit::change(bool& flag, bool to)
{
    // Marks the view dirty only when the flag really changes, so repeated mouse events don't force
    // redraws.
    if (flag == to)
        return;
    flag = to;
    setDirty(true);
}

// ---- Value and text ----

void KMNumericTextEdit::setValue(float v)
{
    // A NaN falls back to getMin() before anything is shown or stored.
    if (std::isnan(v))
        v = getMin();
    // With note display on, a name is written only for v within 0 to 1; outside that range the
    // text stays as it was, though the value is still stored.
    if (useNotes && showNotes) {
        if (v >= 0 && v <= 1) {
            // Rounds to the nearest note: v 0.5 gives 0.5 × 127 + 0.5 = 64.0, which is note 64.
            const int note = static_cast<int>(v * kNoteSteps + 0.5f);
            // Middle C's octave is 5 − 2 × octaveNaming: 3 for naming 1, 5 for naming 0.
            CTextEdit::setText(KMNumericText::noteName(note, 5 - 2 * octaveNaming).c_str());
        }
    } else {
        setTextVal(v);
    }
    CControl::setValue(v);
}

void KMNumericTextEdit::setTextVal(float v)
{
    const float n = normalize(v);
    // Half a step, so that ends reached by adding steps count however they rounded.
    const double near = arrowStep() / 2;
    std::string text;
    // When both word tests hold, the ANY check comes last and its word wins.
    if (useAll && std::abs(n - 1.0) <= near)
        text = allText;
    else
        text = KMNumericText::formatFixed(minVal + range() * n, decimals);
    if (useAny && n <= near)
        text = anyText;
    CTextEdit::setText(text.c_str());
}

void KMNumericTextEdit::setTextVal(int n)
{
    // The integer is clamped into minVal..maxVal, and the upper bound never falls below minVal, so
    // an inverted range shows minVal. Example: with 1 to 16, n 20 shows 16, which becomes allText
    // when useAll is on.
    const double shown = std::clamp(static_cast<double>(n), static_cast<double>(minVal),
                                    std::max(static_cast<double>(minVal), static_cast<double>(maxVal)));
    std::string text = KMNumericText::formatFixed(shown, decimals);
    if (useAll && shown >= maxVal)
        text = allText;
    // ANY tests the raw n rather than the clamped value, so it appears only for an argument of
    // exactly 0.
    if (useAny && n == 0)
        text = anyText;
    CTextEdit::setText(text.c_str());
}

void KMNumericTextEdit::parseText(const char* text)
{
    // A null pointer reads as empty; strnlen stops at kWorkingCopy, so overlong text is cut rather
    // than read past 40 bytes.
    const std::string typed(text ? text : "", text ? strnlen(text, kWorkingCopy) : 0);
    const std::string upper = KMNumericText::upperTrimmed(typed);
    // With notes on, only blank, signed-digit or empty text goes on to the number path; anything
    // else is read as a note name. For example, "C3" with naming 1 gives note 60 and v = 60 / 127.
    if (useNotes && !KMNumericText::isWholeInteger(upper)) {
        // The name parser gets the text as typed, because in capitals a flat's lowercase 'b' would
        // no longer match the name grammar.
        const KMNumericText::NoteNameResult name = KMNumericText::parseNoteName(typed, 5 - 2 * octaveNaming);
        // When a name fails to read, setValue rewrites the current value, restoring the text to
        // it.
        setValue(name ? static_cast<float>(name.note) / kNoteSteps : getValue());
        invalid();
        return;
    }
    // ALL is matched without regard to case or surrounding blanks, so " all " selects the top.
    if (useAll && upper == KMNumericText::upperTrimmed(allText)) {
        setValue(1.0f);
    } else if (range() <= 0) {
        setValue(0.0f);
    } else if (const std::optional<double> number = KMNumericText::parseDecimal(upper)) {
        // Numbers outside the range are clamped: with 0 to 16, "20" gives 16 and v = 1.
        const double x = std::clamp(*number, static_cast<double>(minVal), static_cast<double>(maxVal));
        setValue(static_cast<float>((x - minVal) / range()));
    } else {
        // Letters alone are no entry: the value stays, as for a name that cannot be read.
        setValue(getValue());
    }
    invalid();
}

void KMNumericTextEdit::afterFinishedEditing()
{
    // The parse renders into the label's own text, so it reads a copy.
    const std::string typed = getText();
    parseText(typed.c_str());
}

// ---- State ----

void KMNumericTextEdit::setEnabled(float e)
{
    // Values above 0.5 enable, and nothing happens unless the state actually flips.
    const bool enable = e > 0.5f;
    if (enable == enabled)
        return;
    KMExt::setEnabled(enable);
    // Mouse handling follows the enabled state; the handlers below also return early while the
    // field is disabled.
    setMouseEnabled(enable);
    setDirty(true);
}

void KMNumericTextEdit::setCalibrate(float c)
{
    change(calibrating, c > 0.5f);
}

void KMNumericTextEdit::newTakeFocus()
{
    CFrame* frame = getFrame();
    // Does nothing while typing is already open or when the view has no frame.
    if (isFieldOpen() || !frame)
        return;
    // Clears the commit flag, so that only a Return or Enter pressed in this typing session
    // counts; onKeyDown sets it.
    setReturnPressed(false);
    // Focus is taken before the field opens, and only if another view holds it.
    if (frame->getFocusView() != this)
        frame->setFocusView(this);
    openField();
}

// ---- Mouse and keys ----

CMouseEventResult KMNumericTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!enabled)
        return kMouseEventHandled;
    // Over an arrow, a press steps the value and tells the listener, even when the value is
    // already at an end. The hover flags come from the last mouse move.
    if (showArrows && (upHover || downHover)) {
        const double step = upHover ? arrowStep() : -arrowStep();
        setValue(static_cast<float>(getValue() + step));
        valueChanged();
        return kMouseEventHandled;
    }
    const bool left = (buttons & kLButton) != 0;
    if (left)
        dragTookFocus = false;
    // A right press with notes on toggles between names and numbers; setValue(getValue()) rewrites
    // the text in the new form.
    if ((buttons & kRButton) && useNotes) {
        showNotes = !showNotes;
        setValue(getValue());
        setDirty(true);
    }
    // Only the left button goes on to typing or dragging.
    if (!left)
        return kMouseEventHandled;
    if (buttons & kDoubleClick) {
        // The press that opens typing arms no drag.
        newTakeFocus();
        return kMouseEventHandled;
    }
    // A drag starts from the current value; fineDrag records whether Shift was held at the press.
    change(dragging, true);
    dragStartValue = getValue();
    lastValue = getValue();
    dragOrigin = where;
    fineDrag = (buttons & kShift) != 0;
    return kMouseEventHandled;
}

CMouseEventResult KMNumericTextEdit::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!enabled)
        return kMouseEventHandled;
    // Without a drag, moves only track hover on the view and, when the arrows are shown, on each
    // arrow.
    if (!dragging) {
        change(hover, getViewSize().pointInside(where));
        if (showArrows) {
            change(upHover, upArrowRect.pointInside(where));
            change(downHover, downArrowRect.pointInside(where));
        }
        return kMouseEventHandled;
    }
    // Any movement during a drag ends calibration mode.
    setCalibrate(0);
    const bool shift = (buttons & kShift) != 0;
    // Toggling Shift mid-drag rebases the drag on the current point and the last value, so
    // switching between fine and coarse doesn't make the value jump.
    if (fineDrag != shift) {
        fineDrag = shift;
        dragOrigin = where;
        dragStartValue = lastValue;
        setValue(lastValue);
        valueChanged();
        return kMouseEventHandled;
    }
    const float next =
        numericDragValue(dragStartValue, where.y - dragOrigin.y, shift, true, decimals, range(), 0.0f, 1.0f);
    // Nothing is sent or redrawn until the value actually moves.
    if (next == lastValue)
        return kMouseEventHandled;
    // The first real change closes any open typing, once per drag; onMouseUp then clears the
    // frame's focus.
    if (!dragTookFocus) {
        dragTookFocus = true;
        looseFocus();
    }
    setValue(next);
    lastValue = next;
    valueChanged();
    setDirty(true);
    return kMouseEventHandled;
}

CMouseEventResult KMNumericTextEdit::onMouseUp(CPoint& where, const CButtonState&)
{
    if (!enabled)
        return kMouseEventHandled;
    // The release updates hover from its own point, since moves during the drag skipped hover
    // tracking.
    change(hover, getViewSize().pointInside(where));
    if (dragTookFocus) {
        dragTookFocus = false;
        if (CFrame* frame = getFrame())
            frame->setFocusView(nullptr);
    }
    change(dragging, false);
    return kMouseEventHandled;
}

CMouseEventResult KMNumericTextEdit::onMouseExited(CPoint&, const CButtonState&)
{
    if (!enabled)
        return kMouseEventHandled;
    // Leaving the view ends any drag and clears all hover highlights.
    change(hover, false);
    change(dragging, false);
    change(upHover, false);
    change(downHover, false);
    return kMouseEventHandled;
}

int32 KMNumericTextEdit::onKeyDown(VstKeyCode& key)
{
    // With no typing open, the key is returned as unhandled (-1).
    if (!isFieldOpen())
        return -1;
    const bool commit = key.virt == VKEY_RETURN || key.virt == VKEY_ENTER;
    // Only Return, Enter and Escape are handled here; other keys go to the text edit.
    if (!commit && key.virt != VKEY_ESCAPE)
        return CTextEdit::onKeyDown(key);
    // Holds a reference to this view while focus is given up and moved.
    const ObjectRef<CView> self(this);
    setReturnPressed(commit);
    // Escape puts the control's current text back into the field before it closes, so the typed
    // text is dropped.
    if (!commit)
        setFieldText(getText());
    looseFocus();
    // If the frame still focuses this view after looseFocus, that focus is cleared.
    if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
        frame->setFocusView(nullptr);
    return 1;
}

CMessageResult KMNumericTextEdit::notify(CBaseObject* sender, IdStringPtr message)
{
    // Ticks from the meter's own timer go to the meter; everything else goes to the text edit.
    if (KMMeterTimer::timer && sender == KMMeterTimer::timer)
        return KMMeterTimer::notify(sender, message);
    return KMTextEdit::notify(sender, message);
}

// ---- Drawing ----

CRect KMNumericTextEdit::arrowRect() const
{
    const double s = effectiveScale;
    const CRect& view = getViewSize();
    // Example: a view 20 high gives arrows 9 high and 15.75 wide.
    const double a = kArrowHeight * view.getHeight();
    const double w = kArrowAspect * a;
    const double left =
        layoutMode == kLayoutLabelLeft ? view.right - w : view.left + panelWidth * s + labelWidth + 10 * s;
    return CRect(left, view.top, left + w, view.top + a);
}

CRect KMNumericTextEdit::getPanelRect() const
{
    const double s = effectiveScale;
    const CRect& view = getViewSize();
    if (layoutMode != kLayoutLabelLeft) {
        // In layouts other than 5, the panel follows the label after a 5-unit gap and ends 2 units
        // above the bottom.
        const double left = view.left + labelWidth + 5 * s;
        return CRect(left, view.top, left + panelWidth * s, view.bottom - 2 * s);
    }
    // In layout 5, the panel's right side stops margin short of the view edge, moved further left
    // by the arrow width when arrows show. Example: right 200, panelWidth 40, margin 4, scale 1
    // and arrows 15.75 wide give left 140.25.
    const double left = view.right - (panelWidth + margin) * s - (showArrows ? arrowRect().getWidth() : 0);
    return CRect(left, view.top + s, left + panelWidth * s, view.bottom - s);
}

CRect KMNumericTextEdit::getTextRect() const
{
    return getSmallerRectConst(getPanelRect(), 0.8, 0.8);
}

CRect KMNumericTextEdit::getFieldRect() const
{
    // Clear of the panel's rounded ends: a text longer than the panel scrolls inside them.
    return CRect(getPanelRect()).inset(kPanelRadius * effectiveScale, 0);
}

void KMNumericTextEdit::sizeLabelFont()
{
    // The label font size is fontSize × scale × 0.8; nothing happens before afterAttached has
    // created the font.
    if (labelFont)
        labelFont->setSize(fontSize * effectiveScale * kLabelFontFactor);
}

void KMNumericTextEdit::afterAttached()
{
    // The label font is created on attachment at the scale of that moment; later resizes go
    // through sizeLabelFont.
    labelFont = ObjectRef<CFontDesc>::adopt(
        new CFontDesc("Arial", fontSize * effectiveScale * kLabelFontFactor, kNormalFace));
}

void KMNumericTextEdit::afterResize()
{
    afterResizeKeepingTyping();
    sizeLabelFont();
    // Zero makes the next draw measure the label again with the resized font.
    labelWidth = 0;
}

float KMNumericTextEdit::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    const CRect& view = getViewSize();
    setupFont();
    CFontDesc* face = KMFontExt::getFont();
    context->setFont(face);
    setFont(face);
    CFontDesc* labelFace = useLabelFont && labelFont ? labelFont.get() : face;
    // The label is measured once with its own font, and the main font is then restored for the
    // rest of the draw.
    if (labelText[0] && labelWidth == 0) {
        context->setFont(labelFace);
        labelWidth = static_cast<float>(context->getStringWidth(labelText));
        context->setFont(face);
    }
    // A pending meter start is carried out from the draw.
    if (KMMeterTimer::startRequested)
        KMMeterTimer::startTimer();
    context->setLineWidth(s);
    if (showArrows)
        drawUpDownArrows(context, arrowRect());
    const CRect panel = getPanelRect();
    const CColor meterColor = cb(kMeterLow, kMeterHigh, meterValue);
    drawPanel(context, panel, cb(backColor, meterColor, KMMeterTimer::level), kPanelRadius * s, s, false);
    if (labelText[0]) {
        // Layout 5 places the label box so it ends margin units before the panel; other layouts
        // start it at the view's left edge.
        const CRect labelBox = layoutMode == kLayoutLabelLeft
                                   ? CRect(panel.left - margin * s - labelWidth, panel.top,
                                           panel.left - margin * s, panel.bottom)
                                   : CRect(view.left, view.top, view.left + labelWidth, view.bottom);
        const CColor tint = enabled ? labelColor : cb(labelColor, kBlackCColor, 0.3);
        drawLabel(context, labelBox, labelText, labelFace, tint, kLeftText, labelHalo, false, false);
    } else {
        // Without a label, the width is zeroed so that the panel and arrow positions reserve no
        // space for one.
        labelWidth = 0;
    }
    // The text colour is adjusted in order: hover, then drag, then calibration (which replaces all
    // earlier adjustments), then meter level, then disabled.
    CColor color = textColor;
    if (hover)
        color = cb(color, kWhiteCColor, 0.3);
    if (dragging)
        color = cb(color, kWhiteCColor, 0.5);
    if (calibrating)
        color = colors[kCalibrating];
    color = cb(color, kWhiteCColor, KMMeterTimer::level);
    if (!enabled)
        color = cb(color, kBlackCColor, 0.3);
    setFontColor(color);
    // While typing, the open field draws itself; otherwise the stored text is drawn on the panel.
    if (isFieldOpen())
        drawField(context);
    else
        drawText(context, getText());
    // Only the panel and the area to its right take the mouse, so presses on the label reach no
    // handler.
    setMouseableArea(CRect(panel.left, view.top, view.right, view.bottom));
    setDirty(false);
    return 0;
}

void KMNumericTextEdit::drawUpDownArrows(CDrawContext* context, CRect rect)
{
    const double s = effectiveScale;
    // The rectangles stored here are the ones onMouseMoved tests for arrow hover.
    upArrowRect = rect;
    downArrowRect = rect;
    // Example: in a view 20 high, the down arrow's box starts 11 units below the up arrow's.
    downArrowRect.offset(0, kDownArrowTop * getHeight());
    const auto drawOne = [&](const CRect& r, int direction, bool lit) {
        const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
        addTriangle(r, path.get(), s, direction);
        context->setLineWidth(s);
        // A hovered arrow gets a stronger outline and fill.
        context->setFrameColor(alpha(kBlackCColor, 0.1 + (lit ? 0.2 : 0)));
        context->setFillColor(alpha(textColor, 0.2 + (lit ? 0.3 : 0)));
        context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
        context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
    };
    drawOne(upArrowRect, 2, upHover);
    drawOne(downArrowRect, 0, downHover);
}

void KMNumericTextEdit::drawText(CDrawContext* context, const char* text)
{
    // Nothing is drawn for null or empty text, or when kNoTextStyle is set.
    if (!text || !*text || (getStyle() & kNoTextStyle))
        return;
    CRect box = getTextRect();
    // The text sits one unit above the text rectangle and is clipped to it; the GlobalState
    // restores the previous clip on return.
    box.offset(0, -1);
    const CDrawContext::GlobalState keep(*context);
    CRect clip;
    context->getClipRect(clip);
    clip.bound(box);
    context->setClipRect(clip);
    // The shadow copy sits one unit right and down, beneath the main text.
    if (getStyle() & kShadowText) {
        CRect shadow = box;
        shadow.offset(1, 1);
        context->setFontColor(getShadowColor());
        context->drawString(text, shadow, getHoriAlign(), getAntialias());
    }
    context->setFontColor(getFontColor());
    context->drawString(text, box, getHoriAlign(), getAntialias());
}
