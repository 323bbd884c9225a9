// The control dispatcher's page, overlay, application and panel tags against a virtual device.

#include "device/connection/DeviceConnection.h"
#include "device/connection/SysExRestore.h"
#include "device/firmware/FirmwareVersions.h"
#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/link/HID_Manager.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Paths.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/PageBar.h"
#include "editor/QXCLayout.h"
#include "editor/mytimer.h"
#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/diagram/Use_LoopBack.h"
#include "panels/firmware/ColorChooser.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/notices/CrashNotice.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/routing/RoutingPanel.h"
#include "panels/settings/AboutBox.h"
#include "panels/settings/SettingsPanel.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/sysex/QX_SysEx_Editor.h"
#include "panels/sysex/QX_SysEx_TextEdit.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "platform/os/KMOS.h"
#include "platform/os/ProcessSpawner.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/RecordingSpawner.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/midi/FakeMidiBackend.h"
#include "views/ExpressionDevice.h"
#include "views/Ped.h"
#include "widgets/KMButton.h"
#include "widgets/KMCheckBox.h"
#include "widgets/KMIconButtons.h"
#include "widgets/KMNumericTextEdit.h"
#include "widgets/KMRadialButtonAndText.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTipMan.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace qxtest {
namespace {

namespace fs = std::filesystem;

// Desktop, settings and crash marker of these tests live in a home folder of their own.
TemporaryHome* const temporaryHome = addTemporaryHome("qx_panel_controls");

// How many views of the kind the window holds.
template <class View> int viewsOf(Editor& e)
{
    // Counts only the frame's direct children. Each successful dynamic_cast adds one, so views of
    // other kinds are not counted.
    int count = 0;
    CFrame* frame = e.getFrame();
    for (uint32 i = 0; i < frame->getNbViews(); ++i)
        count += dynamic_cast<View*>(frame->getView(i)) != nullptr;
    return count;
}

// Fixture for the dispatcher tests. One virtual device is plugged into the fake platform backend
// and listed by a rescan before the editor opens, so commands the dispatcher sends land in that
// device's output reports.
class PanelDispatch : public EditorFixture
{
public:
    PanelDispatch()
    {
        device = QX_VirtualDevice::create(1, 0);
        platform.backend->plug(device);
        platform.rescan();
        open();
    }
    // Undoes two process-wide changes the tests make: the spawner that the ManualButton tests
    // install, and presetPath, which listing points at a temporary folder. The saved copy was
    // taken when the fixture was built, before any test body ran.
    ~PanelDispatch() override
    {
        KMOS::setSpawner(nullptr);
        std::strcpy(presetPath, savedPresetPath.c_str());
    }

    // Opens the editor and puts the shared globals back to the values every table case starts
    // from, since qxuf, curDeviceStatus, presetFilename and captureSettings outlive a single case.
    // Reports sent while the window opened are drained last, so commandsOf afterwards sees only
    // what the next press sends.
    Editor& open()
    {
        Editor& e = openEditor();
        qxuf.curDevice = 0;
        qxuf.curJack = 1;
        qxuf.pageRequest = QX_NoRequest;
        qxuf.nameDialogRequest = QX_NameDialogNone;
        qxuf.viewToRemove = nullptr;
        qxuf.tipsToFrontRequest = 0;
        qxuf.closeSysExEditorRequest = 0;
        qxuf.firmwareIssue = QX_FirmwareIssueNone;
        std::fill(std::begin(curDeviceStatus), std::end(curDeviceStatus), uint8_t{0});
        presetFilename[0] = '\0';
        captureSettings = false;
        device->takeOutputReports();
        return e;
    }
    // Acts as a control whose value changed. The probe carries the tag and value into
    // valueChanged, and forget then drops the reference taken by new.
    void press(int32 tag, float v)
    {
        Probe* probe = new Probe(tag, v);
        editor->valueChanged(probe);
        probe->forget();
    }
    // False for null as well as for views that are not in the window.
    bool inFrame(const CView* view) const { return view && editor->getFrame()->isChild(view); }
    // A panel the editor shows, handed to the frame.
    template <class View> View* shown(View*& field, int32 code = 0)
    {
        field = new View(CRect(0, 0, 10, 10), editor.get(), code, 1);
        editor->getFrame()->addView(field);
        return field;
    }
    // Same as the generic form, for a constructor that also takes the crash path kind and a text.
    // Here these are LogCopied and an empty text.
    CrashNotice* shown(CrashNotice*& field, int32 code)
    {
        field = new CrashNotice(CRect(0, 0, 10, 10), editor.get(), code, 1, KM_Paths::Crash::LogCopied, "");
        editor->getFrame()->addView(field);
        return field;
    }
    ConfirmName* shown(ConfirmName*& field)
    {
        // Overload for a constructor without a tag argument. The dialog gets a wider rect than the
        // generic form gives.
        field = new ConfirmName(CRect(0, 0, 300, 30), 1, editor.get(), nullptr);
        editor->getFrame()->addView(field);
        return field;
    }
    PresetManager* shown(PresetManager*& field)
    {
        field = new PresetManager(CRect(0, 0, 400, 240), 1, editor.get(), nullptr, nullptr);
        editor->getFrame()->addView(field);
        return field;
    }
    // The snapshot page shows a folder holding one snapshot file, its row selected.
    void listing(const char* file)
    {
        // Points the global presetPath at the test's temporary folder; the destructor puts the old
        // value back. snapshotFolder builds the folder path from it, and ASSERT_TRUE ends this
        // helper early if that fails.
        std::strcpy(presetPath, snapshots.path().c_str());
        char folder[kPathCapacity];
        ASSERT_TRUE(snapshotFolder(folder, -1, sizeof folder));
        // Writes a three-byte file under the given name. It is written before the list below reads
        // the folder, so the list finds it.
        std::ofstream(std::string(folder) + "/" + file) << '\x0c' << '\0' << '\0';
        // shown hands the preset page to the editor and the frame. The page's list then reads the
        // folder for the current snapshot base type.
        shown(editor->presetPage)->getList()->getPresetList(currentSnapshotBaseType());
    }
    QX_SysEx_Editor* shown(QX_SysEx_Editor*& field)
    {
        field = new QX_SysEx_Editor(CRect(0, 0, 10, 10), 1, editor.get(), nullptr, nullptr);
        editor->getFrame()->addView(field);
        return field;
    }
    void sysEx(int slot, std::initializer_list<unsigned char> bytes)
    {
        // The bytes are copied into a vector so setSysEx gets a pointer and a length. The slot is
        // an index into the editor's sysExViews.
        const std::vector<unsigned char> data(bytes);
        editor->sysExViews[static_cast<std::size_t>(slot)]->setSysEx(data.data(),
                                                                     static_cast<int>(data.size()));
    }

