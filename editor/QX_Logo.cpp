/*
 * Draws the logo word as stroked paths and turns a press on it into either a click or a window
 * drag. A press only records where it began. The first move away from that point makes the gesture
 * a drag, later moves make the window follow, and the release ends the drag. A release without a
 * drag reports valueChanged to the listener. drawImage fits the word's bounds into 80% of the view
 * and strokes the letters, then the accent, under one transform.
 */
#include "editor/QX_Logo.h"

#include "kit/ObjectRef.h"
#include "widgets/KMTileBar.h"

namespace {

// Each letter is drawn in a 10 × 14 box, 13 apart, as one stroke; the Q's tail is the accent.
constexpr const char* kLetters =
    "M 5,0 C 7.76,0 10,3.13 10,7 C 10,10.87 7.76,14 5,14 C 2.24,14 0,10.87 0,7 "
    "C 0,3.13 2.24,0 5,0 Z "
    "M 13,0 L 13,9 C 13,11.76 15.24,14 18,14 C 20.76,14 23,11.76 23,9 L 23,0 "
    "M 36,0 L 26,0 L 26,14 L 36,14 M 26,7 L 34,7 "
    "M 39,0 L 49,14 M 49,0 L 39,14 "
    "M 57,0 C 59.76,0 62,3.13 62,7 C 62,10.87 59.76,14 57,14 C 54.24,14 52,10.87 52,7 "
    "C 52,3.13 54.24,0 57,0 Z ";
// A separate path, so it can take the accent colour.
constexpr const char* kTail = "M 6,9.5 L 10.5,14.5 ";
// The whole word with half a stroke around it, so the fit keeps the strokes inside the view.
constexpr CRect kWordBounds(-1, -1, 63, 15.5);
// Given in path units and multiplied by the fit scale, so a fit of 2 gives a 3.6-wide line.
constexpr double kStroke = 1.8;
constexpr double kLogoShare = 0.8;
constexpr CColor kLetterColour{235, 235, 235, 255};
constexpr CColor kAccent{220, 40, 40, 255};

const CLineStyle kRoundStroke{CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound, {}, 0, 4};

}  // namespace

QX_Logo::QX_Logo(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
    : KMControl(size, owner, controlTag, uiScale)
{}

CMouseEventResult QX_Logo::onMouseDown(CPoint& where, const CButtonState&)
{
    // Every press starts as a possible click.
    dragging = false;
    pressed = true;
    pressPoint = where;
    return kMouseEventHandled;
}

CMouseEventResult QX_Logo::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (dragging) {
        moveWindow(this, kMoveFollow);
    } else if (pressed && !(where == pressPoint)) {
        dragging = true;
        // Follow is called straight after start, so the first move already moves the window.
        moveWindow(this, kMoveStart);
        moveWindow(this, kMoveFollow);
    }
    return kMouseEventHandled;
}

CMouseEventResult QX_Logo::onMouseUp(CPoint&, const CButtonState&)
{
    // Cleared first, so moves after the release start no drag.
    pressed = false;
    if (dragging) {
        dragging = false;
        moveWindow(this, kMoveEnd);
        return kMouseEventHandled;
    }
    if (IControlListener* owner = getListener())
        owner->valueChanged(this);
    return kMouseEventHandled;
}

float QX_Logo::drawImage(CDrawContext* context)
{
    const CRect area = getSmallerRect(getViewSize(), kLogoShare, kLogoShare, kAnchorCentre);
    CGraphicsTransform fit;
    // A scale of zero or below means no fit, and nothing is drawn.
    const float fitScale = centerPathTransform(&fit, kWordBounds, area, 0, 0);
    if (fitScale <= 0)
        return 0;
    const auto letters = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    const auto tail = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    addToPath(letters.get(), kLetters);
    addToPath(tail.get(), kTail);
    context->setLineWidth(kStroke * fitScale);
    context->setLineStyle(kRoundStroke);
    context->setFrameColor(kLetterColour);
    context->drawGraphicsPath(letters.get(), CDrawContext::kPathStroked, &fit);
    context->setFrameColor(kAccent);
    context->drawGraphicsPath(tail.get(), CDrawContext::kPathStroked, &fit);
    // Returns 0 whether or not anything was drawn.
    return 0;
}
