// The code-drawn icon buttons and the hover button, drawn into an offscreen frame and driven by
// the mouse: where each glyph lands, what changes it, the hit rectangle of the window marks and
// the hover outline.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMHoverButton.h"
#include "widgets/KMIconButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using qxtest::colorNear;
using qxtest::inkBox;
using qxtest::Owned;
using qxtest::RecordingDrawContext;

const long kTag = makeTag("icon");
// 80 × 50 at (20, 20): the window marks' 1.2 : 1 hit rectangle is its right 60 × 50.
const CRect kView(20, 20, 100, 70);
// Starting at x 40, the hit rectangle holds kInHit; kLeftOfHit lies in the view but to the left of
// it.
const CPoint kInHit(70, 45);
const CPoint kLeftOfHit(30, 45);
const CColor kOffGrey(128, 128, 128, 255);
const CColor kOnGreen(0, 255, 0, 255);

// Counts each valueChanged report and keeps the value the control had at the last one.
struct Listener : IControlListener
{
    void valueChanged(CControl* control) override
    {
        ++heard;
        lastValue = control->getValue();
    }
    int heard = 0;
    float lastValue = -1;
};

// Renders the frame and answers a copy of its pixels as a PNG-backed bitmap.
struct Shot
{
    explicit Shot(OffscreenFrame& f, const std::string& png)
    {
        // Each shot renders the whole frame first, so it reflects every change made before it; the
        // PNG write is expected to succeed.
        f.renderAll();
        EXPECT_TRUE(f.writePNG(png.c_str()));
        const CBitmap* image = f.image();
        width = static_cast<int32>(image->getWidth());
        height = static_cast<int32>(image->getHeight());
        // Pixels are copied row by row, so at() finds (x, y) at y × width + x.
        for (int32 y = 0; y < height; ++y)
            for (int32 x = 0; x < width; ++x)
                pixels.push_back(image->getPixel(x, y));
        // ink is the box of drawn pixels, judged against the black background with a tolerance of
        // 24.
        ink = inkBox(*image, kBlackCColor, 24);
    }
    CColor at(int32 x, int32 y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    int32 width = 0;
    int32 height = 0;
    std::vector<CColor> pixels;
    CRect ink;
};

// The box of the pixels that differ between two shots.
CRect changedBox(const Shot& a, const Shot& b)
{
    // The first differing pixel starts the box on its own, because uniting with the default empty
    // rectangle would stretch the box to the origin; with no difference at all, the empty box
    // comes back.
    CRect box;
    bool any = false;
    for (int32 y = 0; y < a.height; ++y) {
        for (int32 x = 0; x < a.width; ++x) {
            // Differences within 8 are taken as no change.
            if (colorNear(a.at(x, y), b.at(x, y), 8))
                continue;
            const CRect pixel(x, y, x + 1, y + 1);
            box = any ? box.unite(pixel) : pixel;
            any = true;
        }
    }
    return box;
}

bool within(const CRect& inner, const CRect& outer, double slack)
{
    // slack widens outer by the same amount on all four sides.
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
           inner.right <= outer.right + slack && inner.bottom <= outer.bottom + slack;
}

// Each of the six moves shifts x by one pixel back and forth, so every move is a real change of
// position.
void hover(OffscreenFrame& f, CPoint where)
{
    // Enough moves to count as a mouse, not a touch.
    for (int i = 0; i < 6; ++i)
        f.mouseMove(CPoint(where.x + i % 2, where.y));
}

struct IconCase
{
    const char* name;
    std::function<KMButton*(IControlListener*)> make;
    // The glyph's ink as drawn on the view (hand-computed from the view and the glyph's shape).
    CRect glyph;
    // Becomes part of the second shot's file name.
    const char* stateName;
    std::function<void(OffscreenFrame&, KMButton*)> changeState;
    // Where the change may show.
    CRect changeArea;
};

// `colours`: a grey off colour and a green on colour; without them both stay "no colour".
template <class T> std::function<KMButton*(IControlListener*)> maker(bool colours = false)
{
    // Every button is built on kView with the shared tag; the colours are set only when asked for.
    return [colours](IControlListener* listener) -> KMButton* {
        auto* button = new T(kView, listener, kTag, 1, nullptr);
        if (colours)
            button->setOnOffColor(kOnGreen, kOffGrey);
        return button;
    };
}

void setOn(OffscreenFrame&, KMButton* button)
{
    button->setValue(1);
}

void hoverHit(OffscreenFrame& f, KMButton*)
{
    hover(f, kInHit);
}

TEST(IconButtonTest, EachGlyphLandsInItsRectangleAndChangesWithItsState)
{
    // The close, minimise and maximise faces are expected to change only within this right 60 × 50
    // of the view, the rest anywhere in kView.
    const CRect hit(40, 20, 100, 70);
    const IconCase cases[] = {
        {"close", maker<KMCloseButton>(), {57.5, 32.5, 82.5, 57.5}, "hover", hoverHit, hit},
        // Its own hover face covers the hit rectangle; the button's overlay the whole view.
        {"dots", maker<KMDotDotDot>(), {53.3, 41.7, 86.7, 48.3}, "hover", hoverHit, kView},
        {"minimise", maker<KMMinimizeButton>(), {57.5, 57, 82.5, 58}, "hover", hoverHit, hit},
        {"maximise", maker<KMMaximizeButton>(), {58.75, 33.75, 81.25, 56.25}, "hover", hoverHit, hit},
        {"settings", maker<KMSettingsButton>(), {41.25, 32.5, 78.75, 57.5}, "on", setOn, kView},
        {"auto", maker<KMAutoButton>(true), {46.25, 31.25, 73.75, 58.75}, "on", setOn, kView},
        {"topmost", maker<KMTopMost>(true), {45, 32.5, 75, 57.5}, "on", setOn, kView},
        {"led", maker<KMLEDButton>(), {47.75, 27.5, 72.25, 62.5}, "on", setOn, kView},
        {"firmware", maker<KMFWButton>(), {45, 30, 75, 60}, "hover", hoverHit, kView},
        {"triangle", maker<KM_Triangle_Button>(), kView, "right",
         [](OffscreenFrame&, KMButton* b) { static_cast<KM_Triangle_Button*>(b)->direction = 1; }, kView},
        {"manual", maker<KMManualButton>(), {48, 30, 72, 60}, "hover", hoverHit, kView},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own frame, listener and button, so no state carries from one icon to
        // the next.
        OffscreenFrame f(120, 90);
        Listener listener;
        KMButton* button = c.make(&listener);
        f.frame().addView(button);
        const std::string stem = std::string("widgets_icon_") + c.name;
        const Shot before(f, stem + ".png");
        // The ink must lie within the computed glyph box, give or take 1.5, and be no more than 3
        // smaller along either axis, so a glyph that lands in the wrong place or shrinks fails.
        EXPECT_TRUE(within(before.ink, c.glyph, 1.5)) << before.ink << " outside " << c.glyph;
        EXPECT_GE(before.ink.getWidth(), c.glyph.getWidth() - 3) << before.ink;
        EXPECT_GE(before.ink.getHeight(), c.glyph.getHeight() - 3) << before.ink;

        // The state change falls between two shots; their difference has to be non-empty and stay
        // within the case's change area, give or take a pixel.
        c.changeState(f, button);
        const Shot after(f, stem + "_" + c.stateName + ".png");
        const CRect changed = changedBox(before, after);
        EXPECT_FALSE(changed.isEmpty()) << "nothing changed";
        EXPECT_TRUE(within(changed, c.changeArea, 1)) << changed << " outside " << c.changeArea;
    }
}

// Every icon at rest (top row) and on and under the pointer (bottom row), at zoom 3, for the eye;
// each cell's ink stays in its cell.
TEST(IconButtonTest, SheetOfAllIconsAtZoomThree)
{
    // One maker per icon, in the same order as the cases above; the sheet passes no listener.
    const std::function<KMButton*(const CRect&)> makers[] = {
        [](const CRect& r) { return new KMCloseButton(r, nullptr, kTag, 1, nullptr); },
        [](const CRect& r) { return new KMDotDotDot(r, nullptr, kTag, 1, nullptr); },
        [](const CRect& r) { return new KMMinimizeButton(r, nullptr, kTag, 1, nullptr); },
        [](const CRect& r) { return new KMMaximizeButton(r, nullptr, kTag, 1, nullptr); },
        [](const CRect& r) { return new KMSettingsButton(r, nullptr, kTag, 1, nullptr); },
        [](const CRect& r) { return new KMAutoButton(r, nullptr, kTag, 1, nullptr); },
        [](const CRect& r) { return new KMTopMost(r, nullptr, kTag, 1, nullptr); },
        [](const CRect& r) { return new KMLEDButton(r, nullptr, kTag, 1, nullptr); },
        [](const CRect& r) { return new KMFWButton(r, nullptr, kTag, 1, nullptr); },
        [](const CRect& r) { return new KM_Triangle_Button(r, nullptr, kTag, 1, nullptr); },
        [](const CRect& r) { return new KMManualButton(r, nullptr, kTag, 1, nullptr); },
    };
    constexpr CCoord kCellW = 40;
    constexpr CCoord kCellH = 30;
    // Eleven 40 × 30 cells across and two rows; at zoom 3 the image is 1320 × 180 pixels, which is
    // why the pixel loops below multiply the cell bounds by 3.
    OffscreenFrame f(kCellW * 11, kCellH * 2);
    ASSERT_TRUE(f.frame().setZoom(3));
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 11; ++i) {
            const CRect cell(i * kCellW, row * kCellH, (i + 1) * kCellW, (row + 1) * kCellH);
            // Each button takes the middle 90 % of its cell, leaving a margin between neighbours.
            KMButton* button = makers[i](KMDrawTools::getSmallerRectConst(cell, 0.9));
            button->setOnOffColor(kOnGreen, kOffGrey);
            f.frame().addView(button);
            // The bottom row is switched on and marked as under a mouse pointer directly, without
            // mouse events.
            if (row == 1) {
                button->setValue(1);
                button->setIsTouch(false);
                button->KMExt::setMouseOver(true);
            }
        }
    }
    f.renderAll();
    ASSERT_TRUE(f.writePNG("widgets_icons_sheet.png"));
    const CBitmap* image = f.image();
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 11; ++i) {
            int inkPixels = 0;
            for (int32 y = row * kCellH * 3; y < (row + 1) * kCellH * 3; ++y)
                for (int32 x = i * kCellW * 3; x < (i + 1) * kCellW * 3; ++x)
                    inkPixels += colorNear(image->getPixel(x, y), kBlackCColor, 24) ? 0 : 1;
            // More than 20 pixels away from black in a cell count as a drawn icon.
            EXPECT_GT(inkPixels, 20) << "cell " << i << " row " << row;
        }
    }
}

