// The effect on its own: instances and the devices they own, the chunk through the effect, and
// what a host reads of it. The HID layer is the process's, over virtual devices.
#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/link/DeviceSends.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Config.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "editor/InputActivator.h"
#include "editor/InputPageSlots.h"
#include "editor/KMQXResize.h"
#include "editor/PageBar.h"
#include "editor/QX_Logo.h"
#include "kit/CFrame.h"
#include "kit/CTextEdit.h"
#include "kit/CTimerService.h"
#include "kit/ControlTag.h"
#include "kit/TimerClock.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "kit/offscreen/OffscreenPlatformFrame.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/routing/RoutingPanel.h"
#include "panels/settings/AboutBox.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/transformer/QXC_Transformer.h"
#include "plugin/AGain.h"
#include "plugin/PluginEditor.h"
#include "plugin/SettingsModel.h"
#include "tests/device/VirtualPlatform.h"
#include "tests/plugin/EffectInstance.h"
#include "tests/support/Await.h"
#include "tests/support/MessageSetFields.h"
#include "tests/support/ShownControl.h"
#include "tests/support/SnapshotFiles.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/TextRecorder.h"
#include "tests/support/TypedNumberFields.h"
#include "tests/support/Watchdog.h"
#include "views/CubicCurve.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/DeviceIcon.h"
#include "views/ExpSelector.h"
#include "widgets/KMButton.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMSVG_Button.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using qxtest::Effect;
using qxtest::hostAnswer;
using qxtest::makeEffect;
using qxtest::snapshotsOfTheModel;

// The configuration file the instances read lives here.
qxtest::TemporaryHome* const temporaryHome = qxtest::addTemporaryHome("qx_plugin_effect");

// The commands a virtual device received: byte 0 of each report, with index, sub and value.
struct Command
{
    int code;
    int index;
    int sub;
    float value;
    bool operator==(const Command&) const = default;
};

std::vector<Command> commandsOf(VirtualHidDevice& device)
{
    std::vector<Command> commands;
    for (const auto& report : device.takeOutputReports()) {
        float value = 0;
        std::memcpy(&value, report.data() + 4, sizeof value);
        commands.push_back({report[0], report[1], report[2], value});
    }
    return commands;
}

std::vector<std::uint8_t> chunkOf(AGain& effect)
{
    void* data = nullptr;
    const VstInt32 size = effect.getChunk(&data, false);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return {bytes, bytes + size};
}

class EffectTest : public ::testing::Test
{
protected:
    EffectTest() { QX_VirtualDevice::installFactory(); }

    // A device the owner's HID thread opens once the owner has resumed.
    std::shared_ptr<VirtualHidDevice> plugDevice()
    {
        platform.backend->plugFromList("QXIO:RED");
        return platform.backend->devices().back();
    }
    static bool awaitDevices(int count)
    {
        return qxtest::awaitUntil([count] { return qxuf.numDevices.load() == count; });
    }

    VirtualPlatform platform;
};

TEST_F(EffectTest, OnlyTheFirstInstanceOwnsTheDevicesAndOnlyItsCloseReleasesThem)
{
    const auto device = plugDevice();
    Effect owner = makeEffect();
    Effect second = makeEffect();
    EXPECT_TRUE(owner->isDeviceOwner());
    EXPECT_FALSE(second->isDeviceOwner());
    EXPECT_EQ(AGain::owner(), owner.get());
    EXPECT_EQ(expressPtr.load(), static_cast<PluginLink*>(owner.get()));
    EXPECT_EQ(editor, static_cast<EditorLink*>(&owner->getQXEditor()));

    owner->resume();
    second->resume();
    ASSERT_TRUE(awaitDevices(1));
    EXPECT_EQ(owner->getQXEditor().ownsDevices, 1);
    EXPECT_EQ(second->getQXEditor().ownsDevices, 0);
    // The owner's thread took the device under host control.
    ASSERT_TRUE(qxtest::awaitUntil([&] {
        for (const Command& c : commandsOf(*device))
            if (c.code == QX_CmdConnect)
                return true;
        return false;
    }));

    second.reset();
    EXPECT_TRUE(commandsOf(*device).empty());
    EXPECT_EQ(qxuf.numDevices.load(), 1);

    owner->close();
    EXPECT_TRUE(HID_Platform::Get()->threadFinished.load());
    const std::vector<Command> released = {{QX_CmdPluginControl, 0, 1, 0.0f}, {QX_CmdDisconnect, 0, 1, 1.0f}};
    EXPECT_EQ(commandsOf(*device), released);
    EXPECT_EQ(qxuf.numDevices.load(), 0);
    EXPECT_EQ(HID_Platform::Get()->deviceCount.load(), 0);
}

TEST_F(EffectTest, ClosingWithNoDeviceSendsNothingAndClosingAgainDoesNothing)
{
    Effect owner = makeEffect();
    owner->resume();
    owner->close();
    const auto device = plugDevice();
    owner->close();
    EXPECT_TRUE(commandsOf(*device).empty());
}

TEST_F(EffectTest, AfterTheOwnerANewInstanceOwnsAgainKeepingTheSongOfTheLiveOnes)
{
    Effect owner = makeEffect();
    settings().access()->devices[10].header.inputMask = 0x0F;
    Effect second = makeEffect();
    EXPECT_EQ(settings().access()->devices[10].header.inputMask, 0x0F);
    owner.reset();
    EXPECT_EQ(AGain::owner(), nullptr);
    EXPECT_EQ(expressPtr.load(), nullptr);
    EXPECT_EQ(editor, nullptr);

    Effect next = makeEffect();
    EXPECT_TRUE(next->isDeviceOwner());
    EXPECT_EQ(next->getQXEditor().ownsDevices, 1);
    EXPECT_EQ(settings().access()->devices[10].header.inputMask, 0x0F);
    EXPECT_EQ(editor, static_cast<EditorLink*>(&next->getQXEditor()));
    EXPECT_EQ(KM_HID_Firmware_Updater::Get()->getListener(), &next->getQXEditor());

    // Only an instance that finds none alive starts from a reset model.
    second.reset();
    next.reset();
    Effect alone = makeEffect();
    EXPECT_EQ(settings().access()->devices[10].header.inputMask, 0);
}

TEST_F(EffectTest, ALaterInstanceGoingLeavesTheOwnersEditorCurrent)
{
    Effect owner = makeEffect();
    Effect second = makeEffect();
    second.reset();
    EXPECT_EQ(editor, static_cast<EditorLink*>(&owner->getQXEditor()));
    EXPECT_EQ(KM_HID_Firmware_Updater::Get()->getListener(), &owner->getQXEditor());
}

TEST_F(EffectTest, OnlyTheFirstLiveInstanceSetsScaleAndSlotAndEveryOneTheVersion)
{
    const auto setModel = [](float scale, int slot) {
        const SettingsModel::Access model = settings().access();
        model->scale = scale;
        model->lastSlot = static_cast<std::uint8_t>(slot);
        model->version = 4;
    };
    setModel(2.0f, 30);
    Effect first = makeEffect();
    {
        const SettingsModel::Access model = settings().access();
        EXPECT_EQ(static_cast<float>(model->scale), 1.0f);
        EXPECT_EQ(model->lastSlot, 0);
        EXPECT_EQ(model->version, 12);
    }
    // The owner's song and window as a later instance finds them.
    setModel(2.0f, 30);
    Effect later = makeEffect();
    const SettingsModel::Access model = settings().access();
    EXPECT_EQ(static_cast<float>(model->scale), 2.0f);
    EXPECT_EQ(model->lastSlot, 30);
    EXPECT_EQ(model->version, 12);
}

// ---- Several instances, each with its window open ----

class InstanceWindows : public EffectTest
{
protected:
    InstanceWindows() : previousClock(&CTimerService::get().getClock())
    {
        CTimerService::get().setClock(&clock);
    }
    ~InstanceWindows() override { CTimerService::get().setClock(previousClock); }

    // The instance's editor opened in a host's window, drawn offscreen.
    static void openWindow(AGain& effect)
    {
        effect.getQXEditor().setPlatformFactory([] { return std::make_unique<OffscreenPlatformFrame>(); });
        static int hostWindow = 0;
        ASSERT_TRUE(effect.getPluginEditor().open(&hostWindow));
    }
    static void idle(AGain& effect) { effect.getPluginEditor().idle(); }
    // Idles the window, as a host does, until `done` holds.
    static bool idleUntil(AGain& effect, const std::function<bool()>& done)
    {
        return qxtest::awaitUntil([&] {
            idle(effect);
            return done();
        });
    }
    static bool showsTheDevice(AGain& effect)
    {
        const Editor& window = effect.getQXEditor();
        return window.getFrame() && !window.noConnectTitle;
    }
    static std::string noticeOf(AGain& effect)
    {
        const auto* label = dynamic_cast<const KMTextLabel*>(effect.getQXEditor().noConnectTitle);
        return label ? label->getText() : std::string();
    }
    static void clickPage(AGain& effect, const char* code)
    {
        Editor& window = effect.getQXEditor();
        const PageBar& bar = *window.pageBar;
        CRect r = bar.getButton(makeTag(code))->getViewSize();
        CPoint where = r.offset(bar.getViewSize().left, bar.getViewSize().top).getCenter();
        window.getFrame()->onMouseDown(where, kLButton);
        window.getFrame()->onMouseUp(where, kLButton);
    }
    // Clicks the middle of the window `count` times.
    static void clickMiddle(AGain& effect, int count)
    {
        CFrame* frame = effect.getQXEditor().getFrame();
        CPoint where = frame->getViewSize().getCenter();
        for (int i = 0; i < count; ++i) {
            frame->onMouseDown(where, kLButton);
            frame->onMouseUp(where, kLButton);
        }
    }

