// The MIDI monitor page and the MIDI activity strip, offscreen and driven by the mouse: the ring
// and its scrolling, what the filter hides, System Exclusive in pieces, the texts of a row, the
// filter panel, Clear, the newest-row highlight, and that the page covers what lies under it.

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/diagram/LEDView.h"
#include "panels/monitor/KM_Filter_Options.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/monitor/KM_MIDI_MonitorView.h"
#include "panels/monitor/MIDIActivity.h"
#include "tests/support/CoveredView.h"
#include "tests/support/MonitorEvents.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMButton.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/svg/KMSVG_Button.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qxtest {
namespace {

// Tests the MIDI monitor page and the MIDI activity strip in offscreen frames, resetting the
// shared state around each page test. The MonitorPage fixture builds a KM_MIDI_Monitor with a
// drawings view over it and a Listener for the editor, then feeds events through the page's
// addEvent. It reads back the list's ring, its first visible row and the event each row shows.
// Helpers turn fractions of a view into frame points so that wheel, drag and click land where a
// user's would. Filter tests set qxuf's monitorFilter and filterMIDI directly, and the row text
// tests call the view's static text functions with no page at all.
struct Listener : IControlListener
{
    void valueChanged(CControl* control) override { tags.push_back(control->getTag()); }
    std::vector<int32> tags;
};

MIDIEvent event(int kind, int channel = 1, int v1 = 0, int v2 = 0, int route = 0, int flags = 0)
{
    // Forwards to monitorEvent, so tests can leave the trailing fields at zero.
    return monitorEvent(kind, channel, v1, v2, route, flags);
}

// The editor's controls area at 1x.
constexpr double kPageWidth = 465;
constexpr double kPageHeight = 251;

class MonitorPage : public ::testing::Test
{
public:
    MonitorPage()
    {
        // Starts each test from the same filter and shared values, whatever earlier tests left
        // behind.
        resetSharedState();
        artwork = new SVGPathView(CRect(0, 0, 1, 1), 1);
        page =
            new KM_MIDI_Monitor(CRect(0, 0, kPageWidth, kPageHeight), 1, &editor, artwork, nullptr, nullptr);
        frame.frame().addView(page);
        // Over the page: in the window no page covers the catalogue, which builds as it draws, and
        // a view under an opaque page is not drawn.
        frame.frame().addView(artwork);
    }
    // Reset again so tests in other files do not inherit this page's filter.
    ~MonitorPage() override { resetSharedState(); }

    KM_MIDI_MonitorView& list() const { return *page->getList(); }
    // Events whose V1 counts from `from`, of a kind no filter hides.
    void addCounted(int n, int from = 0)
    {
        // V1 carries the counter, so each row identifies its event: addCounted(3, 10) adds 10, 11
        // and 12.
        for (int i = 0; i < n; ++i)
            page->addEvent(event(0xE0, 1, from + i));
    }
    // The V1 of the event each row shows, -1 for an empty row.
    std::vector<int> rowValues() const
    {
        // Goes through rowEvent, the stored index each row shows, so the result follows scrolling;
        // it always returns kRows entries.
        std::vector<int> values;
        for (int r = 0; r < KM_MIDI_MonitorView::kRows; ++r) {
            const int n = list().rowEvent(r);
            values.push_back(n < 0 ? -1 : int(list().storedEvent(n).value1));
        }
        return values;
    }
    CPoint inList(double fx, double fy) const { return getPointOnRectInFrame(list(), fx, fy); }
    // fx and fy are fractions of the view's rect in its parent's coordinates, converted through
    // the parent: (0.5, 0.9) is mid-width, nine tenths down.
    static CPoint getPointOnRectInFrame(const CView& view, double fx, double fy)
    {
        const CRect r = view.getViewSize();
        CPoint p(r.left + fx * r.getWidth(), r.top + fy * r.getHeight());
        view.getParentView()->localToFrame(p);
        return p;
    }
    void click(const CView* view)
    {
        ASSERT_NE(view, nullptr);
        frame.click(getPointOnRectInFrame(*view, 0.5, 0.5));
    }
    // The button counts as on above 0.5.
    bool scrollOn() const { return page->getScrollButton()->getValue() > 0.5f; }

