/*
 * Checks the device model tables against one another. Each model type maps to a HID usage, base
 * type, input count, code and block size, name and latest firmware version, and every lookup must
 * agree with kTable in both directions. Other cases cover the edges of the type and usage ranges,
 * type -1 as the current device in curDevMem, colours from product IDs, and slots built from type
 * and colour. Version comparison and formatting are checked against the globals ver and parentVer.
 * Tests change these shared globals, so TearDown calls resetSharedState after each one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "device/firmware/FirmwareVersions.h"
#include "device/link/HID_Manager.h"
#include "device/link/HID_Platform.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceReports.h"
#include "tests/device/VirtualPlatform.h"

namespace {

// One expected model: its type number, usage, name as getDeviceName writes it, base type and input
// count. It also holds the code and block size of its model record and its latest firmware as
// major, minor, revision, build.
struct ModelRow
{
    int type;
    unsigned short usage;
    const char* code;
    int base, inputs, codeSize, blockSize;
    int latest[4];
};

// Rows are in type order; usages run from 0x201 to 0x20D, with types 5 and 6 swapped.
const ModelRow kTable[] = {
    {0, 0x201, "QX", 0, 1, 32256, 128, {2, 9, 1, 6}},
    {1, 0x202, "QXQ", 1, 4, 32256, 128, {2, 9, 1, 6}},
    {2, 0x203, "QXIO", 2, 3, 262144, 1024, {2, 9, 4, 3}},
    {3, 0x204, "QXQ2", 1, 4, 262144, 1024, {2, 9, 4, 3}},
    {4, 0x205, "QX2", 0, 1, 63488, 512, {2, 9, 4, 3}},
    {5, 0x207, "QXIOB", 2, 3, 262144, 1024, {2, 9, 4, 3}},
    {6, 0x206, "QXQB", 1, 4, 262144, 1024, {2, 9, 4, 3}},
    {7, 0x208, "QXB", 0, 1, 63488, 512, {2, 9, 4, 3}},
    {8, 0x209, "QXIOB4", 8, 4, 262144, 1024, {2, 9, 4, 3}},
    {9, 0x20A, "QXB2", 0, 1, 63488, 512, {2, 9, 4, 3}},
    {10, 0x20B, "QXIOB4R2", 8, 4, 262144, 1024, {2, 9, 4, 3}},
    {11, 0x20C, "QXB2R2", 0, 1, 63488, 512, {2, 9, 4, 3}},
    {12, 0x20D, "QXQBR2", 1, 4, 262144, 1024, {2, 9, 4, 3}},
};

// Compares the four fields one by one, so a failure names the field that differs.
void expectVersion(const versionInfo& v, const int (&want)[4])
{
    EXPECT_EQ(v.major, want[0]);
    EXPECT_EQ(v.minor, want[1]);
    EXPECT_EQ(v.revision, want[2]);
    EXPECT_EQ(v.build, want[3]);
}

class Models : public ::testing::Test
{
protected:
    void TearDown() override { resetSharedState(); }
};

TEST_F(Models, TableAgreesInEveryDirection)
{
    for (const ModelRow& row : kTable) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(deviceProps.getTypeFromUsage(row.usage), row.type);
        EXPECT_EQ(getQXType(row.usage), row.type);
        EXPECT_EQ(deviceProps.getUsageFromType(row.type), row.usage);
        // Types are taken modulo 16: type + 16 resolves to the same usage, and 29 (13 + 16) is as
        // unknown as 13 below.
        EXPECT_EQ(deviceProps.getUsageFromType(row.type + 16), row.usage);
        EXPECT_EQ(deviceProps.getBaseTypeFromType(row.type), row.base);
        EXPECT_EQ(deviceProps.getNumInputs(row.type), row.inputs);
        const QX_Model* m = deviceProps.modelForUsage(row.usage);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->codeSize, row.codeSize);
        EXPECT_EQ(m->blockSize, row.blockSize);
        expectVersion(getVersionInfoFromUsage(row.usage), row.latest);
        char name[16] = "";
        deviceProps.getDeviceName(name, row.type, sizeof name);
        EXPECT_STREQ(name, row.code);
        EXPECT_EQ(reportContextForUsage(row.usage).inputs, row.inputs);
    }
    // Types 5 and 6 are the pair out of usage order.
    EXPECT_EQ(deviceProps.getUsageFromType(5), 0x207);
    EXPECT_EQ(deviceProps.getUsageFromType(6), 0x206);
    EXPECT_EQ(deviceProps.getNumInputs(3), 4);
}

// The rescan's match lists and the model tables are kept apart; they must agree. The bootloader
// leads the products (a rescan matches it on its own and never opens it as a device), every other
// product has a colour, and the usages are exactly the models' and the unprogrammed board's.
TEST_F(Models, MatchListsAgreeWithTheModelTables)
{
    EXPECT_EQ(PIDArray[0], HID_Platform::kBootloaderProductID);
    std::set<int> colours;
    for (int i = 1; i < kPIDCount; ++i) {
        EXPECT_GE(deviceProps.getColorFromPID(static_cast<unsigned short>(PIDArray[i])), 0) << PIDArray[i];
        colours.insert(deviceProps.getColorFromPID(static_cast<unsigned short>(PIDArray[i])));
    }
    // Index 0 is the bootloader, so kPIDCount - 1 products remain, each needing a colour of its
    // own.
    EXPECT_EQ(colours.size(), static_cast<std::size_t>(kPIDCount - 1)) << "one product per colour";
    std::set<int> usages(UIDArray, UIDArray + kUIDCount);
    // 0x200 is added by hand because the unprogrammed board has a usage in UIDArray but no row in
    // kTable.
    std::set<int> modelUsages{0x200};
    for (const ModelRow& row : kTable)
        modelUsages.insert(row.usage);
    EXPECT_EQ(usages, modelUsages);
}

TEST_F(Models, FirstBoardUsageAndTheEdgesOfTheRange)
{
    EXPECT_EQ(deviceProps.getTypeFromUsage(0x200), 0);
    // getQXType has its own answers outside the rows: 4 for 0x200 and 0 for 0x20E, where
    // getTypeFromUsage gives 0 and -1.
    EXPECT_EQ(getQXType(0x200), 4);
    const QX_Model* m = deviceProps.modelForUsage(0x200);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->codeSize, 32256);
    EXPECT_EQ(m->blockSize, 128);
    expectVersion(getVersionInfoFromUsage(0x200), {2, 9, 1, 6});

    EXPECT_EQ(reportContextForUsage(0x200).inputs, 1);
    // 0x20E is one past the last model and 0x1FF one before the first board. Both are unknown,
    // with no model, no inputs and an all-zero version.
    EXPECT_EQ(reportContextForUsage(0x20E).inputs, 0);
    EXPECT_EQ(deviceProps.getTypeFromUsage(0x20E), -1);
    EXPECT_EQ(getQXType(0x20E), 0);
    EXPECT_EQ(deviceProps.getTypeFromUsage(0x1FF), -1);
    EXPECT_EQ(deviceProps.modelForUsage(0x20E), nullptr);
    EXPECT_EQ(getVersionInfoFromUsage(0x20E), versionInfo{});
    EXPECT_EQ(getVersionInfoFromUsage(-5), versionInfo{});
    for (int t : {13, 14, 15, 29}) {
        EXPECT_EQ(deviceProps.getUsageFromType(t), -1) << t;
        EXPECT_EQ(deviceProps.getBaseTypeFromType(t), -1) << t;
        EXPECT_EQ(deviceProps.getNumInputs(t), 0) << t;
    }
}

TEST_F(Models, TypeMinusOneIsTheCurrentDeviceAndOtherNegativesAreNoType)
{
    curDevMem.typeAndColor = 0x3A;  // type 10, colour 3
    // Type -1 resolves to the current device's type, 10 here, so the lookups answer as for
    // QXIOB4R2.
    EXPECT_EQ(deviceProps.getUsageFromType(-1), 0x20B);
    EXPECT_EQ(deviceProps.getBaseTypeFromType(-1), 8);
    EXPECT_EQ(deviceProps.getNumInputs(-1), 4);
    // Only -1 has that meaning; any other negative type is unknown, and getDeviceName writes
    // UNKNOWN for it.
    for (int t : {-2, -15, -16, -100}) {
        EXPECT_EQ(deviceProps.getUsageFromType(t), -1) << t;
        EXPECT_EQ(deviceProps.getBaseTypeFromType(t), -1) << t;
        EXPECT_EQ(deviceProps.getNumInputs(t), 0) << t;
    }
    char name[16] = "";
    deviceProps.getDeviceName(name, -2, sizeof name);
    EXPECT_STREQ(name, "UNKNOWN");
}

TEST_F(Models, DeviceNameAppendsWithinItsBuffer)
{
    char name[32] = "Model: ";
    deviceProps.getDeviceName(name, 10, sizeof name);
    EXPECT_STREQ(name, "Model: QXIOB4R2");
    char small[6] = "ab";
    // getDeviceName appends to the text already there, treating the size as the whole buffer. "ab"
    // plus 3 characters of QXIOB4R2 and the terminator fill the 6 bytes, giving abQXI.
    deviceProps.getDeviceName(small, 10, sizeof small);
    EXPECT_STREQ(small, "abQXI");
    char full[4] = {'x', 'y', 'z', 'w'};  // not terminated: nothing more is written beyond it
    deviceProps.getDeviceName(full, 0, sizeof full);
    EXPECT_EQ(full[3], '\0');
    char unknown[16] = "";
    deviceProps.getDeviceName(unknown, 13, sizeof unknown);
    EXPECT_STREQ(unknown, "UNKNOWN");
}

TEST_F(Models, ColourByProductIDAndSlots)
{
    const struct
    {
        unsigned short pid;
        int colour;
    } cases[] = {{0x0470, 0}, {0x0471, 1}, {0x0472, 2},  {0x0473, 3},  {0x0474, 4},
                 {0x0475, 5}, {0x0486, 6}, {0x0478, -1}, {0x0476, -1}, {0, -1}};
    // Product IDs 0x0470 to 0x0475 give colours 0 to 5 and 0x0486 gives 6. Neighbours such as
    // 0x0476 and 0x0478 have no colour.
    for (const auto& c : cases)
        EXPECT_EQ(deviceProps.getColorFromPID(c.pid), c.colour) << std::hex << c.pid;
    // A slot is type * 7 + colour: (5, 3) gives 38 and (12, 6) gives 90, the last one. A type past
    // 12 or a negative part gives -1.
    EXPECT_EQ(deviceSlot(0, 0), 0);
    EXPECT_EQ(deviceSlot(5, 3), 38);
    EXPECT_EQ(deviceSlot(12, 6), 90);
    EXPECT_EQ(deviceSlot(13, 0), -1);
    EXPECT_EQ(deviceSlot(2, -1), -1);
    EXPECT_EQ(deviceSlot(-1, 2), -1);
}

TEST_F(Models, ColourSlotAndFirmwareOfOpenDevices)
{
    VirtualPlatform platform;
    platform.backend->plug(0x0473, 0x207);  // QXIOB, yellow
    platform.backend->plug(0x0486, 0x201);  // QX, grey
    platform.backend->plug(0x0476, 0x20D);  // not the family's: never listed
    platform.backend->plug(0x0470, 0x200);  // first board
    // Open devices are numbered in the order plugged, leaving out the one whose product ID is not
    // the family's. So index 3 and index -1 have no device, colour or slot.
    platform.rescan();
    const struct
    {
        int device, colour, slot;
    } cases[] = {{0, 3, 5 * 7 + 3}, {1, 6, 6}, {2, 0, 0}, {3, -1, -1}, {-1, -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(HID_Manager::getDevColor(c.device), c.colour) << c.device;
        EXPECT_EQ(HID_Platform::Get()->getDeviceSlot(c.device), c.slot) << c.device;
    }

    ver = makeVerInfo(0x02090106);
    EXPECT_FALSE(firmwareIsUpToDate(0));
    EXPECT_TRUE(firmwareIsUpToDate(1));
    EXPECT_TRUE(firmwareIsUpToDate(2));
    EXPECT_TRUE(firmwareIsUpToDate(9));  // no usage: 0.0.0.0
    ver = makeVerInfo(0x02090403);
    EXPECT_TRUE(firmwareIsUpToDate(0));
}

TEST_F(Models, NibbleHelpers)
{
    // The type sits in the low nibble and the colour in the high one, so 0x3A is type 10, colour
    // 3. App IDs hold the app in the high nibble and the device in the low one. buildAppID and
    // setDevice keep only the low four bits of each part, so 0x13 becomes device 3 and 0x1F
    // becomes app 15.
    EXPECT_EQ(getTypeFromTypeColor(0x3A), 10);
    EXPECT_EQ(getColorFromTypeColor(0x3A), 3);
    EXPECT_EQ(getAppFromAppID(0x51), 5);
    EXPECT_EQ(getDeviceFromAppID(0x51), 1);
    EXPECT_EQ(buildAppID(5, 0x13), 0x53);
    EXPECT_EQ(buildAppID(0x1F, 1), 0xF1);
    EXPECT_EQ(incrementDeviceID(0x51), 0x15);
    EXPECT_EQ(setDevice(0x51, 3), 0x35);
    EXPECT_EQ(setDevice(0x51, 0x13), 0x35);
}

TEST_F(Models, Qualification)
{
    ver = makeVerInfo(0x02080000);
    const struct
    {
        int major, minor, revision, build;
        bool passes;
    } cases[] = {
        {2, 8, -1, -1, true},  {2, 8, 0, 1, false},  {2, 7, 5, 5, true},    {3, -1, -1, -1, false},
        {2, 8, 0, 0, true},    {2, 8, 0, -1, true},  {2, 9, -1, -1, false}, {1, 99, 99, 99, true},
        {2, -1, -1, -1, true}, {2, 8, 1, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qualify(c.major, c.minor, c.revision, c.build), c.passes)
            << c.major << "." << c.minor << "." << c.revision << "." << c.build;

    ver = versionInfo{};
    // An all-zero ver meets only 0.0.0.0. qualifyParent checks parentVer the same way, so it fails
    // until parentVer is set to 2.4.0.0.
    EXPECT_FALSE(qualify(1, -1, -1, -1));
    EXPECT_TRUE(qualify(0, 0, 0, 0));
    EXPECT_FALSE(qualifyParent(2, 4, 0, 0));
    parentVer = makeVerInfo(0x02040000);
    EXPECT_TRUE(qualifyParent(2, 4, 0, 0));

    // Signed bytes: a build of −1 on the device is older than build 0.
    EXPECT_FALSE(qualifyVersion(makeVerInfo(0x020900FF), 2, 9, 0, 0));
    // makeVerInfo reads the four bytes from the most significant down: 0x02090403 is 2.9.4.3.
    expectVersion(makeVerInfo(0x02090403), {2, 9, 4, 3});
}

TEST_F(Models, VersionTextsAreTerminatedAndBounded)
{
    ver = makeVerInfo(0x02090403);
    char text[64];
    getFirmVerString(text, false, sizeof text);
    EXPECT_STREQ(text, "Firmware 2.9.4.3");
    getFirmVerString(text, true, sizeof text);
    EXPECT_STREQ(text, "2.9.4.3");
    getLastestFirmVerString(text, 0x201, sizeof text);
    EXPECT_STREQ(text, "Latest Firmware: 2.9.1.6");
    getLastestFirmVerString(text, 0x300, sizeof text);
    EXPECT_STREQ(text, "Latest Firmware: 0.0.0.0");
    getSoftVersionString(text, sizeof text);
    EXPECT_STREQ(text, "Version: 2.9.4 build 3");

    char shortText[9];
    std::memset(shortText, 'z', sizeof shortText);
    // Each text is cut to fit its size, terminator included, so 9 bytes hold Firmware or "Latest
    // F". A null buffer or a size of 0 writes nothing, so shortText keeps its last text.
    getFirmVerString(shortText, false, sizeof shortText);
    EXPECT_STREQ(shortText, "Firmware");
    getLastestFirmVerString(shortText, 0x201, sizeof shortText);
    EXPECT_STREQ(shortText, "Latest F");
    getSoftVersionString(nullptr, 10);
    getFirmVerString(shortText, false, 0);
    EXPECT_STREQ(shortText, "Latest F");
}

}  // namespace
