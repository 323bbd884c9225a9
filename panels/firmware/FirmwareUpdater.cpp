/*
 * The firmware page. It builds its children from curDevMem, or from a carried snapshot when there
 * is one. setStatus then picks the status text and the main button from the installed version, the
 * latest version for the target usage and whether the firmware file exists. Colour and class
 * choices are staged in pending, a copy of curDevMem, and compared with it to offer "Apply
 * Changes". applyChanges either sends the changed settings to the device or reports the main
 * button so the listener runs an update. A timer polls loaderProbe while an update is offered.
 * Each helper checks its child pointers, which zeroPointers clears.
 */
#include "panels/firmware/FirmwareUpdater.h"

#include "device/firmware/FirmwareVersions.h"
#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/link/DeviceSends.h"
#include "device/link/HID_Manager.h"
#include "device/link/HID_Platform.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Paths.h"
#include "kit/ControlTag.h"
#include "panels/firmware/ColorChooser.h"
#include "panels/firmware/DeviceType.h"
#include "platform/os/KMAH.h"
#include "widgets/KMCheckBox.h"
#include "widgets/KMDrawTools.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMPanel.h"
#include "widgets/KMRadialButtonAndText.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTileBar.h"

#include <cstdio>

namespace {

constexpr CColor kBlack{0, 0, 0, 255};
constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kYellow{255, 255, 0, 255};
constexpr CColor kGrey{127, 127, 127, 255};
constexpr int kHelpPage = 31;
// The body of the page's text buttons: their bevel alone barely shows on the black page.
constexpr CColor kButtonBody{127, 127, 127, 77};
// The three version labels along the top: shares of the page's width.
constexpr double kVersionsLeft = 0.125;
constexpr double kVersionWidth = 0.25;
// Usages from which the colour is a device setting rather than a firmware of its own.
constexpr int kColourSettingUsage = 0x203;

// Tags of the three class radio buttons, in the same order as their names and kClassFlags.
constexpr int32 kClassTags[3] = {makeTag("FULL"), makeTag("PARE"), makeTag("PURE")};
// What each class choice leaves set of the two class flags.
constexpr uint8_t kClassFlags[3] = {0, ExpDevMem::KeyboardOff, ExpDevMem::MidiOnlyClass};
// Staging a class choice compares and replaces only these two bits of the flags.
constexpr uint8_t kClassMask = ExpDevMem::KeyboardOff | ExpDevMem::MidiOnlyClass;

using T = KMDrawTools;

// A control that the page hands to the editor to ask for the unplug notice; never drawn.
class UnplugRequest : public CControl
{
public:
    // Disabled for the mouse and not drawn: the page reports this control to its listener to
    // request the unplug notice.
    explicit UnplugRequest(const CRect& r) : CControl(r, nullptr, makeTag("RPG")) { setMouseEnabled(false); }
    CView* newCopy() const override { return new UnplugRequest(*this); }
    void draw(CDrawContext*) override {}
};

}  // namespace

FirmwareUpdater::FirmwareUpdater(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
                                 KMTipMan* tips)
    : KMContainer(size, uiScale, owner, tips), keyboardOff(fwf.kbdDisabled)
{
    // The container base takes no tag, so it is set here.
    tag = controlTag;
    KM_Paths* paths = KM_Paths::Get();
    // The admin, auto-update and experimental markers are read once per page, at construction.
    markers = {paths->isAdmin(), paths->autoUpdateFirmware(), paths->showExperimental()};
    // checkTeensy calls this probe on each timer tick.
    loaderProbe = [] { return isTeensyRunning(); };
}

FirmwareUpdater::~FirmwareUpdater()
{
    // Stops the poll so the timer does not notify the page after it is destroyed.
    stopTeensyTimer();
}

void FirmwareUpdater::zeroPointers()
{
    // Clears the child pointers, so the setters that check them do nothing until the children are
    // built again.
    mainButton = closeButton = factoryReset = nullptr;
    statusLabel = classLabel = colourLabel = nullptr;
    deviceName = nullptr;
    for (auto*& label : versionLabels)
        label = nullptr;
    for (auto*& button : classButtons)
        button = nullptr;
    typeList = nullptr;
    colorChooser = nullptr;
    keyboardBox = nullptr;
    testResults = nullptr;
    unplugControl = nullptr;
}

