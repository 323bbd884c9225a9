/*
 * Checks the redraw bookkeeping of an offscreen frame. The checks cover which views a pass draws,
 * which rectangles idleAndRedraw reports, and how dirtiness, invalid rectangles, visibility,
 * opaque covers above a view, zoom and resizing interact. Small view subclasses count their draws
 * and record their clip, so each test can check both whether and where a view was drawn. Every
 * test builds its own OffscreenFrame and passes views made with new to addView. It then alternates
 * idleAndRedraw with checks on draws, isDirty and getInvalidRects.
 */
#include "kit/CControl.h"
#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Counts its draws; marks itself dirty from inside the first `redirtyDraws` of them, as a
// drawing that is not built yet does.
class CountingView : public CView
{
public:
    // redirtyDraws defaults to 0, so a plain CountingView never marks itself dirty from draw.
    explicit CountingView(const CRect& size, int redirtyDraws = 0) : CView(size), redirtyDraws_(redirtyDraws)
    {}
    void draw(CDrawContext* context) override
    {
        ++draws;
        // The clip is overwritten on every draw, so after several passes it holds only the last
        // one.
        context->getClipRect(clip);
        // With redirtyDraws 2, draws 1 and 2 set the view dirty and draw 3 does not, so it settles
        // after three passes.
        if (draws <= redirtyDraws_)
            setDirty(true);
    }
    int draws = 0;
    // The clip of the last draw, in the parent's coordinates.
    CRect clip;

private:
    int redirtyDraws_;
};

class Toggle : public CControl
{
public:
    explicit Toggle(const CRect& size) : CControl(size) {}
    // Flips the value without setValue, as toggle buttons do.
    void flipDirectly() { value = value > 0.5f ? 0.0f : 1.0f; }
    // Only counts. It never calls setDirty, so any dirtiness after flipDirectly has to come from
    // CControl noticing the new value.
    void draw(CDrawContext*) override { ++draws; }
    int draws = 0;
};

TEST(RedrawTest, AViewDirtiedWhileDrawingIsDrawnOnALaterPass)
{
    OffscreenFrame f(100, 100);
    auto* view = new CountingView(CRect(10, 10, 30, 30), 2);
    f.frame().addView(view);

    // The first pass reports the whole frame because nothing has been drawn yet. The setDirty
    // inside that pass must not cause a second draw within the same pass.
    EXPECT_EQ(f.idleAndRedraw(), (std::vector<CRect>{CRect(0, 0, 100, 100)}));
    EXPECT_EQ(view->draws, 1) << "one draw per pass, no recursion";
    EXPECT_TRUE(view->isDirty());
    // Later passes report only the view's own rectangle, because only the view is dirty.
    EXPECT_EQ(f.idleAndRedraw(), (std::vector<CRect>{CRect(10, 10, 30, 30)}));
    EXPECT_EQ(view->draws, 2);
    EXPECT_EQ(f.idleAndRedraw(), (std::vector<CRect>{CRect(10, 10, 30, 30)}));
    EXPECT_EQ(view->draws, 3);
    EXPECT_FALSE(view->isDirty());
    // After the third draw the view stays clean, so the pass reports nothing and draws nothing.
    EXPECT_TRUE(f.idleAndRedraw().empty());
    EXPECT_EQ(view->draws, 3);
}

// Says, as a drawing not built yet does, that it drew incomplete in its first `incompleteDraws`.
class IncompleteView : public CountingView
{
public:
    // Passes no redirty count, so only markDrawnIncomplete asks for the later draws.
    IncompleteView(const CRect& size, int incompleteDraws)
        : CountingView(size), incompleteDraws_(incompleteDraws)
    {}
    void draw(CDrawContext* context) override
    {
        CountingView::draw(context);
        if (draws <= incompleteDraws_)
            markDrawnIncomplete();
    }

private:
    int incompleteDraws_;
};

