/*
 * Shows up to three help buttons for one control at a time and carries out the one that is
 * clicked. setSender() records the control and marks the strip for placement. The next drawView()
 * only moves the strip and sets its mouse area. Each later draw runs fade(), which hides the strip
 * once the meter level reaches zero. Drawing and hit-testing derive the button cells from the same
 * sender flags, so each icon sits where its click lands. hide() clears the sender, which drawing
 * and mouse handling check before use.
 */
#include "editor/QXHelpStrip.h"

#include "artwork/drawings/SVGPathView.h"
#include "kit/CFrame.h"
#include "platform/os/KMOS.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Five steps of 0.2 take the alpha from 1 to 0, so the strip hides about 600 ms after the hold
// ends.
constexpr int32 kShowMs = 1500;
constexpr int32 kFadeStepMs = 120;
constexpr double kFadeStep = 0.2;
// Each icon fills 70% of its cell's width and height, centred.
constexpr double kIconShare = 0.7;
constexpr float kStripAlpha = 0.7f;
// The corner radius follows the UI scale: at scale 2 it is 3 units.
constexpr double kRadiusPerScale = 1.5;
constexpr CColor kIconGrey{127, 127, 127, 255};

}  // namespace

QXHelpStrip::QXHelpStrip(const CRect& rect, float scale, SVGPathView* drawings)
    : KM_Help_View(rect, scale), artwork(drawings)
{
    owner = this;
    mode = 0;
    firstPeriod = kShowMs;
    nextPeriod = kFadeStepMs;
    fadeOutStep = kFadeStep;
}

bool QXHelpStrip::hasManual() const
{
    // A page number of zero or below counts as no manual; with no sender there is no button.
    return sender && sender->manualPage > 0;
}

bool QXHelpStrip::hasLearn() const
{
    return sender && sender->learnable;
}

int QXHelpStrip::countButtons() const
{
    // Ranges from 0 to 3; stripRect() sizes the drawn part from it.
    return int(hasManual()) + int(hasVideo) + int(hasLearn());
}

CRect QXHelpStrip::cell(int slot) const
{
    const CRect size = getViewSize();
    // A cell is always a third of the view, whatever the button count: a 60-wide view gives cells
    // 0–20, 20–40 and 40–60 from its left.
    const double third = size.getWidth() / 3;
    return CRect(size.left + slot * third, size.top, size.left + (slot + 1) * third, size.bottom);
}

CRect QXHelpStrip::getManualRect() const
{
    return hasManual() ? cell(0) : CRect();
}

CRect QXHelpStrip::getVideoRect() const
{
    // The video takes slot 1 after a manual button, otherwise slot 0.
    return hasVideo ? cell(int(hasManual())) : CRect();
}

CRect QXHelpStrip::getLearnRect() const
{
    // The slot is the number of buttons before it: with a manual and no video, learn takes slot 1.
    return hasLearn() ? cell(int(hasManual()) + int(hasVideo)) : CRect();
}

CRect QXHelpStrip::stripRect() const
{
    const CRect size = getViewSize();
    // With a 60-wide view and two buttons the strip is 40 wide, then it is inset by the effective
    // scale on every side.
    CRect strip(size.left, size.top, size.left + size.getWidth() * countButtons() / 3, size.bottom);
    const double inset = getEffectiveScale();
    return strip.inset(inset, inset);
}

void QXHelpStrip::setSender(KMExt* newSender, CPoint where)
{
    // Handing over the same control again toggles the strip off instead of restarting it.
    if (newSender == sender) {
        hide();
        return;
    }
    sender = newSender;
    setCanSee(true);
    setAlphaValue(1);
    setMeter(1, false);
    clickPoint = where;
    // Placement waits for the next draw, which has the current view and window sizes.
    placementPending = true;
    // An empty video id means no video button.
    hasVideo = sender && sender->videoId[0] != '\0';
    raiseRequested = true;
    invalid();
}

void QXHelpStrip::hide()
{
    sender = nullptr;
    placementPending = false;
    // Stopping the timer keeps fade ticks from reaching a hidden strip.
    if (timer)
        timer->stop();
    setAlphaValue(1);
    setCanSee(false);
}

