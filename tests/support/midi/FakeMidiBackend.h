#pragma once

#include "platform/midi/MidiBackend.h"

#include <set>

// A MIDI service in memory for tests: its destinations are a list of names, and every message
// sent is recorded with its destination.
class FakeMidiBackend final : public MidiBackend
{
public:
    struct Sent
    {
        size_t destination;
        std::vector<unsigned char> data;
    };

    std::unique_ptr<MidiOutput> open(const std::string& clientName, const std::string& portName) override;

    // What the next connection lists.
    std::vector<std::string> destinations;
    // Destinations that refuse every message.
    std::set<size_t> refusing;

    std::vector<Sent> sent;
    std::string lastClientName;
    std::string lastPortName;
    int connectionsMade = 0;
    int connectionsOpen = 0;
};
