// The basic meter's styles, fades and peak hold, and the threshold range's peak bar and
// container, stepped with the manual clock and checked by their pixels.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMBasicMeter.h"
#include "widgets/KMVerticleRangeWithMeter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qxtest::colorNear;
using qxtest::RecordingDrawContext;

const CColor kYellow(255, 255, 0, 255);
const CColor kRed(255, 0, 0, 255);
// The meter's background grey; an unknown style draws only this.
const CColor kBack(127, 127, 127, 255);

class BasicMeterTest : public testing::Test
{
protected:
    // Adds the meter without rendering, so each test decides when to draw, advance or render.
    KMBasicMeter* add(int style, CRect rect = CRect(0, 0, 100, 20))
    {
        auto* meter = new KMBasicMeter(rect, 1);
        meter->setStyle(style);
        f.frame().addView(meter);
        return meter;
    }
    // Reads the image from the last render, so call it after renderAll or idleAndRedraw.
    CColor pixel(int x, int y) { return f.image()->getPixel(x, y); }

    OffscreenFrame f{120, 40};
};

TEST_F(BasicMeterTest, ALiveLevelFadesFromTheNextDraw)
{
    KMBasicMeter* meter = add(2);
    // A zero level changes nothing and starts no fade timer.
    meter->setMeter(0);
    EXPECT_EQ(meter->getMeter(), 0);
    EXPECT_FALSE(meter->startRequested);
    // Any level above 0, however small, is stored and resets the fade to 1.
    meter->setMeter(0.0001f);
    EXPECT_FLOAT_EQ(meter->getMeter(), 0.0001f);
    EXPECT_EQ(meter->getFadeLevel(), 1);

    meter->setMeter(0.5f);
    f.advance(100);
    EXPECT_EQ(meter->getFadeLevel(), 1) << "nothing runs before the next draw";
    // This draw starts the fade. The 100 ms advanced before it had no effect.
    f.idleAndRedraw();
    std::vector<double> levels;
    // The first 0.2 drop comes 20 ms after the draw and each later one 120 ms after the last. At 0
    // the timer stops, so the sixth sample stays at 0.
    f.advance(20);
    levels.push_back(meter->getFadeLevel());
    for (int i = 0; i < 5; ++i) {
        f.advance(120);
        levels.push_back(meter->getFadeLevel());
    }
    const std::vector<double> expected{0.8, 0.6, 0.4, 0.2, 0.0, 0.0};
    ASSERT_EQ(levels.size(), expected.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], expected[i], 1e-9) << i;
    EXPECT_FALSE(meter->timer->isRunning());
}

TEST_F(BasicMeterTest, StyleThreeHoldsPeaksThatSinkWithTheFade)
{
    KMBasicMeter* meter = add(3);
    meter->setMeter(0.9f);
    f.idleAndRedraw();
    f.advance(20);
    ASSERT_NEAR(meter->getFadeLevel(), 0.8, 1e-9);
    // The held 0.9 has sunk to 0.9 × 0.8 = 0.72. A level of 0.5 is below that, so it is ignored
    // and the fade goes on.
    meter->setMeter(0.5f);
    EXPECT_FLOAT_EQ(meter->getMeter(), 0.9f);
    EXPECT_NEAR(meter->getFadeLevel(), 0.8, 1e-9);
    // 0.75 is above the sunk 0.72, so it becomes the new peak and the fade restarts at 1.
    meter->setMeter(0.75f);
    EXPECT_FLOAT_EQ(meter->getMeter(), 0.75f);
    EXPECT_EQ(meter->getFadeLevel(), 1);
}

TEST_F(BasicMeterTest, TheLiveLevelIsClampedToTheMeter)
{
    KMBasicMeter* meter = add(1);
    meter->setValue(1);
    meter->setMeter(1.5f);
    EXPECT_EQ(meter->getMeter(), 1);
    // A negative level is ignored, so the earlier clamped 1 stays.
    meter->setMeter(-0.3f);
    EXPECT_EQ(meter->getMeter(), 1) << "a negative level counts as none";
    // setMeter2 clamps to 1 as well.
    meter->setMeter2(2);
    EXPECT_EQ(meter->getMeter2(), 1);
    // With value 1 the over-range segment never draws: the background, the base and the marker.
    RecordingDrawContext context;
    meter->drawImage(&context);
    EXPECT_EQ(context.calls.size(), 3u);
}