// ---- Layout ----

void FirmwareUpdater::addChildren()
{
    // pending starts again from the device memory each time the page is laid out, and then takes
    // any carried choices that the device has not applied yet.
    pending = curDevMem;
    takeCarriedChoices();
    if (carried) {
        chosenColour = carried->chosenColour;
        chosenUsage = carried->chosenUsage;
        keyboardOff = carried->keyboardOff;
    }
    // With no colour chosen, the chooser starts on the connected device's colour.
    if (chosenColour < 0)
        chosenColour = HID_Manager::getDevColor(qxuf.curDevice);
    const CRect r(0, 0, getWidth(), getHeight());
    addView(new KMTileBar(r, kBlack, kBlack, 0, 0, effectiveScale));
    addHeader(r);
    addMainButtonAndStatus(r);
    const int usage = deviceUsage();
    // Records the usage this layout was built for, which shown() reports.
    builtUsage = usage;
    const bool recovery = inRecovery();
    if (recovery)
        addRecovery(r);
    // The class block appears only when ::qualify passes for 2.8.1.2. Otherwise, usages above
    // 0x202 outside recovery get the keyboard check box.
    if (qualify(2, 8, 1, 2))
        addClassBlock(r, usage);
    else if (usage > 0x202 && !recovery)
        addKeyboardBox(r);
    addColorChooser(r);
    if (qualify(2, 3, -1, -1))
        addFactoryReset(r);
    setStatus();
    // The carried colour is applied after setStatus, and then carriedChoices is cleared, so it is
    // offered only on this layout.
    if (carriedChoices.colour >= 0 && colorChooser)
        colorChooser->setSelected(carriedChoices.colour);
    if (carriedChoices.colour >= 0 || carriedChoices.classFlags >= 0)
        checkApply();
    // Offered once: the page laid out again later shows what the user chooses then.
    carriedChoices = {};
    // The carried texts and button states are set after setStatus, so they replace what setStatus
    // has just shown.
    if (carried) {
        setMainText(carried->mainText.c_str());
        showMain(carried->mainShown);
        setUpdateEnabled(carried->mainEnabled);
        setStatusText(carried->status.c_str());
    }
    // Added last, as a 1 × 1 control that is never drawn.
    unplugControl = new UnplugRequest(CRect(0, 0, 1, 1));
    addView(unplugControl);
}

void FirmwareUpdater::addHeader(const CRect& r)
{
    const float s = static_cast<float>(effectiveScale);
    // The close button reports to the page's listener, not to the page, so the owner handles
    // closing.
    closeButton =
        new KMTextButton(T::getSmallerRect(r, 0.07, 0.1, kAnchorTopRight), listener, makeTag("com"), "X", s,
                         kWhite, T::alpha(kRed, 0.3), kRed, 16, tipManager, nullptr, nullptr, nullptr, 0);
    closeButton->setPushButton(true);
    addView(closeButton);

    // The name takes the corner left of the version labels, whose backgrounds would paint over it.
    deviceName =
        new KMTextLabel(T::getSmallerRect(r, kVersionsLeft, 0.1, kAnchorTopLeft), "", 9, s, false, kWhite);
    deviceName->setMouseEnabled(false);
    addView(deviceName);
    setDeviceNameFromUsage(deviceUsage());

    char current[64];
    getFirmVerString(current, true, sizeof current);
    const std::string texts[3] = {std::string("Current Firmware: ") + current,
                                  getLastestFirmVer(deviceUsage()), "Minimum Firmware: 2.4.0.0"};
    for (int i = 0; i < 3; ++i) {
        // The offset is counted in label widths: 0.125 / 0.25 = 0.5 puts label 0 at an eighth of
        // the page width, and each following label one width further right.
        const CRect box = T::getSmallerRect(r, kVersionWidth, 0.1, kAnchorTopLeft, false, 0,
                                            kVersionsLeft / kVersionWidth + i);
        versionLabels[i] = new KMTextLabel(box, texts[i].c_str(), 9, s, true, kWhite);
        versionLabels[i]->setMouseEnabled(false);
        addView(versionLabels[i]);
    }
}

