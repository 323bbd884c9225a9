// The input meter: its levels, looks, hit-bar cache and fade, stepped with the manual clock and
// checked by the calls it draws and by its pixels.

#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "views/VertInd.h"

#include <gtest/gtest.h>

namespace {

using qxtest::colorNear;
using qxtest::RecordingDrawContext;

// The colour passed as the meter's second colour; pixels where the meter draws nothing are
// expected to match it exactly.
constexpr CColor kBlack{0, 0, 0, 255};
constexpr int kWidth = 20;
constexpr int kHeight = 100;

class InputMeter : public testing::Test
{
protected:
    VertInd* add()
    {
        auto* meter = new VertInd(CRect(0, 0, kWidth, kHeight), CColor{255, 0, 0, 255}, kBlack, 1);
        f.frame().addView(meter);
        return meter;
    }
    // The pixel at `height` (0 bottom, 1 top), left of the smoothing column.
    CColor at(float height)
    {
        f.idleAndRedraw();
        // Redrawing first makes pending changes visible. A height of 0.25 reads row 100 × 0.75 =
        // 75, and 0.5 reads row 50; column 2 stays clear of the smoothing column.
        return f.image()->getPixel(2, static_cast<int>(kHeight * (1 - height)));
    }
    static int fillsIn(const RecordingDrawContext& context, const CColor& colour)
    {
        int count = 0;
        // Counts only exact matches, alpha included, so a band at alpha 76 never matches an opaque
        // fill of the same hue.
        for (const auto& call : context.callsOf("drawRect"))
            count += call.fillColor == colour;
        return count;
    }

    // The frame is exactly the meter's size, so image pixels map one to one onto meter
    // coordinates.
    OffscreenFrame f{kWidth, kHeight};
};

TEST_F(InputMeter, PedalDataGivesTheThreeLevelsAndTheMainBar)
{
    VertInd* meter = add();
    PedalData data;
    data.level1 = 0;
    // 128 / 255 ≈ 0.50196, hence the 1e-3 tolerance on the middle level; 0 and 255 map exactly to
    // 0 and 1.
    data.level2 = 128;
    data.level3 = 255;
    meter->setValue(data);
    EXPECT_FLOAT_EQ(meter->levels[0], 0);
    EXPECT_NEAR(meter->levels[1], 0.502, 1e-3);
    EXPECT_FLOAT_EQ(meter->levels[2], 1);
    EXPECT_FLOAT_EQ(meter->level, 1);
    // The pale bar over black reaches the top.
    EXPECT_TRUE(colorNear(at(0.95f), CColor(61, 61, 49, 255), 3)) << at(0.95f);
    // Only the third level drops, while the second stays at 128. The half-height pixel turning
    // black shows that the main bar follows the third level.
    data.level3 = 0;
    meter->setValue(data);
    EXPECT_TRUE(colorNear(at(0.5f), kBlack, 0));
}

TEST_F(InputMeter, SmoothingBandsFollowTheLevels)
{
    VertInd* meter = add();
    const CColor green{0, 255, 0, 76};
    const CColor red{255, 0, 0, 76};
    struct Case
    {
        uint8_t raw, smoothed, sent;
        int greens;
    };
    // With raw equal to smoothed (100, 100) no green band is drawn; with raw 50 below smoothed 100
    // exactly one is. The red band appears in both cases.
    for (const Case& c : {Case{100, 100, 200, 0}, Case{50, 100, 100, 1}}) {
        PedalData data;
        data.level1 = c.raw;
        data.level2 = c.smoothed;
        data.level3 = c.sent;
        meter->setValue(data);
        RecordingDrawContext context;
        meter->drawImage(&context);
        EXPECT_EQ(fillsIn(context, green), c.greens) << int(c.raw);
        EXPECT_EQ(fillsIn(context, red), 1) << "the red band is always drawn";
    }
    // Hiding the smoothing display removes the red band too.
    meter->smoothingShown = false;
    RecordingDrawContext plain;
    meter->drawImage(&plain);
    EXPECT_EQ(fillsIn(plain, red), 0);
}

TEST_F(InputMeter, HitBarsAboveTheThreshold)
{
    struct Case
    {
        float strength;
        float threshold;
        int step;
        float probe;
        CColor seen;
    };
    // The green zone is green at alpha 0.15 over black; the top step is pure red.
    const CColor zone{0, 38, 0, 255};
    // A strength of 0.3 is under the 0.5 threshold, so it gets step 0 and only the green zone
    // shows. Full strength gives the top step, 63, in pure red. Strength 0.75, halfway between
    // threshold and full, gives step 31 with an orange pixel.
    const Case cases[] = {
        {0.3f, 0.5f, 0, 0.25f, zone},
        {1.0f, 0.5f, 63, 0.75f, CColor{255, 0, 0, 255}},
        {0.75f, 0.5f, 31, 0.6f, CColor{255, 129, 0, 255}},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh meter and removes it at the end, so the next case's pixels and
        // cache belong to its own meter.
        VertInd* meter = add();
        meter->hihatMode = 1;
        meter->setThreshold(c.threshold);
        meter->setHit(c.strength);
        EXPECT_EQ(VertInd::barStep(c.strength, c.threshold), c.step);
        EXPECT_TRUE(colorNear(at(c.probe), c.seen, 3)) << c.strength << " " << at(c.probe);
        // A cache slot is expected to be filled only when the strength exceeds the threshold, i.e.
        // only when a bar was actually drawn.
        const bool barDrawn = c.strength > c.threshold;
        EXPECT_EQ(meter->barCache.slots[c.step] != nullptr, barDrawn) << c.strength;
        f.frame().removeView(meter);
    }
}

TEST_F(InputMeter, AHitFadesOutOnTheClockAndARescaleEmptiesTheCache)
{
    VertInd* meter = add();
    meter->hihatMode = 1;
    meter->setThreshold(0.5f);
    meter->setHit(1.0f);
    f.idleAndRedraw();
    EXPECT_FALSE(meter->barCache.empty);
    // The level falls from 1 to 0.92 on the first 20 ms, then by 0.08 per 120 ms: eleven more
    // steps leave 0.04 and one more leaves 0. That is 20 + 1320 + 120 = 1460 ms in all.
    f.advance(20);
    EXPECT_NEAR(meter->KMMeterTimer::level, 0.92, 1e-9);
    f.advance(11 * 120);
    EXPECT_NEAR(meter->KMMeterTimer::level, 0.04, 1e-9);
    f.advance(120);
    EXPECT_EQ(meter->KMMeterTimer::level, 0);
    EXPECT_FALSE(meter->timer->isRunning());
    EXPECT_TRUE(colorNear(at(0.75f), kBlack, 0)) << "the bar is gone after 1.46 s";

    // A rescale must empty the hit-bar cache even though a bar was cached before it.
    meter->afterResize();
    EXPECT_TRUE(meter->barCache.empty);
}

TEST_F(InputMeter, AHiddenMeterStartsNoFade)
{
    VertInd* meter = add();
    // While hidden, the meter still records the hit strength, but it requests no timer start and
    // its fade level stays at 0.
    meter->setCanSee(false);
    meter->setHit(0.8f);
    EXPECT_FLOAT_EQ(meter->hitStrength, 0.8f);
    EXPECT_FALSE(meter->startRequested);
    EXPECT_EQ(meter->KMMeterTimer::level, 0);
}

}  // namespace
