// Snapshot capture, files and restore, driven report by report on the test's thread.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "device/link/DeviceSends.h"
#include "device/model/QX_Device_Properties.h"
#include "device/protocol/DeviceCommands.h"
#include "device/snapshots/SnapshotPaths.h"
#include "tests/device/SnapshotFixture.h"
#include "tests/device/SnapshotImages.h"

namespace {

namespace fs = std::filesystem;

// Fixture that calls the capture entry point directly on the test's thread; currentDevice, start
// and feed set the shared globals the capture reads, and a case must call them in that order.
class Capture : public DeviceLinkFixture
{
protected:
    // The current device is a new device of that type, and the editor holds its header.
    void currentDevice(int type, int format)
    {
        // The device is made known by the HID usage mapped from the model type, so the link treats
        // it as that model.
        arrive(static_cast<uint16_t>(deviceProps.getUsageFromType(type)));
        // arrive appends the device, so the last index is the new one; feed passes this index for
        // its reports.
        qxuf.curDevice = static_cast<int>(devices.size()) - 1;
        // The header is reset first so fields from an earlier case never carry over; only the
        // format and type are then set.
        curDevMem = ExpDevMem{};
        curDevMem.format = static_cast<uint8_t>(format);
        curDevMem.typeAndColor = static_cast<uint8_t>(type);
    }

    void start(const char* name = "")
    {
        // The name must fit presetSaveFilename; with the default empty name the capture builds a
        // time-stamped name, as NamesTheFile shows.
        std::strcpy(presetSaveFilename, name);
        // The capture clears this flag when it finishes, fails or is abandoned, and the tests read
        // that as the end of a capture.
        captureSettings = true;
    }

    // Hands the reports to the capture as the drain would; returns how many it took.
    int feed(const std::vector<packetBuf>& reports, int device = -1)
    {
        // handleCapturePreset returns 1 for a report it takes and 0 otherwise, so the sum is the
        // number taken; a device of -1 means the current device, read again for each report.
        int taken = 0;
        // Each report is copied, so every call gets its own buffer and the caller's vector stays
        // as it was.
        for (packetBuf report : reports)
            taken += handleCapturePreset(device < 0 ? qxuf.curDevice.load() : device, &report);
        return taken;
    }

    // baseTypeOf maps a model type to the base whose layout it shares, so several types write into
    // one folder under root.
    fs::path folder(int type) const { return root / snapshotLayout(baseTypeOf(type))->folder; }
    FakePresetManager& manager() { return fakeEditor.manager; }
};

// sendsOptions says whether the dump carries an options report; when it does not, the saved file
// still holds default options.
struct CaptureCase
{
    int type;
    int format;
    bool sendsOptions;
    bool waitsForOptions;
};

TEST_F(Capture, CompletesOnExactlyWhatTheModelNeedsAndWritesTheImage)
{
    const CaptureCase cases[] = {
        {0, 11, false, false},  // QX: never an options block, whatever the format
        {1, 10, false, false},  // QXQ
        {2, 11, true, true},    // QXIO: 3 heads, 12 rows and the options
        {3, 10, false, false},  // QXQ2 of format 10: no options
        {3, 11, true, true},    // QXQ2 of format 11 waits for them
        {4, 11, true, true},    // QX2 of format 11
        {8, 11, true, true},    // QXIOB4
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " format " + std::to_string(c.format));
        // Counts and images from the previous case are cleared, so completeness is judged on this
        // dump alone.
        presetHandler.reset();
        currentDevice(c.type, c.format);
        std::vector<uint8_t> image = patternImage(c.type, c.format);
        std::vector<packetBuf> dump = dumpReports(image, c.sendsOptions);
        // The last report is held back to show that the capture stays open until the very last
        // report the model needs.
        const packetBuf last = dump.back();
        dump.pop_back();
        const std::string name = "take" + std::to_string(c.type) + "_" + std::to_string(c.format);
        start(name.c_str());
        // Every report before the last is taken while the capture is still running.
        EXPECT_EQ(feed(dump), static_cast<int>(dump.size()));
        EXPECT_TRUE(captureSettings) << "complete one report early";
        EXPECT_EQ(feed({last}), 1);
        EXPECT_FALSE(captureSettings);
        // Without an options report from the device, the file carries default options at the
        // options offset, so the expected image gets them too.
        if (!c.sendsOptions)
            putDefaultOptions(image);
        // The file is the typed name with ".qxp" appended, in the folder of the type's base.
        EXPECT_EQ(readFile(folder(c.type) / (name + ".qxp")), image);
    }
    // There are seven cases and each saves once, so the list is refreshed seven times and the
    // selection ends at 7.
    EXPECT_EQ(manager().listUpdates, 7);
    EXPECT_EQ(selectedPreset[manager().kind], 7);
    EXPECT_EQ(manager().notifications.back(), "Snapshot Saved");
    // A name is typed in every case, so the name dialog is never asked for.
    EXPECT_EQ(qxuf.nameDialogRequest, 0);
}