    // Replaces the open SysEx field's text by typing `hex` through the window's keys, then Return.
    void typeAndSave(const char* hex)
    {
        CFrame* frame = editor->getFrame();
        // Control+A first selects the field's whole text, so the typed digits replace it instead
        // of being added to it.
        VstKeyCode all = OffscreenFrame::characterKey('a', MODIFIER_CONTROL);
        frame->onKeyDown(all);
        for (const char* c = hex; *c; ++c) {
            VstKeyCode key = OffscreenFrame::characterKey(*c);
            // Spaces only make the hex readable here and are never sent to the field, so "F0 43"
            // is typed as F043.
            if (*c != ' ')
                frame->onKeyDown(key);
        }
        // Return saves the typed message. The tests then look for the report it sent among the
        // device's output reports.
        VstKeyCode enter = OffscreenFrame::virtualKey(VKEY_RETURN);
        frame->onKeyDown(enter);
    }

    std::shared_ptr<VirtualHidDevice> device;
    // Copied at construction, before the test body can change presetPath, and written back by the
    // destructor.
    const std::string savedPresetPath = presetPath;
    TempFolder snapshots;
};

// Indexes into curDeviceStatus that the output channel cases set. The value stored there decides
// which picture slot, if any, the output channel reaches.
constexpr int kSetA = 28 + 2;  // input 1
constexpr int kSetB = 29 + 2;

// Each case runs on a freshly opened window. Its before step sets the scene and one press sends
// the tag and value. The commands the device received must then equal sent exactly, in order, and
// after must hold.
TEST_F(PanelDispatch, TagTable)
{
    struct Case
    {
        const char* name;
        int32 tag;
        float value;
        std::function<void(PanelDispatch&, Editor&)> before;
        // Expected commands from the press alone; an empty list means the press must send nothing.
        std::vector<Sent> sent;
        std::function<bool(Editor&)> after;
    };
    // Shared steps for cases whose only check is the command list: none prepares nothing and same
    // accepts any state.
    const auto none = [](PanelDispatch&, Editor&) {};
    const auto same = [](Editor&) { return true; };
    // The routing page of a first-generation device whose firmware has the input channel; the
    // page's own requests are not what the case is about.
    const auto routingWithInputChannel = [](PanelDispatch& t, Editor& e) {
        // Sets the device type and version globals before showRouting, so the page is built with
        // them already in place.
        curDevMem.typeAndColor = 1;
        versionInfo v;
        v.major = 2;
        v.minor = 6;
        v.build = 1;
        ver = v;
        e.showRouting(true);
        t.device->takeOutputReports();
    };
    const Case cases[] = {
        // Pages and the firmware icon.
        {"firmware icon opens the firmware page",
         makeTag("fw"),
         1,
         none,
         {},
         [](Editor&) { return qxuf.pageRequest == QX_PageFirmware; }},
        {"firmware icon while the dialog is shown",
         makeTag("fw"),
         1,
         [](PanelDispatch& t, Editor& e) { t.shown(e.firmwarePage); },
         {},
         [](Editor&) { return qxuf.pageRequest == QX_NoRequest && fwf.recoveryMode == QX_RecoveryOff; }},
        {"firmware dialog closed",
         makeTag("com"),
         1,
         none,
         {},
         [](Editor&) { return qxuf.pageRequest == QX_PageInputEditor; }},
        {"monitor opened",
         makeTag("mm"),
         1,
         none,
         {},
         [](Editor&) { return qxuf.pageRequest == QX_PageMonitor; }},
        // Overlays and application controls.
        {"version button builds the settings panel",
         makeTag("vers"),
         1,
         [](PanelDispatch&, Editor& e) {
             // The header starts zeroed and gets only the LED style flag. The check after this
             // expects the new panel's LED button to start at 1 because of it.
             ExpDevMem header{};
             header.flags = ExpDevMem::LedStyle;
             e.devicePicture->setType(header);
         },
         {},
         [](Editor& e) {
             // The panel's home is the layout's view size narrowed to the 0.06 to 0.94 fraction
             // and anchored bottom left. tipsToFrontRequest being 1 shows the build also asked for
             // the tips to come forward.
             const CRect expected =
                 KMDrawTools::getSmallerRect(e.layout->getViewSize(), 0.06, 0.94, kAnchorBottomLeft);
             return e.settingsPanel && e.settingsPanel->getHome() == expected &&
                    e.settingsPanel->getLEDButton()->getValue() == 1.0f && qxuf.tipsToFrontRequest == 1;
         }},
        {"version button slides the panel in",
         makeTag("vers"),
         1,
         [](PanelDispatch& t, Editor& e) {
             // The panel is already in the frame at its home and slid in without animating, so the
             // press acts on this panel instead of building another. Direction 1 is expected
             // afterwards.
             t.shown(e.settingsPanel);
             e.settingsPanel->setViewSize(e.settingsPanel->getHome(), false, false);
             e.settingsPanel->slideIn(false);
         },
         {},
         [](Editor& e) { return e.settingsPanel->getDirection() == 1; }},
        {"version button off slides it out",
         makeTag("vers"),
         0,
         [](PanelDispatch& t, Editor& e) {
             // Without the slide-in, a press with value 0 must set direction -1.
             t.shown(e.settingsPanel);
             e.settingsPanel->setViewSize(e.settingsPanel->getHome(), false, false);
         },
         {},
         [](Editor& e) { return e.settingsPanel->getDirection() == -1; }},
        {"settings LED", makeTag("led"), 1, none, {{QX_CmdLed, 1, 127}}, same},
        {"logo opens the about box",
         makeTag("logo"),
         1,
         none,
         {},
         [](Editor& e) {
             // The box carries the abt tag, which the following cases send back to the dispatcher,
             // and it covers the layout's whole view size. A second logo press keeps a shown box
             // at its own size. A click on the box clears the pointer and hands the view to
             // viewToRemove for the idle pass.
             return e.aboutBox && e.aboutBox->getTag() == makeTag("abt") &&
                    e.aboutBox->getViewSize() == e.layout->getViewSize() && e.getFrame()->isChild(e.aboutBox);
         }},
        {"logo keeps the about box that is shown",
         makeTag("logo"),
         1,
         [](PanelDispatch& t, Editor& e) { t.shown(e.aboutBox, makeTag("abt")); },
         {},
         [](Editor& e) { return e.aboutBox->getViewSize() == CRect(0, 0, 10, 10); }},
        {"about box clicked goes to the idle pass",
         makeTag("abt"),
         1,
         [](PanelDispatch& t, Editor& e) { t.shown(e.aboutBox, makeTag("abt")); },
         {},
         [](Editor& e) { return !e.aboutBox && dynamic_cast<AboutBox*>(qxuf.viewToRemove); }},
        {"crash notice closed",
         makeTag("crsh"),
         1,
         [](PanelDispatch& t, Editor& e) { t.shown(e.crashNotice, makeTag("crsh")); },
         {},
         [](Editor& e) { return !e.crashNotice && viewsOf<CrashNotice>(e) == 0; }},
        {"firmware dialog applied its changes",
         makeTag("RPG"),
         1,
         none,
         {},
         [](Editor& e) {
             // The notice must cover the whole compositing frame size and have an opaque blue
             // back. The press must also mark the firmware issue as closed.
             return e.restoreNotice && e.getFrame()->isChild(e.restoreNotice) &&
                    e.restoreNotice->getViewSize() == e.getCompFrameSize() &&
                    e.restoreNotice->getBackColor() == CColor(0, 0, 255, 255) &&
                    qxuf.firmwareIssue == QX_FirmwareIssueClose;
         }},
        // Routing page.
        {"output channel shown by set a in mode 16",
         makeTag("GC"),
         4 / 15.f,
         [](PanelDispatch&, Editor&) { curDeviceStatus[kSetA] = 16; },
         {{QX_CmdGlobalChannel, 0, 34}},
         [](Editor& e) {
             // The value 4/15 reaches the device as 34, which is 4/15 of 127 rounded (33.9), and 1
             // reaches it as 127. Mode 16 at set a fills picture slot 0. Modes 16 and 25 at set b
             // fill slot 1, and mode 3 leaves all three slots at zero.
             return e.pedalPicture->values == std::array<float, 3>{4 / 15.f, 0, 0};
         }},
        {"output channel shown by set b in mode 16",
         makeTag("GC"),
         1,
         [](PanelDispatch&, Editor&) { curDeviceStatus[kSetB] = 16; },
         {{QX_CmdGlobalChannel, 0, 127}},
         [](Editor& e) {
             return e.pedalPicture->values == std::array<float, 3>{0, 1, 0};
         }},
        {"output channel shown by set b in mode 25",
         makeTag("GC"),
         9 / 15.f,
         [](PanelDispatch&, Editor&) { curDeviceStatus[kSetB] = 25; },
         {{QX_CmdGlobalChannel, 0, 76}},
         [](Editor& e) {
             return e.pedalPicture->values == std::array<float, 3>{0, 9 / 15.f, 0};
         }},
        {"output channel in another mode leaves the picture",
         makeTag("GC"),
         1,
         [](PanelDispatch&, Editor&) { curDeviceStatus[kSetA] = 3; },
         {{QX_CmdGlobalChannel, 0, 127}},
         [](Editor& e) { return e.pedalPicture->values == std::array<float, 3>{}; }},
        {"only one channel enables the input channel",
         makeTag("UGIC"),
         1,
         routingWithInputChannel,
         {{QX_CmdOneChannel, 0, 127}},
         [](Editor& e) { return e.routingPage->inputChannelEdit()->isEnabled(); }},
        {"every channel disables it",
         makeTag("UGIC"),
         0,
         [routingWithInputChannel](PanelDispatch& t, Editor& e) {
             // Runs the shared setup, then turns the field on so that a press with value 0 has
             // something to turn off.
             routingWithInputChannel(t, e);
             e.routingPage->setInputChannelEnabled(true);
         },
         {{QX_CmdOneChannel, 0, 0}},
         [](Editor& e) { return !e.routingPage->inputChannelEdit()->isEnabled(); }},
        {"only one channel without the routing page",
         makeTag("UGIC"),
         1,
         none,
         {{QX_CmdOneChannel, 0, 127}},
         same},
        {"transpose", makeTag("GT"), 1, none, {{QX_CmdGlobalTranspose, 0, 127}}, same},
        {"input channel", makeTag("GIC"), 1, none, {{QX_CmdInputChannel, 0, 127}}, same},
        {"resolution of input 1", makeTag("RET"), 3 / 255.f, none, {{QX_CmdResolution, 1, 1}}, same},
        {"resolution of input 3", makeTag("REV"), 0, none, {{QX_CmdResolution, 3, 0}}, same},
        // Snapshots.
        {"new snapshot asks for a name",
         makeTag("svcf"),
         1,
         none,
         {},
         [](Editor&) { return qxuf.nameDialogRequest == QX_NameDialogSave; }},
        {"new snapshot while naming closes the dialog",
         makeTag("svcf"),
         1,
         [](PanelDispatch& t, Editor& e) { t.shown(e.nameDialog); },
         {},
         [](Editor&) { return qxuf.nameDialogRequest == QX_NameDialogClose; }},
        {"snapshot chosen in the list",
         makeTag("prsm"),
         1,
         [](PanelDispatch& t, Editor&) { t.listing("Live.qxp"); },
         {},
         [](Editor&) { return std::string(presetFilename) == "Live.qxp" && static_cast<bool>(autoWait); }},
        {"list without a valid row keeps the choice",
         makeTag("prsm"),
         1,
         [](PanelDispatch& t, Editor& e) {
             // The page is shown but no folder is listed, so the list has no valid row and the
             // name set here must survive the press.
             t.shown(e.presetPage);
             std::strcpy(presetFilename, "Kept.qxp");
         },
         {},
         [](Editor&) { return std::string(presetFilename) == "Kept.qxp"; }},
        {"renamed by the button",
         makeTag("ok"),
         1,
         [](PanelDispatch& t, Editor& e) { t.shown(e.nameDialog)->mode = ConfirmName::Rename; },
         {},
         [](Editor& e) {
             // In rename mode the press asks for the dialog to close at once and marks it ready to
             // close.
             return qxuf.nameDialogRequest == QX_NameDialogClose && e.nameDialog->isReadyToClose();
         }},
        {"saved by the button keeps the dialog until the capture",
         makeTag("ok"),
         1,
         [](PanelDispatch& t, Editor& e) { t.shown(e.nameDialog)->name = "Gig"; },
         {{QX_CmdSendMemory, 0, 0}},
         [](Editor& e) {
             // In the default mode the press sends a memory request and copies the name into
             // presetSaveFilename. It leaves the close request at none while marking the dialog
             // ready to close.
             return qxuf.nameDialogRequest == QX_NameDialogNone && e.nameDialog->isReadyToClose() &&
                    std::string(presetSaveFilename) == "Gig";
         }},
        {"name dialog cancelled",
         makeTag("cncl"),
         1,
         none,
         {},
         [](Editor&) { return qxuf.nameDialogRequest == QX_NameDialogClose; }},
        // SysEx messages.
        {"message clicked opens the SysEx editor on it",
         makeTag("sysy"),
         1,
         [](PanelDispatch& t, Editor&) {
             // Slot 1 holds three bytes. The editor must open on that slot in the layout's SysEx
             // editor rect with the message loaded, which is checked by length and last byte.
             t.sysEx(1, {0x12, 0x34, 0x56});
         },
         {},
         [](Editor& e) {
             return e.sysExEditor && e.getFrame()->isChild(e.sysExEditor) && e.sysExEditor->slot == 1 &&
                    e.sysExEditor->getViewSize() == e.layout->getSysEditorRect() &&
                    e.sysExEditor->getMessageLength() == 3 && e.sysExEditor->getMessage()[2] == 0x56;
         }},
        {"message being edited clicked closes the editor",
         makeTag("sysy"),
         0,
         [](PanelDispatch& t, Editor& e) { t.shown(e.sysExEditor)->slot = 1; },
         {},
         [](Editor& e) { return !e.sysExEditor && viewsOf<QX_SysEx_Editor>(e) == 0; }},
        {"another message with unsaved typing warns",
         makeTag("sysz"),
         1,
         [](PanelDispatch& t, Editor& e) {
             // changed marks unsaved typing in the editor open on slot 0, whose view is on. After
             // the sysz press, the editor stays on slot 0 with its error line showing. View 2 is
             // set back to 0 and view 0 stays on.
             t.shown(e.sysExEditor)->changed = true;
             e.sysExViews[0]->setValue(1);
         },
         {},
         [](Editor& e) {
             return e.sysExEditor->slot == 0 && e.sysExEditor->getErrorLine()->getCanSee() &&
                    e.sysExEditor->getErrorText() == "Save or cancel first." &&
                    e.sysExViews[2]->getValue() == 0 && e.sysExViews[0]->getValue() == 1;
         }},
        {"another message without typing is loaded",
         makeTag("sysz"),
         1,
         [](PanelDispatch& t, Editor& e) {
             // No typing is pending, so the sysz press loads slot 2's three bytes into the open
             // editor and turns view 0 off.
             t.shown(e.sysExEditor);
             e.sysExViews[0]->setValue(1);
             t.sysEx(2, {0xF0, 0x01, 0xF7});
         },
         {},
         [](Editor& e) {
             return e.sysExEditor->slot == 2 && e.sysExEditor->getMessageLength() == 3 &&
                    e.sysExViews[0]->getValue() == 0;
         }},
        {"SysEx editor cancelled",
         makeTag("sysc"),
         1,
         [](PanelDispatch& t, Editor& e) {
             // Cancel turns the edited slot's view off. Closing the editor is left to the idle
             // pass through closeSysExEditorRequest.
             t.shown(e.sysExEditor)->slot = 2;
             e.sysExViews[2]->setValue(1);
         },
         {},
         [](Editor& e) { return e.sysExViews[2]->getValue() == 0 && qxuf.closeSysExEditorRequest == 1; }},
        // Firmware dialog.
        {"keyboard interface switch", makeTag("upd"), 1, none, {{QX_CmdKeyboardOff, 1, 127}}, same},
        {"unknown tag", makeTag("TRAN"), 1, none, {}, same},
    };
    // open() resets the window and the shared globals for each case, so no case depends on the
    // ones before it. SCOPED_TRACE names the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = open();
        c.before(*this, e);
        press(c.tag, c.value);
        EXPECT_EQ(commandsOf(*device), c.sent);
        EXPECT_TRUE(c.after(e));
    }
}

