#pragma once
// The firmware page: which firmware the current device runs, which one ships with the editor, and
// what should be done about it. It starts the update, repair, downgrade or recovery that the
// firmware engine carries out, changes the device's USB class and colour, and offers a factory
// reset. While the engine runs, the editor's idle pass forwards its state, message and percentage
// here (setState, setMainMessage, updatePercent).
//
// The page starts an update by reporting its main button ('updt') to its listener, the editor,
// which reads keyboardOff, chosenColour and chosenUsage. Nothing is reported while an update runs,
// whatever asks for it (a rebuild, the loader poll, an automatic update): one update at a time.
//
// Recovery (fwf.recoveryMode, or an administrator with a device that has no firmware yet): the
// user names the device's type in the list on the left and, for the two models whose firmware
// differs by colour, its colour.
//
// While the board's loader program runs (polled every 500 ms) the main button is disabled: the
// loader would take the bootloader from the engine.

#include "device/protocol/ExpDevMem.h"
#include "device/protocol/versionInfo.h"
#include "kit/CVSTGUITimer.h"
#include "kit/IControlListener.h"
#include "kit/ObjectRef.h"
#include "widgets/KMContainer.h"

#include <functional>
#include <optional>
#include <string>

class ColorChooser;
class CControl;
class DeviceType;
class KMCheckBoxAndText;
class KMNewTextButton;
class KMRadialButtonAndText;
class KMTextButton;
class KMTextLabel;
class SVGPathView;

// What the page shows of an update under way, carried into the page a rebuild makes meanwhile: the
// device is away then (in its bootloader, rebooting) and cannot tell that page its model.
struct FirmwareShown
{
    int usage = 0;
    int chosenColour = -1;
    int chosenUsage = 0;
    bool keyboardOff = false;
    std::string mainText;
    bool mainShown = true;
    bool mainEnabled = true;
    std::string status;
};

// What the user picked on the page and has not applied yet, carried into the page any rebuild makes:
// the device's colour and its USB class flags, -1 where the device's own stand. The rest the page
// reads from the device again.
struct FirmwareChoices
{
    int colour = -1;
    int classFlags = -1;
};

class FirmwareUpdater : public KMContainer, public IControlListener
{
public:
    static constexpr uint32 kLoaderPollMs = 500;

    FirmwareUpdater(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
                    KMTipMan* tips = nullptr);
    FirmwareUpdater(const FirmwareUpdater&) = delete;
    FirmwareUpdater& operator=(const FirmwareUpdater&) = delete;
    ~FirmwareUpdater() override;