    OffscreenFrame frame{kPageWidth, kPageHeight};
    SVGPathView* artwork = nullptr;
    KM_MIDI_Monitor* page = nullptr;
    Listener editor;
};

TEST_F(MonitorPage, TheRingKeepsTheLastThousandAndFollowsTheNewest)
{
    // With 40 events and 15 rows, the last page starts at 40 - 15 = 25.
    addCounted(40);
    EXPECT_EQ(list().getFirstVisible(), 25);
    EXPECT_EQ(rowValues().back(), 39) << "the last row is the newest";
    EXPECT_FALSE(list().thumbRect().isEmpty());

    // 961 more make 1001 events; the ring keeps kCapacity, so V1 0 is dropped, and the last page
    // starts at 1000 - 15 = 985.
    addCounted(961, 40);
    EXPECT_EQ(list().stored(), KM_MIDI_MonitorView::kCapacity);
    EXPECT_EQ(list().getFirstVisible(), 985);
    EXPECT_EQ(rowValues().back(), 1000);
    // Scrolled to the top, the first row is the second event ever received.
    frame.wheel(inList(0.5, 0.5), 5000);
    EXPECT_EQ(list().getFirstVisible(), 0);
    EXPECT_EQ(rowValues().front(), 1);
    EXPECT_FALSE(list().getAutoScroll());
    // The row index stays at 0, but the ring drops its oldest event, so the top row moves on from
    // V1 1 to V1 2.
    addCounted(1, 1001);
    EXPECT_EQ(list().getFirstVisible(), 0) << "auto-scroll is off";
    EXPECT_EQ(rowValues().front(), 2);
}

TEST_F(MonitorPage, FifteenOrFewerEventsNeverScrollAndShowNoThumb)
{
    for (int n : {0, 1, 15}) {
        SCOPED_TRACE(n);
        // Clear before each count, so n is the whole content.
        click(page->getClearButton());
        addCounted(n);
        EXPECT_TRUE(list().thumbRect().isEmpty());
        // A wheel step and a drag both try to move the list, and neither may when everything fits.
        frame.wheel(inList(0.5, 0.5), -3);
        frame.mouseDown(inList(0.5, 0.9));
        frame.mouseMove(inList(0.5, 0.1), kLButton);
        frame.mouseUp(inList(0.5, 0.1));
        EXPECT_EQ(list().getFirstVisible(), 0);
        RecordingDrawContext context;
        list().drawView(&context, list().getViewSize());
        // The thumb is drawn as an ellipse, so no ellipse call means no thumb.
        EXPECT_TRUE(context.callsOf("drawEllipse").empty());
    }
}

TEST_F(MonitorPage, WheelAndDragsStayWithinTheStoredEvents)
{
    addCounted(40);
    // 40 events leave first-visible within 0 to 25. Wheel steps move one row each, and negative
    // steps go toward later events. Dragging up by two rows and a pixel moves 5 to 7. The thumb at
    // half its travel gives half of 25, which the list shows as 13.
    const double rowHeight = list().getHeight() / KM_MIDI_MonitorView::kRows;
    struct Case
    {
        const char* what;
        int start;
        std::function<void(MonitorPage&)> act;
        int first;
    };
    const Case cases[] = {
        {"wheel down three rows", 10, [](MonitorPage& t) { t.frame.wheel(t.inList(0.4, 0.5), -3); }, 13},
        {"wheel up past the top", 2, [](MonitorPage& t) { t.frame.wheel(t.inList(0.4, 0.5), 7); }, 0},
        {"wheel down past the end", 20, [](MonitorPage& t) { t.frame.wheel(t.inList(0.4, 0.5), -30); }, 25},
        {"drag up two rows shows later events", 5,
         [rowHeight](MonitorPage& t) {
             const CPoint from = t.inList(0.4, 0.8);
             t.frame.mouseDown(from);
             t.frame.mouseMove(CPoint(from.x, from.y - 2 * rowHeight - 1), kLButton);
             t.frame.mouseUp(CPoint(from.x, from.y - 2 * rowHeight - 1));
         },
         7},
        {"drag down past the top", 3,
         [](MonitorPage& t) {
             t.frame.mouseDown(t.inList(0.4, 0.1));
             t.frame.mouseMove(t.inList(0.4, 0.95), kLButton);
             t.frame.mouseUp(t.inList(0.4, 0.95));
         },
         0},
        {"thumb to the bottom", 0,
         [](MonitorPage& t) {
             const CRect thumb = t.list().thumbRect();
             CPoint p = thumb.getCenter();
             t.list().getParentView()->localToFrame(p);
             t.frame.mouseMove(p);
             t.frame.mouseDown(p);
             t.frame.mouseMove(CPoint(p.x, p.y + 1000), kLButton);
             t.frame.mouseUp(CPoint(p.x, p.y + 1000));
         },
         25},
        {"thumb to the middle", 0,
         [](MonitorPage& t) {
             CPoint p = t.list().thumbRect().getCenter();
             t.list().getParentView()->localToFrame(p);
             const double travel = t.list().getHeight() - t.list().thumbRect().getHeight();
             t.frame.mouseMove(p);
             t.frame.mouseDown(p);
             t.frame.mouseMove(t.inList(0.5, 0) + CPoint(0, travel * 0.5), kLButton);
         },
         13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first wheels past the top, since 100 is more than the 25 available rows, and
        // then wheels down to its start.
        frame.wheel(inList(0.4, 0.5), 100);
        frame.wheel(inList(0.4, 0.5), -c.start);
        ASSERT_EQ(list().getFirstVisible(), c.start);
        // Both are turned back on, so each case shows that scrolling by the user turns both off.
        page->getScrollButton()->setValue(1);
        list().setAutoScroll(true);
        c.act(*this);
        // Releases the button that the middle-thumb case leaves held down.
        frame.mouseUp(inList(0.4, 0.5));
        EXPECT_EQ(list().getFirstVisible(), c.first);
        EXPECT_FALSE(list().getAutoScroll());
        EXPECT_FALSE(scrollOn());
    }
}

TEST_F(MonitorPage, ClearAndTheScrollButtonTurnAutoScrollBackOn)
{
    addCounted(30);
    // Wheeling up turns auto-scroll off, and the button shows it.
    frame.wheel(inList(0.5, 0.5), 4);
    EXPECT_FALSE(scrollOn());
    click(page->getScrollButton());
    EXPECT_TRUE(list().getAutoScroll());
    addCounted(1);
    // With auto-scroll on again, 31 events put the last page at 31 - 15 = 16.
    EXPECT_EQ(list().getFirstVisible(), 16);

    frame.wheel(inList(0.5, 0.5), 4);
    click(page->getClearButton());
    EXPECT_EQ(list().stored(), 0);
    EXPECT_EQ(list().getFirstVisible(), 0);
    EXPECT_TRUE(list().getAutoScroll());
    EXPECT_TRUE(scrollOn());
    // Clear also asks for a redraw through the shared countdown.
    EXPECT_EQ(qxuf.redrawCountdown, 1);
    EXPECT_TRUE(editor.tags.empty()) << "the page's controls are its own";
}

TEST_F(MonitorPage, TheFilterTableHidesKindsWhileFilterMidiIsOn)
{
    struct Case
    {
        MIDIEvent e;
        KM_MIDI_Monitor_Filter mask;
    };
    // Note On at velocity 0 falls under Note Off's bit 0x004 and at velocity 1 under 0x100. Four
    // real-time kinds share 0x400, and kinds with mask 0 are never hidden.
    const Case cases[] = {
        {event(0xFE), 0x001},
        {event(0xF8), 0x002},
        {event(0x80, 1, 60, 64), 0x004},
        {event(0x90, 1, 60, 0), 0x004},
        {event(0x90, 1, 60, 1), 0x100},
        {event(0xB0), 0x008},
        {event(0xC0), 0x010},
        {event(0xA0), 0x020},
        {event(0xD0), 0x040},
        {event(0xE0), 0x080},
        {event(0xF0), 0x200},
        {event(0xFA), 0x400},
        {event(0xFB), 0x400},
        {event(0xFC), 0x400},
        {event(0xFF), 0x400},
        {event(0x00), 0},
        {event(0xFD), 0},
        {event(0xF1), 0},
        {event(0xF2), 0},
        {event(0xF6), 0},
        {event(0xF9), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.e.type) << " v2 " << int(c.e.value2));
        EXPECT_EQ(monitorFilterMask(c.e), c.mask);
        // Each mask is tried against no bits, its own bit, every other bit and all bits, so
        // shouldFilter must test the bit itself, not equality.
        for (KM_MIDI_Monitor_Filter filter : {0u, c.mask, ~c.mask, ~0u}) {
            qxuf.monitorFilter = static_cast<int>(filter);
            EXPECT_EQ(page->shouldFilter(c.e), (filter & c.mask) != 0);
            for (bool filtering : {false, true}) {
                qxuf.filterMIDI = filtering;
                const int before = list().stored();
                // Cleared before each add, so the flash is checked for that event alone.
                page->getFilterButton()->fadeTimer.startRequested = false;
                page->addEvent(c.e);
                const bool hidden = filtering && (filter & c.mask) != 0;
                EXPECT_EQ(list().stored(), before + (hidden ? 0 : 1));
                EXPECT_EQ(page->getFilterButton()->fadeTimer.startRequested, hidden);
            }
        }
    }
}

TEST_F(MonitorPage, SystemExclusiveInPiecesShowsOneRowWithItsTotal)
{
    qxuf.filterMIDI = true;
    qxuf.monitorFilter = 0;
    char comment[64];
    // Pieces with value2 2 and 3 are held back. The piece with 1 stores one row whose total is 10
    // + 10 + 5 = 25.
    page->addEvent(event(0xF0, 0, 10, 2));
    page->addEvent(event(0xF0, 0, 10, 3));
    EXPECT_EQ(list().stored(), 0);
    page->addEvent(event(0xF0, 0, 5, 1));
    ASSERT_EQ(list().stored(), 1);
    KM_MIDI_MonitorView::getComment(list().storedEvent(0), comment, sizeof comment);
    EXPECT_STREQ(comment, "25 bytes");

    // A single piece with value2 0 is stored at once as its own row.
    page->addEvent(event(0xF0, 0, 1, 0));
    KM_MIDI_MonitorView::getComment(list().storedEvent(1), comment, sizeof comment);
    EXPECT_STREQ(comment, "1 byte");

    // With its box ticked, System Exclusive is hidden like any other kind: the whole message once.
    qxuf.monitorFilter = 0x200;
    for (int v2 : {2, 4, 1, 0})
        page->addEvent(event(0xF0, 0, 8, v2));
    EXPECT_EQ(list().stored(), 2);
    qxuf.filterMIDI = false;
    page->addEvent(event(0xF0, 0, 8, 0));
    EXPECT_EQ(list().stored(), 3);
}

TEST_F(MonitorPage, NrpnIsNeverHiddenAndShowsItsChannel)
{
    qxuf.filterMIDI = true;
    // Every filter bit is set, yet NRPN, whose mask is 0, is still stored.
    qxuf.monitorFilter = ~0;
    page->addEvent(event(0xFD, 9, 300, 1000));
    ASSERT_EQ(list().stored(), 1);
    char text[64];
    KM_MIDI_MonitorView::getChannelText(list().storedEvent(0), text, sizeof text);
    EXPECT_STREQ(text, "9");
    KM_MIDI_MonitorView::getTypeString(list().storedEvent(0), text, sizeof text);
    EXPECT_STREQ(text, "NRPN");
}

TEST(MonitorRowTexts, TypeChannelValuesAndComment)
{
    struct Case
    {
        MIDIEvent e;
        const char* type;
        const char* channel;
        const char* v1;
        const char* v2;
        const char* comment;
    };
    // V1 is masked to seven bits for notes and aftertouch, so 0x1FF shows 127 and 200 shows 72,
    // while NRPN's shows all of 511. Channel 17 shows ALL. A 14-bit control change drops the
    // 0x8000 mark and shows 9000, and pitch bend's 0xFFFF shows as 16383. Flag 0x08 adds
    // "Transformed " and 0x80 "Filtered ".
    const Case cases[] = {
        {event(0x00, 1, 3, 4), "Invalid Type", "1", "3", "4", ""},
        {event(0x80, 16, 0x1FF, 64), "Note Off", "16", "127", "64", ""},
        {event(0x90, 17, 60, 0), "Note On (Note Off)", "ALL", "60", "0", ""},
        {event(0x90, 2, 60, 100, 0, 0x08), "Note On", "2", "60", "100", "Transformed "},
        {event(0xA0, 3, 200, 5), "Poly Aftertouch", "3", "72", "5", ""},
        {event(0xB0, 4, 7, 0x8000 | 9000, 0, 0xE8), "Control Change (14 bit)", "4", "7", "9000",
         "Duplicated Transformed Deleted Filtered "},
        {event(0xB0, 4, 7, 100, 0, 0x80), "Control Change", "4", "7", "100", "Filtered "},
        {event(0xC0, 5, 12, 99), "Program Change", "5", "12", "---", ""},
        {event(0xD0, 6, 50, 0), "Channel Aftertouch", "6", "50", "0", ""},
        {event(0xE0, 7, 0, 0xFFFF), "Pitch Bend", "7", "0", "16383", ""},
        {event(0xF0, 0, 25, 0, 0, 0x20), "System Exclusive", "---", "---", "---", "25 bytes"},
        {event(0xF1, 0, 3), "Tempo", "---", "3", "0", ""},
        {event(0xF2, 0, 100, 2), "Song Position", "---", "100", "2", ""},
        {event(0xF3, 0, 4), "Song Select", "---", "4", "0", ""},
        {event(0xF6), "Tune Request", "---", "0", "0", ""},
        {event(0xF8), "SRT - Clock", "---", "---", "---", ""},
        {event(0xFA), "SRT - Start", "---", "---", "---", ""},
        {event(0xFB), "SRT - Continue", "---", "---", "---", ""},
        {event(0xFC), "SRT - Stop", "---", "---", "---", ""},
        {event(0xFD, 1, 0x1FF), "NRPN", "1", "511", "0", ""},
        {event(0xFE), "Active Sensing", "---", "---", "---", ""},
        {event(0xFF), "System Reset", "---", "0", "0", ""},
        {event(0xF9, 2), "", "2", "0", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.e.type));
        char text[KM_MIDI_MonitorView::kTextSize];
        KM_MIDI_MonitorView::getTypeString(c.e, text, sizeof text);
        EXPECT_STREQ(text, c.type);
        KM_MIDI_MonitorView::getChannelText(c.e, text, sizeof text);
        EXPECT_STREQ(text, c.channel);
        KM_MIDI_MonitorView::getValue1Text(c.e, text, sizeof text);
        EXPECT_STREQ(text, c.v1);
        KM_MIDI_MonitorView::getValue2Text(c.e, text, sizeof text);
        EXPECT_STREQ(text, c.v2);
        KM_MIDI_MonitorView::getComment(c.e, text, sizeof text);
        EXPECT_STREQ(text, c.comment);
    }
}

