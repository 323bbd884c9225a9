// The text buttons on the manual clock: blinking, pulsing, the meter's cadence and colours, the
// body that keeps its colours, listeners that close the button they hear, and the caption shown
// from its bitmap.

#include "kit/CViewContainer.h"
#include "kit/TextProbe.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMTextButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using qxtest::largestDifference;
using qxtest::RecordingDrawContext;

// Every button sits here; kInside is its centre ((20+100)/2, (20+44)/2).
const CRect kRect(20, 20, 100, 44);
const CPoint kInside(60, 32);
// Off and on colours passed to each button.
const CColor kOff(40, 40, 40, 255);
const CColor kOn(0, 120, 255, 255);

struct Listener : IControlListener
{
    void valueChanged(CControl* control) override
    {
        // Records each value heard, in order.
        heard.push_back(control->getValue());
        // How many edit brackets are still open at the notification; 0 means the end came before
        // it.
        openAtNotify = begun - ended;
        if (closeOnNotify)
            static_cast<CViewContainer*>(control->getParentView())->removeView(control);
    }
    void controlBeginEdit(CControl*) override { ++begun; }
    void controlEndEdit(CControl*) override { ++ended; }
    std::vector<float> heard;
    int begun = 0;
    int ended = 0;
    int openAtNotify = 0;
    bool closeOnNotify = false;
};

TEST(FlashingTextButton, BlinksEvery500MsWhileOn)
{
    OffscreenFrame f(200, 100);
    Listener listener;
    auto* button =
        new KMFlashingTextButton(kRect, &listener, 0, "Go", 1, kWhiteCColor, kOff, kOn, 12, nullptr);
    f.frame().addView(button);
    // The click turns the button on inside a single begin/end edit pair.
    f.click(kInside);
    EXPECT_TRUE(button->isOn());
    EXPECT_EQ(listener.heard, std::vector<float>{1});
    EXPECT_EQ(listener.begun, 1);
    EXPECT_EQ(listener.ended, 1);
    std::vector<bool> blinks;
    for (int tick = 0; tick < 4; ++tick) {
        // 499 ms leaves the blink as it was; the next millisecond flips it, so it toggles every
        // 500 ms.
        f.advance(499);
        blinks.push_back(button->blinkOn);
        f.advance(1);
        blinks.push_back(button->blinkOn);
    }
    EXPECT_EQ(blinks, (std::vector<bool>{false, true, true, false, false, true, true, false}));
    // Blink on again, so the check after turning off shows that it is cleared, not just unchanged.
    f.advance(500);
    ASSERT_TRUE(button->blinkOn);
    f.click(kInside);
    EXPECT_FALSE(button->isOn());
    EXPECT_FALSE(button->blinkOn);
    // Off, the blink stays cleared however much time passes.
    f.advance(5000);
    EXPECT_FALSE(button->blinkOn);
    // A right click with no help view does nothing.
    f.click(kInside, kRButton);
    // The right click adds nothing to the two values heard.
    EXPECT_EQ(listener.heard.size(), 2u);
}