TEST(RedrawTest, AViewThatDrewIncompleteAloneIsDrawnAgainUntilItDrawsWhole)
{
    OffscreenFrame f(100, 100);
    auto* container = new CViewContainer(CRect(20, 20, 80, 80));
    auto* view = new IncompleteView(CRect(10, 10, 30, 30), 2);
    container->addView(view);
    f.frame().addView(container);

    f.idleAndRedraw();
    EXPECT_EQ(view->draws, 1);
    // The view's rectangle is in container coordinates. Offset by the container's origin at 20,20,
    // 10..30 becomes 30..50 in the frame.
    EXPECT_EQ(f.idleAndRedraw(), (std::vector<CRect>{CRect(30, 30, 50, 50)}))
        << "the container is not drawn again";
    EXPECT_EQ(f.idleAndRedraw(), (std::vector<CRect>{CRect(30, 30, 50, 50)}));
    EXPECT_EQ(view->draws, 3);
    // Two incomplete draws plus one whole draw make three, after which nothing more is asked for.
    EXPECT_TRUE(f.idleAndRedraw().empty());
    EXPECT_EQ(view->draws, 3);
}

TEST(RedrawTest, InvalidationDuringARedrawWaitsForTheNextPass)
{
    OffscreenFrame f(100, 100);
    struct Invalidator : CountingView
    {
        using CountingView::CountingView;
        void draw(CDrawContext* context) override
        {
            CountingView::draw(context);
            // invalid() is called only on the first draw, so the second pass draws once more and
            // then stops.
            if (draws == 1)
                invalid();
        }
    };
    auto* view = new Invalidator(CRect(0, 0, 10, 10));
    f.frame().addView(view);
    f.idleAndRedraw();
    EXPECT_EQ(view->draws, 1);
    // A rectangle invalidated from inside draw stays pending after the pass instead of being drawn
    // within it.
    EXPECT_EQ(f.frame().getInvalidRects(), (std::vector<CRect>{CRect(0, 0, 10, 10)}));
    f.idleAndRedraw();
    EXPECT_EQ(view->draws, 2);
}

TEST(RedrawTest, ControlValuesWrittenDirectlyStillRedraw)
{
    OffscreenFrame f(100, 100);
    auto* toggle = new Toggle(CRect(20, 20, 40, 30));
    f.frame().addView(toggle);
    f.idleAndRedraw();
    ASSERT_EQ(toggle->draws, 1);
    EXPECT_FALSE(toggle->isDirty());

    // Value starts at 0, so the flip makes it 1 without setValue. The test expects the control to
    // be dirty anyway.
    toggle->flipDirectly();
    EXPECT_TRUE(toggle->isDirty());
    EXPECT_EQ(f.idleAndRedraw(), (std::vector<CRect>{CRect(20, 20, 40, 30)}));
    EXPECT_EQ(toggle->draws, 2);

    // 1 is what was last drawn, so setting it again dirties nothing.
    toggle->setValue(1.0f);
    EXPECT_FALSE(toggle->isDirty()) << "the same value again";
    toggle->setValue(0.25f);
    // Going to 0.25 and back to 1 before any pass ends where the last draw was, and the test
    // expects no dirtiness.
    toggle->setValue(1.0f);
    EXPECT_FALSE(toggle->isDirty()) << "changed and back before anyone drew it";
    // With the default range, 7 is expected to clamp to 1 and NaN to become 0. 0 differs from the
    // drawn 1, so the view turns dirty.
    toggle->setValue(7.0f);
    EXPECT_EQ(toggle->getValue(), 1.0f);
    toggle->setValue(std::nanf(""));
    EXPECT_EQ(toggle->getValue(), 0.0f);
    EXPECT_TRUE(toggle->isDirty());
    f.idleAndRedraw();
    EXPECT_EQ(toggle->draws, 3);
}

TEST(RedrawTest, InvisibleViewsAreNotDrawn)
{
    OffscreenFrame f(100, 100);
    auto* container = new CViewContainer(CRect(50, 50, 100, 100));
    auto* inner = new CountingView(CRect(0, 0, 10, 10));
    auto* hidden = new CountingView(CRect(0, 0, 40, 40));
    container->addView(inner);
    f.frame().addView(container);
    f.frame().addView(hidden);
    // Hidden before the first pass, so it is never drawn.
    hidden->setVisible(false);
    f.idleAndRedraw();
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_EQ(inner->draws, 1);

    hidden->setDirty(true);
    // Dirtiness of an invisible view produces no rectangle at all.
    EXPECT_TRUE(f.idleAndRedraw().empty()) << "a hidden dirty view asks for nothing";

    // Hiding a container invalidates its area so that whatever lies beneath is repainted.
    container->setVisible(false);
    EXPECT_EQ(f.frame().getInvalidRects(), (std::vector<CRect>{CRect(50, 50, 100, 100)}))
        << "hiding redraws the area";
    inner->invalid();
    f.idleAndRedraw();
    // inner's invalid() has no effect while its container is hidden, so its count stays at 1.
    EXPECT_EQ(inner->draws, 1);

    hidden->setVisible(true);
    f.idleAndRedraw();
    EXPECT_EQ(hidden->draws, 1);
    // Showing a view again draws it on the next pass and leaves it clean.
    EXPECT_FALSE(hidden->isDirty());
}

