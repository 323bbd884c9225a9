/*
 * Tests how an offscreen frame routes presses, moves, hover, wheel, keys and focus through stacked
 * views and a container. Probe wraps any view class so that each handler logs its name, event and
 * received point, then answers as its Answers field says. Scene builds a fixed stack of probes,
 * and run() replays one DispatchCase table row against a fresh Scene and compares the log. The
 * last tests use small view classes whose handlers remove or replace views mid-dispatch, and check
 * that dispatch and hover tracking carry on.
 */
#include "kit/CControl.h"
#include "kit/offscreen/OffscreenFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Truncates each coordinate toward zero with static_cast<int>, so a press at (69.5, 10) logs as
// "69,10" and the logs compare as plain strings.
std::string at(const CPoint& p)
{
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// Answers each handler as configured and logs every call with the point it received.
struct Answers
{
    // The three mouse answers are used only when the base class reports not handled or not
    // implemented, so a container still returns whatever its child gave.
    CMouseEventResult down = kMouseEventHandled;
    CMouseEventResult moved = kMouseEventHandled;
    CMouseEventResult up = kMouseEventHandled;
    // OR'ed with the base result, so either the base or this flag can take the wheel.
    bool wheel = false;
    // Returned as is from onKeyDown; the tests read -1 from keyDown as "nobody took the key" and 1
    // as taken.
    int32 key = -1;
};

// Every override logs before calling Base, so the log is in call order and a container's own line
// comes before the lines its base dispatch gives its children.
template <class Base> class Probe : public Base
{
public:
    // The name and log come first; the rest go to Base. log_ is a reference, so the Log must
    // outlive the probe.
    template <class... Args>
    Probe(std::string name, Log& log, Args&&... args)
        : Base(std::forward<Args>(args)...), name_(std::move(name)), log_(log)
    {}

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override
    {
        log_.push_back(name_ + " down " + at(where));
        // For a container, Base dispatches to the child under the point. With C answering not
        // handled, a press on D that D refuses comes back not handled and falls through to B.
        const CMouseEventResult inner = Base::onMouseDown(where, buttons);
        return inner == kMouseEventNotHandled || inner == kMouseEventNotImplemented ? answers.down : inner;
    }
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override
    {
        log_.push_back(name_ + " moved " + at(where));
        const CMouseEventResult inner = Base::onMouseMoved(where, buttons);
        return inner == kMouseEventNotHandled || inner == kMouseEventNotImplemented ? answers.moved : inner;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override
    {
        log_.push_back(name_ + " up " + at(where));
        const CMouseEventResult inner = Base::onMouseUp(where, buttons);
        return inner == kMouseEventNotHandled || inner == kMouseEventNotImplemented ? answers.up : inner;
    }
    // Enter and exit skip Base and always report handled; they only record where and when hovering
    // changed.
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState&) override
    {
        log_.push_back(name_ + " entered " + at(where));
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState&) override
    {
        log_.push_back(name_ + " exited " + at(where));
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override
    {
        log_.push_back(name_ + " wheel " + at(where));
        return Base::onWheel(where, axis, distance, buttons) || answers.wheel;
    }
    // Keys, focus gain and focus loss skip Base entirely, so the answers and the log are all they
    // do.
    int32 onKeyDown(VstKeyCode&) override
    {
        log_.push_back(name_ + " key");
        return answers.key;
    }
    void takeFocus() override { log_.push_back(name_ + " takeFocus"); }
    void looseFocus() override { log_.push_back(name_ + " looseFocus"); }

    Answers answers;

private:
    std::string name_;
    Log& log_;
};

using ProbeView = Probe<CView>;
using ProbeContainer = Probe<CViewContainer>;

// The scene, in frame coordinates:
//   A (0,0)-(100,100) at the bottom
//   B (50,0)-(150,100) above A
//   C (100,0)-(200,100) a container on top, holding
//     D (100,0)-(140,40), i.e. (0,0)-(40,40) in C
//     E (140,40)-(200,100), i.e. (40,40)-(100,100) in C
struct Scene
{
    // Views added later sit above earlier ones: B over A, and C over B where they overlap.
    Scene()
        : a(new ProbeView("A", log, CRect(0, 0, 100, 100))),
          b(new ProbeView("B", log, CRect(50, 0, 150, 100))),
          c(new ProbeContainer("C", log, CRect(100, 0, 200, 100))),
          d(new ProbeView("D", log, CRect(0, 0, 40, 40))),
          e(new ProbeView("E", log, CRect(40, 40, 100, 100)))
    {
        // Makes C transparent to presses and moves on its own area, so only its children can take
        // them.
        c->answers.down = kMouseEventNotHandled;
        c->answers.moved = kMouseEventNotHandled;
        f.frame().addView(a);
        f.frame().addView(b);
        c->addView(d);
        c->addView(e);
        f.frame().addView(c);
    }

    // Declared before f so that f, destroyed first, can still log into it while its views go away.
    Log log;
    OffscreenFrame f{200, 100};
    ProbeView* a;
    ProbeView* b;
    ProbeContainer* c;
    ProbeView* d;
    ProbeView* e;
};

struct DispatchCase
{
    const char* name;
    std::function<void(Scene&)> setUp;
    std::function<void(Scene&)> act;
    Log expected;
    // Hover moves are left out of the log unless asked for.
    bool keepEnterExit = false;
};

bool isEnterExit(const std::string& line)
{
    return line.find(" entered ") != std::string::npos || line.find(" exited ") != std::string::npos;
}

// Each case gets a new Scene, so no capture, hover or focus state carries over between rows.
void run(const DispatchCase& c)
{
    SCOPED_TRACE(c.name);
    Scene s;
    if (c.setUp)
        c.setUp(s);
    // Drops anything setUp logged, such as the takeFocus from setFocusView, so only act's calls
    // are compared.
    s.log.clear();
    c.act(s);
    Log kept;
    for (const std::string& line : s.log) {
        if (c.keepEnterExit || !isEnterExit(line))
            kept.push_back(line);
    }
    EXPECT_EQ(kept, c.expected);
}

TEST(DispatchTest, PressesCaptureAndFallThrough)
{
    const DispatchCase cases[] = {
        {"a handled press captures the moves and the release",
         nullptr,
         [](Scene& s) {
             // B is on top at (60,10) and takes the press; the move to (190,90) lies over C but
             // still goes to B because B holds the capture.
             s.f.mouseDown({60, 10});
             s.f.mouseMove({190, 90}, kLButton);
             s.f.mouseUp({190, 90});
         },
         {"B down 60,10", "B moved 190,90", "B up 190,90"}},
        {"not handled falls through to the view below",
         [](Scene& s) { s.b->answers.down = kMouseEventNotHandled; },
         [](Scene& s) {
             s.f.mouseDown({60, 10});
             s.f.mouseMove({70, 20}, kLButton);
             s.f.mouseUp({70, 20});
         },
         {"B down 60,10", "A down 60,10", "A moved 70,20", "A up 70,20"}},
        {"not implemented falls through like not handled",
         [](Scene& s) { s.b->answers.down = kMouseEventNotImplemented; },
         [](Scene& s) {
             s.f.mouseDown({60, 10});
         },
         {"B down 60,10", "A down 60,10"}},
        {"a press no view takes reaches nobody after",
         [](Scene& s) {
             s.a->answers.down = kMouseEventNotHandled;
             s.b->answers.down = kMouseEventNotHandled;
         },
         [](Scene& s) {
             EXPECT_EQ(s.f.mouseDown({60, 10}), kMouseEventNotHandled);
             s.f.mouseUp({60, 10});
         },
         {"B down 60,10", "A down 60,10"}},
        {"result 3 gives no capture: no captured moves, no release",
         [](Scene& s) { s.b->answers.down = kMouseDownEventHandledButDontNeedMovedOrUpEvents; },
         [](Scene& s) {
             // Without a capture, the dragged move is routed by position as a hover move to A, and
             // the release reaches nobody.
             s.f.mouseDown({60, 10});
             s.f.mouseMove({20, 20}, kLButton);
             s.f.mouseUp({20, 20});
         },
         {"B down 60,10", "A moved 20,20"}},
        {"result 4 from a press gives no capture",
         [](Scene& s) { s.b->answers.down = kMouseMoveEventHandledButDontNeedMoreEvents; },
         [](Scene& s) {
             s.f.mouseDown({60, 10});
             s.f.mouseMove({20, 20}, kLButton);
             s.f.mouseUp({20, 20});
         },
         {"B down 60,10", "A moved 20,20"}},
        {"result 4 from a captured move ends the capture",
         [](Scene& s) { s.b->answers.moved = kMouseMoveEventHandledButDontNeedMoreEvents; },
         [](Scene& s) {
             s.f.mouseDown({60, 10});
             s.f.mouseMove({61, 10}, kLButton);
             s.f.mouseMove({20, 20}, kLButton);
             s.f.mouseUp({20, 20});
         },
         {"B down 60,10", "B moved 61,10", "A moved 20,20"}},
        {"not handled from a captured move keeps the capture",
         [](Scene& s) { s.b->answers.moved = kMouseEventNotHandled; },
         [](Scene& s) {
             s.f.mouseDown({60, 10});
             s.f.mouseMove({20, 20}, kLButton);
             s.f.mouseUp({20, 20});
         },
         {"B down 60,10", "B moved 20,20", "B up 20,20"}},
        {"a child gets points in its container's coordinates, captured through the container",
         nullptr,
         [](Scene& s) {
             // Points reach C in frame coordinates and D in C's, which start at x = 100: the press
             // (110,10) arrives at D as (10,10), and the captured move (5,5) as (5 - 100, 5) =
             // (-95,5).
             s.f.mouseDown({110, 10});
             s.f.mouseMove({5, 5}, kLButton);
             s.f.mouseUp({5, 5});
         },
         {"C down 110,10", "D down 10,10", "C moved 5,5", "D moved -95,5", "C up 5,5", "D up -95,5"}},
        {"not handled inside a container falls through to the container, then below it",
         [](Scene& s) { s.d->answers.down = kMouseEventNotHandled; },
         [](Scene& s) {
             // D refuses, C's own answer is not handled, so the press leaves C and goes on to B
             // beneath it.
             s.f.mouseDown({110, 10});
         },
         {"C down 110,10", "D down 10,10", "B down 110,10"}},
        {"an invisible view is not hit",
         [](Scene& s) { s.b->setVisible(false); },
         [](Scene& s) {
             s.f.mouseDown({60, 10});
         },
         {"A down 60,10"}},
        {"a mouse-disabled view lets the press through",
         [](Scene& s) { s.b->setMouseEnabled(false); },
         [](Scene& s) {
             s.f.mouseDown({60, 10});
         },
         {"A down 60,10"}},
        {"a dimmed view is still hit",
         [](Scene& s) { s.b->setAlphaValue(0.00001f); },
         [](Scene& s) {
             s.f.mouseDown({60, 10});
         },
         {"B down 60,10"}},
        {"hits use the mouseable area, half-open",
         [](Scene& s) { s.b->setMouseableArea(CRect(50, 0, 70, 100)); },
         [](Scene& s) {
             // The mouseable area (50,0)-(70,100) is half-open: 69.5 is inside and hits B, 70 is
             // outside and falls to A.
             s.f.mouseDown({69.5, 10});
             s.f.mouseUp({69.5, 10});
             s.f.mouseDown({70, 10});
         },
         {"B down 69,10", "B up 69,10", "A down 70,10"}},
        {"a new press ends a capture whose release never came",
         nullptr,
         [](Scene& s) {
             // The second press comes with B still captured; B gets no release and the press is
             // routed afresh to A.
             s.f.mouseDown({60, 10});
             s.f.mouseDown({20, 10});
             s.f.mouseUp({20, 10});
         },
         {"B down 60,10", "A down 20,10", "A up 20,10"}},
    };
    for (const DispatchCase& c : cases)
        run(c);
}

TEST(DispatchTest, EnterAndExit)
{
    const DispatchCase cases[] = {
        {"moves enter and leave views, innermost exits first, outermost enters first",
         nullptr,
         [](Scene& s) {
             // C and its children are at frame x 100 to 200; D covers C-local (0,0)-(40,40) and E
             // (40,40)-(100,100).
             s.f.mouseMove({10, 10});
             s.f.mouseMove({60, 10});
             s.f.mouseMove({120, 20});
             s.f.mouseMove({150, 50});
             // Leaving reports (-1,-1) in frame coordinates: C gets that, and E, exiting first as
             // the inner view, gets (-1 - 100, -1).
             s.f.mouseLeave();
         },
         {"A entered 10,10", "A moved 10,10", "A exited 60,10", "B entered 60,10", "B moved 60,10",
          "B exited 120,20", "C entered 120,20", "D entered 20,20", "C moved 120,20", "D moved 20,20",
          "D exited 50,50", "E entered 50,50", "C moved 150,50", "E moved 50,50", "E exited -101,-1",
          "C exited -1,-1"},
         true},
        {"no entering or leaving during a drag; the release catches up",
         nullptr,
         [](Scene& s) {
             s.f.mouseMove({60, 10});
             s.f.mouseDown({60, 10});
             // Hover stays on B during the drag. Only after the release does the hover catch up: B
             // exits and A enters at (10,10).
             s.f.mouseMove({10, 10}, kLButton);
             s.f.mouseUp({10, 10});
         },
         {"B entered 60,10", "B moved 60,10", "B down 60,10", "B moved 10,10", "B up 10,10", "B exited 10,10",
          "A entered 10,10"},
         true},
        {"a view removed while hovered hears nothing more",
         nullptr,
         [](Scene& s) {
             s.f.mouseMove({60, 10});
             // The next move goes straight to A, with no exit sent to B.
             s.f.frame().removeView(s.b);
             s.f.mouseMove({61, 10});
         },
         {"B entered 60,10", "B moved 60,10", "A entered 61,10", "A moved 61,10"},
         true},
    };
    for (const DispatchCase& c : cases)
        run(c);
}

TEST(DispatchTest, WheelKeysAndFocus)
{
    const DispatchCase cases[] = {
        {"the wheel goes down the views under the pointer until one takes it",
         [](Scene& s) { s.a->answers.wheel = true; },
         [](Scene& s) {
             // At (60,10) B declines and A takes the wheel. At (110,10) D declines, C declines,
             // and B declines; A is not under x = 110, so the result is false.
             EXPECT_TRUE(s.f.wheel({60, 10}, 1));
             EXPECT_FALSE(s.f.wheel({110, 10}, -1));
         },
         {"B wheel 60,10", "A wheel 60,10", "C wheel 110,10", "D wheel 10,10", "B wheel 110,10"}},
        {"a wheel of distance 0 reaches nobody",
         nullptr,
         [](Scene& s) {
             EXPECT_FALSE(s.f.wheel({60, 10}, 0));
         },
         {}},
        {"keys without a focus view reach nobody",
         nullptr,
         [](Scene& s) { EXPECT_EQ(s.f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN)), -1); },
         {}},
        {"a click focuses a view that wants focus before its press",
         [](Scene& s) {
             s.a->setWantsFocus(true);
             s.d->setWantsFocus(true);
         },
         [](Scene& s) {
             // A takes the focus before its own press. For the second click, C's down is logged
             // first because C logs before dispatching; then A loses focus's turn is already done
             // and D takes it before its press.
             s.f.click({20, 20});
             EXPECT_EQ(s.f.frame().getFocusView(), s.a);
             s.f.click({110, 10});
             EXPECT_EQ(s.f.frame().getFocusView(), s.d);
         },
         {"A takeFocus", "A down 20,20", "A up 20,20", "A looseFocus", "C down 110,10", "D takeFocus",
          "D down 10,10", "C up 110,10", "D up 10,10"}},
        {"a click outside the focus view takes the focus away",
         [](Scene& s) { s.f.frame().setFocusView(s.a); },
         [](Scene& s) {
             // A click on the focused A keeps its focus. B does not want focus, so clicking it
             // leaves no focus view at all.
             s.f.click({20, 20});
             s.f.click({60, 20});
             EXPECT_EQ(s.f.frame().getFocusView(), nullptr);
         },
         {"A down 20,20", "A up 20,20", "A looseFocus", "B down 60,20", "B up 60,20"}},
        {"keys reach the focus view, then its containers",
         [](Scene& s) {
             s.f.frame().setFocusView(s.d);
             s.c->answers.key = 1;
         },
         [](Scene& s) {
             // D returns -1, so the key goes up to C, which returns 1. Once D returns 1, C is not
             // asked.
             EXPECT_EQ(s.f.keyDown(OffscreenFrame::virtualKey(VKEY_ESCAPE)), 1);
             s.d->answers.key = 1;
             EXPECT_EQ(s.f.keyDown(OffscreenFrame::characterKey('x')), 1);
         },
         {"D key", "C key", "D key"}},
        {"removing the focus view takes its focus",
         [](Scene& s) { s.f.frame().setFocusView(s.d); },
         [](Scene& s) {
             // Removing C removes D with it, which takes D's focus.
             s.f.frame().removeView(s.c);
             EXPECT_EQ(s.f.frame().getFocusView(), nullptr);
             EXPECT_EQ(s.f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN)), -1);
         },
         {"D looseFocus"}},
        {"a view outside the frame cannot take the focus",
         nullptr,
         [](Scene& s) {
             // setFocusView refuses a view that is not in the frame, so the test keeps its own
             // reference and releases it with forget.
             auto* loose = new CView(CRect(0, 0, 1, 1));
             s.f.frame().setFocusView(loose);
             EXPECT_EQ(s.f.frame().getFocusView(), nullptr);
             loose->forget();
         },
         {}},
    };
    for (const DispatchCase& c : cases)
        run(c);
}

