#pragma once
// One key slot of a switch input (tags 'kbi0'-'kbi5'): a small keyboard with the slot's key lit
// in green and its modifier keys in blue. A flash (the device reports that the slot fired)
// brightens them and adds a faint yellow back for the button's press flash. The value (0 or 1)
// is the selection: the slot open in the on-screen keyboard, framed in yellow.

#include "device/protocol/DeviceRecords.h"
#include "widgets/KMButton.h"

#include <string>
#include <vector>

class SVGPathView;

class KeyboardIcon : public KMButton
{
public:
    KeyboardIcon(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
                 SVGPathView* catalogue = nullptr);

    CView* newCopy() const override { return new KeyboardIcon(*this); }

    void setKeyMap(SingleKeyMap map);
    SingleKeyMap getKeyMap() const { return keyMap; }
    // The next draw starts the flash.
    void flash();
    bool isFlashRequested() const { return flashRequested; }

    // The layers a map lights: its key (when the keyboard has one for it), then its modifiers.
    static std::vector<std::string> litLayers(SingleKeyMap map);

    void drawView(CDrawContext* context, CRect rect) override;

private:
    void drawFrameAround(CDrawContext* context, CRect rect) const;

    SVGPathView* catalogue;
    SingleKeyMap keyMap;
    bool flashRequested = false;
};
