/*
 * Tests how command reports are built and sent, and the 7-bit SysEx packing. The builders are
 * pure: each gives a fixed 64-byte report with a command byte, a device index byte, a sub byte and
 * a payload from byte 4, and the tests check these byte by byte. The sending tests use
 * CommandSends, whose three virtual devices record every output report, so takeOutputReports shows
 * what reached which device. The command model hook is a process-wide function pointer; recordHook
 * appends each call to the global hookCalls, and TearDown clears the hook so one test's recorder
 * never fires in the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "device/link/DeviceSends.h"
#include "tests/device/VirtualPlatform.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the whole report, kSize bytes. It compares equal to a 64-byte vector, so comparisons
// cover the zero padding too.
Bytes bytesOf(const packetBuf& r)
{
    return Bytes(r.data, r.data + packetBuf::kSize);
}
// Copies only the first n bytes, for checks where the bytes after a report's leading fields are
// not asserted.
Bytes firstBytes(const packetBuf& r, int n)
{
    return Bytes(r.data, r.data + n);
}

// The HID platform over three plain virtual devices that record what they receive.
class CommandSends : public ::testing::Test
{
protected:
    // Plugs three devices with the same ids and rescans, so the platform opens them and
    // qxuf.numDevices becomes 3. The tests address the devices by their plug order, 0 to 2.
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            devices.push_back(platform.backend->plug(0x0470, 0x201));
        platform.rescan();
    }
    // The hook outlives the test unless it is cleared here.
    void TearDown() override { setCommandModelHook(nullptr); }

    // Built before SetUp runs, so a fresh virtual back end is already in the platform singleton;
    // its destructor puts an empty back end back after TearDown.
    VirtualPlatform platform;
    std::vector<std::shared_ptr<VirtualHidDevice>> devices;
};

// One call of the command model hook, with the fields in the hook's argument order.
struct HookCall
{
    unsigned char cmd;
    float value;
    int index;
    unsigned char sub;
};
// Global because the hook is a plain function pointer that takes no context; each test that
// installs recordHook clears it first.
std::vector<HookCall> hookCalls;
void recordHook(unsigned char cmd, float value, int index, unsigned char sub)
{
    hookCalls.push_back({cmd, value, index, sub});
}

TEST(CommandReports, GoldenBytesOfTheCommonReport)
{
    const float value = 2.0f / 127.0f;
    std::uint8_t le[4];
    std::memcpy(le, &value, 4);  // the host is little-endian, as the report
    Bytes want(64, 0);
    // Byte 0 is the command code (76 = 0x4C), byte 1 the index 2, byte 2 the sub 0, byte 3 is 1,
    // and bytes 4 to 7 hold the float. All later bytes stay zero.
    want[0] = 0x4C;
    want[1] = 0x02;
    want[2] = 0x00;
    want[3] = 0x01;
    std::memcpy(&want[4], le, 4);
    EXPECT_EQ(bytesOf(buildCommandReport(76, value, 2, 0)), want);

    // The index keeps its low 8 bits; the value is plain IEEE-754.
    const packetBuf r = buildCommandReport(QX_CmdReboot, 1.0f, 0x1FF, 1);
    EXPECT_EQ(r[0], 224);
    EXPECT_EQ(r[1], 0xFF);
    EXPECT_EQ(r[2], 1);
    // 1.0f is 0x3F800000, so its little-endian bytes are 00 00 80 3F.
    EXPECT_EQ(Bytes(r.data + 4, r.data + 8), (Bytes{0x00, 0x00, 0x80, 0x3F}));
}

TEST(CommandReports, ScalesAndTheirInverse)
{
    // Each scale maps an integer into a float, and scaledInteger with the matching maximum gives
    // it back unchanged: 57 through midiValue and back with 127 is 57.
    EXPECT_EQ(scaledInteger(midiValue(57), 127), 57);
    EXPECT_EQ(scaledInteger(channelValue(15), 16), 15);
    EXPECT_EQ(scaledInteger(wordValue(40000), 65535), 40000);
    EXPECT_EQ(scaledInteger(byteValue(200), 255), 200);
    // Out-of-range floats saturate. 2.0 with maximum 127 gives 127. A huge value or infinity gives
    // the maximum, and a negative value or NaN gives 0.
    EXPECT_EQ(scaledInteger(2.0f, 127), 127);
    EXPECT_EQ(scaledInteger(1e30f, 65535), 65535);
    EXPECT_EQ(scaledInteger(std::numeric_limits<float>::infinity(), 16), 16);
    EXPECT_EQ(scaledInteger(-1.0f, 127), 0);
    EXPECT_EQ(scaledInteger(std::numeric_limits<float>::quiet_NaN(), 127), 0);
}

TEST(CommandReports, KeyMapsTravelAsRawBytes)
{
    // The modifier flags LeftCtrl|LeftShift must come out as 0x05. The four map fields go
    // unchanged to bytes 4 to 7.
    const SingleKeyMap key{0x11, SingleKeyMap::LeftCtrl | SingleKeyMap::LeftShift, 0x04, 0xFF};
    const struct
    {
        int slot;
        std::uint8_t cmd;
    } cases[] = {{0, 35}, {1, 36}, {2, 37}, {3, 38}, {4, 35}, {5, 35}};
    for (const auto& c : cases) {
        const packetBuf r = buildKeyMapReport(2, c.slot, key);
        EXPECT_EQ(r[0], c.cmd) << c.slot;
        EXPECT_EQ(r[1], 2);
        EXPECT_EQ(r[2], c.slot);
        EXPECT_EQ(r[3], 1);
        EXPECT_EQ(Bytes(r.data + 4, r.data + 8), (Bytes{0x11, 0x05, 0x04, 0xFF})) << c.slot;
        EXPECT_EQ(Bytes(r.data + 8, r.data + 64), Bytes(56, 0));
    }
}

TEST(CommandReports, RecordReportsCarryTheirRecordAtByteFour)
{
    PedalMem3 m;
    m.channel1 = 3;
    m.max2 = 0xABCD;
    const packetBuf mode = buildModeRecordReport(1, 2, m);
    EXPECT_EQ(Bytes(mode.data, mode.data + 4), (Bytes{0x80, 1, 2, 0}));  // the host puts the row in byte 2
    // channel1 lands at byte 5, the record's second byte. max2 is stored little-endian at record
    // offset 14, so 0xABCD gives CD then AB.
    EXPECT_EQ(mode[5], 3);
    EXPECT_EQ(mode[4 + 14], 0xCD);
    EXPECT_EQ(mode[4 + 15], 0xAB);
    // Bytes from 52 on stay zero.
    EXPECT_EQ(Bytes(mode.data + 52, mode.data + 64), Bytes(12, 0));

    const unsigned char text[14] = {0x43, 0x10, 0x4C, 0, 0, 0x7E, 0, 1, 2, 3, 4, 5, 6, 7};
    const packetBuf sysex = buildSysExTextReport(3, 2, text, 14);
    // Only 11 of the 14 text bytes are copied, and byte 3 holds that count. text[10] = 4 lands at
    // byte 4 + 10 = 14.
    EXPECT_EQ(Bytes(sysex.data, sysex.data + 4), (Bytes{0x7B, 3, 2, 11}));
    EXPECT_EQ(sysex[14], 4);
    EXPECT_EQ(sysex[15], 0);  // the 12th byte is not sent

    const unsigned char values[4] = {9, 8, 7, 6};
    // The four controller values follow the header at bytes 4 to 7, and byte 8 stays zero.
    EXPECT_EQ(firstBytes(buildControllerValuesReport(2, values), 9), (Bytes{0x84, 2, 0, 0, 9, 8, 7, 6, 0}));

    const QXIO_ROUTING routing = defaultRouting(8);
    const packetBuf block = buildRoutingReport(routing);
    EXPECT_EQ(block[0], 0x86);
    EXPECT_EQ(block[4], 31);
    EXPECT_EQ(block[5], 47);
    EXPECT_EQ(block[4 + 28], 0xFF);
    EXPECT_EQ(block[4 + 51], 0x7F);
    // The routing record fills bytes from 4 up to byte 55, and byte 56 stays zero.
    EXPECT_EQ(block[56], 0);

    ExpDevMem header;
    header.sendToTransformer = 0x21;
    header.channelSettings = 0x5A;
    // The header's sendToTransformer and channelSettings go to bytes 4 and 5, with the index and
    // sub bytes zero.
    EXPECT_EQ(firstBytes(buildHeaderSettingsReport(header), 7), (Bytes{0x89, 0, 0, 0, 0x21, 0x5A, 0}));

    const JackHead head{0, 1, QX_HiHatPedal, 0, 2, 1, JackHead::SwapButtons, 0};
    // The eight head fields are copied in declaration order to bytes 4 to 11, and device 3 goes to
    // byte 1. The test fixes QX_HiHatPedal as 2 and SwapButtons as 4.
    EXPECT_EQ(firstBytes(buildInputHeadReport(3, head), 13),
              (Bytes{0x8E, 3, 0, 0, 0, 1, 2, 0, 2, 1, 4, 0, 0}));

    Transformation slots[3];
    slots[1].flags = 0x80;
    const packetBuf transformers = buildTransformersReport(slots);
    EXPECT_EQ(transformers[0], 0x91);
    // Three 8-byte slots fill bytes 4 to 27. Slot 1's flags, at offset 3 of its slot, land at byte
    // 15. A default slot 2 has 0x7F in its last byte, 27, and bytes 28 to 63 stay zero.
    EXPECT_EQ(transformers[4 + 8 + 3], 0x80);
    EXPECT_EQ(transformers[4 + 23], 0x7F);
    EXPECT_EQ(Bytes(transformers.data + 28, transformers.data + 64), Bytes(36, 0));
}

TEST_F(CommandSends, BroadcastGoesToEveryOpenDeviceAndNegativeToNone)
{
    // A broadcast sends the same report to each open device, and the index byte carries 0, not
    // kAllDevices.
    sendToVORC(QX_CmdSynchronise, 0.0f, kAllDevices, 0, true, 0);
    const Bytes want = bytesOf(buildCommandReport(QX_CmdSynchronise, 0.0f, 0, 0));
    for (auto& d : devices) {
        const auto got = d->takeOutputReports();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], want);
    }
    // A negative index, or 7 when only three devices are open, sends nothing.
    sendToVORC(QX_CmdSynchronise, 0.0f, -1, 0, true, 0);
    sendToVORC(QX_CmdSynchronise, 0.0f, 7, 0, true, 0);
    for (auto& d : devices)
        EXPECT_TRUE(d->takeOutputReports().empty());

    // A broadcast reaches only as many devices as qxuf.numDevices counts. With the count at zero
    // nothing goes out, though all three devices stay open.
    qxuf.numDevices = 0;
    sendToVORC(QX_CmdSynchronise, 0.0f, kAllDevices, 0, true, 0);
    for (auto& d : devices)
        EXPECT_TRUE(d->takeOutputReports().empty());
}

TEST_F(CommandSends, OneDeviceAndTheModelHook)
{
    hookCalls.clear();
    setCommandModelHook(&recordHook);
    sendToVORC(QX_CmdMode, midiValue(9), 1, 2, false, 2);
    sendToVORC(QX_CmdSendMemory, 0.0f, 1, 0, true, 0);
    // Only the first send, QX_CmdMode, reaches the hook, with index 2 and sub 2.
    ASSERT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(hookCalls[0].cmd, QX_CmdMode);
    EXPECT_EQ(hookCalls[0].index, 2);
    EXPECT_EQ(hookCalls[0].sub, 2);
    EXPECT_TRUE(devices[0]->takeOutputReports().empty());
    // Device 1 gets both reports whether or not they were hooked, and device 0 gets neither.
    EXPECT_EQ(devices[1]->takeOutputReports().size(), 2u);

    // Device 2, slot 3: the report uses QX_CmdKeyMap3 with the map's third field at byte 6, and it
    // is passed to the hook as well.
    sendKeyMap(2, 0, 3, SingleKeyMap{0, 1, 30, 0});
    const auto keys = devices[2]->takeOutputReports();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0][0], QX_CmdKeyMap3);
    EXPECT_EQ(keys[0][6], 30);
    ASSERT_EQ(hookCalls.size(), 2u);
    EXPECT_EQ(hookCalls[1].cmd, QX_CmdKeyMap3);
}

TEST_F(CommandSends, AKeyMapOfNoSlotGoesNowhere)
{
    hookCalls.clear();
    setCommandModelHook(&recordHook);
    // Slots -1, 6 and 35 build no report and never reach the hook.
    for (const int slot : {-1, 6, 35}) {
        sendKeyMap(2, 0, slot, SingleKeyMap{0, 1, 30, 0});
        EXPECT_TRUE(devices[2]->takeOutputReports().empty()) << slot;
    }
    EXPECT_TRUE(hookCalls.empty());
}

TEST_F(CommandSends, CallerBuiltReportsAlwaysGoWhole)
{
    Transformation slots[3];
    packetBuf report = buildTransformersReport(slots);
    // A length of 28 still sends all 64 bytes of the buffer, while device -1 gets nothing. So
    // device 0 sees exactly one whole report.
    sendDataToDevice(0, report.data, 28, kRecordTimeout);
    sendDataToDevice(-1, report.data, 64, kRecordTimeout);
    const auto got = devices[0]->takeOutputReports();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 64u);
    EXPECT_EQ(got[0], bytesOf(report));
    // Neither edit call writes a report to any device here.
    sendBeginEdit();
    sendEndEdit();
    for (auto& d : devices)
        EXPECT_TRUE(d->takeOutputReports().empty());
}

TEST(SysExPacking, RoundTripsWithExactCounts)
{
    // The lengths cover zero, the ends of the first two 7-byte groups and 64.
    for (int len : {0, 1, 6, 7, 8, 13, 14, 15, 64}) {
        SCOPED_TRACE(len);
        std::vector<unsigned char> data(static_cast<std::size_t>(len));
        for (int i = 0; i < len; ++i)
            data[static_cast<std::size_t>(i)] = static_cast<unsigned char>(0x5A + 37 * i);
        // One guard byte past sysExSize(len) must stay 0xEE, which shows the packer writes exactly
        // the size it reports.
        std::vector<unsigned char> sysex(static_cast<std::size_t>(sysExSize(len)) + 1, 0xEE);
        const int packed = dataToSysEx(data.data(), sysex.data(), len, sysExSize(len));
        ASSERT_EQ(packed, sysExSize(len));
        EXPECT_EQ(sysex.back(), 0xEE);  // nothing beyond the capacity
        // Every packed byte is below 0x80.
        for (int i = 0; i < packed; ++i)
            EXPECT_LT(sysex[static_cast<std::size_t>(i)], 0x80);
        // Unpacking also stops at len bytes and leaves its guard byte alone.
        std::vector<unsigned char> back(static_cast<std::size_t>(len) + 1, 0xEE);
        ASSERT_EQ(sysExToData(back.data(), sysex.data(), packed, len), len);
        EXPECT_EQ(std::vector<unsigned char>(back.begin(), back.begin() + len), data);
        EXPECT_EQ(back.back(), 0xEE);
    }
}

TEST(SysExPacking, EightBytesBecomeTenAndTheHighBitsLeadEachGroup)
{
    const unsigned char data[8] = {0x80, 0x01, 0xFF, 0x7F, 0x00, 0x00, 0x81, 0xC3};
    unsigned char sysex[10];
    // Eight bytes form a full group of seven and a group of one, and each group is led by a byte
    // holding its high bits: 1 + 7 + 1 + 1 = 10.
    ASSERT_EQ(dataToSysEx(data, sysex, 8, sizeof sysex), 10);
    EXPECT_EQ(sysex[0], 0x45);  // bits 0, 2 and 6
    // Data bytes follow with their high bits cleared: 0x80 becomes 0x00, 0xFF becomes 0x7F and
    // 0x81 becomes 0x01.
    EXPECT_EQ(sysex[1], 0x00);
    EXPECT_EQ(sysex[3], 0x7F);
    EXPECT_EQ(sysex[7], 0x01);
    EXPECT_EQ(sysex[8], 0x01);  // the short last group: one high bit, one byte
    EXPECT_EQ(sysex[9], 0x43);
    unsigned char back[8];
    ASSERT_EQ(sysExToData(back, sysex, 10, sizeof back), 8);
    EXPECT_EQ(std::memcmp(back, data, 8), 0);
}

TEST(SysExPacking, TooSmallOutputsAreRefusedUntouched)
{
    const unsigned char data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    unsigned char sysex[10];
    std::memset(sysex, 0xEE, sizeof sysex);
    // Capacity 9 is one short of the 10 needed, so the call returns -1, and sysex[0] shows no byte
    // was written.
    EXPECT_EQ(dataToSysEx(data, sysex, 8, 9), -1);
    EXPECT_EQ(sysex[0], 0xEE);
    unsigned char back[7];
    // Ten packed bytes unpack to 8, so room for 7 gives -1.
    EXPECT_EQ(sysExToData(back, sysex, 10, 7), -1);
    // A lone high-bit byte carries no data.
    EXPECT_EQ(sysExToData(back, sysex, 1, 0), 0);
    // Empty input needs no room and returns 0.
    EXPECT_EQ(dataToSysEx(data, sysex, 0, 0), 0);
}

}  // namespace