// A list that drops its entries when it loses the focus, as a drop-down closes.
class ClosingList : public ProbeContainer
{
public:
    using ProbeContainer::ProbeContainer;
    // Losing the focus empties the container, removing the entries the press was about to reach.
    void looseFocus() override
    {
        ProbeContainer::looseFocus();
        removeAll();
    }
};

TEST(DispatchTest, AViewTakenAwayByTheFocusChangeGetsNoPress)
{
    Log log;
    OffscreenFrame f(100, 100);
    auto* list = new ClosingList("L", log, CRect(0, 0, 100, 100));
    auto* entry = new ProbeView("E", log, CRect(0, 0, 50, 50));
    list->setWantsFocus(true);
    entry->setWantsFocus(true);
    list->addView(entry);
    f.frame().addView(list);
    f.frame().setFocusView(list);
    log.clear();

    // The press reaches L, the focus change empties it, and E, now gone, gets no down; the focus
    // ends on nobody.
    f.mouseDown({10, 10});
    EXPECT_EQ(log, (Log{"L down 10,10", "L looseFocus", "E looseFocus"}));
    EXPECT_EQ(f.frame().getFocusView(), nullptr);
    EXPECT_EQ(list->getNbViews(), 0u);
}

// A button that closes its own window: it removes itself on release.
class SelfRemover : public CView
{
public:
    // Removes itself from its parent inside its own release handler; the test checks that dispatch
    // copes after the handler returns.
    explicit SelfRemover(const CRect& size) : CView(size) {}
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override { return kMouseEventHandled; }
    CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override
    {
        static_cast<CViewContainer*>(getParentView())->removeView(this);
        return kMouseEventHandled;
    }
};

