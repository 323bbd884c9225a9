// Views drawn through a frame into the offscreen back end's image, checked by their pixels.

#include "kit/CTextLabel.h"
#include "kit/cairo/CairoBitmap.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using qxtest::colorNear;
using qxtest::inkBox;
using qxtest::Owned;

namespace {

// Fills its rectangle, or a larger one to show the clip.
class Swatch : public CView
{
public:
    Swatch(const CRect& size, const CColor& fill, CCoord spill = 0) : CView(size), color(fill), spill_(spill)
    {}
    void draw(CDrawContext* context) override
    {
        ++draws;
        context->setFillColor(color);
        context->drawRect(CRect(getViewSize()).extend(spill_, spill_), kDrawFilled);
    }
    CColor color;
    int draws = 0;

private:
    CCoord spill_;
};

class FrameDrawingTest : public testing::Test
{
protected:
    FrameDrawingTest() { f.frame().setBackgroundColor(kWhiteCColor); }

    CColor at(int32 x, int32 y) { return f.image()->getPixel(x, y); }
    CRect ink() { return inkBox(*f.image(), kWhiteCColor, 0); }

    OffscreenFrame f{100, 80};
};

TEST_F(FrameDrawingTest, NestedViewsAreClippedAndDimmed)
{
    auto* outer = new CViewContainer(CRect(10, 10, 70, 70));
    outer->setBackgroundColor(kTransparentCColor);
    outer->setAlphaValue(0.5f);
    // Drawn 100 pixels beyond its own rectangle on every side; the clip keeps it in place.
    auto* inner = new Swatch(CRect(10, 10, 30, 30), kBlackCColor, 100);
    auto* dimmer = new Swatch(CRect(30, 30, 50, 70), kBlackCColor, 100);
    dimmer->setAlphaValue(0.5f);
    outer->addView(inner);
    outer->addView(dimmer);
    f.frame().addView(outer);
    f.renderAll();

    EXPECT_EQ(ink(), CRect(20, 20, 60, 70));  // the dimmer is cut off by the container's bottom
    EXPECT_TRUE(colorNear(at(25, 25), CColor(127, 127, 127), 1)) << at(25, 25);
    EXPECT_TRUE(colorNear(at(45, 45), CColor(191, 191, 191), 1)) << at(45, 45);
    EXPECT_EQ(at(45, 25), kWhiteCColor);

    // A hidden view is skipped; an opaque container background covers its area.
    dimmer->setVisible(false);
    outer->setBackgroundColor(CColor(255, 0, 0, 255));
    outer->setAlphaValue(1.0f);
    f.idleAndRedraw();
    EXPECT_EQ(at(45, 45), kRedCColor);
    EXPECT_EQ(at(25, 25), kBlackCColor);
}

TEST_F(FrameDrawingTest, EachViewDrawsInItsParentsCoordinatesWithItsOwnSettings)
{
    auto* outer = new CViewContainer(CRect(10, 20, 60, 70));
    outer->setBackgroundColor(kTransparentCColor);
    outer->setAlphaValue(0.5f);
    auto* first = new Swatch(CRect(5, 5, 15, 15), kRedCColor);
    first->setAlphaValue(0.5f);
    auto* second = new Swatch(CRect(30, 30, 80, 80), kGreenCColor);
    outer->addView(first);
    outer->addView(second);
    f.frame().addView(outer);

    qxtest::RecordingDrawContext recorder(CRect(0, 0, 100, 80));
    f.frame().invalid();
    f.idleAndRedraw(&recorder);
    const auto rects = recorder.callsOf("drawRect");
    ASSERT_EQ(rects.size(), 3u);  // the frame's background, then the two swatches
    EXPECT_EQ(rects[0].fillColor, kWhiteCColor);
    EXPECT_EQ(rects[1].rect, CRect(5, 5, 15, 15));
    EXPECT_EQ(rects[1].transform, CGraphicsTransform().translate(10, 20));
    EXPECT_EQ(rects[1].clip, CRect(5, 5, 15, 15));
    EXPECT_EQ(rects[1].globalAlpha, 0.25f);
    // The second swatch is cut to the container; the first one's alpha did not stick.
    EXPECT_EQ(rects[2].clip, CRect(30, 30, 50, 50));
    EXPECT_EQ(rects[2].globalAlpha, 0.5f);
    EXPECT_EQ(rects[2].fillColor, kGreenCColor);
    EXPECT_EQ(recorder.getGlobalAlpha(), 1.0f);
    EXPECT_TRUE(recorder.getCurrentTransform().isIdentity());
}

TEST_F(FrameDrawingTest, ARedrawRepaintsOnlyItsDirtyRectangles)
{
    auto* left = new Swatch(CRect(0, 0, 40, 40), kBlackCColor);
    auto* right = new Swatch(CRect(50, 0, 90, 40), kBlackCColor);
    f.frame().addView(left);
    f.frame().addView(right);
    f.renderAll();
    EXPECT_EQ(left->draws, 1);
    EXPECT_EQ(right->draws, 1);

    // Both change colour, only the left one asks to be redrawn.
    left->color = kRedCColor;
    right->color = kGreenCColor;
    left->setDirty(true);
    EXPECT_EQ(f.idleAndRedraw(), (std::vector<CRect>{CRect(0, 0, 40, 40)}));
    EXPECT_EQ(at(20, 20), kRedCColor);
    EXPECT_EQ(at(70, 20), kBlackCColor);  // what the last pass left there
    EXPECT_EQ(right->draws, 1);

    // A rectangle across both repaints just that part of each.
    f.frame().invalidChildRect(CRect(30, 10, 60, 20));
    f.idleAndRedraw();
    EXPECT_EQ(at(55, 15), kGreenCColor);
    EXPECT_EQ(at(55, 25), kBlackCColor);
    EXPECT_EQ(at(45, 15), kWhiteCColor);
}

TEST_F(FrameDrawingTest, ZoomScalesTheWholeWindow)
{
    f.frame().addView(new Swatch(CRect(10, 10, 20, 30), kBlackCColor));
    ASSERT_TRUE(f.frame().setZoom(2.0));
    f.idleAndRedraw();
    EXPECT_EQ(f.image()->getWidth(), 100);
    EXPECT_EQ(f.image()->getScaleFactor(), 2.0);
    EXPECT_EQ(ink(), CRect(20, 20, 40, 60));

    // The image keeps up with a zoom that does not divide the window evenly, and is not made
    // anew (with a whole redraw) at every pass.
    ASSERT_TRUE(f.frame().setZoom(1.5));
    f.idleAndRedraw();
    EXPECT_EQ(ink(), CRect(15, 15, 30, 45));
    EXPECT_TRUE(f.idleAndRedraw().empty());
    ASSERT_TRUE(f.frame().setZoom(2.0));
    f.idleAndRedraw();

    const std::string file = testing::TempDir() + "kit_frame.png";
    ASSERT_TRUE(f.writePNG(file.c_str()));
    Owned<CairoBitmap> loaded(CairoBitmap::loadPNG(file.c_str()));
    std::remove(file.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(inkBox(*loaded), CRect(20, 20, 40, 60));
}

TEST_F(FrameDrawingTest, TextLabelsDrawBackFrameAndText)
{
    f.frame().setBackgroundColor(kBlackCColor);
    auto* label = new CTextLabel(CRect(10, 10, 90, 40), "Hello");
    label->setBackColor(CColor(0, 0, 128, 255));
    label->setFrameColor(kRedCColor);
    label->setFontColor(kWhiteCColor);
    f.frame().addView(label);
    f.renderAll();
    EXPECT_EQ(at(10, 10), kRedCColor);
    EXPECT_EQ(at(89, 39), kRedCColor);
    EXPECT_EQ(at(12, 12), CColor(0, 0, 128, 255));
    EXPECT_EQ(at(90, 40), kBlackCColor);
    const CRect text =
        inkBox(*f.image(), [](const CColor& c) { return c.red > 128 && c.blue > 128 && c.green > 128; });
    // Arial 12 "Hello" is 27.3 wide; its ink is centred in the label.
    EXPECT_NEAR(text.getCenter().x, 50, 1.5);
    EXPECT_NEAR(text.getWidth(), 27, 2);
    EXPECT_NEAR(text.getCenter().y, 25, 2);

    // Left aligned with an inset, without frame, with a shadow.
    label->setHoriAlign(kLeftText);
    label->setTextInset(CPoint(10, 0));
    label->setStyle(kNoFrame | kShadowText);
    label->setShadowColor(kGreenCColor);
    f.idleAndRedraw();
    EXPECT_EQ(at(10, 10), CColor(0, 0, 128, 255));
    const CRect moved = inkBox(*f.image(), [](const CColor& c) { return c.red > 128 && c.blue > 128; });
    EXPECT_NEAR(moved.left, 21, 1.5);
    const CRect shadow = inkBox(*f.image(), [](const CColor& c) { return c.green > 128 && c.red < 64; });
    EXPECT_NEAR(shadow.right, moved.right + 1, 1.0);

    // A transparent back shows what lies beneath; kNoTextStyle leaves the text out.
    label->setBackColor(kTransparentCColor);
    label->setStyle(kNoFrame | kNoTextStyle);
    f.idleAndRedraw();
    EXPECT_TRUE(inkBox(*f.image(), kBlackCColor, 0).isEmpty());
}

TEST_F(FrameDrawingTest, LabelSettersRedrawOnlyOnChange)
{
    auto* label = new CTextLabel(CRect(0, 0, 50, 20), nullptr);
    f.frame().addView(label);
    f.renderAll();
    EXPECT_STREQ(label->getText(), "");
    label->setText("");
    label->setFontColor(kWhiteCColor);
    EXPECT_FALSE(label->isDirty());
    label->setText("x");
    EXPECT_TRUE(label->isDirty());
    f.idleAndRedraw();
    Owned<CFontDesc> big(new CFontDesc("Arial", 18));
    label->setFont(big.get());
    EXPECT_TRUE(label->isDirty());
    EXPECT_EQ(big->getNbReference(), 2);
    Owned<CView> copy(label->newCopy());
    EXPECT_STREQ(static_cast<CTextLabel*>(copy.get())->getText(), "x");
    EXPECT_EQ(big->getNbReference(), 3);
}

}  // namespace