    // A left click in the middle of `view`, through the window's mouse.
    static void clickOn(AGain& effect, const CView* view)
    {
        ASSERT_NE(view, nullptr);
        CPoint where = view->getViewSize().getCenter();
        if (const CView* parent = view->getParentView())
            parent->localToFrame(where);
        CFrame* frame = effect.getQXEditor().getFrame();
        frame->onMouseMoved(where, 0);
        frame->onMouseDown(where, kLButton);
        frame->onMouseUp(where, kLButton);
    }
    // The owner's window with the device shown and its veil up; false when it never got there.
    bool openOwnersWindow(AGain& owner)
    {
        openWindow(owner);
        owner.resume();
        Editor& window = owner.getQXEditor();
        return awaitDevices(1) &&
               idleUntil(owner, [&] { return showsTheDevice(owner) && window.inputActivator; });
    }
    // Idles until the device has answered everything and its answers reached the window: the
    // device's queue stays empty over a few passes, each a poll pause apart.
    static bool settle(AGain& effect, const VirtualHidDevice& device)
    {
        int quietPasses = 0;
        return idleUntil(effect, [&] { return device.pendingInputReports() == 0 && ++quietPasses > 3; });
    }
    // Keys typed as the host hands them to the window, '\r' as Return.
    static void type(AGain& effect, const std::string& keys)
    {
        for (const char c : keys) {
            VstKeyCode key =
                c == '\r' ? OffscreenFrame::virtualKey(VKEY_RETURN) : OffscreenFrame::characterKey(c);
            effect.getPluginEditor().onKeyDown(key);
            effect.getPluginEditor().onKeyUp(key);
        }
    }
    // OK or Cancel on the question open over the window.
    static void answer(AGain& effect, bool ok)
    {
        const KMConfirmation* question = effect.getQXEditor().confirmation;
        ASSERT_NE(question, nullptr);
        clickOn(effect, ok ? question->getOKButton() : question->getCancelButton());
        idle(effect);
    }
    // "ACTIVATE" pressed, until the window shows "Deactivate" instead of the veil.
    static bool activate(AGain& owner)
    {
        Editor& window = owner.getQXEditor();
        if (!window.inputActivator)
            return false;
        clickOn(owner, window.inputActivator->activateButton);
        return idleUntil(owner, [&] { return !window.inputActivator && window.deactivateButton; });
    }

    // Both windows open and both instances resumed, until the owner's window shows the device.
    static void startBoth(AGain& owner, AGain& second, bool secondOpensFirst)
    {
        openWindow(secondOpensFirst ? second : owner);
        openWindow(secondOpensFirst ? owner : second);
        owner.resume();
        second.resume();
        ASSERT_TRUE(awaitDevices(1));
        ASSERT_TRUE(idleUntil(owner, [&] { return showsTheDevice(owner); }));
    }

    // The user's clicks and keys on the owner's window, for the steps that the standalone window's
    // tests share. What the device is to keep goes through the window's own send, so the song
    // records it too: a driven input holds what the song says.
    struct User
    {
        AGain& effect;
        VirtualHidDevice& device;
        ManualTimerClock& clock;

        Editor& editor() { return effect.getQXEditor(); }
        void keep(int command, int index, float value)
        {
            sendToVORC(static_cast<unsigned char>(command), value, qxuf.curDevice, index, false, 0);
        }
        void clickTag(const char* tag)
        {
            const CControl* control = qxtest::shownControl(*editor().getFrame(), makeTag(tag));
            ASSERT_NE(control, nullptr) << tag;
            click(qxtest::middleOf(*control), false);
            settle();
        }
        // The veil leaves the page's controls to the user once the page's part of the device is
        // driven.
        void pageOpened()
        {
            if (editor().inputActivator) {
                ASSERT_TRUE(activate(effect));
            }
            settle();
        }
        void click(CPoint where, bool twice)
        {
            const CButtonState buttons(twice ? kLButton | kDoubleClick : kLButton);
            CFrame* frame = editor().getFrame();
            frame->onMouseMoved(where, CButtonState());
            frame->onMouseDown(where, buttons);
            frame->onMouseUp(where, buttons);
        }
        void type(const std::string& keys)
        {
            InstanceWindows::type(effect, keys);
            settle();
        }
        void press(uint8 key)
        {
            VstKeyCode code = OffscreenFrame::virtualKey(key);
            effect.getPluginEditor().onKeyDown(code);
            effect.getPluginEditor().onKeyUp(code);
            settle();
        }
        // A few timer ticks, for the transformer page's delayed send, then the device's answers;
        // the host paints what changed after each pass, as a fading menu's timer needs.
        void settle()
        {
            for (int tick = 0; tick < kSettleTicks; ++tick) {
                CTimerService::get().advance(clock, kTickMs);
                idle(effect);
                paint();
            }
            ASSERT_TRUE(InstanceWindows::settle(effect, device));
        }
        void paint()
        {
            CFrame* frame = editor().getFrame();
            const CRect size = frame->getViewSize();
            if (!surface || surface->getBitmap()->getWidth() != size.getWidth() ||
                surface->getBitmap()->getHeight() != size.getHeight())
                surface = ObjectRef<CairoOffscreenContext>::adopt(
                    CairoOffscreenContext::create(size.getWidth(), size.getHeight()));
            frame->redraw(surface.get());
        }

        static constexpr int kSettleTicks = 10;
        static constexpr int kTickMs = 20;
        ObjectRef<CairoOffscreenContext> surface{};
    };

    ManualTimerClock clock;
    ITimerClock* previousClock;
};

TEST_F(InstanceWindows, ASecondWindowSaysAnotherInstanceDrivesTheDevicesAndTakesNothingOfTheOwners)
{
    plugDevice();
    Effect owner = makeEffect();
    Effect second = makeEffect();
    // The second window opens first: it is still not the one that drives the devices.
    startBoth(*owner, *second, true);
    idle(*second);
    EXPECT_EQ(noticeOf(*second), "The plugin version is already running.");
    EXPECT_EQ(second->getQXEditor().pageBar, nullptr) << "no control of the devices";

    // A page asked for in the owner's window is the owner's, whichever window idles first.
    clickPage(*owner, "adv");
    EXPECT_EQ(qxuf.pageRequest, QX_PageRouting);
    idle(*second);
    EXPECT_EQ(qxuf.pageRequest, QX_PageRouting);
    idle(*owner);
    EXPECT_EQ(qxuf.pageRequest, QX_NoRequest);

    // The recovery clicks of the no-connection title belong to the owner's window alone.
    clickMiddle(*second, 11);
    EXPECT_EQ(fwf.recoveryMode.load(), QX_RecoveryOff);

    // The second window closes first: the owner's window still hears the devices.
    second->getPluginEditor().close();
    second.reset();
    EXPECT_TRUE(qxuf.editorReady.load());
    EXPECT_EQ(qxuf.editorOpen, 1);
    platform.backend->unplug(platform.backend->devices().back());
    EXPECT_TRUE(idleUntil(*owner, [&] { return owner->getQXEditor().noConnectTitle != nullptr; }));
    owner->getPluginEditor().close();
    EXPECT_FALSE(qxuf.editorReady.load());
}

TEST_F(InstanceWindows, TheOwnersWindowClosedFirstThenANewInstanceOwnsAndKeepsTheSong)
{
    plugDevice();
    Effect owner = makeEffect();
    Effect second = makeEffect();
    startBoth(*owner, *second, false);

    owner->getPluginEditor().close();
    idle(*second);
    EXPECT_EQ(noticeOf(*second), "The plugin version is already running.");
    owner.reset();

    // The song the live instance holds: 32 edited bytes in slot 21.
    std::vector<std::uint8_t> song = chunkOf(*second);
    for (std::size_t i = 0; i < 32; ++i)
        song[8 + 1796 * 21 + 100 + i] = static_cast<std::uint8_t>(0xA0 + i);
    second->setChunk(song.data(), static_cast<VstInt32>(song.size()), false);

    Effect next = makeEffect();
    EXPECT_TRUE(next->isDeviceOwner());
    EXPECT_EQ(second->getQXEditor().ownsDevices, 0);
    std::vector<std::uint8_t> kept = chunkOf(*second);
    EXPECT_TRUE(std::equal(kept.begin() + 8, kept.end(), song.begin() + 8));

    // The new owner's window drives the device again.
    openWindow(*next);
    next->resume();
    ASSERT_TRUE(awaitDevices(1));
    EXPECT_TRUE(idleUntil(*next, [&] { return showsTheDevice(*next); }));
    EXPECT_TRUE(qxuf.editorReady.load());
    next->getPluginEditor().close();
}

// The type bytes of the device icons the window shows, in slot order.
std::vector<int> shownDeviceIcons(AGain& effect)
{
    std::vector<int> shown;
    const CFrame* frame = effect.getQXEditor().getFrame();
    for (int slot = 0; frame && slot < ExpSelector::kSlots; ++slot)
        if (const auto* icon =
                dynamic_cast<const DeviceIcon*>(qxtest::shownControl(*frame, makeTag("QXD") + slot)))
            shown.push_back(icon->getTypeByte());
    return shown;
}