// Type 2 has three inputs and four rows per input, so input 3 and row 4 lie outside what its model
// has.
TEST_F(Capture, IgnoresInputsTheModelDoesNotHave)
{
    currentDevice(2, 11);
    const std::vector<uint8_t> image = patternImage(2, 11);
    start("io");
    // Only the first byte is 0xEE; the rest are zero-initialised.
    const uint8_t junk[48] = {0xEE};
    // reportWith takes the record code, input, row, payload and length; 0x8E is a head record and
    // 0x80 a row record, as the restore tests read them.
    feed({reportWith(0x8E, 3, 0, junk, 8), reportWith(0x80, 3, 0, junk, 48),
          reportWith(0x80, 0, 4, junk, 48)});
    EXPECT_EQ(presetHandler.headsReceived, 0);
    EXPECT_EQ(presetHandler.rowsReceived, (std::array<uint8_t, 4>{}));
    // After the junk, a full dump still completes and the file matches, so the junk left no trace
    // in the image.
    feed(dumpReports(image, true));
    EXPECT_EQ(readFile(folder(2) / "io.qxp"), image);
}

TEST_F(Capture, AnOptionsBlockChangesOnlyItsOwnImage)
{
    currentDevice(4, 11);
    const std::vector<uint8_t> image = patternImage(4, 11);
    start();
    feed(dumpReports(image, true));
    // Type 4 is captured into image 0, whose options block is 52 bytes at offset 208.
    EXPECT_EQ(std::memcmp(presetHandler.image(0) + 208, image.data() + 208, 52), 0);
    // The images of the other bases must still hold default options, so the options report wrote
    // only into the current base's image.
    for (int base : {1, 2, 8}) {
        std::vector<uint8_t> fresh = patternImage(base == 8 ? 8 : base, 11);
        putDefaultOptions(fresh);
        const SnapshotLayout* layout = snapshotLayout(base);
        EXPECT_EQ(std::memcmp(presetHandler.image(base) + layout->optionsOffset,
                              fresh.data() + layout->optionsOffset, kSnapshotOptionsSize),
                  0);
    }
}

// Position reports are only taken from the current device.
TEST_F(Capture, ReportsOfOtherDevicesAreNotTaken)
{
    currentDevice(0, 10);
    // A second device arrives at index 1.
    arrive(0x202);
    start();
    packetBuf position;
    // Byte 0 of 0x05 makes this a position report, which the capture takes without it counting as
    // progress.
    position[0] = 0x05;
    EXPECT_EQ(handleCapturePreset(1, &position), 0);
    EXPECT_EQ(handleCapturePreset(0, &position), 1);
}

TEST_F(Capture, CompletenessFollowsTheCapturedHeaderNotTheEditorsView)
{
    // The editor still holds a QX's header while the current device, a QXQ, dumps its memory.
    currentDevice(1, 10);
    // The editor's header says type 0, one input, while the dump comes from a type 1 device with
    // four inputs.
    curDevMem.typeAndColor = 0;
    const std::vector<uint8_t> image = patternImage(1, 10);
    std::vector<packetBuf> dump = dumpReports(image, false);
    start("quad");
    // Six reports would complete a one-input image; the capture goes by the type in the dumped
    // header and keeps waiting.
    feed({dump.begin(), dump.begin() + 6});  // header, head 0 and the four rows of input 0
    EXPECT_TRUE(captureSettings);
    feed({dump.begin() + 6, dump.end()});
    EXPECT_FALSE(captureSettings);
    std::vector<uint8_t> expected = image;
    putDefaultOptions(expected);
    // Format 10 of type 1 sends no options, so the file gets default options.
    EXPECT_EQ(readFile(folder(1) / "quad.qxp"), expected);
}

