#pragma once
// The one object that owns the editor window.
//
// The shell (or a plug-in) creates it, writes the content size into `rect` and drives it through
// open() (which builds the whole window), idle() (every 20 ms) and close(). Controls report through
// valueChanged(), device reports arrive through processBuf(), and the firmware engine reports on
// its own thread through the HID_Listener side, whose stores only touch atomic shared fields.
// Between those entry points the editor keeps pointers to the views it built and request fields
// that the idle pass consumes: ints hold -1 and bytes and pointers 0 when no request is parked.
//
// Lifecycle: constructed with no frame; open() builds everything and sets qxuf.editorOpen and
// qxuf.editorReady; close() clears both first, releases the frame and forgets every view; open()
// may run again. The operations of later stages (pages, dispatchers, mode arrangements) are
// members that do nothing yet.

#include "device/model/EditorLink.h"
#include "device/model/HID_Listener.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceReports.h"
#include "editor/MIDIModes.h"
#include "editor/PluginGUIEditor.h"
#include "editor/mytimer.h"
#include "kit/IControlListener.h"
#include "kit/IViewListener.h"
#include "widgets/KMDrawTools.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>

class AboutBox;
class ConfirmName;
class CrashNotice;
class CubicCurveWithWaveform;
class ExpSelector;
class ExpressionDevice;
class FirmwareUpdater;
class GestureSwitches;
class InputActivator;
class InputType;
class InstanceSelector;
class KMAnimatedView;
class KMConfirmation;
class KMContainer;
class KMFlashingTextButton;
class KMMultiValueSwitch;
class KMNewTextButton;
class KMOpenTileSelector;
class KMOpttionButtons;
class KMRangeControl;
class KMSVG_MutliValueSwitch;
class KMSmoothingBackPanel;
class KMStackedNumericTextEdit;
class KMStackedNumericTextEditNoArrows;
class KMTextButton;
class KMTextLabel;
class KMTileBar;
class KMTipMan;
class KMVertSlider;
class KMVerticleRangeWithMeter;
class KM_Help_View;
class KM_MIDI_Monitor;
class KeyboardIcon;
class KeyboardView;
class MIDIActivity;
class MovableTextLabel;
class PageBar;
class Ped;
class PedSelector;
class PluginLink;
class PresetManager;
class QXCLayout;
class QXC_Routing;
class QXC_Transformer;
class QX_Logo;
class QX_Options;
class QX_SysEx_Editor;
class QX_SysEx_View;
class SVGPathView;
class SettingsPanel;
class TestResultView;
class Transpose;
class VertInd;
class CView;
class KMExt;
struct RecordForm;
struct EditorPlace;
struct FirmwareChoices;
struct FirmwareShown;
struct PositionStep;

// The pages of the window.
enum QX_Pages : int {
    QX_PageInputEditor = 0,
    QX_PageRouting = 1,
    QX_PageTransformer = 2,
    QX_PageSnapshots = 3,
    QX_PageMonitor = 4,
    QX_PageFirmware = 5,
    QX_PageSettings = 6,
};

