#pragma once
// What the device layer asks of the plug-in instance that owns the devices. It keeps a model of every device
// and restores and connects them from that model.

struct Transformation;

class PluginLink
{
public:
    virtual ~PluginLink() = default;

    // Sends the stored set-up of that device's type to the device (command 78 first with the driven inputs'
    // mask; command 76 when selectJack; every input when input is -1).
    virtual void setupQX(int device, bool selectJack, int input) = 0;

    // Copies presetHandler's snapshot image of base type 0, 1, 2 or 8 into the current device's record of the
    // model.
    virtual void getGenQX4FromPreset(int baseType) = 0;

    // The host's parameter automation; (0, 1.0) makes the host store the settings chunk again.
    virtual void setParameterAutomated(int index, float value) = 0;

    // Chooses the current device and jack from the device slot that the host's song remembers.
    virtual void handleVST24_stuff() = 0;

    // The current device's transformer record i (0-2) in the model; null for any other i or while
    // the model has no current device.
    virtual Transformation* transformation(int) { return nullptr; }
};
