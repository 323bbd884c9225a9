/*
 * Tests the broadcast of a restore SysEx message through a fake MIDI backend, how device
 * destinations are counted by name, how setup-change notifications trigger a recount, and how the
 * SysEx id is read from the environment. The fixture installs the fake backend before each test
 * and removes it and resets shared state afterwards. Its id member unsets QX_SYSEX_ID, so messages
 * use the default id.
 */
#include "device/connection/SysExRestore.h"
#include "device/model/SharedState.h"
#include "device/settings/KM_SysEx_Id.h"
#include "tests/support/TempFolder.h"
#include "tests/support/midi/FakeMidiBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using qxtest::ScopedEnv;
using qxtest::TempFolder;

namespace {

using Bytes = std::vector<unsigned char>;

// Framed by F0 and F7 as a SysEx message; bytes 1 to 3 hold the id, as restoreMessage shows below,
// so this is the message under the default id.
const Bytes restore = {0xF0, 0x00, 0x7F, 0x4B, 0x00, 0x00, 0x65, 0x00, 0x00, 0xF7};

class SysExRestore : public testing::Test
{
protected:
    void SetUp() override { setMidiBackend(&midi); }
    void TearDown() override
    {
        setMidiBackend(nullptr);
        resetSharedState();
    }

    // Unsets the variable for the fixture's lifetime, so each test starts from the default id.
    ScopedEnv id{"QX_SYSEX_ID", nullptr};
    FakeMidiBackend midi;
};

TEST_F(SysExRestore, SendsToEveryDestinationAndCountsOnlyDevices)
{
    midi.destinations = {"Quexo RED:Quexo RED MIDI 1 24:0", "Synth:in", "Quexo BLUE"};
    // Two of the three names follow the device name rule, and counting them opens no connection.
    EXPECT_EQ(getNumQXMIDIDevices(), 2);
    EXPECT_EQ(midi.connectionsOpen, 0);

    const int before = midi.connectionsMade;
    // The message goes to all three destinations, including the one that is not a device.
    restoreHIDDevices();
    ASSERT_EQ(midi.sent.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(midi.sent[i].destination, i);
        EXPECT_EQ(midi.sent[i].data, restore);
    }
    EXPECT_EQ(midi.lastClientName, "QXC Client");
    EXPECT_EQ(midi.lastPortName, "QXC Output");
    EXPECT_EQ(midi.connectionsMade - before, 1) << "one connection serves the whole broadcast";
    EXPECT_EQ(midi.connectionsOpen, 0) << "and is closed after it";
}

TEST_F(SysExRestore, ARefusingDestinationDoesNotStopTheBroadcast)
{
    midi.destinations = {"a", "b", "c"};
    // Destination 0 refuses, yet 1 and 2 still receive the message.
    midi.refusing = {0};
    restoreHIDDevices();
    ASSERT_EQ(midi.sent.size(), 2u);
    EXPECT_EQ(midi.sent[0].destination, 1u);
    EXPECT_EQ(midi.sent[1].destination, 2u);
}

TEST_F(SysExRestore, NoDestinationsIsNoError)
{
    EXPECT_EQ(getNumQXMIDIDevices(), 0);
    restoreHIDDevices();
    EXPECT_TRUE(midi.sent.empty());
    EXPECT_EQ(midi.connectionsOpen, 0);
}

TEST_F(SysExRestore, SendingNeedsADestinationAndAnOpenPort)
{
    midi.destinations = {"a"};
    const unsigned char clock = 0xF8;
    // With no port open outside a broadcast, none of these sends goes out, and neither does a null
    // list.
    sendBytes(&clock, 1, 1);
    MIDIPacketList list;
    list.packets.push_back({0, {0xF8}});
    sendPacketList(&list, 1);
    sendBytes(&clock, 1, 0);
    sendPacketList(&list, 0);
    sendPacketList(nullptr, 1);
    EXPECT_TRUE(midi.sent.empty());
}

TEST_F(SysExRestore, SetupChangesRecount)
{
    midi.destinations = {"Quexo GREEN", "Quexo WHITE", "Quexo YELLOW", "Quexo X"};
    MIDINotification other{2};
    // Other notifications, and a null one, leave the count untouched.
    MIDI_Notify(&other, nullptr);
    MIDI_Notify(nullptr, nullptr);
    EXPECT_EQ(numQXMIDIDevicesAvailable, 0);
    MIDINotification changed{kMIDIMsgSetupChanged};
    MIDI_Notify(&changed, nullptr);
    // Three of the four names count; the one with X after the prefix does not.
    EXPECT_EQ(numQXMIDIDevicesAvailable, 3);
}

TEST(QuexoDeviceName, NeedsThePrefixAndAColourLetter)
{
    struct Case
    {
        const char* name;
        bool device;
    };
    const Case cases[] = {
        {"Quexo R", true},   {"Quexo BLUE MIDI 1", true}, {"Quexo Y", true},  {"Quexo G", true},
        {"Quexo W", true},   {"Quexo X", false},          {"Quexo r", false}, {"Quexo ", false},
        {"Quexo", false},    {"QuexoR", false},           {"quexo R", false}, {"", false},
        {" Quexo R", false}, {"a2j:Quexo R", false},
    };
    // The prefix must open the name with exactly that case, followed by an uppercase colour
    // letter: R, B, Y, G or W.
    for (const Case& c : cases)
        EXPECT_EQ(isQuexoDevice(c.name), c.device) << c.name;
    EXPECT_FALSE(isQuexoDevice(nullptr));
}

TEST(SysExId, DefaultUnlessTheEnvironmentHoldsAValidOne)
{
    struct Case
    {
        const char* value;
        KM_SysEx_Id::Id id;
    };
    const KM_SysEx_Id::Id fallback = KM_SysEx_Id::defaultId;
    const Case cases[] = {
        {nullptr, fallback},
        {"00 21 7f", {0x00, 0x21, 0x7F}},
        {"0A0b0C", {0x0A, 0x0B, 0x0C}},
        {"", fallback},
        {"00 21", fallback},
        {"00 21 7F 00", fallback},
        {"00 21 80", fallback},
        {"00 2G 7F", fallback},
        {"00-21-7F", fallback},
    };
    // Exactly three hex bytes, each at most 0x7F, spaced or run together and in either case, are
    // accepted; anything else falls back to the default.
    for (const Case& c : cases) {
        ScopedEnv env("QX_SYSEX_ID", c.value);
        EXPECT_EQ(KM_SysEx_Id::current(), c.id) << (c.value != nullptr ? c.value : "(unset)");
    }
    // restoreMessage places the three id bytes right after F0.
    const auto message = restoreMessage({0x01, 0x02, 0x03});
    EXPECT_EQ(Bytes(message.begin(), message.end()),
              (Bytes{0xF0, 0x01, 0x02, 0x03, 0x00, 0x00, 0x65, 0x00, 0x00, 0xF7}));
}

}  // namespace
