/*
 * Tests the two MIDI output backends. The system backend is run where no MIDI service exists, with
 * its errors sent to a handler that collects them. The fake backend counts connections and records
 * each message that goes through. SetUp installs collectError before each system test and TearDown
 * removes it, so midiErrors holds only what the current test reported.
 */
#include "platform/midi/SystemMidiBackend.h"
#include "tests/support/TempFolder.h"
#include "tests/support/midi/FakeMidiBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qxtest::ScopedEnv;

namespace {

// Shared by every SystemMidi test and cleared in SetUp, so each test starts from an empty list.
std::vector<std::string> midiErrors;

void collectError(const char* message)
{
    midiErrors.emplace_back(message);
}

class SystemMidi : public testing::Test
{
protected:
    void SetUp() override
    {
        midiErrors.clear();
        setMidiErrorHandler(collectError);
    }
    void TearDown() override { setMidiErrorHandler(nullptr); }
};

TEST_F(SystemMidi, WithoutAnyMidiServiceThereAreNoDestinations)
{
    // No sequencer device on this kind of machine, and a JACK server name that nobody runs.
    ScopedEnv server("JACK_DEFAULT_SERVER", ("qxnobody" + std::to_string(getpid())).c_str());
    SystemMidiBackend backend;
    // Stderr is captured around open and send, so the test can require that a send with no
    // destinations prints nothing.
    testing::internal::CaptureStderr();
    const std::unique_ptr<MidiOutput> output = backend.open("QXC Client", "QXC Output");
    const unsigned char message[] = {0xF0, 0x7D, 0xF7};
    // send runs only when open returned an output; a null output counts as not sent, and the
    // ASSERT_NE below reports that case.
    const bool sent = output != nullptr && output->send(0, message, sizeof message);
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_NE(output, nullptr);
    // The skip comes after the capture has ended, because a machine with a sequencer device can
    // have real destinations.
    if (access("/dev/snd/seq", F_OK) == 0)
        GTEST_SKIP() << "this machine has an ALSA sequencer";
    EXPECT_EQ(output->destinationCount(), 0u);
    EXPECT_EQ(output->destinationName(0), "");
    EXPECT_FALSE(sent);
    EXPECT_EQ(printed, "");
}

TEST(FakeMidi, RecordsConnectionsAndMessages)
{
    FakeMidiBackend fake;
    fake.destinations = {"one", "two"};
    // Index 1 refuses, and index 2 lies past the two destinations, so only the send to destination
    // 0 succeeds and is recorded.
    fake.refusing = {1};
    {
        const std::unique_ptr<MidiOutput> output = fake.open("client", "port");
        EXPECT_EQ(fake.connectionsOpen, 1);
        const unsigned char byte = 0xFE;
        EXPECT_TRUE(output->send(0, &byte, 1));
        EXPECT_FALSE(output->send(1, &byte, 1));
        EXPECT_FALSE(output->send(2, &byte, 1));
        EXPECT_EQ(output->destinationName(1), "two");
    }
    // Leaving the scope destroys the output, which closes its connection; connectionsMade keeps
    // its count.
    EXPECT_EQ(fake.connectionsOpen, 0);
    EXPECT_EQ(fake.connectionsMade, 1);
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].destination, 0u);
    EXPECT_EQ(fake.lastClientName, "client");
}

}  // namespace