TEST_F(Capture, NamesTheFile)
{
    // With TZ set to UTC, local time equals the fixed time, so the stamp in the empty-name case is
    // predictable.
    setenv("TZ", "UTC", 1);
    tzset();
    std::tm when{};
    when.tm_year = 2024 - 1900;
    // tm_mon counts from zero and tm_year from 1900, so 2 becomes month 03 in the stamp.
    when.tm_mon = 2;
    when.tm_mday = 3;
    when.tm_hour = 14;
    when.tm_min = 5;
    when.tm_sec = 9;
    // The empty-name case builds its file name from wallNow, so it is set to the fixed time.
    wallNow = timegm(&when);
    const struct
    {
        const char* typed;
        const char* file;
    } cases[] = {
        {"", "20240303_140509.qxp"},    {"live", "live.qxp"},           {"live.qxp", "live.qxp"},
        {"a.qxp.old", "a.qxp.old.qxp"}, {"two words", "two words.qxp"},
    };
    // ".qxp" is added only when the name does not already end with it, so "a.qxp.old" gets one and
    // "live.qxp" keeps its own.
    currentDevice(0, 10);
    for (const auto& c : cases) {
        start(c.typed);
        feed(dumpReports(patternImage(0, 10), false));
        EXPECT_TRUE(fs::exists(folder(0) / c.file)) << c.typed;
    }
    // Five names give four files, because "live" and "live.qxp" both write live.qxp and the second
    // replaces the first.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder(0)), fs::directory_iterator()), 4);
}

TEST_F(Capture, AFolderNamedLikeASnapshotStillGetsTheExtension)
{
    fs::create_directories(root);
    // root becomes a folder whose own name ends in ".qxp"; the extension check goes by the file
    // name and ignores the folders above it.
    root /= "x.qxp";
    // presetPath sets the snapshot root, so the model folder is created inside x.qxp.
    std::strcpy(presetPath, root.c_str());
    currentDevice(0, 10);
    start("live");
    feed(dumpReports(patternImage(0, 10), false));
    EXPECT_TRUE(fs::exists(folder(0) / "live.qxp"));
}

TEST_F(Capture, RefusesNamesThatLeaveTheFolderAndPathsThatWouldBeCut)
{
    currentDevice(0, 10);
    // 1000 characters plus root, folder and extension make a path too long to keep whole, so it is
    // refused instead of cut.
    const std::string tooLong(1000, 'n');
    for (const std::string& name :
         {std::string("../escape"), std::string("a/b"), std::string(".hidden"), tooLong}) {
        SCOPED_TRACE(name.substr(0, 20));
        const auto before = manager().notifications.size();
        start(name.c_str());
        feed(dumpReports(patternImage(0, 10), false));
        // Each refused name still ends the capture and raises exactly one "Snapshot Not Saved".
        EXPECT_FALSE(captureSettings);
        ASSERT_EQ(manager().notifications.size(), before + 1);
        EXPECT_EQ(manager().notifications.back(), "Snapshot Not Saved");
    }
    // No name was saved, so the selection and list stay untouched and nothing lands above the root
    // or in a subfolder.
    EXPECT_EQ(selectedPreset[manager().kind], 0);
    EXPECT_EQ(manager().listUpdates, 0);
    EXPECT_FALSE(fs::exists(root / "escape.qxp"));
    EXPECT_FALSE(fs::exists(folder(0) / "a"));
    EXPECT_TRUE(!fs::exists(folder(0)) || fs::is_empty(folder(0)));
}

