/*
 * Builds the MIDI monitor's filter panel: a title row and one check box per message kind, each
 * tied to one bit of the shared monitor filter in qxuf. The ticks are loaded from that filter when
 * the children are built, and each click sets or clears the box's bit there. monitorFilterMask
 * maps an incoming event to the same bits, so processActivity can restart the fade on the box for
 * that kind of message.
 */
#include "panels/monitor/KM_Filter_Options.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"

// Each row gives a distinct bit, its label and its icon layer, so a filter value is an OR of bits.
// Note On and Note Off share one icon, as do After Touch and Channel Pressure.
const std::array<KM_Filter_Options::Box, KM_Filter_Options::kBoxes> KM_Filter_Options::kBoxTable{{
    {0x001, "Active Sensing", "SENSE"},
    {0x002, "MIDI Clock", "CLOCK"},
    {0x004, "Note Off", "NT"},
    {0x008, "Control Change", "CC"},
    {0x010, "Program Change", "PC"},
    {0x020, "After Touch", "AT"},
    {0x040, "Channel Pressure", "AT"},
    {0x080, "Pitch Bend", "PB"},
    {0x100, "Note On", "NT"},
    {0x200, "System Exclusive", "SYSEX"},
    {0x400, "System Realtime", "REAL"},
}};

namespace {

constexpr CColor kWhite{255, 255, 255, 255};
constexpr int kFontSize = 9;
constexpr float kIconScale = 1;
constexpr KM_MIDI_Monitor_Filter kControlChange = 0x008;
// The title row, then one row per box.
constexpr int kRows = KM_Filter_Options::kBoxes + 1;

}  // namespace

// Returns 0 for types not listed; no box has mask 0, so getBox then finds nothing.
KM_MIDI_Monitor_Filter monitorFilterMask(const MIDIEvent& event)
{
    switch (event.type) {
    case 0xFE:
        return 0x001;
    case 0xF8:
        return 0x002;
    case 0x80:
        return 0x004;
    case 0x90:
        // A Note On with value2 of 0 counts as Note Off: 0x90 with value2 0 gives 0x004, not
        // 0x100.
        return event.value2 == 0 ? 0x004 : 0x100;
    case 0xB0:
        return 0x008;
    case 0xC0:
        return 0x010;
    case 0xA0:
        return 0x020;
    case 0xD0:
        return 0x040;
    case 0xE0:
        return 0x080;
    case 0xF0:
        return 0x200;
    case 0xFA:
    case 0xFB:
    case 0xFC:
    case 0xFF:
        return 0x400;
    default:
        return 0;
    }
}

KM_Filter_Options::KM_Filter_Options(const CRect& rect, float scale, IControlListener* panelListener,
                                     SVGPathView* catalogue, KMTipMan* tips, KM_Help_View*)
    : KMContainer(rect, scale, panelListener, tips), artwork(catalogue)
{
    setBackgroundColor(cb(kBlackCColor, kWhite, 0.15));
}

void KM_Filter_Options::addChildren()
{
    const float s = static_cast<float>(effectiveScale);
    const CRect inner = getSmallerRect(CRect(0, 0, getWidth(), getHeight()), 0.98, 0.95, kAnchorCentre);
    // Divides the inner height evenly over the rows: with 11 boxes that is 12 rows, so 240 px
    // gives 20 px each.
    const double rowH = inner.getHeight() / kRows;
    const auto row = [&](int r) {
        return CRect(inner.left, inner.top + r * rowH, inner.right, inner.top + (r + 1) * rowH);
    };

    title = new KMTextLabel(row(0), "Messages to filter", kFontSize, s, true, kWhite);
    title->setBackColor(alpha(kWhite, 0.1));
    title->setFrameColor(alpha(kWhite, 0));
    addView(title);

    for (int i = 0; i < kBoxes; ++i) {
        const Box& box = kBoxTable[static_cast<std::size_t>(i)];
        const CRect cell = getSmallerPx(row(i + 1), 2 * s, 2 * s, kAnchorCentre);
        // The tag is the box's mask, which valueChanged reads back to know which bit to change.
        auto* check = new KMSVG_OptionCheckBox(cell, this, static_cast<long>(box.mask), box.text,
                                               artwork ? &artwork->get<SVG_MIDI_MODES>() : nullptr, s,
                                               tipManager, box.text, nullptr, nullptr, kIconScale);
        check->setLayerId(box.iconLayer);
        check->setFontSize(kFontSize);
        if (box.mask == kControlChange)
            check->setOverlayColor(kWhite);
        boxes[static_cast<std::size_t>(i)] = check;
        addView(check);
    }
    // Runs after every box exists; setFilter skips null boxes, so a call before addChildren ticks
    // nothing.
    setFilter(static_cast<KM_MIDI_Monitor_Filter>(qxuf.monitorFilter));
}

void KM_Filter_Options::zeroPointers()
{
    title = nullptr;
    boxes.fill(nullptr);
}

KMSVG_OptionCheckBox* KM_Filter_Options::getBox(KM_MIDI_Monitor_Filter mask) const
{
    for (std::size_t i = 0; i < kBoxes; ++i)
        if (kBoxTable[i].mask == mask)
            return boxes[i];
    return nullptr;
}

void KM_Filter_Options::setFilter(KM_MIDI_Monitor_Filter filter)
{
    for (std::size_t i = 0; i < kBoxes; ++i)
        if (boxes[i])
            boxes[i]->setValue(filter & kBoxTable[i].mask ? 1.0f : 0.0f);
}

void KM_Filter_Options::processActivity(const MIDIEvent& event)
{
    if (KMSVG_OptionCheckBox* box = getBox(monitorFilterMask(event)))
        box->restartFade();
}

void KM_Filter_Options::valueChanged(CControl* control)
{
    const auto mask = static_cast<KM_MIDI_Monitor_Filter>(control->getTag());
    // Ignores controls whose tag is not one of the table's masks.
    if (!getBox(mask))
        return;
    // Only this box's bit changes; the other bits of the filter stay as they were.
    if (control->getValue() > 0.5f)
        qxuf.monitorFilter = static_cast<int>(static_cast<KM_MIDI_Monitor_Filter>(qxuf.monitorFilter) | mask);
    else
        qxuf.monitorFilter =
            static_cast<int>(static_cast<KM_MIDI_Monitor_Filter>(qxuf.monitorFilter) & ~mask);
}
