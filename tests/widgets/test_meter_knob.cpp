// The meter knob driven through an offscreen frame: drags with and without Shift, each press
// starting from the current value, the wheel, the default on a double click, ranges without extent,
// the read-out, the meter and control rings by their pixels, and the inner knob's buddy.

#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMMeterKnob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The knob's side in pixels; drag lengths are written as multiples of it, so the expected
// sensitivity reads as so many heights of the knob.
constexpr double kSide = 40;
const CRect kKnobRect(0, 0, kSide, kSide);
// The centre of the 40 × 40 knob, where every drag starts.
const CPoint kPress(20, 20);

// Records each value the knob reports, in order; tests clear it to look at one stretch of a
// gesture.
struct Listener : IControlListener
{
    void valueChanged(CControl* control) override { heard.push_back(control->getValue()); }
    std::vector<float> heard;
};

// The range is 0 to 10 with default 0 unless given; getValue and getDefaultValue are checked on
// the 0 to 1 scale, while getValueReadout gives the value in the range's own units.
KMMeterKnob* makeKnob(Listener* listener, float minimum = 0, float maximum = 10, float defaultValue = 0)
{
    return new KMMeterKnob(kKnobRect, listener, 3, "Gain", "Gain", "dB", minimum, maximum, 1, defaultValue,
                           1.0f, nullptr, nullptr);
}

// The knob is added to the frame so that the frame's mouse calls reach it.
struct KnobFixture : ::testing::Test
{
    KnobFixture() { f.frame().addView(knob); }
    // Presses at the centre, moves up by `up` pixels (with the buttons given) and releases there.
    void drag(double up, CButtonState move = kLButton, CButtonState press = kLButton)
    {
        f.mouseDown(kPress, press);
        const CPoint to(kPress.x, kPress.y - up);
        f.mouseMove(to, move);
        f.mouseUp(to, move);
    }

    OffscreenFrame f{200, 200};
    Listener listener;
    KMMeterKnob* knob = makeKnob(&listener);
};

// Plain drags move 1/120 of the range per pixel (three heights, 120 px, for all of it) and Shift
// drags 1/720 (eighteen heights, 720 px); so three heights with Shift give 120 / 720 = 1/6.
TEST_F(KnobFixture, ThreeHeightsSweepTheRangeEighteenWithShift)
{
    struct Case
    {
        const char* what;
        double up;
        CButtonState buttons;
        float expected;
    };
    const Case cases[] = {
        {"three heights up: the whole range", 3 * kSide, kLButton, 1.0f},
        {"one and a half heights: half", 1.5 * kSide, kLButton, 0.5f},
        {"beyond the top: pinned at 1", 10 * kSide, kLButton, 1.0f},
        {"Shift: eighteen heights for the range", 18 * kSide, kLButton | kShift, 1.0f},
        {"Shift: nine heights for half", 9 * kSide, kLButton | kShift, 0.5f},
        {"Shift: three heights for a sixth", 3 * kSide, kLButton | kShift, 1.0f / 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from 0 and holds the same buttons at the press and on the move, so
        // Shift is down for the whole drag when given.
        knob->setValue(0);
        drag(c.up, c.buttons, c.buttons);
        EXPECT_NEAR(knob->getValue(), c.expected, 1e-5);
        // The release ends the drag in every case.
        EXPECT_FALSE(knob->isDragging());
    }
    knob->setValue(1);
    // Three heights down from 1 take away the whole range, 120 × 1/120, and the value is pinned at
    // 0.
    drag(-3 * kSide);
    EXPECT_EQ(knob->getValue(), 0) << "dragging down lowers the value";
}

TEST_F(KnobFixture, EachPressStartsFromTheCurrentValue)
{
    // 0.75 × 40 = 30 px at 1/120 per pixel gives 0.25.
    drag(0.75 * kSide);
    ASSERT_NEAR(knob->getValue(), 0.25, 1e-5);
    // The value moves from outside (an automation, a device report) between two drags.
    knob->setValue(0.75f);
    listener.heard.clear();
    // Shift is held at the press: the drag runs fine from 0.75, not from the last drag's end.
    f.mouseDown(kPress, kLButton | kShift);
    // A move that goes nowhere must leave the outside value of 0.75 in place rather than restore
    // the previous drag's 0.25.
    f.mouseMove(kPress, kLButton | kShift);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.75f);
    // 0.9 × 40 = 36 px at the Shift rate of 1/720 adds 0.05, giving 0.8.
    f.mouseMove(CPoint(kPress.x, kPress.y - 0.9 * kSide), kLButton | kShift);
    EXPECT_NEAR(knob->getValue(), 0.8, 1e-5);
    f.mouseUp(kPress, kLButton | kShift);
    // No report below 0.75 means no report fell back to the end of the first drag.
    for (const float heard : listener.heard)
        EXPECT_GE(heard, 0.75f);
}

