/*
 * Builds and keeps the page bar's buttons. The constructor fills an eight-entry table of tags and
 * start values, and addChildren lays the column out from the top. Each built button passes through
 * adopt, which links it to its table entry and gives it the stored value, enabled state and manual
 * page. The setters write the table first and the live button only when one is built. zeroPointers
 * copies each live value back before the views go, so a rebuild after a resize shows what the user
 * had latched.
 */
#include "editor/PageBar.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "editor/FirmwareIcon.h"
#include "widgets/KMIconButtons.h"
#include "widgets/KMTileBar.h"

#include <algorithm>

namespace {

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kClearWhite{255, 255, 255, 0};
constexpr CColor kGrey{127, 127, 127, 255};
constexpr CColor kOrange{255, 183, 0, 255};
constexpr float kBarLine = 1;
constexpr float kBarRadius = 2;
// Slots take this width-to-height ratio from the bar's top-left corner; inSlot then gives each
// button 90 % of its slot each way, centred.
constexpr double kSlotAspect = 1.15;
constexpr double kButtonShare = 0.9;
// Between the page buttons and the tool buttons, in slot heights.
constexpr double kGroupGap = 1.1;
constexpr int kToolRows = 3;
constexpr int kPageRows = 4;
constexpr float kFullSize = 1.0f;
constexpr float kManualIconScale = 0.9f;
constexpr float kFirmwareIconScale = 0.8f;
constexpr const char* kNothingOnPress = "---";
constexpr const char* kTransformerVideo = "midi-transformer";
constexpr const char* kUpdateAvailableTitle = "Firmware Update Available";
constexpr const char* kUpdateTitle = "Update Firmware";

}  // namespace

// Only 'edtr', and 'aSel' when qxuf.follow is set, start on. qxuf.follow is read once here, so a
// later change reaches the button only through setButtonValue.
PageBar::PageBar(const CRect& size, float scale, IControlListener* barListener, KMTipMan* tips,
                 SVGPathView* drawings)
    : KMContainer(size, scale, barListener, tips),
      artwork(drawings),
      buttons{{{makeTag("edtr"), 1.0f},
               {makeTag("adv"), 0.0f},
               {makeTag("trns"), 0.0f},
               {makeTag("vprs"), 0.0f},
               {makeTag("aSel"), qxuf.follow ? 1.0f : 0.0f},
               {makeTag("OPT"), 0.0f},
               {makeTag("man"), 0.0f},
               {makeTag("fw"), 0.0f}}}
{
    setBackgroundColor(kTransparentCColor);
}

void PageBar::addChildren()
{
    const CRect bar(0, 0, getWidth(), getHeight());
    background = new KMTileBar(bar, kClearWhite, cb(kGrey, kBlackCColor, 0.55), kBarLine, kBarRadius,
                               static_cast<float>(effectiveScale));
    addView(background);
    // The first row's slot; each builder takes it by reference and moves it down one height per
    // button, so it arrives at buildToolButtons below the four page buttons.
    CRect slot = getShapedRect(bar, kSlotAspect, kAnchorTopLeft);
    buildPageButtons(slot);
    // The firmware square keeps the bottom; the tool buttons close up rather than run into it.
    const CRect firmwareSquare = getShapedRect(bar, 1, kAnchorBottom);
    // The spare slot heights between the slot top and the firmware square once the three tool rows
    // are placed. Example: slot height 40, slot top 160, square top 340 gives 180 / 40 - 3 = 1.5,
    // clamped to a 1.1 gap (44); a square top of 260 gives -0.5, clamped to 0, so the tools follow
    // the pages directly.
    const double room = (firmwareSquare.top - slot.top) / slot.getHeight() - kToolRows;
    slot.offset(0, std::clamp(room, 0.0, kGroupGap) * slot.getHeight());
    buildToolButtons(slot);
    buildFirmwareIcon();
}

CRect PageBar::inSlot(const CRect& slot)
{
    return getSmallerRect(slot, kButtonShare, kButtonShare, kAnchorCentre);
}

void PageBar::buildPageButtons(CRect& slot)
{
    // drawing refers to artwork's own drawing; the button receives its address, so artwork must
    // outlive the buttons.
    struct Page
    {
        const char* tag;
        KMPathContainer& drawing;
        const char* title;
    };
    const Page pages[kPageRows] = {
        {"edtr", artwork->get<SVG_JACK>(), "Input Editor"},
        {"adv", artwork->get<SVG_ROUTING>(), "Routing"},
        {"trns", artwork->get<SVG_WAND>(), "Transformer"},
        {"vprs", artwork->get<SVG_PRESETS_ICON>(), "Snapshot Manager"},
    };
    const float s = static_cast<float>(effectiveScale);
    for (const Page& page : pages) {
        auto* button =
            new KMSVG_Button(inSlot(slot), listener, makeTag(page.tag), &page.drawing, kTransparentCColor, s,
                             tipManager, page.title, kNothingOnPress, kNothingOnPress, kFullSize);
        // Push and latch make each page button stay on once pressed, as page selectors.
        button->setPushButton(true);
        button->setLatchButton(true);
        // Only the Transformer button gets a video id.
        if (button->getTag() == makeTag("trns"))
            copyCut(button->videoId, kTransformerVideo);
        adopt(button);
        slot.offset(0, slot.getHeight());
    }
}