TEST(IconButtonTest, AfterAResizeOnlyTheNewTopRightRectangleReacts)
{
    OffscreenFrame f(200, 100);
    Listener listener;
    auto* close = new KMCloseButton(kView, &listener, kTag, 1, nullptr);
    f.frame().addView(close);
    f.renderAll();
    // At first the hit rectangle is the right 60 × 50 of the view, and only a click inside it
    // reaches the listener.
    EXPECT_EQ(close->getHitRect(), CRect(40, 20, 100, 70));
    f.click(kLeftOfHit);
    EXPECT_EQ(listener.heard, 0);
    f.click(kInHit);
    EXPECT_EQ(listener.heard, 1);

    // Doubling the frame doubles the view to (40, 40, 200, 140); the hit rectangle is again 1.2
    // times the height, 120 wide against the right edge, so it starts at x 80.
    f.frame().setSize(400, 200);
    f.renderAll();
    f.renderAll();
    EXPECT_EQ(close->getViewSize(), CRect(40, 40, 200, 140));
    EXPECT_EQ(close->getHitRect(), CRect(80, 40, 200, 140));
    // The area that takes the mouse follows the new hit rectangle, so (60, 90), in the view but
    // left of x 80, is ignored and (140, 90) is heard.
    EXPECT_EQ(close->getMouseableArea(), close->getHitRect());
    f.click(CPoint(60, 90));
    EXPECT_EQ(listener.heard, 1);
    f.click(CPoint(140, 90));
    EXPECT_EQ(listener.heard, 2);
}