TEST_F(MonitorPage, ARowShowsItsColumnsAndTheSourceAsTextOrIcon)
{
    // Built drawings, so that the icons draw.
    for (int pass = 0; pass < 200 && !artwork->isFinished(); ++pass)
        frame.idleAndRedraw();
    page->addEvent(event(0x90, 3, 61, 90, 12 | 0x10 | 0x20));
    page->addEvent(event(0xB0, 1, 7, 5, 10 | 0x40));
    RecordingDrawContext context;
    // A recording context keeps the calls instead of pixels, so the test reads the strings in the
    // order they were drawn.
    list().drawView(&context, list().getViewSize());
    std::vector<std::string> strings;
    for (const auto& call : context.callsOf("drawString"))
        strings.push_back(call.text);
    EXPECT_EQ(strings, (std::vector<std::string>{"Note On", "3", "61", "90", "P1", "", "Control Change", "1",
                                                 "7", "5", ""}));
    // USB and DIN out for the first row, USB in and USB host out for the second.
    EXPECT_FALSE(context.callsOf("drawGraphicsPath").empty());
}

TEST_F(MonitorPage, TheNewestRowStaysHighlightedUntilAHundredMsAfterTheLastArrival)
{
    // Arrivals come at 0 ms and 60 ms. At 120 ms, 60 ms after the last arrival, the row is still
    // lit; at 170 ms, 110 ms after it, the highlight is gone.
    addCounted(3);
    frame.idleAndRedraw();
    EXPECT_TRUE(list().isNewestHighlighted());
    frame.advance(60);
    addCounted(1);
    frame.idleAndRedraw();
    frame.advance(60);
    EXPECT_TRUE(list().isNewestHighlighted());
    frame.advance(50);
    EXPECT_FALSE(list().isNewestHighlighted());
}

