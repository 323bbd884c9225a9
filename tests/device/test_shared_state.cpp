/*
 * Checks that the globally shared editor state starts at fixed values and that resetSharedState
 * brings every checked value back to them. Both tests use one helper listing the expected values.
 * The second test changes values across several of the globals, resets, and checks again, which
 * also leaves the state at its initial values for tests that run afterwards.
 */
#include "device/model/SharedState.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void expectInitialValues()
{
    // Several fields start at -1 or 255 instead of zero, so zero-filling the state would not pass.
    EXPECT_EQ(qxuf.devicesToSync, -1);
    EXPECT_EQ(qxuf.numDevices, 0);
    EXPECT_EQ(qxuf.curDevice, 0);
    EXPECT_EQ(qxuf.curJack, 0);
    EXPECT_EQ(qxuf.firmwareIssue, 0);
    EXPECT_EQ(qxuf.connectedRequest, 0);
    EXPECT_EQ(qxuf.fwPercent, 0);
    EXPECT_FALSE(qxuf.editorReady);
    EXPECT_FALSE(qxuf.topMost);
    EXPECT_TRUE(qxuf.follow);
    EXPECT_FALSE(qxuf.useNoteNumbers);
    EXPECT_TRUE(qxuf.showToolTips);
    EXPECT_TRUE(qxuf.monitorUiSwitch);
    EXPECT_TRUE(qxuf.monitorDiSwitch);
    EXPECT_EQ(qxuf.lastx, 0);
    EXPECT_EQ(qxuf.lasty, 0);
    EXPECT_TRUE(qxuf.autoSave);
    EXPECT_EQ(qxuf.pageRequest, -1);
    EXPECT_EQ(qxuf.fwState, -1);
    EXPECT_EQ(qxuf.fwMessage, 255);
    EXPECT_TRUE(qxuf.filterMIDI);
    EXPECT_EQ(qxuf.monitorFilter, 7);
    EXPECT_EQ(qxuf.nameDialogRequest, 0);
    EXPECT_EQ(qxuf.startupCountdown, -1);
    EXPECT_EQ(qxuf.sortBy, 0);

    EXPECT_EQ(fwf.updateWanted, 0);
    EXPECT_EQ(fwf.restoreColor, -1);
    EXPECT_EQ(fwf.recoveryMode, 0);
    EXPECT_EQ(fwf.overrideUsage, 0);
    EXPECT_FALSE(fwf.updating);
    EXPECT_EQ(fwf.updateColor, 0);
    EXPECT_EQ(fwf.recoveryType, -1);
    EXPECT_EQ(fwf.recoveryColor, -1);

    // Copied to a local first, so the check reads one snapshot of ver.
    const versionInfo v = ver;
    EXPECT_EQ(v.major, 0);
    EXPECT_EQ(v.build, 0);
    EXPECT_EQ(curDevMem.typeAndColor, 0);
    // Read directly but written through setUsagePage, so the reset must undo the setter's effect
    // too.
    EXPECT_EQ(usagePage, 0xFFAB);
    EXPECT_FALSE(captureSettings);
    EXPECT_STREQ(presetFilename, "");
    EXPECT_STREQ(presetSaveFilename, "");
}

TEST(SharedState, StartsWithItsInitialValues)
{
    expectInitialValues();
}

TEST(SharedState, ResetRestoresInitialValues)
{
    qxuf.devicesToSync = 3;
    qxuf.curDevice = 2;
    qxuf.follow = false;
    qxuf.showToolTips = false;
    qxuf.pageRequest = 4;
    qxuf.fwState = 2;
    qxuf.fwMessage = 6;
    qxuf.lastx = 900;
    fwf.restoreColor = 5;
    fwf.updating = true;
    fwf.recoveryType = 3;
    curDevMem.typeAndColor = 0x35;
    // Fills the fields after the leading empty member with nonzero values.
    ver = versionInfo{{}, 2, 9, 4, 3};
    setUsagePage(0x1234);
    captureSettings = true;
    // The reset must clear the file name, not just leave the buffer as it is.
    std::strcpy(presetFilename, "/tmp/a.qxp");

    resetSharedState();
    expectInitialValues();
}

}  // namespace
