// The container's lists and the one build of a drawing, whichever route asks for it.

#include "artwork/KMPathContainer.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/TableDrawing.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qxtest;

namespace {

// A row of path data for a 10 by 10 square with the given id, filled black unless another colour
// is passed.
DrawingRow square(const char* id, uint32 rgba = 0x000000ff)
{
    return {DrawingRow::kPathData, rgba, "M 0 0 h 10 v 10 h -10 z", {}, id};
}

TEST(PathContainerTest, GetLayerCountsMatchesOfTheExactId)
{
    RecordingDrawContext context;
    // Two layers share "a" and two have empty ids, so getLayer's counting of matches is exercised
    // on both.
    TableDrawing drawing({square("a"), square("b"), square("a"), square(""), square("")});
    // Layers exist only after a build, so a lookup before it finds nothing.
    EXPECT_EQ(drawing.getLayer("a"), nullptr) << "nothing before the build";
    drawing.build(&context);
    std::vector<KMPathLayer*> layers;
    for (KMPathLayer* l = drawing.firstLayer(); l != nullptr; l = l->next)
        layers.push_back(l);
    ASSERT_EQ(layers.size(), 5u);

    // Each case gives an id, a match number n and the layer expected. n counts matches of that
    // exact id from zero, -1 gives the same first match as 0, a count past the last match gives
    // null, and a null id gives null. The empty id finds the two layers without an id, in order.
    const struct
    {
        const char* id;
        int n;
        KMPathLayer* found;
    } cases[] = {
        {"a", 0, layers[0]}, {"a", 1, layers[2]},   {"a", 2, nullptr},  {"a", -1, layers[0]},
        {"b", 0, layers[1]}, {"", 0, layers[3]},    {"", 1, layers[4]}, {"A", 0, nullptr},
        {"a ", 0, nullptr},  {nullptr, 0, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawing.getLayer(c.id, c.n), c.found) << (c.id ? c.id : "null") << ' ' << c.n;
}

TEST(PathContainerTest, LayersKeepTheirOrderAndBoundedTexts)
{
    RecordingDrawContext context;
    TableDrawing drawing({});
    // A null id, label and gradient id are stored as empty texts.
    drawing.addPath(context.createGraphicsPath(), CColor(1, 2, 3, 4), nullptr, nullptr, nullptr);
    const std::string longId(40, 'x');
    // A 40-byte id is cut to its first 31 bytes, as checked below.
    drawing.addPath(context.createGraphicsPath(), CColor(5, 6, 7, 8), longId.c_str(), "label", "g");
    // A cut text never ends inside a character: "é" is two bytes and would straddle byte 31.
    const std::string accented = std::string(30, 'a') + "\xc3\xa9";
    // Thirty bytes of "a" followed by a two-byte character make 32 bytes. A cut at 31 would split
    // the character, so only the 30 "a"s remain.
    drawing.addPath(context.createGraphicsPath(), CColor(), accented.c_str());

    const KMPathLayer* first = drawing.firstLayer();
    EXPECT_EQ(first->colour, CColor(1, 2, 3, 4));
    EXPECT_STREQ(first->id.c_str(), "");
    EXPECT_STREQ(first->label.c_str(), "");
    EXPECT_STREQ(first->gradientId.c_str(), "");
    EXPECT_EQ(first->next->colour, CColor(5, 6, 7, 8));
    EXPECT_EQ(std::string(first->next->id.c_str()), std::string(31, 'x'));
    EXPECT_STREQ(first->next->label.c_str(), "label");
    EXPECT_EQ(std::string(first->next->next->id.c_str()), std::string(30, 'a'));
    // Layers are linked in the order they were added, and the last one ends the list.
    EXPECT_EQ(first->next->next->next, nullptr);

    // Four numbers make a linear gradient and five make a radial one.
    drawing.addGradient(CGradient::create(0, 1, kRedCColor, kBlueCColor), "one", 1, 2, 3, 4);
    drawing.addGradient(CGradient::create(0, 1, kRedCColor, kBlueCColor), "two", 1, 2, 3, 4, 5);
    // A second gradient named "one" is added, but lookups still return the first, with 1, 2, 3, 4
    // rather than the 9s.
    drawing.addGradient(CGradient::create(0, 1, kRedCColor, kBlueCColor), "one", 9, 9, 9, 9);
    const KMGradient* one = drawing.getKMGradient("one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->kind, KMGradient::kLinear);
    EXPECT_EQ(one->linear, (std::array<float, 4>{1, 2, 3, 4}));
    // Gradients are linked in the order they were added.
    EXPECT_EQ(one->next, drawing.getKMGradient("two"));
    EXPECT_EQ(one->next->kind, KMGradient::kRadial);
    EXPECT_EQ(one->next->radial, (std::array<float, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(drawing.getKMGradient(nullptr), nullptr);
    EXPECT_EQ(drawing.getKMGradient("three"), nullptr);
}

TEST(PathContainerTest, FreeingAndCopyingReleaseEveryPathOnce)
{
    RecordingDrawContext context;
    auto drawing = std::make_unique<TableDrawing>(sampleDrawing());
    // Freeing before any build is allowed and leaves the drawing buildable.
    drawing->freePaths();
    drawing->freeGradients();
    drawing->build(&context);
    CGraphicsPath* path = drawing->firstLayer()->path.get();
    CGradient* gradient = drawing->firstGradient()->gradient.get();
    // The test takes its own reference on each object so it can read their counts after the
    // drawing is gone.
    path->remember();
    gradient->remember();

    // A copy starts empty and releases nothing of the original.
    {
        const TableDrawing copy(*drawing);
        EXPECT_EQ(copy.firstLayer(), nullptr);
        EXPECT_EQ(copy.firstGradient(), nullptr);
        EXPECT_FALSE(copy.isBuilt());
    }
    // The count is the drawing's reference plus the test's, so the copy neither shared nor
    // released the path.
    EXPECT_EQ(path->getNbReference(), 2);

    // Destroyed through the base class, the drawing gives back its references.
    std::unique_ptr<KMPathContainer> base = std::move(drawing);
    // Destroying through a KMPathContainer pointer still releases the drawing's references,
    // leaving only the test's.
    base.reset();
    EXPECT_EQ(path->getNbReference(), 1);
    EXPECT_EQ(gradient->getNbReference(), 1);
    // Releases the test's own references so nothing leaks.
    path->forget();
    gradient->forget();
}

TEST(PathContainerTest, EveryRouteBuildsADrawingOnce)
{
    RecordingDrawContext context;
    TableDrawing drawing = sampleDrawing();
    // With nothing built, draw draws nothing and returns false. It marks the drawing as requested
    // without building it.
    EXPECT_FALSE(drawing.draw(&context, CRect(0, 0, 100, 100)));
    EXPECT_TRUE(drawing.isRequested());
    EXPECT_EQ(drawing.builds(), 0);
    // Without a context, getBounds cannot build and returns the empty rectangle.
    EXPECT_EQ(drawing.getBounds(nullptr), CRect(0, 0, 0, 0)) << "no context, no build";
    EXPECT_EQ(drawing.builds(), 0);

    // With a context, getBounds builds the sample drawing and returns its 200 by 100 bounds.
    EXPECT_EQ(drawing.getBounds(&context), CRect(0, 0, 200, 100));
    drawing.drawLayer(&context, CRect(0, 0, 100, 100), "dot");
    // Once the drawing is built, build returns false and neither handleRender pass builds again,
    // so the count stays at 1 through every route.
    EXPECT_FALSE(drawing.build(&context));
    EXPECT_FALSE(drawing.handleRender(&context, true));
    EXPECT_FALSE(drawing.handleRender(&context, false));
    EXPECT_EQ(drawing.builds(), 1);
    EXPECT_EQ(drawing.layerCount(), 5);
    EXPECT_TRUE(drawing.isRequested()) << "a build does not clear the request";

    // A drawing whose build added nothing counts as built: no step builds it again.
    TableDrawing empty({});
    // handleRender returns true on the call that performed the build and false afterwards, even
    // though the build added no layers.
    EXPECT_TRUE(empty.handleRender(&context, false));
    EXPECT_FALSE(empty.handleRender(&context, false));
    EXPECT_EQ(empty.builds(), 1);
    // draw still returns false because there is nothing to draw, and the request mark stays clear.
    EXPECT_FALSE(empty.draw(&context, CRect(0, 0, 10, 10))) << "nothing to draw";
    EXPECT_FALSE(empty.isRequested());
}

TEST(PathContainerTest, HandleRenderTakesRequestedDrawingsInThePriorityPass)
{
    RecordingDrawContext context;
    TableDrawing drawing({square("a")});
    // The priority pass skips a drawing that nobody has asked to draw.
    EXPECT_FALSE(drawing.handleRender(&context, true));
    EXPECT_EQ(drawing.builds(), 0);
    drawing.draw(&context, CRect(0, 0, 10, 10));
    // Once draw has marked the request, the priority pass builds the drawing and returns true.
    EXPECT_TRUE(drawing.handleRender(&context, true));
    EXPECT_EQ(drawing.builds(), 1);
}

// A drawing that asks for its own bounds and steps while its build runs.
class ReentrantDrawing : public KMPathContainer
{
public:
    // Each field starts at a value the checks below rule out, so a passing test shows that
    // buildPaths wrote it: bounds {1, 1, 1, 1} against the expected empty rectangle, true against
    // false, and false against true.
    CRect boundsDuringBuild{1, 1, 1, 1};
    bool priorityDuringBuild = true;
    bool normalDuringBuild = false;
    int builds = 0;

private:
    // Runs every route from inside the build, then adds one 4 by 2 rectangle layer. The drawLayer
    // call for "x" runs before that layer exists.
    void buildPaths(CDrawContext* context) override
    {
        ++builds;
        boundsDuringBuild = getBounds(context);
        priorityDuringBuild = handleRender(context, true);
        normalDuringBuild = handleRender(context, false);
        drawLayer(context, CRect(0, 0, 10, 10), "x");
        CGraphicsPath* path = context->createGraphicsPath();
        path->addRect(CRect(0, 0, 4, 2));
        addPath(path, kBlackCColor, "x");
    }
};

TEST(PathContainerTest, NoRouteBuildsADrawingWhileItsBuildRuns)
{
    RecordingDrawContext context;
    ReentrantDrawing drawing;
    // The outer getBounds performs the single build and then sees the 4 by 2 rectangle.
    EXPECT_EQ(drawing.getBounds(&context), CRect(0, 0, 4, 2));
    EXPECT_EQ(drawing.builds, 1);
    // During the build, getBounds returned the empty rectangle rather than starting another build.
    EXPECT_EQ(drawing.boundsDuringBuild, CRect(0, 0, 0, 0));
    // The priority pass declined while the build was running.
    EXPECT_FALSE(drawing.priorityDuringBuild);
    EXPECT_TRUE(drawing.normalDuringBuild) << "a step meeting a build under way waits for it";
    // The layer was added once, so no nested build ran buildPaths a second time.
    EXPECT_EQ(drawing.layerCount(), 1);
    // The building state is cleared when the build returns.
    EXPECT_FALSE(drawing.isBuilding());
}

}  // namespace
