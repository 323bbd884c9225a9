#pragma once
// The routing page.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class SVGPathView;

class QXC_Routing : public QXContractView
{
public:
    QXC_Routing(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("QXC_Routing", size, owner, controlTag, uiScale)
    {}
    void rebuild() { record("rebuild"); }
    // Port lights 0-3 of the matrix.
    void flashLight(int light) { record("flashLight", {double(light)}); }
    // The filter button of port 0 USB in, 1 USB out, 2 DIN in, 3 DIN out.
    void flashFilter(int port) { record("flashFilter", {double(port)}); }
    // A message of source row `row` went out: its send toggles that are on flash, the "Send to
    // Transformer" one only when a transformer acted on it.
    void flashRowSends(int row, bool transformer)
    {
        record("flashRowSends", {double(row), double(transformer)});
    }
    void setOutputChannel(int channel) { record("setOutputChannel", {double(channel)}); }
    void setChannels(int onlyOne, int inputChannel, int outputChannel)
    {
        record("setChannels", {double(onlyOne), double(inputChannel), double(outputChannel)});
    }
    void setSendToTransformer(int bits) { record("setSendToTransformer", {double(bits)}); }
    void setLoop(int loop) { record("setLoop", {double(loop)}); }
    void setFilter(int port, int mask) { record("setFilter", {double(port), double(mask)}); }
    void setResolution(int input, int resolution)
    {
        record("setResolution", {double(input), double(resolution)});
    }
    // Bit r of usb and din: source row r sends to USB MIDI or to DIN MIDI out.
    void setOutputs(int usb, int din) { record("setOutputs", {double(usb), double(din)}); }
    void setTranspose(int transpose) { record("setTranspose", {double(transpose)}); }
    void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }
    SVGPathView* artwork = nullptr;
    // The "Input Channel" edit follows "Only Process One Channel".
    void setInputChannelEnabled(bool on) { record("setInputChannelEnabled", {double(on)}); }
    // Whether the page shows the global channel fields of older firmware.
    bool oldGlobalFields = false;
};
