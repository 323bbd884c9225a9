/*
 * Keeps a row of up to four device icons in sync with the open devices and turns icon clicks into
 * the selector's value. Icons are created in afterAttached as hidden frame siblings with
 * consecutive tags. setNumDevices, updateDevice and setCurrentDevice update them, and set a
 * pending flag that lets the next drawImage lay the row out. A click arrives through
 * valueChanged(CControl*), which maps the icon's tag back to a slot, moves the selection and
 * reports slot / 127.
 */
#include "views/ExpSelector.h"

#include "device/model/SharedState.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "views/DeviceIcon.h"

#include <algorithm>

namespace {

// Icon i gets tag kFirstIconTag + i; valueChanged subtracts this value to recover the slot.
constexpr int32 kFirstIconTag = makeTag("QXD");

// The devices the row shows: at most one per slot.
int shownDevices(int count)
{
    // Example: 6 devices gives 4 slots, and -1 gives 0.
    return std::clamp(count, 0, ExpSelector::kSlots);
}

}  // namespace

ExpSelector::ExpSelector(const CRect& size, IControlListener* listener, long controlTag, float scale)
    : KMControl(size, listener, controlTag, scale)
{
    // Its icons take the clicks; the selector lies under them and would only hide what is beneath.
    setMouseEnabled(false);
}

void ExpSelector::setCatalogue(SVGPathView* drawings)
{
    catalogue = drawings;
    for (DeviceIcon* icon : icons) {
        if (icon)
            icon->setCatalogue(drawings);
    }
}

void ExpSelector::afterAttached()
{
    CFrame* frame = getFrame();
    if (!frame)
        return;
    for (int i = 0; i < kSlots; ++i) {
        DeviceIcon*& icon = icons[static_cast<std::size_t>(i)];
        // Icons already made are kept, so attaching again never adds a second set to the frame.
        if (icon)
            continue;
        // Each icon starts at the selector's own size and stays hidden until the count shows it
        // and the next draw places it.
        icon = new DeviceIcon(getViewSize(), this, kFirstIconTag + i, static_cast<float>(getResizeFactor()),
                              catalogue);
        icon->setCanSee(false);
        frame->addView(icon);
    }
}

void ExpSelector::setNumDevices(int n)
{
    if (n == numDevices)
        return;
    numDevices = n;
    layoutPending = true;
    for (int i = 0; i < kSlots; ++i) {
        if (DeviceIcon* icon = icons[static_cast<std::size_t>(i)])
            icon->setCanSee(i < n && n > 1);
    }
    invalid();
}

void ExpSelector::updateDevice(int slot, ExpDevMem head)
{
    if (!isSlot(slot))
        return;
    layoutPending = true;
    const auto s = static_cast<std::size_t>(slot);
    if (DeviceIcon* icon = icons[s])
        icon->setTypeByte(head.typeAndColor);
    heads[s] = head;
    known[s] = true;
    invalid();
}

bool ExpSelector::setCurrentDevice(int index, bool notify)
{
    currentIndex = index;
    if (!isAttached())
        return false;
    // The value is written directly, bypassing setValue; the index is not range-checked, and an
    // index of 4 or more selects no icon.
    value = static_cast<float>(index) / 127;
    if (notify)
        valueChanged();
    invalid();
    for (int i = 0; i < kSlots; ++i) {
        if (DeviceIcon* icon = icons[static_cast<std::size_t>(i)])
            icon->setSelected(i == index);
    }
    return true;
}

ExpDevMem ExpSelector::getDevice(int slot) const
{
    return isSlot(slot) ? heads[static_cast<std::size_t>(slot)] : ExpDevMem{};
}

bool ExpSelector::isKnown(int slot) const
{
    return isSlot(slot) && known[static_cast<std::size_t>(slot)];
}

DeviceIcon* ExpSelector::getIcon(int slot) const
{
    return isSlot(slot) ? icons[static_cast<std::size_t>(slot)] : nullptr;
}

void ExpSelector::valueChanged(CControl* icon)
{
    const int slot = icon->getTag() - kFirstIconTag;
    // The device of a slot can go away before the row is laid out again.
    if (!isSlot(slot) || slot >= shownDevices(qxuf.numDevices))
        return;
    if (slot != currentIndex) {
        if (DeviceIcon* old = getIcon(currentIndex))
            old->setSelected(false);
        currentIndex = slot;
        icons[static_cast<std::size_t>(slot)]->setSelected(true);
    }
    const float chosen = static_cast<float>(slot) / 127;
    // Clicking the device that is already current changes nothing further and tells no listener.
    if (chosen == getValue())
        return;
    setValue(chosen);
    valueChanged();
}

CRect ExpSelector::slotRect(const CRect& selector, int devices, int slot)
{
    // Example: width 300 with 2 devices gives w = 100 and left = 50, so slot 0 spans 50 to 150 and
    // slot 1 spans 150 to 250. With 4 devices w is 75, and the row starts at the selector's left
    // edge.
    const float w = static_cast<float>(selector.getWidth()) / (devices == kSlots ? 4 : 3);
    const double left = selector.left + (selector.getWidth() - devices * w) / 2;
    return CRect(left + slot * w, selector.top, left + (slot + 1) * w, selector.bottom);
}

void ExpSelector::positionIcons()
{
    const int n = shownDevices(qxuf.numDevices);
    const CRect selector = getViewSize();
    for (int i = 0; i < kSlots; ++i) {
        if (DeviceIcon* icon = icons[static_cast<std::size_t>(i)])
            icon->setViewSize(slotRect(selector, n, i), true, true);
    }
}

float ExpSelector::drawImage(CDrawContext*)
{
    // Layout is deferred to drawing so that several updates in a row position the icons once; the
    // selector itself paints nothing.
    if (!layoutPending)
        return 0;
    layoutPending = false;
    positionIcons();
    return 0;
}