TEST(PulsingTextButton, PulsesFromAttachAndFreezesWhenTurnedOff)
{
    OffscreenFrame f(200, 100);
    Listener listener;
    auto* button = new KMPulsingTextButton(kRect, &listener, 0, "Live", 1, kWhiteCColor, kOff, kOn, 12, 0);
    f.frame().addView(button);
    // Pulsing starts at 0.5 as soon as the button is attached, before any click.
    EXPECT_FLOAT_EQ(button->pulseLevel, 0.5f);
    f.advance(99);
    EXPECT_FLOAT_EQ(button->pulseLevel, 0.5f);
    f.advance(1);
    // One 100 ms step from 0.5: 0.5 + 0.5 × 0.2 + 0.01 = 0.61.
    EXPECT_FLOAT_EQ(button->pulseLevel, 0.5f + 0.5f * 0.2f + 0.01f);
    // Up past 1, down to 0.6 or below, then up again, never far outside.
    bool fell = false;
    bool roseAgain = false;
    for (int tick = 0; tick < 60; ++tick) {
        f.advance(100);
        EXPECT_GE(button->pulseLevel, 0.5f);
        EXPECT_LE(button->pulseLevel, 1.1f);
        fell = fell || button->pulseDirection < 0;
        // Counts a rise only once the level has come back down to 0.6 or below while rising again.
        roseAgain = roseAgain || (fell && button->pulseDirection > 0 && button->pulseLevel <= 0.6f);
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(roseAgain);
    f.click(kInside);
    ASSERT_TRUE(button->isOn());
    // The second click turns it off, and from here the level holds still.
    f.click(kInside);
    const float frozen = button->pulseLevel;
    f.advance(1000);
    EXPECT_EQ(button->pulseLevel, frozen);
    EXPECT_EQ(listener.heard, (std::vector<float>{1, 0}));
    f.click(kInside);
    f.advance(100);
    // Turned on again, the level moves once more.
    EXPECT_NE(button->pulseLevel, frozen);
}

TEST(TextButtons, AListenerThatClosesTheButtonFindsTheBracketClosed)
{
    OffscreenFrame f(200, 100);
    Listener listener;
    listener.closeOnNotify = true;
    auto* flashing =
        new KMFlashingTextButton(kRect, &listener, 0, "Go", 1, kWhiteCColor, kOff, kOn, 12, nullptr);
    auto* pulsing = new KMPulsingTextButton(kRect, &listener, 0, "Live", 1, kWhiteCColor, kOff, kOn, 12, 0);
    for (KMTextButton* button : {static_cast<KMTextButton*>(flashing), static_cast<KMTextButton*>(pulsing)}) {
        // Lets the listener remove the button during its notification.
        button->listenerMayClose = true;
        f.frame().addView(button);
        CPoint where = kInside;
        // Called directly, so that the frame holds no reference: the listener deletes the button.
        EXPECT_EQ(button->onMouseDown(where, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
        // Each removal happened with no edit bracket left open.
        EXPECT_EQ(listener.openAtNotify, 0);
    }
    EXPECT_EQ(listener.heard.size(), 2u);
    // Both buttons are gone from the frame.
    EXPECT_EQ(f.frame().getNbViews(), 0u);
    // Lets timers run after both buttons have been removed.
    f.advance(2000);
}

TEST(TextButton, TheMeterFadesFrom200MsAndColoursTheBody)
{
    OffscreenFrame f(200, 100);
    auto* button = new KMTextButton(kRect, nullptr, 0, "Cal", 1, kWhiteCColor, kOff, kOn, 12, nullptr,
                                    nullptr, nullptr, nullptr, 3);
    f.frame().addView(button);
    f.renderAll();
    button->setMeter(1, false);
    RecordingDrawContext context;
    button->draw(&context);
    const auto fills = context.callsOf("drawGraphicsPath");
    ASSERT_FALSE(fills.empty());
    // A full meter colours the body red.
    EXPECT_EQ(fills.front().fillColor, CColor(255, 0, 0, 255));
    f.advance(199);
    // The level holds for 199 ms.
    EXPECT_EQ(button->level, 1);
    f.advance(1);
    // At 200 ms the level drops by 0.2; after 120 ms more it is down another 0.2, at 0.6.
    EXPECT_DOUBLE_EQ(button->level, 0.8);
    f.advance(120);
    EXPECT_DOUBLE_EQ(button->level, 0.6);
    button->setMeter(0, false);
    RecordingDrawContext yellow;
    button->draw(&yellow);
    // Dropping the meter to 0 turns the fill yellow while the level is still fading.
    EXPECT_EQ(yellow.callsOf("drawGraphicsPath").front().fillColor, CColor(255, 255, 0, 255));
    f.advance(2000);
    // After two more seconds the fade reaches 0.
    EXPECT_EQ(button->level, 0);
}

TEST(TextButton, BodyKeepsItsColoursAndStealthShowsOnlyTheLabel)
{
    OffscreenFrame f(200, 100);
    auto* button = new KMTextButton(kRect, nullptr, 0, "Cal", 1, kWhiteCColor, kOff, kOn, 12, nullptr,
                                    nullptr, nullptr, nullptr, 3);
    f.frame().addView(button);
    button->setValue(1);
    button->setOnColor(CColor(0, 255, 0, 255));
    RecordingDrawContext context;
    button->draw(&context);
    // With the value at 1 the body fill is kOff blended toward kOn at 0.9; the new on colour does
    // not change it.
    EXPECT_EQ(context.callsOf("drawGraphicsPath").front().fillColor, KMDrawTools::cb(kOff, kOn, 0.9));
    // The on colour feeds only the press colour: the new green blended toward white at 0.1.
    EXPECT_EQ(button->pressColor, KMDrawTools::cb(CColor(0, 255, 0, 255), kWhiteCColor, 0.1));
    button->setStealth(true);
    RecordingDrawContext stealthy;
    button->draw(&stealthy);
    for (const auto& call : stealthy.callsOf("drawGraphicsPath"))
        EXPECT_NE(call.fillColor, KMDrawTools::cb(kOff, kOn, 0.9)) << "only the label";
    // Stealth drops the body fill but still draws the label's paths.
    EXPECT_FALSE(stealthy.callsOf("drawGraphicsPath").empty());
}

// The window's pixels, row by row.
std::vector<CColor> windowPixels(OffscreenFrame& f)
{
    const CBitmap& image = *f.image();
    // Sizes are multiplied by the scale factor, so at zoom 2 this reads twice as many pixels
    // across and down.
    const auto w = static_cast<int32>(image.getWidth() * image.getScaleFactor());
    const auto h = static_cast<int32>(image.getHeight() * image.getScaleFactor());
    std::vector<CColor> pixels;
    for (int32 y = 0; y < h; ++y)
        for (int32 x = 0; x < w; ++x)
            pixels.push_back(image.getPixel(x, y));
    return pixels;
}

struct SilentProbe : TextProbe
{
    // Drops every report; its only job is to be set while rendering.
    void drawn(const DrawnText&) override {}
};

// The window with every caption drawn as its outline: while a text probe listens, captions are
// not composited, so that the probe sees each where it lands.
std::vector<CColor> outlinePixels(OffscreenFrame& f)
{
    SilentProbe probe;
    // Set around one render only, and cleared before the pixels are read, so that later renders
    // composite as usual.
    TextProbe::set(&probe);
    f.renderAll();
    TextProbe::set(nullptr);
    return windowPixels(f);
}

TEST(TextButton, ACaptionFromItsBitmapShowsWhatItsOutlineShowsAsTextColourAndZoomChange)
{
    OffscreenFrame f(240, 120);
    // The caption lies off the pixel grid inside the button, so that the bitmap must keep its phase.
    auto* button = new KMTextButton(kRect, nullptr, 0, "Cal", 1, kWhiteCColor, kOff, kOn, 12, nullptr,
                                    nullptr, nullptr, nullptr, 3);
    f.frame().addView(button);
    std::vector<CColor> previous;
    const auto expectOutline = [&](const char* what) {
        SCOPED_TRACE(what);
        f.renderAll();
        // Renders twice, so the second render must show the same caption as the first.
        f.renderAll();
        const std::vector<CColor> shown = windowPixels(f);
        // No channel may differ by more than 2 from the outline render.
        EXPECT_LE(largestDifference(shown, outlinePixels(f)), 2);
        // And the window must have changed by more than 2 since the previous step.
        EXPECT_GT(largestDifference(shown, previous), 2) << "the window shows the change";
        // Each step is compared with the one before it.
        previous = shown;
    };
    expectOutline("first draw and its repeat");
    button->setText("Tap");
    expectOutline("new text");
    button->setFontColor(CColor(255, 60, 0, 255));
    expectOutline("new colour");
    f.frame().setZoom(2);
    expectOutline("new zoom");
    button->setText("Cal");
    // Returns to the first text, now at zoom 2.
    expectOutline("an earlier text at the new zoom");
}

TEST(TextButton, ACaptionUnderAClipEdgeInsideAPixelShowsWhatItsOutlineShows)
{
    // The button's own edges, off the pixel grid, leave its caption whole; a container's edge
    // through a pixel of the caption cuts it.
    const struct
    {
        const char* what;
        CRect container;
        CRect button;
    } cases[] = {
        {"edges beside the caption", CRect(0, 0, 240, 120), CRect(20.3, 20.6, 100.3, 44.6)},
        {"an edge through the caption", CRect(0.5, 0.5, 56.5, 119.5), CRect(20, 20, 100, 44)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenFrame f(240, 120);
        auto* container = new CViewContainer(c.container);
        f.frame().addView(container);
        // Moves the button into the container's coordinates, so it keeps its window position.
        const CRect inside = CRect(c.button).offset(-c.container.left, -c.container.top);
        container->addView(new KMTextButton(inside, nullptr, 0, "Cal", 1, kWhiteCColor, kOff, kOn, 12,
                                            nullptr, nullptr, nullptr, nullptr, 3));
        f.renderAll();
        // Two renders, as above, before the comparison.
        f.renderAll();
        EXPECT_LE(largestDifference(windowPixels(f), outlinePixels(f)), 2);
    }
}

}  // namespace
