#pragma once
// The monitor's "Messages to filter" panel: eleven check boxes, one per kind of message, each
// hiding that kind from the list while ticked and the page's Filter MIDI button is on. The
// boxes edit qxuf.monitorFilter (one bit per kind, the box's tag being its mask), which outlives
// the panel and the page. A box flashes whenever a message of its kind arrives.
//
// monitorFilterMask() is the one place that says which bit a message belongs to: Note On with
// velocity 0 counts as Note Off; kinds without a box (invalid, NRPN, the rarer system messages)
// belong to none and are never hidden.

#include "device/protocol/DeviceRecords.h"
#include "kit/IControlListener.h"
#include "widgets/KMContainer.h"

#include <array>
#include <cstdint>

class KMSVG_OptionCheckBox;
class KMTextLabel;
class KM_Help_View;
class SVGPathView;

using KM_MIDI_Monitor_Filter = std::uint32_t;

// The filter bit of the event's kind; 0 for kinds that are never hidden.
KM_MIDI_Monitor_Filter monitorFilterMask(const MIDIEvent& event);

class KM_Filter_Options : public KMContainer, public IControlListener
{
public:
    static constexpr int kBoxes = 11;

    struct Box
    {
        KM_MIDI_Monitor_Filter mask;
        const char* text;
        const char* iconLayer;
    };
    // Top to bottom.
    static const std::array<Box, kBoxes> kBoxTable;

    KM_Filter_Options(const CRect& rect, float scale, IControlListener* listener, SVGPathView* artwork,
                      KMTipMan* tipManager, KM_Help_View* helpView);

    void addChildren() override;
    void zeroPointers() override;
    void valueChanged(CControl* control) override;

    // Ticks each box whose bit is set.
    void setFilter(KM_MIDI_Monitor_Filter filter);
    // Flashes the box of the event's kind.
    void processActivity(const MIDIEvent& event);

    KMSVG_OptionCheckBox* getBox(KM_MIDI_Monitor_Filter mask) const;

private:
    SVGPathView* artwork;
    KMTextLabel* title = nullptr;
    std::array<KMSVG_OptionCheckBox*, kBoxes> boxes{};
};
