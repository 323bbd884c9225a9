// The device diagram: where each model's parts sit, the device picture's icon places, the
// resolution button's cycle, the bent wire, the activity light and the fixed wiring.

#include "device/model/SharedState.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/diagram/BentLine.h"
#include "panels/diagram/LEDView.h"
#include "panels/diagram/QXWriring.h"
#include "panels/diagram/QX_DeviceRoutingView.h"
#include "panels/diagram/QX_Device_Measurements.h"
#include "panels/diagram/ResolutionSelector.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qxtest {
namespace {

// Red is the colour LEDView is built with and the colour BentLine is expected to stroke in; green
// is the flash colour.
constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kGreen{0, 255, 0, 255};

TEST(DeviceMeasurements, EachModelAnswersItsRowOfTheTable)
{
    struct Case
    {
        int type;
        float xOffset, xSpan, portIn, portOut, dinIn, dinOut, inputTop, portTop, dinTop;
    };
    // Type 9 is expected to answer exactly the same row as type 0.
    const Case cases[] = {
        {0, 0.41f, 0.0925f, 0.573f, 0.601f, 0.587f, 0.765f, 0.441f, 0.46f, 0.428f},
        {9, 0.41f, 0.0925f, 0.573f, 0.601f, 0.587f, 0.765f, 0.441f, 0.46f, 0.428f},
        {1, 0.212f, 0.075f, 0.665f, 0.686f, 0.586f, 0.776f, 0.441f, 0.428f, 0.35f},
        {5, 0.231f, 0.0925f, 0.67f, 0.686f, 0.59f, 0.765f, 0.36f, 0.375f, 0.34f},
        {8, 0.222f, 0.0716f, 0.67f, 0.682f, 0.586f, 0.776f, 0.372f, 0.376f, 0.35f},
        {10, 0.2332f, 0.0682f, 0.692f, 0.705f, 0.5825f, 0.769f, 0.325f, 0.34f, 0.31f},
        // Types 13-15 have no model: every getter answers 0.
        {13, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QX_Device_Measurements m;
        m.setMeasuredType(c.type);
        EXPECT_FLOAT_EQ(m.getxOffset(), c.xOffset);
        EXPECT_FLOAT_EQ(m.getxSpan(), c.xSpan);
        EXPECT_FLOAT_EQ(m.getPortInXOffset(), c.portIn);
        EXPECT_FLOAT_EQ(m.getPortOutXOffset(), c.portOut);
        EXPECT_FLOAT_EQ(m.getDinInXOffset(), c.dinIn);
        EXPECT_FLOAT_EQ(m.getDinOutXOffset(), c.dinOut);
        EXPECT_FLOAT_EQ(m.getInputTop(), c.inputTop);
        EXPECT_FLOAT_EQ(m.getPortTop(), c.portTop);
        EXPECT_FLOAT_EQ(m.getDinTop(), c.dinTop);
        // Input i sits at the offset plus i spans; for type 0, input 2 is at 0.41 + 2 × 0.0925 =
        // 0.595.
        EXPECT_FLOAT_EQ(m.getInputX(2), c.xOffset + 2 * c.xSpan);
    }
}

TEST(DeviceMeasurements, LightsOutsideTheModelAreEmpty)
{
    const CRect drawing(0, 0, 1000, 100);
    struct Case
    {
        int type;
        int light;
        CRect expected;
    };
    // Lights are placed within a 1000 × 100 drawing; for type 0, light 0 is 30 wide and 2.5 high.
    // A light index past the model's lights, a negative index and a type without a model all give
    // the default empty CRect.
    const Case cases[] = {
        {0, 0, CRect(593, 91.75, 623, 94.25)},
        {0, 2, CRect()},
        {1, 1, CRect(747.5, 91.85, 772.5, 94.15)},
        {2, 3, CRect(858.5, 89, 893.5, 91)},
        {10, 3, CRect(862.5, 75.7, 897.5, 77.7)},
        {8, 4, CRect()},
        {8, -1, CRect()},
        {14, 0, CRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " light " << c.light);
        QX_Device_Measurements m;
        m.setMeasuredType(c.type);
        const CRect r = m.getLED(drawing, c.light);
        EXPECT_NEAR(r.left, c.expected.left, 1e-3);
        EXPECT_NEAR(r.top, c.expected.top, 1e-3);
        EXPECT_NEAR(r.right, c.expected.right, 1e-3);
        EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-3);
    }
}

TEST(DeviceMeasurements, MinusOneMeasuresTheCurrentDevice)
{
    // The shared device memory is reset before and after, so the type written here does not leak
    // into other tests that read it.
    resetSharedState();
    curDevMem.typeAndColor = 0x3A;
    QX_Device_Measurements m;
    // -1 asks for the type of the current device, taken from curDevMem.typeAndColor; this value
    // must yield type 10, whose base type is 8.
    m.setMeasuredType(-1);
    EXPECT_EQ(m.getMeasuredType(), 10);
    EXPECT_EQ(m.getMeasuredBaseType(), 8);
    resetSharedState();
}

TEST(DeviceRoutingView, IconsSitUnderTheirJacksAndSockets)
{
    // With a 400 × 100 view, every icon is 35 wide and centred 0.6 × 35 = 21 below the view's
    // bottom, at y 121.
    const CRect rect(0, 0, 400, 100);
    // Icons are squares of 35 % of the view's height, 0.6 of a side below the drawing.
    const double side = 35;
    // The one-input drawing scaled to 50 high is 50 × 49 / 42 ≈ 58.33 wide.
    const double kOneInputWidth = 50.0 * 49 / 42;
    struct Case
    {
        int type;
        int source;
        double x;
        double y;
    };
    const Case cases[] = {
        // One input: the drawing (49 × 42) sits bottom-centred in the quarter (100, 50)-(200, 100)
        // at 58.33 × 50; USB in lies beyond it by the spare width.
        {0, 0, 150, 100 + 0.6 * side},
        {0, 1, 150 - kOneInputWidth / 2 + ((100 - kOneInputWidth) / kOneInputWidth + 1.5783) * kOneInputWidth,
         100 + 0.6 * side},
        // Four inputs: 139 × 40 fills the left half's width, bottom-right.
        {1, 0, 0.1817 * 200, 100 + 0.6 * side},
        {1, 3, 0.8221 * 200, 100 + 0.6 * side},
        // Three inputs with DIN sockets: the DIN-in socket on the second drawing.
        {2, 3, 1.2686 * 200, 100 + 0.6 * side},
        {2, 6, 0, 100 + 0.6 * side},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " source " << c.source);
        // A fresh view for each row, so no layout from an earlier type is left over.
        QX_DeviceRoutingView view(rect, 1, nullptr);
        view.setDeviceType(c.type);
        const CRect icon = view.getIconView(c.source);
        EXPECT_NEAR(icon.getWidth(), side, 1e-6);
        EXPECT_NEAR(icon.getCenter().x, c.x, 1e-3);
        EXPECT_NEAR(icon.getCenter().y, c.y, 1e-3);
    }
    // Type 14 has no layout, so the icon for source 0 comes back empty.
    QX_DeviceRoutingView none(rect, 1, nullptr);
    none.setDeviceType(14);
    EXPECT_TRUE(none.getIconView(0).isEmpty());
}

