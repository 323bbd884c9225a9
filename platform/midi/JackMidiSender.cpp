#include "platform/midi/JackMidiSender.h"

#include "platform/midi/MidiBackend.h"

#include <jack/midiport.h>

#include <cerrno>
#include <ctime>

namespace {

void dropJackMessage(const char*)
{}

// libjack prints its errors to standard error. While it works for us they go to our handler,
// or nowhere while we only look for a server, whose absence is an ordinary answer.
class JackMessages
{
public:
    explicit JackMessages(bool report) : error_(jack_error_callback), info_(jack_info_callback)
    {
        jack_error_callback = report ? reportMidiError : dropJackMessage;
        jack_info_callback = dropJackMessage;
    }
    ~JackMessages()
    {
        jack_error_callback = error_;
        jack_info_callback = info_;
    }
    JackMessages(const JackMessages&) = delete;
    JackMessages& operator=(const JackMessages&) = delete;

private:
    void (*error_)(const char*);
    void (*info_)(const char*);
};

}  // namespace

JackMidiSender::JackMidiSender(const std::string& clientName, const std::string& portName)
{
    sem_init(&signal_, 0, 0);
    {
        const JackMessages quiet(false);
        client_ = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
    }
    if (client_ == nullptr)
        return;
    const JackMessages messages(true);
    port_ = jack_port_register(client_, portName.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (port_ == nullptr || jack_set_process_callback(client_, process, this) != 0 ||
        jack_activate(client_) != 0) {
        jack_client_close(client_);
        client_ = nullptr;
    }
}

JackMidiSender::~JackMidiSender()
{
    if (client_ != nullptr) {
        const JackMessages messages(true);
        jack_client_close(client_);
    }
    sem_destroy(&signal_);
}

std::vector<std::string> JackMidiSender::destinations() const
{
    std::vector<std::string> names;
    if (client_ == nullptr)
        return names;
    const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
    for (const char** port = ports; port != nullptr && *port != nullptr; ++port)
        names.emplace_back(*port);
    jack_free(ports);
    return names;
}

bool JackMidiSender::send(const std::string& destination, const unsigned char* data, size_t length)
{
    if (client_ == nullptr || broken_ || data == nullptr || length == 0)
        return false;
    const JackMessages messages(true);
    const int connection = jack_connect(client_, jack_port_name(port_), destination.c_str());
    if (connection != 0 && connection != EEXIST)
        return false;
    message_.assign(data, data + length);
    state_.store(pending, std::memory_order_release);
    const bool delivered = awaitWritten();
    jack_disconnect(client_, jack_port_name(port_), destination.c_str());
    return delivered;
}

bool JackMidiSender::awaitWritten()
{
    if (!waitSignal(2)) {
        int expected = pending;
        if (state_.compare_exchange_strong(expected, idle))
            return false;
        // The process thread took the message just now: its answer is on the way.
        if (!waitSignal(2)) {
            broken_ = true;
            return false;
        }
    }
    const bool delivered = state_.load(std::memory_order_acquire) == written;
    state_.store(idle, std::memory_order_relaxed);
    return delivered;
}

bool JackMidiSender::waitSignal(int seconds)
{
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += seconds;
    int result = 0;
    while ((result = sem_timedwait(&signal_, &deadline)) != 0 && errno == EINTR) {}
    return result == 0;
}

int JackMidiSender::process(jack_nframes_t frames, void* self)
{
    auto& sender = *static_cast<JackMidiSender*>(self);
    void* buffer = jack_port_get_buffer(sender.port_, frames);
    jack_midi_clear_buffer(buffer);
    switch (sender.state_.load(std::memory_order_acquire)) {
    case pending:
        sender.writeWhenSettled(buffer);
        break;
    case lingering:
        if (++sender.cycles_ >= settleCycles) {
            sender.state_.store(written, std::memory_order_release);
            sem_post(&sender.signal_);
        }
        break;
    default:
        sender.cycles_ = 0;
        break;
    }
    return 0;
}

void JackMidiSender::writeWhenSettled(void* buffer)
{
    // The graph takes a new connection, and the order of the clients it brings, a cycle or so
    // after the request: write only once it has carried the connection for a few cycles.
    if (jack_port_connected(port_) == 0) {
        cycles_ = 0;
        return;
    }
    if (++cycles_ < settleCycles)
        return;
    int expected = pending;
    if (!state_.compare_exchange_strong(expected, writing, std::memory_order_acquire))
        return;
    cycles_ = 0;
    if (jack_midi_event_write(buffer, 0, message_.data(), message_.size()) == 0) {
        // Stays connected until the cycles that carry the message are surely over.
        state_.store(lingering, std::memory_order_release);
        return;
    }
    state_.store(refused, std::memory_order_release);
    sem_post(&signal_);
}
