// The decorative views and component frames: their layout at two design scales, how a disabled
// frame darkens, the glass that passes mouse events on, and the whole set at two window sizes.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/GlobalControl.h"
#include "widgets/KMDecorations.h"
#include "widgets/KMFrames.h"
#include "widgets/KMInsidePanelWithLabel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using qxtest::colorNear;
using qxtest::RecordingDrawContext;

// Table of expected layouts for one frame at design scales 1 and 2.
TEST(ComponentFrameTest, PadsLayOutThePanelTheDisplayAndTheBands)
{
    struct LayoutCase
    {
        float scale;
        CRect inside;
        CRect display;
        CRect displayPanel;
        CRect onTop;
        CRect onBottom;
    };
    // 200 × 100 at (10, 20); pads top 20, left 10, right 12, bottom 16; a 30 × 10 rectangle placed
    // in the bands.
    const LayoutCase cases[] = {
        {1, {20, 40, 198, 104}, {23, 43, 195, 101}, {22, 42, 196, 102}, {10, 25, 40, 35}, {10, 107, 40, 117}},
        {2, {30, 60, 186, 88}, {36, 66, 180, 82}, {34, 64, 182, 84}, {10, 35, 40, 45}, {10, 99, 40, 109}},
    };
    // At scale 1 the inside panel is (10 + 10, 20 + 20, 210 − 12, 120 − 16) = (20, 40, 198, 104).
    // The display is inset 3 from it and the display panel 2, both multiplied by the scale. The
    // top band 20..40 centres a 10-pixel rectangle at 25..35, and the bottom band 104..120 at
    // 107..117. At scale 2 the pads double, giving the inside panel (30, 60, 186, 88) and the
    // bands 20..60 and 88..120.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.scale);
        const ComponentFrame frame(CRect(10, 20, 210, 120), false, c.scale, 20, 10, 12, 16, 4);
        EXPECT_EQ(frame.getTopPad(), 20 * c.scale);
        EXPECT_EQ(frame.getBottomPad(), 16 * c.scale);
        EXPECT_EQ(frame.getInsidePanelWidth(), 200 - 22 * c.scale);
        EXPECT_EQ(frame.getInsidePanelHeight(), 100 - 36 * c.scale);
        EXPECT_EQ(frame.getInsidePanelSize(), c.inside);
        EXPECT_EQ(frame.getDisplaySize(), c.display);
        EXPECT_EQ(frame.getDisplayPanelSize(), c.displayPanel);
        EXPECT_EQ(frame.centerOnTop(CRect(0, 0, 30, 10)), c.onTop);
        EXPECT_EQ(frame.centerOnBottom(CRect(0, 0, 30, 10)), c.onBottom);
    }
}

TEST(ComponentFrameTest, ARectangleTallerThanTheHeaderSticksOutAboveIt)
{
    const ComponentFrame frame(CRect(10, 20, 210, 120), false, 1, 20, 10, 12, 16, 4);
    // The 60-pixel rectangle keeps its centre on the header band's middle at y = 30, so it spans
    // 0..60 and extends above the frame's top of 20.
    EXPECT_EQ(frame.centerOnTop(CRect(0, 0, 30, 60)), CRect(10, 0, 40, 60));
}

// Disabled, the panel fill is the value cb returns for the panel colour, black and 0.2, and the
// outline alpha drops from 255 to 178, about 0.7 of full.
TEST(ComponentFrameTest, ADisabledFrameDarkensItsPanelAndDimsItsOutline)
{
    struct StateCase
    {
        bool enabled;
        CColor panel;
        CColor outline;
    };
    const StateCase cases[] = {
        {true, {19, 8, 0, 255}, {73, 50, 0, 255}},
        {false, KMDrawTools::cb({19, 8, 0, 255}, kBlackCColor, 0.2), {73, 50, 0, 178}},
    };
    for (const StateCase& c : cases) {
        ComponentFrame frame(CRect(0, 0, 200, 100), false, 1, 20, 10, 10, 20, 4);
        frame.setEnabled(c.enabled);
        RecordingDrawContext context;
        frame.drawImage(&context);
        const auto paths = context.callsOf("drawGraphicsPath");
        // Four paths are recorded: the first carries the panel fill, the fourth the outline.
        ASSERT_EQ(paths.size(), 4u);
        EXPECT_EQ(paths[0].fillColor, c.panel);
        EXPECT_EQ(paths[3].frameColor, c.outline);
    }
}

