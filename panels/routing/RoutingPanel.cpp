/*
 * Builds and drives the routing matrix. addChildren lays out the device picture with its lights,
 * the captions, the wiring, and a column of switches for each source row. On models with DIN
 * sockets it also adds the four filter buttons; on other models it adds a lone USB-in transformer
 * switch and a loop-back control. Every child goes into a fixed-size array slot, so the show
 * operations reach it by row, port or input, and the bounds-checked at() turns a missing child
 * into null, which is then skipped. USB and DIN switches and filter buttons report to the panel
 * itself, which redraws wires, sends the row's routing and runs one shared filter panel whose
 * masks are kept per port.
 */
#include "panels/routing/RoutingPanel.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/firmware/FirmwareVersions.h"
#include "device/link/DeviceSends.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "kit/ControlTag.h"
#include "panels/diagram/BentLine.h"
#include "panels/diagram/LEDView.h"
#include "panels/diagram/QXWriring.h"
#include "panels/diagram/QX_DeviceRoutingView.h"
#include "panels/diagram/ResolutionSelector.h"
#include "panels/diagram/Use_LoopBack.h"
#include "panels/routing/KM_Routing_Filter.h"
#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMSVG_Button.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kYellow{255, 255, 0, 255};
constexpr CColor kGrey{127, 127, 127, 255};
// Wide enough for "SEND TO USB" at its font; the labels grow leftwards, clear of the first column.
constexpr double kLabelWidth = 0.19;
// What a caption keeps clear of the column beside it, in pixels at scale 1.
constexpr double kCaptionGap = 3;
// The widest control of a column (the USB and DIN switches, the resolution selector).
constexpr double kColumnWidth = 25;
// Height of a resolution selector in pixels at scale 1; resolutionY also uses half of it to lift
// the selectors' centres clear of the picture's front edge.
constexpr double kSelectorHeight = 20;
// A light is at least this tall (pixels at scale 1), so it reads as a light on the drawing.
constexpr double kLightHeight = 3;

// Each tag is a base to which a row, input or port number is added, and valueChanged recognises a
// control by its range from base to base plus count. These ranges must not overlap each other or
// the filter bit numbers 0 to 14.
constexpr int32 kUsbTag = makeTag("USB");
constexpr int32 kDinTag = makeTag("DIN");
constexpr int32 kTransformerTag = makeTag("ug");
constexpr int32 kResolutionTag = makeTag("RES");
constexpr int32 kFilterTag = makeTag("FLTR");
constexpr int32 kLoopTag = makeTag("LOOP");
// The filter boxes report their bit numbers.
constexpr int32 kHighestFilterBit = 14;

// Pixels at scale 1 that area() keeps free on every side of the matrix.
constexpr double kMargin = 50;
constexpr int kResolutionManualPage = 20;
constexpr float kFullSize = 1;

// Heights of the switch rows and wire ends, as fractions of the matrix.
constexpr double kTransformerY = 0.62;
constexpr double kUsbY = 0.72;
constexpr double kDinY = 0.84;
// Each row's wires run from the row's x at these tops down to the USB socket (getUsbSocketX,
// kUsbSocketY) and to the DIN out socket (getDinOutXOffset, kDinSocketY).
constexpr double kUsbWireTop = 0.74;
constexpr double kUsbSocketY = 0.775;
constexpr double kDinWireTop = 0.88;
constexpr double kDinSocketY = 0.91;
// The height of the row of four filter buttons.
constexpr double kFilterY = 0.515;

// Indexed by port in the order the filter buttons are built: 0 USB in, 1 USB out, 2 DIN in, 3 DIN
// out. kPortNames titles the open filter panel and kFilterTitles gives each button its title.
const char* const kPortNames[RoutingPanel::kPorts] = {"USB MIDI in", "USB MIDI out", "DIN MIDI in",
                                                      "DIN MIDI out"};
const char* const kFilterTitles[RoutingPanel::kPorts] = {"USB In Filter", "USB out Filter", "DIN In Filter",
                                                         "DIN Out Filter"};