void PageBar::buildToolButtons(CRect& slot)
{
    const float s = static_cast<float>(effectiveScale);
    // Takes the row just below the gap that addChildren added.
    auto* autoSelect = new KMAutoButton(inSlot(slot), listener, makeTag("aSel"), s, tipManager);
    autoSelect->setPushButton(true);
    autoSelect->setLatchButton(true);
    adopt(autoSelect);
    slot.offset(0, slot.getHeight());

    auto* settings = new KMSVG_Button(inSlot(slot), listener, makeTag("OPT"), &artwork->get<SVG_COG2>(),
                                      kTransparentCColor, s, tipManager, "App Settings", kNothingOnPress,
                                      kNothingOnPress, kFullSize);
    settings->setPushButton(true);
    settings->setLatchButton(true);
    settings->setOnOffColor(alpha(kWhite, 0.7), alpha(kWhite, 0.7));
    settings->setOverlayColor(alpha(settings->overlayColor, 0.8));
    settings->setAlwaysMouseExit(true);
    adopt(settings);
    slot.offset(0, slot.getHeight());

    auto* manual =
        new KMSVG_Button(inSlot(slot), listener, makeTag("man"), &artwork->pdfManual(0), kTransparentCColor,
                         s, tipManager, "Open Manual", kNothingOnPress, kNothingOnPress, kManualIconScale);
    // The manual button is a push button without a latch, unlike the page, auto-select and
    // settings buttons, so it does not stay on.
    manual->setPushButton(true);
    manual->setlineColor(alpha(kWhite, 0.65));
    manual->setOnOffColor(alpha(kWhite, 0.65), alpha(kWhite, 0.65));
    adopt(manual);
}

void PageBar::buildFirmwareIcon()
{
    // The same bottom square that addChildren kept free of the tool buttons.
    const CRect square = getShapedRect(CRect(0, 0, getWidth(), getHeight()), 1, kAnchorBottom);
    firmwareIcon = new FirmwareIcon(square, listener, makeTag("fw"), &artwork->get<SVG_FIRMWARE_ICON>(),
                                    kTransparentCColor, static_cast<float>(effectiveScale), tipManager,
                                    updateAvailable ? kUpdateAvailableTitle : kUpdateTitle, kNothingOnPress,
                                    kNothingOnPress, kFirmwareIconScale);
    firmwareIcon->setPushButton(true);
    firmwareIcon->setUpdateAvailable(updateAvailable);
    adopt(firmwareIcon);
}

void PageBar::adopt(KMButton* child)
{
    // find's result is used without a check, so every adopted button's tag must be one of the
    // eight in the table.
    Button* button = find(child->getTag());
    button->view = child;
    child->setValue(button->value);
    child->setEnabled(button->enabled);
    child->manualPage = button->manualPage;
    addView(child);
}

void PageBar::zeroPointers()
{
    // The live value is saved before the pointer is dropped; otherwise a page the user latched
    // would revert to its start value on rebuild. updateAvailable is kept as well.
    for (Button& button : buttons) {
        if (button.view)
            button.value = button.view->getValue();
        button.view = nullptr;
    }
    background = nullptr;
    firmwareIcon = nullptr;
}

PageBar::Button* PageBar::find(int32 buttonTag)
{
    for (Button& button : buttons)
        if (button.tag == buttonTag)
            return &button;
    return nullptr;
}

const PageBar::Button* PageBar::find(int32 buttonTag) const
{
    // Shares the lookup with the non-const find, which changes nothing.
    return const_cast<PageBar*>(this)->find(buttonTag);
}

void PageBar::setButtonValue(int32 buttonTag, float value)
{
    Button* button = find(buttonTag);
    if (!button)
        return;
    button->value = value;
    // The stored value is always updated; the view is set and redrawn only when its value differs,
    // so repeated calls cost no redraw.
    if (!button->view || button->view->getValue() == value)
        return;
    button->view->setValue(value);
    button->view->invalid();
}

float PageBar::getButtonValue(int32 buttonTag) const
{
    const Button* button = find(buttonTag);
    if (!button)
        return 0;
    // A built button's own value is preferred, since a click changes it without passing through
    // setButtonValue.
    return button->view ? button->view->getValue() : button->value;
}

void PageBar::setButtonEnabled(int32 buttonTag, bool on)
{
    Button* button = find(buttonTag);
    if (!button)
        return;
    button->enabled = on;
    if (button->view)
        button->view->setEnabled(on);
}

bool PageBar::isButtonEnabled(int32 buttonTag) const
{
    const Button* button = find(buttonTag);
    // An unknown tag reads as enabled.
    return !button || button->enabled;
}

void PageBar::setManualPage(int32 buttonTag, int page)
{
    Button* button = find(buttonTag);
    if (!button)
        return;
    button->manualPage = page;
    if (button->view)
        button->view->manualPage = page;
}

KMButton* PageBar::getButton(int32 buttonTag) const
{
    const Button* button = find(buttonTag);
    return button ? button->view : nullptr;
}

void PageBar::setUpdateAvailable(bool available)
{
    updateAvailable = available;
    // The flag is stored even with no icon built, for buildFirmwareIcon. The tooltip is retitled
    // only when the icon's setter returns true.
    if (firmwareIcon && firmwareIcon->setUpdateAvailable(available))
        firmwareIcon->setTipTitle(available ? kUpdateAvailableTitle : kUpdateTitle);
}

bool PageBar::isRecoveryClick() const
{
    return firmwareIcon && firmwareIcon->isRecoveryClick();
}

void PageBar::flashTransformer()
{
    flashTransformer(kOrange);
}

void PageBar::flashTransformer(const CColor& colour)
{
    // Does nothing until the buttons are built.
    KMButton* button = getButton(makeTag("trns"));
    if (!button)
        return;
    // The colour is set before the fade restarts, so this flash already uses it.
    button->pressColor = colour;
    button->restartFade();
}