// A host closes the owner within its first scan: the scan has opened the devices, but its notice,
// which counts them, finds the owner gone. The next owner's window still lists every device.
TEST_F(InstanceWindows, AnOwnerClosedBeforeItsFirstScanIsCountedLeavesEveryDeviceToTheNext)
{
    platform.backend->plugFromList("QXIO:RED,QXQ2:BLUE");
    const auto devices = platform.backend->devices();
    std::vector<int> typeBytes;
    for (const auto& device : devices)
        typeBytes.push_back(QX_VirtualDevice::of(*device)->memory().header.typeAndColor);
    // The scan's notice is held until the owner has closed, when no one takes it any more.
    static std::promise<void>* scanOpened = nullptr;
    std::promise<void> opened;
    scanOpened = &opened;
    Effect owner = makeEffect();
    HID_Platform* hid = HID_Platform::Get();
    hid->notifyCallback = [](KM_Device_Notify_Flag flag) {
        if (flag == NotifyDeviceAdded && scanOpened)
            std::exchange(scanOpened, nullptr)->set_value();
    };
    owner->resume();
    ASSERT_EQ(opened.get_future().wait_for(qxtest::kAwaitTimeout), std::future_status::ready);
    ASSERT_EQ(hid->deviceCount.load(), 2);
    ASSERT_EQ(qxuf.numDevices.load(), 0);

    owner.reset();
    EXPECT_EQ(hid->deviceCount.load(), 0);
    EXPECT_EQ(hid->listedDevices(), 0);
    for (const auto& device : devices)
        EXPECT_TRUE(commandsOf(*device).empty()) << "a device never taken is not released";

    Effect next = makeEffect();
    openWindow(*next);
    next->resume();
    EXPECT_TRUE(
        idleUntil(*next, [&] { return showsTheDevice(*next) && shownDeviceIcons(*next) == typeBytes; }))
        << '"' << noticeOf(*next) << "\", icons shown: " << shownDeviceIcons(*next).size();
    next->getPluginEditor().close();
}

TEST_F(InstanceWindows, ALaterInstanceLeavesTheOwnersWindowItsPreferencesAndFirmwareReports)
{
    plugDevice();
    Effect owner = makeEffect();
    openWindow(*owner);
    owner->resume();
    ASSERT_TRUE(awaitDevices(1));
    ASSERT_TRUE(idleUntil(*owner, [&] { return showsTheDevice(*owner); }));
    // The file says automatic selection is on; the user turns it off in the owner's window.
    qxuf.follow = true;
    writeToConfig();
    clickPage(*owner, "aSel");
    ASSERT_FALSE(qxuf.follow.load());

    Effect second = makeEffect();
    second->resume();
    EXPECT_FALSE(qxuf.follow.load()) << "the file is not read again under the owner's window";
    EXPECT_EQ(KM_HID_Firmware_Updater::Get()->getListener(), &owner->getQXEditor());
    owner->getPluginEditor().close();
}

TEST_F(InstanceWindows, ActivateTakesTheVeilAwayThoughTheDeviceSendsNothingBack)
{
    // This model answers the plug-in's push with no report.
    platform.backend->plugFromList("QXQ2:RED");
    const auto device = platform.backend->devices().back();
    Effect owner = makeEffect();
    ASSERT_TRUE(openOwnersWindow(*owner));
    Editor& window = owner->getQXEditor();
    commandsOf(*device);  // what the opening sent is not this test's

    const KMTextButton* activate = window.inputActivator->activateButton;
    ASSERT_NE(activate, nullptr);
    CPoint where = activate->getViewSize().getCenter();
    activate->getParentView()->localToFrame(where);
    window.getFrame()->onMouseDown(where, kLButton);
    window.getFrame()->onMouseUp(where, kLButton);
    const int jack = qxuf.curJack.load();
    const std::vector<Command> pushed = commandsOf(*device);
    ASSERT_FALSE(pushed.empty());
    EXPECT_EQ(pushed.front().code, QX_CmdPluginControl);
    EXPECT_NE(pushed.front().index & 1 << jack, 0);

    idle(*owner);
    EXPECT_EQ(window.inputActivator, nullptr);
    ASSERT_NE(window.deactivateButton, nullptr);
    EXPECT_STREQ(window.deactivateButton->getText(), "Deactivate");
    owner->getPluginEditor().close();
}

// ---- What the page shows once a song reaches the device ----

// The virtual device hears a command that this window did not send (defined further down).
void deviceHears(VirtualHidDevice& device, int command, int index, float value);

// The owner's song as it is now with `change` made to the record of `slot`, handed over as a host
// loads a song.
void loadSong(AGain& effect, int slot, const std::function<void(GenQX4&)>& change)
{
    std::vector<std::uint8_t> song = chunkOf(effect);
    std::uint8_t* at = song.data() + offsetof(SettingsBlock, devices) + sizeof(GenQX4) * slot;
    GenQX4 record;
    std::memcpy(&record, at, sizeof record);
    change(record);
    std::memcpy(at, &record, sizeof record);
    effect.setChunk(song.data(), static_cast<VstInt32>(song.size()), false);
}

std::string curveText(float c1x, float c1y, float c2x, float c2y)
{
    char text[48];
    std::snprintf(text, sizeof text, "(%.2f %.2f) (%.2f %.2f)", c1x, c1y, c2x, c2y);
    return text;
}

std::string inputText(int channel, int number, const std::string& curve, bool sense)
{
    return "channel " + std::to_string(channel) + ", CC " + std::to_string(number) + ", curve " + curve +
           ", SENSE " + (sense ? "on" : "off");
}

long shownNumber(const KMStackedNumericTextEdit* composite)
{
    const KMBasicNumbericTextEdit* edit = composite->edit;
    return std::lround(edit->getDisplayValue(edit->getValue()));
}

// The first message set, the curve and SENSE, as the input page shows them.
std::string inputShown(const Editor& window)
{
    const CubicCurve& curve = *window.curveEditor;
    return inputText(static_cast<int>(shownNumber(window.midiEdits[input_page::kSetEdits[0].channel])),
                     static_cast<int>(shownNumber(window.midiEdits[input_page::kSetEdits[0].number])),
                     curveText(curve.first.x, curve.first.y, curve.second.x, curve.second.y),
                     window.senseButton->getValue() > 0.5f);
}

// The same of an input's record.
std::string inputHeld(const QX_Jack3& jack)
{
    const PedalMem3& row = jack.activeRow();
    const auto point = [&](int p) { return static_cast<float>(row.curve[p]) / 65535.0f; };
    return inputText(row.channel1, row.number1, curveText(point(0), point(1), point(2), point(3)),
                     jack.head.sense != 0);
}

// One character a source row: 1 on, 0 off.
std::string switchesText(int sources, const std::function<bool(int)>& on)
{
    std::string text;
    for (int source = 0; source < sources; ++source)
        text += on(source) ? '1' : '0';
    return text;
}

std::string bitsText(int sources, unsigned bits)
{
    return switchesText(sources, [bits](int source) { return (bits >> source & 1) != 0; });
}

bool isOn(const CControl* control)
{
    return control && control->getValue() > 0.5f;
}

constexpr int kLinearLow = 19661;   // 0.3
constexpr int kLinearHigh = 45875;  // 0.7
// A QXIO's sources: three inputs, DIN MIDI in and USB MIDI in. Its routing page shows outputs as well
// as transformer switches.
constexpr int kQxioSources = 5;

