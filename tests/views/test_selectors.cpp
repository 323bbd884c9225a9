// The switch-type button and the transformer-instance selector: clicks and what the listener
// hears, presses that are refused, and the symbols and dots they draw.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/RecordingHelpView.h"
#include "views/InputType.h"
#include "views/InstanceSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;
using Call = RecordingDrawContext::Call;

// A 30 × 20 view whose centre is kInside.
const CRect kRect(10, 10, 40, 30);
const CPoint kInside(25, 20);
// Black at alpha 204, the colour the symbol outlines are expected to be stroked in.
const CColor kSymbolLine{0, 0, 0, 204};

struct Listener : IControlListener
{
    // Records every value the listener is told, in order.
    void valueChanged(CControl* control) override { heard.push_back(control->getValue()); }
    std::vector<float> heard;
};

// The calls that filled a path with `colour`.
std::vector<Call> filledWith(const RecordingDrawContext& context, CColor colour)
{
    std::vector<Call> found;
    // Only filled paths are counted; strokes in the same colour are ignored.
    for (const Call& call : context.callsOf("drawGraphicsPath"))
        if (call.style == CDrawContext::kPathFilled && call.fillColor == colour)
            found.push_back(call);
    return found;
}

class InstanceSelectorTest : public testing::Test
{
protected:
    InstanceSelectorTest() { f.frame().addView(selector); }

    OffscreenFrame f{100, 60};
    Listener listener;
    InstanceSelector* selector = new InstanceSelector(kRect, &listener, makeTag("tf1"), 1);
};

TEST_F(InstanceSelectorTest, EachClickStepsTheInstanceAndTellsTheListener)
{
    // Three clicks step the option 0 → 1 → 2 → 0; values are sent as option / 255, so the third
    // click wraps to 0.
    for (int i = 0; i < 3; ++i)
        f.click(kInside);
    EXPECT_EQ(listener.heard, (std::vector<float>{1 / 255.f, 2 / 255.f, 0}));
    EXPECT_EQ(selector->getOption(), 0);
}

TEST_F(InstanceSelectorTest, SettingTheSameOptionAgainRedrawsNothingAndKeepsTheValue)
{
    // 0.3 is set first, to show that setOption leaves the stored value alone.
    selector->setValue(0.3f);
    // This first redraw drains any pending invalidation, so the next one sees only what setOption
    // caused.
    f.idleAndRedraw();
    selector->setOption(1);
    EXPECT_FALSE(f.idleAndRedraw().empty());
    selector->setOption(1);
    EXPECT_TRUE(f.idleAndRedraw().empty());
    EXPECT_EQ(selector->getOption(), 1);
    EXPECT_FLOAT_EQ(selector->getValue(), 0.3f);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(InstanceSelectorTest, ADisabledOrHiddenSelectorRefusesPresses)
{
    // The first pass disables a visible selector and the second enables a hidden one; either way
    // the press is taken without asking for moves or a release, and the option stays at 0.
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        selector->setEnabled(hide);
        selector->setCanSee(!hide);
        CPoint where = kInside;
        EXPECT_EQ(selector->onMouseDown(where, CButtonState(kLButton)),
                  kMouseDownEventHandledButDontNeedMovedOrUpEvents);
        EXPECT_EQ(selector->getOption(), 0);
        EXPECT_TRUE(listener.heard.empty());
    }
}

TEST(InstanceSelectorHelpTest, ARightClickOpensTheHelpAndStepsNothing)
{
    OffscreenFrame f(100, 60);
    qxtest::RecordingHelpView help;
    f.frame().setHelpView(&help);
    Listener listener;
    auto* selector = new InstanceSelector(kRect, &listener, makeTag("tf1"), 1);
    f.frame().addView(selector);
    f.click(kInside, CButtonState(kRButton));
    ASSERT_EQ(help.calls.size(), 1u);
    EXPECT_EQ(help.calls[0].sender, selector);
    EXPECT_EQ(selector->getOption(), 0);
    EXPECT_TRUE(listener.heard.empty());
    // The help view is a local object, so it is detached from the frame before it goes out of
    // scope.
    f.frame().setHelpView(nullptr);
}

