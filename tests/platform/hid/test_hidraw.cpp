/*
 * Tests the HID report descriptor parser and the hidraw backend against a sysfs tree and device
 * folder that HidrawFixture builds in a temporary folder. A case table pairs descriptor bytes with
 * the top-level (usage page, usage) pairs they should yield, and truncated or empty input should
 * yield none. The backend tests add nodes with addNode, then check how enumerate filters by vendor
 * and orders nodes, how open writes a zero report ID before each report and reads with a timeout,
 * and how a failed open or a lock held by another process is reported only once. OtherProcessLock
 * forks a child that holds an exclusive flock on a node until the test releases it.
 */
#include "platform/hid/HidReportDescriptor.h"
#include "platform/hid/HidrawBackend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/hid/HidrawFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// One parser case: a name printed on failure, the descriptor bytes, and the pairs expected from
// them.
struct DescriptorCase
{
    const char* name;
    Bytes descriptor;
    // Pairs are (usage page, usage), in the order the top-level collections appear.
    std::vector<std::pair<uint16_t, uint16_t>> expected;
};

TEST(HidReportDescriptor, TopLevelUsages)
{
    // The truncated and empty cases expect no usages at all, so an item cut short must not yield a
    // partial entry.
    const std::vector<DescriptorCase> cases = {
        {"family device", HidrawFixture::familyDescriptor(0x0203), {{0xFFAB, 0x0203}}},
        {"keyboard",
         {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x81, 0x02, 0xC0},
         {{0x01, 0x06}}},
        {"two top-level collections, nested one skipped",
         {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0xC0, 0xC0, 0x05, 0x0C, 0x09, 0x01,
          0xA1, 0x01, 0xC0},
         {{0x01, 0x02}, {0x0C, 0x01}}},
        {"four-byte usage with its own page",
         {0x05, 0x01, 0x0B, 0x00, 0x02, 0xAB, 0xFF, 0xA1, 0x01, 0xC0},
         {{0xFFAB, 0x0200}}},
        {"push and pop",
         {0x06, 0xAB, 0xFF, 0xA4, 0x05, 0x01, 0xB4, 0x0A, 0x01, 0x02, 0xA1, 0x01, 0xC0},
         {{0xFFAB, 0x0201}}},
        {"long item skipped",
         {0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0},
         {{0x01, 0x06}}},
        {"usage of a collection does not leak into the next",
         {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0, 0xA1, 0x01, 0xC0},
         {{0x01, 0x06}, {0x01, 0x00}}},
        {"truncated item", {0x06, 0xAB}, {}},
        {"truncated collection", {0x06, 0xAB, 0xFF, 0x0A, 0x00, 0x02, 0xA1}, {}},
        {"truncated long item", {0xFE}, {}},
        {"empty", {}, {}},
    };
    for (const DescriptorCase& c : cases) {
        std::vector<std::pair<uint16_t, uint16_t>> got;
        // The results are flattened to pairs so that one EXPECT_EQ compares a whole case and the
        // name tags any failure.
        for (const HidTopLevelUsage& usage : readTopLevelUsages(c.descriptor.data(), c.descriptor.size()))
            got.emplace_back(usage.usagePage, usage.usage);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

class HidrawTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the fixture exists before its sysfs() and dev()
    // are read here, and it is destroyed after the backend.
    HidrawTest() : backend(fixture.sysfs(), fixture.dev()) {}

    HidrawFixture fixture;
    HidrawBackend backend;
};

TEST_F(HidrawTest, EnumeratesFromSysfsInNodeOrder)
{
    fixture.addNode("hidraw10", "HID_ID=0003:000016C0:00000486", HidrawFixture::familyDescriptor(0x0201));
    fixture.addNode("hidraw2", "HID_ID=0003:0000046D:0000C52B",
                    {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0, 0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0xC0});
    fixture.addNode("hidraw0", "HID_ID=0003:000016C0:00000478",
                    {0x06, 0x9C, 0xFF, 0x09, 0x24, 0xA1, 0x01, 0xC0});
    // This node's uevent has no HID_ID line, and the counts below show that such a node is left
    // out.
    fixture.addNode("hidraw3", "HID_NAME=no id", HidrawFixture::familyDescriptor(0x0201));

    // Vendor 0x16C0 keeps hidraw0 and hidraw10, because hidraw2's vendor is 0x046D.
    const auto family = backend.enumerate(0x16C0);
    ASSERT_EQ(family.size(), 2u);
    EXPECT_EQ(family[0].path, fixture.dev() + "/hidraw0");
    EXPECT_EQ(family[0].productID, 0x0478);
    EXPECT_EQ(family[0].usagePage, 0xFF9C);
    EXPECT_EQ(family[1].path, fixture.dev() + "/hidraw10");
    EXPECT_EQ(family[1].vendorID, 0x16C0);
    EXPECT_EQ(family[1].productID, 0x0486);
    EXPECT_EQ(family[1].usagePage, 0xFFAB);
    EXPECT_EQ(family[1].usage, 0x0201);

    // The keyboard's two top-level collections are two entries with one path.
    const auto all = backend.enumerate(0);
    // Four entries: hidraw0, the two collections of hidraw2, and hidraw10. Numeric node order is
    // what puts hidraw2 at indices 1 and 2. In string order, hidraw10 would sort before hidraw2,
    // and all[1] would be hidraw10.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].path, all[2].path);
    EXPECT_EQ(all[2].usagePage, 0x0C);
}

TEST_F(HidrawTest, NoSysfsMeansNoDevices)
{
    // A sysfs root that doesn't exist is expected to give an empty list, not an error.
    HidrawBackend missing("/nonexistent/sys", "/nonexistent/dev");
    EXPECT_TRUE(missing.enumerate(0).empty());
}

TEST_F(HidrawTest, WritesReportIDZeroThenTheReportAndReadsWithATimeOut)
{
    fixture.addNode("hidraw1", "HID_ID=0003:000016C0:00000470", HidrawFixture::familyDescriptor(0x0201));
    const auto infos = backend.enumerate(0x16C0);
    ASSERT_EQ(infos.size(), 1u);
    auto device = backend.open(infos[0]);
    ASSERT_NE(device, nullptr);

    uint8_t buffer[100] = {};
    // Nothing has been written to the FIFO yet, so this short read is expected to time out and
    // return 0 instead of blocking.
    EXPECT_EQ(device->read(buffer, 64, 5), 0);

    uint8_t report[64];
    for (int i = 0; i < 64; ++i)
        report[i] = static_cast<uint8_t>(i + 1);
    // The return value counts only the 64 report bytes, not the report ID byte placed before them.
    EXPECT_EQ(device->write(report, 64), 64);

    // The fixture node hands back what was written: the report ID, then the report.
    ASSERT_EQ(device->read(buffer, 100, 100), 65);
    // 65 is 1 report ID byte plus 64 report bytes. The 100-byte buffer holds the whole echo.
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(Bytes(buffer + 1, buffer + 65), Bytes(report, report + 64));
}

TEST_F(HidrawTest, ADeviceThatCannotBeOpenedIsReportedOnce)
{
    // Without a node, sysfs still lists hidraw4, so enumerate finds it, but the device file is
    // missing and open fails.
    fixture.addNode("hidraw4", "HID_ID=0003:000016C0:00000470", HidrawFixture::familyDescriptor(0x0201),
                    false);
    const auto infos = backend.enumerate(0x16C0);
    ASSERT_EQ(infos.size(), 1u);

    testing::internal::CaptureStderr();
    EXPECT_EQ(backend.open(infos[0]), nullptr);
    EXPECT_EQ(backend.open(infos[0]), nullptr);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(infos[0].path), std::string::npos) << message;
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
    // find and rfind land on the same offset only when the path appears exactly once, so the
    // second failed open must stay silent.
    EXPECT_EQ(message.find(infos[0].path), message.rfind(infos[0].path)) << "reported twice: " << message;
}