TEST_F(PanelDispatch, SavedSysExGoesOutAsOneRawReport)
{
    // Slot 1 starts with a one-byte message, so the five typed bytes must replace it, not extend
    // it.
    sysEx(1, {0x01});
    press(makeTag("sysy"), 1);
    typeAndSave("F0 43 10 4C F7");

    // Saving must send the message in exactly one report.
    const auto reports = device->takeOutputReports();
    ASSERT_EQ(reports.size(), 1u);
    // The array's unlisted bytes are zero, so the whole 64-byte report is checked. It holds a
    // four-byte head whose last byte, 5, is the message length, then the five bytes, then zeros.
    std::array<uint8_t, 64> expected{0x7B, 1, 1, 5, 0xF0, 0x43, 0x10, 0x4C, 0xF7};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reports[0].begin()));
    // The slot's view keeps the saved five bytes and is switched off, while closing the editor
    // waits for idle.
    const QX_SysEx_View* view = editor->sysExViews[1];
    EXPECT_EQ(view->getLength(), 5);
    EXPECT_EQ(view->getData()[4], 0xF7);
    EXPECT_EQ(view->getValue(), 0);
    EXPECT_EQ(qxuf.closeSysExEditorRequest, 1);
    // The idle pass carries out closeSysExEditorRequest and clears the editor's pointer.
    editor->idle();
    EXPECT_EQ(editor->sysExEditor, nullptr);
}

