#pragma once

#include <jack/jack.h>
#include <semaphore.h>

#include <atomic>
#include <string>
#include <vector>

// A JACK client with one MIDI output port that delivers single messages to input ports. For each
// message it connects to the destination, waits until the running graph has carried the
// connection for a few cycles, writes the message in one process cycle and disconnects again: a
// message written on a connection the graph does not carry yet, or before the destination is
// ordered after this client, would be lost.
class JackMidiSender
{
public:
    // Joins the running JACK server; never starts one. connected() tells whether it could.
    JackMidiSender(const std::string& clientName, const std::string& portName);
    ~JackMidiSender();
    JackMidiSender(const JackMidiSender&) = delete;
    JackMidiSender& operator=(const JackMidiSender&) = delete;

    bool connected() const { return client_ != nullptr; }
    // The MIDI input ports of the server, by their full names.
    std::vector<std::string> destinations() const;
    // Delivers one complete message to the named input port; false when it could not, within
    // about two seconds.
    bool send(const std::string& destination, const unsigned char* data, size_t length);

private:
    enum State : int { idle, pending, writing, lingering, written, refused };
    // Cycles the graph carries a new connection before the message is written, and after.
    static constexpr int settleCycles = 2;

    static int process(jack_nframes_t frames, void* self);
    void writeWhenSettled(void* buffer);
    bool awaitWritten();
    bool waitSignal(int seconds);

    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    sem_t signal_{};
    // The message travels to the process thread through state_: pending hands it over, the
    // process thread claims it (writing), writes it and, a few cycles later, answers (written or
    // refused).
    std::atomic<int> state_{idle};
    std::vector<unsigned char> message_;
    // Cycles counted by the process thread only.
    int cycles_ = 0;
    bool broken_ = false;
};