void QXHelpStrip::place()
{
    placementPending = false;
    CRect placed = getViewSize();
    // For a click at (200, 150) and a 60 × 25 view, the view's left edge goes to 170 and its top
    // to 125.
    placed.moveTo(clickPoint.x - placed.getWidth() / 2, clickPoint.y - placed.getHeight());
    // For a 60-wide view, this moves it 15 units right.
    if (!hasVideo)
        placed.offset(placed.getWidth() / 4, 0);
    const CRect window = getCompFrameSize();
    // An empty window size leaves the position unclamped.
    if (!window.isEmpty())
        placed.moveTo(
            std::clamp(placed.left, window.left, std::max(window.left, window.right - placed.getWidth())),
            std::clamp(placed.top, window.top, std::max(window.top, window.bottom - placed.getHeight())));
    setViewSize(placed, true, false);
    // Only the drawn strip takes the mouse, not the whole view.
    setMouseableArea(stripRect());
    // The strip itself is drawn on the next pass, at its new place.
    setDirty();
}

void QXHelpStrip::fade()
{
    if (startRequested)
        startTimer();
    // Once the level reaches zero the strip hides.
    if (level > 0) {
        setAlphaValue(static_cast<float>(level));
        return;
    }
    hide();
}

void QXHelpStrip::drawView(CDrawContext* context, CRect)
{
    if (!sender)
        return;
    if (placementPending) {
        place();
        // The placing pass draws nothing; place() marks the view dirty so that another pass
        // follows.
        return;
    }
    fade();
    // fade() may have hidden the strip and cleared the sender.
    if (!sender)
        return;
    const double scale = getEffectiveScale();
    drawRoundedRect(context, stripRect(), alpha(kBlackCColor, kStripAlpha), kGreyCColor, 1,
                    kRadiusPerScale * scale);
    if (!artwork)
        return;
    const CColor iconColour = cb(kIconGrey, kWhiteCColor, 0.5);
    const auto drawIcon = [&](KMPathContainer& icon, const CRect& cellRect) {
        // An absent button has an empty cell, so it draws no icon.
        if (!cellRect.isEmpty())
            icon.draw(context, getSmallerRect(cellRect, kIconShare, kIconShare, kAnchorCentre),
                      KMPathContainer::kAlignCentre, iconColour, false, KMPathContainer::kOneColour);
    };
    drawIcon(artwork->pdfManual(1), getManualRect());
    drawIcon(artwork->get<SVG_YOUTUBE>(), getVideoRect());
    drawIcon(artwork->get<SVG_CC_ICON>(), getLearnRect());
}

CMessageResult QXHelpStrip::notify(CBaseObject* from, IdStringPtr message)
{
    if (std::strcmp(message, CFrame::kMsgViewRemoved) == 0) {
        // The control may be freed right after; nothing may read it again.
        if (sender && from == sender->getView())
            hide();
        return kMessageNotified;
    }
    // Other messages, such as the timer's, go to the meter timer.
    return KMMeterTimer::notify(from, message);
}

CMouseEventResult QXHelpStrip::onMouseDown(CPoint& where, const CButtonState&)
{
    if (!sender)
        return kMouseEventHandled;
    // A click outside the manual and video cells runs learn when that button exists, even in the
    // strip's border.
    if (getManualRect().pointInside(where))
        openManual();
    else if (getVideoRect().pointInside(where))
        openVideo();
    else if (hasLearn())
        learn();
    // Every click hides the strip, whether or not it hit a button.
    hide();
    return kMouseEventHandled;
}

void QXHelpStrip::openManual()
{
    buttonHit = kManualButton;
    // The page goes on as decimal text: page 12 appends "12".
    KMOS::loadWebpage((manualLink + std::to_string(sender->manualPage)).c_str());
    sender->setMouseOver(false);
}

void QXHelpStrip::openVideo()
{
    buttonHit = kVideoButton;
    std::string address = std::string(kVideoSite) + sender->videoId;
    // A "?" already in the address (past its first character) starts the query: append to it.
    address += address.find('?', 1) != std::string::npos ? "&rel=0" : "?rel=0";
    KMOS::loadWebpage(address.c_str());
}

void QXHelpStrip::learn()
{
    buttonHit = kLearnButton;
    // Toggles the target: -1 becomes the control's tag, and any other value becomes -1.
    if (learnTarget)
        *learnTarget = *learnTarget == -1 ? sender->tag : -1;
    sender->invalidatePending = true;
}

CMouseEventResult QXHelpStrip::onMouseMoved(CPoint&, const CButtonState&)
{
    // Only the first move after the fade begins acts: it restores full alpha and stops the timer.
    // Further moves find level 1 and do nothing.
    if (level < 1) {
        level = 1;
        setAlphaValue(1);
        if (timer)
            timer->stop();
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult QXHelpStrip::onMouseExited(CPoint&, const CButtonState&)
{
    setMeter(1, false);
    return kMouseEventHandled;
}
