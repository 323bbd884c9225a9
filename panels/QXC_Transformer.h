#pragma once
// The MIDI transformer page.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "device/protocol/DeviceRecords.h"
#include "views/QXContractView.h"

class QXC_Transformer : public QXContractView
{
public:
    QXC_Transformer(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("QXC_Transformer", size, owner, controlTag, uiScale)
    {}
    // Builds its children again for a device whose layout changed.
    void rebuild() { record("rebuild"); }
    void setActive(int instance, bool on) { record("setActive", {double(instance), double(on)}); }
    void closeTileSelector() { record("closeTileSelector"); }
    void flashSendToggle(int source) { record("flashSendToggle", {double(source)}); }
    // Activity of an instance and of an input's send toggle, flashed in `colour`.
    void setActive(int instance, const CColor& colour)
    {
        record("setActive",
               {double(instance), double(colour.red), double(colour.green), double(colour.blue)});
    }
    void setVelocityActive(int instance, const CColor& colour)
    {
        record("setVelocityActive", {double(instance), double(colour.red), double(colour.green)});
    }
    void setChannelActive(int instance, const CColor& colour)
    {
        record("setChannelActive", {double(instance), double(colour.red), double(colour.green)});
    }
    void flashSendToggle(int source, const CColor& colour)
    {
        record("flashSendToggle", {double(source), double(colour.red), double(colour.green)});
    }
    // An instance's state as the device reports it.
    void setInstanceState(int instance, bool on)
    {
        record("setInstanceState", {double(instance), double(on)});
    }
    void setInstanceVelocity(int instance, int velocity)
    {
        record("setInstanceVelocity", {double(instance), double(velocity)});
    }
    void setChannel(int instance, int channel) { record("setChannel", {double(instance), double(channel)}); }
    void setSendToTransformer(int bits) { record("setSendToTransformer", {double(bits)}); }
    void loadTransformation(const Transformation (&slots)[3], int selected)
    {
        (void)slots;
        record("loadTransformation", {double(selected)});
    }
    void setInstanceTranspose(int instance, int transpose)
    {
        record("setInstanceTranspose", {double(instance), double(transpose)});
    }
};
