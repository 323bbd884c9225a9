#include "plugin/AGain.h"

#include "device/connection/DeviceConnection.h"
#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/link/DeviceSends.h"
#include "device/link/HID_Manager.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Config.h"
#include "device/snapshots/SnapshotPaths.h"
#include "editor/Editor.h"
#include "plugin/PluginEditor.h"
#include "plugin/SettingsChunk.h"
#include "plugin/SettingsDefaults.h"
#include "plugin/SettingsModel.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

constexpr unsigned short kUsagePage = 0xFFAB;
constexpr float kConnectValue = midiValue(1);
constexpr int kConnectOtherDevice = 1;
constexpr int kConnectJackBase = 3;

// The owner's flag for the process: set while an instance owns the devices.
std::atomic<AGain*> owningInstance{nullptr};
// Held to change the owner, to let the devices go, and by another instance for as long as it works
// through the owner: an owner never goes while another instance is inside it. The HID thread never
// takes it, so the owner may join that thread under it; the model's lock is only ever taken inside.
// Nothing done under it calls the host.
std::mutex ownership;
// Instances alive in the process, and whether one of them has read the configuration file.
std::atomic<int> liveInstances{0};
std::atomic<bool> configRead{false};

// Every value the editor sends is kept in the owner's model too.
void recordSentCommand(unsigned char command, float value, int index, unsigned char sub)
{
    if (AGain* owning = owningInstance.load())
        owning->updateParams(command, value, index, sub);
}

void copyText(char* destination, const char* text, std::size_t maxLength)
{
    vstCopyString(destination, text, maxLength);
}

}  // namespace

AGain::AGain(audioMasterCallback master) : AudioEffectX(master, 1, 1)
{
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(kUniqueID);
    setVersion(kVendorVersion);
    canProcessReplacing(true);
    programsAreChunks(true);
    pluginBuild = true;
    // Instances that are still alive keep the song they share and the window the owner shows.
    const bool firstAlive = liveInstances++ == 0;
    {
        const SettingsModel::Access model = settings().access();
        if (firstAlive) {
            model->lastSlot = 0;
            model->scale = 1.0f;
        }
        model->version = SettingsBlock::kVersion;
    }
    pluginEditor = new PluginEditor(this);
    setDefaultPresetPath();
    const std::lock_guard lock(ownership);
    AGain* none = nullptr;
    if (owningInstance.compare_exchange_strong(none, this))
        becomeOwner(firstAlive);
    getQXEditor().ownsDevices = deviceOwner ? 1 : 0;
}

void AGain::becomeOwner(bool firstAlive)
{
    deviceOwner = true;
    HID_Manager::setUsagePage(kUsagePage, PIDArray, kPIDCount, UIDArray, kUIDCount);
    HID_Platform* hid = HID_Platform::Get();
    hid->notifyCallback = hidNotify;
    hid->packetHandler = &AGain::packetCallback;
    setCommandModelHook(&recordSentCommand);
    hid->autoScan = true;
    KM_HID_Firmware_Updater::Get()->setPluginBuild(true);
    // A new owner among live instances pushes their song into the devices it opens.
    if (firstAlive)
        resetModel();
    expressPtr = this;
    qxuf.numDevices = 0;
    ::editor = &getQXEditor();
    KM_HID_Firmware_Updater::Get()->setListener(&getQXEditor());
}

AGain::~AGain()
{
    const std::lock_guard lock(ownership);
    // An instance the host never closed still stops its thread before anything of it goes.
    if (deviceOwner)
        shutdownHID();
    const EditorLink* mine = &getQXEditor();
    if (deviceOwner) {
        setCommandModelHook(nullptr);
        expressPtr = nullptr;
        ::editor = nullptr;
        owningInstance = nullptr;
    }
    AGain* owning = owningInstance.load();
    if (::editor == mine)
        ::editor = owning ? &owning->getQXEditor() : nullptr;
    setEditor(nullptr);
    pluginEditor = nullptr;
    // Every editor that goes stops the firmware engine's reports; they go to the owner's editor again.
    if (owning)
        KM_HID_Firmware_Updater::Get()->setListener(&owning->getQXEditor());
    if (--liveInstances == 0)
        configRead = false;
}