TEST_F(KnobFixture, ShiftDuringADragRestartsFromTheValueReached)
{
    f.mouseDown(kPress);
    const CPoint up(kPress.x, kPress.y - kSide);
    // 40 px at the plain rate gives 1/3.
    f.mouseMove(up, kLButton);
    ASSERT_NEAR(knob->getValue(), 1.0 / 3, 1e-5);
    listener.heard.clear();
    // Pressing Shift without moving keeps the value and still produces exactly one report.
    f.mouseMove(up, kLButton | kShift);
    EXPECT_NEAR(knob->getValue(), 1.0 / 3, 1e-5);
    EXPECT_EQ(listener.heard.size(), 1u);
    // Six heights, 240 px, at 1/720 per pixel add 1/3 to the 1/3 already reached, giving 2/3.
    f.mouseMove(CPoint(up.x, up.y - 6 * kSide), kLButton | kShift);
    EXPECT_NEAR(knob->getValue(), 2.0 / 3, 1e-5);
    // Letting go of Shift goes back to the coarse rate from here.
    const CPoint coarse(up.x, up.y - 6 * kSide);
    // Releasing Shift where the pointer stands restarts the plain rate there, so one more height
    // adds 1/3 and reaches 1.
    f.mouseMove(coarse, kLButton);
    f.mouseMove(CPoint(coarse.x, coarse.y - kSide), kLButton);
    EXPECT_NEAR(knob->getValue(), 1.0, 1e-5);
    f.mouseUp(coarse);
}

TEST_F(KnobFixture, WheelStepsByThePrecisionWithOrWithoutShift)
{
    // While precisionBits is unset the wheel is not handled and the event returns false.
    EXPECT_FALSE(f.wheel(kPress, 1)) << "no precision, no wheel";
    // With 7 bits one wheel step is expected to be 1/127 of the range, with or without Shift.
    knob->precisionBits = 7;
    knob->setValue(0.5f);
    // The calibration mark is set before stepping so that the check after the loop can see a wheel
    // step clear it.
    knob->setCalibrate(true);
    for (const CButtonState buttons : {CButtonState(0), CButtonState(kShift)}) {
        SCOPED_TRACE(buttons & kShift ? "Shift" : "plain");
        const float before = knob->getValue();
        EXPECT_TRUE(f.wheel(kPress, 1, kMouseWheelAxisY, buttons));
        EXPECT_NEAR(knob->getValue() - before, 1.0 / 127, 1e-6);
        EXPECT_TRUE(f.wheel(kPress, -1, kMouseWheelAxisY, buttons));
        EXPECT_NEAR(knob->getValue(), before, 1e-6);
    }
    EXPECT_FALSE(knob->isCalibrating()) << "a step ends the calibration mark";
    // Two steps for each of the two button states give four reports.
    EXPECT_EQ(listener.heard.size(), 4u);
}

TEST_F(KnobFixture, ADoubleClickReturnsToTheDefault)
{
    // The fixture's knob is removed so a knob with a negative range can take its place.
    f.frame().removeAll();
    knob = makeKnob(&listener, -60, 6, -27);
    f.frame().addView(knob);
    // The default of −27 in −60 to 6 lies at (−27 + 60) / (6 + 60) = 33 / 66 = 0.5.
    EXPECT_NEAR(knob->getDefaultValue(), 0.5, 1e-6);
    knob->setValue(0.9f);
    // A press carrying kDoubleClick is what returns the knob to its default.
    f.mouseDown(kPress, kLButton | kDoubleClick);
    f.mouseUp(kPress);
    EXPECT_NEAR(knob->getValue(), 0.5, 1e-6);
    ASSERT_FALSE(listener.heard.empty());
    // The first report is already the default, not some value on the way to it.
    EXPECT_NEAR(listener.heard.front(), 0.5, 1e-6);
}