void FirmwareUpdater::addMainButtonAndStatus(const CRect& r)
{
    const float s = static_cast<float>(effectiveScale);
    // The main button reports to the page itself, so its presses reach valueChanged.
    mainButton = new KMTextButton(T::getSmallerRect(r, 0.25, 0.2, kAnchorCentre, false, -0.5), this,
                                  makeTag("updt"), "UPDATE", s, kWhite, kButtonBody, kYellow, 12, tipManager,
                                  nullptr, nullptr, nullptr, 0);
    mainButton->setPushButton(true);
    mainButton->manualPage = kHelpPage;
    addView(mainButton);
    statusLabel =
        new KMTextLabel(T::getSmallerRect(r, 1, 0.16, kAnchorCentre, false, -2), "", 12, s, false, kWhite);
    statusLabel->setMouseEnabled(false);
    addView(statusLabel);
}

void FirmwareUpdater::addRecovery(const CRect& r)
{
    // In recovery the main button stays hidden until chooseType shows it.
    deviceName->setVisible(false);
    typeList = new DeviceType(T::getSmallerRect(r, 0.15, 0.6, kAnchorLeft, false, -0.3), this,
                              makeTag("type"), static_cast<float>(effectiveScale));
    addView(typeList);
    mainButton->setText("Recover Device");
    mainButton->setVisible(false);
    // A recovery type kept in fwf from an earlier layout is selected again and counts as chosen.
    if (fwf.recoveryType != QX_NoRequest) {
        typeList->selectedUsage = fwf.recoveryType;
        chosenUsage = fwf.recoveryType;
        fwf.typeChosen = true;
    }
    if (fwf.recoveryColor != QX_NoRequest)
        chosenColour = fwf.recoveryColor;
}

void FirmwareUpdater::addClassBlock(const CRect& r, int usage)
{
    const float s = static_cast<float>(effectiveScale);
    const CRect block =
        T::getSmallerRect(T::getSmallerRect(r, 1, 0.39, kAnchorBottom), 0.98, 0.88, kAnchorCentre);
    addView(new KMPanel(block, T::alpha(kGrey, 0.3), s));

    // The class column lies right of the colour chooser; the factory reset sits below its long first line.
    const CRect column(r.left + 0.35 * r.getWidth(), block.top, r.left + 0.95 * r.getWidth(), block.bottom);
    // The class column spans from 35 % to 95 % of the page's width.
    CRect row = T::getSmallerRect(column, 1, 0.2, kAnchorTopLeft);
    classLabel = new KMTextLabel(row, "Class Compliance", 12, s, false, kWhite);
    classLabel->setMouseEnabled(false);
    addView(classLabel);
    const char* names[3] = {"MIDI + Control Interface + Keyboard", "MIDI + Control Interface", "MIDI"};
    // A row beside the factory reset ends before it, so a click there reaches one control only.
    const CRect reset = factoryResetRect(r);
    for (int i = 0; i < 3; ++i) {
        row.offset(0, row.getHeight());
        CRect clickable = row;
        // A row that overlaps the factory reset vertically is cut off at the reset's left edge.
        if (qualify(2, 3, -1, -1) && clickable.bottom > reset.top && clickable.top < reset.bottom)
            clickable.right = std::min(clickable.right, reset.left);
        classButtons[i] = new KMRadialButtonAndText(clickable, this, kClassTags[i], names[i], s, tipManager,
                                                    kWhite, 12, 12, 0, 0);
        classButtons[i]->manualPage = kHelpPage;
        addView(classButtons[i]);
    }
    // Picks the radio button. MidiOnlyClass gives 2. Otherwise, KeyboardOff or a usage below 0x203
    // gives 1, and anything else gives 0. For example, usage 0x202 with no flags gives 1, and
    // button 0 is disabled.
    const uint8_t flags = pending.flags;
    int on = 0;
    if (flags & ExpDevMem::MidiOnlyClass)
        on = 2;
    else if (usage < kColourSettingUsage || (flags & ExpDevMem::KeyboardOff))
        on = 1;
    if (usage < kColourSettingUsage) {
        classButtons[0]->setEnabled(false);
        classButtons[0]->setNotAvailableTitle("Not available on this device.");
    }
    classButtons[on]->setValue(1);
}