// A filter button that tells why it is disabled.
class FilterButton : public KMSVG_Button
{
public:
    using KMSVG_Button::KMSVG_Button;
    // Copies into the base's notAvailableTitle buffer through "%s", so the text is never read as a
    // format, and snprintf cuts it to the buffer's size with a terminator.
    void setNotAvailableTitle(const char* text)
    {
        std::snprintf(notAvailableTitle, sizeof notAvailableTitle, "%s", text);
    }
};

// Shared by the routing switches and the filter buttons so both highlight alike.
CColor switchOverlay()
{
    return KMDrawTools::cb(kYellow, kRed, 0.3);
}

// A darkened grey at 70% opacity behind every caption.
CColor labelBack()
{
    return KMDrawTools::alpha(KMDrawTools::cb(kGrey, kBlackCColor, 0.35), 0.7);
}

// A light's rect, made tall enough to see; it grows upwards, as the lights sit along the
// device's lower edge.
CRect visibleLight(CRect light, double scale)
{
    // For example, at scale 2 a light spanning 10 to 11 gets its top raised to min(10, 11 - 6) =
    // 5, so it is 6 pixels tall; a light already taller keeps its rect.
    light.top = std::min(light.top, light.bottom - kLightHeight * scale);
    return light;
}

}  // namespace

// The panel draws no background of its own, so the page's tile bar shows through.
RoutingPanel::RoutingPanel(const CRect& rect, float scale, IControlListener* editor, KMTipMan* tips,
                           SVGPathView* catalogue)
    : KMContainer(rect, scale, editor, tips), artwork(catalogue)
{
    setBackgroundColor(kTransparentCColor);
    setMeasuredType(-1);
}

RoutingPanel::~RoutingPanel() = default;

// The input count comes from the device properties for the current device type, so rows and
// selectors follow the model.
int RoutingPanel::inputs() const
{
    return deviceProps.getNumInputs(deviceType);
}

// Rows are the inputs, then DIN MIDI in (row n) and USB MIDI in (row n+1) on DIN models, else USB
// MIDI in alone (row n). For example, 4 inputs with DIN sockets give 6 rows, which is kMaxRows;
// without them they give 5.
int RoutingPanel::rows() const
{
    return inputs() + (hasDinSockets() ? 2 : 1);
}

// Resolution selectors are built only when the device type is above 1 and qualify(2, 8, 2, -1)
// holds.
bool RoutingPanel::showsResolution() const
{
    return deviceType > 1 && qualify(2, 8, 2, -1);
}

CRect RoutingPanel::area() const
{
    // The panel shrunk by kMargin times the scale on each side, then reshaped to kAspect about its
    // centre, so the drawing keeps its proportions in any window size.
    const double s = effectiveScale;
    const CRect local(0, 0, getWidth(), getHeight());
    return getShapedRect(getSmallerPx(local, kMargin * s, kMargin * s, kAnchorCentre), kAspect,
                         kAnchorCentre);
}

// The picture must be built before the labels and rows, because resolutionY, which both of them
// use, reads the picture's front rect.
void RoutingPanel::addChildren()
{
    setMeasuredType(-1);
    const CRect a = area();
    addPicture(a);
    addLabels(a);
    // The wiring spans the whole panel, not just the area.
    wiring = new QXWriring(CRect(0, 0, getWidth(), getHeight()), static_cast<float>(effectiveScale));
    addView(wiring);
    const int n = inputs();
    for (int r = 0; r < n; ++r)
        addRow(r, getInputX(r));
    // DIN models give the DIN-in and USB-in rows full columns at their sockets' x, and only these
    // models get filter buttons.
    if (hasDinSockets()) {
        addRow(n, getDinInXOffset());
        addRow(n + 1, getPortInXOffset());
        addFilters(a);
        return;
    }
    // Without DIN sockets, USB MIDI in (row n) gets only a transformer switch, tagged like a row's
    // so the editor handles it the same way. A loop-back control 25 by 15 (scale 1) sits beneath
    // it at the DIN row's height.
    const double x = getPortInXOffset();
    transformerSwitches[static_cast<std::size_t>(n)] =
        addSwitch(x, kTransformerY, 20, 20, kTransformerTag + n, artwork->get<SVG_WAND>(),
                  "Send to Transformer", listener);
    const double s = effectiveScale;
    loop = new Use_LoopBack(
        setCenterOnPoint(CRect(0, 0, 25 * s, 15 * s), x, kDinY, CRect(0, 0, getWidth(), getHeight())),
        listener, kLoopTag, static_cast<float>(s), tipManager);
    loop->artwork = artwork;
    addView(loop);
}