TEST_F(MonitorPage, TheFilterPanelEditsTheSharedFilterAndFlashesWithArrivals)
{
    // 7 sets bits 0x001, 0x002 and 0x004, so exactly the first three boxes start ticked.
    qxuf.monitorFilter = 7;
    click(page->getConfigureButton());
    KM_Filter_Options* panel = page->getFilterPanel();
    ASSERT_NE(panel, nullptr);
    CRect area = list().getViewSize();
    EXPECT_EQ(panel->getViewSize(), KMDrawTools::getSmallerRect(area, 0.25, 1.0, kAnchorTopLeft));
    for (const KM_Filter_Options::Box& box : KM_Filter_Options::kBoxTable)
        EXPECT_EQ(panel->getBox(box.mask)->getValue(), box.mask & 7 ? 1.0f : 0.0f) << box.text;

    // Ticking 0x200 and unticking 0x002 turn 7 into 0x205.
    click(panel->getBox(0x200));
    click(panel->getBox(0x002));
    EXPECT_EQ(qxuf.monitorFilter, 0x205);

    page->addEvent(event(0x90, 1, 60, 0));
    EXPECT_TRUE(panel->getBox(0x004)->fadeTimer.startRequested) << "Note On at velocity 0 is a Note Off";
    EXPECT_FALSE(panel->getBox(0x100)->fadeTimer.startRequested);

    // A second press closes the panel.
    click(page->getConfigureButton());
    EXPECT_EQ(page->getFilterPanel(), nullptr);
    EXPECT_EQ(qxuf.monitorFilter, 0x205) << "the filter outlives the panel";
}

