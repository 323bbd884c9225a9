/*
 * Options live in fixed slots filled by storeOption(), and every change of option goes through
 * setSelected() or setSelectedByID() and then select(). A left click in onMouseDown() advances the
 * option, sets the value, copies the tooltip text and tells the listener. finishPress() runs
 * before or after the listener, depending on listenerMayClose. drawView() builds the frame, name
 * and dots from the current state at every draw.
 */
#include "widgets/KMMultiValueSwitch.h"

#include "widgets/KM_Help_View.h"

#include <cstdio>
#include <cstring>

namespace {

// Period and step handed to the button's startTimer() for the push flash in finishPress().
constexpr int kPushFlashMs = 30;
constexpr float kPushFlashStep = 0.25f;
constexpr double kFontSize = 9;
// setIsTouch() stays true while fewer than this many in-rect moves have been counted in moveCount.
constexpr int32 kTouchMoveLimit = 4;

// The size comes from the array, so names are cut at 31 characters and tooltip texts at 63;
// snprintf always terminates the copy.
template <std::size_t N> void copyCut(char (&dst)[N], const char* src)
{
    std::snprintf(dst, N, "%s", src);
}

}  // namespace

KMMultiValueSwitch::KMMultiValueSwitch(const CRect& rect, IControlListener* listener, long controlTag,
                                       float scale, const char* tipTitle, KMTipMan* manager)
    : KMButton(rect, listener, controlTag, nullptr, tipTitle, scale, manager)
{
    setFontName("Arial");
    fontSize = kFontSize;
    fontFactor = 1;
    scaleSource = &effectiveScale;
}

// The copy points scaleSource at its own effectiveScale and drops the shared font, so its first
// setupFont() builds a fresh one. The option arrays are copied byte for byte.
KMMultiValueSwitch::KMMultiValueSwitch(const KMMultiValueSwitch& other)
    : KMButton(other),
      KMFontExt(other),
      selected(other.selected),
      showFrame(other.showFrame),
      showDots(other.showDots),
      numOptions(other.numOptions)
{
    scaleSource = &effectiveScale;
    font = ObjectRef<CFontDesc>();
    std::memcpy(optionIds, other.optionIds, sizeof optionIds);
    std::memcpy(optionNames, other.optionNames, sizeof optionNames);
    std::memcpy(optionTexts, other.optionTexts, sizeof optionTexts);
}

// The slot is not checked here; addOption() passes only what nextSlot() returns. setSelected(0)
// brings the first option back, e.g. with option 2 selected, adding another selects 0. The first
// option added moves the switch from -1 to 0.
void KMMultiValueSwitch::storeOption(int32 slot, const char* name, const char* tipText, unsigned char id)
{
    if (name)
        copyCut(optionNames[slot], name);
    if (tipText)
        copyCut(optionTexts[slot], tipText);
    optionIds[slot] = id;
    ++numOptions;
    setSelected(0);
}

int KMMultiValueSwitch::addOption(const char* name, const char* tipText, unsigned char id)
{
    const int32 slot = nextSlot();
    if (slot >= 0)
        storeOption(slot, name, tipText, id);
    // Returns the count even when the option is dropped, so a full switch keeps answering 8.
    return numOptions;
}

const char* KMMultiValueSwitch::getOptionName(int index) const
{
    return index >= 0 && index < numOptions ? optionNames[index] : "";
}

// The index is not range-checked; callers pass one already limited. An empty tooltip text leaves
// offText as it was.
void KMMultiValueSwitch::select(int32 index)
{
    selected = index;
    if (index >= 0 && optionTexts[index][0])
        copyCut(offText, optionTexts[index]);
    setDirty(true);
}

// With 3 options, 5 becomes 2 and -4 becomes -1. With no options every index becomes -1. An
// unchanged index skips select(), so the tooltip and dirty state stay as they are.
void KMMultiValueSwitch::setSelected(int index)
{
    if (index >= numOptions)
        index = numOptions - 1;
    if (index < 0)
        index = -1;
    if (index == selected)
        return;
    select(index);
}

void KMMultiValueSwitch::setSelectedByID(int id)
{
    // An option already selected is passed over. With ids {7,7} and option 0 selected, the call
    // moves to option 1.
    for (int32 i = 0; i < numOptions; ++i) {
        if (optionIds[i] == id && i != selected) {
            select(i);
            return;
        }
    }
}

void KMMultiValueSwitch::finishPress()
{
    checkIsTouch();
    setMouseOver(true);
    // The flash runs only for push buttons whose value is below 0.5 at the press.
    if (pushButton && getValue() < 0.5f)
        startTimer(kPushFlashMs, kPushFlashStep);
    if (fadeOnPress) {
        restartFade();
        fadeTimer.startTimer();
    }
    processMouseDown(0);
}

