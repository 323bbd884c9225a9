/*
 * Draws the firmware button's update sticker and records how it was pressed. drawView remembers
 * the face rectangle so drawSticker can place the mark's bar and dot inside it. setUpdateAvailable
 * switches the mark and marks the view for redrawing, and onMouseDown notes the modifier keys
 * before the base button handles the press.
 */
#include "editor/FirmwareIcon.h"

namespace {

constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kYellow{255, 255, 0, 255};

// A narrow box at the button's middle-right, nudged inwards so the mark stays off the edge.
CRect stickerBox(const CRect& button)
{
    const CRect box = KMDrawTools::getSmallerRect(button, 0.15, 0.5, kAnchorRight);
    // The box moves left by 15 % of its own width: a box 20 wide moves 3 units left.
    return CRect(box).offset(-0.15 * box.getWidth(), 0);
}

}  // namespace

CRect FirmwareIcon::stickerBar(const CRect& button)
{
    return getSmallerRect(stickerBox(button), 0.5, 0.7, kAnchorTop);
}

CRect FirmwareIcon::stickerDot(const CRect& button)
{
    return getSmallerRect(stickerBox(button), 0.5, 0.2, kAnchorBottom);
}

CMouseEventResult FirmwareIcon::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Set on every press, so a plain press clears an earlier recovery click.
    recoveryClick = (buttons & kShift) && (buttons & kControl);
    return KMSVG_Button::onMouseDown(where, buttons);
}

void FirmwareIcon::drawView(CDrawContext* context, CRect rect)
{
    // Stored before the base draw; until the first draw it is an empty rectangle, so the sticker
    // has no size.
    faceArea = rect;
    KMSVG_Button::drawView(context, rect);
}

void FirmwareIcon::drawSticker(CDrawContext* context)
{
    if (!updateAvailable)
        return;
    context->setFillColor(cb(kRed, kYellow, 0.5));
    context->drawRect(stickerBar(faceArea), kDrawFilled);
    context->drawRect(stickerDot(faceArea), kDrawFilled);
}

bool FirmwareIcon::setUpdateAvailable(bool available)
{
    if (available == updateAvailable)
        return false;
    updateAvailable = available;
    // Marks the button for redrawing so the mark appears or vanishes.
    invalid();
    return true;
}
