#pragma once
// The message filter of one MIDI port: ten check boxes, one per kind of message, each dropping
// that kind at the port when ticked. A tick or untick goes to the device at once (command 122,
// index the port, sub-index the kind's bit), updates the port's mask and is handed on to the
// listener (the routing matrix, which keeps the masks of every port).
//
// Ports: 0 USB MIDI in, 1 USB MIDI out, 2 DIN MIDI in, 3 DIN MIDI out. A box's control tag is its
// bit in the mask; bits without a box (4-7, 13, 15 and up) are never changed by the boxes.

#include "kit/IControlListener.h"
#include "widgets/KMContainer.h"

#include <array>
#include <cstdint>

class KMSVG_OptionCheckBox;
class KMTextLabel;
class SVGPathView;

class KM_Routing_Filter : public KMContainer, public IControlListener
{
public:
    static constexpr int kBoxes = 10;
    static constexpr int kColumns = 3;

    struct Box
    {
        int bit;
        const char* text;
        const char* iconLayer;
    };
    // In reading order, three to a row.
    static const std::array<Box, kBoxes> kBoxTable;

    KM_Routing_Filter(const CRect& rect, float scale, IControlListener* listener, SVGPathView* artwork,
                      KMTipMan* tipManager);

    void addChildren() override;
    void zeroPointers() override;
    void valueChanged(CControl* control) override;

    // Ticks every box whose bit is set in the mask, and keeps the mask.
    void updateFilter(uint32_t newMask);
    // "<port name> - Messages to filter".
    void setTitle(const char* portName);
    const char* getTitle() const { return title; }

    KMSVG_OptionCheckBox* getBox(int bit) const;

    int port = 0;
    uint32_t mask = 0;

private:
    SVGPathView* artwork;
    KMTextLabel* titleLabel = nullptr;
    std::array<KMSVG_OptionCheckBox*, kBoxes> boxes{};
    char title[64] = "Messages to filter";
};
