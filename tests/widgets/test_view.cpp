// KMView and the KMExt mix-in in a frame: scaling with the window, the cache, flags and help.

#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/RecordingHelpView.h"
#include "widgets/KMMixins.h"
#include "widgets/KMView.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using qxtest::RecordingDrawContext;

// Counts its hooks; its static look is a black bar half a unit wide, a frame stroked at the
// effective scale and a line of text in its scaled font.
class Probe : public KMView, public KMFontExt
{
public:
    // With scaleSource pointing at effectiveScale, the font size is fontSize times the view's
    // scale, so a probe built at scale 2 gets a 20-point font.
    Probe(const CRect& rect, float scale, bool cached) : KMView(rect, scale)
    {
        useCache = cached;
        setFontName("Arial");
        fontSize = 10;
        scaleSource = &effectiveScale;
    }

    void drawView(CDrawContext* context, CRect rect) override
    {
        ++renders;
        context->setFillColor(kBlackCColor);
        // The bar runs from left + 10.5 to left + 11; at zoom 2, with the view's left edge at 10,
        // that is device x 41 to 42, exactly pixel column 41.
        context->drawRect(CRect(rect.left + 10.5, rect.top + 2, rect.left + 11, rect.bottom - 2),
                          kDrawFilled);
        // The stroke width tracks effectiveScale, which the resize test reads back from the
        // recorded calls.
        context->setLineWidth(effectiveScale);
        context->setFrameColor(kBlackCColor);
        context->drawRect(getSmallerRect(rect, 0.5, -1, kAnchorRight), kDrawStroked);
        context->setFont(getFont());
        context->drawString("Q", getSmallerRect(rect, 0.5, -1, kAnchorLeft));
    }
    // Counts only the cache builds; the base class does the drawing into the offscreen.
    void renderCache(CDrawContext* offscreen, CRect rect) override
    {
        ++cacheRenders;
        KMView::renderCache(offscreen, rect);
    }
    void setupFont() override
    {
        ++fontSetups;
        KMFontExt::setupFont();
    }
    void afterAttached() override { ++attaches; }
    void afterResize() override { ++resizes; }
    void startResize() override { ++starts; }
    void doneResizing() override { ++dones; }

    using KMExt::cachedBitmap;
    using KMExt::useCache;

    int renders = 0;
    int cacheRenders = 0;
    int fontSetups = 0;
    int attaches = 0;
    int resizes = 0;
    int starts = 0;
    int dones = 0;
};

class ViewTest : public testing::Test
{
protected:
    ViewTest() { f.frame().setBackgroundColor(kWhiteCColor); }

    Probe* add(const CRect& rect, float scale = 1, bool cached = true)
    {
        auto* probe = new Probe(rect, scale, cached);
        f.frame().addView(probe);
        return probe;
    }
    // One redraw pass of the whole frame.
    void redraw(CDrawContext* context = nullptr)
    {
        // Invalidating the whole frame makes every view draw in the pass, not only those marked
        // dirty.
        f.frame().invalid();
        f.idleAndRedraw(context);
    }

    OffscreenFrame f{500, 300};
};

