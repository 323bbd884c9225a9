#include "device/connection/SysExRestore.h"
#include "platform/midi/SystemMidiBackend.h"
#include "tests/support/Await.h"
#include "tests/support/JackServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qxtest::ScopedEnv;
using qxtest::TempFolder;

namespace {

using Bytes = std::vector<unsigned char>;

size_t listed(const MidiOutput& output, const std::string& name)
{
    for (size_t i = 0; i < output.destinationCount(); ++i) {
        if (output.destinationName(i) == name)
            return i;
    }
    return output.destinationCount();
}

// One test, so the suite runs one JACK server at a time: libjack's shared registry lets a client
// of one server fail now and then while another server starts or stops.
TEST(MidiJack, MessagesReachAJackMidiInput)
{
    TempFolder home;
    ScopedEnv homeEnv("HOME", home.path().c_str());
    ScopedEnv id("QX_SYSEX_ID", nullptr);
    qxtest::JackServer server;
    if (!server.ready())
        GTEST_SKIP() << "no JACK server could be started (is jackd installed?)";
    // Named like a device, so the count shows when the server lists it.
    qxtest::JackMidiReceiver receiver("Quexo RED");
    ASSERT_TRUE(receiver.connected());

    SystemMidiBackend backend;
    std::unique_ptr<MidiOutput> output;
    size_t index = 0;
    // A server under load may turn a client away for a moment: try again for a few seconds.
    qxtest::awaitUntil([&] {
        output = backend.open("QXC Client", "QXC Output");
        index = listed(*output, receiver.portName());
        return index < output->destinationCount();
    });
    ASSERT_LT(index, output->destinationCount()) << "the receiver is listed";
    const Bytes probe = {0xF0, 0x7D, 0x01, 0x02, 0xF7};
    EXPECT_TRUE(output->send(index, probe.data(), probe.size()));
    EXPECT_FALSE(output->send(output->destinationCount(), probe.data(), probe.size()));
    output.reset();
    EXPECT_EQ(receiver.await(probe.size()), probe);

    EXPECT_EQ(getNumQXMIDIDevices(), 1);
    restoreHIDDevices();
    Bytes expected = probe;
    const auto restore = restoreMessage(KM_SysEx_Id::defaultId);
    expected.insert(expected.end(), restore.begin(), restore.end());
    EXPECT_EQ(receiver.await(expected.size()), expected);
}

}  // namespace