// Counts the mouse events it gets.
class Target : public CView
{
public:
    Target() : CView(CRect(0, 0, 10, 10)) {}
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override
    {
        downs.push_back(where);
        return kMouseEventNotHandled;
    }
    CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override
    {
        ++ups;
        return kMouseEventNotHandled;
    }
    std::vector<CPoint> downs;
    int ups = 0;
};

TEST(LCDTest, PassesMouseEventsToItsTargetAndAlwaysAnswersHandled)
{
    OffscreenFrame f(100, 60);
    Target target;
    auto* glass = new KMLCD(CRect(10, 10, 90, 50), &target);
    f.frame().addView(glass);
    f.renderAll();
    f.click(CPoint(30, 20));
    ASSERT_EQ(target.downs.size(), 1u);
    // The click reaches the target at the same coordinates it had in the frame; they are not
    // translated.
    EXPECT_EQ(target.downs[0], CPoint(30, 20));
    EXPECT_EQ(target.ups, 1);

    glass->setTarget(nullptr);
    CPoint where(30, 20);
    // With no target at all, every mouse call the glass receives still answers handled.
    EXPECT_EQ(glass->onMouseDown(where, kLButton), kMouseEventHandled);
    EXPECT_EQ(glass->onMouseMoved(where, kLButton), kMouseEventHandled);
    EXPECT_EQ(glass->onMouseExited(where, 0), kMouseEventHandled);
}

TEST(DrawTestTest, AGreyBoxWithRedDiagonals)
{
    OffscreenFrame f(60, 60);
    f.frame().addView(new KMDrawTest(CRect(10, 10, 50, 50)));
    f.renderAll();
    ASSERT_TRUE(f.writePNG("widgets_drawtest.png"));
    const CBitmap* image = f.image();
    // (20, 20) lies on a diagonal of the box at (10, 10, 50, 50), so red is expected with a wide
    // tolerance; (30, 15) lies away from both diagonals, so it must be grey within 2.
    EXPECT_TRUE(colorNear(image->getPixel(20, 20), kRedCColor, 80)) << image->getPixel(20, 20);
    EXPECT_TRUE(colorNear(image->getPixel(30, 15), kGreyCColor, 2)) << image->getPixel(30, 15);
}

const CColor kInset(20, 20, 20, 255);
// The caption colour is the only colour matched by the red > 150, blue < 100 ink test below;
// kInset and the grey background fail it.
const CColor kCaption(255, 200, 0, 255);

TEST(InsidePanelWithLabelTest, FontIndicesPickTheKitFonts)
{
    // Indices 1 to 6 pick the sized fonts from very big down to very small; 0, 3 and 7 all give
    // the normal font.
    const std::pair<int, CFontRef> cases[] = {
        {0, kNormalFont},      {1, kNormalFontVeryBig}, {2, kNormalFontBig},       {3, kNormalFont},
        {4, kNormalFontSmall}, {5, kNormalFontSmaller}, {6, kNormalFontVerySmall}, {7, kNormalFont},
    };
    for (const auto& [index, font] : cases) {
        const KMInsidePanelWithLabel panel(CRect(0, 0, 100, 20), 1, kInset, 3, 0, "Level", index, kCaption);
        EXPECT_EQ(panel.getLabelFont(), font) << index;
    }
}