TEST_F(Capture, ANameThatWouldLeaveTheFolderStartsNothing)
{
    currentDevice(0, 10);
    for (const char* name : {"../up", "a/b", ".hidden"}) {
        // startSnapshotCapture checks the name before it sends anything, so a refused name neither
        // raises the flag nor sends a report.
        EXPECT_FALSE(startSnapshotCapture(name)) << name;
    }
    EXPECT_FALSE(captureSettings);
    EXPECT_TRUE(devices[0]->takeOutputReports().empty());
    // An empty name is accepted and sends exactly one report, the send-memory command.
    EXPECT_TRUE(startSnapshotCapture(""));
    EXPECT_TRUE(captureSettings);
    const auto sent = devices[0]->takeOutputReports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], QX_CmdSendMemory);
}

TEST_F(Capture, AFileThatCannotBeWrittenIsReportedAsNotSaved)
{
    fs::create_directories(root);
    // A plain file takes the model folder's path, so the folder cannot be made and the snapshot
    // cannot be written.
    writeFile(root / "QX", {1, 2, 3});  // the model folder is a file
    currentDevice(0, 10);
    start("live");
    feed(dumpReports(patternImage(0, 10), false));
    EXPECT_FALSE(captureSettings);
    EXPECT_EQ(manager().notifications, (std::vector<std::string>{"Snapshot Not Saved"}));
    EXPECT_EQ(selectedPreset[manager().kind], 0);
}

TEST_F(Capture, AnExistingSnapshotIsReplacedWhole)
{
    currentDevice(0, 10);
    // The old file is 900 bytes of 0xAA, longer than the new image, so an exact match afterwards
    // shows the file was replaced and not overwritten in place.
    writeFile(folder(0) / "live.qxp", std::vector<uint8_t>(900, 0xAA));
    start("live");
    std::vector<uint8_t> image = patternImage(0, 10);
    feed(dumpReports(image, false));
    putDefaultOptions(image);
    EXPECT_EQ(readFile(folder(0) / "live.qxp"), image);
    // No live.qxp.tmp is left beside the finished file.
    EXPECT_FALSE(fs::exists(folder(0) / "live.qxp.tmp"));
}

TEST_F(Capture, AStuckCaptureIsAbandonedAndTheEditorHearsTheDeviceAgain)
{
    currentDevice(1, 10);
    const std::vector<packetBuf> dump = dumpReports(patternImage(1, 10), false);
    packetBuf position;
    position[0] = 0x05;

    start("stuck");
    // The first supervise call is made while the capture has just started, before any report.
    presetHandler.superviseCapture();
    feed({dump.begin(), dump.begin() + 3});
    // After three dump reports, time moves 2900 on before the next check.
    advance(2900);
    // A position report is taken, but the check below still counts time from the last dump report.
    EXPECT_EQ(feed({position}), 1) << "position reports are taken but do not count as progress";
    presetHandler.superviseCapture();
    EXPECT_TRUE(captureSettings);
    // At 3100 after the last dump report the check abandons the capture, so the limit lies between
    // 2900 and 3100.
    advance(200);
    presetHandler.superviseCapture();
    EXPECT_FALSE(captureSettings);
    EXPECT_EQ(manager().notifications, (std::vector<std::string>{"Snapshot Not Saved"}));
    // Once the capture is abandoned, position reports go back to the editor and are not taken.
    EXPECT_EQ(feed({position}), 0);
    EXPECT_FALSE(fs::exists(folder(1) / "stuck.qxp"));
}

TEST_F(Capture, ACaptureWhoseDeviceChangesOrLeavesIsAbandoned)
{
    currentDevice(0, 10);
    arrive(0x201);
    const std::vector<packetBuf> dump = dumpReports(patternImage(0, 10), false);

    start("switched");
    feed({dump.front()});
    // Switching the current device makes the next supervise call abandon the capture.
    qxuf.curDevice = 1;
    presetHandler.superviseCapture();
    EXPECT_FALSE(captureSettings);

    qxuf.curDevice = 0;
    start("unplugged");
    feed({dump.front()});
    // The second device is unplugged while device 0 captures; once the read pass drops it, the
    // next supervise call ends the capture.
    backend->unplug(devices[1]);
    readPass();  // the failed read drops the device and raises the removal
    EXPECT_EQ(qxuf.numDevices, 1);
    presetHandler.superviseCapture();
    EXPECT_FALSE(captureSettings);
    // Reports that arrive after a capture is abandoned write no file.
    feed(dump);
    EXPECT_FALSE(fs::exists(folder(0)));
    // Each abandoned capture raises one notification, two in all.
    EXPECT_EQ(manager().notifications.size(), 2u);
}

