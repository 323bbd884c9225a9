// Raw data and debug values from a device land in their files: in order, appended across an
// editor closed and opened again, the recording of an earlier run replaced only at the first report.

#include "device/model/SharedState.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/TemporaryHome.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qxtest {
namespace {

namespace fs = std::filesystem;

// Desktop and settings folder live in a home folder of the test program's own.
TemporaryHome* const temporaryHome = addTemporaryHome("qx_data_recording");

std::vector<std::string> linesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A raw-data report whose 30 values start at `first` and step by `step`.
packetBuf rawData(uint16_t first, uint16_t step)
{
    ReportBuilder b(0x97);
    for (int i = 0; i < 30; ++i)
        b.u16(4 + 2 * i, static_cast<uint16_t>(first + i * step));
    return b.build();
}

class DataRecording : public EditorFixture
{
protected:
    DataRecording()
    {
        device = QX_VirtualDevice::create(1, 0);
        platform.backend->plug(device);
        platform.rescan();
    }
    void reopen()
    {
        if (!editor)
            openEditor();
        else
            editor->open(nullptr);
        qxuf.devicesToSync = QX_NoRequest;
        qxuf.curDevice = 0;
        qxuf.curJack = 0;
    }

    std::shared_ptr<VirtualHidDevice> device;
};

TEST_F(DataRecording, ReportsAppendInOrderAcrossAReopen)
{
    const fs::path recording = temporaryHome->home / "Desktop" / "QX_DATA.csv";
    std::ofstream(recording) << "from an earlier run\n";

    reopen();
    ASSERT_TRUE(fs::exists(recording)) << "nothing is removed at launch";
    editor->processBuf(0, rawData(0, 1));
    editor->processBuf(0, rawData(65535 - 29, 1));
    editor->close();

    std::vector<std::string> lines = linesOf(recording);
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[29], "29");
    EXPECT_EQ(lines[30], "65506");
    EXPECT_EQ(lines[59], "65535");

    // A plug-in editor closed and opened again keeps recording into the same file.
    reopen();
    editor->processBuf(0, rawData(7, 0));
    editor->close();
    lines = linesOf(recording);
    ASSERT_EQ(lines.size(), 90u);
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[89], "7");
}

TEST_F(DataRecording, DebugValuesGoToTheSettingsFolder)
{
    reopen();
    for (uint16_t v : {1234, 65535})
        editor->processBuf(0, ReportBuilder(0x81).u8(4, 9).u16(8, v).build());
    editor->close();
    std::ifstream in(temporaryHome->home / ".Kelmora" / "data_log.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1234\r\n65535\r\n");
}

}  // namespace
}  // namespace qxtest
