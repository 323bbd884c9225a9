/*
 * Builds the monitor page's header controls and list, and sends each device event through System
 * Exclusive assembly and the message filter before it reaches the list. addEvent merges SysEx
 * pieces using the sysExBytes running total. show() then flashes the filter panel's box and checks
 * qxuf.filterMIDI and qxuf.monitorFilter, and either flashes the Filter MIDI button or appends the
 * event to the list. getLines and showLines carry the stored events, the scroll position and the
 * SysEx total across a rebuild; the list part of either only takes effect once addChildren has
 * run.
 */
#include "panels/monitor/KM_MIDI_Monitor.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "kit/ControlTag.h"
#include "panels/monitor/KM_Filter_Options.h"
#include "panels/monitor/KM_MIDI_MonitorView.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMTextLabel2.h"
#include "widgets/svg/KMSVG_Button.h"

namespace {

constexpr int32 kClear = makeTag("clr");
constexpr int32 kScroll = makeTag("flw");
constexpr int32 kFilter = makeTag("flt");
constexpr int32 kConfigure = makeTag("cf");
constexpr int32 kHelpPage = 40;
constexpr float kButtonFont = 9;
constexpr int kHeaderFont = 10;
// The header strip takes the top 8 % of the page height and the list the remaining 92 %.
constexpr double kHeaderShare = 0.08;
constexpr float kIconScale = 1;

// Where each column header sits, as fractions of the header strip's width.
struct Header
{
    const char* text;
    // Both fractions multiply the header strip's width; "Type" starts at 0.11 of it, just past the
    // two 5 % filter buttons.
    double left;
    double width;
};
// "Type" starts right of the two filter buttons (5 % each), 1 % further in.
constexpr std::array<Header, KM_MIDI_Monitor::kHeaders> kHeaderTable{{
    {"Type", 2 * 0.05 + 0.01, 0.15},
    {"Chan", 0.30, 0.15},
    {"V1", 0.39, 0.10},
    {"V2", 0.47, 0.10},
    {"In", 0.59, 0.10},
    {"Out", 0.65, 0.10},
}};

// The piece marker carried in value2 of a System Exclusive event; any other value is a middle
// piece that only adds its bytes to the total.
constexpr int kSysExWhole = 0;
constexpr int kSysExLast = 1;
constexpr int kSysExFirst = 2;

// Converts a flag into the 0/1 value a control expects.
float onOff(bool on)
{
    return on ? 1.0f : 0.0f;
}

}  // namespace

KM_MIDI_Monitor::KM_MIDI_Monitor(const CRect& rect, float scale, IControlListener* editor,
                                 SVGPathView* catalogue, KMTipMan* tips, KM_Help_View*)
    : KMContainer(rect, scale, editor, tips), artwork(catalogue)
{
    setBackgroundColor(cb(kBlackCColor, kWhiteCColor, 0.1));
}