void FirmwareUpdater::addKeyboardBox(const CRect& r)
{
    keyboardBox =
        new KMCheckBoxAndText(T::getSmallerRect(r, 0.35, 0.1, kAnchorCentre, false, 2), this, makeTag("upd"),
                              "Disable Keyboard interface.", static_cast<float>(effectiveScale), kWhite,
                              T::alpha(kGrey, 0.5), 14, 12, 0, 0, tipManager, nullptr, nullptr, nullptr, 0);
    keyboardBox->setValue(keyboardOff ? 1.0f : 0.0f);
    addView(keyboardBox);
}

void FirmwareUpdater::addColorChooser(const CRect& r)
{
    const float s = static_cast<float>(effectiveScale);
    // A 22 % square of the page at its bottom-left, 10 % of the width in and 22 % of the height up.
    const CRect box = T::getSmallerRect(r, 0.22, 0.22, kAnchorBottomLeft, false, -1, 0.1 / 0.22);
    colorChooser = new ColorChooser(box, this, makeTag("CC"), s);
    colorChooser->manualPage = kHelpPage;
    addView(colorChooser);
    colorChooser->setSelected(chosenColour);
    // In auto-update mode, a restore colour kept in fwf replaces the chosen colour on the chooser.
    if (markers.autoUpdate && fwf.restoreColor >= 0)
        colorChooser->setSelected(fwf.restoreColor);
    colourLabel = new KMTextLabel(CRect(box.left, box.bottom, box.right, box.bottom + 0.07 * r.getHeight()),
                                  "Device Color", 12, s, false, kWhite);
    colourLabel->setMouseEnabled(false);
    addView(colourLabel);
    // In recovery the chooser stays hidden until chooseType shows it for usages 0x201 and 0x202.
    if (inRecovery()) {
        colorChooser->setVisible(false);
        colourLabel->setVisible(false);
    }
}

CRect FirmwareUpdater::factoryResetRect(const CRect& r)
{
    // addClassBlock and addFactoryReset both use this rect, so the class rows can end where the
    // button begins.
    return T::getSmallerRect(r, 0.25, 0.1, kAnchorBottomRight, false, -0.5, -0.1);
}

void FirmwareUpdater::addFactoryReset(const CRect& r)
{
    const CRect box = factoryResetRect(r);
    factoryReset =
        new KMTextButton(box, listener, makeTag("wipe"), "FACTORY RESET", static_cast<float>(effectiveScale),
                         kWhite, kButtonBody, kRed, 10, tipManager, nullptr, nullptr, nullptr, 0);
    factoryReset->setPushButton(true);
    addView(factoryReset);
}

void FirmwareUpdater::addTestResultsButton()
{
    // Added at most once per layout.
    if (testResults)
        return;
    const double s = effectiveScale;
    testResults = new KMNewTextButton(CRect(0, 60 * s, 80 * s, 80 * s), this, makeTag("strv"), "Test Results",
                                      static_cast<float>(s), tipManager, 9);
    addView(testResults);
}

// ---- Status ----

int FirmwareUpdater::deviceUsage() const
{
    // A carried snapshot's usage comes before the connected device's usage.
    return carried ? carried->usage : HID_Manager::getUsage(qxuf.curDevice);
}

bool FirmwareUpdater::showsWhatTheDeviceCannotTell() const
{
    const int usage = HID_Manager::getUsage(qxuf.curDevice);
    // True while an update runs or while the device's usage lies outside kFirstUsage to
    // kLastUsage.
    return fwf.updating || usage < kFirstUsage || usage > kLastUsage;
}

FirmwareShown FirmwareUpdater::shown() const
{
    // The colour shown is the one picked, applied or not.
    const int colour = colorChooser ? colorChooser->getSelected() : chosenColour;
    const bool mainShown = mainButton && mainButton->isVisible();
    const bool mainEnabled = mainButton && mainButton->isEnabled();
    // Records the state a later layout can restore through carried.
    return {builtUsage, colour, chosenUsage, keyboardOff, mainText(), mainShown, mainEnabled, status};
}

FirmwareChoices FirmwareUpdater::choices() const
{
    FirmwareChoices picked;
    // Only the fields that differ from the device are set; the rest keep FirmwareChoices'
    // defaults.
    if (pending.colour() != curDevMem.colour())
        picked.colour = pending.colour();
    if ((pending.flags & kClassMask) != (curDevMem.flags & kClassMask))
        picked.classFlags = pending.flags & kClassMask;
    return picked;
}

