#pragma once
// The routing page: where each source of the device (its inputs, and DIN MIDI in and USB MIDI in)
// sends its MIDI, with the routing matrix (RoutingPanel) on a tile-bar background that covers the
// input page and drags the window. Devices of the first generation (types 0 and 1, or a settings
// format of 10 or lower) title it "MIDI Transformer" and add the older global fields: "Only
// Process One Channel" and "Input Channel" (firmware 2.6.0.1 and newer), "Output Channel", and
// "Transpose" (firmware 2.6 and newer).
//
// Building the children asks the device for its routing block (command 86) and its routing state
// (command 97 from firmware 2.7.0.1, commands 88, 89 and 91 before); the controls show the
// answers when the editor hands them over through the show operations below, each of which skips
// a control the page has not built. Controls the matrix does not handle itself report to the
// listener (the editor).

#include "widgets/KMContainer.h"

#include <cstdint>

class KMCheckBoxAndText;
class KMNumericTextEdit;
class KMTextLabel;
class KMTileBar;
class KM_Help_View;
class RoutingPanel;
class SVGPathView;

class QXC_Routing : public KMContainer
{
public:
    QXC_Routing(const CRect& rect, float scale, IControlListener* listener, KMTipMan* tipManager,
                KM_Help_View* helpView);

    // The catalogue the matrix draws with; set before the page is attached.
    void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }

    void addChildren() override;
    void zeroPointers() override;
    // Builds the children again for the current device, asking for its state again. A number being
    // typed into stays open with its text.
    void rebuild();
    // Asks the current device for what the page shows: its routing block, then its routing state.
    void requestState() const;
    // The page takes the wheel over it, so nothing under it turns.
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    // ---- What the device reports; controls the page lacks are skipped ----

    // Bit r of usb and din: source row r sends to USB MIDI or to DIN MIDI out.
    void setOutputs(int usb, int din);
    void setSendToTransformer(int bits);
    // The filter mask of port 0-5.
    void setFilter(int port, int mask);
    void setResolution(int input, int resolution);
    void setLoop(int loop);
    // Routing light 0-3 flashes with activity.
    void flashLight(int light);
    // The filter button of port 0 USB in, 1 USB out, 2 DIN in, 3 DIN out.
    void flashFilter(int port);
    // A moved input's switches flash where they are on (with `transformer`, its transformer switch too).
    void flashRow(int row, bool transformer);

    // ---- The older global fields (channels 1-16, transpose 0-127 for -60 to 67) ----

    void setOutputChannel(int channel);
    void setChannels(int onlyOne, int inputChannel, int outputChannel);
    void setTranspose(int transpose);
    // The "Input Channel" edit follows "Only Process One Channel".
    void setInputChannelEnabled(bool on);

    RoutingPanel* getPanel() const { return panel; }
    KMTextLabel* getTitle() const { return title; }
    KMNumericTextEdit* outputChannelEdit() const { return outputChannel; }
    KMNumericTextEdit* inputChannelEdit() const { return inputChannel; }
    KMCheckBoxAndText* oneChannelBox() const { return oneChannel; }
    KMNumericTextEdit* transposeEdit() const { return transpose; }

    // Whether the page shows the global channel fields of older firmware.
    bool oldGlobalFields = false;

private:
    void addOldFields(CRect slot);

    SVGPathView* artwork = nullptr;
    KMTileBar* background = nullptr;
    KMTextLabel* title = nullptr;
    RoutingPanel* panel = nullptr;
    KMNumericTextEdit* outputChannel = nullptr;
    KMNumericTextEdit* inputChannel = nullptr;
    KMCheckBoxAndText* oneChannel = nullptr;
    KMNumericTextEdit* transpose = nullptr;
};