// Each caption starts as a rect kLabelWidth by 0.08 of the area, anchored at the area's left. It
// is moved left by `left` and down by `down` as fractions of the area, and the resolution caption
// is re-centred on resolutionY instead. A caption is then pushed left only if its right edge
// passes columnLeft.
void RoutingPanel::addLabels(const CRect& a)
{
    struct Label
    {
        const char* text;
        double left;
        double down;
        bool shown;
        // Level with the resolution selectors instead.
        bool withSelectors = false;
    };
    // A hidden entry adds no caption and takes no slot in labels.
    const Label table[] = {
        {"SEND TO USB", 0.06, 0.28, hasDinSockets()},
        {"SEND TO DIN", 0.06, 0.428, hasDinSockets()},
        {"TRANSFORM", 0.086, 0.155, true},
        {"RESOLUTION", 0.0875, 0, showsResolution(), true},
    };
    const double s = effectiveScale;
    // For example, with a width of 1000, input 0 at 0.3 and scale 1, columnLeft is 300 - 15.5 =
    // 284.5. A caption ending at 290 moves left by 5.5, and one ending at 280 stays, since the
    // offset is capped at 0.
    const double columnLeft = getInputX(0) * getWidth() - (kColumnWidth / 2 + kCaptionGap) * s;
    for (const Label& l : table) {
        if (!l.shown)
            continue;
        CRect r = getSmallerRect(a, kLabelWidth, 0.08, kAnchorLeft);
        r.offset(-l.left * a.getWidth(), l.down * a.getHeight());
        if (l.withSelectors)
            r.offset(0, resolutionY() - r.getCenter().y);
        r.offset(std::min(0.0, columnLeft - r.right), 0);
        addCaption(r, l.text);
    }
}

// labels has five slots, enough for the four table captions plus "MIDI FILTERS". Each caption
// takes the first null slot, so the array keeps building order as long as zeroPointers has cleared
// it.
void RoutingPanel::addCaption(const CRect& r, const char* text)
{
    auto* label = new KMTextLabel(r, text, 10, static_cast<float>(effectiveScale), true, kWhite);
    label->setBackColor(labelBack());
    label->setStyle(kNoFrame);
    for (KMTextLabel*& slot : labels) {
        if (!slot) {
            slot = label;
            break;
        }
    }
    addView(label);
}

// Negative y is upwards, so the selectors' centres sit half a selector above the device's front
// edge.
double RoutingPanel::resolutionY() const
{
    return picture->getFrontRect().top - kSelectorHeight / 2 * effectiveScale;
}

void RoutingPanel::addPicture(const CRect& a)
{
    // The picture takes 80% by 50% of the area at its top, lowered by a tenth of its own height.
    // DIN models then raise it by a fifth, a net tenth up, leaving room below for the USB and DIN
    // switch rows.
    CRect r = getSmallerRect(a, 0.8, 0.5, kAnchorTop);
    r.offset(0, 0.1 * r.getHeight());
    if (hasDinSockets())
        r.offset(0, -0.2 * r.getHeight());
    picture = new QX_DeviceRoutingView(r, static_cast<float>(effectiveScale), artwork);
    addView(picture);
    for (int i = 0; i < getLEDCount(); ++i) {
        // Lights are placed on the picture's back frame by the device measurements, then made tall
        // enough to see.
        auto* led = new LEDView(visibleLight(getLED(picture->getBackFrame(), i), effectiveScale), kRed);
        led->shape = LEDView::kSquare;
        lights[static_cast<std::size_t>(i)] = led;
        addView(led);
    }
}

