#pragma once
// What the device layer and the editor ask of the plug-in instance that owns the devices. It keeps a
// model of every device and restores and connects them from that model.

#include "device/protocol/versionInfo.h"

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

    // True once a song was handed over after the window's idle pass read the scale it builds for:
    // the reports drained from then on may answer that song's push, and wait for the next pass.
    virtual bool songHandedOverSincePass() const { return false; }

    // The current device's transformer record i (0-2) in the model, copied out or written back
    // under the model's lock; false, or nothing written, for any other i or while the model has no
    // current device.
    virtual bool readTransformation(int, Transformation&) { return false; }
    virtual void storeTransformation(int, const Transformation&) {}
    // Moves whenever the model changes under the editor (a chunk, a reset, a snapshot, another
    // current device), so a page that keeps a copy reads it again.
    virtual unsigned modelChanges() const { return 0; }
    // ---- The editor's side (main thread); a host link without a model answers as if every input were
    //      driven ----
    // Aims the model's current record at qxuf.curDevice and qxuf.curJack.
    virtual void updatePointers() {}
    // The current device's slot becomes the one the song remembers.
    virtual void updateSelectedDevice() {}
    // A device reported input `input`'s pedal type.
    virtual void setPedalType(int, int) {}
    // The current device's firmware version and the format byte of device `device`'s memory header.
    virtual void setFirmVersion(const versionInfo&) {}
    virtual void setDeviceFormat(int, int) {}
    // The input the model last had selected on open device `device`, 0 when it has no record.
    virtual int getDeviceSelectedJack(int) { return 0; }
    // Records one value sent to the current input, as every send of the editor does.
    virtual void updateParams(unsigned char, float, int, unsigned char) {}
    // The editor's scale as the song keeps it.
    virtual float getScaler() const { return 1.0f; }
    virtual void setScaler(float) {}
    // Whether the plug-in drives input 0-3 (4: the device part) of the current device.
    virtual bool isInputActive(int) { return true; }
    // Makes the plug-in drive (or stop driving) that input of open device `device`, pushing it on a change.
    virtual void setInputActive(int, int, bool) {}
    // Input `input` of open device `device` back to its defaults, then pushed.
    virtual void resetJack(int, int, int) {}
    // Moves the "Save" parameter on by `step` so that the host stores the song again.
    virtual void nudgeSave(float) {}
    // The editor just opened: it becomes the process's editor and shows the model's devices.
    virtual void resetExpressEditer() {}
    virtual void refreshGUI() {}
};
