#pragma once
// The page bar's "Update Firmware" button (tag 'fw').
//
// While an update is available it wears a sticker: an exclamation mark in red-yellow at its
// middle-right. A press with Shift and Control both held is remembered as a recovery click, which
// the editor reads when the button reports, to ask for the firmware-recovery mode instead of the
// firmware page.

#include "widgets/svg/KMSVG_Button.h"

class FirmwareIcon : public KMSVG_Button
{
public:
    using KMSVG_Button::KMSVG_Button;

    CView* newCopy() const override { return new FirmwareIcon(*this); }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void drawView(CDrawContext* context, CRect rect) override;
    void drawSticker(CDrawContext* context) override;

    // Redraws only when the flag changes; answers whether it did.
    bool setUpdateAvailable(bool available);
    bool isUpdateAvailable() const { return updateAvailable; }
    // Whether the last press held Shift and Control.
    bool isRecoveryClick() const { return recoveryClick; }

    // The sticker's exclamation mark inside the button's rectangle: its bar and its dot.
    static CRect stickerBar(const CRect& button);
    static CRect stickerDot(const CRect& button);

private:
    bool updateAvailable = false;
    bool recoveryClick = false;
    // The rectangle the face was last drawn into.
    CRect faceArea;
};