// x and y are fractions of the panel, while w and h are pixels at scale 1. target decides who
// hears the switch: the panel itself for USB and DIN, the editor for transformer switches.
KMSVG_Button* RoutingPanel::addSwitch(double x, double y, double w, double h, long switchTag,
                                      KMPathContainer& drawing, const char* title, IControlListener* target)
{
    const double s = effectiveScale;
    const CRect r = setCenterOnPoint(CRect(0, 0, w * s, h * s), x, y, CRect(0, 0, getWidth(), getHeight()));
    auto* button = new KMSVG_Button(r, target, switchTag, &drawing, kTransparentCColor, static_cast<float>(s),
                                    tipManager, title, nullptr, nullptr, kFullSize);
    // On shows full white, off shows white at 40%.
    button->setOnOffColor(kWhite, alpha(kWhite, 0.4));
    button->setOverlayColor(switchOverlay());
    addView(button);
    return button;
}

void RoutingPanel::addRow(int row, double x)
{
    const auto r = static_cast<std::size_t>(row);
    const double s = effectiveScale;
    const CRect local(0, 0, getWidth(), getHeight());
    // Only input rows (below inputs()) get a resolution selector, tagged kResolutionTag plus the
    // row; its centre mixes a fractional x with resolutionY in pixels.
    if (row < inputs() && showsResolution()) {
        const CPoint centre(local.left + x * local.getWidth(), resolutionY());
        auto* selector = new ResolutionSelector(
            setCenterOnPoint(CRect(0, 0, kColumnWidth * s, kSelectorHeight * s), centre), listener,
            kResolutionTag + row, static_cast<float>(s), tipManager);
        selector->manualPage = kResolutionManualPage;
        resolutions[r] = selector;
        addView(selector);
    }
    if (hasDinSockets()) {
        // Wires start hidden; setOutputs and valueChanged reveal them as the row's switches turn
        // on.
        auto wire = [&](double top, double endX, double endY) {
            auto* line = new BentLine(getPointOnRect(local, x, top), getPointOnRect(local, endX, endY),
                                      static_cast<float>(s));
            line->setCanSee(false);
            addView(line);
            return line;
        };
        usbWires[r] = wire(kUsbWireTop, getUsbSocketX(), kUsbSocketY);
        dinWires[r] = wire(kDinWireTop, getDinOutXOffset(), kDinSocketY);
    }
    transformerSwitches[r] = addSwitch(x, kTransformerY, 20, 20, kTransformerTag + row,
                                       artwork->get<SVG_WAND>(), "Send to Transformer", listener);
    if (!hasDinSockets())
        return;
    // The USB and DIN switches report to the panel, so valueChanged can redraw the row's wire and
    // send its routing before anything else hears of it.
    usbSwitches[r] =
        addSwitch(x, kUsbY, 25, 20, kUsbTag + row, artwork->get<SVG_USB_PORT>(), "Send to USB MIDI", this);
    dinSwitches[r] = addSwitch(x, kDinY, 25, 20, kDinTag + row, artwork->get<SVG_MIDI_PORT>(),
                               "Send to MIDI DIN Out", this);
}

void RoutingPanel::addFilters(const CRect& a)
{
    const double s = effectiveScale;
    // Each button is 4% by 8% of the area, less 2 pixels (at scale 1) on each side.
    const CRect size = getSmallerPx(getSmallerRect(a, 0.04, 0.08), 2 * s, 2 * s);
    CRect r = getSmallerRect(a, 0.2, 0.08, kAnchorTopRight);
    r.offset(0, 0.48 * a.getHeight());
    // Clear of the last filter button, on its right.
    const double filtersRight = getDinOutXOffset() * getWidth() + size.getWidth() / 2 + kCaptionGap * s;
    r.offset(std::max(0.0, filtersRight - r.left), 0);
    addCaption(r, "MIDI FILTERS");

    const CColor orange = cb(kYellow, kRed, 0.5);
    // x positions in port order, matching kPortNames: USB in at the port-in x, USB out at the USB
    // socket, then DIN in and DIN out.
    const double xs[kPorts] = {getPortInXOffset(), getUsbSocketX(), getDinInXOffset(), getDinOutXOffset()};
    // When qualify(2, 9, 4, 0) fails, the buttons are still built but disabled, with a title
    // saying why.
    const bool available = qualify(2, 9, 4, 0);
    const CRect local(0, 0, getWidth(), getHeight());
    for (int p = 0; p < kPorts; ++p) {
        const bool in = p == 0 || p == 2;
        // In-ports (0 and 2) use the downward drawing and out-ports the upward one.
        KMPathContainer& drawing = in ? static_cast<KMPathContainer&>(artwork->get<SVG_FILTER_DOWN>())
                                      : artwork->get<SVG_FILTER_UP>();
        auto* button = new FilterButton(setCenterOnPoint(size, xs[p], kFilterY, local), this, kFilterTag + p,
                                        &drawing, kTransparentCColor, static_cast<float>(s), tipManager,
                                        kFilterTitles[p], "---", "---", kFullSize);
        // As visible as the switches: a closed filter as faint as an off switch, an open one full.
        button->setOnOffColor(cb(kWhite, orange, 0.1), alpha(cb(kWhite, orange, 0.2), 0.4));
        button->setOverlayColor(switchOverlay());
        if (!available) {
            button->setEnabled(false);
            button->setNotAvailableTitle("Must update firmware first!");
        }
        filterButtons[static_cast<std::size_t>(p)] = button;
        addView(button);
    }
}