TEST_F(InstanceSelectorTest, DrawsTheInstanceNameOverThreeDotsWithTheCurrentOneBright)
{
    // Option 1 prints 2nd and lights the middle dot at alpha 127, with the others at 51.
    selector->setOption(1);
    RecordingDrawContext context;
    selector->drawImage(&context);
    const auto names = context.callsOf("drawString");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].text, "2nd");
    EXPECT_EQ(names[0].fontColor, CColor(255, 255, 255, 178));
    const auto dots = context.callsOf("drawEllipse");
    ASSERT_EQ(dots.size(), 3u);
    // Squares in the bottom 15 % of the centred 80 %: at the left end, the centre and the right end.
    const double side = 0.15 * 0.8 * kRect.getHeight();
    const double bottom = kRect.top + 0.9 * kRect.getHeight();
    const double lefts[] = {kRect.left, kRect.getCenter().x - side / 2, kRect.right - side};
    for (std::size_t i = 0; i < dots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dots[i].fillColor.alpha, i == 1 ? 127 : 51);
        EXPECT_NEAR(dots[i].rect.left, lefts[i], 1e-9);
        EXPECT_NEAR(dots[i].rect.bottom, bottom, 1e-9);
        EXPECT_NEAR(dots[i].rect.getWidth(), side, 1e-9);
        EXPECT_NEAR(dots[i].rect.getHeight(), side, 1e-9);
    }
}

class InputTypeTest : public testing::Test
{
protected:
    InputTypeTest() { f.frame().addView(button); }

    OffscreenFrame f{100, 60};
    Listener listener;
    InputType* button = new InputType(kRect, &listener, makeTag("mom1"), 12, 1);
};

TEST_F(InputTypeTest, AClickTogglesBetweenLatchAndMomentaryAndTellsTheListener)
{
    f.click(kInside);
    f.click(kInside);
    EXPECT_EQ(listener.heard, (std::vector<float>{1, 0}));

    // Once disabled, a click adds nothing to what is heard.
    button->setEnabled(false);
    f.click(kInside);
    EXPECT_EQ(listener.heard.size(), 2u);

    // The device's mode is written as it stands, unheard.
    button->setValue(1);
    EXPECT_TRUE(button->isOn());
    EXPECT_EQ(listener.heard.size(), 2u);
}

TEST_F(InputTypeTest, BelowHalfTheLeverOfALatchFromHalfThePushButton)
{
    struct Case
    {
        float value;
        bool lever;
    };
    // Values below 0.5 draw the lever, and values of 0.5 and above draw the push button.
    for (const Case c : {Case{0, true}, Case{0.4f, true}, Case{0.5f, false}, Case{1, false}}) {
        SCOPED_TRACE(c.value);
        button->setValue(c.value);
        RecordingDrawContext context;
        button->drawImage(&context);

        const auto white = filledWith(context, kWhiteCColor);
        ASSERT_EQ(white.size(), 1u);
        const auto& path = white[0].path;
        const CRect symbol = white[0].rect;
        if (c.lever) {
            // Four corners, closed, through fractions of the view.
            ASSERT_EQ(path.size(), 5u);
            EXPECT_EQ(path[0].type, CGraphicsPath::Element::kBeginSubpath);
            // The lever starts at 0.32 of the width, x = 10 + 9.6 = 19.6, and its fourth point is
            // at 0.25 of the height, y = 15.
            EXPECT_NEAR(path[0].points[0].x, kRect.left + 0.32 * kRect.getWidth(), 1e-9);
            EXPECT_NEAR(path[3].points[0].y, kRect.top + 0.25 * kRect.getHeight(), 1e-9);
            EXPECT_EQ(path[4].type, CGraphicsPath::Element::kCloseSubpath);
        } else {
            // Half the symbol wide, a fifth high, a quarter of its height above the centre.
            EXPECT_NEAR(symbol.getWidth(), 6, 1e-9);
            EXPECT_NEAR(symbol.getHeight(), 2.4, 1e-9);
            EXPECT_NEAR(symbol.getCenter().y, kRect.getCenter().y - 0.6, 1e-5);
        }
        const auto strokes = context.callsOf("drawGraphicsPath");
        // Whichever symbol is drawn, the same path must also be stroked in kSymbolLine, which
        // outlines it.
        const bool outlined = std::any_of(strokes.begin(), strokes.end(), [&](const Call& call) {
            return call.style == CDrawContext::kPathStroked && call.frameColor == kSymbolLine &&
                   call.path == path;
        });
        EXPECT_TRUE(outlined);
    }
}

TEST_F(InputTypeTest, ADisabledButtonDrawsItsBodyButNoSymbol)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        button->setEnabled(enabled);
        RecordingDrawContext context;
        button->drawImage(&context);
        // The grey body is filled in both states, but the black and white symbol fills appear only
        // while the button is enabled.
        EXPECT_EQ(filledWith(context, CColor(127, 127, 127, 255)).size(), 1u);
        EXPECT_EQ(filledWith(context, kBlackCColor).size(), enabled ? 1u : 0u);
        EXPECT_EQ(filledWith(context, kWhiteCColor).size(), enabled ? 1u : 0u);
    }
}

}  // namespace