TEST_F(Capture, AHeaderOfAnUnknownModelEndsTheCaptureWithoutAFile)
{
    currentDevice(0, 10);
    std::vector<uint8_t> header = patternImage(0, 10);
    // Byte 2 of the header is set to a value no layout knows.
    header[2] = 0x0D;
    start("odd");
    // The header report alone ends the capture: no file is written and one "Snapshot Not Saved" is
    // raised.
    feed({reportWith(0x94, 0, 0, header.data(), 8)});
    EXPECT_FALSE(captureSettings);
    EXPECT_EQ(manager().notifications, (std::vector<std::string>{"Snapshot Not Saved"}));
    EXPECT_FALSE(fs::exists(folder(0) / "odd.qxp"));
}

TEST_F(Capture, WithoutTheManagerPageNothingIsShownButTheFileIsWritten)
{
    // With the manager page hidden the file is still written, but no notification is shown.
    fakeEditor.managerShown = false;
    currentDevice(0, 10);
    start("quiet");
    feed(dumpReports(patternImage(0, 10), false));
    EXPECT_TRUE(fs::exists(folder(0) / "quiet.qxp"));
    EXPECT_TRUE(manager().notifications.empty());
}

// A sent report as text: commands as "code/index/sub=value", records as "0xNN b1 b2".
std::string describe(const VirtualHidDevice::Report& report)
{
    // Byte 3 equal to 1 marks a command, decoded by commandOf; any other report is written as its
    // code, input and row.
    if (report[3] == 1) {
        const SentCommand c = commandOf(report);
        return std::to_string(c.code) + "/" + std::to_string(c.index) + "/" + std::to_string(c.sub) + "=" +
               std::to_string(c.value);
    }
    // The longest text, "0xFF 255 255", takes 12 characters plus the terminator, so 16 is enough.
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X %d %d", report[0], report[1], report[2]);
    return text;
}

// Fixture that writes a file into the current model's folder, asks handleLoadingPreset for it and
// reads back the reports the virtual device received.
class Restore : public DeviceLinkFixture
{
protected:
    void currentDevice(int type, int format, int major, int minor)
    {
        // The device is kept so the reports sent to it can be drained after each restore.
        device = arrive(static_cast<uint16_t>(deviceProps.getUsageFromType(type)));
        qxuf.curDevice = static_cast<int>(devices.size()) - 1;
        qxuf.curJack = 0;
        curDevMem = ExpDevMem{};
        curDevMem.format = static_cast<uint8_t>(format);
        curDevMem.typeAndColor = static_cast<uint8_t>(type | 0x20);
        // The firmware version decides whether heads go as separate commands or as records.
        versionInfo v{};
        v.major = static_cast<int8_t>(major);
        v.minor = static_cast<int8_t>(minor);
        ver = v;
    }

    // Puts the file into the current device's model folder and restores it; returns what the device received.
    std::vector<std::string> restore(const std::vector<uint8_t>& file, const char* name = "snap.qxp")
    {
        char folder[1024];
        // With -1 the path is the current device's model folder; its return value is ignored
        // because -1 also means the folder already exists.
        getSnapshotPath(folder, -1, sizeof folder);
        writeFile(fs::path(folder) / name, file);
        // presetFilename is the request handleLoadingPreset consumes; the tests check it is
        // cleared afterwards.
        std::strcpy(presetFilename, name);
        handleLoadingPreset();
        return sent();
    }

    std::vector<std::string> sent()
    {
        std::vector<std::string> texts;
        for (const auto& report : device->takeOutputReports())
            texts.push_back(describe(report));
        return texts;
    }

    std::shared_ptr<VirtualHidDevice> device;
    FakePresetManager& manager() { return fakeEditor.manager; }
};

