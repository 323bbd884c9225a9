/*
 * Stores device events in a fixed ring of 1,000 and draws 15 at a time as rows. Each row holds
 * text columns, source and destination icons and a highlight on the newest row, and a scroll
 * indicator runs down the right edge. addData writes the ring and, with auto-scroll on, moves
 * firstVisible so that the newest event is the last row. storedEvent maps an age index back to a
 * ring slot, and rowEvent maps a screen row to that index. drawView starts the highlight timer
 * after new data and notify clears the highlight when the timer fires. Presses, drags and the
 * wheel all go through scrollTo, which clamps, and userScrolled, which switches auto-scroll and
 * the page's Scroll button off.
 */
#include "panels/monitor/KM_MIDI_MonitorView.h"

#include "artwork/drawings/SVGPathView.h"
#include "kit/CControl.h"
#include "kit/CDrawContext.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kFontSize = 10;
// Width of the scroll track as a fraction of the view width; the thumb is a square with that side.
constexpr double kTrackWidth = 0.05;
// Each row's background fills 96 % of its height, leaving a thin gap between rows.
constexpr double kRowFill = 0.96;
// The thumb's dot is drawn at 70 % of the thumb square.
constexpr double kThumbMark = 0.7;

// One column: its span as fractions of the row width and how its text is aligned.
struct Column
{
    double from;
    double to;
    CHoriTxtAlign align;
};
// Spans are fractions of the row width; on a 500-pixel row starting at 0 the V1 column runs from
// 184 to 224.
constexpr Column kTypeColumn{0.012, 0.300, kLeftText};
constexpr Column kChannelColumn{0.288, 0.368, kCenterText};
constexpr Column kValue1Column{0.368, 0.448, kCenterText};
constexpr Column kValue2Column{0.448, 0.528, kCenterText};
constexpr Column kInColumn{0.568, 0.638, kCenterText};
constexpr Column kOutColumn{0.638, 0.708, kCenterText};
constexpr Column kCommentColumn{0.75, 1.0, kLeftText};

// Source numbers that have an icon of their own, and the route bits that mark where the device
// sent the message.
constexpr int kUsbSource = 10;
constexpr int kDinSource = 11;
constexpr int kUsbHostSource = 15;
constexpr std::uint8_t kSentToUsb = 0x10;
constexpr std::uint8_t kSentToDin = 0x20;
constexpr std::uint8_t kSentToUsbHost = 0x40;

CRect span(const CRect& row, const Column& c)
{
    const double w = row.getWidth();
    return CRect(row.left + c.from * w, row.top, row.left + c.to * w, row.bottom);
}

bool oneOf(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Kinds that carry no value of their own.
bool isBareSystemMessage(int kind)
{
    // These kinds show "---" in both value columns; System Exclusive shows its size in the comment
    // column instead.
    return oneOf(kind, {0xF0, 0xF8, 0xFA, 0xFB, 0xFC, 0xFE});
}

const char* typeName(const MIDIEvent& e)
{
    const int v2 = e.value2;
    switch (e.type) {
    case 0x00:
        return "Invalid Type";
    case 0x80:
        return "Note Off";
    case 0x90:
        // A Note On with velocity 0 is named as a Note Off.
        return v2 == 0 ? "Note On (Note Off)" : "Note On";
    case 0xA0:
        return "Poly Aftertouch";
    case 0xB0:
        // Bit 15 of value2 marks a 14-bit controller value.
        return v2 & 0x8000 ? "Control Change (14 bit)" : "Control Change";
    case 0xC0:
        return "Program Change";
    case 0xD0:
        return "Channel Aftertouch";
    case 0xE0:
        return "Pitch Bend";
    case 0xF0:
        return "System Exclusive";
    case 0xF1:
        return "Tempo";
    case 0xF2:
        return "Song Position";
    case 0xF3:
        return "Song Select";
    case 0xF6:
        return "Tune Request";
    case 0xF8:
        return "SRT - Clock";
    case 0xFA:
        return "SRT - Start";
    case 0xFB:
        return "SRT - Continue";
    case 0xFC:
        return "SRT - Stop";
    case 0xFD:
        return "NRPN";
    case 0xFE:
        return "Active Sensing";
    case 0xFF:
        return "System Reset";
    default:
        return "";
    }
}

}  // namespace

