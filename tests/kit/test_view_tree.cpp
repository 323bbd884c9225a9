/*
 * Tests of ownership in the view tree. A container owns and releases its children, and views are
 * attached only when their tree joins an open frame. A view can have only one parent, removal
 * works even from inside callbacks, and z-order and coordinates behave as expected. LoggingView
 * writes attach, remove and destruction events into a shared log, so each test can compare the
 * exact order of events. OpenFrame provides a frame opened on the offscreen platform frame and
 * releases it when the helper goes out of scope.
 */
#include "kit/CFrame.h"
#include "kit/offscreen/OffscreenPlatformFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records its lifetime and tree events into a shared log.
class LoggingView : public CView
{
public:
    LoggingView(std::string name, std::vector<std::string>& log, const CRect& size = CRect(0, 0, 10, 10))
        : CView(size), name_(std::move(name)), log_(log)
    {}
    ~LoggingView() override { log_.push_back(name_ + " destroyed"); }

    // Logs first, then lets the base class do its work; removed does the same.
    bool attached(CView* parent) override
    {
        log_.push_back(name_ + " attached");
        return CView::attached(parent);
    }
    bool removed(CView* parent) override
    {
        log_.push_back(name_ + " removed");
        return CView::removed(parent);
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

struct OpenFrame
{
    OpenFrame() { frame->open(std::make_unique<OffscreenPlatformFrame>()); }
    ~OpenFrame() { frame->forget(); }
    // Initialized before the constructor body runs, so open always has a frame to open.
    CFrame* frame = new CFrame(CRect(0, 0, 200, 100));
};

TEST(ViewTreeTest, ContainerOwnsItsChildren)
{
    std::vector<std::string> log;
    OpenFrame f;
    auto* container = new CViewContainer(CRect(0, 0, 100, 100));
    auto* kept = new LoggingView("kept", log);
    auto* dropped = new LoggingView("dropped", log);
    auto* moved = new LoggingView("moved", log);
    container->addView(kept);
    container->addView(dropped);
    container->addView(moved);
    EXPECT_TRUE(log.empty()) << "nothing is attached before the container joins a frame";

    f.frame->addView(container);
    EXPECT_EQ(log, (std::vector<std::string>{"kept attached", "dropped attached", "moved attached"}));
    EXPECT_EQ(kept->getFrame(), f.frame);
    EXPECT_EQ(kept->getParentView(), container);

    log.clear();
    // The extra reference keeps kept alive. A plain removeView releases the container's reference,
    // which leaves the count at 1.
    kept->remember();
    EXPECT_TRUE(container->removeView(kept));
    EXPECT_EQ(kept->getNbReference(), 1);
    EXPECT_FALSE(container->removeView(kept)) << "a second removal finds nothing";
    // Passing false removes the view without releasing it, so moved stays alive with the test as
    // its only owner.
    EXPECT_TRUE(container->removeView(moved, false));
    EXPECT_EQ(log, (std::vector<std::string>{"kept removed", "moved removed"}));
    EXPECT_FALSE(kept->isAttached());
    EXPECT_EQ(kept->getFrame(), nullptr);

    log.clear();
    // Only dropped is left, so only it is removed, and because it is released it is also
    // destroyed.
    container->removeAll();
    EXPECT_EQ(log, (std::vector<std::string>{"dropped removed", "dropped destroyed"}));

    log.clear();
    // moved is attached at once because the frame is open. Removing container, which is now empty,
    // logs nothing.
    f.frame->addView(moved);
    f.frame->removeView(container);
    kept->forget();
    // Closing removes and destroys moved, the frame's last child, as the final two log entries
    // show.
    f.frame->close();
    EXPECT_EQ(log, (std::vector<std::string>{"moved attached", "kept destroyed", "moved removed",
                                             "moved destroyed"}));
}

TEST(ViewTreeTest, DestroyingAContainerReleasesTheChildren)
{
    std::vector<std::string> log;
    auto* outer = new CViewContainer(CRect(0, 0, 100, 100));
    auto* inner = new CViewContainer(CRect(0, 0, 50, 50));
    // Nothing here joins a frame, so the log holds only destructions.
    inner->addView(new LoggingView("a", log));
    outer->addView(inner);
    outer->addView(new LoggingView("b", log));
    outer->forget();
    // b, added after inner, goes first: the container releases its children from last to first,
    // and releasing inner takes a with it.
    EXPECT_EQ(log, (std::vector<std::string>{"b destroyed", "a destroyed"}));
}

TEST(ViewTreeTest, AViewHasOneOwnerAlsoBeforeAttaching)
{
    std::vector<std::string> log;
    auto* first = new CViewContainer(CRect(0, 0, 100, 100));
    auto* second = new CViewContainer(CRect(0, 0, 100, 100));
    auto* view = new LoggingView("view", log);
    ASSERT_TRUE(first->addView(view));
    EXPECT_EQ(view->getParentView(), first);
    EXPECT_FALSE(second->addView(view)) << "a second owner would release it twice";

    // false removes without releasing, so view stays alive and becomes free to take another owner.
    EXPECT_TRUE(first->removeView(view, false));
    EXPECT_EQ(view->getParentView(), nullptr);
    EXPECT_TRUE(second->addView(view));

    OpenFrame f;
    f.frame->addView(second);
    // With false, second survives its removal from the frame, and the test releases it below.
    EXPECT_TRUE(f.frame->removeView(second, false));
    EXPECT_EQ(view->getParentView(), second) << "leaving the frame is not leaving the container";
    EXPECT_FALSE(first->addView(view));
    first->forget();
    second->forget();
    // view was attached and removed once, when second joined and left the frame, and it is
    // destroyed together with second.
    EXPECT_EQ(log, (std::vector<std::string>{"view attached", "view removed", "view destroyed"}));
}

// Removes a sibling when it is itself removed, as a view tearing down its companions does.
class SiblingRemover : public CView
{
public:
    SiblingRemover(CViewContainer& parent, CView* sibling)
        : CView(CRect(0, 0, 5, 5)), parent_(parent), sibling_(sibling)
    {}
    bool removed(CView* parent) override
    {
        // Removes sibling from the container while its own removal is still under way.
        parent_.removeView(sibling_);
        return CView::removed(parent);
    }

private:
    CViewContainer& parent_;
    CView* sibling_;
};

TEST(ViewTreeTest, RemoveAllSurvivesRemovalsFromInsideRemoved)
{
    std::vector<std::string> log;
    OpenFrame f;
    auto* sibling = new LoggingView("sibling", log);
    f.frame->addView(sibling);
    f.frame->addView(new LoggingView("other", log));
    f.frame->addView(new SiblingRemover(*f.frame, sibling));
    // The expected log has sibling leave during the remover's removal, ahead of other, even though
    // other was added before the remover. removeAll must cope with its list shrinking underneath
    // it.
    f.frame->removeAll();
    EXPECT_EQ(f.frame->getNbViews(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"sibling attached", "other attached", "sibling removed",
                                             "sibling destroyed", "other removed", "other destroyed"}));
}

TEST(ViewTreeTest, ZOrderAndCoordinates)
{
    OpenFrame f;
    auto* container = new CViewContainer(CRect(20, 10, 120, 90));
    auto* a = new CView(CRect(5, 5, 15, 15));
    auto* b = new CView(CRect(0, 0, 10, 10));
    auto* c = new CView(CRect(0, 0, 10, 10));
    container->addView(a);
    container->addView(b);
    // Inserted before a, so the order from the back becomes c, a, b.
    container->addView(c, a);
    f.frame->addView(container);
    EXPECT_EQ(container->getView(0), c);
    EXPECT_EQ(container->getView(2), b);
    EXPECT_EQ(container->getView(3), nullptr);
    // An index past the end puts c last, on top of the others.
    EXPECT_TRUE(container->changeViewZOrder(c, 99));
    EXPECT_EQ(container->getView(2), c);
    // The point (5, 5) lies in a, b and c; the topmost, c, is the one found.
    EXPECT_EQ(container->getChildAt(CPoint(5, 5)), c);
    EXPECT_FALSE(container->addView(a)) << "already a child";

    CPoint p(7, 8);
    // a's rectangle is in its container's coordinates, so only the container's origin (20, 10) is
    // added: (7, 8) becomes (27, 18).
    a->localToFrame(p);
    EXPECT_EQ(p, CPoint(27, 18));
    a->frameToLocal(p);
    EXPECT_EQ(p, CPoint(7, 8));
}

}  // namespace