void KM_MIDI_Monitor::addChildren()
{
    const double s = effectiveScale;
    const float fs = static_cast<float>(s);
    const CRect page(0, 0, getWidth(), getHeight());
    // The header is anchored to the top of the page and the list to the bottom, so their two
    // shares stack.
    const CRect header = getSmallerPx(getSmallerRect(page, 1.0, kHeaderShare), s, s, kAnchorTopRight);
    listArea = getSmallerPx(getSmallerRect(page, 1.0, 1 - kHeaderShare, kAnchorBottomRight), s, s,
                            kAnchorBottomRight);

    // Clear takes the right-most tenth of the header; Scroll is placed one button width to its
    // left.
    const CRect clearRect = getSmallerRect(header, 0.1, 1.0, kAnchorTopRight);
    clearButton = new KMNewTextButton(clearRect, this, kClear, "Clear", fs, tipManager, kButtonFont);
    clearButton->drawFrame = true;
    clearButton->setOnColor(alpha(kRedCColor, 0.2));
    clearButton->setPushButton(true);
    addView(clearButton);

    CRect scrollRect = clearRect;
    scrollRect.offset(-clearRect.getWidth(), 0);
    scrollButton = new KMNewTextButton(scrollRect, this, kScroll, "Scroll", fs, tipManager, kButtonFont);
    scrollButton->drawFrame = true;
    scrollButton->setOnColor(alpha(kWhiteCColor, 0.2));
    scrollButton->setTipTitle("Auto-scroll");
    scrollButton->setValue(1);
    addView(scrollButton);

    // The list receives the Scroll button so it can switch it off when the user scrolls, so the
    // button has to be built before this line.
    list = new KM_MIDI_MonitorView(listArea, fs, scrollButton, artwork);
    addView(list);

    const CRect filterRect = getSmallerRect(header, 0.05, 0.8, kAnchorBottomLeft);
    filterButton =
        new KMSVG_Button(filterRect, this, kFilter, artwork ? &artwork->get<SVG_FILTER>() : nullptr,
                         kTransparentCColor, fs, tipManager, "Filter MIDI", nullptr, nullptr, kIconScale);
    filterButton->setLatchButton(true);
    filterButton->setOverlayColor(kGreenCColor);
    // Filter MIDI starts from the stored qxuf.filterMIDI, so a rebuilt page keeps the setting.
    filterButton->setValue(onOff(qxuf.filterMIDI));
    addView(filterButton);

    // Configure Filter sits directly right of Filter MIDI, at the same width.
    CRect configureRect = filterRect;
    configureRect.offset(filterRect.getWidth(), 0);
    configureButton =
        new KMSVG_Button(configureRect, this, kConfigure, artwork ? &artwork->get<SVG_COG2>() : nullptr,
                         kTransparentCColor, fs, tipManager, "Configure Filter", "---", "---", kIconScale);
    configureButton->setRecolorColor(kWhiteCColor);
    configureButton->setColorMode(KMPathContainer::kOneColour);
    configureButton->setLatchButton(true);
    addView(configureButton);

    for (std::size_t i = 0; i < kHeaders; ++i) {
        const Header& h = kHeaderTable[i];
        CRect r = getSmallerRect(header, h.width, 0.8, kAnchorBottomLeft);
        // Each label is shifted right by its table fraction of the header width.
        r.offset(h.left * header.getWidth(), 0);
        headers[i] = new KMTextLabel2(r, h.text, kHeaderFont, fs);
        addView(headers[i]);
    }
}

void KM_MIDI_Monitor::zeroPointers()
{
    // Closing the panel first removes it as a child while filterPanel still points at it; only
    // then are the remaining pointers cleared.
    showFilterPanel(false);
    headers.fill(nullptr);
    clearButton = nullptr;
    scrollButton = nullptr;
    filterButton = nullptr;
    configureButton = nullptr;
    list = nullptr;
}

void KM_MIDI_Monitor::setupManualPages()
{
    // Buttons that have not been built are skipped.
    for (KMExt* button : {static_cast<KMExt*>(filterButton), static_cast<KMExt*>(scrollButton)})
        if (button)
            button->manualPage = kHelpPage;
}

bool KM_MIDI_Monitor::shouldFilter(const MIDIEvent& event) const
{
    // Kinds whose mask is 0 give 0 here whatever qxuf.monitorFilter holds, so they are never
    // hidden.
    return (static_cast<KM_MIDI_Monitor_Filter>(qxuf.monitorFilter) & monitorFilterMask(event)) != 0;
}

KM_MIDI_Monitor::Lines KM_MIDI_Monitor::getLines() const
{
    Lines lines;
    // The SysEx total is copied even without a list, so a message still arriving in pieces keeps
    // its count across a rebuild.
    lines.sysExBytes = sysExBytes;
    if (!list)
        return lines;
    for (int n = 0; n < list->stored(); ++n)
        lines.events.push_back(list->storedEvent(n));
    lines.firstVisible = list->getFirstVisible();
    lines.autoScroll = list->getAutoScroll();
    return lines;
}