KM_MIDI_MonitorView::KM_MIDI_MonitorView(const CRect& rect, float scale, CControl* scroll,
                                         SVGPathView* catalogue)
    : KMView(rect, scale), scrollButton(scroll), artwork(catalogue)
{
    setFontName("Arial");
    fontSize = kFontSize;
    scaleSource = &effectiveScale;
}

KM_MIDI_MonitorView::~KM_MIDI_MonitorView()
{
    // The timer was created with this view as its target, so it is stopped before the view goes.
    if (highlightTimer)
        highlightTimer->stop();
}

void KM_MIDI_MonitorView::addData(const MIDIEvent& event)
{
    // count stops at 1,000; once the ring is full, writePos marks the oldest event, which the next
    // write overwrites.
    count = std::min(count + 1, kCapacity);
    ring[static_cast<std::size_t>(writePos)] = event;
    writePos = (writePos + 1) % kCapacity;
    // With 40 events stored, firstVisible becomes 25 and the rows show events 25 to 39.
    if (autoScroll && count > kRows)
        firstVisible = count - kRows;
    // changed makes the next draw restart the highlight timer once for the whole burst rather than
    // once per event.
    changed = true;
    highlightNewest = true;
    setDirty(true);
}

void KM_MIDI_MonitorView::clear()
{
    // Only the counters are reset; the ring's slots are left as they are and are overwritten
    // later.
    count = 0;
    writePos = 0;
    firstVisible = 0;
    autoScroll = true;
    setDirty(true);
}

const MIDIEvent& KM_MIDI_MonitorView::storedEvent(int n) const
{
    // The oldest stored event sits count slots behind writePos. With the ring full and writePos 3,
    // n = 0 gives 3 − 1000 = −997, wrapped to slot 3; n = 999 gives slot 2.
    int pos = writePos - count + n;
    if (pos < 0)
        pos += kCapacity;
    return ring[static_cast<std::size_t>(pos)];
}

int KM_MIDI_MonitorView::rowEvent(int row) const
{
    const int n = firstVisible + row;
    // Rows past the last stored event give -1, which ends the drawing loop.
    return row >= 0 && row < kRows && n < count ? n : -1;
}

CRect KM_MIDI_MonitorView::thumbRect() const
{
    // With 15 or fewer events nothing scrolls, so the thumb rect is empty.
    if (count <= kRows)
        return {};
    const CRect v = getViewSize();
    const double side = v.getWidth() * kTrackWidth;
    // The thumb travels over the height less its own side; with 115 stored and firstVisible 50 it
    // sits halfway, (height − side) × 0.5 below the top.
    const double top = v.top + double(firstVisible) / (count - kRows) * (v.getHeight() - side);
    return CRect(v.right - side, top, v.right, top + side);
}

void KM_MIDI_MonitorView::getTypeString(const MIDIEvent& event, char* text, std::size_t size)
{
    // Passing the name through "%s" keeps it from being read as a format.
    std::snprintf(text, size, "%s", typeName(event));
}

void KM_MIDI_MonitorView::getComment(const MIDIEvent& event, char* text, std::size_t size)
{
    if (event.type == 0xF0) {
        const int bytes = event.value1;
        // A one-byte message is written in the singular.
        if (bytes == 1)
            std::snprintf(text, size, "1 byte");
        else
            std::snprintf(text, size, "%d bytes", bytes);
        return;
    }
    // Each flag adds its word with a trailing space, so several can appear together.
    std::snprintf(text, size, "%s%s%s%s", event.flags & MIDIEvent::Duplicated ? "Duplicated " : "",
                  event.flags & MIDIEvent::Transformed ? "Transformed " : "",
                  event.flags & MIDIEvent::Deleted ? "Deleted " : "",
                  event.flags & MIDIEvent::Filtered ? "Filtered " : "");
}