TEST(InsidePanelWithLabelTest, ALongLabelIsCutAtFiftyCharacters)
{
    const std::string longLabel(80, 'x');
    const KMInsidePanelWithLabel panel(CRect(0, 0, 100, 20), 1, kInset, 3, 0, longLabel.c_str(), 3, kCaption);
    // 80 characters are cut to 50, and a null label reads back as an empty string.
    EXPECT_EQ(std::strlen(panel.getLabel()), 50u);
    const KMInsidePanelWithLabel empty(CRect(0, 0, 100, 20), 1, kInset, 3, 0, nullptr, 3, kCaption);
    EXPECT_STREQ(empty.getLabel(), "");
}

TEST(InsidePanelWithLabelTest, TheCaptionSitsAtTheLeftAndOnlyItTakesTheMouse)
{
    OffscreenFrame f(200, 60);
    auto* panel =
        new KMInsidePanelWithLabel(CRect(10, 10, 190, 40), 1, kInset, 3, 0, "Threshold", 2, kCaption);
    f.frame().addView(panel);
    f.renderAll();
    ASSERT_TRUE(f.writePNG("widgets_inside_panel_label.png"));
    ASSERT_NE(panel->getLabelImage(), nullptr);
    const int textWidth = panel->getTextWidth();
    EXPECT_GT(textWidth, 40);
    EXPECT_LT(textWidth, 120);
    // Only a strip as wide as the text plus 4 pixels, starting at the panel's left, takes the
    // mouse, over the panel's full height.
    EXPECT_EQ(panel->getMouseableArea(), CRect(10, 10, 10 + textWidth + 4, 40));
    // Caption ink in the text's box, none past it.
    const CRect ink = qxtest::inkBox(*f.image(), [](const CColor& c) { return c.red > 150 && c.blue < 100; });
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + textWidth + 1);
    EXPECT_GT(ink.getHeight(), 6);

    panel->setEnabled(false);
    f.renderAll();
    const CRect yellow =
        qxtest::inkBox(*f.image(), [](const CColor& c) { return c.red > 150 && c.blue < 100; });
    // Disabled, no caption-coloured pixel is drawn anywhere.
    EXPECT_TRUE(yellow.isEmpty());
}

TEST(InsidePanelWithLabelTest, WithoutRoomForAnImageThereIsNoCaption)
{
    OffscreenFrame f(200, 60);
    auto* panel =
        new KMInsidePanelWithLabel(CRect(10, 10, 190, 10), 1, kInset, 3, 0, "Threshold", 2, kCaption);
    f.frame().addView(panel);
    f.renderAll();
    // Rendered twice, yet still no label image is made.
    f.renderAll();
    EXPECT_EQ(panel->getLabelImage(), nullptr);
}

// Every decoration in a 200 × 120 window at design scale 1.
void addDecorations(CFrame& frame)
{
    // Fills the window with a background colour, so the two renderings can be compared pixel by
    // pixel.
    frame.setBackgroundColor(CColor(90, 90, 110, 255));
    frame.addView(new BasicFrame(CRect(4, 4, 96, 116), 1));
    frame.addView(new KMHeader(CRect(10, 10, 90, 24)));
    frame.addView(new KMLine(CRect(10, 30, 90, 40), CColor(230, 230, 230, 255), 2, 1));
    frame.addView(new KMBasicLCD(CRect(10, 46, 90, 70), 1));
    frame.addView(new KMLCD(CRect(10, 76, 90, 100), nullptr));
    frame.addView(new ComponentFrame(CRect(104, 4, 196, 116), true, 1, 24, 8, 8, 20, 4));
    frame.addView(
        new KMInsidePanelWithLabel(CRect(112, 100, 188, 114), 1, kInset, 3, 0, "Gain", 6, kCaption));
}