TEST_F(MonitorPage, FilterMidiIsKeptInTheSharedState)
{
    // Filter MIDI is on after the reset, so the first click turns it off.
    EXPECT_EQ(page->getFilterButton()->getValue(), 1.0f);
    click(page->getFilterButton());
    EXPECT_FALSE(qxuf.filterMIDI);
    click(page->getFilterButton());
    EXPECT_TRUE(qxuf.filterMIDI);
}

TEST(MonitorCover, ThePageCoversWhatLiesUnderIt)
{
    resetSharedState();
    OffscreenFrame frame(kPageWidth, kPageHeight);
    auto* below = new CoveredView(CRect(0, 0, kPageWidth, kPageHeight));
    // Added first, so it lies under the page; the drawings are added last, as in the fixture.
    frame.frame().addView(below);
    auto* artwork = new SVGPathView(CRect(0, 0, 1, 1), 1);
    auto* page =
        new KM_MIDI_Monitor(CRect(0, 0, kPageWidth, kPageHeight), 1, nullptr, artwork, nullptr, nullptr);
    frame.frame().addView(page);
    frame.frame().addView(artwork);
    // The drawings are finished before rendering, so the icons are part of the image that is
    // checked.
    for (int pass = 0; pass < 200 && !artwork->isFinished(); ++pass)
        frame.idleAndRedraw();
    frame.renderAll();
    const CRect blue =
        inkBox(*frame.image(), [](const CColor& c) { return colorNear(c, CoveredView::kBlue, 8); });
    EXPECT_TRUE(blue.isEmpty()) << blue;
    // Header gaps, between the headers and the buttons, and the list.
    for (CPoint p : {CPoint(1, 1), CPoint(kPageWidth * 0.28, 8), CPoint(kPageWidth * 0.8, 8),
                     CPoint(kPageWidth / 2, kPageHeight - 2)}) {
        frame.mouseMove(p);
        frame.click(p);
        frame.wheel(p, 1);
    }
    EXPECT_EQ(below->events, 0);
    resetSharedState();
}