TEST_F(BasicMeterTest, StyleOneDrawsTheOverRangeOnlyAboveTheValue)
{
    KMBasicMeter* meter = add(1);
    meter->setValue(0.5f);
    meter->setMeter(0.4f);
    RecordingDrawContext below;
    meter->drawImage(&below);
    const auto fills = below.callsOf("drawGraphicsPath");
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[1].fillColor, CColor(0, 255, 0, 76));
    // The marker spans the whole view height, 94 % of its width.
    EXPECT_EQ(fills[2].path[0].points[0], CPoint(50, 0));
    EXPECT_EQ(fills[2].path[1].points[0], CPoint(50, 20));

    // 0.75 is above the value 0.5, so a fourth path, the over-range segment, appears between the
    // base and the marker.
    meter->setMeter(0.75f);
    RecordingDrawContext above;
    meter->drawImage(&above);
    const auto segments = above.callsOf("drawGraphicsPath");
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[2].fillColor, KMDrawTools::cb(kYellow, kRed, 0.5));
}

TEST_F(BasicMeterTest, AnUnknownStyleDrawsTheBackgroundOnly)
{
    KMBasicMeter* meter = add(5);
    meter->setValue(0.5f);
    meter->setMeter(0.5f);
    RecordingDrawContext context;
    meter->drawImage(&context);
    // Style 5 produces exactly one call, the background fill in kBack.
    ASSERT_EQ(context.calls.size(), 1u);
    EXPECT_EQ(context.calls[0].fillColor, kBack);
}

TEST_F(BasicMeterTest, AClickFlashesATestLevel)
{
    KMBasicMeter* meter = add(2);
    // A click anywhere sets both the value and the live level to 0.8 and restarts the fade at 1.
    f.click(CPoint(10, 10));
    EXPECT_FLOAT_EQ(meter->getValue(), 0.8f);
    EXPECT_FLOAT_EQ(meter->getMeter(), 0.8f);
    EXPECT_EQ(meter->getFadeLevel(), 1);
}

TEST_F(BasicMeterTest, PixelsShowTheLevels)
{
    // Style 0: the value bar over 94 % of the width; dimmed at 30 %.
    KMBasicMeter* bar = add(0, CRect(0, 0, 100, 10));
    bar->setValue(0.5f);
    // Style 2: the live level, 60 % of the height, centred.
    KMBasicMeter* level = add(2, CRect(0, 10, 100, 20));
    level->setScaleXY(1.0f, 0.6f);
    level->setMeter(0.25f);
    // Style 3: a column of height level × fade on the bottom edge.
    KMBasicMeter* column = add(3, CRect(0, 20, 10, 40));
    column->setMeter(0.5f);
    f.renderAll();
    f.writePNG("widgets_meter_levels.png");

    // Value 0.5 ends at x 3 + 47 = 50, so x 40 shows the bar and x 60 the background.
    EXPECT_EQ(pixel(40, 5), kWhiteCColor);
    EXPECT_EQ(pixel(60, 5), kBack);
    EXPECT_EQ(pixel(1, 5), kBack) << "3 % margins at both ends";
    // The level's band is 20 − 14 = 6 pixels inside y 12..18, and its 0.25 level ends at x 3 +
    // 23.5 = 26.5. So x 10 is lit and x 40 is not.
    EXPECT_TRUE(colorNear(pixel(10, 15), KMDrawTools::cb(kYellow, kRed, 0.25), 1));
    EXPECT_EQ(pixel(40, 15), kBack);
    EXPECT_EQ(pixel(10, 11), kBlackCColor) << "outside the 60 % band, the frame's own black";
    // The column fills the lower half of its 20-pixel rectangle, y 30..40, so y 35 is lit and y 25
    // shows the background.
    EXPECT_TRUE(colorNear(pixel(5, 35), KMDrawTools::cb(kYellow, kRed, 0.5), 1));
    EXPECT_EQ(pixel(5, 25), kBack);

    bar->setDimmed(true);
    f.renderAll();
    // The dimmed background is 127 × 0.3 = 38.1, which rounds to 38.
    EXPECT_TRUE(colorNear(pixel(60, 5), CColor(38, 38, 38, 255), 2)) << pixel(60, 5);
}

class PeakBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A 30 × 100 container at (10, 10). Its children are inset by 2 on every side, which gives
        // the (2, 2, 28, 98) checked below.
        range = new KMVerticleRangeWithMeter(CRect(10, 10, 40, 110), nullptr, makeTag("hht"), 1, kWhiteCColor,
                                             nullptr, "a", "b", "c");
        f.frame().addView(range);
    }

    OffscreenFrame f{100, 120};
    KMVerticleRangeWithMeter* range = nullptr;
};

TEST_F(PeakBarTest, StacksPanelMeterAndRange)
{
    ASSERT_NE(range->panel, nullptr);
    ASSERT_NE(range->meter, nullptr);
    ASSERT_NE(range->range, nullptr);
    // The range is added last, so it sits above the panel and the meter.
    EXPECT_EQ(range->getChildren().back(), range->range);
    EXPECT_EQ(range->meter->getViewSize(), CRect(2, 2, 28, 98));
    EXPECT_EQ(range->range->getViewSize(), CRect(2, 2, 28, 98));
    EXPECT_EQ(range->range->getTag(), makeTag("hht"));
}