// Nulls every child slot, so the show operations skip views that are gone. masks is left alone, so
// filter masks survive a rebuild.
void RoutingPanel::zeroPointers()
{
    usbSwitches.fill(nullptr);
    dinSwitches.fill(nullptr);
    transformerSwitches.fill(nullptr);
    usbWires.fill(nullptr);
    dinWires.fill(nullptr);
    filterButtons.fill(nullptr);
    resolutions.fill(nullptr);
    lights.fill(nullptr);
    labels.fill(nullptr);
    loop = nullptr;
    wiring = nullptr;
    picture = nullptr;
    filterPanel = nullptr;
}

// Takes null, since rows on models without DIN sockets have no wires.
void RoutingPanel::showWire(BentLine* wire, bool on)
{
    if (wire)
        wire->setCanSee(on);
}

// Bit 0 is the USB switch and bit 1 the DIN switch. For example, USB on and DIN off sends 1, and
// both on send 3, for the current device and this row. A row without a switch counts it as off.
void RoutingPanel::sendRow(int row)
{
    KMSVG_Button* usb = usbSwitch(row);
    KMSVG_Button* din = dinSwitch(row);
    const int u = usb ? static_cast<int>(usb->getValue()) : 0;
    const int d = din && din->getValue() != 0 ? 1 : 0;
    sendToVORC(QX_CmdRouting, midiValue(u | d << 1), qxuf.curDevice, row, false, 0);
}

void RoutingPanel::valueChanged(CControl* control)
{
    const int32 t = control->getTag();
    // Tags up to kHighestFilterBit come from the open filter panel's bit boxes. Its mask is copied
    // into its port's slot so that reopening the port, or reading getFilter, shows the edit.
    if (t <= kHighestFilterBit) {
        if (filterPanel && filterPanel->port >= 0 && filterPanel->port < kPorts)
            masks[static_cast<std::size_t>(filterPanel->port)] = filterPanel->mask;
        return;
    }
    // The routing switches count as on above half.
    const bool on = control->getValue() > 0.5f;
    if (t >= kUsbTag && t < kUsbTag + kMaxRows) {
        showWire(usbWire(t - kUsbTag), on);
        sendRow(t - kUsbTag);
    } else if (t >= kDinTag && t < kDinTag + kMaxRows) {
        showWire(dinWire(t - kDinTag), on);
        sendRow(t - kDinTag);
    } else if (t >= kFilterTag && t < kFilterTag + kPorts) {
        showFilterPanel(t - kFilterTag);
    }
}

