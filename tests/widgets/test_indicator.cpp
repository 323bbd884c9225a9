// The signal LED, clip indicator and blink patch against the frame's manual clock, and the VU
// meter frame by frame: levels, holds, fades and what they draw.

#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMIndicators.h"
#include "widgets/KMVuMeter.h"

#include <gtest/gtest.h>

namespace {

using qxtest::colorNear;
using qxtest::RecordingDrawContext;

// The LED rectangle, 30 × 30 pixels from (10, 10), which fits the fixture's 100 × 60 frame. The
// drawing tests also use it for LEDs that are never added to a frame.
const CRect kLedRect(10, 10, 40, 40);

// Shared by the LED, clip and blink tests. Each view goes into one offscreen frame and is rendered
// once. After that, every step moves the manual clock before the idle-and-redraw pass.
struct LedFixture : ::testing::Test
{
    // Returns the same pointer, so a test can add a view and keep a handle in one line. The full
    // render right after adding gives the view its first drawing before any clock step.
    template <class T> T* add(T* view)
    {
        f.frame().addView(view);
        f.renderAll();
        return view;
    }
    // Moves the clock first and only then idles and redraws, so every timer due within ms fires
    // before the frame is drawn and probed.
    void step(std::uint64_t ms)
    {
        f.advance(ms);
        f.idleAndRedraw();
    }
    // 100 × 60 pixels: wide enough for two 30-pixel LEDs side by side, kLedRect and the one at x
    // 50..80.
    OffscreenFrame f{100, 60};
};

using SignalLEDTest = LedFixture;

TEST_F(SignalLEDTest, HoldsThenDecaysInTwentyMillisecondSteps)
{
    auto* led = add(new KMSignalLED(kLedRect, 1, 20));
    led->setValue(1);
    // The hold starts from this drawing, not from setValue, so the 99 ms below are counted from
    // here.
    f.idleAndRedraw();
    ASSERT_TRUE(led->isDecaying());
    // Still inside the default hold of 100 ms, so the level stays at 1.
    step(99);
    EXPECT_EQ(led->getValue(), 1);
    // Each step halves the level and subtracts 0.03, then clamps at 0. From 1: 0.5 − 0.03 = 0.47,
    // then 0.205, 0.0725 and 0.00625. The next one, 0.003125 − 0.03, is negative, so it becomes 0.
    const float expected[] = {0.47f, 0.205f, 0.0725f, 0.00625f, 0};
    step(1);
    EXPECT_NEAR(led->getValue(), expected[0], 1e-6);
    // Checks both sides of each 20 ms boundary: after 19 ms the previous level still stands, and
    // the 20th ms applies the next step.
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        step(19);
        EXPECT_NEAR(led->getValue(), expected[i - 1], 1e-6) << "early at step " << i;
        step(1);
        EXPECT_NEAR(led->getValue(), expected[i], 1e-6) << "step " << i;
    }
    // Reaching 0 ends the decay, so later idle passes leave the LED alone.
    EXPECT_FALSE(led->isDecaying());
}

TEST_F(SignalLEDTest, TheHoldTimeAndARiseDuringTheDecayRestartTheHold)
{
    auto* led = add(new KMSignalLED(kLedRect, 1, 20));
    // Replaces the default 100 ms hold, so the first step now comes 300 ms after the drawing.
    led->setHoldTime(300);
    led->setValue(0.8f);
    f.idleAndRedraw();
    step(299);
    EXPECT_EQ(led->getValue(), 0.8f);
    step(1);
    // The same first step as with the default hold: 0.8 × 0.5 − 0.03 = 0.37.
    EXPECT_NEAR(led->getValue(), 0.37f, 1e-6);
    // Above the decaying level: held again for the full hold time from the next drawing.
    led->setValue(0.6f);
    f.idleAndRedraw();
    step(299);
    EXPECT_EQ(led->getValue(), 0.6f);
    step(1);
    // The restarted hold ends with the same rule: 0.6 × 0.5 − 0.03 = 0.27.
    EXPECT_NEAR(led->getValue(), 0.27f, 1e-6);
}

TEST_F(SignalLEDTest, OnlyRisesUnlessToldNotToDecay)
{
    auto* led = add(new KMSignalLED(kLedRect, 1, 20));
    // Without no-decay, setValue only raises the level, so the lower 0.3 is dropped and 0.5 stays.
    led->setValue(0.5f);
    led->setValue(0.3f);
    EXPECT_EQ(led->getValue(), 0.5f);

    auto* steady = add(new KMSignalLED(CRect(50, 10, 80, 40), 1, 20));
    // With no-decay, every setValue assigns directly, and the level does not move even after 1000
    // ms of clock.
    steady->setNoDecay(true);
    steady->setValue(0.5f);
    steady->setValue(0.3f);
    EXPECT_EQ(steady->getValue(), 0.3f);
    f.idleAndRedraw();
    step(1000);
    EXPECT_FALSE(steady->isDecaying());
    EXPECT_EQ(steady->getValue(), 0.3f);
}

