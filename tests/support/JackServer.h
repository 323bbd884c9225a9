#pragma once

#include <fcntl.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/Await.h"

extern char** environ;

namespace qxtest {

// A private JACK server on the dummy driver, started for one test and stopped after it. Clients
// of this process reach it through JACK_DEFAULT_SERVER, which the constructor sets.
class JackServer
{
public:
    JackServer() : name_(uniqueName())
    {
        setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        // Synchronous, with a long client time-out: a loaded test machine must not make the
        // server skip or drop a slow client.
        std::vector<std::string> args = {"jackd", "-n",    name_, "-r",    "-S", "-t",  "10000",
                                         "-d",    "dummy", "-r",  "48000", "-p", "1024"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "jackd", &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ready_ = pid_ > 0 && awaitReady();
    }

    ~JackServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        unsetenv("JACK_DEFAULT_SERVER");
    }

    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    bool ready() const { return ready_; }
    bool started() const { return pid_ > 0; }

private:
    static void quiet(const char*) {}

    // One name per server, so a test never meets a server of an earlier one that is still ending.
    static std::string uniqueName()
    {
        static int count = 0;
        return "qxtest" + std::to_string(getpid()) + "_" + std::to_string(++count);
    }

    // Polls until a client can connect, the server exits, or the wait times out.
    bool awaitReady()
    {
        jack_set_error_function(quiet);
        jack_set_info_function(quiet);
        bool connected = false;
        awaitUntil([&] {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return true;
            }
            jack_client_t* probe = jack_client_open("qxtest probe", JackNoStartServer, nullptr);
            if (probe == nullptr)
                return false;
            jack_client_close(probe);
            connected = true;
            return true;
        });
        jack_set_error_function(nullptr);
        jack_set_info_function(nullptr);
        return connected;
    }

    std::string name_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// A JACK client with one MIDI input port "<client>:in" that keeps every byte it receives.
class JackMidiReceiver
{
public:
    // Retries for a few seconds: a server under load may turn a client away for a moment.
    explicit JackMidiReceiver(const char* clientName)
    {
        jack_set_error_function(quiet);
        awaitUntil([&] { return open(clientName); });
        jack_set_error_function(nullptr);
    }
    ~JackMidiReceiver()
    {
        if (client_ != nullptr)
            jack_client_close(client_);
    }
    JackMidiReceiver(const JackMidiReceiver&) = delete;
    JackMidiReceiver& operator=(const JackMidiReceiver&) = delete;

    bool connected() const { return client_ != nullptr; }
    std::string portName() const { return port_ != nullptr ? jack_port_name(port_) : ""; }

    // Waits until at least count bytes arrived or the wait times out; returns what arrived.
    std::vector<unsigned char> await(size_t count)
    {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, kAwaitTimeout, [&] { return bytes_.size() >= count; });
        return bytes_;
    }

private:
    static void quiet(const char*) {}

    bool open(const char* clientName)
    {
        client_ = jack_client_open(clientName, JackNoStartServer, nullptr);
        if (client_ == nullptr)
            return false;
        port_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        if (port_ == nullptr || jack_set_process_callback(client_, process, this) != 0 ||
            jack_activate(client_) != 0) {
            jack_client_close(client_);
            client_ = nullptr;
            port_ = nullptr;
        }
        return client_ != nullptr;
    }

    static int process(jack_nframes_t frames, void* self)
    {
        auto& receiver = *static_cast<JackMidiReceiver*>(self);
        void* buffer = jack_port_get_buffer(receiver.port_, frames);
        const uint32_t events = jack_midi_get_event_count(buffer);
        for (uint32_t i = 0; i < events; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0)
                continue;
            const std::lock_guard lock(receiver.mutex_);
            receiver.bytes_.insert(receiver.bytes_.end(), event.buffer, event.buffer + event.size);
            receiver.arrived_.notify_all();
        }
        return 0;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<unsigned char> bytes_;
};

}  // namespace qxtest