TEST(IconButtonTest, LeavingWhileInsideTheHitRectangleKeepsTheHover)
{
    OffscreenFrame f(200, 100);
    auto* dots = new KMDotDotDot(kView, nullptr, kTag, 1, nullptr);
    f.frame().addView(dots);
    f.renderAll();
    hover(f, kInHit);
    ASSERT_TRUE(dots->isMouseOver());
    CPoint inside = kInHit;
    // onMouseExited takes the point by non-const reference, hence the local copies; an exit
    // reported at a point still inside the hit rectangle leaves the hover on, and only one outside
    // clears it.
    dots->onMouseExited(inside, 0);
    EXPECT_TRUE(dots->isMouseOver());
    CPoint outside(150, 45);
    dots->onMouseExited(outside, 0);
    EXPECT_FALSE(dots->isMouseOver());
}

TEST(IconButtonTest, GlyphColoursFollowTheValue)
{
    struct ColourCase
    {
        float value;
        bool over;
        CColor expected;
    };
    // At value 0 the glyph takes the plain off colour; at 0.6 and 0.8 it takes the on colour with
    // the value as its alpha, and at 0.8 with the pointer over, the on colour at full strength.
    const ColourCase autoCases[] = {
        {0, false, kOffGrey},
        {0.6f, false, KMDrawTools::alpha(kOnGreen, 0.6)},
        {0.8f, false, KMDrawTools::alpha(kOnGreen, 0.8)},
        {0.8f, true, kOnGreen},
    };
    for (const ColourCase& c : autoCases) {
        SCOPED_TRACE(c.value);
        KMAutoButton button(kView, nullptr, kTag, 1, nullptr);
        button.setOnOffColor(kOnGreen, kOffGrey);
        button.setValue(c.value);
        button.KMExt::setMouseOver(c.over);
        RecordingDrawContext context;
        button.drawImage(&context);
        // Each draw makes exactly one path stroke, whose frame colour is the glyph colour.
        const auto strokes = context.callsOf("drawGraphicsPath");
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0].frameColor, c.expected);
    }
    KMTopMost top(kView, nullptr, kTag, 1, nullptr);
    top.setOnOffColor(kOnGreen, kOffGrey);
    top.setValue(0.75f);
    RecordingDrawContext context;
    top.drawImage(&context);
    // The topmost glyph follows the same alpha rule: 0.75 gives the on colour at 0.75.
    EXPECT_EQ(context.callsOf("drawGraphicsPath").at(0).frameColor, KMDrawTools::alpha(kOnGreen, 0.75));
}

