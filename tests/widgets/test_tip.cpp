// The tooltip manager and the widgets' tooltip part: fades on the manual clock, bubble sizes and
// places through the recording context, the resize cycle, pinning and the read-outs.

#include "kit/CTimerService.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMTipExt.h"
#include "widgets/KMTipMan.h"
#include "widgets/KMView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;

constexpr std::uint64_t kTick = 20;

// A widget with a tooltip part, as the toolkit's controls combine them.
class TipView : public KMView, public KMTipExt
{
public:
    TipView(const CRect& rect, KMTipMan* manager, const char* heading, const char* on = nullptr,
            const char* unit = nullptr)
        : KMView(rect, 1), KMTipExt(this, manager, heading, on, nullptr, unit)
    {}
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
    {
        return notify_tips(sender, message);
    }
};

// An editor-like frame: the manager on top with the editor's margin, and two widgets.
struct TipFixture : ::testing::Test
{
    TipFixture()
    {
        manager = new KMTipMan(CRect(0, 0, 1, 1), 1);
        manager->setMargin(5);
        first = new TipView(CRect(100, 100, 160, 140), manager, "Volume");
        second = new TipView(CRect(200, 100, 260, 140), manager, "Polarity switch");
        f.frame().addView(first);
        f.frame().addView(second);
        f.frame().addView(manager);
    }

    // Draws the manager the way the frame would and runs the editor's idle steps until the view
    // has settled: at most `passes` rounds.
    void settle(int passes = 6)
    {
        for (int i = 0; i < passes; ++i) {
            RecordingDrawContext context;
            if (manager->isVisible())
                manager->draw(&context);
            manager->update();
        }
    }

    void ticks(int n) { f.advance(kTick * static_cast<std::uint64_t>(n)); }

    OffscreenFrame f{400, 300};
    KMTipMan* manager;
    TipView* first;
    TipView* second;
};

TEST_F(TipFixture, ABubbleFadesInHoldsAndFadesOut)
{
    first->displayTip(1);
    settle();
    EXPECT_EQ(manager->getAlpha(), 0);
    std::vector<float> alphas;
    for (int tick = 1; tick <= 52; ++tick) {
        ticks(1);
        alphas.push_back(manager->getAlpha());
    }
    EXPECT_NEAR(alphas[0], std::pow(1.0 / 15, 0.05), 1e-6);
    EXPECT_NEAR(alphas[0], 0.873, 1e-3);
    EXPECT_LT(alphas[13], 1);
    // Full at the 15th tick, then held for 21 ticks.
    for (int tick = 15; tick <= 36; ++tick)
        EXPECT_EQ(alphas[tick - 1], 1) << tick;
    EXPECT_NEAR(alphas[36], std::pow(14.0 / 15, 8), 1e-6);
    EXPECT_EQ(alphas[50], 0);
    EXPECT_EQ(CTimerService::get().getNbRunning(), 0u);
}

TEST_F(TipFixture, TheBubbleIsMeasuredFromItsLinesAndPlacedAboveTheWidget)
{
    first->displayTip(1);
    settle();
    // "Volume" 30 wide, "On" 10 wide, both 7 high at 10 pixels: 2 × 5 + 30 by 7.5 + 2 × 10,
    // centred on x = 130 and ending one margin above the widget's top edge at 100.
    EXPECT_EQ(manager->getViewSize(), CRect(110, 68, 150, 95));
    EXPECT_TRUE(manager->isVisible());

    ticks(1);
    RecordingDrawContext context;
    manager->draw(&context);
    const auto paths = context.callsOf("drawGraphicsPath");
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0].rect, CRect(110.5, 68.5, 149.5, 94.5));
    EXPECT_EQ(paths[0].fillColor.alpha, static_cast<int>(228 * manager->getAlpha()));
    EXPECT_EQ(paths[1].style, CDrawContext::kPathStroked);
    EXPECT_EQ(paths[1].lineWidth, 1);
    // The title centred in (110, 70, 150, 81), the text in the band 12 lower.
    EXPECT_EQ(paths[2].pathTransform->transformed(CPoint(0, 0)), CPoint(115, 79));
    EXPECT_EQ(paths[3].pathTransform->transformed(CPoint(0, 0)), CPoint(125, 91));
}