// A song that differs from what the device holds reaches it: ACTIVATE on the page open pushes it,
// or it is loaded with the input driven. Neither push brings back what the page shows; the page then
// shows what the device holds all the same, and stays open.
TEST_F(InstanceWindows, APushedSongShowsOnThePageOpenAsTheDeviceHoldsIt)
{
    // Input 1 with channel 3, CC 16 and a linear curve, sensing as the song says.
    const auto input1 = [](bool sense, bool driven) {
        return [sense, driven](GenQX4& r) {
            r.header.inputMask = driven ? 0x01 : 0;
            QX_Jack3& jack = r.jacks[0];
            jack.head.sense = sense ? 1 : 0;
            PedalMem3& row = jack.activeRow();
            row.channel1 = 3;
            row.number1 = 16;
            row.curve[0] = row.curve[1] = kLinearLow;
            row.curve[2] = row.curve[3] = kLinearHigh;
        };
    };
    const std::string linear = curveText(0.3f, 0.3f, 0.7f, 0.7f);
    const auto inputPageShown = [](const Editor& w) { return inputShown(w); };
    const auto inputPageHeld = [](const QX_VirtualDevice::Memory& m) { return inputHeld(m.inputs[0]); };
    const struct
    {
        const char* name;
        // The page bar's button of the page open; the input page's is "edtr".
        const char* page;
        QX_Pages shownPage;
        // Whether the device's input 1 senses before the song comes.
        bool deviceSenses;
        std::function<void(GenQX4&)> song;
        // Pushed by ACTIVATE; otherwise by loading the song, which drives the input.
        bool byActivate;
        std::function<std::string(const Editor&)> shown;
        std::function<std::string(const QX_VirtualDevice::Memory&)> held;
        std::string expected;
    } rows[] = {
        {"input page, the input sensing", "edtr", QX_PageInputEditor, false, input1(true, false), true,
         inputPageShown, inputPageHeld, inputText(3, 16, linear, true)},
        {"input page, the input not sensing", "edtr", QX_PageInputEditor, true, input1(false, false), true,
         inputPageShown, inputPageHeld, inputText(3, 16, linear, false)},
        {"input page, a song loaded that drives the input and does not sense it", "edtr", QX_PageInputEditor,
         true, input1(false, true), false, inputPageShown, inputPageHeld, inputText(3, 16, linear, false)},
        {"routing page: transformer, USB and DIN switches", "adv", QX_PageRouting, true,
         [](GenQX4& r) {
             r.header.sendToTransformer = 0x01;
             r.routing.usbMask = 0x12;
             r.routing.dinMask = 0x09;
         },
         true,
         [](const Editor& w) {
             const RoutingPanel& panel = *w.routingPage->getPanel();
             return switchesText(kQxioSources, [&](int s) { return isOn(panel.transformerSwitch(s)); }) +
                    " " + switchesText(kQxioSources, [&](int s) { return isOn(panel.usbSwitch(s)); }) + " " +
                    switchesText(kQxioSources, [&](int s) { return isOn(panel.dinSwitch(s)); });
         },
         [](const QX_VirtualDevice::Memory& m) {
             return bitsText(kQxioSources, m.header.sendToTransformer) + " " +
                    bitsText(kQxioSources, m.routing.usbMask) + " " +
                    bitsText(kQxioSources, m.routing.dinMask);
         },
         "10000 01001 10010"},
        {"transformer page's Send To Transformer switches", "trns", QX_PageTransformer, true,
         [](GenQX4& r) { r.header.sendToTransformer = 0x15; }, true,
         [](const Editor& w) {
             return switchesText(kQxioSources, [&](int s) { return isOn(w.transformerPage->sendSwitch(s)); });
         },
         [](const QX_VirtualDevice::Memory& m) { return bitsText(kQxioSources, m.header.sendToTransformer); },
         "10101"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto device = plugDevice();
        const std::shared_ptr<QX_VirtualDevice> memory = QX_VirtualDevice::of(*device);
        deviceHears(*device, QX_CmdSense, 0, row.deviceSenses ? 1.0f : 0.0f);
        Effect owner = makeEffect();
        ASSERT_TRUE(openOwnersWindow(*owner));
        Editor& window = owner->getQXEditor();
        ASSERT_TRUE(settle(*owner, *device));
        loadSong(*owner, HID_Platform::Get()->getDeviceSlot(0), row.song);
        ASSERT_TRUE(settle(*owner, *device));
        if (row.byActivate) {
            if (row.shownPage != QX_PageInputEditor)
                clickPage(*owner, row.page);
            ASSERT_TRUE(idleUntil(*owner, [&] { return window.shownPage() == row.shownPage; }));
            ASSERT_TRUE(activate(*owner));
            ASSERT_TRUE(settle(*owner, *device));
        }
        EXPECT_EQ(row.held(memory->memory()), row.expected) << "what the device holds";
        EXPECT_EQ(row.shown(window), row.expected) << "what the page shows";
        EXPECT_EQ(window.shownPage(), row.shownPage);
        EXPECT_EQ(window.pageBar->getButtonValue(makeTag(row.page)), 1.0f);
        owner->getPluginEditor().close();
        owner.reset();
        platform.backend->unplug(device);
    }
}

// What the window draws as the host repaints it: the parts that changed since the last time.
class WindowPicture
{
public:
    explicit WindowPicture(AGain& effect) : frame(*effect.getQXEditor().getFrame())
    {
        const CRect size = frame.getViewSize();
        surface = ObjectRef<CairoOffscreenContext>::adopt(
            CairoOffscreenContext::create(size.getWidth(), size.getHeight()));
    }
    std::vector<DrawnText> repaint()
    {
        qxtest::TextRecorder recorder;
        frame.redraw(surface.get());
        std::erase_if(recorder.texts,
                      [this](const DrawnText& text) { return text.context != surface.get(); });
        return recorder.texts;
    }
    static bool shows(const std::vector<DrawnText>& texts, const std::string& wanted)
    {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const DrawnText& text) { return text.text == wanted; });
    }

    // Whether every text lies whole in the window, cut by nothing.
    bool allInside(const std::vector<DrawnText>& texts) const
    {
        const auto within = [](const CRect& inner, const CRect& outer) {
            return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
                   inner.bottom <= outer.bottom;
        };
        return std::all_of(texts.begin(), texts.end(), [&](const DrawnText& text) {
            return within(text.ink, text.clip) && within(text.ink, frame.getViewSize());
        });
    }

private:
    CFrame& frame;
    ObjectRef<CairoOffscreenContext> surface;
};

constexpr const char* kAnotherDrives = "The plugin version is already running.";
constexpr const char* kNoneDrives = "No instance drives the devices.";
constexpr const char* kWayBack = "Add the plug-in again, or reopen the song, to get them back.";

TEST_F(InstanceWindows, AnotherInstancesWindowSaysWhetherAnInstanceDrivesTheDevices)
{
    plugDevice();
    Effect owner = makeEffect();
    Effect second = makeEffect();
    startBoth(*owner, *second, false);
    WindowPicture picture(*second);
    idle(*second);
    std::vector<DrawnText> texts = picture.repaint();
    EXPECT_TRUE(WindowPicture::shows(texts, kAnotherDrives));
    EXPECT_FALSE(WindowPicture::shows(texts, kWayBack));

    // The host removes the instance that drove the devices.
    owner->getPluginEditor().close();
    owner.reset();
    idle(*second);
    texts = picture.repaint();
    EXPECT_TRUE(WindowPicture::shows(texts, kNoneDrives));
    EXPECT_TRUE(WindowPicture::shows(texts, kWayBack));
    EXPECT_FALSE(WindowPicture::shows(texts, kAnotherDrives));
    EXPECT_TRUE(picture.allInside(texts));
    const CView* said = second->getQXEditor().noConnectTitle;
    idle(*second);
    EXPECT_EQ(second->getQXEditor().noConnectTitle, said) << "said once, not again at every idle";

    // A new instance is added: it drives the devices.
    Effect next = makeEffect();
    ASSERT_TRUE(next->isDeviceOwner());
    EXPECT_EQ(second->getQXEditor().ownsDevices, 0);
    idle(*second);
    texts = picture.repaint();
    EXPECT_TRUE(WindowPicture::shows(texts, kAnotherDrives));
    EXPECT_FALSE(WindowPicture::shows(texts, kNoneDrives));
    EXPECT_FALSE(WindowPicture::shows(texts, kWayBack));
    second->getPluginEditor().close();
}

TEST_F(InstanceWindows, AWindowOpenedWhileNoInstanceDrivesSaysSo)
{
    Effect owner = makeEffect();
    Effect second = makeEffect();
    owner.reset();
    openWindow(*second);
    WindowPicture picture(*second);
    const std::vector<DrawnText> texts = picture.repaint();
    EXPECT_TRUE(WindowPicture::shows(texts, kNoneDrives));
    EXPECT_TRUE(WindowPicture::shows(texts, kWayBack));
    second->getPluginEditor().close();
}

// The user picks the third input on the device itself: the device's header names it, and the window
// follows. The veil and the song's record are that input's from then on.
TEST_F(InstanceWindows, AHeaderThatPicksAnotherInputTakesTheVeilAndTheEditsThere)
{
    platform.backend->plugFromList("QXQ2:RED");
    const auto device = platform.backend->devices().back();
    Effect owner = makeEffect();
    ASSERT_TRUE(openOwnersWindow(*owner));
    Editor& window = owner->getQXEditor();
    ASSERT_EQ(qxuf.curJack.load(), 0);
    ASSERT_TRUE(activate(*owner));

    constexpr int kThird = 2;
    const ExpDevMem shown = curDevMem;
    packetBuf header;
    header[0] = 0x82;
    header[4] = shown.format;
    header[5] = kThird;
    header[6] = shown.typeAndColor;
    header[7] = shown.flags;
    header[8] = shown.gtValue;
    header[9] = shown.inputMask;
    header[10] = shown.sendToTransformer;
    header[11] = shown.channelSettings;
    device->queueInputReport(&header, sizeof header);
    ASSERT_TRUE(idleUntil(*owner, [&] { return qxuf.curJack.load() == kThird; }));
    ASSERT_TRUE(settle(*owner, *device));
    EXPECT_NE(window.inputActivator, nullptr) << "the third input is not driven";
    EXPECT_EQ(window.deactivateButton, nullptr);
    ASSERT_TRUE(activate(*owner));
    EXPECT_TRUE(owner->isInputActive(kThird));

    // An edit of the input page: the first number with arrows that the page shows.
    const auto shownEdit = std::find_if(
        window.midiEdits.begin(), window.midiEdits.end(),
        [](const auto* edit) { return edit && edit->isVisible() && edit->getCanSee() && edit->rightArrow; });
    ASSERT_NE(shownEdit, window.midiEdits.end());
    const int slot = HID_Platform::Get()->getDeviceSlot(0);
    const GenQX4 before = *settings().access()->device(slot);
    clickOn(*owner, (*shownEdit)->rightArrow);
    idle(*owner);
    const GenQX4 after = *settings().access()->device(slot);
    for (int jack = 0; jack < GenQX4::kJacks; ++jack) {
        const bool changed =
            std::memcmp(&before.jacks[jack], &after.jacks[jack], sizeof before.jacks[jack]) != 0;
        EXPECT_EQ(changed, jack == kThird) << "input " << jack + 1;
    }
    owner->getPluginEditor().close();
}

// "Deactivate" lies over no control of the page it shows on: a click on the transformer's output
// channel is the channel's, at either scale.
class DeactivatePlace : public InstanceWindows, public ::testing::WithParamInterface<float>
{};

TEST_P(DeactivatePlace, TheTransformersOutputChannelTakesItsClickWhileThePlugInDrivesTheDevice)
{
    platform.backend->plugFromList("QXQ2:RED");
    const auto device = platform.backend->devices().back();
    Effect owner = makeEffect();
    owner->setScaler(GetParam());
    ASSERT_TRUE(openOwnersWindow(*owner));
    Editor& window = owner->getQXEditor();
    clickPage(*owner, "trns");
    ASSERT_TRUE(idleUntil(*owner, [&] { return window.transformerPage && window.inputActivator; }));
    ASSERT_TRUE(activate(*owner));
    ASSERT_TRUE(owner->isInputActive(4));
    // The records the page asked the device for are shown.
    ASSERT_TRUE(settle(*owner, *device));

    KMCheckBoxNumericTextEdit* channel = window.transformerPage->outputChannelEdit();
    ASSERT_NE(channel, nullptr);
    const float was = channel->edit->getValue();
    clickOn(*owner, channel->rightArrow);
    idle(*owner);
    EXPECT_GT(channel->edit->getValue(), was);
    Transformation stored;
    ASSERT_TRUE(owner->readTransformation(0, stored));
    EXPECT_EQ(stored.outChannel, 0x80 | 2);
    EXPECT_EQ(window.inputActivator, nullptr) << "the plug-in still drives the device part";
    ASSERT_NE(window.deactivateButton, nullptr);
    EXPECT_TRUE(owner->isInputActive(4));

    // The routing page has nothing at its foot: the button goes back there.
    const CRect onTransformer = window.deactivateButton->getViewSize();
    clickPage(*owner, "adv");
    ASSERT_TRUE(idleUntil(*owner, [&] {
        return window.routingPage && window.deactivateButton &&
               !(window.deactivateButton->getViewSize() == onTransformer);
    }));
    EXPECT_GT(window.deactivateButton->getViewSize().top, 0.9 * window.getFrame()->getViewSize().getHeight());
    owner->getPluginEditor().close();
}