// The first move makes the container and the button the hover views. After the click only the
// container is hovered, and the last move must not reach the removed button.
TEST(DispatchTest, AViewMayRemoveItselfFromItsHandler)
{
    OffscreenFrame f(100, 100);
    auto* container = new CViewContainer(CRect(0, 0, 100, 100));
    container->addView(new SelfRemover(CRect(0, 0, 50, 50)));
    f.frame().addView(container);
    f.mouseMove({10, 10});
    EXPECT_EQ(f.click({10, 10}), kMouseEventHandled);
    EXPECT_EQ(container->getNbViews(), 0u);
    EXPECT_EQ(f.frame().getHoverViews(), (std::vector<CView*>{container}));
    f.mouseMove({20, 20});
}

// A button that rebuilds the page it sits on: it destroys its own container from its press.
class PageRebuilder : public CView
{
public:
    // page_ refers to the test's own pointer, so replacing the page here also updates the test's
    // page variable.
    PageRebuilder(const CRect& size, CViewContainer*& page) : CView(size), page_(page) {}
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        // Removes the container that holds this view, so this view leaves the frame during its own
        // press, and then adds a fresh empty page.
        CFrame* frame = getFrame();
        frame->removeView(page_);
        page_ = new CViewContainer(CRect(0, 0, 100, 100));
        frame->addView(page_);
        return kMouseEventHandled;
    }

private:
    CViewContainer*& page_;
};

TEST(DispatchTest, AHandlerMayDestroyItsOwnContainer)
{
    OffscreenFrame f(100, 100);
    CViewContainer* page = new CViewContainer(CRect(0, 0, 100, 100));
    page->addView(new PageRebuilder(CRect(0, 0, 50, 50), page));
    f.frame().addView(page);
    f.mouseMove({10, 10});
    // The press is still reported handled, but the frame keeps no view to send the drag to, so the
    // move and release that follow reach no removed view.
    EXPECT_EQ(f.mouseDown({10, 10}), kMouseEventHandled);
    EXPECT_EQ(f.frame().getMouseDownView(), nullptr) << "the view that took the press is gone";
    f.mouseMove({20, 20}, kLButton);
    f.mouseUp({20, 20});
    EXPECT_EQ(f.frame().getNbViews(), 1u);
    EXPECT_EQ(f.frame().getView(0), page);
    // Only the new page is left, and the move at (20,20) has made it the one hover view.
    EXPECT_EQ(f.frame().getHoverViews(), (std::vector<CView*>{page}));
}

}  // namespace