// Built at scale 2 at (10, 20, 110, 60) in a 500-wide frame: 750 wide is a factor of 1.5, giving
// (15, 30, 165, 90) and an effective scale of 2 × 1.5 = 3; 375 wide is a factor of 0.75, giving
// (7.5, 15, 82.5, 45) and 1.5.
TEST_F(ViewTest, AViewFollowsTheWindowWidth)
{
    struct Case
    {
        double width;
        CRect rect;
        double effectiveScale;
    };
    // Built at scale 2 in a 500-wide frame.
    for (const Case& c : {Case{750, CRect(15, 30, 165, 90), 3}, Case{375, CRect(7.5, 15, 82.5, 45), 1.5}}) {
        SCOPED_TRACE(c.width);
        // Each case uses a fresh frame, so the hook counters start at zero.
        OffscreenFrame frame(500, 300);
        auto* probe = new Probe(CRect(10, 20, 110, 60), 2, true);
        frame.frame().addView(probe);
        EXPECT_EQ(probe->attaches, 1);
        EXPECT_EQ(probe->fontSetups, 1);
        EXPECT_EQ(probe->getFont()->getSize(), 20);
        frame.renderAll();
        EXPECT_EQ(probe->renders, 1);

        frame.frame().setSize(c.width, c.width * 0.6);
        RecordingDrawContext during;
        frame.frame().invalid();
        // The first pass after the size change starts the resize, rescales the rect and font, and
        // draws the view directly.
        frame.idleAndRedraw(&during);
        EXPECT_EQ(probe->getViewSize(), c.rect);
        EXPECT_EQ(probe->getEffectiveScale(), c.effectiveScale);
        EXPECT_EQ(probe->starts, 1);
        EXPECT_EQ(probe->resizes, 1);
        EXPECT_EQ(probe->getFont()->getSize(), 10 * c.effectiveScale);
        // While resizing the look is drawn straight into the window, at the new scale.
        EXPECT_TRUE(probe->isResizing());
        EXPECT_EQ(probe->cachedBitmap, nullptr);
        const auto strokes = during.callsOf("drawRect");
        ASSERT_EQ(strokes.size(), 3u);  // the frame's background, the bar and the frame
        EXPECT_EQ(strokes[2].lineWidth, c.effectiveScale);
        EXPECT_EQ(strokes[2].rect, KMDrawTools::getSmallerRect(c.rect, 0.5, -1, kAnchorRight));
        EXPECT_EQ(during.callsOf("drawString").at(0).fontSize, 10 * c.effectiveScale);

        // The next draw at the same size ends the resize and builds the cache once.
        frame.frame().invalid();
        frame.idleAndRedraw();
        EXPECT_EQ(probe->dones, 1);
        EXPECT_FALSE(probe->isResizing());
        EXPECT_NE(probe->cachedBitmap, nullptr);
        EXPECT_EQ(probe->cachedBitmap->getWidth(), c.rect.getWidth());
        EXPECT_EQ(probe->starts, 1);
        EXPECT_EQ(probe->getUnscaledRect(), CRect(10, 20, 110, 60));
    }
}

// A change of height alone still runs one resize cycle, yet the factor stays 1 and the rect does
// not move.
TEST_F(ViewTest, OnlyTheWidthScales)
{
    Probe* probe = add(CRect(10, 20, 110, 60), 2);
    redraw();
    f.frame().setSize(500, 400);
    redraw();
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->getResizeFactor(), 1);
    EXPECT_EQ(probe->getViewSize(), CRect(10, 20, 110, 60));
}

TEST_F(ViewTest, AWindowWithoutWidthLeavesTheViewsAsTheyWere)
{
    Probe* probe = add(CRect(10, 20, 110, 60));
    redraw();
    RecordingDrawContext context;
    // A zero-width window leaves the factor at 1; the later 1000-wide window scales from the
    // design rect by 2, giving (20, 40, 220, 120).
    f.frame().setSize(0, 300);
    probe->draw(&context);
    EXPECT_EQ(probe->getResizeFactor(), 1);
    EXPECT_EQ(probe->getViewSize(), CRect(10, 20, 110, 60));
    f.frame().setSize(1000, 600);
    redraw();
    EXPECT_EQ(probe->getViewSize(), CRect(20, 40, 220, 120));
}