INSTANTIATE_TEST_SUITE_P(Scales, DeactivatePlace, ::testing::Values(1.0f, 2.0f));

TEST_F(InstanceWindows, ADragOfTheCornerStoresOnlyAScaleTheSongKeeps)
{
    Effect owner = makeEffect();
    openWindow(*owner);
    CFrame* frame = owner->getQXEditor().getFrame();
    KMQXResize* corner = nullptr;
    for (uint32 i = 0; i < frame->getNbViews() && !corner; ++i)
        corner = dynamic_cast<KMQXResize*>(frame->getView(i));
    ASSERT_NE(corner, nullptr);
    CPoint where = corner->getViewSize().getBottomRight() - CPoint(1, 1);
    CPoint far = where + CPoint(3000, 1800);
    frame->onMouseMoved(where, 0);
    frame->onMouseDown(where, kLButton);
    frame->onMouseMoved(far, kLButton);
    frame->onMouseUp(far, kLButton);
    EXPECT_GT(frame->getViewSize().getWidth(), 4 * 500.0);
    EXPECT_EQ(owner->getScaler(), 4.0f);
    std::vector<std::uint8_t> song = chunkOf(*owner);
    owner->setChunk(song.data(), static_cast<VstInt32>(song.size()), false);
    EXPECT_EQ(owner->getScaler(), 4.0f);
    owner->getPluginEditor().close();
}

// What a test writes as a snapshot: shorter than any the editor saves.
const std::string kWrittenSnapshot("\x0c\x00\x03 snapshot", 12);

// Alpha and Gig, and nothing else.
void writeSnapshots()
{
    const std::filesystem::path folder = snapshotsOfTheModel();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* name : {"Alpha.qxp", "Gig.qxp"})
        std::ofstream(folder / name, std::ios::binary) << kWrittenSnapshot;
}

// The snapshot files in name order, each saved by the editor marked so.
std::string snapshotFiles()
{
    return qxtest::snapshotFiles(snapshotsOfTheModel(), [](const std::filesystem::directory_entry& entry) {
        return entry.path().filename().string() +
               (entry.file_size() == kWrittenSnapshot.size() ? "" : " saved");
    });
}

std::string dialogs(const Editor& window)
{
    return std::string(window.confirmation ? "question, " : "") + (window.nameDialog ? "name dialog, " : "");
}

std::string pageShown(const Editor& window)
{
    std::string lit;
    for (const char* tag : {"edtr", "adv", "trns", "vprs", "mm", "fw", "OPT"})
        if (window.pageBar->getButtonValue(makeTag(tag)) > 0.5f)
            lit += std::string(tag) + " ";
    return "page " + std::to_string(window.shownPage()) + ", lit " + lit;
}

// The virtual device hears a command that this window did not send.
void deviceHears(VirtualHidDevice& device, int command, int index, float value)
{
    VirtualHidDevice::Report report(64, 0);
    report[0] = static_cast<std::uint8_t>(command);
    report[1] = static_cast<std::uint8_t>(index);
    report[3] = 1;
    std::memcpy(&report[4], &value, sizeof value);
    QX_VirtualDevice::of(device)->onOutputReport(device, report);
}

// A song of another scale builds the window again; what the user had open comes back as it was,
// and the device hears neither a page (120) nor the input page's notice (67). What the user
// then does, and what the device does in the second after, acts as in a window that was not
// built again.
TEST_F(InstanceWindows, ASongOfAnotherScaleKeepsWhatTheUserHadOpen)
{
    platform.backend->plugFromList("QXQ2:RED");
    const auto device = platform.backend->devices().back();
    // The snapshot page with the name of an existing snapshot typed into its name dialog.
    const auto askToOverwrite = [](AGain& e) {
        writeSnapshots();
        clickPage(e, "vprs");
        idle(e);
        clickOn(e, e.getQXEditor().presetPage->getNewButton());
        idle(e);
        type(e, "Gig\r");
        idle(e);
    };
    const auto overwriteAsked = [](Editor& w) {
        return w.presetPage && w.nameDialog && w.confirmation &&
               w.confirmation->getLabel() == PresetManager::kOverwriteQuestion;
    };
    const auto savedAndClosed = [](AGain& e) { return snapshotFiles() + dialogs(e.getQXEditor()); };
    // Inside the second after the rebuild, once automatic selection no longer waits.
    const std::vector<int> inTheSecondAfter = {30, 45};
    const struct
    {
        const char* name;
        std::function<void(AGain&)> reach;
        std::function<bool(Editor&)> kept;
        // What the user or the device does that many 20 ms ticks after the rebuild, and what the
        // user then finds, the same as without the rebuild.
        std::function<void(AGain&)> then = [](AGain&) {};
        std::function<std::string(AGain&)> outcome = [](AGain&) { return std::string(); };
        std::string expected = {};
        std::vector<int> moments = {100};
    } cases[] = {
        {"routing page", [](AGain& e) { clickPage(e, "adv"); },
         [](Editor& w) {
             return w.shownPage() == QX_PageRouting && w.pageBar->getButtonValue(makeTag("adv")) == 1;
         }},
        {"transformer page at its third instance",
         [](AGain& e) {
             clickPage(e, "trns");
             idle(e);
             const KMTextButton* tab = e.getQXEditor().transformerPage->tab(2);
             CPoint where = tab->getViewSize().getCenter();
             tab->getParentView()->localToFrame(where);
             e.getQXEditor().getFrame()->onMouseDown(where, kLButton);
             e.getQXEditor().getFrame()->onMouseUp(where, kLButton);
         },
         [](Editor& w) {
             return w.shownPage() == QX_PageTransformer && w.pageBar->getButtonValue(makeTag("trns")) == 1 &&
                    w.transformerPage->getShownInstance() == 2;
         }},
        {"snapshot page", [](AGain& e) { clickPage(e, "vprs"); },
         [](Editor& w) {
             return w.shownPage() == QX_PageSnapshots && w.pageBar->getButtonValue(makeTag("vprs")) == 1;
         }},
        // The song's push selects the driven input and sets its pedal kind before its connect: each
        // brings a record.
        {"routing page of a driven input",
         [device](AGain& e) {
             ASSERT_TRUE(activate(e));
             // The input's record that ACTIVATE asks for comes in before the user's next click.
             ASSERT_TRUE(settle(e, *device));
             clickPage(e, "adv");
         },
         [](Editor& w) {
             return w.shownPage() == QX_PageRouting && w.pageBar->getButtonValue(makeTag("adv")) == 1;
         }},
        {"overwrite question over the name dialog, answered OK", askToOverwrite, overwriteAsked,
         [](AGain& e) { answer(e, true); }, savedAndClosed, "Alpha.qxp; Gig.qxp saved; "},
        {"overwrite question answered Cancel, then another name and Return", askToOverwrite, overwriteAsked,
         [](AGain& e) {
             answer(e, false);
             type(e, "Encore\r");
         },
         savedAndClosed, "Alpha.qxp; Encore.qxp saved; Gig.qxp; "},
        {"routing page, the input reset from the device's side", [](AGain& e) { clickPage(e, "adv"); },
         [](Editor& w) { return w.routingPage != nullptr; },
         [device](AGain&) { deviceHears(*device, QX_CmdResetInput, qxuf.curJack.load(), 1.0f); },
         [](AGain& e) { return pageShown(e.getQXEditor()); }, "page 0, lit edtr ", inTheSecondAfter},
        {"overwrite question over the name dialog, the input reset from the device's side", askToOverwrite,
         overwriteAsked,
         [device](AGain&) { deviceHears(*device, QX_CmdResetInput, qxuf.curJack.load(), 1.0f); },
         [](AGain& e) { return dialogs(e.getQXEditor()) + pageShown(e.getQXEditor()); }, "page 0, lit edtr ",
         inTheSecondAfter},
    };
    for (const auto& c : cases) {
        for (const int moment : c.moments) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(moment * 20) + " ms after");
            for (const bool rebuilt : {false, true}) {
                SCOPED_TRACE(rebuilt ? "a song of scale 2 loaded" : "no song loaded");
                settings().access()->scale = 1.0f;
                Effect owner = makeEffect();
                ASSERT_TRUE(openOwnersWindow(*owner));
                Editor& window = owner->getQXEditor();
                c.reach(*owner);
                ASSERT_TRUE(idleUntil(*owner, [&] { return c.kept(window); }));
                ASSERT_TRUE(settle(*owner, *device));
                commandsOf(*device);

                if (rebuilt) {
                    // A song saved at scale 2 loaded while the window is open; the devices' answers
                    // to the rebuild come in before the clock moves on.
                    std::vector<std::uint8_t> song = chunkOf(*owner);
                    const float scale = 2.0f;
                    std::memcpy(song.data(), &scale, sizeof scale);
                    owner->setChunk(song.data(), static_cast<VstInt32>(song.size()), false);
                    ASSERT_NE(owner->getScaler(), 1.0f);
                    ASSERT_TRUE(idleUntil(*owner, [&] { return window.scale == owner->getScaler(); }));
                    ASSERT_TRUE(settle(*owner, *device));
                }
                for (int i = 0; i < moment; ++i) {
                    CTimerService::get().advance(clock, 20);
                    idle(*owner);
                }
                EXPECT_TRUE(c.kept(window));
                EXPECT_EQ(window.pageBar->getButtonValue(makeTag("edtr")), 0.0f);
                for (const Command& sent : commandsOf(*device))
                    EXPECT_TRUE(sent.code != QX_CmdPage && sent.code != QX_CmdMainPageShown)
                        << "command " << sent.code;
                c.then(*owner);
                ASSERT_TRUE(settle(*owner, *device));
                EXPECT_EQ(c.outcome(*owner), c.expected);
                owner->getPluginEditor().close();
            }
        }
    }
}

