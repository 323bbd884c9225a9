/*
 * Builds and runs the two-column settings page. addChildren() lays a round panel over the whole
 * page, fills the left half with the editor's preferences and the right half with the LED style
 * switch and the factory reset, then calls refresh(). Controls created with the page as listener
 * and tag 0 report to valueChanged(), which tells them apart by pointer and writes qxuf, KM_Config
 * or the device. The factory reset reports to the page's listener instead. refresh() reads
 * curDevMem to enable and set the LED switch, and can run again at any time once the children
 * exist.
 */
#include "panels/settings/QX_Options.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/firmware/FirmwareVersions.h"
#include "device/link/DeviceSends.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Config.h"
#include "device/settings/KM_Paths.h"
#include "kit/ControlTag.h"
#include "platform/os/KMOS.h"
#include "widgets/KMDrawTools.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMRoundPanel.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTipMan.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"

#include <string>

namespace {

using T = KMDrawTools;

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kBlack{0, 0, 0, 255};
constexpr CColor kGrey{127, 127, 127, 255};
constexpr float kLabelFont = 10;
constexpr float kSmallFont = 9;
// The fraction of a column one row takes.
constexpr double kRow = 0.08;

// The next row: the same rectangle, one height further down.
CRect below(CRect row)
{
    // offset moves the copy in place and returns it, so the result is `row` shifted down by its
    // own height: a row spanning 40 to 72 becomes 72 to 104.
    return row.offset(0, row.getHeight());
}

// The widget of a row: `width` of the row, 90 % of its height.
CRect inRow(const CRect& row, double width)
{
    return T::getSmallerRect(row, width, 0.9, kAnchorTopLeft);
}

// A rectangle px smaller than r on the same centre. The 5 * s used for columns grows with the UI,
// while the 2 used for widgets does not.
CRect inset(const CRect& r, double px)
{
    return T::getSmallerPx(r, px, px, kAnchorCentre);
}

}  // namespace

QX_Options::QX_Options(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
                       SVGPathView* catalogue, KMTipMan* tips)
    : KMContainer(size, uiScale, owner, tips), artwork(catalogue)
{
    // The container's constructor takes no tag, so it is stored here.
    tag = controlTag;
    setBackgroundColor(kTransparentCColor);
}

// refresh() returns early while ledStyle is null, and getOpaqueRect() reports nothing without
// background. artwork is not a child and is kept.
void QX_Options::zeroPointers()
{
    background = nullptr;
    appHeader = deviceHeader = middleCLabel = ledLabel = nullptr;
    middleC = ledStyle = nullptr;
    noteNumbers = toolTips = topMost = nullptr;
    viewLog = snapshots = factoryReset = nullptr;
}

void QX_Options::addChildren()
{
    const CRect page(0, 0, getWidth(), getHeight());
    // Added first so it draws behind every control. The halves must follow, and refresh() must
    // come last because it needs the ledStyle that addDeviceHalf() creates.
    background = new KMRoundPanel(page, CColor(255, 255, 255, 0), T::cb(kBlack, kWhite, 0.1), 0, 3,
                                  static_cast<float>(effectiveScale));
    background->setStyle(3);
    addView(background);
    addApplicationHalf(page);
    addDeviceHalf(page);
    refresh();
}

CRect QX_Options::getOpaqueRect() const
{
    // Only a visible, fully opaque panel hides what lies below it; otherwise the empty rectangle
    // claims nothing is opaque.
    if (!background || !background->isVisible() || background->getAlphaValue() < 1)
        return {};
    // The panel's rectangle is relative to the page; shifting it by the page's top-left corner
    // puts it in the parent's coordinates.
    return background->getOpaqueRect().offset(getViewSize().left, getViewSize().top);
}

