// The label renderer's geometry through the recording context, and the text labels' pending text,
// dimming and fading.

#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMLabel.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTextLabel2.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qxtest::RecordingDrawContext;

// A 20-pixel font: the recording context makes text paths 10 wide per character and 14 high.
struct LabelFixture : ::testing::Test
{
    // Drawing needs an owning view. With none, drawLabel draws nothing and returns 0, as the last
    // test shows.
    LabelFixture() { label.view = &owner; }

    // Draws into a fixed 100 × 30 box with black text and the 20-pixel font. It returns what
    // drawLabel returns, which the tests read as the box width: 42 for four characters.
    float draw(const char* text, int align = 0, int glow = 0, bool plain = false)
    {
        return label.drawLabel(&context, CRect(0, 0, 100, 30), text, &font, kBlackCColor, align, glow, false,
                               plain);
    }
    CPoint fillOrigin() const
    {
        // The last path call is the text fill. Mapping (0, 0) through its transform gives where
        // the text was placed.
        return context.callsOf("drawGraphicsPath").back().pathTransform->transformed(CPoint(0, 0));
    }

    CView owner{CRect(0, 0, 100, 30)};
    KMLabel label;
    CFontDesc font{"Arial", 20};
    RecordingDrawContext context;
};

TEST_F(LabelFixture, TextBoxesAreCentredVerticallyAndPlacedByAlignment)
{
    // "abcd": 40 × 14, w = 42. Left: the box (1, 8, 43, 22) in its halo (0, 5, 44, 24).
    EXPECT_EQ(draw("abcd"), 42);
    EXPECT_EQ(fillOrigin(), CPoint(2, 21.5));
    // Centred: the box starts 29 further right, at 30; its halo is (28, 5, 73, 24).
    EXPECT_EQ(draw("abcd", 1), 42);
    // (100 − 42) / 2 = 29, hence the box start of 30 given above.
    EXPECT_EQ(fillOrigin(), CPoint(30.5, 21.5));
    // A descender moves the box 0.08 × 20 down; the halo (0, 7, 44, 25) keeps whole pixels.
    draw("gjpq");
    EXPECT_EQ(fillOrigin(), CPoint(2, 23));
}

TEST_F(LabelFixture, AShadowOfFourStrokesOrAWhiteOutline)
{
    draw("abcd");
    auto strokes = context.callsOf("drawGraphicsPath");
    ASSERT_EQ(strokes.size(), 5u);
    // The text height, 14, divided by 4, 6, 8 and 10: stroke widths of 3.5, 2.33, 1.75 and 1.4,
    // widest first.
    const double widths[] = {14.0 / 4, 14.0 / 6, 14.0 / 8, 14.0 / 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(strokes[i].style, CDrawContext::kPathStroked);
        EXPECT_DOUBLE_EQ(strokes[i].lineWidth, widths[i]);
        EXPECT_EQ(strokes[i].lineStyle.join, CLineStyle::kLineJoinRound);
        // The shadow sits 20 / 25 lower and to the right.
        EXPECT_EQ(strokes[i].pathTransform->transformed(CPoint(0, 0)), CPoint(2.8, 22.3));
    }
    // The fifth call fills the text itself, with a solid line style and without the shadow offset.
    EXPECT_EQ(strokes[4].style, CDrawContext::kPathFilled);
    EXPECT_EQ(strokes[4].lineStyle, kLineSolid);

    context.calls.clear();
    // The outline glow replaces the four shadow strokes with one white stroke, 14 / 10 = 1.4 wide.
    // It shares the fill's transform, so it has no offset.
    draw("abcd", 0, KMLabel::kGlowOutline);
    strokes = context.callsOf("drawGraphicsPath");
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].frameColor, kWhiteCColor);
    EXPECT_DOUBLE_EQ(strokes[0].lineWidth, 1.4);
    EXPECT_EQ(strokes[0].pathTransform, strokes[1].pathTransform);
}

TEST_F(LabelFixture, TheGlowFollowsTheChoiceOrTheTextsLightness)
{
    const CColor dark(0, 0, 0, 18);
    const CColor light(255, 255, 255, 7);
    struct GlowCase
    {
        int glow;
        CColor text;
        CColor expected;
    };
    // With glow 0, grey 127 and lighter get the dark glow (alpha 18), and grey 126 and darker get
    // the light glow (alpha 7). Glows 1, 3 and 7 give dark and glow 2 gives light, whatever the
    // text colour.
    const GlowCase cases[] = {
        {0, CColor(255, 255, 255), dark}, {0, CColor(127, 127, 127), dark}, {0, CColor(126, 126, 126), light},
        {0, CColor(0, 0, 0), light},      {1, CColor(0, 0, 0), dark},       {2, CColor(255, 255, 255), light},
        {3, CColor(0, 0, 0), dark},       {7, CColor(0, 0, 0), dark},
    };
    for (const GlowCase& c : cases)
        EXPECT_EQ(KMLabel::glowColor(c.glow, c.text), c.expected) << c.glow;
}