// ---- A number being typed into, through a song of another scale ----

class TypingThroughASong : public InstanceWindows,
                           public ::testing::WithParamInterface<qxtest::TypedNumberField>
{};

// Digits typed into a number field stay open with their caret while a song of another scale
// builds the window again and the device answers it; the typed value reaches the device only at
// Return, as it does without the song, for the input it was typed for.
TEST_P(TypingThroughASong, KeepsTheDigitsAndTheCaretAndReturnSendsThemToTheInputTypedFor)
{
    const qxtest::TypedNumberField& field = GetParam();
    platform.backend->plugFromList(std::string(field.model) + ":RED");
    const auto device = platform.backend->devices().back();
    std::vector<Command> withoutSong;
    for (const bool songLoaded : {false, true}) {
        SCOPED_TRACE(songLoaded ? "a song of scale 1.52 loaded" : "no song loaded");
        // Each time from the factory's settings, the controller plugged.
        deviceHears(*device, QX_CmdFactoryReset, 0, 1.0f);
        QX_VirtualDevice::of(*device)->setController(0, field.controller);
        commandsOf(*device);
        settings().access()->scale = 1.0f;
        Effect owner = makeEffect();
        ASSERT_TRUE(openOwnersWindow(*owner));
        User user{*owner, *device, clock};
        qxtest::startTyping(user, field);
        commandsOf(*device);
        if (songLoaded) {
            std::vector<std::uint8_t> song = chunkOf(*owner);
            const float scale = 1.52f;
            std::memcpy(song.data(), &scale, sizeof scale);
            owner->setChunk(song.data(), static_cast<VstInt32>(song.size()), false);
            ASSERT_TRUE(idleUntil(*owner, [&] { return owner->getQXEditor().scale == scale; }));
            user.settle();
            EXPECT_EQ(qxtest::typingShown(owner->getQXEditor(), field), "open \"5\", caret at 0");
            for (const Command& sent : commandsOf(*device))
                for (const Command& entry : withoutSong)
                    EXPECT_NE(sent.code, entry.code) << "command " << sent.code << " sent before Return";
        }
        qxtest::finishTyping(user, field);
        const std::vector<Command> entered = commandsOf(*device);
        if (songLoaded)
            EXPECT_EQ(entered, withoutSong);
        else
            withoutSong = entered;
        ASSERT_FALSE(withoutSong.empty()) << "Return sent nothing without a song";
        EXPECT_EQ(qxtest::readBack(user, field), "closed, showing \"15\"");
        owner->getPluginEditor().close();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryField, TypingThroughASong, ::testing::ValuesIn(qxtest::kTypedNumberFields),
                         [](const auto& row) { return qxtest::testNameOf(row.param); });

// ---- A message set's fields, in the song and in the device ----

class SetsInTheSong : public InstanceWindows, public ::testing::WithParamInterface<qxtest::MessageSetRow>
{
protected:
    // The bytes of a mode record that the message sets use: channels, numbers, flags, modes, MIN
    // and MAX of the pair, and the third set's where the kind has one.
    static std::string setBytes(const PedalMem3& record, QX_PedalType kind)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
        const int end = hasThreeMessageSets(kind) ? 24 : 16;
        std::string text;
        for (int at = 1; at < end; ++at) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X ", bytes[at]);
            text += hex;
        }
        return text;
    }
};

// Every change the user makes in a message set of a driven input is kept in the same set by the
// song and by the device, and the window reads it back from the device where it was made.
TEST_P(SetsInTheSong, EachChangeOfADrivenInputIsKeptAlikeInTheSongAndTheDevice)
{
    const qxtest::MessageSetRow& row = GetParam();
    platform.backend->plugFromList("QXQ2:RED");
    const auto device = platform.backend->devices().back();
    QX_VirtualDevice::of(*device)->setController(0, row.kind);
    Effect owner = makeEffect();
    ASSERT_TRUE(openOwnersWindow(*owner));
    User user{*owner, *device, clock};
    user.pageOpened();
    const int record = modeRowForPedalType(row.kind);
    const auto songAndDeviceAgree = [&] {
        const int slot = HID_Platform::Get()->getDeviceSlot(0);
        const PedalMem3 song = settings().access()->devices[slot].jacks[0].rows[record];
        const PedalMem3 held = QX_VirtualDevice::of(*device)->memory().inputs[0].rows[record];
        EXPECT_EQ(setBytes(held, row.kind), setBytes(song, row.kind)) << "the device, then the song";
    };
    songAndDeviceAgree();
    qxtest::changeEachField(user, row, songAndDeviceAgree);
    owner->getPluginEditor().close();
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndSet, SetsInTheSong, ::testing::ValuesIn(qxtest::kMessageSetRows),
                         [](const auto& row) { return qxtest::testNameOf(row.param); });

// Far more passes than a rebuild takes.
constexpr int kUpdateTicks = 50;

// A song of another scale while a firmware update runs: the window is built again only once the
// update has ended, for building it asks every device, one of which may be in its bootloader.
TEST_F(InstanceWindows, ASongOfAnotherScaleDuringAFirmwareUpdateWaitsForItsEnd)
{
    platform.backend->plugFromList("QXQ2:RED");
    const auto device = platform.backend->devices().back();
    settings().access()->scale = 1.0f;
    Effect owner = makeEffect();
    ASSERT_TRUE(openOwnersWindow(*owner));
    Editor& window = owner->getQXEditor();
    ASSERT_TRUE(settle(*owner, *device));
    // The firmware thread's start; its own work is left out.
    fwf.updating = true;
    std::vector<std::uint8_t> song = chunkOf(*owner);
    const float scale = 2.0f;
    std::memcpy(song.data(), &scale, sizeof scale);
    owner->setChunk(song.data(), static_cast<VstInt32>(song.size()), false);
    commandsOf(*device);
    for (int i = 0; i < kUpdateTicks; ++i) {
        CTimerService::get().advance(clock, 20);
        idle(*owner);
    }
    EXPECT_EQ(window.scale, 1.0f);
    for (const Command& sent : commandsOf(*device))
        EXPECT_NE(sent.code, QX_CmdConnect) << "a device was asked during the update";
    fwf.updating = false;
    EXPECT_TRUE(idleUntil(*owner, [&] { return window.scale == scale; }));
    owner->getPluginEditor().close();
}