TEST(MeterKnob, ARangeWithoutExtentNeverDividesByZero)
{
    Listener listener;
    const qxtest::Owned<KMMeterKnob> knob(makeKnob(&listener, 5, 5, 5));
    // With minimum and maximum both 5 the range has no extent; the default and value read 0 on the
    // 0 to 1 scale, and the read-out is still 5.
    EXPECT_EQ(knob->getDefaultValue(), 0);
    EXPECT_EQ(knob->getValue(), 0);
    EXPECT_EQ(knob->getValueReadout(), 5);
    // A knob without height cannot be dragged.
    OffscreenFrame f(100, 100);
    auto* flat = makeKnob(&listener);
    // The view is set to a height of zero.
    flat->setViewSize(CRect(0, 20, 40, 20), false);
    f.frame().addView(flat);
    CPoint at(20, 20);
    // Called on the view itself; the points are variables because the handlers take them by
    // reference.
    flat->onMouseDown(at, kLButton);
    CPoint up(20, -100);
    // A move 120 px upward would sweep the whole range on a knob of normal height; here the value
    // must stay 0 and must not become NaN.
    flat->onMouseMoved(up, kLButton);
    flat->onMouseUp(up, kLButton);
    EXPECT_EQ(flat->getValue(), 0);
    EXPECT_FALSE(std::isnan(flat->getValue()));
}

TEST(MeterKnob, WritesTheReadoutWithItsUnitAndOffAtZero)
{
    Listener listener;
    const qxtest::Owned<KMMeterKnob> knob(makeKnob(&listener, -60, 6, 0));
    // Half of −60 to 6 is −60 + 0.5 × 66 = −27.
    knob->setValue(0.5f);
    EXPECT_FLOAT_EQ(knob->getValueReadout(), -27.0f);
    // Draws the knob into a recording context and returns the text of every drawString call in
    // order.
    auto texts = [&] {
        qxtest::RecordingDrawContext context;
        knob->drawView(&context, kKnobRect);
        std::vector<std::string> out;
        for (const auto& call : context.callsOf("drawString"))
            out.push_back(call.text);
        return out;
    };
    EXPECT_EQ(texts(), std::vector<std::string>{"-27.0 dB"});
    // With allowOff a value of zero reads "Off", and the unit is still appended.
    knob->allowOff = true;
    knob->setValue(0);
    EXPECT_TRUE(knob->isDimmed()) << "a knob that reads Off at zero looks dimmed there";
    EXPECT_EQ(texts(), std::vector<std::string>{"Off dB"});
}

TEST(MeterKnob, AngleOfTheValues)
{
    // The three points agree with 135 + 270 × v degrees: 135 at 0, 405 (45 after the fmod) at 1,
    // and 270 at 0.5, which is straight up with y growing downward.
    EXPECT_EQ(KMMeterKnob::angleOf(0), 135);
    EXPECT_EQ(std::fmod(KMMeterKnob::angleOf(1), 360), 45);
    EXPECT_EQ(KMMeterKnob::angleOf(0.5), 270) << "straight up";
}

TEST(MeterKnob, ALevelOfZeroKeepsTheHeatMeterAndEmptiesTheBlueOne)
{
    Listener listener;
    const qxtest::Owned<KMMeterKnob> knob(makeKnob(&listener));
    knob->setValue(0.2f);
    knob->setMeter(0.6f);
    EXPECT_FLOAT_EQ(knob->getMeterValue(), 0.6f);
    // With the value at 0.2 and the meter at 0.6 the expected share is 0.5.
    EXPECT_FLOAT_EQ(knob->getMeterShare(), 0.5f);
    // In the default meter style a level of zero leaves the last meter value of 0.6 in place.
    knob->setMeter(0);
    EXPECT_FLOAT_EQ(knob->getMeterValue(), 0.6f);
    knob->setMeterStyle(kMeterBlue);
    // In kMeterBlue the same zero empties the meter.
    knob->setMeter(0);
    EXPECT_EQ(knob->getMeterValue(), 0);
}