TEST_F(Restore, SendsTheImageInOrderWithCommandsForOldFirmwareAndHeadsForNew)
{
    std::vector<uint8_t> file = patternImage(0, 10);
    // 208 bytes stop at base 0's options offset, so the file holds no options block.
    file.resize(208);
    // Header bytes 3 and 4 are fixed, so the header commands in common have known values.
    file[3] = 0x48;
    file[4] = 127;
    const SnapshotLayout* qx = snapshotLayout(0);
    const uint8_t* head = file.data() + qx->inputOffset(0);
    // The pedal command carries head byte 2 divided by 127, printed by to_string with six
    // decimals.
    const std::string pedal = "10/0/0=" + std::to_string(head[2] / 127.0f);
    const std::string sense = std::string("11/0/0=") + (head[1] ? "1.000000" : "0.000000");
    const std::vector<std::string> common = {"82/0/0=8.000000", "94/0/0=64.000000", "90/0/0=1.000000",
                                             "0x89 0 0",        "0x80 0 0",         "0x80 0 1",
                                             "0x80 0 2",        "0x80 0 3"};
    const std::string connect = "1/3/0=" + std::to_string(1.0f / 127.0f);

    // Firmware 2.6 gets the head as pedal and sense commands after the records.
    currentDevice(0, 10, 2, 6);
    std::vector<std::string> expected = common;
    expected.insert(expected.end(), {pedal, sense, connect});
    EXPECT_EQ(restore(file), expected);

    // From 2.7 on, and in 3.0, the head goes as one 0x8E record, so the switch lies between minor
    // 6 and 7.
    for (int minor : {7, 9}) {
        // The first member is left value-initialised; major and minor follow.
        ver = versionInfo{{}, 2, static_cast<int8_t>(minor), 0, 0};
        expected = common;
        expected.insert(expected.end(), {"0x8E 0 0", connect});
        EXPECT_EQ(restore(file), expected);
    }
    ver = versionInfo{{}, 3, 0, 0, 0};
    EXPECT_EQ(restore(file), expected);
    // The request is consumed and no page change is asked for.
    EXPECT_TRUE(presetFilename[0] == '\0');
    EXPECT_EQ(qxuf.pageRequest, 0);
}

TEST_F(Restore, RecordsCarryTheFileBytes)
{
    const std::vector<uint8_t> file = patternImage(8, 11);
    // The device is type 10 and the file sits in base 8's folder, laid out by base 8.
    currentDevice(10, 11, 2, 9);
    const SnapshotLayout* layout = snapshotLayout(8);
    writeFile(root / "QXIOB4" / "snap.qxp", file);
    std::strcpy(presetFilename, "snap.qxp");
    handleLoadingPreset();
    int rows = 0, heads = 0, options = 0;
    for (const auto& report : device->takeOutputReports()) {
        // Each record's payload starts at byte 4 and must equal the file bytes at the layout's
        // offset for that record.
        const uint8_t* payload = report.data() + 4;
        if (report[0] == 0x80) {
            ++rows;
            EXPECT_EQ(std::memcmp(payload, file.data() + layout->rowOffset(report[1], report[2]), 48), 0);
        } else if (report[0] == 0x8E) {
            ++heads;
            EXPECT_EQ(std::memcmp(payload, file.data() + layout->inputOffset(report[1]), 8), 0);
        } else if (report[0] == 0x86) {
            ++options;
            EXPECT_EQ(std::memcmp(payload, file.data() + layout->optionsOffset, 52), 0);
        } else if (report[0] == 0x89) {
            // The 0x89 record carries file bytes 6 and 7.
            EXPECT_EQ(report[4], file[6]);
            EXPECT_EQ(report[5], file[7]);
        }
        EXPECT_EQ(report.size(), 64u);
    }
    // Four inputs give 16 row records and 4 head records, plus one options record.
    EXPECT_EQ(rows, 16);
    EXPECT_EQ(heads, 4);
    EXPECT_EQ(options, 1);
}

