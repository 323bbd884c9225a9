#pragma once
// The on-screen computer keyboard on which the user picks the key and modifier keys of one key
// slot. Its 104 buttons (95 keys, 9 modifiers) lie over the layers of the keyboard drawing of
// the same name; they are built at the first draw that finds the drawing ready. Every change is
// sent to the device at once, as the map's four raw bytes, and shown on the slot's icon. At most
// one key is lit; "Meta" sets no bit. The close button ('ckbd') reports to the owner (the
// editor), which copies the map into the icon and removes the view.

#include "device/model/SharedState.h"
#include "device/protocol/DeviceRecords.h"
#include "kit/IControlListener.h"
#include "widgets/KMContainer.h"
#include "widgets/KMTextButton.h"

#include <array>

class KeyboardIcon;
class SVGPathView;

// One key cap: a caption, or two lines (the shifted sign above the plain one). The captions are
// dark on a light cap of the drawing (`capColour`), white on a dark one.
class KeyboardButton : public KMTextButton
{
public:
    KeyboardButton(const CRect& rect, IControlListener* listener, long controlTag, const char* caption,
                   const char* secondCaption, float scale, CColor capColour);

    CView* newCopy() const override { return new KeyboardButton(*this); }

    // Empty when the cap has one line.
    const char* getSecondCaption() const { return second.data(); }
    void drawText(CDrawContext* context, double shift) override;

private:
    std::array<char, 8> second{};
};

class KeyboardView : public KMContainer, public IControlListener
{
public:
    static constexpr int kKeyButtons = 104;
    static constexpr int kSlots = 6;

    KeyboardView(const CRect& size, IControlListener* owner, float uiScale);

    void setCatalogue(SVGPathView* artwork) { catalogue = artwork; }
    // The input whose key slot it edits, the one the window edited when the keyboard was built:
    // once the window edits another, a change is neither shown nor sent, and the owner closes it.
    const EditedInput& getInput() const { return input; }
    void setIcons(const std::array<KeyboardIcon*, kSlots>& slotIcons) { icons = slotIcons; }

    // Every button off, then the map's modifiers and key lit.
    void setKeyMap(SingleKeyMap map, int slot);
    SingleKeyMap getKeyMap() const { return keyMap; }
    int getSlot() const { return slot; }
    // Usages the keyboard has no key for do nothing.
    void setKeyFromValue(int usage, float value);
    void setKeyValue(long tag, float value);
    // The key, modifier or close button with the tag; null before the buttons are built.
    CControl* findButton(long tag) const;
    bool isBuilt() const { return built; }

    void addChildren() override;
    void zeroPointers() override;
    void drawRect(CDrawContext* context, const CRect& update) override;
    void valueChanged(CControl* control) override;

private:
    // Takes a key or modifier button's new state into the map; other buttons change nothing.
    void applyButton(const CControl& button);
    void showAndSend() const;

    SingleKeyMap keyMap;
    SVGPathView* catalogue = nullptr;
    // The key and modifier buttons, then the close button.
    std::array<CControl*, kKeyButtons + 1> buttons{};
    bool built = false;
    int slot = -1;
    std::array<KeyboardIcon*, kSlots> icons{};
    const EditedInput input = qxuf.editedInput();
};
