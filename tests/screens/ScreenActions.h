#pragma once
// What a user does to the window of a screen session, in a step each: a click on a shown control,
// keys typed, the input-reset question asked and a device colour picked on the firmware page, each
// followed by the ticks the window takes to settle; and the user of the shared typing steps.

#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/settings/KM_Paths.h"
#include "editor/Editor.h"
#include "kit/CControl.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "kit/VstKeyCode.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/firmware/ColorChooser.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "tests/screens/ScreenSession.h"
#include "tests/support/FirmwareFiles.h"
#include "tests/support/ShownControl.h"
#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSelectorTile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace qxtest {

// A test failure when no control with the tag is shown.
inline void clickOn(ScreenSession& session, const char* tag)
{
    CControl* control = shownControl(*session.editor().getFrame(), makeTag(tag));
    ASSERT_NE(control, nullptr) << tag;
    session.click(*control);
    session.ticks(ScreenSession::kSettleTicks);
}

inline void typeKeys(ScreenSession& session, const std::string& keys)
{
    session.type(keys);
    session.ticks(ScreenSession::kSettleTicks);
}

inline void pressKey(ScreenSession& session, uint8 virt, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        VstKeyCode key = OffscreenFrame::virtualKey(virt);
        session.editor().getFrame()->onKeyDown(key);
        session.editor().getFrame()->onKeyUp(key);
    }
    session.ticks(ScreenSession::kSettleTicks);
}

// The user's clicks and keys on a session's window, for the typing steps that the window's tests
// share; `settle` lets the window settle as the test's frame needs.
struct SessionUser
{
    ScreenSession& session;
    std::function<void()> settle;

    Editor& editor() { return session.editor(); }
    void keep(int command, int index, float value) { session.deviceHears(0, command, index, value); }
    void clickTag(const char* tag) { clickOn(session, tag); }
    void pageOpened() {}
    void click(CPoint where, bool twice) { session.click(where, twice); }
    void type(const std::string& keys) { typeKeys(session, keys); }
    void press(uint8 key) { pressKey(session, key); }
};

// The pedal-kind selector's reset tile, picked, and its question.
inline void askForTheInputReset(ScreenSession& session)
{
    constexpr int kResetTile = 10;
    KMOpenTileSelector* selector = session.editor().pedalKindSelector;
    ASSERT_NE(selector, nullptr);
    session.click(*selector);
    session.ticks(ScreenSession::kSettleTicks);
    for (const KMSelectorTileData* tile = selector->firstTile(); tile; tile = tile->next.get()) {
        if (tile->tag != kResetTile || !tile->tile)
            continue;
        session.click(*tile->tile->nameLabel);
        session.ticks(ScreenSession::kSettleTicks);
        ASSERT_NE(session.editor().confirmation, nullptr);
        return;
    }
    FAIL() << "no reset tile";
}

// The firmware page of a QX, whose colour is part of its firmware, and `colour` picked in its
// chooser. The model's firmware ships in red and in `colour`, so the page says it is up to date;
// the files hold no program, so an update ends before it reaches the device.
inline void pickFirmwareColour(ScreenSession& session, int colour)
{
    constexpr int kQXUsage = 0x201;
    for (const int shipped : {0, colour}) {
        char path[kPathCapacity] = "";
        ASSERT_TRUE(KM_HID_Firmware_Updater::Get()->getFirmwarePath(kQXUsage, shipped, false, path, false,
                                                                    sizeof path));
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << hexEndRecord();
    }
    clickOn(session, "fw");
    const FirmwareUpdater* page = session.editor().firmwarePage;
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->statusText(), "The firmware for this device is up to date.");
    const ColorChooser* chooser = page->getColorChooser();
    ASSERT_NE(chooser, nullptr);
    session.click(*chooser);
    CPoint swatch = chooser->swatchRect(colour).getCenter();
    chooser->getParentView()->localToFrame(swatch);
    session.click(swatch);
    session.ticks(ScreenSession::kSettleTicks);
}

}  // namespace qxtest
