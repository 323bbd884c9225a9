/*
 * Draws and animates the single tooltip bubble. display() and hide() set the texts and the fade
 * direction. The fade timer's ticks move alpha through fadeStep(). update() runs, one idle pass at
 * a time, the hide-resize-show cycle that drawImage() schedules when the measured bubble no longer
 * matches the view. drawImage() measures both lines as text paths and computes the bubble. It then
 * either schedules a resize and draws nothing, or draws the box and the lines at the current
 * alpha. While visibilityStep is not kNoStep, new requests are refused.
 */
#include "widgets/KMTipMan.h"

#include "widgets/KMLabel.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

void copyLine(char (&dst)[256], const char* src)
{
    // src must not be null; takesRequest checks the title and display checks the text before
    // calling this. Text longer than 255 characters is cut.
    std::snprintf(dst, sizeof dst, "%s", src);
}

// The outlines of a line of text; an empty line is an empty path.
ObjectRef<CGraphicsPath> textPath(CDrawContext* context, CFontDesc* font, const char* line)
{
    // An empty line gets an empty path rather than a text path, so drawImage still has two paths
    // to measure.
    if (!*line)
        return ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    return ObjectRef<CGraphicsPath>::adopt(context->createTextPath(font, line));
}

}  // namespace

KMTipMan::KMTipMan(const CRect& rect, float scale) : KMView(rect, scale)
{
    setMouseEnabled(false);
}

KMTipMan::~KMTipMan()
{
    stopTimer();
}

void KMTipMan::display(const char* newTitle, const char* newText, CPoint where, bool placeBelow, CRect, int,
                       CView* owner)
{
    if (!takesRequest(newTitle))
        return;
    below = placeBelow;
    centred = false;
    holdCount = 0;
    // Compares at most 255 characters, the stored length, so a longer title that matches in its
    // first 255 counts as unchanged.
    const bool titleChanged = std::strncmp(title, newTitle, sizeof title - 1) != 0;
    if (titleChanged)
        copyLine(title, newTitle);
    // While the bubble is visible, a new owner or a new title jumps the fade to its end and starts
    // the hide-resize-show cycle. The same owner and title only switches back to fading in.
    if (alpha > 0) {
        if (owner != tipOwner || titleChanged) {
            // The running fade jumps to its end while the view is hidden, measured and shown anew.
            fadeStepCount = kFadeSteps;
            visibilityStep = kHideView;
            needsLayout = true;
        } else {
            fadeState = 1;
        }
    } else {
        // From invisible, the fade starts at step 0. The timer starts at the next draw through
        // startRequested, not here.
        fadeState = 1;
        fadeStepCount = 0;
        startRequested = true;
        needsLayout = true;
        setDirty(true);
    }
    if (newText)
        copyLine(text, newText);
    anchor = where;
    tipOwner = owner;
}

void KMTipMan::displayCentred(const char* newTitle, const char* newText, CPoint centre)
{
    if (!takesRequest(newTitle))
        return;
    display(newTitle, newText, centre, false, CRect(), 11, nullptr);
    // Set after display(), which clears centred, so the flag survives.
    centred = true;
}

void KMTipMan::hide(CView* owner)
{
    // A bubble that is already fading out is left alone, so its fade-out doesn't restart from step
    // 0.
    if (!enabled || owner != tipOwner || fadeState < 0)
        return;
    fadeState = -1;
    fadeStepCount = 0;
    setDirty(true);
}

bool KMTipMan::update()
{
    // Each call advances one step, and only the showing step returns true, so the caller repaints
    // once per cycle.
    switch (visibilityStep) {
    case kShowView:
        visibilityStep = kNoStep;
        setVisible(true);
        return true;
    case kHideView:
        setVisible(false);
        visibilityStep = kApplySize;
        return false;
    case kApplySize:
        visibilityStep = kShowView;
        if (resizePending) {
            KMExt::setViewSize(pendingRect, true, false);
            resizePending = false;
        }
        return false;
    default:
        break;
    }
    // A released pin becomes a fade-out here, on the idle pass, rather than inside the mouse
    // handler that called releasePin.
    if (released) {
        released = false;
        fadeState = -1;
        fadeStepCount = 0;
        setDirty(true);
        startTimer();
    }
    return false;
}