// ---- The MIDI activity strip ----

class ActivityStrip : public ::testing::Test
{
protected:
    ActivityStrip()
    {
        // The strip is 120 wide and 30 high, placed at (20, 10) in the frame.
        strip = new MIDIActivity(CRect(20, 10, 140, 40), &editor, makeTag("devs"), 1);
        frame.frame().addView(strip);
    }

    OffscreenFrame frame{160, 60};
    Listener editor;
    MIDIActivity* strip = nullptr;
};

TEST_F(ActivityStrip, FourLightsSitUnderAButtonThatTakesEveryClick)
{
    // The side of each light is the strip's smaller dimension over six: 30 / 6 = 5.
    const double side = 30.0 / 6;
    for (int i = 1; i <= MIDIActivity::kLights; ++i) {
        const CRect light = strip->getLight(i)->getViewSize();
        EXPECT_DOUBLE_EQ(light.getWidth(), side);
        // Centres are in strip coordinates, a fifth of the width per light (24, 48, 72, 96) at
        // half the height; light 2's centre is 20 + 48 in the frame.
        EXPECT_DOUBLE_EQ(light.getCenter().x, 120 * 0.2 * i);
        EXPECT_DOUBLE_EQ(light.getCenter().y, 15);
    }
    EXPECT_EQ(strip->getLight(0), nullptr);
    EXPECT_EQ(strip->getLight(5), nullptr);

    // On a light, between the lights, at the edge.
    const CPoint clicks[] = {CPoint(20 + 48, 25), CPoint(20 + 30, 25), CPoint(21, 11)};
    for (CPoint p : clicks)
        frame.click(p);
    // Each click reports "mm", lights included, so the button covers the whole strip.
    EXPECT_EQ(editor.tags, std::vector<int32>(3, makeTag("mm")));
    // It starts off, so an odd number of toggles leaves it on.
    EXPECT_EQ(strip->getMonitorButton(), 1.0f) << "three toggles leave it on";
    EXPECT_STREQ(strip->getButton()->getTipTitle(), "Open MIDI Monitor");
    EXPECT_EQ(strip->getButton()->manualPage, 25);
}

