// The catalogue of drawings: its members, the order its steps build them in, requested drawings
// first, and the redraw cycle of a window that fills in its artwork.

#include "artwork/drawings/SVGPathView.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qxtest;

namespace {

// Each test gets a fresh catalogue of 1 × 1 size, plus a recording context that needs no real
// surface.
class CatalogueTest : public testing::Test
{
protected:
    // Runs steps until one builds nothing; the indices built, in order.
    std::vector<int> stepUntilFinished()
    {
        std::vector<int> built;
        // The cap of kMembers + 1 steps ends the loop even if the catalogue never reports itself
        // finished.
        for (int step = 0; step <= SVGPathView::kMembers && !catalogue->isFinished(); ++step) {
            // A member counts as built by a step when its flag flips during that step. Several
            // flips in one step are listed in ascending index order.
            const std::vector<bool> before = builtFlags();
            catalogue->drawImage(&context);
            const std::vector<bool> after = builtFlags();
            for (int i = 0; i < SVGPathView::kMembers; ++i) {
                if (after[i] != before[i])
                    built.push_back(i);
            }
        }
        return built;
    }

    std::vector<bool> builtFlags()
    {
        std::vector<bool> flags;
        for (int i = 0; i < SVGPathView::kMembers; ++i)
            flags.push_back(catalogue->member(i).isBuilt());
        return flags;
    }

    RecordingDrawContext context;
    std::unique_ptr<SVGPathView> catalogue = std::make_unique<SVGPathView>(CRect(0, 0, 1, 1), 1.0f);
};

TEST_F(CatalogueTest, MembersStandAtTheirIndices)
{
    EXPECT_EQ(&catalogue->member(7), &catalogue->get<SVG_HH_BODY>());
    EXPECT_EQ(&catalogue->member(0), &catalogue->get<SVG_Footswitch>());
    EXPECT_EQ(&catalogue->member(63), &catalogue->get<SVG_QXQ>());
    EXPECT_EQ(&catalogue->member(83), &catalogue->get<SVG_CC_ICON>());
    EXPECT_EQ(&catalogue->member(SVGPathView::kFirstPdfManual), &catalogue->pdfManual(0));
    EXPECT_EQ(&catalogue->member(SVGPathView::kSecondPdfManual), &catalogue->pdfManual(1));
    EXPECT_NE(&catalogue->pdfManual(0), &catalogue->pdfManual(1));
    // Index 84 lies past the last member, and member() reports it by throwing.
    EXPECT_THROW(catalogue->member(84), std::out_of_range);
    for (int i = 0; i < SVGPathView::kMembers; ++i) {
        EXPECT_FALSE(catalogue->member(i).isBuilt()) << i;
        EXPECT_FALSE(catalogue->member(i).isRequested()) << i;
    }
    EXPECT_FALSE(catalogue->isFinished());
}

TEST_F(CatalogueTest, StepsBuildOneMemberEachInBuildOrderThenFinish)
{
    const std::vector<int> built = stepUntilFinished();
    const auto order = SVGPathView::buildOrder();
    EXPECT_EQ(built, std::vector<int>(order.begin(), order.end()));
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.front(), 7) << "the hi-hat body first";
    EXPECT_TRUE(catalogue->isFinished());
    EXPECT_FALSE(catalogue->isDirty());
    for (int i = 0; i < SVGPathView::kMembers; ++i) {
        // Every member holds at least one layer, at its box.
        EXPECT_GE(catalogue->member(i).layerCount(), 1) << i;
        EXPECT_GT(catalogue->member(i).getBounds(nullptr).getWidth(), 0) << i;
    }
    // A further step on a finished catalogue builds nothing and leaves the view clean.
    catalogue->drawImage(&context);
    EXPECT_FALSE(catalogue->isDirty());
    // The two manual icons were built at different steps, each with its own layer.
    EXPECT_NE(catalogue->pdfManual(0).firstLayer(), catalogue->pdfManual(1).firstLayer());
}

TEST_F(CatalogueTest, AStepThatBuiltLeavesTheViewDirty)
{
    // Clearing the flag first ensures that the dirty state seen afterwards comes from the step
    // itself.
    catalogue->setDirty(false);
    catalogue->drawImage(&context);
    EXPECT_TRUE(catalogue->isDirty());
    EXPECT_TRUE(catalogue->get<SVG_HH_BODY>().isBuilt());
    // One step builds only one member: the hi-hat body, but not the arm that follows it.
    EXPECT_FALSE(catalogue->get<SVG_HH_ARM>().isBuilt());
}