TEST(IconButtonTest, APressSwellsTheAutomaticSelectionGlyph)
{
    KMAutoButton button(kView, nullptr, kTag, 1, nullptr);
    RecordingDrawContext rest;
    button.drawImage(&rest);
    button.pressLevel = 1;
    RecordingDrawContext pressed;
    button.drawImage(&pressed);
    // The circle's box: every point of the path, control points included, lies on or in it.
    auto box = [](const RecordingDrawContext& c) {
        // The box starts inverted so the first point sets every side; curves add all three of
        // their points and close elements none, so this is the box of the control polygon, which
        // grows in the same ratio as the circle.
        const auto elements = c.callsOf("drawGraphicsPath").at(0).path;
        CRect r(1e9, 1e9, -1e9, -1e9);
        for (const auto& e : elements) {
            const int n = e.type == CGraphicsPath::Element::kBezierCurve ? 3 : 1;
            for (int i = 0; i < n && e.type != CGraphicsPath::Element::kCloseSubpath; ++i) {
                r.left = std::min(r.left, e.points[i].x);
                r.top = std::min(r.top, e.points[i].y);
                r.right = std::max(r.right, e.points[i].x);
                r.bottom = std::max(r.bottom, e.points[i].y);
            }
        }
        return r;
    };
    // A latching button at value 0 swells by 1/80, otherwise by 1/20.
    EXPECT_NEAR(box(pressed).getWidth() / box(rest).getWidth(), 1 + 1.0 / 80, 0.01);
    // Only the value changes for the second press, and its ratio is taken against the same resting
    // box.
    button.setValue(1);
    RecordingDrawContext pressedOn;
    button.drawImage(&pressedOn);
    EXPECT_NEAR(box(pressedOn).getWidth() / box(rest).getWidth(), 1 + 1.0 / 20, 0.01);
}