// The device's header says whether it keeps an options block, the file's whether it holds one.
TEST_F(Restore, TheOptionsBlockGoesOnlyFromAFileThatHoldsOneToADeviceThatKeepsOne)
{
    const struct
    {
        int deviceType, deviceFormat, fileType, fileFormat;
        bool sent;
    } cases[] = {
        {3, 11, 3, 11, true},  {3, 10, 3, 11, false}, {1, 11, 1, 11, false}, {3, 11, 3, 10, false},
        {3, 11, 1, 11, false}, {3, 11, 12, 12, true}, {3, 11, 6, 10, false}, {4, 11, 4, 11, true},
        {4, 11, 4, 10, false}, {4, 11, 0, 11, false}, {2, 11, 2, 10, true},  {10, 11, 8, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.deviceType) + "/" + std::to_string(c.deviceFormat) + " " +
                     std::to_string(c.fileType) + "/" + std::to_string(c.fileFormat));
        // Version 2.9 sends heads as records, so only the 0x86 record marks the options.
        currentDevice(c.deviceType, c.deviceFormat, 2, 9);
        // Whole on disk: the bytes past what the type and format fill are never sent.
        const std::vector<std::string> sentTexts = restore(patternImage(c.fileType, c.fileFormat));
        ASSERT_FALSE(sentTexts.empty());
        // A format-10 file of type 2, or of type 8 on a type 10 device, still sends options, so
        // whether a file holds them depends on its type as well as its format.
        EXPECT_EQ(std::count(sentTexts.begin(), sentTexts.end(), "0x86 0 0"), c.sent ? 1 : 0);
    }
}

