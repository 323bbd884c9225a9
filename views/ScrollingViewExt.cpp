/*
 * Stores position samples in a ring and draws them as a scrolling trace. Before storing, addData
 * filters samples by the owner's visibility, drops zeros after a stretch of rest, and applies
 * hold. push writes at writeIndex and advances it modulo 1000, with count saturating at 1000;
 * getSample reads back by age, starting from the slot just before writeIndex. init must run before
 * addData, which does nothing without an owner.
 */
#include "views/ScrollingViewExt.h"

#include "widgets/KMExt.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRecentForZero = 10;
// A step taller than this part of the height is drawn in pieces of about this height.
constexpr double kPieceHeight = 0.05;
constexpr double kDimmest = 0.01;
const CColor kTrace{255, 255, 255, 255};

double traceAlpha(double v)
{
    // This maps v in 0..1 to an alpha of 0.01..1, clamping first; for example, 0.5 gives 0.505.
    return (1 - kDimmest) * std::clamp(v, 0.0, 1.0) + kDimmest;
}

}  // namespace

void ScrollingViewExt::init(KMExt* ownerView)
{
    owner = ownerView;
    heldValue = 0;
    holding = false;
}

void ScrollingViewExt::clearHistory()
{
    values.fill(0);
    count = 0;
    writeIndex = 0;
}

float ScrollingViewExt::getSample(int age) const
{
    if (age < 0 || age >= count)
        return 0;
    // For example, with writeIndex 0 and a full ring, age 0 reads slot (0 - 1 + 1000) % 1000 =
    // 999. Adding kCapacity keeps the operand non-negative, because age < count ≤ 1000.
    return values[static_cast<std::size_t>((writeIndex - 1 - age + kCapacity) % kCapacity)];
}

bool ScrollingViewExt::anyRecentAboveZero() const
{
    for (int age = 0; age < std::min(count, kRecentForZero); ++age) {
        if (getSample(age) > 0)
            return true;
    }
    return false;
}

void ScrollingViewExt::push(float value)
{
    values[static_cast<std::size_t>(writeIndex)] = value;
    writeIndex = (writeIndex + 1) % kCapacity;
    count = std::min(count + 1, kCapacity);
}

void ScrollingViewExt::addData(float value, std::uint8_t flags)
{
    if (!owner || !owner->getCanSee())
        return;
    // A 0 is dropped once none of the last 10 samples is above 0. An empty history drops it too,
    // since the loop then finds no sample.
    if (value == 0 && !anyRecentAboveZero())
        return;
    const bool hold = (flags & kHoldBit) != 0;
    // On entering hold, the newest stored sample becomes the held value; leaving hold leaves
    // heldValue as it was.
    if (hold != holding) {
        holding = hold;
        if (hold)
            heldValue = getSample(0);
    }
    // The take-sample bit applies after that, so with both bits set the incoming value is held and
    // pushed.
    if (flags & kTakeSampleBit)
        heldValue = value;
    push(hold ? heldValue : value);
    owner->getView()->setDirty(true);
}

void ScrollingViewExt::drawWaveform(CDrawContext* context, CRect rect) const
{
    if (count == 0 || !owner)
        return;
    const double s = owner->getEffectiveScale();
    // There is one sample per s pixels, so a 300-wide rect at scale 2 shows at most 150 samples.
    const int shown = std::min(count, static_cast<int>(rect.getWidth() / s));
    if (shown < 2)
        return;
    const double h = rect.getHeight();
    auto at = [&](int age, double v) { return CPoint(rect.right - age * s, rect.bottom - v * h); };
    // The line width is (s - 1) / 2 + 1: 1 at scale 1 and 1.5 at scale 2.
    context->setLineWidth((s - 1) / 2 + 1);
    for (int age = 0; age + 1 < shown; ++age) {
        const double newer = getSample(age);
        const double older = getSample(age + 1);
        // For example, a step from 0.1 to 0.4 gives 0.3 / 0.05 = 6 pieces, each coloured by the
        // brightness of its own mid-height.
        const int pieces =
            std::max(1, static_cast<int>(std::lround(std::fabs(newer - older) / kPieceHeight)));
        for (int piece = 0; piece < pieces; ++piece) {
            const double from = static_cast<double>(piece) / pieces;
            const double to = static_cast<double>(piece + 1) / pieces;
            const double v0 = older + (newer - older) * from;
            const double v1 = older + (newer - older) * to;
            context->setFrameColor(KMDrawTools::alpha(kTrace, traceAlpha((v0 + v1) / 2)));
            // Each piece is shifted right by its fraction of s, so together the pieces run from
            // the older point's x to the newer point's x.
            context->drawLine(at(age + 1, v0) + CPoint(s * from, 0), at(age + 1, v1) + CPoint(s * to, 0));
        }
    }
}