CColor KM_MIDI_MonitorView::getItemColor(const MIDIEvent& event)
{
    // Sources 12–13 share a colour, as do 14–15; any unlisted source is grey.
    switch (event.source()) {
    case kUsbSource:
        return cb(kRedCColor, CColor(255, 255, 0, 255), 0.5);
    case kDinSource:
        return cb(kRedCColor, kBlueCColor, 0.5);
    case 12:
    case 13:
        return cb(kBlueCColor, kWhiteCColor, 0.5);
    case 14:
    case kUsbHostSource:
        return cb(kGreenCColor, kWhiteCColor, 0.5);
    default:
        return kGreyCColor;
    }
}

void KM_MIDI_MonitorView::getChannelText(const MIDIEvent& event, char* text, std::size_t size)
{
    // System kinds have no channel and show "---"; channel numbers above 16 show "ALL".
    if (oneOf(event.type, {0xF0, 0xF1, 0xF2, 0xF3, 0xF6, 0xF8, 0xFA, 0xFB, 0xFC, 0xFE, 0xFF}))
        std::snprintf(text, size, "---");
    else if (event.channel > 16)
        std::snprintf(text, size, "ALL");
    else
        std::snprintf(text, size, "%d", event.channel);
}

void KM_MIDI_MonitorView::getValue1Text(const MIDIEvent& event, char* text, std::size_t size)
{
    if (isBareSystemMessage(event.type)) {
        std::snprintf(text, size, "---");
        return;
    }
    int v1 = event.value1;
    // For these channel kinds only the low 7 bits of value1 are shown.
    if (oneOf(event.type, {0x80, 0x90, 0xA0, 0xB0}))
        v1 &= 0x7F;
    std::snprintf(text, size, "%d", v1);
}

void KM_MIDI_MonitorView::getValue2Text(const MIDIEvent& event, char* text, std::size_t size)
{
    // Program Change has no second value. Other kinds show the low 14 bits, which drops the 14-bit
    // flag of Control Change; 0x8005 prints 5.
    if (event.type == 0xC0 || isBareSystemMessage(event.type))
        std::snprintf(text, size, "---");
    else
        std::snprintf(text, size, "%d", event.value2 & 0x3FFF);
}

void KM_MIDI_MonitorView::setupFont()
{
    KMFontExt::setupFont();
}

void KM_MIDI_MonitorView::restartTimer()
{
    if (!highlightTimer)
        highlightTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kHighlightMs));
    // Stopping before starting restarts the 100 ms countdown from now, so the highlight lasts
    // until 100 ms after the last redraw that followed new data.
    highlightTimer->stop();
    highlightTimer->start();
}

CMessageResult KM_MIDI_MonitorView::notify(CBaseObject* sender, IdStringPtr message)
{
    // Notifications from anything but the highlight timer go to the base class.
    if (!highlightTimer || sender != highlightTimer.get())
        return CView::notify(sender, message);
    // On firing, the timer stops, the highlight is cleared and a redraw is requested.
    highlightTimer->stop();
    highlightNewest = false;
    setDirty(true);
    return kMessageNotified;
}

void KM_MIDI_MonitorView::drawView(CDrawContext* context, CRect rect)
{
    // The timer is restarted here rather than in addData, so a burst of events between redraws
    // costs a single restart.
    if (changed) {
        changed = false;
        restartTimer();
    }
    context->setFillColor(cb(kBlackCColor, kWhiteCColor, 0.3));
    context->drawRect(rect, kDrawFilled);
    if (getFont())
        context->setFont(getFont());
    // The 15 rows share the drawn rect equally, whether or not they hold events.
    const double rowHeight = rect.getHeight() / kRows;
    for (int r = 0; r < kRows; ++r) {
        const int n = rowEvent(r);
        if (n < 0)
            break;
        const CRect row(rect.left, rect.top + r * rowHeight, rect.right, rect.top + (r + 1) * rowHeight);
        // Only the newest stored event is highlighted, and only while it is on screen.
        drawItem(context, storedEvent(n), row, highlightNewest && n == count - 1);
    }
    if (count > kRows)
        drawScrollIndicator(context);
}