TEST_F(PanelDispatch, TheLongestMessageFitsTheButton)
{
    // sysx opens the editor on slot 0, as the checks on sysExViews[0] show, and eleven bytes are
    // typed.
    press(makeTag("sysx"), 1);
    typeAndSave("01 02 03 04 05 06 07 08 09 0A 0B");
    const auto reports = device->takeOutputReports();
    ASSERT_EQ(reports.size(), 1u);
    // Byte 3 holds the length 11. The message runs from byte 4 to byte 14, whose value is the last
    // typed byte 0x0B, and byte 15 stays 0, so nothing is written past the message.
    EXPECT_EQ(reports[0][3], 11);
    EXPECT_EQ(reports[0][14], 11);
    EXPECT_EQ(reports[0][15], 0);
    EXPECT_EQ(editor->sysExViews[0]->getLength(), 11);
    EXPECT_EQ(editor->sysExViews[0]->getData()[10], 11);
}

TEST_F(PanelDispatch, FactoryResetIsAskedOnceAndTheAnswerIsFreedByTheIdlePass)
{
    // The firmware page is shown so its reset text can be checked after the answer.
    FirmwareUpdater* dialog = shown(editor->firmwarePage);
    // One probe is reused for every wipe press in the test and is released only at the end.
    Probe* wipe = new Probe(makeTag("wipe"), 1);
    editor->valueChanged(wipe);
    // The first press puts a confirmation over the whole compositing frame. A second press while
    // it is up must keep the same one and send nothing.
    KMConfirmation* asked = editor->confirmation;
    ASSERT_TRUE(inFrame(asked));
    EXPECT_EQ(asked->getViewSize(), editor->getCompFrameSize());
    editor->valueChanged(wipe);
    EXPECT_EQ(editor->confirmation, asked);
    EXPECT_TRUE(commandsOf(*device).empty());

    // A nonzero press level marks the OK button as still flashing. The idle pass must not free the
    // confirmation while it is set.
    asked->getOKButton()->pressLevel = 1;  // the press flashes
    // Only the OK answer sends the factory reset. The answered confirmation moves to
    // pendingConfirmation, and the page tells the user to wait.
    asked->answerWith(KMConfirmation::kOK);
    EXPECT_EQ(commandsOf(*device), (std::vector<Sent>{{QX_CmdFactoryReset, 1, 127}}));
    EXPECT_EQ(dialog->getFactoryResetText(), "Please wait...");
    EXPECT_EQ(editor->pendingConfirmation, asked);
    // The first idle pass sees the flash still running and keeps the view. Once the level is 0,
    // the next pass removes the view and clears the pointer.
    editor->idle();
    EXPECT_TRUE(inFrame(asked));  // its buttons still flash
    asked->getOKButton()->pressLevel = 0;
    editor->idle();
    EXPECT_EQ(editor->pendingConfirmation, nullptr);
    EXPECT_FALSE(inFrame(asked));

    // Asking again after the first answer was freed builds a new confirmation. Earlier reports are
    // drained so the cancel is checked on its own.
    editor->valueChanged(wipe);
    KMConfirmation* again = editor->confirmation;
    ASSERT_NE(again, nullptr);
    device->takeOutputReports();
    // Cancel sends no factory reset. The answered view still waits in pendingConfirmation for an
    // idle pass, like an accepted one.
    again->answerWith(KMConfirmation::kCancel);
    for (const Sent& s : commandsOf(*device))
        EXPECT_NE(s.cmd, QX_CmdFactoryReset);
    EXPECT_EQ(editor->confirmation, nullptr);
    EXPECT_EQ(editor->pendingConfirmation, again);
    wipe->forget();
}