// A host hands songs over on a loader thread while the window idles on its own, each song of another
// scale than the one before and the input driven. The window is built again for every song, and
// what the user had open stays open through all of them and then acts as before.
TEST_F(InstanceWindows, SongsHandedOverOnAnotherThreadKeepWhatTheUserHadOpen)
{
    platform.backend->plugFromList("QXQ2:RED");
    const auto device = platform.backend->devices().back();
    const struct
    {
        const char* name;
        int songs;
        std::function<void(AGain&)> reach;
        std::function<bool(Editor&)> open;
        // What the user does after the last song, and what the user then finds.
        std::function<void(AGain&)> then = [](AGain&) {};
        std::function<std::string()> outcome = [] { return std::string(); };
        std::string expected = {};
    } cases[] = {
        {"routing page", 150, [](AGain& e) { clickPage(e, "adv"); },
         [](Editor& w) { return w.shownPage() == QX_PageRouting; }},
        {"name dialog with a name typed, then Return", 60,
         [](AGain& e) {
             writeSnapshots();
             clickPage(e, "vprs");
             idle(e);
             clickOn(e, e.getQXEditor().presetPage->getNewButton());
             idle(e);
             type(e, "Encore");
         },
         [](Editor& w) { return w.nameDialog && w.nameDialog->getNameField()->getFieldText() == "Encore"; },
         [](AGain& e) { type(e, "\r"); }, snapshotFiles, "Alpha.qxp; Encore.qxp saved; Gig.qxp; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Effect owner = makeEffect();
        ASSERT_TRUE(openOwnersWindow(*owner));
        ASSERT_TRUE(activate(*owner));
        // The input's record that ACTIVATE asks for comes in before the user's next click.
        ASSERT_TRUE(settle(*owner, *device));
        Editor& window = owner->getQXEditor();
        c.reach(*owner);
        ASSERT_TRUE(idleUntil(*owner, [&] { return c.open(window); }));
        ASSERT_TRUE(settle(*owner, *device));

        // The song as it is now, saved at scale 2 and at scale 1.
        const float scales[] = {2.0f, 1.0f};
        std::vector<std::uint8_t> songs[] = {chunkOf(*owner), chunkOf(*owner)};
        for (std::size_t i = 0; i < 2; ++i)
            std::memcpy(songs[i].data(), &scales[i], sizeof scales[i]);
        std::atomic<float> shownScale{window.scale};
        std::atomic<int> handed{0};
        std::atomic<bool> stop{false};
        std::atomic<bool> loaded{false};
        std::thread loader([&] {
            for (int song = 0; song < c.songs && !stop.load(); ++song) {
                const std::size_t which = static_cast<std::size_t>(song) % 2;
                owner->setChunk(songs[which].data(), static_cast<VstInt32>(songs[which].size()), false);
                ++handed;
                // The next song once the window was built for this one.
                if (!qxtest::awaitUntil([&] { return stop.load() || shownScale.load() == scales[which]; }))
                    break;
            }
            loaded = true;
        });
        bool open = true;
        while (open && !loaded.load()) {
            idle(*owner);
            shownScale = window.scale;
            open = c.open(window);
        }
        stop = true;
        loader.join();
        EXPECT_TRUE(open) << "closed with song " << handed.load() << " of " << c.songs;
        if (open) {
            EXPECT_EQ(handed.load(), c.songs);
            ASSERT_TRUE(settle(*owner, *device));
            EXPECT_TRUE(c.open(window)) << "closed by the last songs' records";
            EXPECT_EQ(window.scale, 1.0f);
            c.then(*owner);
            ASSERT_TRUE(settle(*owner, *device));
            EXPECT_EQ(c.outcome(), c.expected);
        }
        owner->getPluginEditor().close();
    }
}

// ---- A host that calls the plug-in back from inside a call the plug-in made to it ----

// How the host answers: it calls the plug-in again on the same thread (a song handed over to an
// instance, the owner's window idled), or hands a song over on another of its threads that holds
// the host's own lock, and takes that lock in its answer, as a host recording automation does.
enum class CallBack {
    SongToOwner,
    SongToOther,
    OwnersWindowIdled,
    SongThenOwnersWindowIdled,
    SongToOwnerUnderHostLock,
    SongToOtherUnderHostLock,
};

const char* nameOf(CallBack answer)
{
    static const char* const names[] = {"SongToOwner",
                                        "SongToOther",
                                        "OwnersWindowIdled",
                                        "SongThenOwnersWindowIdled",
                                        "SongToOwnerUnderHostLock",
                                        "SongToOtherUnderHostLock"};
    return names[static_cast<int>(answer)];
}

void PrintTo(CallBack answer, std::ostream* out)
{
    *out << nameOf(answer);
}

// One call of this opcode is answered with armedAnswer; none armed: -1.
std::atomic<VstInt32> armedOpcode{-1};
std::function<void()> armedAnswer;

VstIntPtr callingBackHost(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                          float opt)
{
    VstInt32 armed = opcode;
    if (armedOpcode.compare_exchange_strong(armed, -1))
        armedAnswer();
    return hostAnswer(effect, opcode, index, value, ptr, opt);
}

class HostCallingBack : public InstanceWindows,
                        public ::testing::WithParamInterface<std::tuple<VstInt32, CallBack>>
{
protected:
    ~HostCallingBack() override
    {
        armedOpcode = -1;
        armedAnswer = nullptr;
    }

    static void dispatch(AGain& effect, VstInt32 opcode, VstIntPtr value = 0, void* ptr = nullptr)
    {
        AEffect* plugin = effect.getAeffect();
        plugin->dispatcher(plugin, opcode, 0, value, ptr, 0);
    }
    static void handOver(AGain& effect, std::vector<std::uint8_t>& song)
    {
        dispatch(effect, effSetChunk, static_cast<VstIntPtr>(song.size()), song.data());
    }
    // The host's other thread hands the song over holding the host's lock, which the answer then
    // waits for.
    static void handOverUnderHostLock(AGain& effect, std::vector<std::uint8_t>& song)
    {
        std::mutex hostLock;
        std::atomic<bool> holding{false};
        std::thread loader([&] {
            const std::lock_guard lock(hostLock);
            holding = true;
            handOver(effect, song);
        });
        EXPECT_TRUE(qxtest::awaitUntil([&] { return holding.load(); }));
        const std::lock_guard recording(hostLock);
        loader.join();
    }
};

// A page tab clicked: the window's pass shows the page and keeps the send in the song, moving the
// "Save" parameter (audioMasterAutomate), then asks for the display (audioMasterUpdateDisplay).
// The host calls the plug-in back in one of those calls. The pass returns, and the window follows
// the song handed over with the page still open.
TEST_P(HostCallingBack, ThePassReturnsAndTheWindowFollowsTheSongWithThePageOpen)
{
    const auto [callback, answer] = GetParam();
    platform.backend->plugFromList("QXQ2:RED");
    const auto device = platform.backend->devices().back();
    Effect owner(new AGain(&callingBackHost));
    Effect other(new AGain(&callingBackHost));
    ASSERT_TRUE(openOwnersWindow(*owner));
    ASSERT_TRUE(settle(*owner, *device));
    Editor& window = owner->getQXEditor();

    // The song as it is now, saved at scale 2.
    const float songScale = 2.0f;
    std::vector<std::uint8_t> song = chunkOf(*owner);
    std::memcpy(song.data(), &songScale, sizeof songScale);
    std::atomic<bool> answered{false};
    armedAnswer = [&, answer = answer] {
        switch (answer) {
        case CallBack::SongToOwner:
            handOver(*owner, song);
            break;
        case CallBack::SongToOther:
            handOver(*other, song);
            break;
        case CallBack::OwnersWindowIdled:
            dispatch(*owner, effEditIdle);
            break;
        case CallBack::SongThenOwnersWindowIdled:
            handOver(*owner, song);
            dispatch(*owner, effEditIdle);
            break;
        case CallBack::SongToOwnerUnderHostLock:
            handOverUnderHostLock(*owner, song);
            break;
        case CallBack::SongToOtherUnderHostLock:
            handOverUnderHostLock(*other, song);
            break;
        }
        answered = true;
    };
    armedOpcode = callback;
    clickPage(*owner, "adv");
    {
        const qxtest::Watchdog watchdog("the window's pass that calls the host");
        idle(*owner);
    }
    ASSERT_TRUE(answered.load());

    const float scale = answer == CallBack::OwnersWindowIdled ? 1.0f : songScale;
    ASSERT_TRUE(idleUntil(*owner, [&] { return window.scale == scale; }));
    ASSERT_TRUE(settle(*owner, *device));
    EXPECT_EQ(window.shownPage(), QX_PageRouting);
    EXPECT_EQ(window.pageBar->getButtonValue(makeTag("adv")), 1.0f);
    owner->getPluginEditor().close();
}

std::string rowName(const ::testing::TestParamInfo<std::tuple<VstInt32, CallBack>>& row)
{
    const auto [callback, answer] = row.param;
    return std::string(callback == audioMasterAutomate ? "Automate" : "UpdateDisplay") + nameOf(answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, HostCallingBack,
                         ::testing::Combine(::testing::Values(audioMasterAutomate, audioMasterUpdateDisplay),
                                            ::testing::Values(CallBack::SongToOwner, CallBack::SongToOther,
                                                              CallBack::OwnersWindowIdled,
                                                              CallBack::SongThenOwnersWindowIdled,
                                                              CallBack::SongToOwnerUnderHostLock,
                                                              CallBack::SongToOtherUnderHostLock)),
                         rowName);

// ---- The chunk through the effect ----

// A view the window parks for its next pass, and what takes the window away before that pass.
enum class Parked { SnapshotQuestion, AboutBox };
enum class WindowGone { ClosedAndOpened, SongOfAnotherScale };

class ParkedView : public InstanceWindows,
                   public ::testing::WithParamInterface<std::tuple<Parked, WindowGone>>
{
protected:
    // A click at a point of the snapshot list, through the window's mouse.
    static void clickList(AGain& effect, CRect place)
    {
        const PresetList* list = effect.getQXEditor().presetPage->getList();
        CPoint where = place.getCenter();
        list->getParentView()->localToFrame(where);
        effect.getQXEditor().getFrame()->onMouseDown(where, kLButton);
        effect.getQXEditor().getFrame()->onMouseUp(where, kLButton);
        idle(effect);
    }
    // The snapshot page's delete question answered OK, or the about box clicked away; no pass after.
    static void park(AGain& effect, Parked view)
    {
        Editor& window = effect.getQXEditor();
        if (view == Parked::AboutBox) {
            clickOn(effect, window.logo);
            idle(effect);
            clickOn(effect, window.aboutBox);
            return;
        }
        writeSnapshots();
        clickPage(effect, "vprs");
        ASSERT_TRUE(idleUntil(effect, [&] { return window.presetPage != nullptr; }));
        // The list reads the folder as it draws.
        WindowPicture(effect).repaint();
        const PresetList* list = window.presetPage->getList();
        clickList(effect, list->rowRect(0));
        clickList(effect, list->iconRect(PresetList::kIconDelete, true));
        const KMConfirmation* question = window.presetPage->getConfirmation();
        ASSERT_NE(question, nullptr);
        clickOn(effect, question->getOKButton());
    }
    static void takeAway(AGain& effect, WindowGone how)
    {
        if (how == WindowGone::ClosedAndOpened) {
            effect.getPluginEditor().close();
            openWindow(effect);
            return;
        }
        std::vector<std::uint8_t> song = chunkOf(effect);
        const float scale = 2.0f;
        std::memcpy(song.data(), &scale, sizeof scale);
        effect.setChunk(song.data(), static_cast<VstInt32>(song.size()), false);
    }
    static bool gone(const Editor& window, Parked view)
    {
        if (view == Parked::AboutBox)
            return window.aboutBox == nullptr;
        const CFrame& frame = *window.getFrame();
        for (uint32 i = 0; i < frame.getNbViews(); ++i)
            if (dynamic_cast<const KMConfirmation*>(frame.getView(i)))
                return false;
        return true;
    }
};

// A view parked for the next pass goes with its window: a window the host closes and opens again,
// or one built again for a song of another scale, before that pass reads nothing of the window
// that went, and shows the device with the view gone.
TEST_P(ParkedView, GoesWithItsWindow)
{
    const auto [view, how] = GetParam();
    platform.backend->plugFromList("QXQ2:RED");
    settings().access()->scale = 1.0f;
    Effect owner = makeEffect();
    ASSERT_TRUE(openOwnersWindow(*owner));
    park(*owner, view);
    takeAway(*owner, how);
    const Editor& window = owner->getQXEditor();
    EXPECT_TRUE(idleUntil(*owner, [&] { return showsTheDevice(*owner) && gone(window, view); }));
    owner->getPluginEditor().close();
}

INSTANTIATE_TEST_SUITE_P(BeforeTheNextPass, ParkedView,
                         ::testing::Combine(::testing::Values(Parked::SnapshotQuestion, Parked::AboutBox),
                                            ::testing::Values(WindowGone::ClosedAndOpened,
                                                              WindowGone::SongOfAnotherScale)));

TEST_F(EffectTest, ACurrentChunkComesBackByteForByteApartFromTheFollowByte)
{
    Effect effect = makeEffect();
    std::vector<std::uint8_t> chunk = chunkOf(*effect);
    ASSERT_EQ(chunk.size(), sizeof(SettingsBlock));
    chunk[0] = 0x00;  // scale 1.5
    chunk[1] = 0x00;
    chunk[2] = 0xC0;
    chunk[3] = 0x3F;
    chunk[4] = 17;
    chunk[5] = 0;
    for (std::size_t i = 8; i < chunk.size() - 8; i += 7)
        chunk[i] = static_cast<std::uint8_t>(i * 13);
    // Selected inputs stay within their types' inputs, as a device leaves them.
    for (int slot = 0; slot < SettingsBlock::kSlots; ++slot)
        chunk[8 + 1796 * static_cast<std::size_t>(slot) + 1] = 0;
    qxuf.follow = true;
    EXPECT_EQ(effect->setChunk(chunk.data(), static_cast<VstInt32>(chunk.size()), false), 1);
    EXPECT_TRUE(qxuf.follow == false);
    qxuf.follow = true;
    const std::vector<std::uint8_t> back = chunkOf(*effect);
    ASSERT_EQ(back.size(), chunk.size());
    EXPECT_EQ(back[5], 1);
    chunk[5] = 1;
    EXPECT_TRUE(back == chunk);
}

TEST_F(EffectTest, EachChunkHandedOutHoldsTheModelAsItWasThen)
{
    Effect effect = makeEffect();
    void* first = nullptr;
    effect->getChunk(&first, true);
    settings().access()->devices[4].header.format = 77;
    void* second = nullptr;
    const VstInt32 size = effect->getChunk(&second, false);
    EXPECT_EQ(size, 201168);
    EXPECT_EQ(static_cast<const std::uint8_t*>(second)[8 + 1796 * 4], 77);
}

TEST_F(EffectTest, HostileChunksAnswerOneAndChangeNothing)
{
    Effect effect = makeEffect();
    const std::vector<std::uint8_t> before = chunkOf(*effect);
    std::vector<std::uint8_t> old(300, 0);
    old[6] = 0x90;
    for (const auto& [data, size] : std::vector<std::pair<void*, VstInt32>>{
             {nullptr, 201168}, {old.data(), 5}, {old.data(), -4}, {old.data(), 300}})
        EXPECT_EQ(effect->setChunk(data, size, false), 1);
    EXPECT_TRUE(chunkOf(*effect) == before);
}

TEST_F(EffectTest, AChunkWithDevicesOpenTakesThemUnderControlAgain)
{
    const auto device = plugDevice();
    Effect owner = makeEffect();
    owner->resume();
    ASSERT_TRUE(awaitDevices(1));
    std::vector<std::uint8_t> chunk = chunkOf(*owner);
    qxuf.curJack = 2;
    commandsOf(*device);
    owner->setChunk(chunk.data(), static_cast<VstInt32>(chunk.size()), false);
    const std::vector<Command> sent = commandsOf(*device);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (Command{QX_CmdConnect, 2 + 3, 0, midiValue(1)}));
    EXPECT_EQ(qxuf.devicesToSync.load(), 1);
}

// A host loads a song into one track's instance on a loader thread while the user removes the track
// that drives the devices: the chunk's push never runs in the owner as it goes, and once the owner
// let the devices go, no chunk takes them back.
TEST_F(EffectTest, AChunkHandedToAnotherInstanceWhileTheOwnerGoesLeavesTheDevicesReleased)
{
    // Several devices, so that a push goes on while the owner lets them go.
    platform.backend->plugFromList("QXIO:RED,QXIO:BLUE,QXQ2:RED,QXQ2:BLUE");
    const auto devices = platform.backend->devices();
    const std::vector<Command> released = {{QX_CmdPluginControl, 0, 1, 0.0f}, {QX_CmdDisconnect, 0, 1, 1.0f}};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Effect owner = makeEffect();
        Effect second = makeEffect();
        owner->resume();
        ASSERT_TRUE(awaitDevices(static_cast<int>(devices.size())));
        // Every input driven: each device's push is long.
        {
            const SettingsModel::Access model = settings().access();
            for (GenQX4& record : model->devices)
                record.header.inputMask = 0x1F;
        }
        std::vector<std::uint8_t> song = chunkOf(*second);
        std::atomic<int> handed{0};
        std::atomic<bool> ownerGone{false};
        std::thread loader([&] {
            while (!ownerGone.load()) {
                second->setChunk(song.data(), static_cast<VstInt32>(song.size()), false);
                ++handed;
            }
        });
        const bool handing = qxtest::awaitUntil([&] { return handed.load() > 0; });
        owner.reset();
        ownerGone = true;
        loader.join();
        ASSERT_TRUE(handing);
        for (const auto& device : devices) {
            const std::vector<Command> sent = commandsOf(*device);
            ASSERT_GE(sent.size(), released.size());
            EXPECT_TRUE(std::equal(released.begin(), released.end(), sent.end() - 2))
                << "taken back after release";
        }
        EXPECT_EQ(qxuf.numDevices.load(), 0);
        EXPECT_EQ(HID_Platform::Get()->deviceCount.load(), 0);
    }
}

