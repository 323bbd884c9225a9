#pragma once
// The page bar at the left of the window: a column of icon buttons that switch the page or act at
// once, on a tile-bar background, with the firmware button at the bottom.
//
// Buttons, by control tag, top to bottom: 'edtr' Input Editor, 'adv' Routing, 'trns'
// Transformer, 'vprs' Snapshot Manager (the page buttons, latching, 'edtr' on at start); then,
// set apart, 'aSel' automatic input selection (on as qxuf.follow says), 'OPT' App Settings,
// 'man' Open Manual; and 'fw' Update Firmware (a FirmwareIcon) in the largest square at the
// bottom-centre. Every button reports to the listener; the editor decides what it does.
//
// The bar keeps what it was told about its buttons (value, enabled, manual page, the firmware
// icon's flag), so that the buttons built when it is attached, or rebuilt by an explicit resize,
// show it. Setting a button that is not built yet only stores it.

#include "kit/ControlTag.h"
#include "widgets/KMContainer.h"

#include <array>

class FirmwareIcon;
class KMButton;
class KMTileBar;
class SVGPathView;

class PageBar : public KMContainer
{
public:
    // Its buttons take the help bubble from the frame when attached.
    PageBar(const CRect& size, float scale, IControlListener* listener, KMTipMan* tipManager,
            SVGPathView* artwork);

    void addChildren() override;
    void zeroPointers() override;

    // Unknown tags are ignored (read as off and enabled).
    void setButtonValue(int32 buttonTag, float value);
    float getButtonValue(int32 buttonTag) const;
    void setButtonEnabled(int32 buttonTag, bool on);
    bool isButtonEnabled(int32 buttonTag) const;
    // The page the help bubble opens the manual at for the button.
    void setManualPage(int32 buttonTag, int page);
    KMButton* getButton(int32 buttonTag) const;

    // The firmware icon's sticker and tooltip title ("Firmware Update Available" or "Update
    // Firmware"), redrawn only when the flag changes.
    void setUpdateAvailable(bool available);
    bool isUpdateAvailable() const { return updateAvailable; }
    // Whether the firmware icon's last press held Shift and Control (firmware recovery).
    bool isRecoveryClick() const;
    // The Transformer button flashes orange (transformer activity), or in `colour`.
    void flashTransformer();
    void flashTransformer(const CColor& colour);

    KMTileBar* getBackground() const { return background; }
    FirmwareIcon* getFirmwareIcon() const { return firmwareIcon; }

private:
    struct Button
    {
        int32 tag;
        float value;
        bool enabled = true;
        int manualPage = 0;
        KMButton* view = nullptr;
    };
    static constexpr std::size_t kButtons = 8;

    Button* find(int32 buttonTag);
    const Button* find(int32 buttonTag) const;
    // The rectangle a button takes in its slot.
    static CRect inSlot(const CRect& slot);
    void buildPageButtons(CRect& slot);
    void buildToolButtons(CRect& slot);
    void buildFirmwareIcon();
    // Adds a built button and gives it what the bar keeps for it.
    void adopt(KMButton* child);

    SVGPathView* artwork;
    std::array<Button, kButtons> buttons;
    bool updateAvailable = false;
    KMTileBar* background = nullptr;
    FirmwareIcon* firmwareIcon = nullptr;
};