TEST_F(PanelDispatch, UnplugNoticeIsNeverStacked)
{
    // The first RPG press builds the notice. The second must reuse it and add no view to the
    // frame.
    press(makeTag("RPG"), 1);
    KMTextLabel* notice = editor->restoreNotice;
    ASSERT_NE(notice, nullptr);
    const uint32 views = editor->getFrame()->getNbViews();
    press(makeTag("RPG"), 1);
    EXPECT_EQ(editor->restoreNotice, notice);
    EXPECT_EQ(editor->getFrame()->getNbViews(), views);
}

TEST_F(PanelDispatch, RestoringTheControlInterfacesAsksForAReconnect)
{
    // The fake backend lists two destinations, and the restore press must send one message to each
    // of them.
    FakeMidiBackend midi;
    midi.destinations = {"Quexo R", "Quexo B"};
    setMidiBackend(&midi);
    press(makeTag("RSTR"), 1);
    // The backend is cleared before any ASSERT can return early, so the window never keeps a
    // pointer to the local backend once the test leaves.
    setMidiBackend(nullptr);
    ASSERT_EQ(midi.sent.size(), 2u);
    EXPECT_NE(midi.sent[0].destination, midi.sent[1].destination);
    ASSERT_NE(editor->restoreNotice, nullptr);
    EXPECT_TRUE(inFrame(editor->restoreNotice));
}

