// KMButton and KMButtonAndText driven by mouse and key sequences through an offscreen frame: what
// the listener hears and when, the value, the flashes and what the button draws.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/RecordingHelpView.h"
#include "widgets/KMButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;

const CRect kButtonRect(20, 20, 80, 50);
const CPoint kInside(50, 35);
const CPoint kOutside(150, 80);

// Each call with the script step it came at.
struct Heard
{
    int step;
    float value;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of Heard, so the order, step and
    // value of every call are checked together, not only how many calls there were.
    bool operator==(const Heard&) const = default;
};

struct Listener : IControlListener
{
    // Reads the value at the moment of the call. A push button that flashes therefore shows up as
    // {step, 0} even though it was pressed.
    void valueChanged(CControl* control) override { heard.push_back({step, control->getValue()}); }
    // run advances this after every letter, so a call heard during the first letter carries step
    // 0.
    int step = 0;
    std::vector<Heard> heard;
};

// Bit flags meant to be combined with |. makeButton tests each bit on its own, so kPush | kLatch
// turns on both push and latch, and kPlain (no bits) leaves all four setters false.
enum Kind : unsigned { kPlain = 0, kPush = 1, kLatch = 2, kRadio = 4, kOnRelease = 8 };

// A script of user actions, one letter each:
//   d  left press inside      u  left release inside     U  left release outside
//   o  drag outside (pressed)  r  right click inside       k  Return           K  Shift+Return
struct SequenceCase
{
    const char* what;
    unsigned kind;
    float startValue;
    // Letters as described above, played in order by run. Each letter is one step, including 'r',
    // which presses and releases in that single step.
    const char* script;
    std::vector<Heard> heard;
    float endValue;
    // Whether pressLevel is still above zero after one advance(30) at the end. A flash holds for
    // many ticks, so a flash started at any step of these short scripts is still visible.
    bool flashed;
};

// Tag "test", tip "Tip" and scale 1 are the same for every kind; only the four flags differ
// between the buttons built here.
KMButton* makeButton(unsigned kind, IControlListener* listener)
{
    auto* button = new KMButton(kButtonRect, listener, makeTag("test"), nullptr, "Tip", 1, nullptr);
    button->setPushButton((kind & kPush) != 0);
    button->setLatchButton((kind & kLatch) != 0);
    button->setRadio((kind & kRadio) != 0);
    // notifyOnRelease is a plain field, not a setter. The sequence cases show that with it the
    // listener hears at the release letter rather than at the press.
    button->notifyOnRelease = (kind & kOnRelease) != 0;
    return button;
}

void run(OffscreenFrame& f, Listener& listener, const char* script)
{
    // The step counter is bumped in the loop header, so it moves on after every letter, whether or
    // not the letter produced a call.
    for (const char* c = script; *c; ++c, ++listener.step) {
        switch (*c) {
        case 'd':
            f.mouseDown(kInside);
            break;
        case 'u':
            f.mouseUp(kInside);
            break;
        case 'U':
            f.mouseUp(kOutside);
            break;
        case 'o':
            f.mouseMove(kOutside, kLButton);
            break;
        case 'r':
            f.mouseDown(kInside, kRButton);
            f.mouseUp(kInside, kRButton);
            break;
        case 'k':
            f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN));
            break;
        case 'K':
            f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN, MODIFIER_SHIFT));
            break;
        default:
            // FAIL() returns from run, so the letters after an unknown one are never played and
            // the case fails.
            FAIL() << "unknown step " << *c;
        }
    }
}

