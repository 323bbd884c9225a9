#pragma once
// The monitor's list: the last 1,000 messages the device reported, in a fixed ring, 15 rows at a
// time, oldest at the top.
//
// Scrolling. The first visible row counts from the oldest stored event. With auto-scroll on
// (at start, and again through Clear or the Scroll button) each new event scrolls the list so
// that the newest is the last row. Any press, drag or wheel in the list switches auto-scroll off
// and sets the page's Scroll button off. Dragging the thumb places the view by the pointer;
// dragging elsewhere moves one row per row height (upward shows later events). The first visible
// row stays within 0 … stored − 15 whatever the mouse does.
//
// Drawing. A row shows kind, channel, the two values, where the message came from and where the
// device sent it (icons of the catalogue), and what the device did to it. The newest row stays
// highlighted until 100 ms after the last arrival. With 16 or more events stored a scroll
// indicator with its thumb runs down the right 5 %. Adding an event never allocates: a burst
// marks the list dirty and the next redraw pass draws it once.

#include "device/protocol/DeviceRecords.h"
#include "kit/CVSTGUITimer.h"
#include "kit/ObjectRef.h"
#include "widgets/KMMixins.h"
#include "widgets/KMView.h"

#include <array>
#include <cstddef>

class CControl;
class KMPathContainer;
class SVGPathView;

class KM_MIDI_MonitorView : public KMView, public KMFontExt
{
public:
    static constexpr int kCapacity = 1000;
    static constexpr int kRows = 15;
    static constexpr std::uint32_t kHighlightMs = 100;
    static constexpr std::size_t kTextSize = 64;

    // `scrollButton` is the page's Scroll button, set off when the user scrolls; may be null.
    KM_MIDI_MonitorView(const CRect& rect, float scale, CControl* scrollButton, SVGPathView* artwork);
    ~KM_MIDI_MonitorView() override;

    void addData(const MIDIEvent& event);
    // Empties the list and turns auto-scroll on.
    void clear();
    void setAutoScroll(bool on) { autoScroll = on; }
    bool getAutoScroll() const { return autoScroll; }

    int stored() const { return count; }
    int getFirstVisible() const { return firstVisible; }
    // Places the first visible row (kept within the stored events) without a report; auto-scroll
    // stays as it is.
    void showFromRow(int row) { scrollTo(row); }
    // The event stored `n`-th, 0 the oldest still kept.
    const MIDIEvent& storedEvent(int n) const;
    // The stored number row `row` shows, or -1 for an empty row.
    int rowEvent(int row) const;
    bool isNewestHighlighted() const { return highlightNewest; }
    // The scroll thumb in the parent's coordinates; empty while 15 or fewer events are stored.
    CRect thumbRect() const;
    bool isOverThumb() const { return overThumb; }

    // "Note On (Note Off)", "SRT - Clock", …; empty for a kind without a name.
    static void getTypeString(const MIDIEvent& event, char* text, std::size_t size);
    // What the device did ("Duplicated Transformed "), or a SysEx size ("25 bytes").
    static void getComment(const MIDIEvent& event, char* text, std::size_t size);
    // The row colour of the event's source.
    static CColor getItemColor(const MIDIEvent& event);
    // Channel, V1 and V2 as the columns show them ("ALL", "---").
    static void getChannelText(const MIDIEvent& event, char* text, std::size_t size);
    static void getValue1Text(const MIDIEvent& event, char* text, std::size_t size);
    static void getValue2Text(const MIDIEvent& event, char* text, std::size_t size);

    void drawItem(CDrawContext* context, const MIDIEvent& event, CRect row, bool highlight);
    void restartTimer();

    // ---- Kit ----

    void setupFont() override;
    void drawView(CDrawContext* context, CRect rect) override;
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

private:
    int lastFirstVisible() const { return count > kRows ? count - kRows : 0; }
    void scrollTo(int row);
    void userScrolled();
    void drawSource(CDrawContext* context, const MIDIEvent& event, CRect column, CColor icon);
    void drawDestinations(CDrawContext* context, const MIDIEvent& event, CRect column, CColor icon);
    void drawScrollIndicator(CDrawContext* context);
    // Draws a catalogue drawing in one colour.
    void drawIcon(CDrawContext* context, KMPathContainer& drawing, CRect box, CColor colour);

    std::array<MIDIEvent, kCapacity> ring{};
    int count = 0;
    int writePos = 0;
    int firstVisible = 0;
    bool changed = false;
    bool highlightNewest = false;
    bool autoScroll = true;
    bool dragging = false;
    bool overThumb = false;
    CPoint dragStart;
    int dragStartFirst = 0;
    ObjectRef<CVSTGUITimer> highlightTimer;
    CControl* scrollButton;
    SVGPathView* artwork;
};
