#pragma once
// Restoring the devices' control interfaces through the system MIDI service. A device whose USB
// control interface is switched off still shows up as a MIDI port; one SysEx message sent to
// every MIDI destination makes it switch the interface back on.
//
// Destinations are numbered from 1 in the order of the open connection; 0 is no destination.
// Main thread only, except MIDI_Notify.

#include "device/settings/KM_SysEx_Id.h"
#include "platform/midi/MidiBackend.h"

#include <array>
#include <memory>

// F0, the manufacturer identifier, 00 00 65 00 00, F7.
std::array<unsigned char, 10> restoreMessage(const KM_SysEx_Id::Id& manufacturer);

// Opens the client "QXC Client" with the output port "QXC Output", sends the restore message to
// every destination in order, whatever each one answers, and closes the connection again.
void restoreHIDDevices();
// Sends len bytes as one message through the open output port; nothing for destination 0 or
// when no port is open.
void sendBytes(const unsigned char* data, unsigned int len, unsigned int destination);
// Sends every packet of the list through the open output port; nothing for destination 0.
void sendPacketList(const MIDIPacketList* list, unsigned int destination);

// True when the port's name starts with "Quexo " followed by a colour letter R, B, Y, G or W.
bool isQuexoDevice(const char* name);
// How many MIDI destinations are devices of the family; 0 without any MIDI service.
int getNumQXMIDIDevices();
// Recounts the family's destinations into numQXMIDIDevicesAvailable when the MIDI setup changed.
void MIDI_Notify(const MIDINotification* notification, void* context);

// A client of the system MIDI service under the given name, as the system's connection lists show
// it, with one output port; it stays while the connection lives.
std::unique_ptr<MidiOutput> openMidiClient(const char* name);

// Replaces the system MIDI service; null restores it. For tests.
void setMidiBackend(MidiBackend* backend);
