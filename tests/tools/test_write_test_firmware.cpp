// The test firmware that `make run` writes for its virtual devices: wherever the firmware page
// looks on each of them, a file the editor reads, under the key it reads with, as the whole image
// of the model; a QX or QXQ file gives the device its colour's product ID, as their firmware does.

#include "device/firmware/KM_HID_Firmware_Support.h"
#include "device/model/QX_Device_Properties.h"
#include "device/settings/KM_Firmware_Key.h"
#include "platform/os/ProcessSpawner.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qxtest {
namespace {

int writeTestFirmware(const std::string& folder, const std::string& list)
{
    PosixSpawner spawner;
    const pid_t child = spawner.start({WRITE_TEST_FIRMWARE, folder, list});
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The colour of the product ID the image's USB device descriptor names, -1 for none.
int colourInImage(const std::vector<std::uint8_t>& image, int codeSize)
{
    for (int at = 0; at + 18 <= codeSize; ++at) {
        const std::uint8_t* d = &image[static_cast<std::size_t>(at)];
        if (d[0] == 18 && d[1] == 1)
            return deviceProps.getColorFromPID(static_cast<unsigned short>(d[10] | d[11] << 8));
    }
    return -1;
}

TEST(WriteTestFirmware, WritesWhatTheFirmwarePageLooksForOnEachVirtualDevice)
{
    TempFolder folder;
    ScopedEnv key(KM_Firmware_Key::environmentVariable, "Run-Key-3");
    ASSERT_EQ(writeTestFirmware(folder.path(), "QXQ2:RED,qx:blue,QXIO"), 0);

    struct Case
    {
        const char* file;
        int codeSize;
        int colour;  // that the firmware gives the device; -1 for none
    };
    const Case cases[] = {
        {"QXQ2/RED.hex", 262144, -1}, {"QXIO/RED.hex", 262144, -1}, {"QX/RED.hex", 32256, 0},
        {"QX/BLUE.hex", 32256, 1},    {"QX/GREEN.hex", 32256, 2},   {"QX/YELLOW.hex", 32256, 3},
        {"QX/WHITE.hex", 32256, 4},   {"QX/BLACK.hex", 32256, 5},
    };
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KM_HID_Firmware_Support firmware;
        firmware.codeSize = c.codeSize;
        EXPECT_EQ(firmware.read_intel_hex_enc((folder / "Quexo/firmware/" + c.file).c_str()), c.codeSize);
        if (firmware.byteCount == c.codeSize) {
            EXPECT_EQ(colourInImage(firmware.image, c.codeSize), c.colour);
        }
    }

    // A list qxc refuses leaves the folder as it was.
    TempFolder untouched;
    EXPECT_EQ(writeTestFirmware(untouched.path(), "QXQ2,QXZ"), 2);
    EXPECT_TRUE(std::filesystem::is_empty(untouched.path()));
}

}  // namespace
}  // namespace qxtest
