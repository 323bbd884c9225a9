#pragma once
// The input meter: a narrow vertical bar beside the response curve showing the current input's
// level. Three looks share the main bar:
//
//   plain           the main level as a pale bar with a white top line
//   smoothing shown the raw, smoothed and sent levels (levels 1-3) as green and red bands in the
//                   centre column, with a grey line at the raw level
//   hi-hat mode     the last hit's strength against the hit threshold: a green zone up to the
//                   threshold and, for a hit above it, a yellow-to-red bar from the threshold to the
//                   strength that fades out (20 ms, then 0.08 every 120 ms: gone after about 1.46 s)
//
// The hit bar is a solid colour per step of (strength − threshold) / (1 − threshold); the 64 steps
// are rendered once each into a bitmap cache, which a rescale empties.

#include "widgets/KMBitmapCache.h"
#include "widgets/KMMeterTimer.h"
#include "widgets/KMView.h"

#include <array>
#include <cstdint>

// What the position handling hands the meter: a flags byte and three 8-bit levels.
struct PedalData
{
    std::uint8_t flags = 0;
    std::uint8_t level1 = 0;  // raw
    std::uint8_t level2 = 0;  // smoothed
    std::uint8_t level3 = 0;  // sent
    std::uint8_t unused[4] = {0, 0, 0, 0};
};
static_assert(sizeof(PedalData) == 8);

class VertInd : public KMView, public KMMeterTimer
{
public:
    static constexpr int kBarSteps = 64;

    // `colour` is kept for old callers; the background is filled unless it is fully transparent white.
    VertInd(const CRect& size, CColor colour, CColor background, float scale);
    VertInd(const VertInd& other);

    CView* newCopy() const override { return new VertInd(*this); }
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    float drawImage(CDrawContext* context) override;
    void afterResize() override;

    // Levels 1-3 from bytes 1-3; the main level follows level 3. Always redraws.
    void setValue(const PedalData& data);
    // The main level, redrawn when it changes.
    void setLevel(float v);
    // The hit threshold, redrawn when it changes.
    void setThreshold(float t);
    // A hi-hat hit of `strength` (0..1) at full level, fading (nothing while hidden).
    void setHit(float strength);
    // The cache slot of a hit bar of `strength` over `threshold`.
    static int barStep(float strength, float threshold);

    float level = 0;
    std::array<float, 3> levels{};
    bool smoothingShown = true;
    int hihatMode = 0;
    float threshold = 0;
    float hitStrength = 1.0f;
    CColor background{0, 0, 0, 255};
    KMBitmapCache barCache;

private:
    void drawHiHat(CDrawContext* context, const CRect& r);
    void drawSmoothing(CDrawContext* context, const CRect& r) const;
    // The cached bar bitmap of a step, rendered on first use.
    CBitmap* barBitmap(int step);
    // A horizontal band of r between heights a and b (fractions from the bottom).
    static CRect band(const CRect& r, float a, float b);
};
