#pragma once
// The routing matrix: the device with its inputs and ports, and for every source (each input,
// then DIN MIDI in and USB MIDI in where the model has DIN sockets, else USB MIDI in alone) a
// column of switches: send to USB MIDI out, send to DIN MIDI out, send through the transformer.
//
// The USB and DIN switches (and the filter buttons) are the matrix's own: a USB or DIN switch
// shows or hides its row's wire and sends the row's routing (command 85, value (USB | DIN << 1) /
// 127, kept by the plug-in's model); a filter button opens, re-targets or closes the message
// filter of its port. Every other control (transformer switches 'ug'+row, resolutions 'RES'+input,
// loop-back 'LOOP') reports to the editor.
//
// The show operations take the device's state as the report handlers decode it. Rows, inputs,
// ports and lights the model lacks are skipped, whatever the report says.

#include "kit/IControlListener.h"
#include "panels/diagram/QX_Device_Measurements.h"
#include "widgets/KMContainer.h"

#include <array>
#include <cstdint>

class BentLine;
class KMPathContainer;
class KMSVG_Button;
class KMTextLabel;
class KM_Routing_Filter;
class LEDView;
class QXWriring;
class QX_DeviceRoutingView;
class ResolutionSelector;
class SVGPathView;
class Use_LoopBack;

class RoutingPanel : public KMContainer, public IControlListener, public QX_Device_Measurements
{
public:
    static constexpr int kMaxRows = 6;
    static constexpr int kPorts = 4;
    static constexpr int kMasks = 6;
    static constexpr int kMaxInputs = 4;
    static constexpr int kMaxLights = 4;
    static constexpr double kAspect = 2.04485;

    RoutingPanel(const CRect& rect, float scale, IControlListener* listener, KMTipMan* tipManager,
                 SVGPathView* artwork);
    ~RoutingPanel() override;

    void addChildren() override;
    void zeroPointers() override;
    void valueChanged(CControl* control) override;

    // Opens the filter of `port` (0-3), moves an open filter to it, or closes it when it is open
    // for that port already.
    void showFilterPanel(int port);
    KM_Routing_Filter* getFilterPanel() const { return filterPanel; }
    // Opens the filter of `port` as its button does, showing `mask`, which the port keeps until the
    // device tells another.
    void openFilterPanel(int port, uint32_t mask);

    // The number of source rows and whether the model has DIN sockets.
    int rows() const;
    int inputs() const;
    bool hasDinSockets() const { return baseType == 2 || baseType == 8; }
    bool showsResolution() const;

    // ---- What the device reports ----

    // Bit r of each: row r sends to USB MIDI out / DIN MIDI out.
    void setOutputs(unsigned usbBits, unsigned dinBits);
    // Bit r: row r goes through the transformer.
    void setSendToTransformer(unsigned bits);
    void setFilter(int port, uint32_t mask);
    uint32_t getFilter(int port) const;
    void setResolution(int input, int state);
    void setLoop(int on);
    // Light 0-3 of the picture flashes in `colour`.
    void flashLight(int light, CColor colour);
    void flashFilter(int port);
    // A moved input's row: its USB and DIN switches flash when on, and with `transformer` its
    // transformer switch too.
    void flashRow(int row, bool transformer);

    // ---- Children, null where the model has none ----

    KMSVG_Button* usbSwitch(int row) const { return at(usbSwitches, row); }
    KMSVG_Button* dinSwitch(int row) const { return at(dinSwitches, row); }
    KMSVG_Button* transformerSwitch(int row) const { return at(transformerSwitches, row); }
    BentLine* usbWire(int row) const { return at(usbWires, row); }
    BentLine* dinWire(int row) const { return at(dinWires, row); }
    KMSVG_Button* filterButton(int port) const { return at(filterButtons, port); }
    ResolutionSelector* resolution(int input) const { return at(resolutions, input); }
    LEDView* light(int i) const { return at(lights, i); }
    Use_LoopBack* loopBack() const { return loop; }
    QX_DeviceRoutingView* devicePicture() const { return picture; }
    // The column and filter labels that were built, in building order.
    std::array<KMTextLabel*, 5> labels{};

private:
    template <class T, std::size_t N> static T* at(const std::array<T*, N>& views, int i)
    {
        return i >= 0 && static_cast<std::size_t>(i) < N ? views[static_cast<std::size_t>(i)] : nullptr;
    }
    CRect area() const;
    void addLabels(const CRect& area);
    void addCaption(const CRect& rect, const char* text);
    // The height of the resolution selectors' centres: just above the device's jacks.
    double resolutionY() const;
    void addPicture(const CRect& area);
    void addRow(int row, double x);
    void addFilters(const CRect& area);
    KMSVG_Button* addSwitch(double x, double y, double w, double h, long tag, KMPathContainer& drawing,
                            const char* title, IControlListener* target);
    void showWire(BentLine* wire, bool on);
    void sendRow(int row);

    SVGPathView* artwork;
    std::array<KMSVG_Button*, kMaxRows> usbSwitches{};
    std::array<KMSVG_Button*, kMaxRows> dinSwitches{};
    std::array<KMSVG_Button*, kMaxRows> transformerSwitches{};
    std::array<BentLine*, kMaxRows> usbWires{};
    std::array<BentLine*, kMaxRows> dinWires{};
    std::array<KMSVG_Button*, kPorts> filterButtons{};
    std::array<ResolutionSelector*, kMaxInputs> resolutions{};
    std::array<LEDView*, kMaxLights> lights{};
    Use_LoopBack* loop = nullptr;
    QXWriring* wiring = nullptr;
    QX_DeviceRoutingView* picture = nullptr;
    KM_Routing_Filter* filterPanel = nullptr;
    std::array<uint32_t, kMasks> masks{};
};