TEST_F(PeakBarTest, HoldsThenFadesInTwentySteps)
{
    KMNewMeter* meter = range->meter;
    meter->setValue(0.5f);
    f.idleAndRedraw();
    f.advance(100);
    // A new value drawn 100 ms later restarts the hold, so the 150 ms hold below counts from this
    // draw.
    meter->setValue(0.6f);
    f.idleAndRedraw();
    f.advance(149);
    EXPECT_EQ(meter->getFadeLevel(), 1);
    f.advance(1);
    // After the 150 ms hold the fade drops by 0.05 every 20 ms: 0.95, then 0.9. 18 more steps
    // bring it to 0.
    EXPECT_FLOAT_EQ(meter->getFadeLevel(), 0.95f);
    f.advance(20);
    EXPECT_FLOAT_EQ(meter->getFadeLevel(), 0.9f);
    // Not drawn again: the timer still stops at 0 and stays there.
    f.advance(18 * 20);
    EXPECT_EQ(meter->getFadeLevel(), 0);
    EXPECT_FALSE(meter->getTimer()->isRunning());
    f.advance(200);
    EXPECT_EQ(meter->getFadeLevel(), 0);
}

TEST_F(PeakBarTest, PixelsShowTheBarFromTheBottom)
{
    range->meter->setValue(0.5f);
    f.renderAll();
    f.writePNG("widgets_peak_bar.png");
    const CBitmap* image = f.image();
    // The inner rectangle spans 12..38 across and 12..108 down; half of it is lit.
    const CColor lit = image->getPixel(25, 100);
    EXPECT_GT(lit.red, 100);
    EXPECT_GT(lit.red, lit.blue + 50);
    // Above the level, between the two threshold bars, the black panel shows.
    EXPECT_EQ(image->getPixel(25, 55), kBlackCColor);
    // Dark edges, bright amber near the left, brown to the right.
    EXPECT_GT(image->getPixel(15, 100).red, image->getPixel(36, 100).red);

    // At level 0 nothing is lit, so rows 90 and 100 show the same grey of the lower threshold bar.
    range->meter->setValue(0);
    f.renderAll();
    EXPECT_EQ(image->getPixel(25, 100), image->getPixel(25, 90));
    EXPECT_EQ(image->getPixel(25, 100), CColor(51, 51, 51, 255)) << "only the lower threshold bar";
}

TEST_F(PeakBarTest, ARebuildStartsTheHandlesAgain)
{
    range->range->setRangeMin(0.1f);
    // A resize rebuilds the children. The range returns to 0.25..0.75, and the 0.1 set before is
    // lost.
    range->setViewSize(CRect(10, 10, 50, 110), true, true);
    ASSERT_NE(range->range, nullptr);
    EXPECT_EQ(range->range->getRangeMin(), 0.25f);
    EXPECT_EQ(range->range->getRangeMax(), 0.75f);
    // The new 40-pixel width gives an inset meter of 2..38.
    EXPECT_EQ(range->meter->getViewSize(), CRect(2, 2, 38, 98));
}

TEST_F(PeakBarTest, HidingPassesToTheChildren)
{
    range->setCanSee(false);
    EXPECT_FALSE(range->panel->getCanSee());
    EXPECT_FALSE(range->meter->getCanSee());
    EXPECT_FALSE(range->range->getCanSee());
    // Hiding also turns off the mouse. Enabling the mouse while hidden is undone by the next
    // setCanSee(false), and showing turns the mouse back on.
    EXPECT_FALSE(range->getMouseEnabled());
    range->setMouseEnabled(true);
    range->setCanSee(false);
    EXPECT_FALSE(range->getMouseEnabled());
    range->setCanSee(true);
    EXPECT_TRUE(range->range->getCanSee());
    EXPECT_TRUE(range->getMouseEnabled());
}

TEST(NewMeterTest, StereoChangesNothingDrawn)
{
    OffscreenFrame f(40, 100);
    auto* meter = new KMNewMeter(CRect(0, 0, 40, 100));
    f.frame().addView(meter);
    meter->setValue(0.5f);
    const auto draw = [&] {
        RecordingDrawContext context;
        meter->drawImage(&context);
        return context.callsOf("drawBitmap");
    };
    const auto mono = draw();
    meter->setStereo(true);
    EXPECT_TRUE(meter->isStereo());
    const auto stereo = draw();
    ASSERT_EQ(mono.size(), 1u);
    ASSERT_EQ(stereo.size(), 1u);
    // Level 0.5 of a 100-pixel view draws one bitmap over the bottom half, y 50..100. In stereo it
    // is the same single bitmap, at alpha 1.
    EXPECT_EQ(mono[0].rect, CRect(0, 50, 40, 100));
    EXPECT_EQ(stereo[0].rect, mono[0].rect);
    EXPECT_EQ(stereo[0].alpha, 1);
}

}  // namespace