// The fills of one drawing, in order.
std::vector<CColor> fills(KMSignalLED& led)
{
    // Draws straight into a recording context, so no frame or clock is involved. Only filled paths
    // are kept; stroked paths are skipped.
    RecordingDrawContext context;
    led.drawImage(&context);
    std::vector<CColor> colours;
    for (const auto& call : context.callsOf("drawGraphicsPath"))
        if (call.style == CDrawContext::kPathFilled)
            colours.push_back(call.fillColor);
    return colours;
}

// 0.5 squared is 0.25, so exponent 2 at 0.5 must give the same fills as exponent 1 at 0.25. The
// brighter LED, exponent 1 at 0.5, must differ.
TEST(SignalLEDDrawingTest, TheExponentShapesTheBrightness)
{
    KMSignalLED squared(kLedRect, 1, 20);
    squared.setNoDecay(true);
    squared.setExpScaler(2);
    squared.setValue(0.5f);
    KMSignalLED linear(kLedRect, 1, 20);
    linear.setNoDecay(true);
    linear.setExpScaler(1);
    linear.setValue(0.25f);
    EXPECT_EQ(fills(squared), fills(linear));
    KMSignalLED brighter(kLedRect, 1, 20);
    brighter.setNoDecay(true);
    brighter.setExpScaler(1);
    brighter.setValue(0.5f);
    EXPECT_NE(fills(squared), fills(brighter));
}

TEST(SignalLEDDrawingTest, SmallLEDsAreOneDiscAndLargerOnesRings)
{
    struct RingCase
    {
        // Passed as the LED's third constructor argument.
        float diameter;
        std::size_t discs;
    };
    // Rings = trunc((side − 3) / 2) at line width 1, then the innermost once more; none: one disc.
    const RingCase cases[] = {{1, 1}, {2, 1}, {4, 1}, {5, 2}, {10, 4}, {20, 9}};
    // Side 20: trunc(17 / 2) = 8 rings plus the innermost again, 9 fills. Side 5: trunc(2 / 2) = 1
    // plus 1, 2 fills. Side 4: trunc(1 / 2) = 0, a single disc.
    for (const RingCase& c : cases) {
        KMSignalLED led(kLedRect, 1, c.diameter);
        led.setNoDecay(true);
        led.setValue(1);
        const auto colours = fills(led);
        EXPECT_EQ(colours.size(), c.discs) << "diameter " << c.diameter;
        if (c.discs == 1) {
            // The outer colour at full level: the LED colour 20 % toward white.
            EXPECT_EQ(colours[0], KMDrawTools::cb(CColor(66, 132, 7), kWhiteCColor, 0.2));
        }
    }
}

TEST(SignalLEDDrawingTest, PicturesAtThreeLevels)
{
    OffscreenFrame f(120, 40);
    // At zoom 2 the 120 × 40 frame becomes a 240 × 80 image, so the probes use doubled
    // coordinates. The points (40, 40), (120, 40) and (200, 40) are the centres of the LEDs at x
    // 0, 40 and 80.
    ASSERT_TRUE(f.frame().setZoom(2));
    const float levels[] = {0, 0.3f, 1};
    for (int i = 0; i < 3; ++i) {
        // Three 40-pixel LEDs side by side, each drawn at diameter 24, at the levels 0, 0.3 and 1.
        auto* led = new KMSignalLED(CRect(i * 40, 0, i * 40 + 40, 40), 1, 24);
        led->setNoDecay(true);
        led->setValue(levels[i]);
        f.frame().addView(led);
    }
    f.renderAll();
    ASSERT_TRUE(f.writePNG("widgets_signal_leds.png"));
    // Brighter in the middle at a higher level.
    const CBitmap* image = f.image();
    EXPECT_LT(image->getPixel(40, 40).green, image->getPixel(120, 40).green);
    EXPECT_LT(image->getPixel(120, 40).green, image->getPixel(200, 40).green);
}

using ClipLEDTest = LedFixture;

