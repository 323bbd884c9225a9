#pragma once
// The user's place in the window: what a rebuild at another size (Editor::rebuild, the plug-in's
// scale change) must show again as the user left it. Editor::takePlace() reads it from the open
// window just before its views go; Editor::restorePlace() opens it again in the views built anew,
// sending the devices nothing that changes them.
//
// The device and its input are the shared state's (qxuf.curDevice, qxuf.curJack) and outlast the
// views by themselves; the rest is here. The crash notice is carried as the view it is (its text
// and its log line untouched), laid out again at the new size.

#include "device/protocol/DeviceRecords.h"
#include "kit/ObjectRef.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/snapshots/PresetManager.h"
#include "views/KeyboardView.h"
#include "widgets/KMTextEdit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CView;

struct EditorPlace
{
    // One of QX_Pages.
    int page = 0;

    // Within a page: the transformer instance shown, -1 for none; the snapshot list's selected
    // file and first row; the monitor's lines and its filter panel.
    int transformerInstance = -1;
    std::string snapshotFile;
    int snapshotFirstRow = -1;
    bool monitorShown = false;
    KM_MIDI_Monitor::Lines monitorLines;
    bool monitorFilterOpen = false;

    // A text field as the user left it: its text, caret and whether it had the keyboard.
    struct Field
    {
        std::string text;
        int32_t caret = -1;
        bool open = false;
    };

    // The SysEx editor: the message slot, the field, whether it was typed in, the error line
    // (empty while hidden) and the position it marks.
    bool sysExOpen = false;
    int sysExSlot = 0;
    bool sysExChanged = false;
    Field sysExField;
    std::string sysExError;
    int sysExErrorPosition = -1;

    // A number being typed into, on any page: its edit's tag, the text and the caret.
    std::optional<KMTextEdit::Typing> number;

    // The snapshot-name dialog: rename or save, the name typed and the name it last gave the
    // editor (the one a question over it asks about).
    bool nameDialogOpen = false;
    bool nameDialogRename = false;
    Field nameField;
    std::string nameGiven;

    // A question of the editor's (over a reset, a factory reset or an existing snapshot's name):
    // its text, the tag of the control that asked it and what it asks about.
    bool questionOpen = false;
    std::string question;
    int32_t questionOpener = 0;
    AskedAbout questionAbout;
    // A question of the snapshot page (delete or overwrite a listed snapshot).
    bool snapshotQuestionOpen = false;
    PresetManager::Question snapshotQuestion;

    // The routing page's message filter: its port, -1 while closed, and the mask it shows. An open
    // filter follows no later mask of the device, and the rebuilt page asks the device again.
    int routingFilterPort = -1;
    uint32_t routingFilterMask = 0;
    // The transformer page's tile selector: 0 for the input's type, 1 for the output's, -1 for
    // none, with the type its button showed.
    int transformerTypes = -1;
    int32_t transformerType = 0;
    // The message set whose mode menu is open, -1 for none; the list of pedal kinds with the kind
    // it marks (the input's, which the re-sync's record tells only after the list is open again);
    // the settings panel slid out.
    int modeMenuSet = -1;
    bool pedalKindsOpen = false;
    int pedalKind = 0;
    bool settingsPanelOut = false;

    bool aboutOpen = false;
    // The notice asking to unplug the device: it goes when a device is unplugged, not at a rebuild.
    bool unplugNoticeOpen = false;
    // The transpose card the device opened: it goes when the device says so, not at a rebuild.
    bool transposeOpen = false;

    // The key-assignment keyboard: the key icon it edits and the keys chosen so far.
    bool keyboardOpen = false;
    int keyboardSlot = -1;
    SingleKeyMap keyboardKeys{};

    // The firmware page while an update runs or its device is away; the issue a device's report
    // opened it with, -1 for none, and whether its Test Results button stays lit from its click.
    std::optional<FirmwareShown> firmwareShown;
    // The colour and class the user picked on the firmware page and has not applied.
    FirmwareChoices firmwareChoices;
    int firmwareIssue = -1;
    bool testResultsButtonOn = false;
    // The factory test's results: the device sends them once per asking, so those shown are kept.
    bool testResultsOpen = false;
    std::vector<TestResult> testResults;

    // The crash notice, held while the views are built again.
    ObjectRef<CView> crashNotice;
};