void KMTipMan::releasePin()
{
    // Any pending resize is dropped, so the released bubble fades out where it is.
    resizePending = false;
    released = true;
    pinned = false;
}

void KMTipMan::startTimer()
{
    // Clears the deferred start so drawImage doesn't restart the timer on every draw.
    startRequested = false;
    if (!fadeTimer)
        fadeTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kFadePeriodMs));
    fadeTimer->start();
}

void KMTipMan::stopTimer()
{
    if (fadeTimer)
        fadeTimer->stop();
}

void KMTipMan::setFontSize(float size)
{
    if (size != fontSize) {
        fontSize = size;
        setDirty(true);
    }
    setupFont();
}

void KMTipMan::setupFont()
{
    // The fonts are made once; later calls only resize them to fontSize times effectiveScale. For
    // example, 10 at scale 1.5 gives 15.
    if (!titleFont)
        titleFont = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", 0, kBoldFace));
    if (!textFont)
        textFont = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", 0, kNormalFace));
    titleFont->setSize(fontSize * effectiveScale);
    textFont->setSize(fontSize * effectiveScale);
}

void KMTipMan::centerPathTransform(CGraphicsTransform* transform, CGraphicsPath* path, CRect rect, float dx,
                                   float dy)
{
    KMLabel::centerPathTransform(transform, path, rect, dx, dy);
}

void KMTipMan::draw(CDrawContext* context)
{
    if (enabled)
        KMExt::draw(context);
}

CMessageResult KMTipMan::notify(CBaseObject* sender, IdStringPtr message)
{
    if (fadeTimer && sender == fadeTimer.get() && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0)
        fadeStep();
    else
        setDirty(true);
    return kMessageNotified;
}

void KMTipMan::fadeStep()
{
    // The count never passes kFadeSteps + 1, and n is capped at kFadeSteps, so both curves end
    // exactly at 1 and 0.
    fadeStepCount = fadeStepCount <= kFadeSteps ? fadeStepCount + 1 : kFadeSteps;
    const double n = std::min(fadeStepCount, kFadeSteps);
    if (fadeState > 0) {
        // The rise is steep: after 1 of 15 ticks alpha is (1/15)^0.05, about 0.87.
        if (alpha < 1)
            alpha = static_cast<float>(std::pow(n / kFadeSteps, 0.05));
        if (alpha >= 1)
            fadeState = 0;
    } else if (fadeState == 0) {
        // Holding at full level costs no redraw.
        if (holdCount++ >= kHoldTicks && !pinned) {
            fadeState = -1;
            fadeStepCount = 0;
        }
        return;
    } else {
        if (alpha > 0)
            alpha = static_cast<float>(std::pow((kFadeSteps - n) / kFadeSteps, 8));
        if (alpha <= 0) {
            // Once fully out, the timer stops and fadeState goes to 1, so the next request starts
            // as a fade-in.
            alpha = 0;
            needsLayout = false;
            stopTimer();
            fadeState = 1;
            fadeStepCount = 0;
        }
    }
    setDirty(true);
}