    void addChildren() override;
    void zeroPointers() override;
    void valueChanged(CControl* control) override;
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    // The page takes the wheel over it, so nothing under it turns.
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    // The drawing catalogue; kept for the type list, which draws text only.
    void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }
    // The type byte the editor found wrong on the device (low nibble type, high nibble colour),
    // -1 for none: the page offers a repair with that type's firmware.
    void setAutoUpdateIssue(int forcedType) { autoUpdateIssue = forcedType; }
    // The editor's automatic repair after a type was chosen in recovery: the page's choices are
    // taken afresh and the update starts when the page offers one.
    void autoUpdate(int forcedType);

    // Evaluates device and firmware file: texts, buttons and the loader poll.
    void setStatus();
    // Sends what the class and colour choices changed, or starts the update when nothing did.
    void applyChanges();
    // "Apply Changes" while the choices differ from the device's header, else hidden.
    void checkApply();
    // Hides the choices and the main button while the device is about to go.
    void hideStuff();

    // ---- Progress, from the editor's idle pass ----
    void setState(int state);
    void setMainMessage(int message);
    // "Programming n%" with the engine's percentage.
    void updatePercent(int percent);
    void setUpdateEnabled(bool on);
    // Kept across rebuilds: "Please wait..." while the device resets.
    void setFactoryResetText(const char* text);
    const std::string& getFactoryResetText() const { return factoryResetText; }

    // ---- Loader poll ----
    void startTeensyTimer();
    void stopTeensyTimer();
    void checkTeensy();
    // Tells whether the loader program runs; the system's process list unless replaced.
    void setLoaderProbe(std::function<bool()> probe) { loaderProbe = std::move(probe); }
    bool isLoaderRunning() const { return loaderRunning; }
    CVSTGUITimer* getTeensyTimer() const { return teensyTimer.get(); }

    // ---- Versions ----
    // Whether the device's firmware is at least a.b.c.d (-1 in b, c or d ends the comparison).
    static bool qualify(int a, int b, int c, int d);
    // 1 when the device's firmware is newer than a.b.c.d, -1 when older, 0 when equal.
    static int compare(int a, int b, int c, int d);
    // The newest shipped firmware of the usage into info; unchanged for other usages.
    static void setVersionInfo(int usage, versionInfo* info);
    // "Latest Firmware: a.b.c.d", or "Unrecognized Usage!".
    static std::string getLastestFirmVer(int usage);
    void setDeviceNameFromUsage(int usage);

    // The marker files of the support folder, read when the page is made.
    struct Markers
    {
        bool admin = false;         // service staff
        bool autoUpdate = false;    // update without asking
        bool experimental = false;  // offer the update even when up to date
    };
    void setMarkers(const Markers& given) { markers = given; }

    // ---- Carried over a rebuild ----
    // True while an update runs or the device is away: a page built now could not show the same.
    bool showsWhatTheDeviceCannotTell() const;
    FirmwareShown shown() const;
    // Before the page is attached: it shows `what` rather than what it would ask the device.
    void showAgain(const FirmwareShown& what) { carried = what; }
    FirmwareChoices choices() const;
    // Before the page is attached: it offers these choices as if picked on it.
    void chooseAgain(const FirmwareChoices& what) { carriedChoices = what; }

    // ---- What the editor reads ----
    bool keyboardOff = false;  // "Disable Keyboard interface."
    int chosenColour = -1;     // -1: the device's
    int chosenUsage = 0;       // 0: the device's own
    int autoUpdateIssue = -1;
    SVGPathView* artwork = nullptr;

    // ---- Children, null where the page has none ----
    KMTextButton* getMainButton() const { return mainButton; }
    KMTextLabel* getStatusLabel() const { return statusLabel; }
    KMTextLabel* getDeviceNameLabel() const { return deviceName; }
    KMTextLabel* getVersionLabel(int i) const { return versionLabels[i]; }
    KMTextButton* getFactoryResetButton() const { return factoryReset; }
    DeviceType* getTypeList() const { return typeList; }
    ColorChooser* getColorChooser() const { return colorChooser; }
    KMCheckBoxAndText* getKeyboardBox() const { return keyboardBox; }
    KMRadialButtonAndText* getClassButton(int i) const { return classButtons[i]; }
    KMNewTextButton* getTestResultsButton() const { return testResults; }
    KMTextLabel* getColourLabel() const { return colourLabel; }
    CControl* getUnplugControl() const { return unplugControl; }
    const ExpDevMem& getPendingHeader() const { return pending; }
    std::string mainText() const;
    std::string statusText() const;

private:
    int deviceUsage() const;
    // The usage whose firmware the page offers: a forced type's, a chosen one's, or the device's.
    int targetUsage() const;
    bool inRecovery() const;
    void addHeader(const CRect& r);
    void addMainButtonAndStatus(const CRect& r);
    void addRecovery(const CRect& r);
    void addClassBlock(const CRect& r, int usage);
    void addKeyboardBox(const CRect& r);
    void addColorChooser(const CRect& r);
    static CRect factoryResetRect(const CRect& r);
    void addFactoryReset(const CRect& r);
    void addTestResultsButton();
    void setStatusText(const char* text);
    void setMainText(const char* text);
    void showMain(bool show);
    void show(CView* child, bool visible);
    // Hands the main button to the editor, unless an update runs already.
    void reportMainButton();
    void report(CControl* control);
    void chooseClass(int32 code);
    void chooseType();
    void chooseColour();
    void takeCarriedChoices();

    ExpDevMem pending;
    Markers markers;
    std::optional<FirmwareShown> carried;
    FirmwareChoices carriedChoices;
    // The device's usage when the children were built: the model the page shows.
    int builtUsage = 0;
    ObjectRef<CVSTGUITimer> teensyTimer;
    std::function<bool()> loaderProbe;
    bool loaderRunning = false;
    std::string status;
    std::string factoryResetText = "FACTORY RESET";

    KMTextButton* mainButton = nullptr;
    KMTextButton* closeButton = nullptr;
    KMTextButton* factoryReset = nullptr;
    KMTextLabel* statusLabel = nullptr;
    KMTextLabel* deviceName = nullptr;
    KMTextLabel* versionLabels[3] = {};
    KMTextLabel* classLabel = nullptr;
    KMTextLabel* colourLabel = nullptr;
    DeviceType* typeList = nullptr;
    ColorChooser* colorChooser = nullptr;
    KMCheckBoxAndText* keyboardBox = nullptr;
    KMRadialButtonAndText* classButtons[3] = {};
    KMNewTextButton* testResults = nullptr;
    CControl* unplugControl = nullptr;
};