// The notice after an interrupted update says the log was copied only when it was, where it is
// when it was not, and asks for no file when no log was kept.
TEST_F(PanelDispatch, TheCrashNoticeSaysWhereTheLogIs)
{
    // The folder where the loop below writes the log and the crash marker.
    char maker[kPathCapacity] = {};
    KM_Paths::Get()->i_getKelmoraPath(maker, kPathCapacity);
    const fs::path desktop = temporaryHome->home / "Desktop";
    const fs::path aside = temporaryHome->home / "Desktop aside";
    const struct
    {
        const char* name;
        bool desktop;
        bool log;
        std::vector<std::string> lines;
    } cases[] = {
        {"copied", true, true, {CrashNotice::kCopied, CrashNotice::kRequest}},
        {"no desktop folder",
         false,
         true,
         {CrashNotice::kNotCopied, std::string(maker) + ".", CrashNotice::kRequest}},
        {"no log", true, false, {CrashNotice::kNoLog, CrashNotice::kRequestWithoutLog}},
        {"neither", false, false, {CrashNotice::kNoLog, CrashNotice::kRequestWithoutLog}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both copies of the log are removed first, so each case sees only the files it writes.
        fs::remove(desktop / "QXC_log.txt");
        fs::remove(fs::path(maker) / "QXC_log.txt");
        if (c.log)
            std::ofstream(fs::path(maker) / "QXC_log.txt") << "Programming block 3\n";
        // An empty crash marker is written for every case. The open and idle pass below must turn
        // it into a crash notice.
        std::ofstream(fs::path(maker) / "QXC_crash.tmp");
        // Renaming the desktop aside makes it missing while the window opens. It is put back
        // before any ASSERT can end the case, so later cases and tests find it.
        if (!c.desktop)
            fs::rename(desktop, aside);
        open();
        editor->idle();
        if (!c.desktop)
            fs::rename(aside, desktop);
        ASSERT_NE(editor->crashNotice, nullptr);
        // The notice is drawn into a recording context. Its drawString calls, in order, must be
        // the title, the case's lines, then Close.
        RecordingDrawContext context;
        editor->crashNotice->drawImage(&context);
        std::vector<std::string> drawn;
        for (const auto& call : context.callsOf("drawString"))
            drawn.push_back(call.text);
        std::vector<std::string> expected = c.lines;
        expected.insert(expected.begin(), CrashNotice::kTitle);
        expected.push_back("Close");
        EXPECT_EQ(drawn, expected);
        // The log must be on the desktop only when a desktop existed and a log was kept.
        EXPECT_EQ(fs::exists(desktop / "QXC_log.txt"), c.desktop && c.log);
    }
}

TEST_F(PanelDispatch, UpdateStartsWithTheDialogsChoices)
{
    FirmwareUpdater* dialog = shown(editor->firmwarePage);
    dialog->keyboardOff = true;
    dialog->chosenColour = 2;
    dialog->chosenUsage = 0x7FFF;  // no such model: the engine gives up at once
    fwf.kbdDisabled = false;
    press(makeTag("updt"), 1);
    // waitForUpdate is called so the checks below see the state after the engine finished.
    KM_HID_Firmware_Updater::Get()->waitForUpdate();
    // The press must carry the keyboard choice and the colour into fwf and disable the main
    // button, even though the update ends without running.
    EXPECT_TRUE(fwf.kbdDisabled);
    EXPECT_FALSE(dialog->getMainButton()->getMouseEnabled());
    EXPECT_EQ(fwf.updateColor, 2);
    EXPECT_FALSE(fwf.updating);
    // fwf is not part of the fixture, so the flags this test changed are put back.
    fwf.kbdDisabled = false;
    fwf.updateWanted = QX_UpdateNone;
}

// Fixture for the manual button on the no-connection screen, with a spawner that records the
// commands the window asks to launch.
class ManualButton : public PanelDispatch
{
protected:
    // Clicks the no-connection screen's manual button with the modifiers given.
    void click(int32 modifiers)
    {
        // The screen is shown first so that noConnectManual exists. The button is set to 1 before
        // the click so the tests can see whether the click resets it.
        editor->showNoConnect(true);
        auto* button = dynamic_cast<KMButton*>(editor->noConnectManual);
        ASSERT_NE(button, nullptr);
        button->setValue(1);
        CPoint where = button->getViewSize().getCenter();
        CFrame* frame = editor->getFrame();
        // Down and up at the same point make one click, and the modifiers travel in the button
        // state.
        frame->onMouseDown(where, CButtonState(kLButton | modifiers));
        frame->onMouseUp(where, CButtonState(kLButton | modifiers));
    }

    RecordingSpawner spawner;
};

TEST_F(ManualButton, PlainClickOpensTheManualAndResetsTheButton)
{
    // Installed after the fixture opened the window, so only the click's launches are recorded.
    // PanelDispatch's destructor removes it again.
    KMOS::setSpawner(&spawner);
    click(0);
    ASSERT_EQ(spawner.calls.size(), 1u);
    // The last argument of the one launch is the manual's path.
    EXPECT_TRUE(spawner.calls[0].back().ends_with("/QuexoManual.pdf"));
    EXPECT_EQ(dynamic_cast<KMButton*>(editor->noConnectManual)->getValue(), 0);
}

TEST_F(ManualButton, WithoutADesktopOpenerTheWindowSaysWhatToInstall)
{
    // The spawner reports the opener as missing. After its one call, the window must show a tip
    // saying what to install.
    spawner.programMissing = true;
    KMOS::setSpawner(&spawner);
    click(0);
    ASSERT_EQ(spawner.calls.size(), 1u);
    ASSERT_NE(editor->tipManager, nullptr);
    EXPECT_STREQ(editor->tipManager->getTitle(), KMOS::kNoOpenerTitle);
    EXPECT_STREQ(editor->tipManager->getText(), KMOS::kNoOpenerText);
}

TEST_F(ManualButton, ControlClickStartsTheDataLogInstead)
{
    KMOS::setSpawner(&spawner);
    // With Control held, nothing is launched and a data log file is written to the temporary
    // desktop.
    click(kControl);
    EXPECT_TRUE(spawner.calls.empty());
    EXPECT_TRUE(fs::exists(temporaryHome->home / "Desktop" / "DATA_Log.hex"));
}

// A device as QX_VIRTUAL_DEVICES makes it, with the host's connection handling, on the assembled
// window.
class VirtualDeviceWindow : public EditorFixture
{
public:
    // Builds the device from a description string. The platform's notify callback and the test
    // clock are set before the first rescan, so the device's arrival already goes through
    // hidNotify.
    explicit VirtualDeviceWindow(const char* description)
    {
        device = QX_VirtualDevice::fromDescription(*platform.backend, description);
        platform.backend->plug(device);
        HID_Platform::Get()->notifyCallback = hidNotify;
        HID_Platform::Get()->setClock(&clock);
        platform.rescan();
    }
    // Removes the callback and the clock, which would otherwise still point at this fixture's
    // clock after it is gone.
    ~VirtualDeviceWindow() override
    {
        HID_Platform::Get()->notifyCallback = nullptr;
        HID_Platform::Get()->setClock(nullptr);
    }

    // One pass of the HID thread: the devices listed again, then each one read.
    void hidPass()
    {
        platform.rescan();
        HID_Platform::Get()->getDeviceHIDData();
    }
    void click(CView* view, CPoint at)
    {
        // localToFrame changes at in place from the view's coordinates to the frame's, which the
        // frame's mouse handlers take.
        view->localToFrame(at);
        editor->getFrame()->onMouseDown(at, CButtonState(kLButton));
        editor->getFrame()->onMouseUp(at, CButtonState(kLButton));
    }
    void click(CView* view) { click(view, view->getViewSize().getCenter()); }

    std::shared_ptr<VirtualHidDevice> device;
};

// A four-input device whose colour or USB class changes.
class DeviceReplug : public VirtualDeviceWindow
{
public:
    DeviceReplug() : VirtualDeviceWindow("QXIO:RED") {}

    // The window with the firmware page open for the device as it reported itself.
    FirmwareUpdater& openFirmwarePage()
    {
        // The first idle pass takes in the device the rescan listed. The globals are then set to
        // that device so the page is built for it.
        Editor& e = openEditor();
        e.idle();
        qxuf.curDevice = 0;
        ver = makeVerInfo(0x02090403);
        // curDevMem gets the header the virtual device holds, so the page starts from the colour
        // and class stored on the device.
        curDevMem = QX_VirtualDevice::of(*device)->memory().header;
        e.showFirmwareUpdate(true, -1);
        return *e.firmwarePage;
    }
    std::string notice() const
    {
        // Empty when there is no notice or when it is no longer in the frame.
        const KMTextLabel* shown = editor->restoreNotice;
        return shown && editor->getFrame()->isChild(shown) ? shown->getText() : "";
    }
    // The device as the host lists it now, or null.
    std::shared_ptr<QX_VirtualDevice> listed() const
    {
        // Null unless exactly one device is listed, so a missing device and a duplicate both fail
        // the checks.
        const auto devices = platform.backend->devices();
        return devices.size() == 1 ? QX_VirtualDevice::of(*devices[0]) : nullptr;
    }
};

TEST_F(DeviceReplug, AColourOrClassChangeEndsWhenTheDeviceIsPluggedInAgain)
{
    struct Change
    {
        const char* name;
        std::function<void(DeviceReplug&, FirmwareUpdater&)> choose;
        int colour;
        uint8_t flags;
    };
    // One after the other on the same device: each change keeps what the one before it set.
    const Change changes[] = {
        {"MIDI class", [](DeviceReplug& t, FirmwareUpdater& page) { t.click(page.getClassButton(2)); }, 0,
         ExpDevMem::MidiOnlyClass},
        {"blue",
         [](DeviceReplug& t, FirmwareUpdater& page) {
             // A first click opens the chooser. The second click lands on swatch 1, given in the
             // chooser's own coordinates, which click converts.
             ColorChooser* chooser = page.getColorChooser();
             t.click(chooser);
             t.click(chooser, chooser->swatchRect(1).getCenter());
         },
         1, ExpDevMem::MidiOnlyClass},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // A new window is opened on each pass, since the one before was reset at the end of the
        // loop.
        FirmwareUpdater& page = openFirmwarePage();
        c.choose(*this, page);
        // After a choice, the main button must offer to apply it.
        ASSERT_EQ(page.mainText(), "Apply Changes");
        click(page.getMainButton());
        EXPECT_EQ(notice(), "Unplug and reconnect your Quexo.");

        // The first pass finds the device gone, as after an unplug, and idle then drops the notice
        // with it.
        hidPass();
        editor->idle();
        EXPECT_EQ(qxuf.numDevices, 0) << "unplugged";
        EXPECT_EQ(notice(), "") << "the notice goes with the device";

        // The second pass finds the device again, now with the chosen colour and class in its
        // memory.
        hidPass();
        ASSERT_EQ(qxuf.numDevices, 1) << "plugged in again";
        EXPECT_EQ(HID_Manager::getDevColor(0), c.colour);
        const auto back = listed();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->colour(), c.colour);
        EXPECT_EQ(back->memory().header.flags & ExpDevMem::MidiOnlyClass, c.flags);
        // The window is destroyed and device is pointed at the new listing, so the next change
        // starts from the device as it came back.
        editor.reset();
        device = platform.backend->devices()[0];
    }
}