CRect KMTipMan::bubbleRect(const CRect& titleBox, const CRect& textBox) const
{
    const double s = effectiveScale;
    const double p = margin;
    const double f = titleFont->getSize();
    int width = static_cast<int>(2 * p * s + titleBox.getWidth());
    if (2 * p * s + textBox.getWidth() > width)
        width = static_cast<int>(2 * p * s + textBox.getWidth());
    // With margin 2, scale 1 and title font 10, two lines give height 3 + 20 = 23 and one line
    // gives 2 + 10 = 12. A 40-wide title and a 60-wide text give width 64.
    const int height = oneLine() ? static_cast<int>(static_cast<int>(p * s) + f)
                                 : static_cast<int>(static_cast<int>(1.5 * p * s) + 2 * f);

    CRect bubble;
    if (centred) {
        bubble.left = static_cast<int>(anchor.x - width / 2);
        bubble.top = static_cast<int>(anchor.y - height / 2);
    } else if (below) {
        bubble.left = static_cast<int>(anchor.x - width * 0.5);
        bubble.top = anchor.y;
    } else {
        bubble.left = static_cast<int>(anchor.x - width / 2);
        // Above the anchor, the bottom of the bubble sits the unscaled margin p above it.
        bubble.top = anchor.y - (p + height);
    }
    bubble.setWidth(width).setHeight(height);

    // The bubble is kept inside the frame on the left, right and top edges, in that order.
    const CRect frame = getCompFrameSize();
    if (bubble.left < 0)
        bubble.offset(-bubble.left, 0);
    if (bubble.right > frame.right)
        bubble.offset(frame.right - bubble.right, 0);
    if (bubble.top < 0)
        bubble.offset(0, -bubble.top);
    return bubble;
}

float KMTipMan::drawImage(CDrawContext* context)
{
    // The timer that display() asked for starts here, at the first draw.
    if (startRequested)
        startTimer();
    if (alpha == 0 && !needsLayout)
        return 0;
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    const auto titlePath = textPath(context, titleFont.get(), title);
    const auto textLinePath = textPath(context, textFont.get(), text);
    if (!titlePath || !textLinePath)
        return 0;

    const CRect bubble = bubbleRect(titlePath->getBoundingBox(), textLinePath->getBoundingBox());
    // On a mismatch, the cycle in update() is scheduled and nothing is drawn this time. A first
    // layout also starts the fade-in from step 0 here, once the size is known.
    if (bubble != getViewSize() && !pinned) {
        pendingRect = bubble;
        resizePending = true;
        visibilityStep = kHideView;
        resizeScheduled = true;
        if (needsLayout) {
            needsLayout = false;
            fadeState = 1;
            fadeStepCount = 0;
            startTimer();
        }
        return 0;
    }
    drawBubble(context, pinned ? getViewSize() : bubble, titlePath.get(), textLinePath.get());
    // Redraws keep coming while a resize was scheduled or a layout is pending, so a later draw
    // picks up the new size.
    if (resizeScheduled || needsLayout)
        setDirty(true);
    resizeScheduled = false;
    return 0;
}

void KMTipMan::drawBubble(CDrawContext* context, const CRect& bubble, CGraphicsPath* titlePath,
                          CGraphicsPath* textPath)
{
    const double s = effectiveScale;
    const double f = titleFont->getSize();
    const auto box = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    box->addRoundRect(getSmallerPx(bubble, s, s, kAnchorCentre), 1);
    context->setLineWidth(s);
    // The fill and the border take the same alpha, so the border fades with the fill.
    context->setFillColor(KMDrawTools::alpha(fillColor, alpha));
    context->setFrameColor(KMDrawTools::alpha(kBlackCColor, alpha));
    context->drawGraphicsPath(box.get(), CDrawContext::kPathFilled);
    context->drawGraphicsPath(box.get(), CDrawContext::kPathStroked);

    // The title band starts half a margin down, cut to whole pixels: margin 2 at scale 1.5 gives c
    // = 1. The band is one font size plus 1 tall.
    const double c = static_cast<int>(margin * s * 0.5);
    const CRect band(bubble.left, bubble.top + c, bubble.right, bubble.top + c + 1 + f);
    context->setFillColor(KMDrawTools::alpha(kBlackCColor, alpha));
    if (title[0]) {
        CGraphicsTransform place;
        centerPathTransform(&place, titlePath, band, 0, 0);
        context->drawGraphicsPath(titlePath, CDrawContext::kPathFilled, &place);
    }
    // A one-line bubble, whose text starts with '-', skips the second line. Otherwise that line
    // sits one font size plus c below the title band.
    if (!oneLine()) {
        CGraphicsTransform place;
        centerPathTransform(&place, textPath, CRect(band).offset(0, static_cast<int>(f + c)), 0, 0);
        context->drawGraphicsPath(textPath, CDrawContext::kPathFilled, &place);
    }
}