void KM_MIDI_MonitorView::drawItem(CDrawContext* context, const MIDIEvent& event, CRect row, bool highlight)
{
    const CRect r = getSmallerRect(row, 1.0, kRowFill, kAnchorCentre);
    const CColor source = alpha(getItemColor(event), 0.1);
    // A highlighted row blends the source colour 40 % toward white and is drawn more opaque.
    context->setFillColor(alpha(cb(source, kWhiteCColor, highlight ? 0.4 : 0.0), highlight ? 0.6 : 0.5));
    context->drawRect(r, kDrawFilled);

    const CColor textColour = cb(kWhiteCColor, kGreyCColor, 0.5);
    // Icons are drawn at half opacity while the view is inactive.
    const CColor iconColour = alpha(cb(kWhiteCColor, kBlackCColor, 0.2), isActive() ? 1.0 : 0.5);
    context->setFontColor(textColour);
    char text[kTextSize];
    // Each text column formats into the same buffer and draws it within its span; the text colour
    // is set again before the comment column.
    const auto column = [&](const Column& c, void (*format)(const MIDIEvent&, char*, std::size_t)) {
        format(event, text, sizeof text);
        context->drawString(text, span(r, c), c.align);
    };
    column(kTypeColumn, getTypeString);
    column(kChannelColumn, getChannelText);
    column(kValue1Column, getValue1Text);
    column(kValue2Column, getValue2Text);
    drawSource(context, event, span(r, kInColumn), iconColour);
    drawDestinations(context, event, span(r, kOutColumn), iconColour);
    context->setFontColor(textColour);
    column(kCommentColumn, getComment);
}

void KM_MIDI_MonitorView::drawSource(CDrawContext* context, const MIDIEvent& event, CRect column, CColor icon)
{
    const int source = event.source();
    // Sources 10, 11 and 15 draw their port icon when a catalogue is present; without one they
    // reach the text branch below, which writes nothing for them.
    if (artwork && source == kUsbSource) {
        drawIcon(context, artwork->get<SVG_USB_B_PORT>(), getSmallerRect(column, 1.0, 0.6, kAnchorCentre),
                 icon);
        return;
    }
    if (artwork && source == kDinSource) {
        drawIcon(context, artwork->get<SVG_MIDI_PORT>(), getSmallerRect(column, 1.0, 0.6, kAnchorCentre),
                 icon);
        return;
    }
    if (artwork && source == kUsbHostSource) {
        drawIcon(context, artwork->get<SVG_USB_PORT>(), getSmallerRect(column, 1.0, 0.3, kAnchorCentre),
                 icon);
        return;
    }
    char text[8] = "";
    // Sources below 10 are shown one-based, so 0 prints "1"; 12 and 13 print "P1" and "P2", 14
    // prints "!", and any other source leaves the cell blank.
    if (source < kUsbSource)
        std::snprintf(text, sizeof text, "%d", source + 1);
    else if (source == 12 || source == 13)
        std::snprintf(text, sizeof text, "P%d", source - 11);
    else if (source == 14)
        std::snprintf(text, sizeof text, "!");
    context->drawString(text, column, kCenterText);
}

void KM_MIDI_MonitorView::drawDestinations(CDrawContext* context, const MIDIEvent& event, CRect column,
                                           CColor icon)
{
    // Without a catalogue no destinations are drawn.
    if (!artwork)
        return;
    // The box starts centred in the column and moves one width right after each drawn icon, so the
    // sent destinations pack together in the order USB, DIN, USB host, with no gaps for the ones
    // not sent.
    CRect box = getShapedRect(column, 1.2, kAnchorCentre);
    const double step = box.getWidth();
    const auto place = [&](bool sent, KMPathContainer& drawing, double size) {
        if (!sent)
            return;
        drawIcon(context, drawing, getSmallerRect(box, size, size, kAnchorCentre), icon);
        box.offset(step, 0);
    };
    place(event.route & kSentToUsb, artwork->get<SVG_USB_B_PORT>(), 0.5);
    place(event.route & kSentToDin, artwork->get<SVG_MIDI_PORT>(), 0.6);
    place(event.route & kSentToUsbHost, artwork->get<SVG_USB_PORT>(), 0.6);
}