void QX_Options::addApplicationHalf(const CRect& page)
{
    const float s = static_cast<float>(effectiveScale);
    // Each row is kRow of the inset column's height: with a 400-pixel column a row is 32 pixels
    // high, and the fifth row starts 128 pixels down.
    const CRect half = T::getSmallerRect(page, 0.5, 1, kAnchorTopLeft);
    const CRect column = inset(half, 5 * s);
    CRect row = T::getSmallerRect(column, 1, kRow, kAnchorTopLeft);
    appHeader = addLabel(inRow(row, 1), "Application Settings", true);

    row = below(row);
    const CRect label = inRow(row, 0.2);
    middleCLabel = addLabel(label, "Middle C: ", false);
    // The switch sits over the right half of the label's rectangle, which is 20 % of the row.
    middleC = new KMMultiValueSwitch(T::getSmallerRect(label, 0.5, 1, kAnchorRight, false, 0, 1), this, 0, s,
                                     nullptr, nullptr);
    // The id is the octave digit: "C4" gives '4' - '0' = 4, the value valueChanged() later checks
    // and passes to KM_Config.
    for (const char* name : {"C2", "C3", "C4", "C5"})
        middleC->addOption(name, name, static_cast<unsigned char>(name[1] - '0'));
    middleC->showFrame = true;
    middleC->fontSize = kLabelFont;
    // The configured naming is matched against the ids 2 to 5, so the switch opens on the stored
    // choice.
    middleC->setSelectedByID(KM_Config::get()->getNoteNaming());
    addView(middleC);

    // Without a catalogue the check boxes get no drawing.
    SVGPathView* a = artwork;
    row = below(row);
    // Each width is the share of the row the caption needs, and each box starts from the stored
    // preference.
    noteNumbers = addCheckBox(row, 0.54, "Use MIDI note numbers", a ? &a->get<SVG_NUMBERS>() : nullptr,
                              qxuf.useNoteNumbers);
    row = below(row);
    toolTips = addCheckBox(row, 0.4, "Show tooltips", a ? &a->get<SVG_TIPS>() : nullptr, qxuf.showToolTips);
    row = below(row);
    topMost = addCheckBox(row, 0.64, "Keep UI on top of other apps", a ? &a->get<SVG_TOP_MOST>() : nullptr,
                          qxuf.topMost);

    // Measured from the half itself, not the inset column: 40 % wide and one row high at the
    // bottom left. The snapshots button goes one row above it.
    const CRect base = T::getSmallerRect(half, 0.4, kRow, kAnchorBottomLeft);
    viewLog = addButton(inset(base, 2), this, 0, "View log", "Show Update log in File Manager");
    viewLog->fadeOnPress = true;
    CRect above = base;
    above.offset(0, -base.getHeight());
    snapshots = addButton(inset(above, 2), this, 0, "Snapshots Folder", "Open Presets Folder");
}

void QX_Options::addDeviceHalf(const CRect& page)
{
    const float s = static_cast<float>(effectiveScale);
    const CRect half = T::getSmallerRect(page, 0.5, 1, kAnchorTopRight);
    const CRect column = inset(half, 5 * s);
    CRect row = T::getSmallerRect(column, 1, kRow, kAnchorTopLeft);
    deviceHeader = addLabel(inRow(row, 1), "Device Settings", true);

    row = below(row);
    const CRect label = inRow(row, 0.25);
    ledLabel = addLabel(label, "LED Style: ", false);
    ledStyle = new KMMultiValueSwitch(T::getSmallerRect(label, 1.2, 1, kAnchorRight, false, 0, 1.05), this, 0,
                                      s, nullptr, tipManager);
    // No option is selected here; refresh(), run after both halves are built, selects it from
    // curDevMem.
    ledStyle->addOption("Normally Off", nullptr, 0);
    ledStyle->addOption("Normally On", nullptr, 1);
    ledStyle->showFrame = true;
    ledStyle->fontSize = kLabelFont;
    addView(ledStyle);

    // Reports to the page's listener with 'wipe' rather than to the page, so valueChanged() never
    // sees this button.
    factoryReset = addButton(inset(T::getSmallerRect(half, 0.4, kRow, kAnchorBottomLeft), 2), listener,
                             makeTag("wipe"), "Factory Reset", "Factory Reset Device");
    factoryReset->setAlwaysMouseExit(true);
}

KMTextLabel* QX_Options::addLabel(const CRect& r, const char* text, bool header)
{
    auto* label = new KMTextLabel(r, text, kLabelFont, static_cast<float>(effectiveScale), header, kWhite);
    // Labels ignore the mouse, so middleCLabel never takes a press meant for middleC, which
    // overlaps it.
    label->setMouseEnabled(false);
    addView(label);
    return label;
}

KMSVG_OptionCheckBox* QX_Options::addCheckBox(const CRect& row, double width, const char* text,
                                              KMPathContainer* drawing, bool on)
{
    // The box fills `width` of the row at 90 % of its height, inset by 2 pixels.
    auto* box = new KMSVG_OptionCheckBox(inset(T::getSmallerRect(row, width, 0.9, kAnchorTopLeft), 2), this,
                                         0, text, drawing, static_cast<float>(effectiveScale), nullptr,
                                         nullptr, nullptr, nullptr, 1.0f);
    box->setFontSize(static_cast<int>(kSmallFont));
    box->setFontColor(T::cb(kWhite, kGrey, 0.3));
    box->setValue(on ? 1.0f : 0.0f);
    addView(box);
    return box;
}