TEST_F(ViewTest, AtZoomTwoACachedViewIsAsSharpAsAnUncachedOne)
{
    ASSERT_TRUE(f.frame().setZoom(2));
    Probe* cached = add(CRect(10, 10, 60, 60));
    Probe* plain = add(CRect(110, 10, 160, 60), 1, false);
    redraw();
    redraw();
    ASSERT_NE(cached->cachedBitmap, nullptr);
    // At zoom 2 the cache bitmap carries scale factor 2, so it holds device pixels rather than an
    // upscaled 1x image.
    EXPECT_EQ(cached->cachedBitmap->getScaleFactor(), 2);
    EXPECT_EQ(plain->cachedBitmap, nullptr);
    // The PNG is kept for inspection; the test asserts only that it was written.
    ASSERT_TRUE(f.writePNG("widgets_cache_zoom2.png"));

    const CBitmap* image = f.image();
    int differing = 0;
    // The cached view starts at device pixel (20, 20); the plain view lies 100 units to the right,
    // which is 200 device pixels at zoom 2, so every pixel is compared with its twin there.
    for (int32 y = 20; y < 120; ++y) {
        for (int32 x = 20; x < 120; ++x)
            differing += image->getPixel(x, y) == image->getPixel(x + 200, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
    // The half-unit bar is one whole pixel column at zoom 2, not a grey blur over two.
    EXPECT_EQ(image->getPixel(2 * (10 + 10) + 1, 60), kBlackCColor);
    EXPECT_EQ(image->getPixel(2 * (10 + 10), 60), kWhiteCColor);
    EXPECT_EQ(image->getPixel(2 * (10 + 10) + 2, 60), kWhiteCColor);
}

TEST_F(ViewTest, TheCacheIsRenderedAgainOnlyWhenTheViewChanges)
{
    Probe* probe = add(CRect(10, 10, 60, 60));
    redraw();
    redraw();
    EXPECT_EQ(probe->cacheRenders, 1);

    struct Change
    {
        const char* what;
        std::function<void()> apply;
        int renders;
    };
    // The expected count rises for a cleared cache, a change of hover, dimming and a new size; a
    // repeated hover, disabling an already dimmed view and setting the same size leave the cache
    // as it was.
    const Change changes[] = {
        {"cleared", [&] { probe->clearCache(); }, 2},
        {"pointer over", [&] { probe->setMouseOver(true); }, 3},
        {"pointer over again", [&] { probe->setMouseOver(true); }, 3},
        {"pointer away", [&] { probe->setMouseOver(false); }, 4},
        {"dimmed", [&] { probe->setDimmed(true); }, 5},
        {"disabled while dimmed", [&] { probe->setEnabled(false); }, 5},
        {"same size", [&] { probe->setViewSize(CRect(10, 10, 60, 60), true, true); }, 5},
        {"new size", [&] { probe->setViewSize(CRect(10, 10, 70, 60), true, true); }, 6},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        redraw();
        EXPECT_EQ(probe->cacheRenders, change.renders);
    }
    EXPECT_EQ(probe->cachedBitmap->getWidth(), 60);

    // A window resize draws straight through while it lasts and renders once afterwards.
    f.frame().setSize(600, 360);
    const int direct = probe->renders;
    redraw();
    EXPECT_EQ(probe->renders, direct + 1);
    EXPECT_EQ(probe->cacheRenders, 6);
    redraw();
    EXPECT_EQ(probe->cacheRenders, 7);
    redraw();
    EXPECT_EQ(probe->cacheRenders, 7);
}

TEST_F(ViewTest, TooSmallForAnOffscreenShowsNoStaticLook)
{
    // At half a unit wide the view gets no offscreen, and nothing is drawn directly either, so
    // renders stays at 0.
    Probe* probe = add(CRect(10, 10, 10.5, 60));
    redraw();
    EXPECT_EQ(probe->cachedBitmap, nullptr);
    EXPECT_EQ(probe->renders, 0);
}

TEST_F(ViewTest, FlagsTieTogether)
{
    Probe* probe = add(CRect(10, 10, 60, 60));
    EXPECT_TRUE(probe->isActive());

    probe->setMouseOver(true);
    // Disabling clears the hover flag and marks the view dirty; dimming alone keeps the view
    // inactive even while it is enabled.
    probe->setEnabled(false);
    EXPECT_FALSE(probe->isMouseOver());
    EXPECT_FALSE(probe->isActive());
    EXPECT_TRUE(probe->isDirty());

    probe->setDimmed(true);
    probe->setEnabled(true);
    EXPECT_FALSE(probe->isActive());
    probe->setDimmed(false);
    EXPECT_TRUE(probe->isActive());

    // Hidden: neither drawn nor hit.
    redraw();
    const int renders = probe->renders;
    probe->setCanSee(false);
    EXPECT_FALSE(probe->isVisible());
    EXPECT_FALSE(probe->getMouseEnabled());
    EXPECT_EQ(f.frame().getChildAt(CPoint(30, 30)), nullptr);
    // Clearing the cache would force a redraw of a visible view, so an unchanged render count
    // shows that a hidden view is skipped.
    probe->clearCache();
    redraw();
    EXPECT_EQ(probe->renders, renders);
    probe->setCanSee(true);
    EXPECT_EQ(f.frame().getChildAt(CPoint(30, 30)), probe);
}

TEST_F(ViewTest, MovingKeepsTheDesignRectangleInStep)
{
    Probe* probe = add(CRect(10, 10, 60, 60));
    redraw();
    f.frame().setSize(1000, 600);
    redraw();
    ASSERT_EQ(probe->getViewSize(), CRect(20, 20, 120, 120));

    // At factor 2, centring the 100-wide view on (120, 170) gives (70, 120, 170, 220), and the
    // design rect is that halved, (35, 60, 85, 110); each setCenter fires afterResize.
    probe->setCenter(CPoint(70, 70));
    EXPECT_EQ(probe->resizes, 1);
    probe->setCenter(CPoint(120, 170));
    EXPECT_EQ(probe->resizes, 2);
    EXPECT_EQ(probe->getViewSize(), CRect(70, 120, 170, 220));
    EXPECT_EQ(probe->getUnscaledRect(), CRect(35, 60, 85, 110));

    // The move of (-20, 10) on screen moves the design rect by half, (-10, 5), which keeps the two
    // in step at factor 2.
    probe->move(CPoint(-20, 10));
    EXPECT_EQ(probe->getViewSize(), CRect(50, 130, 150, 230));
    EXPECT_EQ(probe->getUnscaledRect(), CRect(25, 65, 75, 115));

    // A rescale starts from the moved design rectangle.
    f.frame().setSize(500, 300);
    redraw();
    EXPECT_EQ(probe->getViewSize(), CRect(25, 65, 75, 115));
}

TEST_F(ViewTest, FrameCoordinates)
{
    auto* outer = new CViewContainer(CRect(100, 50, 300, 250));
    auto* inner = new CViewContainer(CRect(10, 20, 110, 120));
    auto* probe = new Probe(CRect(5, 5, 25.4, 25.6), 1, false);
    inner->addView(probe);
    outer->addView(inner);
    f.frame().addView(outer);

    // The offsets of the nested containers add up: 100 + 10 + 5 = 115 across and 50 + 20 + 5 = 75
    // down.
    EXPECT_EQ(probe->getSizeRelativeToAppOrigin(), CRect(115, 75, 135.4, 95.6));
    CRect r = probe->getViewSize();
    // makeIntegral returns frame coordinates with each edge rounded to the nearest whole number:
    // 135.4 becomes 135 and 95.6 becomes 96.
    probe->makeIntegral(r);
    EXPECT_EQ(r, CRect(115, 75, 135, 96));

    ASSERT_TRUE(f.frame().setZoom(2));
    // The frame size returned ignores the zoom and stays 500 by 300.
    EXPECT_EQ(probe->getCompFrameSize(), CRect(0, 0, 500, 300));
}

TEST_F(ViewTest, ViewsTakeTheFramesHelpView)
{
    auto* help = new qxtest::RecordingHelpView;
    f.frame().addView(help);
    f.frame().setHelpView(help);
    Probe* probe = add(CRect(10, 10, 60, 60));
    EXPECT_EQ(probe->getHelpView(), help);

    probe->invalidatePending = true;
    // The idle pass empties the frame's invalid list first, so the one rect counted afterwards is
    // the view's own, added by handleInvalidate.
    f.idleAndRedraw();
    probe->handleInvalidate();
    EXPECT_FALSE(probe->invalidatePending);
    EXPECT_EQ(f.frame().getInvalidRects().size(), 1u);
    EXPECT_EQ(f.frame().getInvalidRects()[0], CRect(10, 10, 60, 60));

    // The frame forgets a help view that leaves it.
    f.frame().removeView(help);
    EXPECT_EQ(f.frame().getHelpView(), nullptr);
}

TEST_F(ViewTest, ACopyHasItsOwnReferenceToTheCache)
{
    Probe* probe = add(CRect(10, 10, 60, 60));
    redraw();
    ASSERT_NE(probe->cachedBitmap, nullptr);
    const int32 references = probe->cachedBitmap->getNbReference();
    // The copy shares the cached bitmap and adds one reference to it; its getView returns the copy
    // itself, not the original.
    qxtest::Owned<CView> copy(probe->newCopy());
    EXPECT_EQ(probe->cachedBitmap->getNbReference(), references + 1);
    EXPECT_EQ(dynamic_cast<KMExt*>(copy.get())->getView(), copy.get());
}

}  // namespace

namespace {

TEST(FontExtTest, TheFontFollowsItsScaleAndKeepsItsNameShort)
{
    KMFontExt font;
    // The stored name is cut to 31 characters.
    font.setFontName("A font name well past thirty-one characters");
    EXPECT_STREQ(font.fontName, "A font name well past thirty-on");
    font.fontSize = 9;
    font.fontFactor = 2;
    // The size is fontSize × fontFactor = 18; with a scale source of 1.5, the later setupFont
    // gives 9 × 2 × 1.5 = 27.
    font.setupFont();
    EXPECT_EQ(font.getFont()->getSize(), 18);
    EXPECT_EQ(font.getFont()->getName(), "A font name well past thirty-on");
    const double scale = 1.5;
    font.scaleSource = &scale;
    font.setFontName("Arial");
    font.setupFont();
    EXPECT_EQ(font.getFont()->getSize(), 27);
    EXPECT_EQ(font.getFont()->getName(), "Arial");
}

}  // namespace