TEST(ButtonTest, SequencesAgainstEachKindOfButton)
{
    const SequenceCase cases[] = {
        {"plain toggles at each press", kPlain, 0, "dudu", {{0, 1}, {2, 0}}, 0, false},
        {"push flashes and keeps its value", kPush, 0, "dudu", {{0, 0}, {2, 0}}, 0, true},
        {"push with latch toggles too", kPush | kLatch, 0, "du", {{0, 1}}, 1, true},
        {"radio that is off turns on", kRadio, 0, "du", {{0, 1}}, 1, false},
        {"radio that is on ignores clicks", kRadio, 1, "du", {}, 1, false},
        {"radio that is on still toggles on Return", kRadio, 1, "k", {{0, 0}}, 0, false},
        {"push button toggles on Return", kPush, 0, "k", {{0, 1}}, 1, false},
        {"Return with a modifier does nothing", kPlain, 0, "K", {}, 0, false},
        {"on release: heard at the release", kOnRelease, 0, "du", {{1, 1}}, 1, false},
        {"on release: dragged out, heard once with 0", kOnRelease, 0, "doU", {{2, 0}}, 0, false},
        {"on release: a radio that is on hears nothing", kOnRelease | kRadio, 1, "du", {}, 1, false},
        {"right click without help flashes, nothing more", kPush, 0, "r", {}, 0, true},
        {"right click on release hears nothing", kOnRelease, 0, "r", {}, 0, false},
    };
    // Each case gets a fresh frame, listener and button, so no hover, flash or value carries over
    // between cases.
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenFrame f(200, 100);
        Listener listener;
        KMButton* button = makeButton(c.kind, &listener);
        // Set before the script. The empty heard lists of the radio cases show that this start
        // value is not itself heard.
        button->setValue(c.startValue);
        f.frame().addView(button);
        // Needed for 'k' and 'K': the frame's keyDown goes to the focus view, and without focus
        // Return would reach no button.
        f.frame().setFocusView(button);
        run(f, listener, c.script);
        // Worked trace for plain "dudu": the press at step 0 turns 0 into 1 and is heard as {0,
        // 1}, the release at step 1 is silent, and the press at step 2 turns it back and is heard
        // as {2, 0}.
        EXPECT_EQ(listener.heard, c.heard);
        EXPECT_EQ(button->getValue(), c.endValue);
        f.advance(30);
        EXPECT_EQ(button->pressLevel > 0, c.flashed);
    }
}

// These calls go straight to the button, not through the frame. Return reports -1 (not handled),
// while a press still reports handled but changes nothing and tells nobody.
TEST(ButtonTest, ADisabledOrHiddenButtonIgnoresClicksAndReturn)
{
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        OffscreenFrame f(200, 100);
        Listener listener;
        KMButton* button = makeButton(kPlain, &listener);
        f.frame().addView(button);
        if (hide)
            button->setCanSee(false);
        else
            button->setEnabled(false);
        VstKeyCode ret = OffscreenFrame::virtualKey(VKEY_RETURN);
        EXPECT_EQ(button->onKeyDown(ret), -1);
        CPoint where = kInside;
        EXPECT_EQ(button->onMouseDown(where, kLButton), kMouseEventHandled);
        EXPECT_TRUE(listener.heard.empty());
        EXPECT_EQ(button->getValue(), 0);
    }
}

// manualPage gives the button help data. With it, a right press is routed to the help view with
// the button as sender and the press point, and it neither flashes nor notifies.
TEST(ButtonTest, ARightClickWithHelpDataGoesToTheHelpView)
{
    OffscreenFrame f(200, 100);
    qxtest::RecordingHelpView help;
    f.frame().setHelpView(&help);
    Listener listener;
    KMButton* button = makeButton(kPush, &listener);
    button->manualPage = 12;
    f.frame().addView(button);

    EXPECT_EQ(f.mouseDown(kInside, kRButton), kMouseEventHandled);
    ASSERT_EQ(help.calls.size(), 1u);
    EXPECT_EQ(help.calls[0].sender, static_cast<KMExt*>(button));
    EXPECT_EQ(help.calls[0].where, kInside);
    f.mouseUp(kInside, kRButton);
    f.advance(30);
    EXPECT_EQ(button->pressLevel, 0);
    EXPECT_TRUE(listener.heard.empty());
    // help is a local declared after f and is destroyed first. Clearing it here keeps the frame
    // from holding a pointer to it afterwards.
    f.frame().setHelpView(nullptr);
}

// Traced from the expected levels: the flash rises by 0.25 per tick over four ticks, holds at 1
// for eight ticks, and falls by 0.25 per tick over four ticks to 0.
TEST(ButtonTest, ThePressFlashRisesHoldsAndFalls)
{
    OffscreenFrame f(200, 100);
    KMButton* button = makeButton(kPush, nullptr);
    f.frame().addView(button);
    f.mouseDown(kInside);
    f.mouseUp(kInside);
    std::vector<float> levels;
    for (int tick = 0; tick < 16; ++tick) {
        f.advance(30);
        levels.push_back(button->pressLevel);
    }
    const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1,     1,    1,     1, 1,
                                         1,     1,    1,     0.75f, 0.5f, 0.25f, 0, 0};
    EXPECT_EQ(levels, expected);
}

