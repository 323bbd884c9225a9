/*
 * Stores a widget's tooltip texts in fixed buffers and turns its mouse events into display and
 * hide requests to the shared KMTipMan. Three flags carry state between calls. shownOnce holds the
 * on/off tip to a single showing until a press or an exit clears it. hiddenOnce keeps repeated
 * hides from reaching the manager. moveSuppress silences moves after a value-mode release until
 * the pointer enters, exits or presses again. A per-widget hide timer, made on first use with the
 * view as its target, hides the on/off tip, and its ticks come back through notify_tips.
 */
#include "widgets/KMTipExt.h"

#include "widgets/KMDrawTools.h"
#include "widgets/KMTipMan.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kTextSize = 255;

// The buffer is emptied first so a null source leaves an empty string. snprintf always terminates
// the copy and cuts longer text.
void copyText(char (&dst)[kTextSize], const char* src)
{
    dst[0] = 0;
    if (src)
        std::snprintf(dst, sizeof dst, "%s", src);
}

}  // namespace

KMTipExt::KMTipExt(CView* owner, KMTipMan* manager, const char* titleText, const char* on, const char* off,
                   const char* unit)
    : view(owner), tipManager(manager)
{
    copyText(title, titleText);
    copyText(onText, on);
    copyText(offText, off);
    copyText(unitName, unit);
}

KMTipExt::KMTipExt(const KMTipExt& other, CView* copyView)
    : valueMode(other.valueMode),
      below(other.below),
      allowOff(other.allowOff),
      moveSuppress(other.moveSuppress),
      hiddenOnce(other.hiddenOnce),
      shownOnce(other.shownOnce),
      view(copyView),
      tipManager(other.tipManager)
{
    copyText(title, other.title);
    copyText(onText, other.onText);
    copyText(offText, other.offText);
    copyText(unitName, other.unitName);
    copyText(notAvailableTitle, other.notAvailableTitle);
}

KMTipExt::~KMTipExt()
{
    // Stopping the timer keeps it from sending more ticks to the view once this object is gone.
    tipManager = nullptr;
    if (hideTimer)
        hideTimer->stop();
}

void KMTipExt::setTipTitle(const char* text)
{
    copyText(title, text);
}

void KMTipExt::setNotAvailableTitle(const char* text)
{
    copyText(notAvailableTitle, text);
}

void KMTipExt::setTipTexts(const char* on, const char* off)
{
    copyText(onText, on);
    copyText(offText, off);
}

bool KMTipExt::isInsideView(const CPoint& where) const
{
    return KMDrawTools::isInside(where, view->getViewSize());
}

CPoint KMTipExt::getViewCenter()
{
    const CRect& r = view->getViewSize();
    CPoint centre = r.getCenter();
    view->localToFrame(centre);
    // Half the height, cut to whole pixels: for a 25-pixel-tall view the point moves 12 pixels up,
    // or 12 down with below.
    const double half = std::trunc(r.getHeight() / 2);
    centre.y += below ? half : -half;
    return centre;
}

void KMTipExt::displayTip(float value)
{
    // In value mode this only marks the tip as shown, because the read-out comes from
    // processMouseMoved. Outside value mode, a second call returns at once until shownOnce is
    // cleared.
    if (!tipManager || (!valueMode && shownOnce))
        return;
    shownOnce = true;
    if (valueMode)
        return;
    // The threshold is strict: 0.6 picks the on text, while 0.5 picks the off text.
    const char* line = value > 0.5f ? (onText[0] ? onText : "On") : (offText[0] ? offText : "Off");
    tipManager->display(title, line, getViewCenter(), below, CRect(), 11, view);
}

void KMTipExt::processMouseEntered(float, CPoint& where)
{
    if (!tipManager || !hasTitle())
        return;
    moveSuppress = 0;
    if (!isInsideView(where))
        setHide();
}