// The ring's colour at the middle of the band at a value's angle, for a knob of 100 × 100 at the
// frame's origin: ring centre (50, 44.5), outer radius 36.5, inner 26.1.
CColor ringAt(const CBitmap& image, double v)
{
    // Degrees to radians for cos and sin.
    const double a = KMMeterKnob::angleOf(v) * std::numbers::pi / 180;
    // The middle of the band: (36.5 + 26.1) / 2 = 31.3.
    const double r = 31.3;
    // The y offset is added because image rows grow downward, matching the angles of angleOf.
    return image.getPixel(static_cast<int32>(50 + r * std::cos(a)),
                          static_cast<int32>(44.5 + r * std::sin(a)));
}

TEST(MeterKnob, TheRingShowsTheMeterAndTheValueUpToWhereTheyReach)
{
    for (const float at : {0.3f, 0.8f}) {
        SCOPED_TRACE(at);
        OffscreenFrame f(100, 100);
        // A knob over 0 to 1 with no listener, set to 0.1 before it is first drawn.
        auto* knob = new KMMeterKnob(CRect(0, 0, 100, 100), nullptr, 1, "Level", "Level", "", 0, 1, 2, 0,
                                     1.0f, nullptr, nullptr);
        knob->setValue(0.1f);
        f.frame().addView(knob);
        // A full render first, so that the following idleAndRedraw only has to show the meter's
        // change.
        f.renderAll();
        knob->setMeter(at);
        f.idleAndRedraw();
        ASSERT_TRUE(f.writePNG(("knob-meter-" + std::to_string(static_cast<int>(at * 10)) + ".png").c_str()));
        // The image is read through this reference again after the second redraw, so those reads
        // see the redrawn ring.
        const CBitmap& image = *f.image();
        // Inside the meter: yellow toward red, a little redder the higher the meter.
        const CColor inside = ringAt(image, at - 0.1);
        EXPECT_GT(inside.red, 200) << inside;
        EXPECT_LT(inside.blue, 60) << inside;
        EXPECT_GT(inside.green, at < 0.5 ? 150 : 40) << inside;
        // Beyond it: the bare ring, a dark grey.
        const CColor beyond = ringAt(image, at + 0.1);
        EXPECT_LT(beyond.red, 120) << beyond;
        EXPECT_NEAR(beyond.red, beyond.blue, 4) << beyond;

        // The value's own segment, in green, takes the meter's place once the meter has faded.
        knob->setMeterStyle(kMeterBlue);
        knob->setMeter(0);
        knob->setControlStyle(kControlBelow);
        knob->setValue(at);
        f.idleAndRedraw();
        ASSERT_TRUE(
            f.writePNG(("knob-control-" + std::to_string(static_cast<int>(at * 10)) + ".png").c_str()));
        const CColor below = ringAt(image, at - 0.1);
        const CColor above = ringAt(image, at + 0.1);
        // Below the value green clearly exceeds red; above it red and green stay within 4 of each
        // other, the grey of the bare ring.
        EXPECT_GT(below.green, below.red + 20) << below;
        EXPECT_NEAR(above.red, above.green, 4) << above;
    }
}

TEST(MeterKnob, TheInnerKnobIsTheOuterKnobsBuddy)
{
    Listener listener;
    const qxtest::Owned<KMMeterKnob> outer(makeKnob(&listener));
    // The outer knob is passed to the inner one's constructor; the inner default of 0.25 is the
    // outer knob's buddy value from then on.
    const qxtest::Owned<KMMeterKnobInside> inner(new KMMeterKnobInside(CRect(10, 10, 30, 30), &listener, 4,
                                                                       "Depth", "Depth", "", 0, 1, 0, 0.25f,
                                                                       1.0f, nullptr, outer.get()));
    EXPECT_FLOAT_EQ(static_cast<float>(outer->getBuddyValue()), 0.25f);
    inner->setValue(0.6f);
    // Setting the inner knob's value updates the outer knob's buddy value at once.
    EXPECT_FLOAT_EQ(static_cast<float>(outer->getBuddyValue()), 0.6f);
    outer->setMeter(0.8f);
    // The expected share is 0.8 / 0.6 capped at 1, which comes to 1 here.
    EXPECT_NEAR(outer->getMeterShare(), 0.8 / 0.6 > 1 ? 1.0 : 0.8 / 0.6, 1e-6);
}

}  // namespace
