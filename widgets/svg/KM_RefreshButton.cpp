/*
 * Spins the refresh drawing. setRestart marks a spin, and the next drawImage starts the timer.
 * Timer messages reach spinTick through notify; each tick turns the angle by 2° and redraws. A
 * copy takes the angle and counters but no timer, and the destructor stops a timer that exists.
 */
#include "widgets/svg/KM_RefreshButton.h"

#include "artwork/drawings/SVGPathView.h"

#include <cstring>

namespace {

constexpr uint32 kSpinPeriodMs = 10;
constexpr double kDegreesPerTick = 2;
constexpr double kFullTurn = 360;
constexpr int64_t kLeastTicks = 90;

}  // namespace

KM_RefreshButton::KM_RefreshButton(const CRect& rect, IControlListener* listener, long controlTag,
                                   SVGPathView* view, double scale)
    : KMControl(rect, listener, controlTag, static_cast<float>(scale)), catalogue(view)
{}

KM_RefreshButton::KM_RefreshButton(const KM_RefreshButton& other)
    : KMControl(other),
      catalogue(other.catalogue),
      angle(other.angle),
      restartPending(other.restartPending),
      tickCount(other.tickCount)
{}

KM_RefreshButton::~KM_RefreshButton()
{
    if (spinTimer)
        spinTimer->stop();
}

void KM_RefreshButton::setRestart()
{
    restartPending = true;
    setDirty(true);
}

void KM_RefreshButton::startTimer()
{
    restartPending = false;
    if (!spinTimer)
        spinTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kSpinPeriodMs));
    spinTimer->start();
    // Only the count restarts; the angle keeps its value, so a spin begun mid-turn ends at a later
    // wrap.
    tickCount = 0;
}

void KM_RefreshButton::spinTick()
{
    const int64_t before = tickCount++;
    angle += kDegreesPerTick;
    // From 0°, tick 180 reaches 360, which is kept; tick 181 reaches 362 and wraps to 0.
    if (angle > kFullTurn)
        angle = 0;
    // The spin stops only at a wrap that comes after at least 90 earlier ticks. A spin starting at
    // 340° wraps after 11 ticks, too soon, so it runs one more full turn.
    if (before >= kLeastTicks && angle == 0)
        spinTimer->stop();
    setDirty(true);
}

CMessageResult KM_RefreshButton::notify(CBaseObject* sender, IdStringPtr message)
{
    // Other senders and messages are ignored.
    if (spinTimer && sender == spinTimer.get() && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0)
        spinTick();
    return kMessageNotified;
}

CMouseEventResult KM_RefreshButton::onMouseDown(CPoint&, const CButtonState&)
{
    // Any press reports to the listener.
    valueChanged();
    return kMouseEventHandled;
}

float KM_RefreshButton::drawImage(CDrawContext* context)
{
    // The spin is started here, so it begins when the button is next drawn.
    if (restartPending)
        startTimer();
    if (!catalogue)
        return 0;
    SVG_REFRESH& refresh = catalogue->get<SVG_REFRESH>();
    refresh.draw(context, getViewSize(), KMPathContainer::kAlignCentre, kTransparentCColor, false,
                 KMPathContainer::kOwnColours, CRect(), static_cast<float>(angle), CPoint(), 0);
    return 0;
}