Editor& AGain::getQXEditor() const
{
    return pluginEditor->editor();
}

PluginEditor& AGain::getPluginEditor() const
{
    return *pluginEditor;
}

AGain* AGain::owner()
{
    return owningInstance.load();
}

void AGain::resume()
{
    if (resumed)
        return;
    resumed = true;
    // The preferences are the open windows' own once read.
    if (!configRead.exchange(true))
        readConfig();
    if (deviceOwner)
        HID_Platform::Get()->startHIDThread();
}

void AGain::close()
{
    const std::lock_guard lock(ownership);
    if (deviceOwner)
        shutdownHID();
}

void AGain::shutdownHID()
{
    if (hidShutDown)
        return;
    hidShutDown = true;
    HID_Platform* hid = HID_Platform::Get();
    hid->notifyCallback = nullptr;
    hid->packetHandler = nullptr;
    hid->stopHIDThread();
    // Only the devices the model counted were taken under control.
    const int count = qxuf.numDevices;
    for (int device = 0; device < count; ++device)
        sendToVORC(QX_CmdPluginControl, 0.0f, device, 0, true, 1);
    for (int device = 0; device < count; ++device)
        sendToVORC(QX_CmdDisconnect, 1.0f, device, 0, true, 1);
    // A scan whose notice the closing dropped left devices open uncounted; a platform that kept
    // them would show the next owner's scan no change, and its window no device.
    hid->free_all_hid();
    hid->deviceCount = 0;
    qxuf.numDevices = 0;
}

void AGain::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (sampleFrames <= 0)
        return;
    const auto bytes = sizeof(float) * static_cast<std::size_t>(sampleFrames);
    for (int channel = 0; channel < 2; ++channel) {
        // Hosts may process in place.
        if (inputs[channel] != outputs[channel])
            std::memmove(outputs[channel], inputs[channel], bytes);
    }
}

void AGain::setParameter(VstInt32, float value)
{
    parameterValue.store(value);
}

float AGain::getParameter(VstInt32)
{
    return parameterValue.load();
}

void AGain::setParameterAutomated(VstInt32 index, float value)
{
    AudioEffectX::setParameterAutomated(index, value);
}

float AGain::nextSaveValue(float current, float step)
{
    const float next = current + step;
    return current >= 0.0f && next <= 1.0f ? next : step;
}

void AGain::nudgeSave(float step)
{
    setParameterAutomated(0, nextSaveValue(getParameter(0), step));
}

void AGain::setProgramName(char* name)
{
    copyText(programName, name, kProgramNameLength);
}

void AGain::getProgramName(char* name)
{
    copyText(name, programName, kProgramNameLength);
}

void AGain::getParameterLabel(VstInt32, char* label)
{
    copyText(label, "SAVE", kParameterTextLength);
}

void AGain::getParameterDisplay(VstInt32, char* text)
{
    copyText(text, "Save", kParameterTextLength);
}

void AGain::getParameterName(VstInt32, char* text)
{
    copyText(text, "Save", kParameterTextLength);
}

bool AGain::getEffectName(char* name)
{
    copyText(name, "QUEXO", kNameLength);
    return true;
}

bool AGain::getVendorString(char* text)
{
    copyText(text, "Kelmora", kNameLength);
    return true;
}

bool AGain::getProductString(char* text)
{
    copyText(text, "QUEXO", kNameLength);
    return true;
}

VstInt32 AGain::canDo(char* text)
{
    if (!text)
        return -1;
    for (const char* known : {"receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo",
                              "sendVstEvents", "sendVstMidiEvent"}) {
        if (std::strcmp(text, known) == 0)
            return 1;
    }
    return -1;
}

