#pragma once

#include "platform/midi/MidiBackend.h"

// The system MIDI output: the ALSA sequencer (through RtMidi) and JACK, each where it is
// available. The destinations are the sequencer's writable ports followed by JACK's MIDI input
// ports. A machine with neither has no destinations; that is not an error.
class SystemMidiBackend final : public MidiBackend
{
public:
    std::unique_ptr<MidiOutput> open(const std::string& clientName, const std::string& portName) override;
};