void KM_MIDI_MonitorView::drawIcon(CDrawContext* context, KMPathContainer& drawing, CRect box, CColor colour)
{
    drawing.draw(context, box, KMPathContainer::kAlignCentre, colour, false, KMPathContainer::kOneColour);
}

void KM_MIDI_MonitorView::drawScrollIndicator(CDrawContext* context)
{
    const CRect v = getViewSize();
    // The track is the right 5 % of the view; its line runs from 2.5 % to 97.5 % of its height.
    const CRect track(v.right - v.getWidth() * kTrackWidth, v.top, v.right, v.bottom);
    context->setFrameColor(kBlackCColor);
    context->setLineWidth(effectiveScale);
    const double x = track.getCenter().x;
    context->drawLine(CPoint(x, track.top + 0.025 * track.getHeight()),
                      CPoint(x, track.top + 0.975 * track.getHeight()));
    context->setFillColor(kGreyCColor);
    context->drawEllipse(getSmallerRect(thumbRect(), kThumbMark, kThumbMark, kAnchorCentre), kDrawFilled);
}

// ---- Mouse ----

void KM_MIDI_MonitorView::scrollTo(int row)
{
    // The row is clamped to 0 … stored − 15, or to 0 with 15 or fewer events; an unchanged
    // position skips the redraw.
    const int clamped = std::max(0, std::min(row, lastFirstVisible()));
    if (clamped == firstVisible)
        return;
    firstVisible = clamped;
    setDirty(true);
}

void KM_MIDI_MonitorView::userScrolled()
{
    // Once the user scrolls, new events stop moving the list until Scroll or Clear turns
    // auto-scroll back on.
    autoScroll = false;
    // The button is changed and redrawn only when it was on.
    if (scrollButton && scrollButton->getValue() != 0) {
        scrollButton->setValue(0);
        scrollButton->invalid();
    }
}

CMouseEventResult KM_MIDI_MonitorView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // A right-click handed over to help ends here without starting a drag.
    if (handOffRightClickToHelp(where, buttons))
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    // Called while dragging is still false, this only records whether the press is on the thumb,
    // which decides how the drag below behaves.
    onMouseMoved(where, 0);
    dragStart = where;
    dragStartFirst = firstVisible;
    dragging = true;
    userScrolled();
    return kMouseEventHandled;
}

CMouseEventResult KM_MIDI_MonitorView::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!dragging) {
        overThumb = count > kRows && thumbRect().pointInside(where);
        return kMouseEventHandled;
    }
    const CRect v = getViewSize();
    if (overThumb) {
        const double travel = v.getHeight() - thumbRect().getHeight();
        // Dragging the thumb maps the pointer's height over the track to a position: with 115
        // stored and the pointer a quarter of the way down, 100 × 0.25 + 0.5 gives row 25.
        const double fraction = std::clamp(travel > 0 ? (where.y - v.top) / travel : 0.0, 0.0, 1.0);
        scrollTo(static_cast<int>((count - kRows) * fraction + 0.5));
        return kMouseEventHandled;
    }
    // Elsewhere, each row height moved upward shows one later row: with 20-pixel rows and a start
    // at 10, a move of 45 pixels up gives 45 / 20 + 10 = 12.25, so row 12.
    const int moved = static_cast<int>(dragStart.y - where.y);
    scrollTo(static_cast<int>(moved / (v.getHeight() / kRows) + dragStartFirst));
    return kMouseEventHandled;
}

CMouseEventResult KM_MIDI_MonitorView::onMouseUp(CPoint&, const CButtonState&)
{
    dragging = false;
    return kMouseEventHandled;
}

bool KM_MIDI_MonitorView::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                                  const CButtonState&)
{
    // The wheel distance moves the first row directly, a positive distance toward older events;
    // the cast drops any fraction, so 3 from row 10 gives row 7.
    scrollTo(static_cast<int>(firstVisible - distance));
    userScrolled();
    return true;
}