KMBeautyButton* QX_Options::addButton(const CRect& r, IControlListener* to, long code, const char* caption,
                                      const char* tip)
{
    auto* button =
        new KMBeautyButton(r, to, code, caption, static_cast<float>(effectiveScale), tipManager, kSmallFont);
    button->setTipTitle(tip);
    button->setPushButton(true);
    button->setOnOffColor(T::alpha(CColor(0, 255, 0, 255), 0.25), T::alpha(kGrey, 0.1));
    addView(button);
    return button;
}

void QX_Options::refresh()
{
    if (!ledStyle)
        return;
    // Any bit of the mask 0x0E set in the device type counts as a later generation. The switch is
    // enabled only when that test and qualify(2, 9, 4, -1) both pass, and its title is chosen by
    // the generation alone.
    const bool secondGeneration = (curDevMem.type() & 0x0E) != 0;
    ledStyle->setEnabled(secondGeneration && qualify(2, 9, 4, -1));
    ledStyle->setNotAvailableTitle(secondGeneration ? "Update firmware to enable"
                                                    : "Not supported on 1st gen.");
    // The selection follows the device flag even while the switch is disabled.
    ledStyle->setSelectedByID((curDevMem.flags & ExpDevMem::LedStyle) ? 1 : 0);
    ledStyle->invalid();
}

void QX_Options::valueChanged(CControl* control)
{
    // Check boxes count as on above 0.5; the other branches ignore this.
    const bool on = control->getValue() > 0.5f;
    if (control == viewLog) {
        openLogFolder();
    } else if (control == snapshots) {
        KMOS::openFileLocation(presetPath);
    } else if (control == noteNumbers) {
        qxuf.useNoteNumbers = on;
        qxuf.noteDisplayFlags |= 1;
    } else if (control == toolTips) {
        qxuf.showToolTips = on;
        // The tip manager changes at once, not just the stored preference.
        if (tipManager)
            tipManager->setEnabled(on);
    } else if (control == topMost) {
        qxuf.topMost = on;
    } else if (control == middleC) {
        // optionIds holds the ids given to addOption, 2 to 5. An id outside KM_Config's range is
        // not stored, but the display flag below is still set.
        const int naming = middleC->optionIds[middleC->selected];
        if (naming >= KM_Config::lowestNoteNaming && naming <= KM_Config::highestNoteNaming)
            KM_Config::get()->setNoteNaming(naming);
        qxuf.noteDisplayFlags |= 1;
    } else if (control == ledStyle) {
        const int id = ledStyle->optionIds[ledStyle->selected];
        // The local flag is changed before sending, so a later refresh() shows what the device was
        // sent. The command carries the id, 0 or 1, as its value for qxuf.curDevice.
        curDevMem.flags = static_cast<uint8_t>(id ? curDevMem.flags | ExpDevMem::LedStyle
                                                  : curDevMem.flags & ~ExpDevMem::LedStyle);
        sendToVORC(QX_CmdDeviceSettings, static_cast<float>(id), qxuf.curDevice, 1, false, 0);
    }
}

CMouseEventResult QX_Options::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const CMouseEventResult result = KMContainer::onMouseDown(where, buttons);
    // A press no child wanted is claimed without asking for moves or release, so it never reaches
    // views under the page.
    return result == kMouseEventNotHandled ? kMouseDownEventHandledButDontNeedMovedOrUpEvents : result;
}

CMouseEventResult QX_Options::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    const CMouseEventResult result = KMContainer::onMouseMoved(where, buttons);
    // Moves over empty parts of the page are claimed in the same way.
    return result == kMouseEventNotHandled ? kMouseEventHandled : result;
}

bool QX_Options::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons)
{
    KMContainer::onWheel(where, axis, distance, buttons);
    // The wheel is claimed whatever the children did, so nothing under the page scrolls.
    return true;
}

void QX_Options::openLogFolder()
{
    // Zero-filled, so the folder string is terminated even if the call writes nothing; the log's
    // path is that folder plus "/QXC_log.txt".
    char folder[kPathCapacity] = {};
    KM_Paths::Get()->i_getKelmoraPath(folder, sizeof folder);
    const std::string path = std::string(folder) + "/" + "QXC_log.txt";
    KMOS::openFileLocation(path.c_str());
}