TEST_F(ClipLEDTest, HoldsTwoSecondsThenFadesByOneEveryThirtyMilliseconds)
{
    auto* clip = add(new KMClipLED(kLedRect));
    clip->setClip(1, 0);
    // The hold lasts 2000 ms. Even at exactly 2000 ms (below), the alpha is still 255; the first
    // fade step comes 30 ms later.
    step(1999);
    EXPECT_EQ(clip->getLeftColor().alpha, 255);
    step(1);
    EXPECT_EQ(clip->getLeftColor().alpha, 255);
    step(30);
    EXPECT_EQ(clip->getLeftColor().alpha, 254);
    // Only the left channel clipped, yet both colours fade together.
    EXPECT_EQ(clip->getRightColor().alpha, 254);
    // 253 more steps take the alpha from 254 down to 1. The LED counts as lit until the alpha
    // reaches 0.
    step(30 * 253);
    EXPECT_EQ(clip->getLeftColor().alpha, 1);
    EXPECT_TRUE(clip->isLit());
    step(30);
    EXPECT_EQ(clip->getLeftColor().alpha, 0);
    EXPECT_FALSE(clip->isLit());
}

TEST_F(ClipLEDTest, ANewClipRestartsTheHoldAtFullAlpha)
{
    auto* clip = add(new KMClipLED(kLedRect));
    clip->setClip(1, 0);
    // 2000 ms of hold plus 100 fade steps of 30 ms: 255 − 100 = 155.
    step(2000 + 30 * 100);
    EXPECT_EQ(clip->getLeftColor().alpha, 155);
    // A new clip, even a smaller one, resets the alpha at once, without waiting for a draw.
    clip->setClip(0.5f, 0);
    EXPECT_EQ(clip->getLeftColor().alpha, 255);
    step(1999);
    EXPECT_EQ(clip->getLeftColor().alpha, 255);
    // 1999 + 31 = 2030 ms: the new hold ends at 2000 ms and the first fade step lands at 2030 ms.
    step(31);
    EXPECT_EQ(clip->getLeftColor().alpha, 254);
}

TEST_F(ClipLEDTest, ZeroChannelsKeepTheirClip)
{
    auto* clip = add(new KMClipLED(kLedRect));
    // An all-zero clip neither lights the LED nor marks it for redrawing.
    clip->setClip(0, 0);
    EXPECT_FALSE(clip->isLit());
    EXPECT_FALSE(clip->isDirty());
    clip->setClip(0.2f, 0.7f);
    // The right channel's 0 leaves its earlier 0.7 in place. The left channel takes 0.5, lower
    // than the 0.7 this call follows.
    clip->setClip(0.5f, 0);
    EXPECT_EQ(clip->getLeftClip(), 0.5f);
    EXPECT_EQ(clip->getRightClip(), 0.7f);
}

TEST_F(ClipLEDTest, OrangeForSmallClipsRedAtOneAndAClickClears)
{
    auto* mono = add(new KMClipLED(kLedRect));
    // 31 pixels wide, so the stereo LED's halves fall on either side of x 65.5.
    auto* stereo = add(new KMClipLED(CRect(50, 10, 81, 40)));
    stereo->setStereo(true);
    mono->setClip(0.5f, 0);
    stereo->setClip(1, 1);
    f.renderAll();
    ASSERT_TRUE(f.writePNG("widgets_clip_leds.png"));
    const CBitmap* image = f.image();
    // A clip of 0.5 shows (255, 63, 0) at the mono LED's centre; the stereo LED at 1 shows pure
    // red.
    EXPECT_TRUE(colorNear(image->getPixel(25, 25), CColor(255, 63, 0), 1)) << image->getPixel(25, 25);
    // Stereo lights the left half only.
    EXPECT_TRUE(colorNear(image->getPixel(55, 25), CColor(255, 0, 0), 1));
    EXPECT_TRUE(colorNear(image->getPixel(75, 25), kBlackCColor, 1));

    // A click on the mono LED clears its clip and switches it off. The next render shows black
    // there.
    f.click(CPoint(25, 25));
    EXPECT_EQ(mono->getLeftClip(), 0);
    EXPECT_FALSE(mono->isLit());
    f.renderAll();
    EXPECT_TRUE(colorNear(f.image()->getPixel(25, 25), kBlackCColor, 1));
}

using BlinkTest = LedFixture;