TEST(DeviceRoutingView, SourcesFollowTheRows)
{
    // One view is reused here, so each setDeviceType must replace the layout, and the source count
    // is read from that new layout.
    QX_DeviceRoutingView view(CRect(0, 0, 400, 100), 1, nullptr);
    for (auto [type, sources] : {std::pair{10, 6}, {8, 6}, {2, 5}, {1, 5}, {0, 2}}) {
        view.setDeviceType(type);
        ASSERT_NE(view.layout(), nullptr);
        EXPECT_EQ(view.layout()->sources(), sources) << type;
    }
}

// Records every value the selector reports, in order, so the whole click sequence can be compared
// at once.
struct Heard : IControlListener
{
    void valueChanged(CControl* control) override { values.push_back(control->getValue()); }
    std::vector<float> values;
};

TEST(ResolutionSelectorTest, ClicksCycleFromMaxBackToLow)
{
    OffscreenFrame f(100, 60);
    Heard heard;
    auto* selector = new ResolutionSelector(CRect(10, 10, 60, 50), &heard, 0, 1, nullptr);
    f.frame().addView(selector);
    EXPECT_EQ(selector->getResolution(), 1);
    EXPECT_STREQ(selector->getTipText(), "125 values / second");
    for (int i = 0; i < 3; ++i)
        f.click(CPoint(30, 30));
    // Each click steps the resolution up by one and wraps from 3 to 0. The listener hears the
    // resolution over 255, so 1 → 2 → 3 → 0 arrives as 2/255, 3/255 and 0.
    EXPECT_EQ(heard.values, (std::vector<float>{2 / 255.f, 3 / 255.f, 0}));
    EXPECT_EQ(selector->getResolution(), 0);
    EXPECT_STREQ(selector->getOptionName(selector->getResolution()), "Low");
    EXPECT_STREQ(selector->getTipText(), "50 values / second");
}