// Another program holds the node locked, as a second editor or a host scanning the plug-in does.
class OtherProcessLock
{
public:
    // The ready pipe carries the child's lock result to the parent. The parent closes its end of
    // the release pipe to let the child exit. If either pipe fails, no child is forked and held()
    // stays false.
    explicit OtherProcessLock(const std::string& path)
    {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            // Only the parent's end may keep the release pipe open, or the child never sees it close.
            ::close(ready[0]);
            ::close(release[1]);
            // LOCK_NB makes the child report failure at once instead of waiting when this process
            // already holds the lock, as it does for `late`.
            const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
            const char locked = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
            char wait = 0;
            // The child keeps fd, and so its lock, until the read returns on EOF when the parent
            // closes release. _exit then skips the atexit handlers and static destructors
            // inherited from the parent.
            if (::write(ready[1], &locked, 1) == 1)
                static_cast<void>(::read(release[0], &wait, 1));
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char locked = 0;
        // held_ is true only if the child sent a 1. A child that dies before writing makes read
        // return 0, so held_ is false.
        held_ = ::read(ready[0], &locked, 1) == 1 && locked == 1;
        ::close(ready[0]);
    }
    ~OtherProcessLock() { end(); }
    OtherProcessLock(const OtherProcessLock&) = delete;
    OtherProcessLock& operator=(const OtherProcessLock&) = delete;

    bool held() const { return held_; }
    // Closing release_ gives the child EOF, and waitpid reaps it, so the lock is gone when end
    // returns. Resetting both to -1 makes a second call, such as the one in the destructor, do
    // nothing.
    void end()
    {
        if (release_ >= 0)
            ::close(release_);
        release_ = -1;
        if (child_ > 0)
            waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};

TEST_F(HidrawTest, ADeviceLockedByAnotherProcessIsLeftOutWithOneNoticeUntilItIsFree)
{
    fixture.addNode("hidraw5", "HID_ID=0003:000016C0:00000470", HidrawFixture::familyDescriptor(0x0201));
    const auto infos = backend.enumerate(0x16C0);
    ASSERT_EQ(infos.size(), 1u);
    std::vector<std::string> notices;
    // Notices go to this sink instead of stderr, so the test can count them.
    backend.setNoticeSink([&notices](const std::string& line) { notices.push_back(line); });

    OtherProcessLock other(infos[0].path);
    ASSERT_TRUE(other.held());
    EXPECT_EQ(backend.open(infos[0]), nullptr);
    EXPECT_EQ(backend.open(infos[0]), nullptr);
    // Two refused opens produce a single notice.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "The HID device " + infos[0].path + " is in use by another program");

    other.end();
    // end() has reaped the child, so its lock is gone and open is expected to succeed.
    auto device = backend.open(infos[0]);
    ASSERT_NE(device, nullptr);
    // Held by this process now: the other program is the one left out.
    OtherProcessLock late(infos[0].path);
    // The open device is expected to hold an exclusive lock on the node, so the child's
    // non-blocking flock fails.
    EXPECT_FALSE(late.held());
    late.end();
    // Dropping the device releases its lock. A successful open adds no notice, so the count stays
    // at one.
    device.reset();
    OtherProcessLock after(infos[0].path);
    EXPECT_TRUE(after.held());
    EXPECT_EQ(notices.size(), 1u);
}

}  // namespace