TEST_F(BlinkTest, DarkensByAtMostATenthAndRecovers)
{
    // A white background, so any darkening shows as a drop in the red channel below 255.
    f.frame().setBackgroundColor(kWhiteCColor);
    auto* blink = add(new KMBlink(kLedRect));
    blink->blink();
    int darkest = 255;
    // 40 steps of 10 ms, 400 ms in all, sampling the centre pixel after each redraw.
    for (int ms = 0; ms < 400; ms += 10) {
        step(10);
        darkest = std::min<int>(darkest, f.image()->getPixel(25, 25).red);
    }
    EXPECT_LT(darkest, 240);
    // The darkest sample lies between 229 and 239, at most about a tenth of 255 below white.
    EXPECT_GE(darkest, 229);
    EXPECT_TRUE(blink->done);
    // When the blink reports done, the pixel is back to full white.
    EXPECT_EQ(f.image()->getPixel(25, 25).red, 255);
}

// ---- VU meter ----

const CRect kMeterRect(10, 0, 30, 100);

struct VuMeterTest : ::testing::Test
{
    // By default the meter spans x 10..30 over the frame's full 100-pixel height, so its level
    // maps 1:1 onto rows from the bottom.
    KMVuMeter* add(const CRect& r = kMeterRect)
    {
        auto* meter = new KMVuMeter(r);
        f.frame().addView(meter);
        f.renderAll();
        return meter;
    }
    // The top row of the lit column along x, in the frame's pixels; the meter's bottom when
    // nothing is lit.
    int columnTop(int32 x)
    {
        // Scans from the top row down. A tolerance of 16 lets near-black pixels count as unlit.
        const CBitmap* image = f.image();
        for (int32 y = 0; y < 100; ++y)
            if (!colorNear(image->getPixel(x, y), kBlackCColor, 16))
                return y;
        return 100;
    }
    // 60 × 100 pixels at zoom 1, matching the meter's full height.
    OffscreenFrame f{60, 100};
};

TEST_F(VuMeterTest, AMonoMeterShowsTheLeftLevelAndKeepsTheRight)
{
    KMVuMeter* meter = add();
    meter->setValue(0.5f, 0.2f);
    // This pass draws the 0.5 level first and only then applies one frame's fall (0.5 → 0.485, 0.2
    // → 0.185).
    f.idleAndRedraw();
    ASSERT_TRUE(f.writePNG("widgets_vu_mono.png"));
    // 100 − 50 = row 50.
    EXPECT_EQ(columnTop(20), 50);
    // Not drawn, but it falls with the left one.
    EXPECT_NEAR(meter->getLevelRight(), 0.185f, 1e-6);
    meter->setStereo(true);
    f.renderAll();
    ASSERT_TRUE(f.writePNG("widgets_vu_stereo.png"));
    // Both columns are a quarter of the width, at the two ends, one frame lower (the half pixel
    // at the top counts).
    EXPECT_EQ(columnTop(12), 51);
    // In stereo the middle of the meter stays dark. The columns at x 10..15 and 25..30 are each 5
    // pixels, a quarter of 20.
    EXPECT_EQ(columnTop(20), 100);
    // 0.185 of 100 rows leaves 81.5 rows dark, and the half pixel lights row 81.
    EXPECT_EQ(columnTop(28), 81);
}

TEST_F(VuMeterTest, RisesJumpLowerValuesAreIgnoredAndTooHighOnesCountAsOne)
{
    KMVuMeter* meter = add();
    // 1.5 is clamped to 1, both for the level and for the peak.
    meter->setValue(1.5f, 0);
    EXPECT_EQ(meter->getLevelLeft(), 1);
    EXPECT_EQ(meter->getPeakLeft(), 1);
    // Lower than the current 1, so ignored. The pass below then lets the level fall one frame to
    // 0.985.
    meter->setValue(0.4f, 0);
    f.idleAndRedraw();
    // 0.9 is below 0.985 and is ignored as well; the peak stays at 1.
    meter->setValue(0.9f, 0);
    EXPECT_NEAR(meter->getLevelLeft(), 0.985f, 1e-6);
    EXPECT_EQ(meter->getPeakLeft(), 1);
}

TEST_F(VuMeterTest, TheColumnFallsFasterFrameByFrameUntilItIsDown)
{
    KMVuMeter* meter = add();
    meter->setValue(1, 0);
    // The drops are 0.015, 0.015985 and 0.016938: each frame falls a little further than the one
    // before.
    const float shown[] = {0.985f, 0.969015f, 0.952077f};
    for (float expected : shown) {
        f.idleAndRedraw();
        EXPECT_NEAR(meter->getLevelLeft(), expected, 1e-5);
    }
    int frames = 3;
    // The 1000-frame cap keeps the loop finite if the meter never settles.
    while (meter->isDirty() && frames < 1000) {
        f.idleAndRedraw();
        ++frames;
    }
    EXPECT_EQ(meter->getLevelLeft(), 0);
    EXPECT_FALSE(meter->isDirty());
    // 21 to 59 frames in all, counting the three checked above.
    EXPECT_LT(frames, 60);
    EXPECT_GT(frames, 20);
}