// A one-input device as it leaves the factory, whose routing page shows the older global fields.
class OneInputRouting : public VirtualDeviceWindow
{
public:
    OneInputRouting() : VirtualDeviceWindow("QX") {}
    // openRoutingPage sets the process's editor pointer, which is cleared here so it never points
    // at the destroyed window.
    ~OneInputRouting() override { ::editor = nullptr; }

    // The window once the device has answered its first questions, with the routing page open
    // by its button on the page bar.
    QXC_Routing& openRoutingPage()
    {
        Editor& e = openEditor();
        // The device link hands the reports to the process's editor.
        ::editor = &e;
        // A fixed number of passes lets the device answer the window's opening questions before
        // the page is opened.
        for (int i = 0; i < 10; ++i)
            pass();
        showPage("adv");
        return *e.routingPage;
    }
    // A page by its button on the page bar, with the device's answers to its opening taken in.
    void showPage(const char* button)
    {
        click(editor->pageBar->getButton(makeTag(button)));
        // Two passes take in the device's answers to what the page asked when it opened.
        pass();
        pass();
    }
    // One HID pass, then what the window does with the reports, then a redraw.
    void pass()
    {
        hidPass();
        editor->idle();
        // The timer service moves the test clock on by 20 in each pass, so the window's timers
        // advance between passes.
        CTimerService::get().advance(clock, 20);
        editor->getFrame()->redraw(context.get());
    }
    // The text the field draws in its panel.
    static std::string shownText(KMNumericTextEdit* field)
    {
        // The last drawString call is taken as the field's value; a field that draws no text gives
        // "".
        RecordingDrawContext recording;
        field->drawImage(&recording);
        const auto strings = recording.callsOf("drawString");
        return strings.empty() ? "" : strings.back().text;
    }
    ExpDevMem deviceHeader() const { return QX_VirtualDevice::of(*device)->memory().header; }