CMouseEventResult KMMultiValueSwitch::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    lastButtons = buttons;
    if (!enabled || !canSee)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    // A right click with help available goes to the help view at the frame position of the press,
    // and the option does not change.
    if ((buttons & kRButton) && helpView && (manualPage != 0 || videoId[0] != 0)) {
        CPoint p = where;
        localToFrame(p);
        helpView->setSender(this, p);
        return kMouseEventHandled;
    }
    if (!(buttons & kLButton))
        return kMouseEventHandled;
    // Wraps around: with 3 options the order is 0,1,2,0. With none selected (-1) it goes to 0, and
    // with no options it stays at -1.
    const int32 next = selected + 1 >= numOptions ? 0 : selected + 1;
    setSelected(next);
    // The value is index / 255: option 3 gives about 0.0118, and both index 0 and -1 give 0.
    setValue(selected > 0 ? static_cast<float>(selected) / 255 : 0);
    // Repeats select()'s tooltip copy, because setSelected() skips select() when the index stays
    // the same, as with a single option.
    if (selected >= 0 && optionTexts[selected][0])
        copyCut(offText, optionTexts[selected]);
    setDirty(true);
    if (listenerMayClose) {
        // Nothing of the switch may be touched once the listener has run.
        finishPress();
        valueChanged();
        // Answers that this press needs no further move or up events.
        return kMouseMoveEventHandledButDontNeedMoreEvents;
    }
    valueChanged();
    finishPress();
    return kMouseEventHandled;
}

CMouseEventResult KMMultiValueSwitch::onMouseMoved(CPoint& where, const CButtonState&)
{
    // Only moves inside the switch are counted. The count before the increment is compared, so
    // moves 0 to 3 report touch and later ones do not. processMouseMoved() still runs when
    // disabled.
    if (enabled && isInsideRect(where)) {
        const int32 before = moveCount++;
        setIsTouch(before < kTouchMoveLimit);
        setMouseOver(true);
    }
    processMouseMoved(0, 0, enabled);
    return enabled ? kMouseEventHandled : kMouseEventNotHandled;
}

CMouseEventResult KMMultiValueSwitch::onMouseEntered(CPoint& where, const CButtonState&)
{
    if (enabled) {
        processMouseEntered(0, where);
        setMouseOver(true);
    }
    // Entry and exit both answer not handled, even after they update the hover state.
    return kMouseEventNotHandled;
}

CMouseEventResult KMMultiValueSwitch::onMouseExited(CPoint& where, const CButtonState&)
{
    processMouseExited(0, where);
    setMouseOver(false);
    return kMouseEventNotHandled;
}

void KMMultiValueSwitch::drawView(CDrawContext* context, CRect rect)
{
    const double s = effectiveScale;
    // mouseOver, active and dragging act as weights in the colour and alpha terms below; with each
    // at 1, the name's alpha reaches 0.4+0.3+0.2+0.1 = 1.0.
    const CColor base = cb(fillColor, kWhiteCColor, 0.2 * mouseOver);
    if (showFrame)
        makeHoverButton(context, rect, 1.0, 2 * s, alpha(base, 0.5 + 0.5 * active), 1.0, glassLevel, false,
                        resizing);
    // An empty switch draws at most its frame.
    if (numOptions == 0)
        return;
    KMFontExt::setupFont();
    context->setFont(getFont());
    context->setFontColor(alpha(kWhiteCColor, 0.4 + 0.3 * active + 0.2 * mouseOver + 0.1 * dragging));
    if (selected >= 0 && optionNames[selected][0])
        context->drawString(optionNames[selected], rect, kCenterText);
    if (numOptions < 3 || !showDots)
        return;
    const CRect dots = getSmallerRect(rect, 0.7, 0.8, kAnchorCentre);
    const CRect strip = getSmallerRect(dots, 1.0, 0.15, kAnchorBottom);
    // The dot moves right by one cell width per option, so the row starts at the strip's left and
    // spans numOptions cells.
    const CRect cell = getSmallerRect(strip, 1.0 / numOptions, 1.0, kAnchorTopLeft);
    CRect dot = getShapedRect(getSmallerRect(cell, 0.8, -1, kAnchorCentre), 1.0, kAnchorTopLeft);
    for (int32 i = 0; i < numOptions; ++i) {
        // The selected dot is drawn at alpha 0.5 and the others at 0.2.
        context->setFillColor(alpha(kWhiteCColor, i == selected ? 0.5 : 0.2));
        context->drawEllipse(dot, kDrawFilled);
        dot.offset(cell.getWidth(), 0);
    }
}
