#pragma once
// The plug-in: a stereo pass-through whose editor is the whole device editor, and whose one program
// chunk is the model of every device type it has seen (SettingsModel).
//
// Instances. A host may make several in one process. The first one constructed owns the devices:
// it sets up the HID matching and callbacks, starts the HID thread at its first resume() and stops
// (joins) it in close(). Later instances build an editor that only says another one drives the
// devices, and never touch the HID layer; the next instance constructed after the owner's end
// becomes the owner. Every instance shares the one model, which is reset (with the scale and the
// remembered slot) only by an instance that finds no other alive; the configuration file is read
// by the first resume among the live instances.
//
// Threads. The host's main thread constructs, resumes, closes and destroys; its GUI thread drives
// the editor; the audio thread only calls processReplacing(); chunks may come on any of the host's
// threads and take the model's lock only to publish their song (SongPass); the push of a chunk
// into the devices always runs in the owner, under a lock that the owner's close() and destructor
// take too. No lock of ours is held while we call the host: a host may answer on the same thread
// with a call into us, or wait for a lock of its own that another of its threads holds while it
// calls us. Nothing of ours runs once close() (or, for an instance the host never closed, the
// destructor) has returned.
//
// The "Save" parameter carries no setting: it moves only so that the host notices a change and
// stores the chunk again, always staying inside (0, 1].

#include "device/model/PluginLink.h"
#include "device/protocol/KM_HID_Packet.h"
#include "vst/AudioEffectX.h"

#include <atomic>
#include <memory>
#include <vector>

class Editor;
class PluginEditor;
struct GenQX4;
struct SettingsBlock;

class AGain : public AudioEffectX, public PluginLink
{
public:
    static constexpr VstInt32 kUniqueID = vstFourCC("KMQX");
    static constexpr VstInt32 kVendorVersion = 1000;
    static constexpr int kProgramNameLength = 24;
    static constexpr int kParameterTextLength = 8;
    static constexpr int kNameLength = 32;
    static constexpr int kEditorWidth = 500;
    static constexpr int kEditorHeight = 300;

    explicit AGain(audioMasterCallback master);
    ~AGain() override;

    // ---- Host calls ----
    void close() override;
    void suspend() override {}
    void resume() override;
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void setProgram(VstInt32) override {}
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;
    // A copy of the whole model; it stays this instance's until its next getChunk or its end.
    VstInt32 getChunk(void** data, bool isPreset) override;
    // Takes a chunk of any version in (see SettingsChunk.h); answers 1 whatever it held.
    VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;
    bool setSpeakerArrangement(void*, void*) override { return true; }
    VstInt32 processEvents(VstEvents*) override { return 1; }
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override { return kVendorVersion; }
    VstInt32 canDo(char* text) override;

    // ---- The model ----
    void resetModel();
    void resetDevice(int type, int colour);
    // Input `input` of open device `device` as new, then pushed; nothing for a device with no slot.
    void resetJack(int device, int input, int type) override;
    // The editor's scale, as the model stores it.
    float getScaler() const override;
    void setScaler(float scale) override;
    // The next value of the "Save" parameter after a change worth saving: `step` on, wrapping
    // inside (0, 1].
    static float nextSaveValue(float current, float step);
    void nudgeSave(float step) override;

    // ---- Recording what the editor sends, and following its selection (main thread) ----
    // Keeps one sent command in the current record (see CommandRecording.h), then nudges "Save"
    // (not for command 67). Nothing without a current record.
    void updateParams(unsigned char command, float value, int index, unsigned char sub) override;
    // The current record follows qxuf.curDevice and qxuf.curJack; a device with no slot leaves
    // no current record and the remembered slot as it was.
    void updatePointers() override;
    void updateSelectedDevice() override;
    void setPedalType(int input, int type) override;
    void setFirmVersion(const versionInfo& version) override;
    void setDeviceFormat(int device, int format) override;
    int getDeviceSelectedJack(int device) override;
    bool isInputActive(int input) override;
    // Drives input 0-3 (4: the device part) or stops driving it; a change is pushed.
    void setInputActive(int device, int input, bool active) override;
    void resetExpressEditer() override;
    void refreshGUI() override;

    // ---- Pushing the model into the devices (any thread; the model's lock is taken only to copy)
    // ----
    // Each device is described by its own model and record, whichever device is current.
    void setupQX(int device, bool selectJack, int input) override;
    void getGenQX4FromPreset(int baseType) override;
    // After a device change: the device the song remembers becomes current again (HID thread,
    // only while this instance's editor is shown; the views follow at the next idle pass).
    void handleVST24_stuff() override;
    // The HID thread's handler of every received report.
    static void packetCallback(KM_HID_Packet& packet);
    // Keeps the last values of sustain-pedal and footswitch inputs from an input-event report.
    static void handleRememberLastValues(const KM_HID_Packet& packet);

    // The host's automation of the parameter (a PluginLink call too).
    void setParameterAutomated(VstInt32 index, float value) override;
    // The current device's transformer records in the model (PluginLink calls, for the page).
    bool readTransformation(int i, Transformation& out) override;
    void storeTransformation(int i, const Transformation& edited) override;
    unsigned modelChanges() const override;

    // ---- State, for the editor and the tests ----
    bool isDeviceOwner() const { return deviceOwner; }
    bool isResumed() const { return resumed; }
    Editor& getQXEditor() const;
    PluginEditor& getPluginEditor() const;
    // The owning instance, null when none: a look only, since it may go at any time after.
    static AGain* owner();
    // An idle pass of the window over the songs handed over: the model's scale and the records of
    // the current input that the devices owe for the songs pushed since the last pass (the
    // answers to each one's input selection, pedal kind and connect), read together with the
    // number of the last song, which the pass then follows (songHandedOverSincePass).
    struct SongPass
    {
        float scale = 1.0f;
        int recordsOwed = 0;
    };
    SongPass beginSongPass();
    // A song was published after the window's pass read the scale: the reports drained from now on
    // may answer its push, and wait for the next pass, which builds the window for its scale first.
    bool songHandedOverSincePass() const override;

    // Set by the editor's open when this editor drives the devices, cleared by its close.
    std::atomic<bool> editorShown{false};

private:
    void becomeOwner(bool firstAlive);
    void shutdownHID();
    // The owner takes its open devices under control again with the model as it is now.
    void pushSongToDevices();

    char programName[kProgramNameLength + 1] = "Default";
    bool resumed = false;
    bool deviceOwner = false;
    bool hidShutDown = false;
    std::vector<std::uint8_t> chunkCopy;
    std::atomic<float> parameterValue{0.0f};
    // Written with the scale of the song that owes them, under the model's lock.
    int songRecordsOwed = 0;
    // The songs published into this owner's model, counted with the same write, before each push.
    std::atomic<unsigned> songsPublished{0};
    // The song the window's last pass read (the window's thread only).
    unsigned songOfPass = 0;
    // The records of its current input that a push of the model and a connect make a device with
    // this stored record send.
    static int songRecordsOf(const GenQX4* stored);
    // The current record (device slot, input, mode record); under the model's lock. No slot: none.
    struct CurrentRecord
    {
        int slot = -1;
        int jack = 0;
        int row = 0;
    };
    void aimCurrentRecord(SettingsBlock& model, int slot);
    CurrentRecord currentRecord;
    PluginEditor* pluginEditor = nullptr;
};