void KM_MIDI_Monitor::showLines(const Lines& lines)
{
    sysExBytes = lines.sysExBytes;
    if (!list)
        return;
    // Events are re-added straight to the list, not through show(), so they are not filtered again
    // and do not flash the panel.
    list->clear();
    for (const MIDIEvent& event : lines.events)
        list->addData(event);
    // Auto-scroll and the position are set after refilling, because clear() turns auto-scroll on
    // and the list clamps the first row to what it stores; with an empty list the row would clamp
    // to 0.
    list->setAutoScroll(lines.autoScroll);
    list->showFromRow(lines.firstVisible);
    if (scrollButton)
        scrollButton->setValue(lines.autoScroll ? 1.0f : 0.0f);
}

void KM_MIDI_Monitor::openFilterPanel()
{
    if (configureButton)
        configureButton->setValue(1);
    showFilterPanel(true);
}

void KM_MIDI_Monitor::addEvent(const MIDIEvent& event)
{
    // For System Exclusive, value1 holds the piece's byte count and value2 says which piece it is.
    // Example: a first piece of 10 bytes, a middle piece of 8 and a last piece of 7 show one row
    // reading 25 bytes.
    if (event.type != 0xF0) {
        show(event);
        return;
    }
    const int piece = event.value2;
    if (piece == kSysExFirst) {
        sysExBytes = event.value1;
        return;
    }
    if (piece == kSysExWhole) {
        show(event);
        return;
    }
    sysExBytes += event.value1;
    if (piece != kSysExLast)
        return;
    MIDIEvent whole = event;
    // The shown row carries the running total in place of the last piece's own count.
    whole.value1 = static_cast<std::uint16_t>(sysExBytes);
    show(whole);
}

void KM_MIDI_Monitor::show(const MIDIEvent& event)
{
    // The panel's box flashes even for events the filter then drops.
    if (filterPanel)
        filterPanel->processActivity(event);
    if (qxuf.filterMIDI && shouldFilter(event)) {
        // A dropped event restarts the button's fade, so the user sees that something was hidden.
        if (filterButton)
            filterButton->restartFade();
        return;
    }
    if (list)
        list->addData(event);
}

void KM_MIDI_Monitor::valueChanged(CControl* control)
{
    // Any value above 0.5 counts as on.
    const bool on = control->getValue() > 0.5f;
    switch (control->getTag()) {
    case kClear:
        if (list)
            list->clear();
        // Clearing turns the list's auto-scroll back on, so the Scroll button is lit to match.
        if (scrollButton)
            scrollButton->setValue(1);
        qxuf.redrawCountdown = 1;
        break;
    case kScroll:
        if (list)
            list->setAutoScroll(on);
        break;
    case kFilter:
        qxuf.filterMIDI = on;
        break;
    case kConfigure:
        showFilterPanel(on);
        break;
    default:
        break;
    }
}

void KM_MIDI_Monitor::showFilterPanel(bool show)
{
    // Closing removes and forgets the panel; opening while a panel exists keeps that one.
    if (!show) {
        if (filterPanel)
            removeView(filterPanel, true);
        filterPanel = nullptr;
        return;
    }
    if (filterPanel)
        return;
    // The panel covers the left quarter of the list area, full height, anchored top-left.
    filterPanel =
        new KM_Filter_Options(getSmallerRect(listArea, 0.25, 1.0, kAnchorTopLeft),
                              static_cast<float>(effectiveScale), this, artwork, tipManager, helpView);
    addView(filterPanel);
}

CMouseEventResult KM_MIDI_Monitor::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const CMouseEventResult result = KMContainer::onMouseDown(where, buttons);
    // A press the children leave unhandled is reported as handled, with no follow-up moves or
    // release, so nothing under the opaque page reacts.
    if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    return result;
}

CMouseEventResult KM_MIDI_Monitor::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    const CMouseEventResult result = KMContainer::onMouseMoved(where, buttons);
    // Moves the children ignore are likewise claimed.
    if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented)
        return kMouseEventHandled;
    return result;
}

bool KM_MIDI_Monitor::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState& buttons)
{
    // The children's answer is ignored; returning true keeps wheel events from reaching views
    // beneath.
    KMContainer::onWheel(where, axis, distance, buttons);
    return true;
}