TEST_F(TipFixture, TheNotAvailableTipIsOneLineAndOwnedByNoWidget)
{
    first->processMouseMoved(0, 0, false);
    settle();
    EXPECT_STREQ(manager->getTitle(), "Not Available");
    EXPECT_EQ(manager->getTipOwner(), nullptr);
    // "Not Available" is 65 wide; one line is 5 + 10 high.
    EXPECT_EQ(manager->getViewSize().getWidth(), 75);
    EXPECT_EQ(manager->getViewSize().getHeight(), 15);

    ticks(15);
    RecordingDrawContext context;
    manager->draw(&context);
    EXPECT_EQ(context.callsOf("drawGraphicsPath").size(), 3u);

    // The widget's exit does not hide it; its hold of 21 ticks does.
    CPoint away(5, 5);
    first->processMouseExited(0, away);
    ticks(20);
    EXPECT_EQ(manager->getFadeState(), 0);
    ticks(1);
    EXPECT_EQ(manager->getFadeState(), -1);
}

TEST_F(TipFixture, ABubbleAtTheWindowsEdgeIsKeptInside)
{
    auto* corner = new TipView(CRect(0, 0, 20, 10), manager, "Volume");
    f.frame().addView(corner);
    corner->displayTip(0);
    settle();
    EXPECT_EQ(manager->getViewSize(), CRect(0, 0, 40, 27));

    auto* right = new TipView(CRect(380, 200, 400, 220), manager, "Volume");
    right->below = true;
    f.frame().addView(right);
    ticks(60);
    right->displayTip(0);
    settle();
    // Below the widget's bottom edge, moved left to end at the frame's right edge.
    EXPECT_EQ(manager->getViewSize(), CRect(360, 220, 400, 247));
}

TEST_F(TipFixture, AMessageBubbleSitsOnItsCentre)
{
    manager->displayCentred("Invalid Input", "---", CPoint(130, 120));
    settle();
    // "Invalid Input" one line high: 5 + 10, centred on the point.
    const CRect bubble = manager->getViewSize();
    EXPECT_NEAR(bubble.getCenter().x, 130, 1);
    EXPECT_NEAR(bubble.getCenter().y, 120, 1);
    EXPECT_EQ(bubble.getHeight(), 15);

    // The next bubble of a widget sits above it again.
    ticks(60);
    first->displayTip(1);
    settle();
    EXPECT_EQ(manager->getViewSize(), CRect(110, 68, 150, 95));
}

TEST_F(TipFixture, AFadedBubbleLeavesNothingBehindWhereverItSat)
{
    // A widget off the pixel grid, as a scaled window places them.
    for (const double off : {0.1, 0.5, 0.9}) {
        SCOPED_TRACE(off);
        auto* offGrid = new TipView(CRect(100, 180, 160, 220).offset(off, off), manager, "Volume");
        f.frame().addView(offGrid);
        f.frame().changeViewZOrder(manager, f.frame().getNbViews() - 1);
        f.renderAll();
        const auto pixels = [&] {
            const CBitmap* image = f.image();
            std::vector<CColor> all;
            for (int32 y = 0; y < 300; ++y)
                for (int32 x = 0; x < 400; ++x)
                    all.push_back(image->getPixel(x, y));
            return all;
        };
        const std::vector<CColor> before = pixels();

        offGrid->displayTip(1);
        bool shown = false;
        for (int tick = 0; tick < 120; ++tick) {
            ticks(1);
            manager->update();
            f.idleAndRedraw();
            shown = shown || manager->getAlpha() == 1;
        }
        ASSERT_TRUE(shown);
        ASSERT_EQ(manager->getAlpha(), 0);
        EXPECT_TRUE(pixels() == before) << "the window redrawn piecewise differs from a clean one";
        f.frame().removeView(offGrid);
    }
}