TEST(ButtonTest, AFewMovesMeanTouchAndManyMeanAMouse)
{
    // Four moves before the press leave the button taking it for touch, and five or more make it a
    // mouse.
    for (const int moves : {4, 5}) {
        SCOPED_TRACE(moves);
        OffscreenFrame f(200, 100);
        KMButton* button = makeButton(kPush, nullptr);
        f.frame().addView(button);
        for (int i = 0; i < moves; ++i)
            f.mouseMove(CPoint(kInside.x + i, kInside.y));
        f.mouseDown(kInside);
        f.mouseUp(kInside);
        const bool mouse = moves >= 5;
        EXPECT_EQ(button->getIsTouch(), !mouse);

        // Hovering by mouse shows the overlay, at (value × 0.6 + 0.4) × 0.1 of its alpha.
        RecordingDrawContext context;
        // The push button's value is still 0 here, so by the formula above the alpha is (0 × 0.6 +
        // 0.4) × 0.1 = 0.04 of 255, about 10.2, which gives the expected 10.
        button->drawOverlay(&context);
        const auto fills = context.callsOf("drawGraphicsPath");
        ASSERT_EQ(fills.size(), mouse ? 1u : 0u);
        if (mouse) {
            EXPECT_EQ(fills[0].fillColor, CColor(255, 255, 255, 10));
            EXPECT_EQ(fills[0].rect, kButtonRect);
        }
        // Touch loses the mouse-over once the flash is over; a mouse keeps it.
        f.advance(500);
        EXPECT_EQ(button->isMouseOver(), mouse);
    }
}

TEST(ButtonTest, TheHoverGoesWhereverThePointerLeaves)
{
    // Out over the right and bottom edges (the first pixel past them), the left and top, and out
    // of the window from a button at its corner.
    const CPoint lastInside(kButtonRect.right - 1, kButtonRect.bottom - 1);
    const struct
    {
        const char* what;
        CPoint from;
        CPoint to;
    } exits[] = {
        {"right edge", lastInside, CPoint(kButtonRect.right, lastInside.y)},
        {"bottom edge", lastInside, CPoint(lastInside.x, kButtonRect.bottom)},
        {"left edge", kButtonRect.getTopLeft(), CPoint(kButtonRect.left - 1, kButtonRect.top)},
        {"top edge", kButtonRect.getTopLeft(), CPoint(kButtonRect.left, kButtonRect.top - 1)},
    };
    for (const auto& exit : exits) {
        SCOPED_TRACE(exit.what);
        OffscreenFrame f(200, 100);
        KMButton* button = makeButton(kPush, nullptr);
        button->drawFrame = true;
        f.frame().addView(button);
        // Six moves are more than the five that mean a mouse, so the hover is set as a mouse hover
        // before the pointer leaves.
        for (int i = 0; i < 6; ++i)
            f.mouseMove(exit.from);
        ASSERT_TRUE(button->isMouseOver());
        f.mouseMove(exit.to);
        EXPECT_FALSE(button->isMouseOver());
    }
    // The window is exactly 80 × 50, so the button's bottom-right corner is the window's own
    // corner. From (79, 49) the pointer can only leave the window, and mouseLeave alone has to
    // clear the hover.
    OffscreenFrame f(80, 50);
    KMButton* button = makeButton(kPush, nullptr);
    f.frame().addView(button);
    f.mouseMove(CPoint(79, 49));
    ASSERT_TRUE(button->isMouseOver());
    f.mouseLeave();
    EXPECT_FALSE(button->isMouseOver());
}

TEST(ButtonTest, TheOverlayShowsLatchedAndHoveredStates)
{
    struct OverlayCase
    {
        const char* what;
        bool latch;
        float value;
        bool hovered;
        // With the overlay rectangle set below, and reading the expected alphas against 255:
        // latched alone gives 25 (about 0.1), latched and hovered gives 51 (about 0.2), and
        // hovered while off gives 10.
        int alpha;  // -1: nothing drawn
    };
    const OverlayCase cases[] = {
        {"neither hovered nor latched", true, 0, false, -1},
        {"a plain button that is on", false, 1, false, -1},
        {"latched", true, 1, false, 25},
        {"latched and hovered", true, 1, true, 51},
        {"hovered, off", false, 0, true, 10},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.what);
        KMButton button(kButtonRect, nullptr, 0, nullptr, "", 2, nullptr);
        button.setPushButton(true);
        button.setLatchButton(c.latch);
        button.setValue(c.value);
        // The touch flag is cleared only for the hovered cases, so that mouse-over counts as a
        // mouse hover.
        button.setIsTouch(!c.hovered);
        button.setMouseOver(c.hovered);
        button.setOverlayRect(10, 4, 0, 1, 2);
        RecordingDrawContext context;
        button.drawOverlay(&context);
        const auto fills = context.callsOf("drawGraphicsPath");
        ASSERT_EQ(fills.size(), c.alpha < 0 ? 0u : 1u);
        if (c.alpha < 0)
            continue;
        EXPECT_EQ(fills[0].fillColor.alpha, c.alpha);
        // 20 and 8 narrower and lower at scale 2, centred, then moved by (2, 4).
        EXPECT_EQ(fills[0].rect, CRect(32, 28, 72, 50));
    }
}