void KMTipExt::processMouseMoved(float value, int which, bool available)
{
    // A value-mode release sets moveSuppress to 2. That blocks every move until an enter, an exit
    // or a value-mode press sets it back to 0.
    if (!tipManager || moveSuppress != 0)
        return;
    if (available) {
        if (!hasTitle())
            return;
        if (valueMode) {
            char readOut[kTextSize * 2];
            // Only an exact zero reads "Off". For example, 0.25 with unit dB reads "0.25 dB".
            if (value == 0 && allowOff)
                std::snprintf(readOut, sizeof readOut, "Off");
            else
                std::snprintf(readOut, sizeof readOut, "%.2f %s", value, unitName);
            const char* heading = which == 1 ? onText : which == 2 ? offText : title;
            tipManager->display(heading, readOut, getViewCenter(), false, CRect(), 11, view);
        } else {
            displayTip(value);
        }
    } else {
        // The owner is null, so hide(view) from any widget won't match it, and this bubble ends
        // only by the manager's own hold and fade.
        tipManager->display(notAvailableTitle, "---", getViewCenter(), false, CRect(), 11, nullptr);
    }
    // A value-mode read-out gets no hide timer; a release or an exit hides it.
    if (valueMode)
        return;
    startHideTimer();
    hiddenOnce = false;
}

void KMTipExt::processMouseDown(float value)
{
    if (!tipManager)
        return;
    // When onText is "---", a press shows nothing and leaves shownOnce as it was.
    const bool showsNothing = std::strcmp(onText, kNothingOnPress) == 0;
    if (!showsNothing)
        shownOnce = false;
    if (!hasTitle() || showsNothing)
        return;
    displayTip(value);
    // A pin left over from a value widget is released, and the on/off tip gets a fresh hide timer.
    if (!valueMode && tipManager->isPinned()) {
        releasePinnedManager();
        restartHideTimer();
        return;
    }
    // Value mode pins the bubble at full level until the release; any other mode clears the pin.
    tipManager->setPinned(valueMode);
    if (valueMode) {
        moveSuppress = 0;
        return;
    }
    restartHideTimer();
}

void KMTipExt::processMouseUp(float)
{
    if (!tipManager)
        return;
    // releasePin makes the manager's next update() start the fade-out. hide() then fades the
    // bubble only if this view owns it.
    if (tipManager->isPinned())
        releasePinnedManager();
    tipManager->hide(view);
    if (valueMode)
        moveSuppress = 2;
}

void KMTipExt::processMouseExited(float, CPoint& where)
{
    if (!tipManager)
        return;
    shownOnce = false;
    if (valueMode && tipManager->isPinned())
        releasePinnedManager();
    if (!hasTitle())
        return;
    if (!isInsideView(where)) {
        // hiddenOnce keeps a second exit from sending another hide.
        if (!hiddenOnce)
            tipManager->hide(view);
        hiddenOnce = true;
    }
    moveSuppress = 0;
    if (valueMode)
        tipManager->hide(view);
}

void KMTipExt::setHide()
{
    if (!tipManager || hiddenOnce)
        return;
    tipManager->hide(view);
    hiddenOnce = true;
}

CMessageResult KMTipExt::notify_tips(CBaseObject* sender, IdStringPtr message)
{
    // Any other notification is ignored here, but it still reports as notified.
    if (!hideTimer || sender != hideTimer.get() || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
        return kMessageNotified;
    if (!hiddenOnce && tipManager)
        tipManager->hide(view);
    hiddenOnce = true;
    hideTimer->stop();
    return kMessageNotified;
}

void KMTipExt::startHideTimer()
{
    if (!hideTimer)
        hideTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(view, kHidePeriodMs));
    hideTimer->start();
}

void KMTipExt::restartHideTimer()
{
    if (hideTimer)
        hideTimer->stop();
    startHideTimer();
    hiddenOnce = false;
}

void KMTipExt::releasePinnedManager()
{
    tipManager->releasePin();
}