void FirmwareUpdater::takeCarriedChoices()
{
    // A choice the device has taken meanwhile is no longer one.
    if (carriedChoices.colour == curDevMem.colour())
        carriedChoices.colour = -1;
    if (carriedChoices.classFlags == (curDevMem.flags & kClassMask))
        carriedChoices.classFlags = -1;
    // The colour sits in the high nibble of typeAndColor. For example, 0x2A with colour 3 becomes
    // 0x3A.
    if (carriedChoices.colour >= 0)
        pending.typeAndColor =
            static_cast<uint8_t>((pending.typeAndColor & 0x0F) | (carriedChoices.colour & 0x0F) << 4);
    if (carriedChoices.classFlags >= 0)
        pending.flags = static_cast<uint8_t>((pending.flags & ~kClassMask) | carriedChoices.classFlags);
}

int FirmwareUpdater::targetUsage() const
{
    // The low nibble of autoUpdateIssue is a device type, which is turned into a usage here;
    // setStatus takes the colour from the high nibble.
    if (autoUpdateIssue >= 0)
        return deviceProps.getUsageFromType(autoUpdateIssue & 0x0F);
    // An admin's chosen usage, or any usage chosen in recovery, comes before the device's own
    // usage.
    if ((markers.admin && chosenUsage != 0) || inRecovery())
        return chosenUsage;
    return deviceUsage();
}

bool FirmwareUpdater::inRecovery() const
{
    // Recovery is either flagged in fwf, or an admin looking at a device that reports kFirstUsage.
    return fwf.recoveryMode != QX_RecoveryOff || (deviceUsage() == kFirstUsage && markers.admin);
}

void FirmwareUpdater::setStatus()
{
    if (!mainButton)
        return;
    const bool recovery = inRecovery();
    const bool admin = markers.admin;
    const int usage = targetUsage();
    // For example, autoUpdateIssue 0x3A gives colour 3.
    if (autoUpdateIssue >= 0)
        chosenColour = autoUpdateIssue >> 4;
    if (versionLabels[1])
        versionLabels[1]->setText(getLastestFirmVer(usage).c_str(), true);
    versionInfo latest;
    setVersionInfo(usage, &latest);
    const int a = latest.major, b = latest.minor, c = latest.revision, d = latest.build;

    char path[kPathCapacity] = "";
    // A usage of 0 or less looks up no path. The buffer receives the path, which the status shows
    // outside recovery when no file exists there.
    const bool named = usage > 0 && KM_HID_Firmware_Updater::Get()->getFirmwarePath(
                                        usage, chosenColour, keyboardOff, path, fwf.typeChosen, sizeof path);
    const bool autoFile = markers.autoUpdate;
    if (!named || !KMAH::fileExists(path)) {
        setStatusText(recovery ? "Select device type on the left." : path);
        stopTeensyTimer();
    } else if (autoUpdateIssue >= 0) {
        setStatusText("Incorrect firmware is installed on this device.");
        setMainText("Repair");
        showMain(true);
        chosenUsage = usage;
        show(keyboardBox, false);
        if (!autoFile)
            startTeensyTimer();
        if (admin)
            addTestResultsButton();
        // With auto-update files and usage 0x20B, the restore colour is set to 5 and the changes
        // are applied at once.
        if (autoFile && usage == 0x20B) {
            fwf.restoreColor = 5;
            applyChanges();
        }
    } else if (ver.load().major != 2 || !qualify(2, 4, 0, 0)) {
        setStatusText("The firmware for this device needs to be updated.");
        showMain(true);
        show(keyboardBox, false);
        show(colorChooser, false);
        show(colourLabel, false);
        startTeensyTimer();
    } else if (qualify(a, b, c, d) && compare(a, b, c, d) == 1) {
        setStatusText("The firmware for this device is higher than the installed firmware.");
        setMainText("Downgrade");
        showMain(true);
        startTeensyTimer();
    } else if (qualify(a, b, c, d)) {
        setStatusText("The firmware for this device is up to date.");
        showMain(markers.experimental || admin);
        stopTeensyTimer();
    } else {
        setStatusText("A firmware update for this device is available.");
        showMain(true);
        show(keyboardBox, false);
        // The colour choice is shown only when the installed version ranks above 2.8.1.9.
        const bool colourChoice = compare(2, 8, 1, 9) == 1;
        show(colorChooser, colourChoice);
        show(colourLabel, colourChoice);
        startTeensyTimer();
        // With auto-update files and no loader running, the main button is reported at once,
        // without waiting for a press.
        if (!loaderRunning && autoFile) {
            reportMainButton();
            fwf.resetAfterUpdate = true;
        }
    }
    if (usage == kFirstUsage) {
        if (compare(1, 0, 0, 0) == 1)
            chosenUsage = 0x201;
        else
            showMain(false);
    }
    if (fwf.updating)
        setUpdateEnabled(false);
}