TEST_F(CatalogueTest, RequestedMembersComeFirstAndBuiltOnesArePassedOver)
{
    // Asked for by a draw: the device picture (position 59) and a snapshot icon (position 38).
    EXPECT_FALSE(catalogue->member(60).draw(&context, CRect(0, 0, 10, 10)));
    EXPECT_FALSE(catalogue->member(40).draw(&context, CRect(0, 0, 10, 10)));
    // Built on first use through a bounds query.
    catalogue->get<SVG_HH_BODY>().getBounds(&context);

    // Member 7 was built by the bounds query, so it is passed over. Building it there is also why
    // the total is one less than kMembers, and why 8 follows the two requested members.
    const std::vector<int> built = stepUntilFinished();
    ASSERT_GE(built.size(), 3u);
    EXPECT_EQ(built[0], 40);
    EXPECT_EQ(built[1], 60);
    EXPECT_EQ(built[2], 8);
    EXPECT_EQ(built.size(), static_cast<std::size_t>(SVGPathView::kMembers - 1));
}

TEST_F(CatalogueTest, DestroyingMidwayReleasesExactlyTheBuiltMembers)
{
    // Three steps build three members, so exactly three of them hold a first layer.
    for (int step = 0; step < 3; ++step)
        catalogue->drawImage(&context);
    std::vector<CGraphicsPath*> paths;
    for (int i = 0; i < SVGPathView::kMembers; ++i) {
        if (const KMPathLayer* layer = catalogue->member(i).firstLayer()) {
            // Taking an extra reference keeps each path alive past the catalogue's destruction, so
            // its count can be read.
            layer->path->remember();
            paths.push_back(layer->path.get());
        }
    }
    EXPECT_EQ(paths.size(), 3u);
    catalogue.reset();
    for (CGraphicsPath* path : paths) {
        // A count of 1 means only the test's own reference is left after the catalogue released
        // its reference; forget then frees the path.
        EXPECT_EQ(path->getNbReference(), 1);
        path->forget();
    }
}

// A view that draws one member in one colour and asks to be drawn again while it is empty.
class DrawingView : public CView
{
public:
    // The view keeps only a reference, so the drawing must outlive the view.
    DrawingView(const CRect& size, KMPathContainer& drawing) : CView(size), drawing_(drawing) {}

    int draws = 0;
    int shownAtDraw = 0;

    void draw(CDrawContext* context) override
    {
        ++draws;
        // Draw succeeds only once the member is built. Until then, setDirty asks the frame for
        // another pass.
        if (drawing_.draw(context, getViewSize(), 3, kRedCColor, false, KMPathContainer::kOneColour)) {
            if (shownAtDraw == 0)
                shownAtDraw = draws;
            return;
        }
        setDirty(true);
    }

private:
    KMPathContainer& drawing_;
};

TEST(CatalogueFrameTest, AWindowFillsInItsArtworkOnePassAtATime)
{
    OffscreenFrame window(200, 100);
    auto* catalogue = new SVGPathView(CRect(0, 0, 1, 1), 1.0f);
    window.frame().addView(catalogue);
    auto* view = new DrawingView(CRect(20, 20, 180, 80), catalogue->get<SVG_QXIOB4_FRONT>());
    window.frame().addView(view);

    // The first render counts as pass 1. It is the pass in which the view first draws and requests
    // its member.
    window.renderAll();
    int passes = 1;
    // The bound of 2 × kMembers stops the loop if the catalogue never finishes.
    while (!catalogue->isFinished() && passes < 2 * SVGPathView::kMembers) {
        window.idleAndRedraw();
        ++passes;
    }
    EXPECT_TRUE(catalogue->isFinished());
    // Each pass builds one member, and one more pass finds nothing left, which makes kMembers + 1
    // passes.
    EXPECT_EQ(passes, SVGPathView::kMembers + 1) << "one build per pass, and a last pass that finds none";
    EXPECT_EQ(view->shownAtDraw, 2) << "built at the pass after the view asked for it";
    EXPECT_EQ(view->draws, 2) << "drawn only while it waited";
    EXPECT_TRUE(window.idleAndRedraw().empty()) << "a finished catalogue asks for no more redraws";
    for (int i = 0; i < SVGPathView::kMembers; ++i)
        EXPECT_TRUE(catalogue->member(i).isBuilt()) << i;

    // The placeholder frame, filled in the view's colour, covers the fitted box.
    const CBitmap* image = window.image();
    ASSERT_NE(image, nullptr);
    // The centre pixel (100, 50) of the 200 × 100 window lies inside the view's rectangle (20, 20,
    // 180, 80).
    EXPECT_EQ(image->getPixel(100, 50), kRedCColor);
    window.writePNG((testing::TempDir() + "catalogue_window.png").c_str());
}

}  // namespace