TEST(ResolutionSelectorTest, ShowingAStateRedrawsOnlyOnAChangeAndIgnoresUnknownStates)
{
    OffscreenFrame f(100, 60);
    auto* selector = new ResolutionSelector(CRect(10, 10, 60, 50), nullptr, 0, 1, nullptr);
    f.frame().addView(selector);
    // Rendering clears the dirty flag, so the checks that follow see only what setResolution
    // itself marks.
    f.renderAll();
    selector->setResolution(1);
    EXPECT_FALSE(selector->isDirty());
    selector->setResolution(3);
    EXPECT_TRUE(selector->isDirty());
    EXPECT_STREQ(selector->getTipText(), "500 values / second");
    f.renderAll();
    // States outside 0 to 3 are dropped: the resolution stays 3 and nothing is marked for redraw.
    for (int state : {-1, 4, 255}) {
        selector->setResolution(state);
        EXPECT_EQ(selector->getResolution(), 3) << state;
        EXPECT_FALSE(selector->isDirty()) << state;
    }
}

TEST(BentLineTest, ARunLeftwardGoesDownThenLeft)
{
    // The line runs from (100, 10) to (20, 50) with width 2, and the view covers the bounding box
    // of the two ends.
    BentLine line(CPoint(100, 10), CPoint(20, 50), 2);
    EXPECT_EQ(line.getViewSize(), CRect(20, 10, 100, 50));
    RecordingDrawContext context;
    line.drawImage(&context);
    const auto paths = context.callsOf("drawGraphicsPath");
    ASSERT_EQ(paths.size(), 1u);
    const auto& e = paths[0].path;
    // The path has three points: the start, a corner at the start's x and the end's y, and the
    // end, so the vertical leg comes first. No colour is passed, yet the stroke must be red.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].points[0], CPoint(100, 10));
    EXPECT_EQ(e[1].points[0], CPoint(100, 50));
    EXPECT_EQ(e[2].points[0], CPoint(20, 50));
    EXPECT_EQ(paths[0].frameColor, kRed);
    EXPECT_EQ(paths[0].style, CDrawContext::kPathStroked);
}

