// The window's chrome: the help strip, the logo, the movable title labels and the transpose
// overlay, each in a small offscreen scene driven by mouse events and the manual clock.

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "editor/ChromeLabels.h"
#include "editor/QXHelpStrip.h"
#include "editor/QX_Logo.h"
#include "editor/Transpose.h"
#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "platform/os/KMOS.h"
#include "tests/support/RecordingSpawner.h"
#include "widgets/KMView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using qxtest::RecordingSpawner;

// A control with help data of its own choosing.
class HelpTarget : public KMView
{
public:
    // The strip reads its buttons from these three fields. The tests count buttons as (page > 0) +
    // (video non-empty) + learn, so page 0, an empty id or learn false each drop a button.
    HelpTarget(const CRect& rect, int page, const char* video, bool learn) : KMView(rect, 1)
    {
        manualPage = page;
        std::strncpy(videoId, video, sizeof videoId - 1);
        learnable = learn;
    }
};

// Counts what the controls tell their listener.
struct Listener : IControlListener
{
    // Keeps each control in the order it was reported, so a test can compare the exact sequence.
    void valueChanged(CControl* control) override { reported.push_back(control); }
    std::vector<CControl*> reported;
};

constexpr CCoord kWidth = 500;
constexpr CCoord kHeight = 300;
// Three 20-point buttons side by side, 25 high; the expected cells and placements below are
// derived from these sizes.
constexpr CRect kStripSize(0, 0, 60, 25);

class HelpStripTest : public ::testing::Test
{
protected:
    HelpStripTest()
    {
        strip = new QXHelpStrip(kStripSize, 1, nullptr);
        // The strip starts hidden; setSender with a control shows it.
        strip->setCanSee(false);
        // The manual button appends the page number to this link, as the click test expects.
        strip->setManualLink("https://manual.test/guide.pdf#page=");
        window.frame().addView(strip);
        // Launches go to the recording spawner, whose calls the tests read. The destructor unhooks
        // it before the spawner is destroyed.
        KMOS::setSpawner(&spawner);
    }
    ~HelpStripTest() override { KMOS::setSpawner(nullptr); }

    HelpTarget* target(int page, const char* video = "", bool learn = false,
                       CRect rect = CRect(200, 100, 240, 120))
    {
        auto* view = new HelpTarget(rect, page, video, learn);
        window.frame().addView(view);
        return view;
    }
    // Shows the strip for `sender` and lets it place itself.
    void show(HelpTarget* sender, CPoint where)
    {
        strip->setSender(sender, where);
        // One idle-and-redraw pass lets the strip place itself and lay out its cells before the
        // test reads them.
        window.idleAndRedraw();
    }

    OffscreenFrame window{kWidth, kHeight};
    QXHelpStrip* strip = nullptr;
    RecordingSpawner spawner;
};

