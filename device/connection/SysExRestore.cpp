/*
 * Sends the restore SysEx through the system MIDI service, or through a replacement set for tests,
 * and counts the family's MIDI destinations. restoreHIDDevices opens the connection into
 * outputPort. sendBytes and sendPacketList send only while that port is open, so they reach
 * devices only during a restore. getNumQXMIDIDevices opens its own connection, which closes when
 * it returns. backend() hands out the replacement when one is set and the system backend
 * otherwise.
 */
#include "device/connection/SysExRestore.h"

#include "device/model/SharedState.h"
#include "device/settings/KM_Log.h"
#include "platform/midi/SystemMidiBackend.h"

#include <atomic>
#include <cstring>

namespace {

constexpr const char* clientName = "QXC Client";
constexpr const char* portName = "QXC Output";
constexpr unsigned char restoreRequest = 0x65;

// Atomic because MIDI_Notify, the one function allowed off the main thread, reaches backend()
// through getNumQXMIDIDevices.
std::atomic<MidiBackend*> replacement{nullptr};
// The connection of the restore in progress; closed when it ends.
std::unique_ptr<MidiOutput> outputPort;

void logMidiError(const char* message)
{
    KM_Log::Get()->i_writeToLog("MIDI: ", message);
}

// The MIDI service's own error texts go to the log, never to the terminal.
struct SystemMidi
{
    SystemMidi() { setMidiErrorHandler(logMidiError); }
    SystemMidiBackend backend;
};

MidiBackend& backend()
{
    // Built on the first call even when a replacement is set, and kept for the rest of the
    // program.
    static SystemMidi system;
    MidiBackend* chosen = replacement.load();
    return chosen != nullptr ? *chosen : system.backend;
}

}  // namespace

std::array<unsigned char, 10> restoreMessage(const KM_SysEx_Id::Id& manufacturer)
{
    return {0xF0, manufacturer[0], manufacturer[1], manufacturer[2], 0x00, 0x00, restoreRequest, 0x00, 0x00,
            0xF7};
}

void restoreHIDDevices()
{
    const auto message = restoreMessage(KM_SysEx_Id::current());
    outputPort = backend().open(clientName, portName);
    const size_t count = outputPort->destinationCount();
    // Destinations are numbered from 1, so index 0 goes out as destination 1 and sendPacketList
    // takes the 1 off again.
    for (size_t index = 0; index < count; ++index)
        sendBytes(message.data(), message.size(), static_cast<unsigned int>(index + 1));
    outputPort.reset();
}

void sendBytes(const unsigned char* data, unsigned int len, unsigned int destination)
{
    if (data == nullptr)
        return;
    MIDIPacketList list;
    list.packets.push_back({0, std::vector<unsigned char>(data, data + len)});
    sendPacketList(&list, destination);
}

void sendPacketList(const MIDIPacketList* list, unsigned int destination)
{
    if (list == nullptr || destination == 0 || !outputPort)
        return;
    for (const MIDIPacket& packet : list->packets)
        outputPort->send(destination - 1, packet.data.data(), packet.data.size());
}

bool isQuexoDevice(const char* name)
{
    if (name == nullptr || std::strncmp(name, "Quexo ", 6) != 0)
        return false;
    // strchr also finds the terminator of "RBYGW", so a name ending right after "Quexo " would
    // match without the second test.
    return std::strchr("RBYGW", name[6]) != nullptr && name[6] != '\0';
}

int getNumQXMIDIDevices()
{
    const std::unique_ptr<MidiOutput> output = backend().open(clientName, portName);
    int count = 0;
    for (size_t index = 0; index < output->destinationCount(); ++index) {
        if (isQuexoDevice(output->destinationName(index).c_str()))
            ++count;
    }
    return count;
}

void MIDI_Notify(const MIDINotification* notification, void*)
{
    if (notification != nullptr && notification->messageID == kMIDIMsgSetupChanged)
        numQXMIDIDevicesAvailable = getNumQXMIDIDevices();
}

std::unique_ptr<MidiOutput> openMidiClient(const char* name)
{
    return backend().open(name, portName);
}

void setMidiBackend(MidiBackend* midiBackend)
{
    replacement.store(midiBackend);
}