TEST(RedrawTest, ViewsUnderAnOpaqueViewAboveThemDrawOnlyThePixelsItLeaves)
{
    // `clip` is where the view draws, empty where it is not drawn at all. A cover's edge inside a
    // pixel leaves that pixel to the views under it; one right across a view leaves a band of
    // whole pixels beside it.
    constexpr CColor kOpaque(10, 20, 30, 255);
    constexpr CColor kVeil(10, 20, 30, 200);
    struct Case
    {
        const char* what;
        CRect cover;
        CColor background;
        float coverAlpha;
        float parentAlpha;
        // Applied through setZoom only when not 1.
        double zoom;
        CRect view;
        // Expected clip in frame coordinates. Empty means the view must not be drawn at all.
        CRect clip;
    };
    const CRect whole(0, 0, 100, 100);
    // The band cases work like this. A cover from y 10.5 over the full width paints row 10 only in
    // part, so the view keeps rows 0..10 and its clip becomes 0,0,100,11. An edge at 80.5 keeps
    // 80..100, one at 20.25 keeps 0..21, and one at 70.75 keeps 70..100. At zoom 2, 10.25 is
    // device row 20.5, so the clip ends at device 21, which is 10.5.
    const Case cases[] = {
        {"wholly under", CRect(10, 10, 60, 60), kOpaque, 1, 1, 1, CRect(20, 20, 40, 40), CRect()},
        {"sticking out", CRect(10, 10, 60, 60), kOpaque, 1, 1, 1, CRect(50, 50, 70, 70),
         CRect(50, 50, 70, 70)},
        {"under a translucent background", CRect(10, 10, 60, 60), kVeil, 1, 1, 1, CRect(20, 20, 40, 40),
         CRect(20, 20, 40, 40)},
        {"under a cover at half alpha", CRect(10, 10, 60, 60), kOpaque, 0.5f, 1, 1, CRect(20, 20, 40, 40),
         CRect(20, 20, 40, 40)},
        {"all drawn at half alpha", CRect(10, 10, 60, 60), kOpaque, 1, 0.5f, 1, CRect(20, 20, 40, 40),
         CRect(20, 20, 40, 40)},
        {"on a pixel the cover paints in part", CRect(10.5, 10.5, 60, 60), kOpaque, 1, 1, 1,
         CRect(10.5, 10.5, 40, 40), CRect(10.5, 10.5, 40, 40)},
        {"on whole pixels the cover paints", CRect(10.5, 10.5, 60, 60), kOpaque, 1, 1, 1,
         CRect(11, 11, 40, 40), CRect()},
        {"at zoom 2, where the half is a whole pixel", CRect(10.5, 10.5, 60, 60), kOpaque, 1, 1, 2,
         CRect(10.5, 10.5, 40, 40), CRect()},
        {"below a band at the top", CRect(0, 10.5, 100, 100), kOpaque, 1, 1, 1, whole, CRect(0, 0, 100, 11)},
        {"above a band at the bottom", CRect(0, 0, 100, 80.5), kOpaque, 1, 1, 1, whole,
         CRect(0, 80, 100, 100)},
        {"right of a band at the left", CRect(20.25, 0, 100, 100), kOpaque, 1, 1, 1, whole,
         CRect(0, 0, 21, 100)},
        {"left of a band at the right", CRect(0, 0, 70.75, 100), kOpaque, 1, 1, 1, whole,
         CRect(70, 0, 100, 100)},
        {"at zoom 2, a band on the half pixel", CRect(0, 10.25, 100, 100), kOpaque, 1, 1, 2, whole,
         CRect(0, 0, 100, 10.5)},
        {"not right across", CRect(0, 10.5, 90, 100), kOpaque, 1, 1, 1, whole, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenFrame f(100, 100);
        if (c.zoom != 1) {
            // setZoom returns false for zoom it rejects (see setZoom(0) below), so a failure here
            // stops the case.
            ASSERT_TRUE(f.frame().setZoom(c.zoom));
        }
        auto* parent = new CViewContainer(CRect(0, 0, 100, 100));
        parent->setBackgroundColor(kTransparentCColor);
        // A parent alpha below 1 makes everything translucent, so no cover may hide the view.
        parent->setAlphaValue(c.parentAlpha);
        // The view sits in a container that the cover does not cover whole: covers reach into it.
        auto* holder = new CViewContainer(CRect(0, 0, 100, 100));
        holder->setBackgroundColor(kTransparentCColor);
        auto* view = new CountingView(c.view);
        holder->addView(view);
        auto* cover = new CViewContainer(c.cover);
        cover->setBackgroundColor(c.background);
        cover->setAlphaValue(c.coverAlpha);
        parent->addView(holder);
        // Added after holder, so the cover lies above the view.
        parent->addView(cover);
        f.frame().addView(parent);
        f.idleAndRedraw();
        // The expected draw count follows from the clip: 0 when the cover hides the view
        // completely, 1 otherwise.
        EXPECT_EQ(view->draws, c.clip.isEmpty() ? 0 : 1);
        if (view->draws > 0) {
            EXPECT_EQ(view->clip, c.clip);
        }
        // Even a view skipped because it is covered is expected to end the pass clean.
        EXPECT_FALSE(view->isDirty());
    }
}

TEST(RedrawTest, ABackgroundChangeRedrawsTheContainerTheFrameIncluded)
{
    OffscreenFrame f(40, 20);
    auto* panel = new CViewContainer(CRect(20, 0, 40, 20));
    f.frame().addView(panel);
    f.idleAndRedraw();

    // A frame background change invalidates the whole 40×20 frame.
    f.frame().setBackgroundColor(kRedCColor);
    EXPECT_EQ(f.frame().getInvalidRects(), (std::vector<CRect>{CRect(0, 0, 40, 20)}));
    f.idleAndRedraw();
    panel->setBackgroundColor(kBlueCColor);
    // A panel background change reports only the panel's rectangle. The pixels then show the
    // frame's red at x 5 and the panel's blue at x 25.
    EXPECT_EQ(f.idleAndRedraw(), (std::vector<CRect>{CRect(20, 0, 40, 20)}));
    EXPECT_EQ(f.image()->getPixel(5, 5), kRedCColor);
    EXPECT_EQ(f.image()->getPixel(25, 5), kBlueCColor);

    // The frame's own invalidRect comes back exactly as given.
    f.frame().invalidRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(f.frame().getInvalidRects(), (std::vector<CRect>{CRect(1, 2, 3, 4)}))
        << "the frame's own rectangles too";
}

TEST(RedrawTest, InvalidRectanglesAreClippedAndMerged)
{
    OffscreenFrame f(100, 100);
    auto* container = new CViewContainer(CRect(10, 10, 60, 60));
    auto* child = new CView(CRect(30, 30, 80, 80));
    container->addView(child);
    f.frame().addView(container);
    f.idleAndRedraw();
    // Clears the platform's record of the earlier invalidations so that only the cases below
    // count.
    f.platform().clearInvalidRects();

    struct Case
    {
        std::vector<CRect> invalidated;
        std::vector<CRect> collected;
    };
    // The cases cover several rules. Disjoint rectangles stay separate. Overlapping ones merge
    // into their union, for example 0..10 and 5..20 giving 0..20. A contained rectangle is
    // absorbed in either order. Parts outside the 100×100 frame are cut off. A rectangle wholly
    // outside is dropped.
    const Case cases[] = {
        {{{0, 0, 10, 10}, {20, 20, 30, 30}}, {{0, 0, 10, 10}, {20, 20, 30, 30}}},
        {{{0, 0, 10, 10}, {5, 5, 20, 20}}, {{0, 0, 20, 20}}},
        {{{0, 0, 50, 50}, {10, 10, 20, 20}}, {{0, 0, 50, 50}}},
        {{{10, 10, 20, 20}, {0, 0, 50, 50}}, {{0, 0, 50, 50}}},
        // The third bridges the first two into one.
        {{{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 5}}, {{0, 0, 30, 10}}},
        {{{-20, -20, 10, 120}}, {{0, 0, 10, 100}}},
        {{{200, 200, 300, 300}}, {}},
    };
    for (const Case& c : cases) {
        for (const CRect& rect : c.invalidated)
            f.frame().invalidChildRect(rect);
        EXPECT_EQ(f.frame().getInvalidRects(), c.collected);
        // The redraw empties the pending list before the next case.
        f.idleAndRedraw();
    }

    child->invalid();
    // The child spans 40..90 in the frame (30..80 plus 10), and the container's 10..60 cuts it to
    // 40..60.
    EXPECT_EQ(f.frame().getInvalidRects(), (std::vector<CRect>{CRect(40, 40, 60, 60)}))
        << "a child is clipped to its container";
    f.idleAndRedraw();

    // Forty disjoint 1×1 rectangles at even x from 0 to 78. The list may merge them down to 16 or
    // fewer, but their union must still end at 79.
    for (int i = 0; i < 40; ++i)
        f.frame().invalidChildRect(CRect(i * 2, 0, i * 2 + 1, 1));
    EXPECT_LE(f.frame().getInvalidRects().size(), 16u);
    CRect all;
    for (const CRect& rect : f.frame().getInvalidRects())
        all.unite(rect);
    EXPECT_EQ(all, CRect(0, 0, 79, 1));
}

TEST(RedrawTest, FrameSizeAndZoom)
{
    OffscreenFrame f(200, 100);
    f.idleAndRedraw();
    f.platform().clearInvalidRects();

    ASSERT_TRUE(f.frame().setZoom(2.0));
    // Zoom 2 doubles both the view size and the platform size: 200×100 becomes 400×200.
    EXPECT_EQ(f.frame().getViewSize(), CRect(0, 0, 400, 200));
    EXPECT_EQ(f.platform().getSize(), CPoint(400, 200));
    f.idleAndRedraw();
    f.platform().clearInvalidRects();

    auto* view = new CView(CRect(10, 10, 20, 20));
    f.frame().addView(view);
    EXPECT_EQ(f.frame().getInvalidRects(), (std::vector<CRect>{CRect(10, 10, 20, 20)}));
    // The frame reports view coordinates, while the platform gets window pixels, each doubled by
    // the zoom.
    EXPECT_EQ(f.platform().getInvalidRects(), (std::vector<CRect>{CRect(20, 20, 40, 40)})) << "window pixels";

    struct Clicked : CView
    {
        using CView::CView;
        CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override
        {
            at = where;
            return kMouseEventHandled;
        }
        CPoint at;
    };
    auto* target = new Clicked(CRect(50, 50, 100, 100));
    f.frame().addView(target);
    f.click({150, 120});
    // The window point 150,120 divided by the zoom of 2 arrives as 75,60.
    EXPECT_EQ(target->at, CPoint(75, 60));

    // A zoom of 0 is refused.
    EXPECT_FALSE(f.frame().setZoom(0));
    EXPECT_TRUE(f.frame().setSize(300, 300));
    EXPECT_EQ(f.platform().getSize(), CPoint(300, 300));
    f.frame().platformResized(500, 400);
    EXPECT_EQ(f.frame().getViewSize(), CRect(0, 0, 500, 400));
    // The platform reports 500×400 pixels, and the last invalid rectangle is that size divided by
    // the zoom of 2, giving 250×200.
    EXPECT_EQ(f.frame().getInvalidRects().back(), CRect(0, 0, 250, 200));
}

TEST(RedrawTest, FrameExtrasAndClipboard)
{
    OffscreenFrame f(10, 10);
    EXPECT_EQ(f.frame().getHelpView(), nullptr);
    EXPECT_FALSE(f.frame().isInLiveResize());
    // The clipboard is the platform's: the frame hands text both ways, and without a platform
    // it has none to give or take.
    EXPECT_TRUE(f.frame().setClipboardText("F0 7D 01 F7"));
    EXPECT_EQ(f.platform().getClipboardText(), "F0 7D 01 F7");
    f.platform().setClipboardText("F0 7D 02 F7");
    EXPECT_EQ(f.frame().getClipboardText(), "F0 7D 02 F7");
    // A frame created without a platform has no clipboard, so setting text fails and reading it
    // gives an empty string.
    auto* closed = new CFrame(CRect(0, 0, 10, 10));
    EXPECT_FALSE(closed->setClipboardText("lost"));
    EXPECT_EQ(closed->getClipboardText(), "");
    // Releases the frame, which was never handed to anything else.
    closed->forget();
    // Compile-time checks of makeTag's packing. The "abcd" case shows the first character in the
    // highest byte.
    static_assert(makeTag("j0") == 27184);
    static_assert(makeTag("ug") == 30055);
    static_assert(makeTag("abcd") == 0x61626364);
}

}  // namespace
