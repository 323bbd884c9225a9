#pragma once
// The device selector beside the device picture (tag 'esl'): when more than one device is open,
// a row of small device drawings (DeviceIcon), one per device, the current one underlined in red;
// clicking another makes it current. The selector itself draws nothing and takes no clicks: it owns
// the icons, lays the row out and reports the chosen device to the editor as its value, device
// index / 127.
//
// The icons are made when the selector is attached, hidden, and added to the frame after it as
// its siblings (tags 'QXD' + slot). The row is laid out at the next draw after the device count
// or a device changed: slots a quarter of the selector's width for four devices, else a third,
// centred, full height.
//
// Four slots: a device index from 4 up is ignored, and so is a click on the icon of a device that
// is no longer open. Each icon shows the type byte its device reported, unlike the device picture,
// which corrects the colour of old layouts.

#include "device/protocol/ExpDevMem.h"
#include "kit/IControlListener.h"
#include "views/QXColors.h"
#include "widgets/KMControl.h"

#include <array>

class DeviceIcon;
class SVGPathView;

class ExpSelector : public KMControl, public QXColors, public IControlListener
{
public:
    static constexpr int kSlots = 4;

    ExpSelector(const CRect& size, IControlListener* listener, long controlTag, float scale);

    void setCatalogue(SVGPathView* drawings);
    void afterAttached() override;

    // Shows icon i exactly when i < n and n > 1; nothing when n is the count already.
    void setNumDevices(int n);
    int getNumDevices() const { return numDevices; }
    // A device-memory head for device `slot`: its icon takes the type byte (redrawn when it
    // differs) and the row is laid out again.
    void updateDevice(int slot, ExpDevMem head);
    // Makes `index` current without the kit's setValue, telling the listener when `notify` is
    // set; false (storing only the index) while the selector is not attached.
    bool setCurrentDevice(int index, bool notify);
    int getCurrentDevice() const { return currentIndex; }
    // The head last given for `slot`, and whether one was given.
    ExpDevMem getDevice(int slot) const;
    bool isKnown(int slot) const;
    DeviceIcon* getIcon(int slot) const;

    // An icon was clicked.
    using CControl::valueChanged;
    void valueChanged(CControl* icon) override;
    float drawImage(CDrawContext* context) override;

    // Slot i of a row of `devices` icons in the selector's rectangle.
    static CRect slotRect(const CRect& selector, int devices, int slot);

private:
    static bool isSlot(int slot) { return slot >= 0 && slot < kSlots; }
    void positionIcons();

    std::array<ExpDevMem, kSlots> heads{};
    std::array<bool, kSlots> known{};
    std::array<DeviceIcon*, kSlots> icons{};
    SVGPathView* catalogue = nullptr;
    int numDevices = 0;
    int currentIndex = 0;
    bool layoutPending = true;
};
