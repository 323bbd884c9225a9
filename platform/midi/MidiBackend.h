#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The system MIDI output: a client with one output port that sends complete messages to the
// system's MIDI destinations (every input port other programs and devices offer).

// One message with the time it is due; 0 means now.
struct MIDIPacket
{
    uint64_t timeStamp = 0;
    std::vector<unsigned char> data;
};

struct MIDIPacketList
{
    std::vector<MIDIPacket> packets;
};

// The notification the MIDI service gives when its set of ports changed.
struct MIDINotification
{
    int32_t messageID = 0;
};
inline constexpr int32_t kMIDIMsgSetupChanged = 1;

// One open connection: the destinations as they were when it opened, and sending to them. The
// connection closes when the object is destroyed.
class MidiOutput
{
public:
    virtual ~MidiOutput() = default;
    virtual size_t destinationCount() const = 0;
    // The destination's display name; empty for an index out of range.
    virtual std::string destinationName(size_t index) const = 0;
    // Sends one complete message now; false when it could not be delivered.
    virtual bool send(size_t index, const unsigned char* data, size_t length) = 0;
};

class MidiBackend
{
public:
    virtual ~MidiBackend() = default;
    // Opens a client named clientName whose output port is named portName. Never null: where no
    // MIDI service can be reached the output has no destinations.
    virtual std::unique_ptr<MidiOutput> open(const std::string& clientName, const std::string& portName) = 0;
};

// Receives the MIDI service's error and warning texts, which are never printed. Null drops them.
using MidiErrorHandler = void (*)(const char* message);
void setMidiErrorHandler(MidiErrorHandler handler);
void reportMidiError(const char* message);