TEST_F(ActivityStrip, VisibilityReachesEveryChildAndPlacingLaysItOutAnew)
{
    strip->setCanSee(false);
    for (int i = 1; i <= MIDIActivity::kLights; ++i)
        EXPECT_FALSE(strip->getLight(i)->getCanSee());
    EXPECT_FALSE(strip->getButton()->getCanSee());
    // A hidden strip reports nothing for a click in its middle.
    frame.click(CPoint(60, 25));
    EXPECT_TRUE(editor.tags.empty());
    strip->setCanSee(true);

    // The side becomes 60 / 6 = 10, and light 4's centre is 60 * 0.2 * 4 = 48.
    strip->setViewSize(CRect(0, 0, 60, 120));
    EXPECT_DOUBLE_EQ(strip->getLight(4)->getViewSize().getWidth(), 10);
    EXPECT_DOUBLE_EQ(strip->getLight(4)->getViewSize().getCenter().x, 48);
    EXPECT_EQ(strip->getButton()->getViewSize(), CRect(0, 0, 60, 120));
    EXPECT_TRUE(strip->getLight(2)->getCanSee());

    strip->flash(3, MIDIActivity::Green);
    EXPECT_EQ(strip->getLight(3)->colour, kGreenCColor);
    // A light number beyond kLights is passed only to show that the call returns; nothing is
    // asserted after it.
    strip->flash(9, MIDIActivity::Red);
}

}  // namespace
}  // namespace qxtest