TEST(LEDViewTest, AFlashRisesToTheColourAndFallsBackToWhite)
{
    OffscreenFrame f(40, 40);
    // Built with red, but at rest it fills white; a later flash uses its own colour instead.
    auto* led = new LEDView(CRect(10, 10, 30, 30), kRed);
    f.frame().addView(led);
    f.renderAll();
    EXPECT_EQ(led->fillColour(), kWhiteCColor);
    EXPECT_TRUE(colorNear(f.image()->getPixel(20, 20), kWhiteCColor, 2));

    led->flash(kGreen);
    // The idle pass starts the flash. After advancing 20 the level has reached at least 1 and the
    // fill is the flash colour, which the next redraw puts on the centre pixel.
    f.idleAndRedraw();
    f.advance(20);
    EXPECT_GE(led->level, 1.0f);
    EXPECT_EQ(led->fillColour(), kGreen);
    f.idleAndRedraw();
    EXPECT_TRUE(colorNear(f.image()->getPixel(20, 20), kGreen, 2));

    // Long after the flash the view reports done and falls back to white.
    f.advance(1000);
    f.idleAndRedraw();
    EXPECT_TRUE(led->done);
    EXPECT_EQ(led->fillColour(), kWhiteCColor);
    EXPECT_TRUE(colorNear(f.image()->getPixel(20, 20), kWhiteCColor, 2));
}

TEST(LEDViewTest, AClickGoesToTheOwnerOrNowhere)
{
    OffscreenFrame f(40, 40);
    auto* led = new LEDView(CRect(10, 10, 30, 30), kRed);
    f.frame().addView(led);
    // With no clickOwner the press is not handled; the release ends that gesture before the next
    // press.
    EXPECT_EQ(f.mouseDown(CPoint(20, 20)), kMouseEventNotHandled);
    f.mouseUp(CPoint(20, 20));

    struct Owner : CView
    {
        Owner() : CView(CRect(0, 0, 40, 40)) {}
        CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override
        {
            at = where;
            return kMouseEventHandled;
        }
        CPoint at;
    };
    auto* owner = new Owner;
    f.frame().addView(owner);
    // The LED is removed without being forgotten and added again, so it lies above the owner. It
    // still takes the click and passes it on with the same point.
    f.frame().removeView(led, false);
    f.frame().addView(led);
    led->clickOwner = owner;
    EXPECT_EQ(f.mouseDown(CPoint(21, 22)), kMouseEventHandled);
    EXPECT_EQ(owner->at, CPoint(21, 22));
}

TEST(QXWriringTest, ModelsWithoutDinSocketsJoinTheirInputsOnTheUsbBus)
{
    resetSharedState();
    QXWriring wiring(CRect(0, 0, 100, 100), 1);
    // Looks for a line with exactly these two ends, in that order, within 1e-4 on each coordinate.
    // The lines are fetched afresh on each call, so every check sees the current type.
    auto has = [&](CPoint a, CPoint b) {
        const auto lines = wiring.lines();
        return std::any_of(lines.begin(), lines.end(), [&](const QXWriring::Line& l) {
            return std::abs(l.first.x - a.x) < 1e-4 && std::abs(l.first.y - a.y) < 1e-4 &&
                   std::abs(l.second.x - b.x) < 1e-4 && std::abs(l.second.y - b.y) < 1e-4;
        });
    };
    // Type 1 has no DIN line at its DIN-out x of 0.776. Its inputs drop to a bus at y 0.775 that
    // runs from the first input at 0.212 to 0.73; input 3, for example, drops at 0.212 + 3 × 0.075
    // = 0.437.
    wiring.setMeasuredType(1);
    EXPECT_TRUE(has(CPoint(0.212f, 0.775), CPoint(0.73, 0.775)));
    EXPECT_TRUE(has(CPoint(0.212f + 3 * 0.075f, 0.661), CPoint(0.212f + 3 * 0.075f, 0.775)));
    EXPECT_FALSE(has(CPoint(0.776f, 0.555), CPoint(0.776f, 0.91)));

    // Type 2 instead has the vertical DIN line at 0.765, its input at 0.231 stops short at 0.683,
    // and no bus is drawn.
    wiring.setMeasuredType(2);
    EXPECT_TRUE(has(CPoint(0.765f, 0.555), CPoint(0.765f, 0.91)));
    EXPECT_TRUE(has(CPoint(0.231f, 0.661), CPoint(0.231f, 0.683)));
    EXPECT_FALSE(has(CPoint(0.231f, 0.775), CPoint(0.73, 0.775)));
}

}  // namespace
}  // namespace qxtest
