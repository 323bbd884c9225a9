/*
 * Builds the filter panel as a title row above a three-column grid of check boxes, one per
 * kBoxTable entry. Each box is tagged with its bit and reports to this panel. updateFilter is the
 * inbound path: it stores the mask and sets every existing box from its bit. valueChanged is the
 * outbound path: it sends the change, edits the mask bit and forwards the control. addChildren
 * ends by applying the stored mask, so rebuilt boxes show the last known state.
 */
#include "panels/routing/KM_Routing_Filter.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/link/DeviceSends.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"

#include <cmath>
#include <cstdio>

// Entry order sets grid position. Each entry holds the mask bit, which is also the box's tag, then
// the label and the icon layer; two entries share the "AT" layer.
const std::array<KM_Routing_Filter::Box, KM_Routing_Filter::kBoxes> KM_Routing_Filter::kBoxTable{{
    {0, "Active Sensing", "SENSE"},
    {1, "MIDI Clock", "CLOCK"},
    {14, "Note On / Off", "NT"},
    {10, "Control Change", "CC"},
    {9, "Program Change", "PC"},
    {11, "After Touch", "AT"},
    {12, "Channel Pressure", "AT"},
    {8, "Pitch Bend", "PB"},
    {3, "System Exclusive", "SYSEX"},
    {2, "System Realtime", "REAL"},
}};

namespace {

constexpr CColor kWhite{255, 255, 255, 255};
constexpr int kFontSize = 9;
constexpr float kIconScale = 1;
// A title row, then the boxes.
constexpr int kRows =
    (KM_Routing_Filter::kBoxes + KM_Routing_Filter::kColumns - 1) / KM_Routing_Filter::kColumns + 1;

}  // namespace

KM_Routing_Filter::KM_Routing_Filter(const CRect& rect, float scale, IControlListener* panelListener,
                                     SVGPathView* catalogue, KMTipMan* tips)
    : KMContainer(rect, scale, panelListener, tips), artwork(catalogue)
{
    setBackgroundColor(cb(kBlackCColor, kWhite, 0.15));
}

void KM_Routing_Filter::addChildren()
{
    const float s = static_cast<float>(effectiveScale);
    // The inner area is 98% × 95% of the panel, centred. With 10 boxes in 3 columns there are 4
    // box rows plus the title, so each row is a fifth of the inner height.
    const CRect inner = getSmallerRect(CRect(0, 0, getWidth(), getHeight()), 0.98, 0.95, kAnchorCentre);
    const double cellW = inner.getWidth() / kColumns;
    const double cellH = inner.getHeight() / kRows;

    titleLabel = new KMTextLabel(CRect(inner.left, inner.top, inner.right, inner.top + cellH), title,
                                 kFontSize, s, true, kWhite);
    titleLabel->setBackColor(alpha(kWhite, 0.1));
    addView(titleLabel);

    for (int i = 0; i < kBoxes; ++i) {
        const Box& box = kBoxTable[static_cast<std::size_t>(i)];
        // Box i sits at column i % 3 and row 1 + i / 3, below the title: box 4 is at column 1, row
        // 2, and box 9 alone starts the last row.
        const double left = inner.left + (i % kColumns) * cellW;
        const double top = inner.top + (1 + i / kColumns) * cellH;
        const CRect cell =
            getSmallerPx(CRect(left, top, left + cellW, top + cellH), 2 * s, 2 * s, kAnchorCentre);
        auto* check = new KMSVG_OptionCheckBox(cell, this, box.bit, box.text, &artwork->get<SVG_MIDI_MODES>(),
                                               s, tipManager, box.text, nullptr, nullptr, kIconScale);
        check->setLayerId(box.iconLayer);
        check->setFontSize(kFontSize);
        if (box.bit == 10)
            check->setOverlayColor(kWhite);
        boxes[static_cast<std::size_t>(i)] = check;
        addView(check);
    }
    // Applies the mask kept from before the rebuild, so a panel rebuilt after updateFilter shows
    // the same ticks.
    updateFilter(mask);
}

void KM_Routing_Filter::zeroPointers()
{
    titleLabel = nullptr;
    boxes.fill(nullptr);
}

KMSVG_OptionCheckBox* KM_Routing_Filter::getBox(int bit) const
{
    // A linear search of the table; returns null for bits without a box, or while the children are
    // absent.
    for (std::size_t i = 0; i < kBoxes; ++i)
        if (kBoxTable[i].bit == bit)
            return boxes[i];
    return nullptr;
}

void KM_Routing_Filter::updateFilter(uint32_t newMask)
{
    mask = newMask;
    for (std::size_t i = 0; i < kBoxes; ++i)
        if (boxes[i])
            boxes[i]->setValue((mask >> kBoxTable[i].bit) & 1u ? 1.0f : 0.0f);
}

void KM_Routing_Filter::setTitle(const char* portName)
{
    std::snprintf(title, sizeof title, "%s - Messages to filter", portName ? portName : "");
    if (titleLabel)
        titleLabel->setText(title, true);
}

void KM_Routing_Filter::valueChanged(CControl* control)
{
    const int bit = static_cast<int>(control->getTag());
    // Tags outside 0-31 cannot be shifted into the 32-bit mask, so such controls are ignored and
    // not forwarded.
    if (bit < 0 || bit > 31)
        return;
    const bool on = control->getValue() > 0;
    // The device hears of the change first, for the current device and this panel's port; the
    // local mask is then set to match.
    sendToVORC(QX_CmdMessageFilter, on ? 1.0f : 0.0f, qxuf.curDevice, port, false,
               static_cast<unsigned char>(bit));
    if (on)
        mask |= 1u << bit;
    else
        mask &= ~(1u << bit);
    if (listener)
        listener->valueChanged(control);
}