void FirmwareUpdater::autoUpdate(int forcedType)
{
    // Clears the earlier choices, records the forced type and colour, rebuilds the status, and
    // presses the main button itself if setStatus shows it.
    chosenColour = -1;
    chosenUsage = 0;
    loaderRunning = false;
    keyboardOff = fwf.kbdDisabled;
    autoUpdateIssue = forcedType;
    setStatus();
    if (mainButton && mainButton->isVisible())
        reportMainButton();
}

// ---- Reactions ----

void FirmwareUpdater::valueChanged(CControl* control)
{
    const int32 code = control->getTag();
    if (code == makeTag("updt")) {
        // The button is disabled while an update runs; a press that slips through changes nothing.
        if (fwf.updating)
            return;
        if (inRecovery()) {
            setStatusText("Press the PROGRAM BUTTON on the device");
            // The reboot command goes out only when exactly one device is connected.
            if (qxuf.numDevices == 1)
                sendToVORC(QX_CmdReboot, 0.0f, 0, 0, false, 0);
        }
        applyChanges();
    } else if (code == makeTag("type")) {
        chooseType();
    } else if (code == makeTag("CC")) {
        chooseColour();
    } else if (code == makeTag("upd")) {
        // keyboardOff is flipped after both reports, so the listener handles them before the
        // page's own flag changes.
        hideStuff();
        report(keyboardBox);
        report(unplugControl);
        keyboardOff = !keyboardOff;
    } else if (code == makeTag("strv")) {
        qxuf.testResultRequest = QX_ShowRequestShow;
    } else {
        // chooseClass ignores any tag that is not one of the class tags.
        chooseClass(code);
    }
}

void FirmwareUpdater::chooseType()
{
    chosenUsage = typeList->selectedUsage;
    fwf.recoveryType = chosenUsage;
    // The usage is narrowed to 16 bits for the platform layer.
    HID_Platform::Get()->awaitedUsage = static_cast<uint16_t>(chosenUsage);
    fwf.typeChosen = true;
    showMain(true);
    setStatus();
    // Only usages 0x201 and 0x202 take a colour in recovery; with no swatch picked yet, swatch 0
    // is selected.
    const bool colours = chosenUsage == 0x201 || chosenUsage == 0x202;
    show(colorChooser, colours);
    show(colourLabel, colours);
    if (colours && colorChooser->getSelected() < 0) {
        colorChooser->setSelected(0);
        chosenColour = 0;
        fwf.recoveryColor = 0;
    }
}

void FirmwareUpdater::chooseColour()
{
    const int colour = colorChooser->getSelected();
    // In recovery the colour goes to fwf and the status, not to pending.
    if (inRecovery()) {
        chosenColour = colour;
        fwf.recoveryColor = colour;
        setStatus();
        return;
    }
    // During an auto-update repair the colour is only kept, to be restored later.
    if (markers.autoUpdate && autoUpdateIssue >= 0) {
        fwf.restoreColor = colour;
        return;
    }
    pending.typeAndColor = static_cast<uint8_t>((pending.typeAndColor & 0x0F) | (colour & 0x0F) << 4);
    checkApply();
}

void FirmwareUpdater::chooseClass(int32 code)
{
    for (int i = 0; i < 3; ++i) {
        if (code != kClassTags[i])
            continue;
        // The radio buttons are made exclusive by hand, by clearing the other two.
        for (int other = 0; other < 3; ++other)
            if (other != i && classButtons[other])
                classButtons[other]->setValue(0);
        pending.flags = static_cast<uint8_t>((pending.flags & ~kClassMask) | kClassFlags[i]);
        checkApply();
        return;
    }
}

