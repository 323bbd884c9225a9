#pragma once
// The MIDI monitor page: the messages the current device reports while the page is open, with
// their kind, channel, values, source, destinations and what the device did to them.
//
// The editor hands over every event of report 0x99 in order (addEvent). System Exclusive comes in
// pieces: a first piece starts a running byte count, middle pieces add to it and the last piece
// shows one row with the total; a whole message shows at once. Any other kind flashes its box of
// the filter panel (when open) and, while Filter MIDI is on and the kind is hidden in
// qxuf.monitorFilter, flashes the Filter MIDI button and is dropped. System Exclusive obeys its
// filter box as well, judged once per message when its last piece arrives.
//
// Controls: Clear ('clr') empties the list and turns auto-scroll on; Scroll ('flw') follows the
// newest events; Filter MIDI ('flt') switches filtering, kept in qxuf.filterMIDI; Configure
// Filter ('cf') opens and closes the "Messages to filter" panel over the left quarter of the
// list. The page is opaque and takes every press, move and wheel over it, so nothing of the input
// page under it shows or reacts. The list, the panel and the running SysEx total go with the page.

#include "device/protocol/DeviceRecords.h"
#include "kit/IControlListener.h"
#include "widgets/KMContainer.h"

#include <array>
#include <vector>

class KMNewTextButton;
class KMSVG_Button;
class KMTextLabel2;
class KM_Filter_Options;
class KM_Help_View;
class KM_MIDI_MonitorView;
class SVGPathView;

class KM_MIDI_Monitor : public KMContainer, public IControlListener
{
public:
    static constexpr int kHeaders = 6;

    KM_MIDI_Monitor(const CRect& rect, float scale, IControlListener* listener, SVGPathView* artwork,
                    KMTipMan* tipManager, KM_Help_View* helpView);

    void addEvent(const MIDIEvent& event);

    // The lines shown and where the list stands, for a page built anew at another size to show
    // them again (showLines), the events as stored, oldest first.
    struct Lines
    {
        std::vector<MIDIEvent> events;
        int firstVisible = 0;
        bool autoScroll = true;
        int sysExBytes = 0;
    };
    Lines getLines() const;
    // On a page whose children are built: the lines again, the list and the Scroll button as they
    // were; nothing is filtered a second time.
    void showLines(const Lines& lines);
    // On a page whose children are built: the filter panel open and its button lit, as a click on
    // Configure Filter leaves them.
    void openFilterPanel();
    // Whether the event's kind is hidden by qxuf.monitorFilter.
    bool shouldFilter(const MIDIEvent& event) const;

    void addChildren() override;
    void zeroPointers() override;
    void setupManualPages() override;
    void valueChanged(CControl* control) override;

    // The page covers what lies under it.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    KM_MIDI_MonitorView* getList() const { return list; }
    KM_Filter_Options* getFilterPanel() const { return filterPanel; }
    KMNewTextButton* getClearButton() const { return clearButton; }
    KMNewTextButton* getScrollButton() const { return scrollButton; }
    KMSVG_Button* getFilterButton() const { return filterButton; }
    KMSVG_Button* getConfigureButton() const { return configureButton; }
    KMTextLabel2* getHeader(int i) const
    {
        return i >= 0 && i < kHeaders ? headers[static_cast<std::size_t>(i)] : nullptr;
    }

private:
    // Shows the event unless the filter hides it.
    void show(const MIDIEvent& event);
    void showFilterPanel(bool show);

    SVGPathView* artwork;
    std::array<KMTextLabel2*, kHeaders> headers{};
    KMNewTextButton* clearButton = nullptr;
    KMNewTextButton* scrollButton = nullptr;
    KMSVG_Button* filterButton = nullptr;
    KMSVG_Button* configureButton = nullptr;
    KM_MIDI_MonitorView* list = nullptr;
    KM_Filter_Options* filterPanel = nullptr;
    CRect listArea;
    int sysExBytes = 0;
};