// Three cases. If the panel is already open for this port, it is removed and its button released.
// If it is open for another port, that button is released and the panel re-targeted with the new
// port's stored mask. Otherwise a panel is created over the lower 44% of this panel, trimmed to
// 99% by 94%. Ports outside 0 to 3 are ignored.
void RoutingPanel::showFilterPanel(int port)
{
    if (port < 0 || port >= kPorts)
        return;
    if (filterPanel && filterPanel->port == port) {
        removeView(filterPanel, true);
        filterPanel = nullptr;
        if (KMSVG_Button* button = filterButton(port))
            button->setValue(0);
        return;
    }
    const uint32_t mask = masks[static_cast<std::size_t>(port)];
    if (filterPanel) {
        if (KMSVG_Button* button = filterButton(filterPanel->port))
            button->setValue(0);
        filterPanel->port = port;
        filterPanel->updateFilter(mask);
    } else {
        const CRect local(0, 0, getWidth(), getHeight());
        const CRect r =
            getSmallerRect(getSmallerRect(local, 1.0, 0.44, kAnchorBottom), 0.99, 0.94, kAnchorCentre);
        filterPanel = new KM_Routing_Filter(r, static_cast<float>(effectiveScale), this, artwork, tipManager);
        filterPanel->port = port;
        filterPanel->mask = mask;
        addView(filterPanel);
        filterPanel->updateFilter(mask);
    }
    // Every path that keeps the panel open ends here, so the title always names the current port.
    filterPanel->setTitle(kPortNames[port]);
}

void RoutingPanel::openFilterPanel(int port, uint32_t mask)
{
    // Does nothing when the model has no button for the port or the port is already open. The
    // button is pressed afterwards because showFilterPanel only presses it when clicked.
    KMSVG_Button* button = filterButton(port);
    if (!button || (filterPanel && filterPanel->port == port))
        return;
    masks[static_cast<std::size_t>(port)] = mask;
    showFilterPanel(port);
    button->setValue(1);
}

// Only rows 0 to 5 are read, and rows without switches ignore their bits. For example, usbBits
// 0b101 turns on USB for rows 0 and 2 and shows their wires.
void RoutingPanel::setOutputs(unsigned usbBits, unsigned dinBits)
{
    for (int r = 0; r < kMaxRows; ++r) {
        const bool usb = (usbBits >> r) & 1u;
        const bool din = (dinBits >> r) & 1u;
        if (KMSVG_Button* button = usbSwitch(r)) {
            button->setValue(usb ? 1.0f : 0.0f);
            showWire(usbWire(r), usb);
        }
        if (KMSVG_Button* button = dinSwitch(r)) {
            button->setValue(din ? 1.0f : 0.0f);
            showWire(dinWire(r), din);
        }
    }
}

void RoutingPanel::setSendToTransformer(unsigned bits)
{
    for (int r = 0; r < kMaxRows; ++r)
        if (KMSVG_Button* button = transformerSwitch(r))
            button->setValue((bits >> r) & 1u ? 1.0f : 0.0f);
}

// Accepts ports 0 to 5, two more than there are filter buttons. Masks 4 and 5 are stored and
// returned by getFilter, though showFilterPanel opens none of them.
void RoutingPanel::setFilter(int port, uint32_t mask)
{
    if (port >= 0 && port < kMasks)
        masks[static_cast<std::size_t>(port)] = mask;
}

uint32_t RoutingPanel::getFilter(int port) const
{
    // An out-of-range port reads as an empty mask.
    return port >= 0 && port < kMasks ? masks[static_cast<std::size_t>(port)] : 0;
}

void RoutingPanel::setResolution(int input, int state)
{
    // Inputs without a selector, which includes every input when showsResolution is false, are
    // skipped.
    if (ResolutionSelector* selector = resolution(input))
        selector->setResolution(state);
}

void RoutingPanel::setLoop(int on)
{
    // Any nonzero value means on.
    if (loop)
        loop->setValue(on ? 1.0f : 0.0f);
}

void RoutingPanel::flashLight(int i, CColor colour)
{
    if (LEDView* led = light(i))
        led->flash(colour);
}

void RoutingPanel::flashFilter(int port)
{
    if (KMSVG_Button* button = filterButton(port))
        button->restartFade();
}

void RoutingPanel::flashRow(int row, bool transformer)
{
    // The transformer switch joins only when asked; null entries and switches that are off do not
    // flash.
    for (KMSVG_Button* button :
         {usbSwitch(row), dinSwitch(row), transformer ? transformerSwitch(row) : nullptr})
        if (button && button->isOn())
            button->restartFade();
}