void FirmwareUpdater::checkApply()
{
    // Whole bytes are compared, so picking the device's current values again hides the button
    // again.
    const bool changed = pending.typeAndColor != curDevMem.typeAndColor || pending.flags != curDevMem.flags;
    if (changed)
        setMainText("Apply Changes");
    showMain(changed);
}

void FirmwareUpdater::applyChanges()
{
    const bool flagsChanged = pending.flags != curDevMem.flags;
    const bool colourChanged = pending.colour() != curDevMem.colour();
    const int device = qxuf.curDevice;
    if (flagsChanged) {
        // Both class commands are sent whenever the flags differ: keyboard off as 128 or 0, and
        // MIDI-only as 1 or 0.
        sendToVORC(QX_CmdKeyboardOff, (pending.flags & ExpDevMem::KeyboardOff) ? 128.0f : 0.0f, device, 0,
                   false, 0);
        sendToVORC(QX_CmdMidiOnlyClass, (pending.flags & ExpDevMem::MidiOnlyClass) ? 1.0f : 0.0f, device, 0,
                   false, 0);
    }
    const int selected = colorChooser ? colorChooser->getSelected() : chosenColour;
    // From usage 0x203 on, the colour is a device setting. A changed colour is sent as colour /
    // 65535 and the unplug notice is requested. Changed flags alone request the notice. With
    // nothing changed, the main button runs an update.
    if (targetUsage() >= kColourSettingUsage) {
        if (colourChanged) {
            sendToVORC(QX_CmdColour, static_cast<float>(pending.colour() / 65535.0), device, qxuf.curJack,
                       false, 0);
            report(unplugControl);
        } else if (flagsChanged) {
            report(unplugControl);
        } else {
            chosenColour = selected;
            reportMainButton();
        }
        return;
    }
    // Older models carry the colour in their firmware: a new colour is a new firmware.
    if (colourChanged || !flagsChanged) {
        // The chooser's pick, or chosenColour when there is no chooser, selects the firmware file.
        chosenColour = selected;
        reportMainButton();
    }
    if (flagsChanged)
        report(unplugControl);
}

void FirmwareUpdater::hideStuff()
{
    // show() skips the children that were never built.
    for (CView* child : std::initializer_list<CView*>{colorChooser, colourLabel, mainButton, factoryReset,
                                                      statusLabel, closeButton, keyboardBox, classButtons[0],
                                                      classButtons[1], classButtons[2]})
        show(child, false);
    invalid();
}

void FirmwareUpdater::reportMainButton()
{
    // No update is started while one runs, or when there is no button.
    if (fwf.updating || !mainButton)
        return;
    report(mainButton);
}

void FirmwareUpdater::report(CControl* control)
{
    // Does nothing without a control or a listener.
    if (control && listener)
        listener->valueChanged(control);
}

// ---- Progress ----

void FirmwareUpdater::setState(int state)
{
    // States 1-6 come from the table, 7-16 count down as state − 7, and 17-19 add dots; any other
    // state leaves the text unchanged. For example, state 9 shows "Retry in...2".
    static const char* const texts[] = {nullptr,        "Error",        "Programming...", "Waiting...",
                                        "Rebooting...", "Rebooting...", "Rebooting..."};
    if (state >= 1 && state <= 6) {
        setMainText(texts[state]);
    } else if (state >= 7 && state <= 16) {
        char text[16];
        std::snprintf(text, sizeof text, "Retry in...%d", state - 7);
        setMainText(text);
    } else if (state == 17) {
        setMainText("Waiting.");
    } else if (state == 18) {
        setMainText("Waiting..");
    } else if (state == 19) {
        setMainText("Waiting...");
    }
}

void FirmwareUpdater::setMainMessage(int message)
{
    static const char* const texts[] = {
        nullptr,
        "Update failed. Please e-mail QXC_log.txt to support@quexo.invalid",
        "Can't determine color of device",
        "This device is not supported by this version",
        "Firmware file is missing",
        "Error reading firmware file",
        "Error: Unplug / replug your Quexo.",
    };
    // Messages 1-6 go to the status line; others are ignored.
    if (message >= 1 && message <= 6)
        setStatusText(texts[message]);
}

void FirmwareUpdater::updatePercent(int percent)
{
    char text[128];
    // "%%" prints a percent sign, so 42 shows "Programming 42%".
    std::snprintf(text, sizeof text, "Programming %d%%", percent);
    setMainText(text);
}

