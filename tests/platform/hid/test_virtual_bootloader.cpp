/*
 * Tests VirtualBootloader on a VirtualHidBackend timed by a ManualTimerClock, so delays pass only
 * when the test calls sleepMs. rebootAndOpen sends the reboot command to a plugged device and
 * checks that the device leaves at once. It then checks that the bootloader appears only after the
 * 300 ms appear delay, and opens it. The tests write blocks and check the kept image, the errors
 * recorded for malformed reports, and the switches that stall writes, refuse writes or keep the
 * bootloader from appearing.
 */
#include "platform/hid/VirtualBootloader.h"
#include "platform/hid/VirtualHidBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Report = VirtualHidDevice::Report;

class VirtualBootloaderTest : public ::testing::Test
{
protected:
    // A device of the model, rebooted into its bootloader, opened as the host would.
    std::unique_ptr<HidDevice> rebootAndOpen(int codeSize, int blockSize)
    {
        // Devices left from an earlier call are unplugged so loaders() sees only this bootloader,
        // since the format test calls this once per case.
        for (const auto& left : backend.devices())
            backend.unplug(left);
        device = backend.plug(0x0473, 0x203);
        // A fresh bootloader for each call, so errors() counts only the current case.
        bootloader = std::make_shared<VirtualBootloader>(backend, codeSize, blockSize, &clock);
        bootloader->setAppearDelay(300ms);
        bootloader->watch(device);
        Report reboot(64, 0);
        reboot[0] = VirtualBootloader::kRebootCommand;
        device->write(reboot.data(), 64);
        EXPECT_FALSE(device->connected());
        EXPECT_TRUE(loaders().empty());
        // This advances the manual clock by exactly the appear delay, and only then should the
        // bootloader be listed.
        clock.sleepMs(300);
        const auto found = loaders();
        EXPECT_EQ(found.size(), 1u);
        // This returns nullptr when no bootloader is found, which the callers' ASSERT_TRUE
        // catches.
        return found.empty() ? nullptr : backend.open(found.front());
    }

    std::vector<HidDeviceInfo> loaders()
    {
        std::vector<HidDeviceInfo> found;
        for (const auto& info : backend.enumerate(0x16C0))
            if (info.productID == VirtualBootloader::kProductID)
                found.push_back(info);
        return found;
    }

    // The report is a 64-byte zeroed header followed by blockSize bytes of fill, with a 24-bit
    // little-endian address in the first three bytes. For example, address 5*1024 = 0x001400 gives
    // the bytes 0x00, 0x14, 0x00, and a 1024-byte block makes 1088 bytes in all.
    static Report longBlock(int address, int blockSize, std::uint8_t fill)
    {
        Report report(static_cast<std::size_t>(64 + blockSize), fill);
        std::fill(report.begin(), report.begin() + 64, 0);
        report[0] = static_cast<std::uint8_t>(address);
        report[1] = static_cast<std::uint8_t>(address >> 8);
        report[2] = static_cast<std::uint8_t>(address >> 16);
        return report;
    }

    // clock is declared first because the bootloader keeps &clock. Members are destroyed in
    // reverse order, so the clock outlives the bootloader.
    ManualTimerClock clock;
    VirtualHidBackend backend;
    std::shared_ptr<VirtualHidDevice> device;
    std::shared_ptr<VirtualBootloader> bootloader;
};