// A listener that destroys the button it is told about, as a closing dialog does.
struct ClosingListener : IControlListener
{
    void valueChanged(CControl* control) override
    {
        // Counted before forget, since the control may be gone once forget returns.
        ++calls;
        control->forget();
    }
    int calls = 0;
};

// The button is never added to a frame. After the call that notifies, the test reads only
// listener.calls and never the button, which the listener may have destroyed.
TEST(ButtonTest, AListenerMayDestroyTheButtonInsideValueChanged)
{
    struct CloseCase
    {
        const char* what;
        bool onRelease;
        bool viaReturn;
    };
    for (const CloseCase& c :
         {CloseCase{"at the press", false, false}, CloseCase{"at the release", true, false},
          CloseCase{"on Return", false, true}}) {
        SCOPED_TRACE(c.what);
        ClosingListener listener;
        auto* button = new KMButton(kButtonRect, &listener, 0, nullptr, "Tip", 1, nullptr);
        button->listenerMayClose = true;
        button->notifyOnRelease = c.onRelease;
        // With both flags set, each path reports that it needs no more events: 1 from onKeyDown,
        // and the "don't need more events" result from the mouse call that notified.
        button->endEventsAfterNotify = true;
        CPoint where = kInside;
        if (c.viaReturn) {
            VstKeyCode ret = OffscreenFrame::virtualKey(VKEY_RETURN);
            EXPECT_EQ(button->onKeyDown(ret), 1);
        } else if (c.onRelease) {
            button->onMouseDown(where, kLButton);
            EXPECT_EQ(button->onMouseUp(where, kLButton), kMouseMoveEventHandledButDontNeedMoreEvents);
        } else {
            EXPECT_EQ(button->onMouseDown(where, kLButton), kMouseMoveEventHandledButDontNeedMoreEvents);
        }
        EXPECT_EQ(listener.calls, 1);
    }
}

// From the checks below: setText turns down 50 characters but takes 49, while the constructor cuts
// a 60-character text to 49.
TEST(ButtonTest, AButtonTextChangesOnlyWhenItDiffers)
{
    KMButtonAndText button(kButtonRect, nullptr, 0, "Mode", 1, kBlackCColor, 12, 0, 0, false, false, nullptr,
                           "");
    // Clearing the dirty flag first lets the test show that the unchanged "Moxx" call leaves it
    // clear and the "Modes" call sets it.
    button.setDirty(false);
    button.setText(std::string(50, 'x').c_str());
    EXPECT_STREQ(button.getText(), "Mode");
    button.setText("Moxx", 2);
    EXPECT_STREQ(button.getText(), "Mode");
    EXPECT_FALSE(button.isDirty());
    button.setText("Modes", 2);
    EXPECT_STREQ(button.getText(), "Modes");
    EXPECT_TRUE(button.isDirty());
    button.setText(std::string(49, 'y').c_str());
    EXPECT_EQ(std::string(button.getText()), std::string(49, 'y'));

    KMButtonAndText longOne(kButtonRect, nullptr, 0, std::string(60, 'z').c_str(), 1, kBlackCColor, 12, 0, 0,
                            false, false, nullptr, "");
    EXPECT_EQ(std::string(longOne.getText()), std::string(49, 'z'));
}

TEST(ButtonTest, AButtonTextIsDrawnOffsetAndGreyWhileInactive)
{
    OffscreenFrame f(200, 100);
    auto* button = new KMButtonAndText(kButtonRect, nullptr, 0, "On", 2, CColor(200, 10, 10, 255), 10, 5, 0,
                                       false, false, nullptr, "");
    f.frame().addView(button);
    // Drawn straight into a recording context, once enabled and once disabled. The label's fill is
    // taken from the last path drawn.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        button->setEnabled(enabled);
        RecordingDrawContext context;
        button->draw(&context);
        const auto fills = context.callsOf("drawGraphicsPath");
        ASSERT_FALSE(fills.empty());
        const auto& text = fills.back();
        EXPECT_EQ(text.fillColor, enabled ? CColor(200, 10, 10, 255) : kGreyCColor);
        // Two characters of a 20-pixel font make a 20 × 14 path; the label rectangle starts 5 × 2
        // pixels in, the text box one more, centred in its halo (29, 25, 54, 44).
        EXPECT_EQ(text.pathTransform->transformed(CPoint(0, 0)), CPoint(31.5, 41.5));
    }
    // With this byte string as text, the button draws no path at all, which the check below
    // expects.
    button->setText("\xC3\xA9t\xC3\xA9");
    RecordingDrawContext context;
    button->draw(&context);
    EXPECT_TRUE(context.callsOf("drawGraphicsPath").empty());
}

}  // namespace