void FirmwareUpdater::setUpdateEnabled(bool on)
{
    if (!mainButton)
        return;
    // Both the mouse and the enabled state are set, so the button neither reacts nor looks active.
    mainButton->setMouseEnabled(on);
    mainButton->setEnabled(on);
}

void FirmwareUpdater::setFactoryResetText(const char* text)
{
    // The text is kept even before the button exists.
    factoryResetText = text;
    if (factoryReset)
        factoryReset->setText(text);
}

// ---- Loader poll ----

void FirmwareUpdater::startTeensyTimer()
{
    // The timer is created once, owned through ObjectRef, and notifies this page every
    // kLoaderPollMs.
    if (!teensyTimer)
        teensyTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kLoaderPollMs));
    teensyTimer->start();
}

void FirmwareUpdater::stopTeensyTimer()
{
    if (teensyTimer)
        teensyTimer->stop();
}

CMessageResult FirmwareUpdater::notify(CBaseObject* sender, IdStringPtr message)
{
    // Only this page's own timer triggers a poll; any other message goes to the base container.
    if (teensyTimer && sender == teensyTimer.get()) {
        checkTeensy();
        return kMessageNotified;
    }
    return KMContainer::notify(sender, message);
}

bool FirmwareUpdater::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState& buttons)
{
    // Returns true whatever the base does, so the wheel event stops at this page.
    KMContainer::onWheel(where, axis, distance, buttons);
    return true;
}

void FirmwareUpdater::checkTeensy()
{
    const bool running = loaderProbe && loaderProbe();
    // Acts only when the loader's state changes, so repeated polls do not run setStatus again.
    if (running == loaderRunning)
        return;
    loaderRunning = running;
    // The button is enabled only when the loader is not running and no update is running.
    setUpdateEnabled(!running && !fwf.updating);
    if (running)
        setStatusText("Close Teensy.exe");
    else
        setStatus();
}

// ---- Versions ----

bool FirmwareUpdater::qualify(int a, int b, int c, int d)
{
    return ::qualify(a, b, c, d);
}

int FirmwareUpdater::compare(int a, int b, int c, int d)
{
    const versionInfo have = ver.load();
    const int mine[4] = {have.major, have.minor, have.revision, have.build};
    const int theirs[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && theirs[i] == -1)
            return 0;
        if (mine[i] != theirs[i])
            return mine[i] > theirs[i] ? 1 : -1;
    }
    return 0;
}

void FirmwareUpdater::setVersionInfo(int usage, versionInfo* info)
{
    // A usage out of range leaves info unchanged.
    if (usage < kFirstUsage || usage > kLastUsage)
        return;
    if (const QX_Model* model = deviceProps.modelForUsage(static_cast<unsigned short>(usage)))
        *info = model->latest;
}

std::string FirmwareUpdater::getLastestFirmVer(int usage)
{
    if (usage < kFirstUsage || usage > kLastUsage)
        return "Unrecognized Usage!";
    char text[64];
    getLastestFirmVerString(text, static_cast<unsigned short>(usage), sizeof text);
    return text;
}

void FirmwareUpdater::setDeviceNameFromUsage(int usage)
{
    if (!deviceName)
        return;
    // The size argument keeps the name within this 32-byte buffer.
    char name[32] = "";
    deviceProps.getDeviceName(name, deviceProps.getTypeFromUsage(static_cast<unsigned short>(usage)),
                              sizeof name);
    deviceName->setText(name, true);
}

// ---- Texts and visibility ----

void FirmwareUpdater::setStatusText(const char* text)
{
    // The text is kept for shown() and statusText() even before the label exists.
    status = text;
    if (statusLabel)
        statusLabel->setText(text, true);
}

void FirmwareUpdater::setMainText(const char* text)
{
    if (mainButton)
        mainButton->setText(text);
}

std::string FirmwareUpdater::mainText() const
{
    // Without the button the text is empty.
    return mainButton ? mainButton->getText() : "";
}

std::string FirmwareUpdater::statusText() const
{
    return status;
}

void FirmwareUpdater::showMain(bool visible)
{
    show(mainButton, visible);
}

void FirmwareUpdater::show(CView* child, bool visible)
{
    // Any null child is ignored, so callers may pass children that were never built.
    if (!child)
        return;
    child->setVisible(visible);
    child->invalid();
}