class Editor : public PluginGUIEditor,
               public IControlListener,
               public IViewListener,
               public MIDIModes,
               public KMDrawTools,
               public HID_Listener,
               public EditorLink
{
public:
    static constexpr double kAspect = 1.6666666;
    static constexpr int kDesignWidth = 500;
    // The content width that gets a reduced, top-centred editor rectangle.
    static constexpr int kReducedWidth = 812;

    explicit Editor(void* parent);
    ~Editor() override;

    // ---- Editor binding ----
    bool open(void* parent) override;
    void close() override;
    void idle() override;

    // ---- Geometry ----
    // The largest 5:3 rectangle inside the content, centred (at width 812: inside its top-centred
    // 90 % × 95 %).
    CRect getEditorSize() const;
    // The frame's size in unzoomed points, at the origin.
    CRect getCompFrameSize() const;

    // Closes the pop-ups that must not outlive the window.
    void getReadyToClose();
    // Builds every view again at `rect` and `scale` in the open window, as open() builds them, and
    // has the devices report their state again, unless a firmware update runs or its device is
    // not back yet: then it shows the device as the window knew it.
    void rebuild();
    // Once the window's size has settled at one the views were not built for (no live resize),
    // `rect` and `scale` follow it and the views are built again; true then. During a firmware
    // update they are built without asking the devices anything (rebuild()).
    bool followFrameSize();
    // The UI scale of a window: width / 500 for a 5:3 window (its height the 5:3 height of its
    // width) or a taller one; a wider one draws as the widest 5:3 window of its height.
    static float scaleFor(int width, int height);
    // The user's place in the open window (EditorPlace.h), read just before its views go; the
    // crash notice leaves the window with it. Then, in the views built anew, the same place
    // opened again, as the user opened it, sending the devices nothing that changes them; the
    // devices' answers to the re-sync that follows a rebuild close none of it (keepingPlace()).
    EditorPlace takePlace();
    // `resyncRecords`: the records of the input shown that the devices owe the window at the
    // rebuild, the re-sync's own and those of a set-up pushed just before it; a rebuild before
    // the devices answered the last one adds them to those still owed.
    void restorePlace(EditorPlace& place, int resyncRecords = 1);
    // True from restorePlace() until the records owed at the rebuild have arrived: until then the
    // devices' answers tell the window nothing new and close nothing, but they never keep the
    // firmware page from opening. A change of device, input or device count ends it at once, as
    // does a backstop of a few seconds; a rebuild that asked the devices nothing holds nothing.
    bool keepingPlace();
    // The page open over the input page, or the input page.
    QX_Pages shownPage() const;
    // The device count for the next idle pass (the plug-in's HID thread calls this).
    void setNumDevices(int count) { deviceCountRequest = count; }
    // Raises the tooltip overlay, then the help bubble, then the debug view.
    void tipsToFront();
    // Whether a set in `mode` offers "TOGGLE": mode 9 only on a new device.
    bool modeSupportToggling(QX_PedalMode mode) const;

    // ---- HID_Listener (firmware thread) ----
    void setPercent(int percent) override;
    void setFwMessage(signed char message) override;
    void setFwState(signed char state) override;
    void getFirmwareVersionString(char* dst, bool numberOnly, int len) override;
    void getSoftwareVersionString(char* dst, int len) override;
    void getLastestFirmwareVersionString(char* dst, unsigned short usage, int len) override;

    // ---- Entry points of later stages; they do nothing yet ----
    void valueChanged(CControl* control) override;
    // The open question left the window with the control that asked it.
    void viewRemoved(CView* view) override;
    void processBuf(int device, packetBuf report) override;
    // No event of a position report is a synthetic one (bit 0x02 or 0x04 of its kind).
    static bool isRealPedalMovement(const PositionReport& report);
    // The input the first event names, or -1 while autoWait runs or the sender has no such input.
    int getJackFromPos(const PositionReport& report);
    PresetManagerLink* presetManager() override;
    virtual void showPage(QX_Pages page, int unused);
    void showMIDIMonitor(bool show);
    void showTransformer(bool show);
    void showRouting(bool show);
    void showPresets(bool show);
    virtual void showFirmwareUpdate(bool show, int issue);
    void showOptions(bool show);
    virtual void showTestResultView(bool show);
    virtual void showTranspose(bool show);
    virtual void removeViews(int which);
    virtual void setConnected(int count);
    virtual void setPluginMode(bool on);
    // A device's settings-memory header: for the current device the window follows it (input,
    // picture, polarity, pages); every device's entry in the selector is updated.
    void processDeviceMem(int device, const ExpDevMem& header);
    virtual void setMode1(QX_PedalMode mode);
    virtual void setMode2(QX_PedalMode mode);
    virtual void setMode3(QX_PedalMode mode);
    virtual void setCal(bool show);
    void setPedalType(int jack, int pedalType);
    virtual void setControlsVisible(bool visible);
    virtual void removeKeyboard();
    void buildMenu(int set, int pedalType, bool flag);
    // The current device's firmware version becomes ver; the version button, the page bar and
    // the pedal-kind selector follow it.
    void processVersionInfo(int device, const versionInfo& version);
    void processJackSetting(const JackEventReport& report);
    void processJackMeter(const JackMeterReport& report);
    // An input's settings record into the input page: the three-button footswitch (type 6) and the
    // piano pedals (type 7) read it in their own layouts.
    void processPreset(int pedalType, const PedalMem3& record);
    void processPosEvent(const HIDEvent& event, int device);
    void processPos(const PositionReport& report, int device);
    // Raw data from the device goes to QX_DATA.csv on the desktop, one value a line. A recording
    // of an earlier run is replaced at the first report of this process; after that, an editor
    // closed and opened again appends to it.
    void startRecordingData();
    void logToCSV(const uint16_t* values, int count);
    void stopRecordingData();
    // A debug value from the device, appended to data_log.txt in the settings folder.
    void logData(int value);
    void refreshPolarity();
    // Makes input value × 127 current on the device and shows the input page; an input beyond
    // the device picture's jacks is ignored.
    void setJack(float value);
    // The version button's caption from ver, then the set 1 and set 2 menus rebuilt for it.
    void setFirmVer();
    void closeSelectors();
    void setMom1(bool on);
    void setMom2(bool on);
    void setMom3(bool on);
    virtual void showPedalSelector(bool show);
    void handleRenameSnapshot();
    // Opens the key-assignment keyboard for key icon 0-5.
    virtual void handleKeyboard(int icon);

    // ---- Pages ----
    // Closes the snapshot-name dialog and the snapshot page, the controls sliding back to their
    // place.
    void cleanUp();
    // The device count of the previous setConnected() (one per editor, not per process).
    int lastNumOpened = 0;

    // The no-connection screen: its title over the whole window while no device is connected, with
    // the manual button when this editor owns the devices. In another instance's window it says
    // whether an instance drives the devices, and how to get them back when none does.
    void showNoConnect(bool show);
    // Another instance's window: the notice follows the owning instance's coming and going.
    void followOwner();
    // The input page's views in the order open() hides them; views not built are left out.
    std::vector<KMExt*> inputPageHideList() const;

    // ---- Views (null while the window is closed) ----
    std::array<int, 3> modeMenuRequest{0, 0, 0};
    uint8_t modeMenuFlag = 0;
    QXCLayout* layout = nullptr;
    KMTileBar* controlsBar = nullptr;
    KMTileBar* deviceBar = nullptr;
    CView* noConnectTitle = nullptr;
    CView* noConnectManual = nullptr;
    CView* noOwnerHint = nullptr;
    KMVerticleRangeWithMeter* hihatRange = nullptr;
    uint8_t positionFlag = 0;
    int followJack = -1;
    CubicCurveWithWaveform* curveEditor = nullptr;
    KMFlashingTextButton* calibrateButton = nullptr;
    KMRangeControl* calibrationRange = nullptr;
    KMTextButton* resetButton = nullptr;
    KMTextButton* senseButton = nullptr;
    QX_Logo* logo = nullptr;
    KMOpttionButtons* optionButtons = nullptr;
    std::array<InstanceSelector*, 3> instanceSelector{};
    std::array<KMStackedNumericTextEdit*, 12> midiEdits{};
    std::array<KMStackedNumericTextEditNoArrows*, 7> inputEdits{};
    std::array<KMTextButton*, 3> only127Buttons{};
    KMOpenTileSelector* pedalKindSelector = nullptr;
    CView* pedalKindPopup = nullptr;  // the open tile pop-up
    KMTileBar* curveBar = nullptr;
    std::array<KMTileBar*, 3> setBars{};
    KMTileBar* pedalBar = nullptr;
    KMSmoothingBackPanel* smoothingPanel = nullptr;
    ExpressionDevice* devicePicture = nullptr;
    std::array<KMTextButton*, 3> invertButtons{};
    std::array<KMTextButton*, 3> toggleButtons{};
    KMTextButton* smoothingButton = nullptr;
    MIDIActivity* midiActivity = nullptr;
    FirmwareUpdater* firmwarePage = nullptr;
    KM_MIDI_Monitor* monitorPage = nullptr;
    KMTextButton* versionButton = nullptr;
    std::array<KMTextLabel*, 2> latchWarnings{};
    std::array<KMTextLabel*, 2> keyboardWarnings{};
    KMMultiValueSwitch* ribbonRelease = nullptr;
    KMMultiValueSwitch* ribbonTracking = nullptr;
    std::array<KMTextButton*, 3> modeButtons{};
    KMTextButton* restoreButton = nullptr;
    KMAnimatedView* modeMenu1 = nullptr;
    std::array<InputType*, 3> inputTypeButtons{};
    std::array<KMMultiValueSwitch*, 3> realtimeSwitches{};
    std::array<QX_SysEx_View*, 3> sysExViews{};
    QX_SysEx_Editor* sysExEditor = nullptr;
    KMSVG_MutliValueSwitch* polaritySwitch = nullptr;
    KMAnimatedView* modeMenu2 = nullptr;
    KMAnimatedView* modeMenu3 = nullptr;
    QXC_Routing* routingPage = nullptr;
    std::array<KeyboardIcon*, 6> keyboardIcons{};
    AboutBox* aboutBox = nullptr;
    KMConfirmation* confirmation = nullptr;
    // An answered confirmation, for the idle pass to free once it is ready to close.
    KMConfirmation* pendingConfirmation = nullptr;
    PedSelector* pedalSelector = nullptr;
    Ped* pedalPicture = nullptr;
    VertInd* inputMeter = nullptr;
    ExpSelector* deviceSelector = nullptr;
    KMTipMan* tipManager = nullptr;
    std::ofstream debugLog;
    MovableTextLabel* pluginModeLabel = nullptr;
    CrashNotice* crashNotice = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    QXC_Transformer* transformerPage = nullptr;
    SVGPathView* artwork = nullptr;
    Transpose* transposeView = nullptr;
    KeyboardView* keyboardView = nullptr;
    GestureSwitches* gestureSwitches = nullptr;
    PageBar* pageBar = nullptr;
    KMTextLabel* restoreNotice = nullptr;
    PresetManager* presetPage = nullptr;
    QX_Options* optionsPage = nullptr;
    ConfirmName* nameDialog = nullptr;
    KMContainer* controls = nullptr;
    std::array<KMNewTextButton*, 3> plusMinusButtons{};
    KMNewTextButton* linkButton = nullptr;
    KMNewTextButton* swapButton = nullptr;
    KMVertSlider* weightSlider = nullptr;
    KM_Help_View* helpView = nullptr;
    CView* debugView = nullptr;  // never set
    std::ofstream csvLog;
    uint8_t recording = 0;
    float scale = 1.0f;
    uint8_t ownsDevices = 1;
    std::array<uint8_t, 3> pendingMode{};
    int jackRelayoutCount = 0;
    int modeButtonAction = 0;
    int midiActivityResize = -1;
    int routingRebuild = -1;
    float waveformValue = 0;
    uint8_t awaitingPedalType = 0;
    TestResultView* testResults = nullptr;
    CRect jackEditorRect;
    uint8_t connectedShown = 0;
    uint8_t crashChecked = 0;
    int pluginModeRequest = -1;
    int calibrationRequest = -1;
    std::atomic<int> deviceCountRequest{-1};
    int pedalDisplayRequest = -1;
    int transposeRequest = -1;
    uint8_t updatingFromDevice = 0;
    uint8_t inIdle = 0;

    // Message sets a-c: set when the user picks a mode, read and cleared by the position handling.
    std::array<uint8_t, 3> modeJustChosen{};
    // The last hi-hat hit shown on the meters, until its release shows it on set b's MAX.
    float lastHitVelocity = 0;

    // ---- The input page by pedal type, and the mode menus ----
    // The message sets a pedal type has and the size of their edits.
    void setNumControllers(int pedalType);
    // Sets a, b and c side by side: the three-button footswitch (6) and the piano pedals (7).
    void showThreeSetsOfMIDIControls(int pedalType);
    void setFS_Mode();
    void makeMIDIControlsBigger();
    void makeMIDIControlsSmaller();
    // The first mode of a transformer instance mode's group, the selector showing the instance;
    // any other mode unchanged, the selector untouched.
    QX_PedalMode fixTFTypes(QX_PedalMode mode, InstanceSelector* selector);
    // The frame's unzoomed size without its top 15 %.
    CRect jackEditor() const;
    // One tile of `menu`: the mode's short title and icon; value -1 selects the mode itself.
    void addItem(KMAnimatedView* menu, int mode, int value, int column, int variant);
    // The pedal type the input page was last arranged for; -1 before the first.
    int shownPedalType = -1;
    // INVERT and TOGGLE of the three sets again from their modes, once calibration ends.
    void refreshToggleAndInvert();

private:
    // One set's switch type: its button, the mode it shows with "+ / -", TOGGLE and the warning.
    void applySwitchType(int set, bool momentary);
    // The band point at x of the MIDI band's width, on the MIDI row.
    CPoint bandPoint(double x) const;
    void showByPedalType(int pedalType);
    void placeSetEdits(int pedalType);
    void resizeMIDIControls(bool small);
    void addMenuTiles(KMAnimatedView* menu, int pedalType);

public:
    // ---- Plug-in builds: the owning effect's model and the plug-in-only views ----
    // The owner's model while this editor drives the devices of a plug-in; null otherwise.
    PluginLink* pluginModel() const;
    // activationRequest := +1 while the plug-in does not drive the current input (the device part
    // on the routing and transformer pages), else -1; -2 while no device is connected.
    void handleSettingUpActivate();
    // The "ACTIVATE" overlay over the controls, or else the "Deactivate" button; either lies
    // under the pages and dialogs opened over the controls.
    void showInputActivator(bool show);
    void placeOverControls(CView* view);
    CRect getDeactivateRect() const;
    InputActivator* inputActivator = nullptr;
    KMTextButton* deactivateButton = nullptr;
    // +1 show the overlay, -1 the "Deactivate" button instead, -2 neither, 0 nothing pending; the
    // idle pass applies it.
    int activationRequest = 0;

private:
    int activationInput() const;
    // After ACTIVATE's push: asks the current device for what the open page shows.
    void requestShownState() const;
    void applyActivationRequest();
    void hideActivation();
    void buildResizeCorner();
    // The tags whose handling differs in a plug-in; answers whether it took the tag.
    bool takePluginControl(int32 tag, CControl* control);
    // At open: the window follows the model the effect keeps.
    void openPluginModel();

    // The steps of the idle pass, in their order.
    void checkForCrashOnce();
    void applyOverlayRequests();
    void takeViewToRemove();
    void followMIDIDestinations();
    void appendWaveform();
    void forwardFirmwareProgress();
    // The edits that can show note names follow the note-number setting once it changed.
    void followNoteNaming();
    void applyPendingRedraws();
    // Skipped while the editor is updating from a device.
    void applyRequestBlock();
    void applyFirmwareRequests();
    void applyModeRequests();
    // The button's caption becomes the mode's title for the pedal type, when the mode has one.
    void showModeTitle(KMTextButton* button, int mode, int pedalType);
    void applyLayoutRequests();
    void applyNameDialogRequest();
    void countDownRedraw();
    void countDownStartup();

    // The device count at which the MIDI destinations were last counted.
    int midiCountDevices = -1;

    // Device memory and jack selection: the jack views the device picture has, which bound every
    // input the editor makes current, and the steps of a header of the current device.
    int jackViewCount = 4;
    ExpDevMem takeCurrentHeader(const ExpDevMem& header);
    int chooseJack(const ExpDevMem& header);
    void followHeaderPages(const ExpDevMem& header);
    void showHeaderSettings(const ExpDevMem& header);
    // The current device's firmware asks for the firmware page, or lets it close.
    void judgeFirmware(bool needsUpdate);

    // The steps of the report dispatcher, in their order.
    bool takeBeforeSync(const DeviceReport& report);
    void endSync();
    bool mayFollow(int device, const DeviceReport& report);
    void followDevice(int device, const DeviceReport& report);
    void takeHostControl(const HostControlReport& report);
    void takeFromAnyDevice(int device, const DeviceReport& report);
    void takeSummary(int device, const DeviceSummaryReport& report);
    void takeFromCurrentDevice(int device, const DeviceReport& report);
    void showActivity(const ActivityReport& report);
    void showRoutingState(const RoutingStateReport& report);
    void takeJackSetting(const JackSettingReport& report);
    void takePositions(const PositionReport& report, int device);

    // The families of the control dispatcher; each answers whether it knew the tag.
    bool takeSetControl(int32 tag, CControl* control);
    bool takeInputControl(int32 tag, CControl* control);
    bool takeSelection(int32 tag, CControl* control);
    bool takePageControl(int32 tag, CControl* control);
    bool takePanelControl(int32 tag, CControl* control);
    void chooseMode(int set);
    void stepMode(int button, float value);
    // setMode1, setMode2 or setMode3.
    void arrangeSet(int set, int mode);
    // The live pedal picture forgets the set's latched state.
    void forgetLatch(int set);
    // The gesture switches show set b's latched states while set b toggles.
    void showGestureToggle(bool toggles);
    void loadRecord(const PedalMem3& record, const RecordForm& form);
    // Jack-setting reports.
    bool hasJackView(int input) const;
    // Automatic selection may make `input` current: another input of a jack view, following on,
    // no calibration and no wait running.
    bool mayFollowInput(int input);
    // Commands 76 and 2 make `input` current on the device.
    void announceInput(int input);
    // The meter behind MIDI edit `edit` flashes at `level`.
    void flashEdit(std::size_t edit, float level);
    void showDetectedType(const JackEventReport& report);
    void showPlugged(const JackEventReport& report);
    void showPolarity(int polarity);
    // Selects the reported polarity on the switch, which must exist, or flashes it.
    void flashOrSelectPolarity(int polarity);
    void showGlobalChannel(int channel);
    // The device's global channel (1-16) as the user set it or a routing report of the device
    // gave it: kept in the header the device picture keeps, which a later mode change reads, and
    // shown now by every set whose mode shows it.
    void takeGlobalChannel(int channel);
    void showSwitch(const JackEventReport& report);
    void showTransformerSlot(const JackEventReport& report);
    // The steps of an input event, in their order.
    bool isToggled(int set) const;
    void showGestureStates(const PositionStep& p);
    void flashActivity(const PositionStep& p);
    void placeEvent(PositionStep& p, bool currentDevice);
    void showOnPedal(const PositionStep& p);
    void writeReadout(int index, const char* text);
    void writeReadout(int index, int value);
    void writeLabel(int index, const char* text);
    void showMeters(const PositionStep& p);
    void flashNearerEdit(const PositionStep& p);
    void flashKeyIcon(int icon);
    void showHit(const HIDEvent& e);
    void followMovedInput(int input, const HIDEvent& e, bool toggles);
    // What a position report of firmware before 2.8 shows for message set a or b.
    float oldPositionValue(int set, const HIDEvent& e);
    void loadInputFields(const PedalMem3& record);
    KMAnimatedView* modeMenu(int set) const;
    void switchDevice(float value);
    bool takeNoteNameToggle(CControl* control);
    void toggleSet(int set, float value);
    void pickTransformerInstance(int set);
    void takeCurveEdit(float value);
    void takeGestureSwitches(float value);
    void takePedalKind(CControl* control);
    void showCurrentPedalKind();
    // The pedal-kind selector shows `kind`: its tile's picture, or its own for a kind without one.
    void showPedalKind(int kind);
    void closeKeyboard();
    // Opens a confirmation for the opener about `about` and answers none; once the user has
    // answered OK, what it asked about, if the window still edits that.
    std::optional<AskedAbout> confirmed(CControl* opener, const char* question, const AskedAbout& about);
    // The answer the opener's report brings: the question leaves the window before the asker
    // looks at anything, so no refusal of the asker's can leave it there unanswerable.
    struct QuestionAnswer
    {
        CControl* opener = nullptr;
        bool ok = false;
        std::optional<AskedAbout> about;
    };
    QuestionAnswer answer;
    void takeAnswer(CControl* control);
    bool isAnswerFor(const CControl* opener) const { return opener && answer.opener == opener; }
    void dispatchControl(CControl* control);
    void takeSnapshotName(CControl* control, bool fromButton);
    // False while the name of an existing snapshot waits for the overwrite question's OK.
    bool mayReplaceSnapshot(CControl* opener, const std::string& name);
    void openManual();
    // Page, overlay and panel tags.
    void takeFirmwareButton();
    void takeVersionButton(float value);
    void openAboutBox();
    void showUnplugNotice();
    // The factory test's results over the window, empty until the device sends them.
    void openTestResultView();
    void takeOutputChannel(float value);
    void takeSnapshotChoice();
    void takeSysExView(int slot);
    void loadSysEx(int slot);
    void sendSysEx();
    void cancelSysEx();
    void startFirmwareFromDialog();
    // Starts the data recording log on the desktop; a desktop path too long for it is refused.
    void startDataLog();
    // The window's views in the order they are built.
    bool buildFrame();
    void buildWindow();
    void buildBaseViews();
    void buildDeviceArea();
    void buildInputPage();
    void buildSetFrames();
    void buildMidiEdits();
    void buildCurveArea();
    void buildPedalArea();
    void buildInputViews();
    void restyleOptionButtons();
    void hideInputPage();
    void buildModeMenus();
    void buildRestoreButton();
    void buildManualButton();
    // Another instance's window: what its title says, and the way back while no instance drives
    // the devices.
    static bool anotherInstanceDrives();
    static const char* otherInstanceNotice();
    void buildNoOwnerHint();
    void assignManualPages();
    // ---- The user's place (EditorPlace.cpp) ----
    // Opens `page` with its page-bar icon as showPage() does, but sends nothing: the devices know
    // the page already.
    void reopenPage(int page, int firmwareIssue);
    // A number typed into keeps its text: the field that goes tells no one of it.
    void takeOpenNumber(EditorPlace& place);
    void reopenNumber(const EditorPlace& place);
    // The re-sync of a rebuild: every device reports its state, told nothing that changes it.
    void askDevicesAgain() const;
    // A rebuild that cannot ask the devices: the device picture shows the current device and the
    // pedals in its inputs as the window showed them.
    struct ShownJack
    {
        int pedalKind = 0;
        bool plugged = false;
    };
    std::vector<ShownJack> shownJacks() const;
    void showDeviceAsKnown(const std::vector<ShownJack>& jacks);
    void reopenOverlays(EditorPlace& place);
    // Builds the snapshot-name dialog (rename or save) over the controls.
    void openNameDialog(bool rename);
    // Whenever no page is open the input page's icon is lit, and when a page was open before
    // (`before`) the veil follows the input page; nothing is sent.
    void selectInputPageIfNoPage(QX_Pages before);
    // While a hold lasts: the input shown at the rebuild and the records of it still owed.
    struct PlaceHold
    {
        EditedInput input;
        int records = 1;
    };
    std::optional<PlaceHold> placeHold;
    mytimer placeBackstop;
    // The firmware page restorePlace() opens again, as it showed an update under way; null otherwise.
    const FirmwareShown* carriedFirmware = nullptr;
    // The choices the firmware page restorePlace() opens again offers; null otherwise.
    const FirmwareChoices* carriedChoices = nullptr;
    // Ends the hold once the input shown changed or the backstop ran out.
    void checkPlaceHold();
    // A record owed at the rebuild closes nothing (true), and the last one owed ends the hold; any
    // other record closes what records close (false).
    bool takeResyncRecord();
    // Once the hold is over, the input page the re-sync arranged under the snapshot page
    // vanishes as it does under a page the user opens.
    void settlePlace();
    bool placeSettled = true;
    // The SysEx editor and the key-assignment keyboard edit the input they were opened for: once
    // the window edits another, they close as a record closes them.
    void closeEditorsOfAnotherInput();
    // The open question goes, answering no one, once the window edits another device or input
    // than the one it asks about.
    void closeQuestionAboutAnother();
    void closeSysExEditor();
    // The pages' screens: the disconnected look, and the plug-in-mode notice raised or built.
    void showDisconnected();
    void showPluginModeNotice();
    // The overlays (dialogs, questions, notices, the SysEx editor, the about box) stay above every
    // page: a view a device's event adds goes under those open, or on top when none is.
    void placeUnderOverlays(CView* view);
    // Forgets every view pointer; the frame owns the views.
    void forgetViews();
    // The input page's views that only a connected device's type and modes show.
    void hideDisconnectedControls();

    // ---- Message-set arrangement ----
public:
    // The mode set a was last arranged for; one per editor, so that plug-in editors sharing the
    // process do not re-arrange each other's set b.
    uint8_t previousMode1 = 0;
};