TEST_F(TipFixture, ASecondWidgetTakesOverAHeldBubbleWithoutFadingAgain)
{
    first->displayTip(1);
    settle();
    ticks(16);
    ASSERT_EQ(manager->getAlpha(), 1);

    second->displayTip(1);
    for (int i = 0; i < 8; ++i) {
        settle(1);
        ticks(1);
        EXPECT_EQ(manager->getAlpha(), 1) << i;
    }
    EXPECT_EQ(manager->getTipOwner(), second);
    EXPECT_TRUE(manager->isVisible());
    // "Polarity switch" is 75 wide.
    EXPECT_EQ(manager->getViewSize(), CRect(188, 68, 273, 95));
    // Requests during the cycle were ignored; afterwards they count again.
    EXPECT_STREQ(manager->getTitle(), "Polarity switch");
}

TEST_F(TipFixture, APressedValueWidgetHoldsItsBubbleUntilReleased)
{
    first->valueMode = true;
    first->processMouseDown(0.5f);
    first->processMouseMoved(0.75f, 0, true);
    EXPECT_TRUE(manager->isPinned());
    settle();
    ticks(200);
    EXPECT_EQ(manager->getAlpha(), 1);
    EXPECT_EQ(manager->getFadeState(), 0);

    first->processMouseUp(0.75f);
    EXPECT_FALSE(manager->isPinned());
    manager->update();
    EXPECT_EQ(manager->getFadeState(), -1);
    ticks(15);
    EXPECT_EQ(manager->getAlpha(), 0);
    // Moves right after the release show nothing.
    first->processMouseMoved(0.8f, 0, true);
    EXPECT_STREQ(manager->getText(), "0.75 ");
}

TEST_F(TipFixture, ValueReadOuts)
{
    struct ReadOutCase
    {
        const char* what;
        float value;
        bool allowOff;
        int which;
        const char* title;
        const char* text;
    };
    const ReadOutCase cases[] = {
        {"a value with its unit", 0.75f, false, 0, "Delay", "0.75 ms"},
        {"zero without Off", 0, false, 0, "Delay", "0.00 ms"},
        {"zero with Off", 0, true, 0, "Delay", "Off"},
        {"the on heading", 0.5f, false, 1, "Upper", "0.50 ms"},
    };
    for (const ReadOutCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* widget = new TipView(CRect(10, 100, 50, 120), manager, "Delay", "Upper", "ms");
        f.frame().addView(widget);
        widget->valueMode = true;
        widget->allowOff = c.allowOff;
        ticks(100);
        settle();
        widget->processMouseMoved(c.value, c.which, true);
        EXPECT_STREQ(manager->getTitle(), c.title);
        EXPECT_STREQ(manager->getText(), c.text);
        f.frame().removeView(widget);
    }
}

TEST_F(TipFixture, WhatShowsNothing)
{
    auto* untitled = new TipView(CRect(10, 10, 50, 30), manager, "");
    auto* quiet = new TipView(CRect(10, 40, 50, 60), manager, "Reset", "---");
    f.frame().addView(untitled);
    f.frame().addView(quiet);

    untitled->processMouseMoved(1, 0, true);
    untitled->processMouseDown(1);
    quiet->processMouseDown(1);
    EXPECT_EQ(manager->getTipOwner(), nullptr);
    EXPECT_STREQ(manager->getTitle(), "");

    manager->setEnabled(false);
    first->displayTip(1);
    EXPECT_STREQ(manager->getTitle(), "");
    manager->setEnabled(true);

    // An untitled widget still says when it is not available.
    untitled->processMouseMoved(1, 0, false);
    EXPECT_STREQ(manager->getTitle(), "Not Available");
}

TEST_F(TipFixture, AnOnOffTipShowsOncePerVisitAndHidesAfterTwoSeconds)
{
    first->processMouseMoved(1, 0, true);
    EXPECT_STREQ(manager->getText(), "On");
    settle();
    first->processMouseMoved(0, 0, true);
    EXPECT_STREQ(manager->getText(), "On");
    ticks(20);
    EXPECT_EQ(manager->getFadeState(), 0);
    f.advance(2000 - 20 * kTick);
    EXPECT_EQ(manager->getFadeState(), -1);

    // A new visit shows it again, with the off text.
    CPoint outside(5, 5);
    first->processMouseExited(0, outside);
    ticks(20);
    first->processMouseEntered(0, outside);
    first->processMouseMoved(0, 0, true);
    EXPECT_STREQ(manager->getText(), "Off");
}

}  // namespace