TEST_F(LabelFixture, WhatIsNotDrawnAsAPath)
{
    // A string with bytes outside ASCII draws nothing and returns 0, as does the empty string
    // below; neither leaves any recorded call.
    EXPECT_EQ(draw("caf\xC3\xA9"), 0);
    EXPECT_EQ(draw(""), 0);
    EXPECT_TRUE(context.calls.empty());

    // Plain text goes through drawString instead of a path, with alignment 1 mapped to centred.
    // Turning off the context's text paths falls back the same way, with 2 mapped to right.
    EXPECT_EQ(draw("plain", 1, 0, true), 0);
    context.textPaths = false;
    EXPECT_EQ(draw("no paths", 2), 0);
    const auto strings = context.callsOf("drawString");
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].align, kCenterText);
    EXPECT_EQ(strings[1].align, kRightText);
    EXPECT_EQ(strings[1].fontSize, 20);

    label.view = nullptr;
    context.calls.clear();
    EXPECT_EQ(draw("abcd"), 0);
    EXPECT_TRUE(context.calls.empty());
}

TEST(TextLabelTest, PendingTextReachesTheLabelAtTheNextDraw)
{
    OffscreenFrame f(200, 100);
    auto* label = new KMTextLabel(CRect(0, 0, 200, 20), "start", 12, 1, false, kBlackCColor);
    f.frame().addView(label);
    f.renderAll();

    // setText only stores pending text, and the later call replaces the earlier one. getText keeps
    // the old text until the next draw.
    label->setText("first", true);
    label->setText("second", false);
    EXPECT_STREQ(label->getText(), "start");
    f.renderAll();
    EXPECT_STREQ(label->getText(), "second");

    label->setText("n=", false);
    // addText appends both numbers and strings to the pending text: "n=" + "0" + " and " + "-12".
    label->addText(0);
    label->addText(" and ");
    label->addText(-12);
    f.renderAll();
    EXPECT_STREQ(label->getText(), "n=0 and -12");

    // An empty text clears the label.
    label->setText("", true);
    f.renderAll();
    EXPECT_STREQ(label->getText(), "");

    // 1500 characters are cut to 1022, and the "more" appended after that is dropped as well.
    label->setText(std::string(1500, 'x').c_str(), true);
    label->addText("more");
    f.renderAll();
    EXPECT_EQ(std::string(label->getText()), std::string(1022, 'x'));
}

TEST(TextLabelTest, TheTextDimsWhenDisabledOrDimmed)
{
    struct DimCase
    {
        bool enabled;
        bool dimmed;
        int alpha;
    };
    // From alpha 200: disabled gives 100, dimmed gives 140, and both together give 40.
    for (const DimCase& c : {DimCase{true, false, 200}, DimCase{false, false, 100}, DimCase{true, true, 140},
                             DimCase{false, true, 40}}) {
        SCOPED_TRACE(c.alpha);
        OffscreenFrame f(200, 100);
        auto* label = new KMTextLabel(CRect(0, 0, 200, 20), "text", 12, 2, false, CColor(10, 20, 30, 200));
        f.frame().addView(label);
        label->setEnabled(c.enabled);
        label->setDimmed(c.dimmed);
        RecordingDrawContext context;
        label->draw(&context);
        const auto strings = context.callsOf("drawString");
        ASSERT_EQ(strings.size(), 1u);
        EXPECT_EQ(strings[0].fontColor, CColor(10, 20, 30, static_cast<uint8>(c.alpha)));
        // The label's size argument of 12 is drawn at a font size of 24.
        EXPECT_EQ(strings[0].fontSize, 24);
        // Drawing clears the dirty flag in every case.
        EXPECT_FALSE(label->isDirty());
    }
}

TEST(TextLabelTest, ANotificationShowsTwoSecondsThenFades)
{
    OffscreenFrame f(200, 100);
    auto* note = new KMNotification(CRect(0, 0, 200, 20), "", 12, 1, false, kBlackCColor);
    f.frame().addView(note);
    const auto panelAlpha = [&]() {
        RecordingDrawContext context;
        note->draw(&context);
        const auto rects = context.callsOf("drawRect");
        return rects.empty() ? -1 : rects[0].fillColor.alpha;
    };

    note->setCanSee(false);
    // While hidden, setMeter does not request the fade timer.
    note->setMeter(1, false);
    EXPECT_FALSE(note->startRequested);
    note->setCanSee(true);

    note->setText("Snapshot Saved", true);
    note->setMeter(1, false);
    // Right after setMeter the panel is fully opaque, and the pending text has been applied.
    EXPECT_EQ(panelAlpha(), 255);
    EXPECT_STREQ(note->getText(), "Snapshot Saved");
    f.advance(1990);
    EXPECT_EQ(panelAlpha(), 255);
    f.advance(10);
    // The fade begins at 2000 ms (1990 + 10). After 16 more steps of 20 ms, at 2320 ms, the alpha
    // is 38, and by 2340 ms no panel is drawn at all.
    EXPECT_EQ(panelAlpha(), 242);
    f.advance(16 * 20);
    EXPECT_EQ(panelAlpha(), 38);
    f.advance(20);
    EXPECT_EQ(panelAlpha(), -1);
}

TEST(TextLabelTest, ALightLabelKeepsAtMost255Characters)
{
    // 300 characters are cut to the first 255. A null text gives an empty string.
    KMTextLabel2 label(CRect(0, 0, 100, 20), std::string(300, 'a').c_str(), 10, 1);
    EXPECT_EQ(std::string(label.getText()), std::string(255, 'a'));
    KMTextLabel2 empty(CRect(0, 0, 100, 20), nullptr, 10, 1);
    EXPECT_STREQ(empty.getText(), "");
}

}  // namespace
