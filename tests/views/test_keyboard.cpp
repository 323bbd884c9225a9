// The key-assignment icon and keyboard: which layers a map lights, and the keyboard driven by
// clicks on its caps, with every send caught at the device link's model hook.

#include "artwork/drawings/SVGPathView.h"
#include "device/link/DeviceSends.h"
#include "device/model/SharedState.h"
#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "views/KeyboardIcon.h"
#include "views/KeyboardView.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Tests KeyboardIcon::litLayers and a KeyboardView that is driven by clicks on its caps in an
// offscreen frame. setCommandModelHook sends every command through recordSend, which stores the
// command, the raw four bytes of the float value, the index and the sub value in the global
// `sends`; SetUp clears that list and installs the hook, and TearDown removes the hook again. The
// fixture places six KeyboardIcons below the keyboard, one per slot, and hands them to the
// keyboard. `open` sets a map for a slot, renders, and requires that the caps are built before
// anything is pressed.
struct Send
{
    unsigned char cmd;
    std::array<std::uint8_t, 4> bytes;
    int index;
    unsigned char sub;
};

// recordSend is a plain function with no state of its own, so the record lives at namespace scope
// and SetUp empties it for each test.
std::vector<Send> sends;

void recordSend(unsigned char cmd, float value, int index, unsigned char sub)
{
    Send s{cmd, {}, index, sub};
    // Copying the float's bytes keeps its exact bit pattern, so the key-map bytes can be compared
    // one by one, including patterns that form denormals.
    std::memcpy(s.bytes.data(), &value, sizeof value);
    sends.push_back(s);
}

TEST(KeyboardIconTest, AMapLightsItsKeyAndModifierLayers)
{
    struct Case
    {
        SingleKeyMap map;
        std::vector<std::string> layers;
    };
    // Each map is written as {byte 0, modifiers, key, byte 3}. Keys 0, 3, 50 and 100 light no key
    // layer, while keys 4 and 99 light "k4" and "k99". The modifier layers are not named after
    // their bits: 0x04 lights "m2" and 0x02 lights "m4". The expected order matters because the
    // vectors are compared element by element.
    const Case cases[] = {
        {{0, 0, 0, 0}, {}},
        {{0, 0, 50, 0}, {}},
        {{0, 0x04, 50, 0}, {"m2"}},
        {{0, 0x05, 4, 0}, {"k4", "m1", "m2"}},
        {{0, 0x02, 99, 0}, {"k99", "m4"}},
        {{0, 0xF0, 100, 0}, {"m10", "m40", "m20", "m80"}},
        {{0, 0, 3, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyboardIcon::litLayers(c.map), c.layers) << int(c.map.key) << " " << int(c.map.modifiers);
}

class NoListener : public IControlListener
{
public:
    void valueChanged(CControl*) override {}
};

class KeyboardViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sends.clear();
        setCommandModelHook(&recordSend);
        // The index of every send is checked as 1 below.
        qxuf.curJack = 1;
        for (int slot = 0; slot < 6; ++slot) {
            // Icons are 60 by 20 and spaced 70 pixels apart below the 220-high keyboard, with tags
            // counting up from "kbi0".
            icons[static_cast<std::size_t>(slot)] = new KeyboardIcon(
                CRect(0, 230, 60, 250).offset(slot * 70, 0), &owner, makeTag("kbi0") + slot, 1, &catalogue);
            screen.frame().addView(icons[static_cast<std::size_t>(slot)]);
        }
        keyboard = new KeyboardView(CRect(0, 0, 650, 220), &owner, 1);
        keyboard->setCatalogue(&catalogue);
        // The keyboard gets all six icons, so a send can update the icon of its own slot and leave
        // the others alone.
        keyboard->setIcons(icons);
        screen.frame().addView(keyboard);
    }
    void TearDown() override { setCommandModelHook(nullptr); }

    void open(SingleKeyMap map, int slot)
    {
        keyboard->setKeyMap(map, slot);
        screen.renderAll();
        // A fatal assertion inside a helper only returns from the helper, so the calling test
        // carries on after a failure.
        ASSERT_TRUE(keyboard->isBuilt());
    }
    // Dereferenced without a check: the tag must name an existing cap.
    CControl& button(const char* tag) { return *keyboard->findButton(makeTag(tag)); }
    void press(const char* tag) { screen.click(button(tag).getViewSize().getCenter()); }
    // A cap counts as lit when its value is above one half.
    bool lit(const char* tag) { return button(tag).getValue() > 0.5f; }

    OffscreenFrame screen{700, 260};
    SVGPathView catalogue{CRect(0, 0, 1, 1), 1.0f};
    NoListener owner;
    std::array<KeyboardIcon*, 6> icons{};
    KeyboardView* keyboard = nullptr;
};

