// The multi-value switch: its options and selection, the click cycle with what the listener hears,
// the tooltip text, help, and its name and dots.

#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/RecordingHelpView.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMTipMan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;

// A 100 × 30 switch at (10, 10); kInside lies within it.
const CRect kRect(10, 10, 110, 40);
const CPoint kInside(50, 25);

struct Listener : IControlListener
{
    void valueChanged(CControl* control) override
    {
        // Records the selected index together with the control's value, so a test sees both at
        // each report.
        auto* s = static_cast<KMMultiValueSwitch*>(control);
        heard.push_back({s->selected, control->getValue()});
        // With `closes` set the listener calls forget on the switch from inside its own report.
        if (closes)
            control->forget();
    }
    struct Heard
    {
        int32 selected;
        float value;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    bool closes = false;
};

// Option ids equal their indices, and at most the four names here are used; tips may be null.
KMMultiValueSwitch* makeSwitch(IControlListener* listener, int options, KMTipMan* tips = nullptr)
{
    auto* s = new KMMultiValueSwitch(kRect, listener, 0, 1, "Mode", tips);
    const char* names[] = {"Start", "Continue", "Stop", "Four"};
    for (int i = 0; i < options; ++i)
        s->addOption(names[i], nullptr, static_cast<unsigned char>(i));
    return s;
}

TEST(MultiValueSwitchTest, ClicksCycleThroughTheOptions)
{
    struct CycleCase
    {
        int options;
        int start;
        std::vector<Listener::Heard> heard;
    };
    // Since ids equal indices here, option 1 reads 1/255 and option 2 reads 2/255; a click on the
    // last option wraps to option 0, and a single option stays selected at each click.
    const CycleCase cases[] = {
        {3, 2, {{0, 0}}},
        {3, 0, {{1, 1 / 255.0f}, {2, 2 / 255.0f}, {0, 0}}},
        {1, 0, {{0, 0}, {0, 0}}},
        // Before the first option nothing is selected; a click stays there and reads 0.
        {0, -1, {{-1, 0}}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.options << " options from " << c.start);
        OffscreenFrame f(200, 100);
        Listener listener;
        KMMultiValueSwitch* s = makeSwitch(&listener, c.options);
        s->setSelected(c.start);
        f.frame().addView(s);
        // One click for each report that is expected.
        for (std::size_t i = 0; i < c.heard.size(); ++i)
            f.click(kInside);
        EXPECT_EQ(listener.heard, c.heard);
    }
}

TEST(MultiValueSwitchTest, OptionsAndTheSelection)
{
    // Built on the stack without a frame or listener; no option is selected at first.
    KMMultiValueSwitch s(kRect, nullptr, 0, 1, "", nullptr);
    EXPECT_EQ(s.selected, -1);
    s.addOption("One", nullptr, 1);
    s.addOption("Two", nullptr, 1);
    s.setSelected(1);
    // Adding an option resets the selection of 1 to option 0.
    s.addOption("Three", nullptr, 5);
    // Adding always goes back to the first option.
    EXPECT_EQ(s.selected, 0);

    // An index past the end is clamped to the last option, 2.
    s.setSelected(7);
    EXPECT_EQ(s.selected, 2);
    // Any negative index means none.
    s.setSelected(-5);
    EXPECT_EQ(s.selected, -1);

    // The first option other than the selected one with the id.
    s.setSelected(0);
    // From option 0, id 1 selects option 1; asked again from option 1 it goes back to option 0,
    // the first other option with that id.
    s.setSelectedByID(1);
    EXPECT_EQ(s.selected, 1);
    s.setSelectedByID(1);
    EXPECT_EQ(s.selected, 0);
    s.setSelected(2);
    // Option 2 is the only one with id 5 and is already selected, so nothing changes; an id no
    // option has changes nothing either.
    s.setSelectedByID(5);
    EXPECT_EQ(s.selected, 2);
    s.setSelectedByID(9);
    EXPECT_EQ(s.selected, 2);

    // A ninth option is refused; names and texts are cut to their slots.
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(s.addOption(std::string(40, 'n').c_str(), std::string(80, 't').c_str(), 0), i + 1);
    // A ninth call leaves the count at 8 and returns it.
    EXPECT_EQ(s.addOption("Nine", nullptr, 0), 8);
    EXPECT_EQ(s.getNumOptions(), 8);
    // The 40-character name comes back cut to 31 characters, and the 80-character text to 63.
    EXPECT_EQ(std::string(s.getOptionName(7)), std::string(31, 'n'));
    s.setSelected(7);
    EXPECT_EQ(std::string(s.getTipText()), std::string(63, 't'));
}

TEST(MultiValueSwitchTest, TheSelectedOptionsTipTextBecomesTheTooltip)
{
    OffscreenFrame f(200, 100);
    // The tip view is added to the frame after the switch.
    auto* tips = new KMTipMan(CRect(0, 0, 1, 1), 1);
    auto* s = new KMMultiValueSwitch(kRect, nullptr, 0, 1, "Polarity", tips);
    f.frame().addView(s);
    f.frame().addView(tips);
    s->addOption("A", nullptr, 0);
    s->addOption("B", "Reversed", 0);
    s->addOption("C", nullptr, 0);
    // Six small moves inside the switch bring up its tooltip, which reads "Off" before any click.
    for (int i = 0; i < 6; ++i)
        f.mouseMove(CPoint(kInside.x + i, kInside.y));
    EXPECT_STREQ(tips->getText(), "Off");
    // The click moves the selection to B, whose text "Reversed" becomes the tip text.
    f.click(kInside);
    EXPECT_STREQ(s->getTipText(), "Reversed");
    // An option without a text leaves the last one.
    f.click(kInside);
    EXPECT_EQ(s->selected, 2);
    EXPECT_STREQ(s->getTipText(), "Reversed");
}

TEST(MultiValueSwitchTest, RightClicksGoToHelpOnlyWithHelpData)
{
    OffscreenFrame f(200, 100);
    qxtest::RecordingHelpView help;
    f.frame().setHelpView(&help);
    Listener listener;
    KMMultiValueSwitch* s = makeSwitch(&listener, 3);
    f.frame().addView(s);
    CPoint where = kInside;
    // A right click is handled but, without a manual page, calls no help and leaves the selection
    // at 0.
    EXPECT_EQ(s->onMouseDown(where, kRButton), kMouseEventHandled);
    EXPECT_TRUE(help.calls.empty());
    EXPECT_EQ(s->selected, 0);
    // With a manual page set the same right click reaches the help view once, and the listener
    // still hears nothing.
    s->manualPage = 4;
    EXPECT_EQ(s->onMouseDown(where, kRButton), kMouseEventHandled);
    EXPECT_EQ(help.calls.size(), 1u);
    EXPECT_TRUE(listener.heard.empty());
    // The help view is detached before the local one goes out of scope.
    f.frame().setHelpView(nullptr);
}

TEST(MultiValueSwitchTest, AListenerMayCloseTheSwitch)
{
    Listener listener;
    listener.closes = true;
    KMMultiValueSwitch* s = makeSwitch(&listener, 2);
    s->listenerMayClose = true;
    CPoint where = kInside;
    // Called directly on the switch, outside any frame; with listenerMayClose the press ends its
    // event stream, and the one report is option 1.
    EXPECT_EQ(s->onMouseDown(where, kLButton), kMouseMoveEventHandledButDontNeedMoreEvents);
    EXPECT_EQ(listener.heard, (std::vector<Listener::Heard>{{1, 1 / 255.0f}}));
}

TEST(MultiValueSwitchTest, TheNameAndTheDotsAreDrawn)
{
    // Two options draw no dots; three and four draw one dot per option.
    for (const int options : {2, 3, 4}) {
        SCOPED_TRACE(options);
        OffscreenFrame f(200, 100);
        KMMultiValueSwitch* s = makeSwitch(nullptr, options);
        f.frame().addView(s);
        s->setSelected(1);
        RecordingDrawContext context;
        // With option 1 selected the name "Continue" fills the whole view in 9-point white at
        // alpha 178.
        s->draw(&context);
        const auto names = context.callsOf("drawString");
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].text, "Continue");
        EXPECT_EQ(names[0].rect, kRect);
        EXPECT_EQ(names[0].fontSize, 9);
        EXPECT_EQ(names[0].fontColor, CColor(255, 255, 255, 178));
        const auto dots = context.callsOf("drawEllipse");
        ASSERT_EQ(dots.size(), options < 3 ? 0u : static_cast<std::size_t>(options));
        for (std::size_t i = 0; i < dots.size(); ++i)
            EXPECT_EQ(dots[i].fillColor.alpha, i == 1 ? 127 : 51) << i;
        if (dots.empty())
            continue;
        // Squares in the bottom 15 % of the inner 70 × 80 %, one per cell.
        const double cell = 70.0 / options;
        EXPECT_NEAR(dots[0].rect.left, 25 + 0.1 * cell, 1e-9);
        EXPECT_NEAR(dots[1].rect.left - dots[0].rect.left, cell, 1e-9);
        EXPECT_NEAR(dots[0].rect.top, 37 - 0.9 * 3.6, 1e-9);
        EXPECT_NEAR(dots[0].rect.getHeight(), dots[0].rect.getWidth(), 1e-9);
    }
}

TEST(MultiValueSwitchTest, NoNameIsDrawnWithoutASelection)
{
    OffscreenFrame f(200, 100);
    KMMultiValueSwitch* s = makeSwitch(nullptr, 3);
    f.frame().addView(s);
    // A negative index leaves no selection; the name is skipped while all three dots are still
    // drawn.
    s->setSelected(-3);
    RecordingDrawContext context;
    s->draw(&context);
    EXPECT_TRUE(context.callsOf("drawString").empty());
    EXPECT_EQ(context.callsOf("drawEllipse").size(), 3u);
}

}  // namespace