TEST_F(VirtualBootloaderTest, KeepsGoodBlocksAndRebootsIntoTheNewFirmware)
{
    auto loader = rebootAndOpen(262144, 1024);
    ASSERT_TRUE(loader);
    bootloader->setNewFirmwareVersion({2, 9, 4, 3});
    const Report first = longBlock(0, 1024, 0x11), second = longBlock(5 * 1024, 1024, 0x22);
    // 1088 is the 64-byte header plus the 1024-byte block.
    ASSERT_EQ(loader->write(first.data(), static_cast<int>(first.size())), 1088);
    ASSERT_EQ(loader->write(second.data(), static_cast<int>(second.size())), 1088);
    Report reboot(1088, 0);
    reboot[0] = reboot[1] = reboot[2] = 0xFF;
    loader->write(reboot.data(), 1088);

    EXPECT_TRUE(bootloader->errors().empty());
    const auto image = bootloader->image();
    EXPECT_EQ(image[0], 0x11);
    EXPECT_EQ(image[1023], 0x11);
    // Byte 1024 lies between the two written blocks and is expected to read 0xFF.
    EXPECT_EQ(image[1024], 0xFF);
    EXPECT_EQ(image[5 * 1024], 0x22);
    EXPECT_TRUE(loaders().empty());
    const auto back = bootloader->rebootedDevice();
    ASSERT_TRUE(back);
    std::uint8_t version[64];
    ASSERT_EQ(back->read(version, 64, 0), 64);
    // The rebooted device's first report is 0xFD and three zeros, then the version set above.
    EXPECT_EQ(std::vector<int>(version, version + 8), (std::vector<int>{0xFD, 0, 0, 0, 2, 9, 4, 3}));
}

TEST_F(VirtualBootloaderTest, NotesEveryReportThatBreaksTheFormat)
{
    struct Case
    {
        const char* name;
        int codeSize, blockSize;
        Report report;
    };
    Report padded = longBlock(0, 512, 0);
    // Byte 10 falls in the header padding, which must be zero.
    padded[10] = 1;
    Report shortLast(2 + 126, 0);  // the last short block cut to code size minus address
    // 32128 = 32256 - 128, the address of the last block. This format uses a 2-byte little-endian
    // address.
    shortLast[0] = 32128 & 0xFF;
    shortLast[1] = 32128 >> 8;
    Report misaligned(130, 0);
    // 64 is not a multiple of the 128-byte block size.
    misaligned[0] = 64;
    const Case cases[] = {
        {"long block one byte short", 262144, 1024, Report(1087, 0)},
        {"padding not zero", 63488, 512, padded},
        {"block beyond the program memory", 63488, 512, longBlock(63488, 512, 0)},
        {"short last block", 32256, 128, shortLast},
        {"address inside a block", 32256, 128, misaligned},
        {"first block not at 0", 32256, 128,
         [] {
             Report r(130, 0);
             // r[1] = 1 gives address 256, so the first block written is not at 0.
             r[1] = 1;
             return r;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loader = rebootAndOpen(c.codeSize, c.blockSize);
        ASSERT_TRUE(loader);
        loader->write(c.report.data(), static_cast<int>(c.report.size()));
        // Each malformed report should add exactly one error.
        EXPECT_EQ(bootloader->errors().size(), 1u);
    }
}

TEST_F(VirtualBootloaderTest, CanStayAwayRefuseAndStall)
{
    device = backend.plug(0x0470, 0x201);
    bootloader = std::make_shared<VirtualBootloader>(backend, 32256, 128, &clock);
    bootloader->setNeverAppears(true);
    bootloader->rebootFrom(device);
    // An hour of manual time passes, and the bootloader set never to appear still isn't listed.
    clock.sleepMs(3600 * 1000);
    EXPECT_TRUE(loaders().empty());

    auto loader = rebootAndOpen(32256, 128);
    ASSERT_TRUE(loader);
    // 130 bytes: a 2-byte address of 0, then a 128-byte block filled with 0x5A.
    Report block(130, 0x5A);
    block[0] = block[1] = 0;
    // The two stalled writes return -1, the third stores the block, and the refused write stores
    // nothing, so only address 0 is recorded.
    bootloader->stallWrites(2);
    EXPECT_EQ(loader->write(block.data(), 130), -1);
    EXPECT_EQ(loader->write(block.data(), 130), -1);
    EXPECT_EQ(loader->write(block.data(), 130), 130);
    bootloader->setRefusesWrites(true);
    EXPECT_EQ(loader->write(block.data(), 130), -1);
    EXPECT_EQ(bootloader->blockAddresses(), std::vector<int>{0});
}

}  // namespace