TEST(DecorationTest, TheWholeSetScalesWithTheWindow)
{
    OffscreenFrame small(200, 120);
    addDecorations(small.frame());
    small.renderAll();
    ASSERT_TRUE(small.writePNG("widgets_decorations_1x.png"));

    OffscreenFrame large(200, 120);
    addDecorations(large.frame());
    large.renderAll();
    // The larger frame is first rendered at 200 × 120, then resized to 400 × 240 and rendered
    // twice more.
    large.frame().setSize(400, 240);
    large.renderAll();
    large.renderAll();
    ASSERT_TRUE(large.writePNG("widgets_decorations_2x.png"));

    // Each window pixel against the average of the four that cover it at twice the size.
    const CBitmap* a = small.image();
    const CBitmap* b = large.image();
    int differing = 0;
    int total = 0;
    for (int32 y = 0; y < 120; ++y) {
        for (int32 x = 0; x < 200; ++x) {
            int sum[3] = {};
            for (int32 dy = 0; dy < 2; ++dy) {
                for (int32 dx = 0; dx < 2; ++dx) {
                    const CColor c = b->getPixel(2 * x + dx, 2 * y + dy);
                    sum[0] += c.red;
                    sum[1] += c.green;
                    sum[2] += c.blue;
                }
            }
            const CColor p = a->getPixel(x, y);
            // A pixel counts as different when any channel of the 2 × 2 average is more than 40
            // away from the small image.
            const bool near = std::abs(sum[0] / 4 - p.red) <= 40 && std::abs(sum[1] / 4 - p.green) <= 40 &&
                              std::abs(sum[2] / 4 - p.blue) <= 40;
            differing += near ? 0 : 1;
            ++total;
        }
    }
    // Fewer than 2% may differ: 200 × 120 = 24000 pixels, so under 480.
    EXPECT_LT(differing, total / 50) << differing << " of " << total;
    // The frame's inner panel and the header moved and grew with the window.
    EXPECT_TRUE(colorNear(a->getPixel(150, 60), b->getPixel(300, 120), 12));
    EXPECT_TRUE(colorNear(a->getPixel(50, 17), b->getPixel(100, 34), 12));
}

// Keeps each control that reports a change, so the cases can check which view spoke.
struct Owner : IControlListener
{
    void valueChanged(CControl* control) override { heard.push_back(control); }
    std::vector<CControl*> heard;
};

TEST(GlobalControlTest, OneStealthButtonOverTheWholeAreaTellsTheOwner)
{
    OffscreenFrame f(200, 100);
    Owner owner;
    auto* global = new GlobalControl(CRect(40, 20, 120, 60), 1, &owner, nullptr);
    f.frame().addView(global);
    ASSERT_EQ(global->getNbViews(), 1u);
    KMTextButton* button = global->button;
    // The button fills the whole 80 × 40 area, in the container's own coordinates.
    EXPECT_EQ(button->getViewSize(), CRect(0, 0, 80, 40));
    EXPECT_EQ(button->getTag(), makeTag("gct0"));
    EXPECT_STREQ(button->getText(), "Global");
    EXPECT_STREQ(button->getTipTitle(), "Use Effects");
    EXPECT_TRUE(button->stealth);

    // Near a corner, far from the caption, a click still lands on the button.
    f.click(CPoint(42, 58));
    EXPECT_EQ(owner.heard, std::vector<CControl*>{button});
}

TEST(GlobalControlTest, ReattachingKeepsOneButtonAndAResizeBuildsItAtTheNewSize)
{
    OffscreenFrame f(200, 100);
    Owner owner;
    auto* global = new GlobalControl(CRect(0, 0, 80, 40), 1, &owner, nullptr);
    f.frame().addView(global);
    f.frame().removeView(global, false);
    f.frame().addView(global);
    // Reattaching leaves a single button rather than adding a second one.
    EXPECT_EQ(global->getNbViews(), 1u);

    global->setViewSize(CRect(0, 0, 160, 50), true, true);
    ASSERT_EQ(global->getNbViews(), 1u);
    ASSERT_NE(global->button, nullptr);
    EXPECT_EQ(global->button->getViewSize(), CRect(0, 0, 160, 50));
    // (150, 45) lies only inside the resized area, so it reaches the button only if the button was
    // made at 160 × 50.
    f.click(CPoint(150, 45));
    EXPECT_EQ(owner.heard, std::vector<CControl*>{global->button});
}

}  // namespace