VstInt32 AGain::getChunk(void** data, bool)
{
    {
        const SettingsModel::Access model = settings().access();
        model->follow = qxuf.follow ? 1 : 0;
        const auto* block = reinterpret_cast<const std::uint8_t*>(&*model);
        chunkCopy.assign(block, block + sizeof(SettingsBlock));
    }
    *data = chunkCopy.data();
    return static_cast<VstInt32>(chunkCopy.size());
}

VstInt32 AGain::setChunk(void* data, VstInt32 byteSize, bool)
{
    const SettingsChunk chunk =
        decodeSettingsChunk(data, byteSize > 0 ? static_cast<std::size_t>(byteSize) : 0);
    const std::lock_guard lock(ownership);
    AGain* owning = owningInstance.load();
    const bool pushed = owning && qxuf.numDevices != 0;
    const int slot = pushed ? HID_Platform::Get()->getDeviceSlot(qxuf.curDevice) : -1;
    {
        // Open editors take the chunk's scale at their next idle. The owner's window takes the
        // records the push will owe it and the song's number in the same read; the push comes
        // after, so every answer to it is drained after the number moved, by a window built for
        // the song's scale that takes those answers as its re-sync's.
        const SettingsModel::Access model = settings().access();
        if (!applySettingsChunk(*model, chunk))
            return 1;
        qxuf.follow = model->follow != 0;
        if (pushed)
            owning->songRecordsOwed += songRecordsOf(model->device(slot));
        if (owning)
            ++owning->songsPublished;
    }
    settings().noteChange();
    if (owning)
        owning->pushSongToDevices();
    return 1;
}

AGain::SongPass AGain::beginSongPass()
{
    const SettingsModel::Access model = settings().access();
    songOfPass = songsPublished.load();
    return {static_cast<float>(model->scale), std::exchange(songRecordsOwed, 0)};
}

bool AGain::songHandedOverSincePass() const
{
    return songsPublished.load() != songOfPass;
}

void AGain::pushSongToDevices()
{
    const int count = qxuf.numDevices;
    if (count == 0)
        return;
    qxuf.devicesToSync = count;
    const int current = qxuf.curDevice;
    for (int device = 0; device < count; ++device)
        setupQX(device, true, -1);
    for (int device = 0; device < count; ++device) {
        const int index = device == current ? qxuf.curJack + kConnectJackBase : kConnectOtherDevice;
        sendToVORC(QX_CmdConnect, kConnectValue, device, index, true, 0);
    }
}

void AGain::resetModel()
{
    ::resetModel(*settings().access());
    settings().noteChange();
}

void AGain::resetDevice(int type, int colour)
{
    ::resetDevice(*settings().access(), type, colour);
    settings().noteChange();
}

void AGain::resetJack(int device, int input, int type)
{
    if (input < 0 || input >= GenQX4::kJacks)
        return;
    {
        const SettingsModel::Access model = settings().access();
        GenQX4* record = model->device(HID_Platform::Get()->getDeviceSlot(device));
        if (!record)
            return;
        resetInput(record->jacks[input], input, type);
        std::memset(record->savedValues[input], 0, sizeof record->savedValues[input]);
    }
    setupQX(device, true, -1);
}

float AGain::getScaler() const
{
    return settings().access()->scale;
}

bool AGain::readTransformation(int i, Transformation& out)
{
    const SettingsModel::Access model = settings().access();
    const GenQX4* record = model->device(currentRecord.slot);
    const Transformation* stored = record ? record->transformation(i) : nullptr;
    if (!stored)
        return false;
    out = *stored;
    return true;
}

void AGain::storeTransformation(int i, const Transformation& edited)
{
    const SettingsModel::Access model = settings().access();
    GenQX4* record = model->device(currentRecord.slot);
    if (Transformation* stored = record ? record->transformation(i) : nullptr)
        *stored = edited;
}

unsigned AGain::modelChanges() const
{
    return settings().changes();
}

void AGain::setScaler(float scale)
{
    // A chunk reads a scale outside these limits back as 1.
    settings().access()->scale = std::clamp(scale, kMinimumScale, kMaximumScale);
}