TEST_F(VuMeterTest, ThePeakMarkerStaysAfterTheFall)
{
    KMVuMeter* meter = add();
    meter->setHoldPeek(true);
    meter->setValue(0.75f, 0);
    // Runs until the level reaches 0 and the meter stops asking for redraws. The peak marker
    // outlives the fall.
    while (meter->isDirty())
        f.idleAndRedraw();
    f.renderAll();
    ASSERT_TRUE(f.writePNG("widgets_vu_peak.png"));
    EXPECT_EQ(meter->getLevelLeft(), 0);
    // The held peak at 0.75 puts the marker at row 100 − 75 = 25.
    EXPECT_EQ(columnTop(20), 25);
    const CColor marker = f.image()->getPixel(20, 25);
    EXPECT_TRUE(colorNear(marker, CColor(191, 0, 0), 2)) << marker;
}

TEST_F(VuMeterTest, ShiftWithTheRightButtonSwitchesItOffAndOn)
{
    KMVuMeter* meter = add();
    // Shift with the right button switches the meter off; while it is off, setValue leaves the
    // level at 0.
    f.click(CPoint(20, 50), kRButton | kShift);
    meter->setValue(0.5f, 0.5f);
    EXPECT_EQ(meter->getLevelLeft(), 0);
    // Neither a plain right click nor shift with the left button switches it back on; only shift
    // with the right button does (below).
    f.click(CPoint(20, 50), kRButton);
    f.click(CPoint(20, 50), kLButton | kShift);
    meter->setValue(0.5f, 0);
    EXPECT_EQ(meter->getLevelLeft(), 0);
    f.click(CPoint(20, 50), kRButton | kShift);
    meter->setValue(0.5f, 0);
    EXPECT_EQ(meter->getLevelLeft(), 0.5f);
}

TEST_F(VuMeterTest, OnlyTheExactNoColourLeavesTheBackgroundOut)
{
    KMVuMeter* meter = add();
    struct BackCase
    {
        CColor back;
        std::size_t fills;
    };
    // The background is skipped only for exactly kTransparentCColor. An alpha-0 colour with
    // different components still produces one drawRect.
    for (const BackCase& c : {BackCase{kTransparentCColor, 0}, BackCase{CColor(255, 255, 254, 0), 1}}) {
        meter->setBackColor(c.back);
        RecordingDrawContext context;
        meter->drawImage(&context);
        EXPECT_EQ(context.callsOf("drawRect").size(), c.fills);
    }
}

TEST_F(VuMeterTest, ImagesFollowTheStyleAndTheFramesZoom)
{
    ASSERT_TRUE(f.frame().setZoom(2));
    KMVuMeter* meter = add();
    ASSERT_NE(meter->getColumnImage(), nullptr);
    // The column image is built for the frame's zoom, here a scale factor of 2.
    EXPECT_EQ(meter->getColumnImage()->getScaleFactor(), 2);
    meter->setValue(1, 0);
    f.renderAll();
    ASSERT_TRUE(f.writePNG("widgets_vu_style0.png"));
    // Style 0 shades across: bright just left of the middle, dark at the right edge.
    const CBitmap* image = f.image();
    // At zoom 2 the meter covers x 20..60 in the image. x 26 lies left of the centre at 40, and x
    // 58 lies at the right edge.
    EXPECT_GT(image->getPixel(26, 100).red, image->getPixel(58, 100).red);

    meter->setVuStyle(1);
    // Switching to style 1 drops the column image at once.
    EXPECT_EQ(meter->getColumnImage(), nullptr);
    meter->setValue(1, 0);
    f.renderAll();
    ASSERT_TRUE(f.writePNG("widgets_vu_style1.png"));
    // In the 200-pixel-tall image, red shows at the top (y 2) and yellow at the bottom (y 197).
    EXPECT_TRUE(colorNear(f.image()->getPixel(40, 2), CColor(255, 0, 0), 8));
    EXPECT_TRUE(colorNear(f.image()->getPixel(40, 197), CColor(255, 255, 0), 8));

    // No image in an unknown style: the columns still show, as a plain gradient.
    meter->setVuStyle(5);
    meter->setValue(1, 0);
    f.renderAll();
    EXPECT_EQ(meter->getColumnImage(), nullptr);
    EXPECT_TRUE(colorNear(f.image()->getPixel(40, 197), CColor(255, 255, 0), 8));
}

}  // namespace