TEST_F(Restore, FilesThatDoNotFitTheDeviceSendNothing)
{
    // resize cuts the image short or pads it with zero bytes.
    const auto sized = [](int type, int format, size_t size) {
        std::vector<uint8_t> file = patternImage(type, format);
        file.resize(size);
        return file;
    };
    const std::vector<uint8_t> quad = patternImage(1, 10);
    std::vector<uint8_t> odd = patternImage(0, 10);
    // Byte 2 is set to a type no layout knows.
    odd[2] = 0x0E;
    const struct
    {
        const char* what;
        int deviceType;
        std::vector<uint8_t> file;
    } cases[] = {
        {"cut short", 0, sized(0, 10, 200)},
        {"too long", 0, sized(0, 10, 261)},
        {"options missing", 3, sized(3, 11, 808)},
        {"far too long", 0, sized(0, 10, 4000)},
        {"another base model", 0, quad},
        {"unknown type", 0, odd},
        {"empty", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting makes the check of image 1 below meaningful for each case.
        presetHandler.reset();
        currentDevice(c.deviceType, 11, 2, 9);
        const auto before = manager().notifications.size();
        // Each of these files is refused before anything is sent, with one "Snapshot Not Loaded".
        EXPECT_TRUE(restore(c.file).empty());
        EXPECT_TRUE(presetFilename[0] == '\0');
        ASSERT_EQ(manager().notifications.size(), before + 1);
        EXPECT_EQ(manager().notifications.back(), "Snapshot Not Loaded");
        // Image 1 never gets the type 1 file's bytes, even in the case where a type 1 file is
        // offered to a type 0 device.
        EXPECT_NE(std::memcmp(presetHandler.image(1), quad.data(), 808), 0)
            << "another model's image was filled";
    }
}

TEST_F(Restore, OlderFilesLoadAsFarAsTheyReach)
{
    currentDevice(4, 10, 2, 9);
    std::vector<uint8_t> file = patternImage(4, 10);
    // Cut at 208 bytes, the file holds everything except the options block.
    file.resize(208);
    EXPECT_FALSE(restore(file).empty());
    std::vector<uint8_t> expected = patternImage(4, 10);
    putDefaultOptions(expected);
    // The first 260 bytes of image 0 are the file followed by default options, so the missing tail
    // is filled in rather than refused.
    EXPECT_EQ(std::vector<uint8_t>(presetHandler.image(0), presetHandler.image(0) + 260), expected);
}

TEST_F(Restore, AMissingFileIsReportedOnceAndForgotten)
{
    currentDevice(0, 10, 2, 9);
    std::strcpy(presetFilename, "gone.qxp");
    handleLoadingPreset();
    // The first call clears the request, so the second finds nothing to load and raises no second
    // notification.
    handleLoadingPreset();
    EXPECT_TRUE(presetFilename[0] == '\0');
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(manager().notifications, (std::vector<std::string>{"Snapshot Not Loaded"}));
}

TEST_F(Restore, AHeaderThatIsNotTheDevicesDropsTheRequest)
{
    currentDevice(0, 10, 2, 9);
    // A device header of type 2 does not match the type 0 file, so the request is dropped and
    // nothing is sent.
    curDevMem.typeAndColor = 2;
    EXPECT_TRUE(restore(patternImage(0, 10)).empty());
    EXPECT_TRUE(presetFilename[0] == '\0');
}

TEST_F(Restore, NamesOutsideTheModelFolderAreRefused)
{
    currentDevice(0, 10, 2, 9);
    writeFile(root / "outside.qxp", patternImage(0, 10));
    // The file exists one level above the model folder, but a name that leaves the folder is
    // refused anyway.
    std::strcpy(presetFilename, "../outside.qxp");
    handleLoadingPreset();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(manager().notifications, (std::vector<std::string>{"Snapshot Not Loaded"}));
}

TEST_F(Restore, ASendThatFailsIsReported)
{
    currentDevice(0, 10, 2, 9);
    // When writes fail, the request is still cleared and "Snapshot Not Loaded" is raised.
    device->setWritesFail(true);
    restore(patternImage(0, 10));
    EXPECT_TRUE(presetFilename[0] == '\0');
    EXPECT_EQ(manager().notifications, (std::vector<std::string>{"Snapshot Not Loaded"}));
}

TEST_F(Restore, ThePluginRestoresThroughItsModel)
{
    FakePlugin plugin;
    // In the plugin build without a plugin model, restore sends only the jack-changed command for
    // jack 2 and never calls the plugin.
    pluginBuild = true;
    currentDevice(2, 11, 2, 9);
    qxuf.curJack = 2;
    const std::string back = "2/2/0=" + std::to_string(1.0f / 127.0f);

    EXPECT_EQ(restore(patternImage(2, 11)), (std::vector<std::string>{back}));
    EXPECT_TRUE(plugin.calls().empty());

    // With expressPtr set, restore goes through the plugin model.
    expressPtr = &plugin;
    // The command that follows the load is kept in the model, so "Save" moves on.
    static std::vector<int> recorded;
    recorded.clear();
    setCommandModelHook(
        [](unsigned char command, float, int, unsigned char) { recorded.push_back(command); });
    const std::vector<uint8_t> file = patternImage(5, 11, 9);
    EXPECT_EQ(restore(file), (std::vector<std::string>{back}));
    // The hook is cleared so later code records nothing.
    setCommandModelHook(nullptr);
    EXPECT_EQ(recorded, std::vector<int>{QX_CmdJackChanged});
    EXPECT_EQ(plugin.calls(), (std::vector<std::string>{"getGenQX4FromPreset 2", "setupQX 0 1 -1",
                                                        "setParameterAutomated 0 1.000000"}));
    // The type 5 file is loaded byte for byte into image 2.
    EXPECT_EQ(std::memcmp(presetHandler.image(2), file.data(), file.size()), 0);
    EXPECT_TRUE(presetFilename[0] == '\0');
    EXPECT_EQ(qxuf.pageRequest, 0);
}

TEST(SnapshotPath, IsTheModelFolderUnderTheRootAndRefusesWhatDoesNotFit)
{
    testHome();
    // presetPath and the other shared globals start from their reset values.
    resetSharedState();
    const fs::path base = testHome() / "paths";
    std::strcpy(presetPath, base.c_str());
    char path[1024];
    // The call returns 0 when it creates the folder, and the folder then exists.
    EXPECT_EQ(getSnapshotPath(path, 8, sizeof path), 0);
    EXPECT_EQ(fs::path(path), base / "QXIOB4");
    EXPECT_TRUE(fs::is_directory(path));
    // -1 also comes back when the folder already exists, so -1 alone does not mean failure.
    EXPECT_EQ(getSnapshotPath(path, 8, sizeof path), -1) << "the folder exists";
    // Base 5 has no model folder: the call returns -1 and leaves the root with a trailing
    // separator.
    EXPECT_EQ(getSnapshotPath(path, 5, sizeof path), -1);
    EXPECT_EQ(fs::path(path), base / "") << "no model folder for other base types";
    char small[12];
    // A 12-byte buffer cannot hold the path, so the call returns -1 and leaves an empty string.
    EXPECT_EQ(getSnapshotPath(small, 8, sizeof small), -1);
    EXPECT_STREQ(small, "");
}

}  // namespace