// ---- What the host reads ----

TEST(EffectFace, RecordStringsAndCapabilities)
{
    auto effect = std::make_unique<AGain>(&hostAnswer);
    AEffect* e = effect->getAeffect();
    EXPECT_EQ(e->uniqueID, 0x4B4D5158);
    EXPECT_EQ(e->numPrograms, 1);
    EXPECT_EQ(e->numParams, 1);
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks);
    EXPECT_EQ(e->version, 1000);

    char text[100];
    const auto ask = [&](VstInt32 opcode) {
        std::memset(text, 'x', sizeof text);
        text[sizeof text - 1] = 0;
        e->dispatcher(e, opcode, 0, 0, text, 0);
        return std::string(text);
    };
    e->setParameter(e, 0, 0.73f);
    EXPECT_EQ(ask(effGetParamDisplay), "Save");
    EXPECT_EQ(ask(effGetParamLabel), "SAVE");
    EXPECT_EQ(ask(effGetParamName), "Save");
    EXPECT_EQ(ask(effGetEffectName), "QUEXO");
    EXPECT_EQ(ask(effGetProductString), "QUEXO");
    EXPECT_EQ(ask(effGetVendorString), "Kelmora");
    EXPECT_EQ(ask(effGetProgramName), "Default");
    char longName[] = "A program name longer than twenty-four";
    e->dispatcher(e, effSetProgramName, 0, 0, longName, 0);
    EXPECT_EQ(ask(effGetProgramName), "A program name longer th");
    EXPECT_EQ(e->getParameter(e, 0), 0.73f);
    EXPECT_EQ(e->dispatcher(e, effGetVendorVersion, 0, 0, nullptr, 0), 1000);
    alignas(VstIntPtr) char events[64] = {};
    EXPECT_EQ(e->dispatcher(e, effProcessEvents, 0, 0, events, 0), 1);

    for (const char* yes : {"receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo", "sendVstEvents",
                            "sendVstMidiEvent"}) {
        std::string copy = yes;
        EXPECT_EQ(e->dispatcher(e, effCanDo, 0, 0, copy.data(), 0), 1) << yes;
    }
    char offline[] = "offline";
    EXPECT_EQ(e->dispatcher(e, effCanDo, 0, 0, offline, 0), -1);
}

TEST(EffectFace, AudioPassesThroughAlsoInPlace)
{
    auto effect = std::make_unique<AGain>(&hostAnswer);
    std::vector<float> left = {0.5f, -0.25f, 1.0f};
    std::vector<float> right = {-1.0f, 0.0f, 0.125f};
    std::vector<float> outLeft(3, 9.0f);
    std::vector<float> outRight(3, 9.0f);
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    effect->processReplacing(inputs, outputs, 0);
    EXPECT_EQ(outLeft, std::vector<float>(3, 9.0f));
    effect->processReplacing(inputs, outputs, 3);
    EXPECT_EQ(outLeft, left);
    EXPECT_EQ(outRight, right);
    const std::vector<float> original = left;
    float* inPlace[] = {left.data(), left.data()};
    effect->processReplacing(inPlace, inPlace, 3);
    EXPECT_EQ(left, original);
}

TEST(EffectFace, SaveParameterStaysInsideZeroToOne)
{
    struct Case
    {
        float current;
        float step;
        float next;
    };
    const Case cases[] = {{0.0f, 0.001f, 0.001f}, {0.5f, 0.01f, 0.51f},
                          {1.0f, 0.001f, 0.001f}, {0.9995f, 0.001f, 0.001f},
                          {0.995f, 0.01f, 0.01f}, {1.5f, 0.001f, 0.001f},
                          {-0.2f, 0.01f, 0.01f},  {std::numeric_limits<float>::quiet_NaN(), 0.001f, 0.001f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AGain::nextSaveValue(c.current, c.step), c.next) << c.current << " + " << c.step;
    float p = 0;
    for (int i = 0; i < 5000; ++i) {
        p = AGain::nextSaveValue(p, 0.001f);
        ASSERT_GT(p, 0.0f);
        ASSERT_LE(p, 1.0f);
    }
}

}  // namespace