TEST(IconButtonTest, ATriangleOfAnUnknownDirectionDrawsNothing)
{
    KM_Triangle_Button triangle(kView, nullptr, kTag, 1, nullptr);
    triangle.direction = 2;
    RecordingDrawContext context;
    triangle.drawImage(&context);
    // An unknown direction records no drawing call of any kind.
    EXPECT_TRUE(context.calls.empty());
}

// ---- The hover button ----

Owned<CBitmap> solidBitmap(CCoord w, CCoord h, const CColor& color)
{
    // Fills a w × h offscreen surface with one colour and returns what it drew.
    const Owned<COffscreenContext> offscreen(COffscreenContext::create(nullptr, w, h));
    offscreen->beginDraw();
    offscreen->setFillColor(color);
    offscreen->drawRect(CRect(0, 0, w, h), kDrawFilled);
    offscreen->endDraw();
    CBitmap* bitmap = offscreen->getBitmap();
    // remember() adds a reference for the returned Owned, so the bitmap outlives the offscreen
    // context released at the end of this function.
    bitmap->remember();
    return Owned<CBitmap>(bitmap);
}

const CRect kHoverView(20, 20, 60, 50);
const CColor kOrange(255, 102, 0, 255);
const CColor kBlue(0, 0, 255, 255);

TEST(HoverButtonTest, TheFaceIsCentredToTheNearestPixel)
{
    struct FaceCase
    {
        CCoord w;
        CCoord h;
        CRect face;
    };
    // The view is 40 × 30 with its centre at (40, 35): a 20 × 10 face fits exactly at (30, 30),
    // while for 21 × 11 the left and top come out at 29.5 and go to 30 with the size kept, so the
    // odd pixel lands right and below.
    const FaceCase cases[] = {
        {20, 10, {30, 30, 50, 40}},
        {21, 11, {30, 30, 51, 41}},
        // Larger than the view: it overhangs on both sides.
        {50, 40, {16, 16, 66, 56}},
    };
    for (const FaceCase& c : cases) {
        const auto face = solidBitmap(c.w, c.h, kBlue);
        KMHoverButton button(kHoverView, nullptr, kTag, face.get(), 1);
        EXPECT_EQ(button.getFaceRect(), c.face) << c.w << "x" << c.h;
    }
}