TEST_F(KeyboardViewTest, BuildsEveryCapOverItsLayerWithItsCaptions)
{
    open({}, 0);
    int caps = 0;
    for (CView* child : keyboard->getChildren())
        caps += dynamic_cast<KeyboardButton*>(child) ? 1 : 0;
    // Only KeyboardButton children are counted, so any other child views do not affect the total.
    EXPECT_EQ(caps, KeyboardView::kKeyButtons);
    // There is no cap for usage 50, while "ckbd" is a child that can still be found by tag.
    EXPECT_EQ(keyboard->findButton(makeTag("k50")), nullptr);
    ASSERT_NE(keyboard->findButton(makeTag("ckbd")), nullptr);

    const auto& five = dynamic_cast<KeyboardButton&>(button("k93"));
    EXPECT_STREQ(five.getText(), "5");
    EXPECT_STREQ(five.getSecondCaption(), "");
    const auto& bar = dynamic_cast<KeyboardButton&>(button("k49"));
    EXPECT_STREQ(bar.getText(), "|");
    // A cap can carry a second caption; for "k93" it is empty.
    EXPECT_STREQ(bar.getSecondCaption(), "\\");
    EXPECT_STREQ(dynamic_cast<KeyboardButton&>(button("m9")).getText(), "Meta");
    // The modifiers carry the names of this system's keys.
    for (const char* alt : {"m8", "m80"})
        EXPECT_STREQ(dynamic_cast<KeyboardButton&>(button(alt)).getText(), "Alt");
    for (const char* super : {"m4", "m40"})
        EXPECT_STREQ(dynamic_cast<KeyboardButton&>(button(super)).getText(), "Super");
    EXPECT_FALSE(button("k4").getViewSize().isEmpty());
}

TEST_F(KeyboardViewTest, ShiftAOnSlotTwoSendsTheRawBytesAndShowsOnTheIcon)
{
    // Byte 3 zero makes the pattern a denormal float: it must arrive untouched.
    open({0xA0, 0, 0, 0}, 2);
    // The key press sends once, and the modifier press sends a second time with both the key and
    // the modifier set.
    press("k4");
    press("m2");
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[1].cmd, 37);
    EXPECT_EQ(sends[1].sub, 2);
    EXPECT_EQ(sends[1].index, 1);
    // Byte 0 (0xA0) passes through unchanged, the modifier byte becomes 0x04 and the key byte 4.
    EXPECT_EQ(sends[1].bytes, (std::array<std::uint8_t, 4>{0xA0, 0x04, 0x04, 0x00}));
    EXPECT_EQ(icons[2]->getKeyMap(), (SingleKeyMap{0xA0, 0x04, 0x04, 0x00}));
    // Icons of other slots keep their empty map.
    EXPECT_EQ(icons[0]->getKeyMap(), SingleKeyMap{});
}

TEST_F(KeyboardViewTest, OneKeyIsLitAtATime)
{
    open({0, 0, 4, 0}, 0);
    ASSERT_TRUE(lit("k4"));
    // The new key replaces the old one in a single send and moves the light with it.
    press("k5");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].bytes[2], 5);
    EXPECT_FALSE(lit("k4"));
    EXPECT_TRUE(lit("k5"));

    // Pressing the lit key again clears the key to 0.
    press("k5");
    EXPECT_EQ(sends.back().bytes[2], 0);
    EXPECT_EQ(keyboard->getKeyMap().key, 0);
}

TEST_F(KeyboardViewTest, MetaResendsTheMapUnchanged)
{
    // Modifier byte 0x11 lights "m1" and "m10", which are checked after the resend.
    open({0, 0x11, 30, 0}, 1);
    press("m9");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].bytes, (std::array<std::uint8_t, 4>{0, 0x11, 30, 0}));
    EXPECT_TRUE(lit("m1"));
    EXPECT_TRUE(lit("m10"));
    EXPECT_FALSE(lit("m2"));
}

TEST_F(KeyboardViewTest, KeysTheKeyboardLacksLightNothing)
{
    // Usage 0, usages without a cap, and 255 must leave every cap off.
    for (int usage : {0, 3, 50, 100, 255}) {
        open({0, 0, static_cast<std::uint8_t>(usage), 0}, 0);
        for (CView* child : keyboard->getChildren()) {
            if (auto* cap = dynamic_cast<KeyboardButton*>(child)) {
                EXPECT_FALSE(cap->isOn()) << usage << " " << cap->getText();
            }
        }
    }
}

TEST_F(KeyboardViewTest, EachSlotHasItsCommandAndNoneBeyond)
{
    // Slots 0 to 3 use commands 35 to 38 with the slot as sub; slots 4 and 5 use command 35 again
    // with sub 4 and 5.
    const std::pair<int, int> commands[] = {{35, 0}, {36, 1}, {37, 2}, {38, 3}, {35, 4}, {35, 5}};
    for (int slot = 0; slot < 6; ++slot) {
        sends.clear();
        open({}, slot);
        press("k4");
        ASSERT_EQ(sends.size(), 1u) << slot;
        EXPECT_EQ(sends[0].cmd, commands[slot].first) << slot;
        EXPECT_EQ(sends[0].sub, commands[slot].second) << slot;
    }
    // Slots outside 0 to 5 send nothing when a cap is pressed.
    for (int slot : {-1, 6}) {
        sends.clear();
        open({}, slot);
        press("k4");
        EXPECT_TRUE(sends.empty()) << slot;
    }
}

}  // namespace