TEST_F(HelpStripTest, ButtonsTakeThirdsInOrderAndOnlyTheDrawnPartTakesTheMouse)
{
    struct Case
    {
        const char* what;
        int page;
        const char* video;
        bool learn;
        CRect manual, video_, learnCell;
    };
    const CRect left(0, 0, 20, 25), middle(20, 0, 40, 25), right(40, 0, 60, 25);
    const Case cases[] = {
        {"manual only", 12, "", false, left, {}, {}},
        {"video only", 0, "clip", false, {}, left, {}},
        {"manual and video", 12, "clip", false, left, middle, {}},
        {"manual and learn", 12, "", true, left, {}, middle},
        {"video and learn", 0, "clip", true, {}, left, middle},
        {"all three", 12, "clip", true, left, middle, right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelpTarget* sender = target(c.page, c.video, c.learn);
        show(sender, CPoint(250, 150));
        const CPoint origin = strip->getViewSize().getTopLeft();
        // Expected cells are written relative to the strip. Non-empty ones are shifted by the
        // strip's top-left corner, while an empty cell stays empty.
        const auto local = [&](CRect r) { return r.isEmpty() ? r : r.offset(origin); };
        EXPECT_EQ(strip->getManualRect(), local(c.manual));
        EXPECT_EQ(strip->getVideoRect(), local(c.video_));
        EXPECT_EQ(strip->getLearnRect(), local(c.learnCell));
        // Buttons fill from the left in the order manual, video, learn, each 20 wide, so only the
        // first 20 × buttons points are drawn.
        const int buttons = (c.page > 0) + (c.video[0] != 0) + c.learn;
        CRect drawn(origin.x, origin.y, origin.x + 20 * buttons, origin.y + 25);
        // The mouseable area is the drawn part inset by one point on each side. With all three
        // buttons it runs from origin + (1, 1) to origin + (59, 24).
        EXPECT_EQ(strip->getMouseableArea(), drawn.inset(1, 1));
        // Setting the same sender a second time hides the strip, so each case starts with it
        // hidden.
        strip->setSender(sender, CPoint());
    }
}

TEST_F(HelpStripTest, PlacementCentresOnTheClickAndKeepsInsideTheWindow)
{
    struct Case
    {
        const char* what;
        const char* video;
        CPoint click;
        CPoint topLeft;
    };
    // Trace with a video: the strip is 60 wide and centred on x 250, giving left 220; its bottom
    // is on y 150, giving top 125. Without a video it shifts right by 60 / 4 = 15, giving 235.
    // Near the edges it is clamped: 500 − 60 = 440 at the right and 0 at the top left.
    const Case cases[] = {
        // Centred, bottom on the click; without a video a quarter of the width to the right.
        {"with video", "clip", CPoint(250, 150), CPoint(220, 125)},
        {"manual only", "", CPoint(250, 150), CPoint(235, 125)},
        {"top left corner", "clip", CPoint(5, 5), CPoint(0, 0)},
        {"bottom right corner", "", CPoint(499, 299), CPoint(440, 274)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelpTarget* sender = target(7, c.video);
        show(sender, c.click);
        // kStripSize is copied because offset changes the rectangle it is called on.
        EXPECT_EQ(strip->getViewSize(), CRect(kStripSize).offset(c.topLeft));
        EXPECT_TRUE(strip->getCanSee());
        strip->setSender(sender, CPoint());
    }
}

TEST_F(HelpStripTest, TheSameControlTwiceHidesItAnotherMovesIt)
{
    HelpTarget* first = target(3);
    HelpTarget* second = target(4, "", false, CRect(10, 10, 30, 30));
    show(first, CPoint(100, 100));
    show(second, CPoint(300, 200));
    EXPECT_EQ(strip->getSender(), second);
    // The centre lies half the height above the second click, at 187.5, which shows the strip
    // moved to the new control.
    EXPECT_EQ(strip->getViewSize().getCenter().y, 200 - 25 / 2.0);
    strip->setSender(second, CPoint(300, 200));
    EXPECT_EQ(strip->getSender(), nullptr);
    EXPECT_FALSE(strip->getCanSee());
}

TEST_F(HelpStripTest, ButtonsOpenTheirAddressesAndEveryClickCloses)
{
    struct Case
    {
        const char* what;
        int page;
        const char* video;
        int slot;
        std::string opened;
        int hit;
    };
    const Case cases[] = {
        {"manual page", 42, "clip", 0, "https://manual.test/guide.pdf#page=42", QXHelpStrip::kManualButton},
        {"video", 42, "clip", 1, std::string(QXHelpStrip::kVideoSite) + "clip?rel=0",
         QXHelpStrip::kVideoButton},
        {"video with a query", 0, "watch?v=abc", 0,
         std::string(QXHelpStrip::kVideoSite) + "watch?v=abc&rel=0", QXHelpStrip::kVideoButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spawner.calls.clear();
        show(target(c.page, c.video), CPoint(250, 150));
        const CRect strip_ = strip->getViewSize();
        // Each click lands at the centre of the slot's 20-point cell, 10 in and 12 down. The query
        // case has page 0, so its video button sits in slot 0.
        window.click(CPoint(strip_.left + 20 * c.slot + 10, strip_.top + 12));
        ASSERT_EQ(spawner.calls.size(), 1u);
        // Addresses open through xdg-open. A video id that already holds a query gets &rel=0; any
        // other gets ?rel=0.
        EXPECT_EQ(spawner.calls[0], (std::vector<std::string>{"xdg-open", c.opened}));
        EXPECT_EQ(strip->getButtonHit(), c.hit);
        // Any button click is expected to hide the strip and drop its sender.
        EXPECT_EQ(strip->getSender(), nullptr);
        EXPECT_FALSE(strip->getCanSee());
    }
}

TEST_F(HelpStripTest, LearnWritesTheTagIntoAWaitingTargetAndResetsAnyOther)
{
    int learnTarget = -1;
    strip->setLearnTarget(&learnTarget);
    HelpTarget* sender = target(0, "", true);
    sender->tag = 77;
    show(sender, CPoint(250, 150));
    // With learn as the only button, the centre (x 30 of 60) minus 20 lands at x 10, inside cell
    // 0.
    window.click(strip->getViewSize().getCenter() - CPoint(20, 0));
    EXPECT_EQ(learnTarget, 77);
    EXPECT_EQ(strip->getButtonHit(), QXHelpStrip::kLearnButton);
    // The learned control is expected to be flagged for redraw.
    EXPECT_TRUE(sender->invalidatePending);

    // The second learn click finds the target no longer at -1 and is expected to reset it to -1.
    // Learn never launches anything.
    show(sender, CPoint(250, 150));
    window.click(strip->getViewSize().getCenter() - CPoint(20, 0));
    EXPECT_EQ(learnTarget, -1);
    EXPECT_TRUE(spawner.calls.empty());
}

// The strip is the frame's help view, as in the editor window: a control that leaves the window
// while the strip shows it is forgotten at once, so neither the strip's next redraws nor a click on
// it reach the freed control (AddressSanitizer reports any read of it).
TEST_F(HelpStripTest, AControlRemovedWhileShownIsForgotten)
{
    // Making the strip the frame's help view is what makes removeView below notify it.
    window.frame().setHelpView(strip);
    HelpTarget* sender = target(12, "clip", true);
    HelpTarget* other = target(5);
    show(sender, CPoint(250, 150));
    const CPoint onStrip = strip->getViewSize().getCenter();

    // Another control leaving changes nothing.
    window.frame().removeView(other);
    EXPECT_EQ(strip->getSender(), sender);

    // Removing the shown control must clear the strip's sender and hide the strip at once.
    window.frame().removeView(sender);
    EXPECT_EQ(strip->getSender(), nullptr);
    EXPECT_FALSE(strip->getCanSee());
    window.idleAndRedraw();
    // Waiting 2000 ms passes the 1.5 s fade point, so any timer still holding the removed control
    // would run during these redraws.
    window.advance(2000);
    window.idleAndRedraw();
    window.click(onStrip);
    EXPECT_TRUE(spawner.calls.empty());

    // The strip works on for the next control.
    HelpTarget* next = target(7);
    show(next, CPoint(250, 150));
    EXPECT_EQ(strip->getSender(), next);
    EXPECT_TRUE(strip->getCanSee());
}

TEST_F(HelpStripTest, FadesAfterOneAndAHalfSecondsUnlessThePointerRestsOnIt)
{
    HelpTarget* sender = target(5, "clip");
    show(sender, CPoint(250, 150));
    window.idleAndRedraw();  // the first draw at its place starts the fade meter
    // Through 1499 ms the strip stays fully opaque; at 1500 ms one redraw lowers its alpha to 0.8.
    window.advance(1499);
    EXPECT_FLOAT_EQ(strip->getAlphaValue(), 1);
    window.advance(1);
    window.idleAndRedraw();
    EXPECT_NEAR(strip->getAlphaValue(), 0.8, 1e-6);

    // The pointer over it brings it back and holds it; leaving starts the fade again.
    const CPoint over = strip->getViewSize().getCenter() - CPoint(15, 0);
    // This point lies inside the drawn two-button part, 15 left of centre, so the strip sees the
    // pointer.
    window.mouseMove(over);
    EXPECT_FLOAT_EQ(strip->getAlphaValue(), 1);
    window.advance(5000);
    window.idleAndRedraw();
    EXPECT_FLOAT_EQ(strip->getAlphaValue(), 1);
    EXPECT_EQ(strip->getSender(), sender);
    window.mouseMove(CPoint(10, 290));
    window.idleAndRedraw();
    // Thirty ticks of 120 ms, 3.6 s in all, let the fade finish. When it ends, the strip hides,
    // forgets its sender and restores alpha 1 for its next showing.
    for (int tick = 0; tick < 30; ++tick) {
        window.advance(120);
        window.idleAndRedraw();
    }
    EXPECT_EQ(strip->getSender(), nullptr);
    EXPECT_FALSE(strip->getCanSee());
    EXPECT_FLOAT_EQ(strip->getAlphaValue(), 1);
}

TEST_F(HelpStripTest, AShownStripAsksOnceToBeRaised)
{
    show(target(5), CPoint(250, 150));
    // takeRaiseRequest reports the request once and clears it, so a second call returns false.
    EXPECT_TRUE(strip->takeRaiseRequest());
    EXPECT_FALSE(strip->takeRaiseRequest());
}

TEST(LogoTest, AClickOpensTheAboutBoxADragMovesTheWindow)
{
    struct Case
    {
        const char* what;
        std::vector<CPoint> moves;
        std::vector<int> requests;
        std::size_t reports;
    };
    // A press and release on the same pixel counts as a click and is reported to the listener
    // once. A drag produces window requests instead and no click. There is one 0 entry per move:
    // two here, and one in the title test.
    const Case cases[] = {
        {"click", {}, {}, 1},
        {"pointer moved within the pixel it was pressed at", {CPoint(20, 10)}, {}, 1},
        {"drag", {CPoint(25, 12), CPoint(40, 20)}, {1, 0, 0, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh window and logo, so no drag state carries over.
        OffscreenFrame window(200, 100);
        Listener listener;
        auto* logo = new QX_Logo(CRect(0, 0, 100, 25), &listener, makeTag("logo"), 1);
        window.frame().addView(logo);
        window.mouseDown(CPoint(20, 10));
        for (const CPoint& p : c.moves)
            window.mouseMove(p, kLButton);
        window.mouseUp(c.moves.empty() ? CPoint(20, 10) : c.moves.back());
        EXPECT_EQ(window.platform().getWindowRequests(), c.requests);
        EXPECT_EQ(listener.reported.size(), c.reports);
        EXPECT_FALSE(logo->isDragging());
    }
}

TEST(LogoTest, DrawsTheWordInsideItsRectangle)
{
    OffscreenFrame window(120, 40);
    // The first render, before the logo is added, records the empty background colour at (0, 0).
    window.renderAll();
    const CColor background = window.image()->getPixel(0, 0);
    const CRect area(10, 5, 110, 35);
    window.frame().addView(new QX_Logo(area, nullptr, makeTag("logo"), 1));
    window.renderAll();
    int inside = 0;
    int outside = 0;
    // Every pixel that differs from the background is counted as inside or outside the logo's
    // rectangle. The logo must mark more than 200 pixels, all of them inside.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (!(window.image()->getPixel(x, y) == background))
                (area.pointInside(CPoint(x, y)) ? inside : outside)++;
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST(TitleLabelTest, ADragMovesTheWindowAndTheEleventhPressAsksForRecovery)
{
    OffscreenFrame window(200, 100);
    auto* title = new TrickyMovableTextLabel(CRect(0, 0, 200, 100), "Plug-in", 30, 1, true, kWhiteCColor);
    window.frame().addView(title);
    window.mouseDown(CPoint(50, 50));
    window.mouseMove(CPoint(60, 55), kLButton);
    window.mouseUp(CPoint(60, 55));
    EXPECT_EQ(window.platform().getWindowRequests(), (std::vector<int>{1, 0, 2}));

    // recoveryMode is shared state, so it is set off before the presses and restored afterwards.
    fwf.recoveryMode = QX_RecoveryOff;
    // The drag above counted as press 1. Nine shift clicks bring the count to 10 without asking
    // for recovery; the eleventh press asks for it and resets the count to 0.
    for (int press = 2; press <= 10; ++press)
        window.click(CPoint(50, 50), kLButton | kShift);
    EXPECT_EQ(fwf.recoveryMode, QX_RecoveryOff);
    EXPECT_EQ(title->getClickCount(), 10);
    EXPECT_EQ(title->getLastButtons(), CButtonState(kLButton | kShift));
    window.click(CPoint(50, 50));
    EXPECT_EQ(fwf.recoveryMode, QX_RecoveryAsked);
    EXPECT_EQ(title->getClickCount(), 0);
    fwf.recoveryMode = QX_RecoveryOff;
}

TEST(TransposeTest, DarkensTheWindowAndTellsItsListenerOfAClick)
{
    OffscreenFrame window(200, 100);
    window.renderAll();
    const CColor background = window.image()->getPixel(1, 1);
    Listener listener;
    SVGPathView* artwork = new SVGPathView(CRect(0, 0, 1, 1), 1);
    window.frame().addView(artwork);
    auto* overlay = new Transpose(CRect(0, 0, 200, 100), &listener, makeTag("TRAN"), 1, artwork);
    window.frame().addView(overlay);
    // The keyboard artwork builds over idle passes; up to 100 passes are allowed before the final
    // render.
    for (int pass = 0; pass < 100 && !artwork->isFinished(); ++pass)
        window.idleAndRedraw();
    window.renderAll();
    // Black at 80 % over the window, the keyboard drawing on top somewhere across the middle.
    const CColor corner = window.image()->getPixel(1, 1);
    // 80 % black leaves 20 % of each channel, so a red of 200 would become 40.
    EXPECT_EQ(corner.red, uint8(std::lround(background.red * 0.2)));
    bool keyboardDrawn = false;
    for (int x = 0; x < 200 && !keyboardDrawn; ++x)
        keyboardDrawn = window.image()->getPixel(x, 50).red > 100;
    EXPECT_TRUE(keyboardDrawn);
    window.click(CPoint(100, 50));
    // The click must be reported exactly once, and by the overlay itself.
    EXPECT_EQ(listener.reported, std::vector<CControl*>{overlay});
}

}  // namespace