TEST(HoverButtonTest, TheOutlineShowsWhileThePointerIsOver)
{
    OffscreenFrame f(100, 80);
    const auto face = solidBitmap(20, 10, kBlue);
    auto* button = new KMHoverButton(kHoverView, nullptr, kTag, face.get(), 1);
    f.frame().addView(button);

    const Shot away(f, "widgets_hover_away.png");
    // At rest the face fills the view's middle, and the view's left edge at x 20 shows the black
    // background.
    EXPECT_TRUE(colorNear(away.at(40, 35), kBlue, 2));
    EXPECT_TRUE(colorNear(away.at(20, 35), kBlackCColor, 2));

    f.mouseMove(CPoint(40, 35));
    EXPECT_TRUE(button->isHovered());
    const Shot over(f, "widgets_hover_over.png");
    // Under the pointer an orange outline appears at the view's edge, while the face stays blue
    // and the ink grows to the whole view.
    EXPECT_TRUE(colorNear(over.at(20, 35), kOrange, 40)) << over.at(20, 35);
    EXPECT_TRUE(colorNear(over.at(40, 35), kBlue, 2));
    EXPECT_EQ(over.ink, CRect(20, 20, 60, 50));

    f.mouseMove(CPoint(90, 70));
    EXPECT_FALSE(button->isHovered());
    const Shot left(f, "widgets_hover_left.png");
    // Once the pointer is away, the outline is gone again.
    EXPECT_TRUE(colorNear(left.at(20, 35), kBlackCColor, 2));
}

TEST(HoverButtonTest, SwitchedOffItShowsAHalfFaceAndNoOutlineButStillReportsClicks)
{
    OffscreenFrame f(100, 80);
    Listener listener;
    const auto face = solidBitmap(20, 10, kBlue);
    auto* button = new KMHoverButton(kHoverView, &listener, kTag, face.get(), 1);
    f.frame().addView(button);
    // Disabled, the face is drawn at half strength, blue 127 over black, and hovering shows no
    // outline.
    button->setEnabled(false);
    f.mouseMove(CPoint(40, 35));
    const Shot off(f, "widgets_hover_off.png");
    EXPECT_TRUE(colorNear(off.at(40, 35), CColor(0, 0, 127, 255), 3)) << off.at(40, 35);
    EXPECT_TRUE(colorNear(off.at(20, 35), kBlackCColor, 2));

    // Both a left and a right click still reach the listener, the last reporting the value 1.
    f.click(CPoint(40, 35));
    f.click(CPoint(40, 35), kRButton);
    EXPECT_EQ(listener.heard, 2);
    EXPECT_EQ(listener.lastValue, 1);
}

TEST(HoverButtonTest, WithoutAFaceItShowsTheOutlineAlone)
{
    OffscreenFrame f(100, 80);
    auto* button = new KMHoverButton(kHoverView, nullptr, kTag, nullptr, 1);
    f.frame().addView(button);
    const Shot away(f, "widgets_hover_noface_away.png");
    // Without a face nothing is drawn at rest; hovered, the outline spans the view while its
    // middle stays black.
    EXPECT_TRUE(away.ink.isEmpty());
    f.mouseMove(CPoint(40, 35));
    const Shot over(f, "widgets_hover_noface_over.png");
    EXPECT_EQ(over.ink, CRect(20, 20, 60, 50));
    EXPECT_TRUE(colorNear(over.at(40, 35), kBlackCColor, 2));
}

TEST(HoverButtonTest, TheOutlineIsRenderedAtTheFramesZoom)
{
    OffscreenFrame f(100, 80);
    ASSERT_TRUE(f.frame().setZoom(2));
    auto* button = new KMHoverButton(kHoverView, nullptr, kTag, nullptr, 1);
    f.frame().addView(button);
    f.renderAll();
    // The outline bitmap exists after the first render and is made at the frame's scale factor 2,
    // while its width still reads 40, the view's width in points.
    ASSERT_NE(button->getHighlight(), nullptr);
    EXPECT_EQ(button->getHighlight()->getScaleFactor(), 2);
    EXPECT_EQ(button->getHighlight()->getWidth(), 40);
}

}  // namespace
