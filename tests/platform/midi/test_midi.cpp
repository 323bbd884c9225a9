#include "platform/midi/FakeMidiBackend.h"
#include "platform/midi/SystemMidiBackend.h"
#include "tests/support/JackServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qxtest::ScopedEnv;

namespace {

std::vector<std::string> midiErrors;

void collectError(const char* message)
{
    midiErrors.emplace_back(message);
}

size_t listed(const MidiOutput& output, const std::string& name)
{
    for (size_t i = 0; i < output.destinationCount(); ++i) {
        if (output.destinationName(i) == name)
            return i;
    }
    return output.destinationCount();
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
    testing::internal::CaptureStderr();
    const std::unique_ptr<MidiOutput> output = backend.open("QXC Client", "QXC Output");
    const unsigned char message[] = {0xF0, 0x7D, 0xF7};
    const bool sent = output != nullptr && output->send(0, message, sizeof message);
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_NE(output, nullptr);
    if (access("/dev/snd/seq", F_OK) == 0)
        GTEST_SKIP() << "this machine has an ALSA sequencer";
    EXPECT_EQ(output->destinationCount(), 0u);
    EXPECT_EQ(output->destinationName(0), "");
    EXPECT_FALSE(sent);
    EXPECT_EQ(printed, "");
}

TEST_F(SystemMidi, SendsToAJackMidiInput)
{
    qxtest::JackServer server;
    if (!server.ready())
        GTEST_SKIP() << "no JACK server could be started (is jackd installed?)";
    qxtest::JackMidiReceiver receiver("qxreceiver");
    ASSERT_TRUE(receiver.connected());

    SystemMidiBackend backend;
    std::unique_ptr<MidiOutput> output;
    size_t index = 0;
    // A server under load may turn a client away for a moment: try again for a few seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        output = backend.open("QXC Client", "QXC Output");
        index = listed(*output, receiver.portName());
    } while (index == output->destinationCount() && std::chrono::steady_clock::now() < deadline);
    ASSERT_LT(index, output->destinationCount()) << "the receiver is listed";
    const std::vector<unsigned char> message = {0xF0, 0x00, 0x7F, 0x4B, 0x01, 0x02, 0xF7};
    EXPECT_TRUE(output->send(index, message.data(), message.size()));
    EXPECT_EQ(receiver.await(message.size()), message);
    EXPECT_FALSE(output->send(output->destinationCount(), message.data(), message.size()));
    EXPECT_TRUE(midiErrors.empty()) << midiErrors.front();
}

TEST(FakeMidi, RecordsConnectionsAndMessages)
{
    FakeMidiBackend fake;
    fake.destinations = {"one", "two"};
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
    EXPECT_EQ(fake.connectionsOpen, 0);
    EXPECT_EQ(fake.connectionsMade, 1);
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].destination, 0u);
    EXPECT_EQ(fake.lastClientName, "client");
}

} // namespace