    ObjectRef<CairoOffscreenContext> context =
        ObjectRef<CairoOffscreenContext>::adopt(CairoOffscreenContext::create(500, 300));
};

TEST_F(OneInputRouting, TheOlderFieldsShowWhatTheDeviceHolds)
{
    QXC_Routing& page = openRoutingPage();
    ASSERT_NE(page.transposeEdit(), nullptr);
    // A fresh device shows transpose 0, one channel off and loop-back off.
    EXPECT_EQ(shownText(page.transposeEdit()), "0");
    EXPECT_EQ(page.oneChannelBox()->getValue(), 0) << "every channel is processed";
    EXPECT_EQ(page.getPanel()->loopBack()->getValue(), 0);

    // Two steps up by the field's arrow and the loop-back switch turned on reach the device, and
    // the page opened again reads them back.
    KMNumericTextEdit* transpose = page.transposeEdit();
    // The pointer is moved over the up arrow before each click, and each click raises the field by
    // one step.
    const CPoint up = transpose->upArrowRect.getCenter();
    for (int step = 0; step < 2; ++step) {
        CPoint at = up;
        transpose->localToFrame(at);
        editor->getFrame()->onMouseMoved(at, 0);
        click(transpose, up);
    }
    click(page.getPanel()->loopBack());
    // One pass carries the changes to the device. Its header then holds 62 for a field showing 2,
    // and the loop flag is set.
    pass();
    EXPECT_EQ(deviceHeader().gtValue, 62);
    EXPECT_NE(deviceHeader().flags & ExpDevMem::Loop, 0);
    // The page is left and opened again, so the checks below read it as opened anew from the
    // device.
    showPage("edtr");
    showPage("adv");
    EXPECT_EQ(shownText(editor->routingPage->transposeEdit()), "2");
    EXPECT_EQ(editor->routingPage->oneChannelBox()->getValue(), 0);
    EXPECT_EQ(editor->routingPage->getPanel()->loopBack()->getValue(), 1);
}

}  // namespace
}  // namespace qxtest
