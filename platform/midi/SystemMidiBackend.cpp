/*
 * Merges two transports into one list of destinations: the ALSA sequencer's ports through RtMidi
 * first, then the MIDI input ports JACK offers. The names are read once, when the output is built.
 * An index below alsaCount_ is sent through RtMidi and any higher one is sent by name through the
 * JACK sender. RtMidi errors, whether thrown or passed to the callback, go to reportMidiError.
 */
#include "platform/midi/SystemMidiBackend.h"

#include "platform/midi/JackMidiSender.h"

#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <exception>

namespace {

void routeRtMidiError(RtMidiError::Type, const std::string& message, void*)
{
    reportMidiError(message.c_str());
}

// RtMidi throws, after printing, where the sequencer is missing, before an error callback can be
// set: look for the device first.
bool alsaSequencerPresent()
{
    return access("/dev/snd/seq", R_OK | W_OK) == 0;
}

class SystemMidiOutput final : public MidiOutput
{
public:
    SystemMidiOutput(const std::string& clientName, std::string portName)
        : portName_(std::move(portName)), jack_(clientName, portName_)
    {
        // Without the sequencer device, ALSA stays closed and names_ stays empty, so alsaCount_
        // becomes 0 and every index goes to JACK.
        if (alsaSequencerPresent())
            openAlsa(clientName);
        // alsaCount_ splits names_: with 3 ALSA ports and 2 JACK ports, indexes 0 to 2 go to ALSA
        // and 3 to 4 go to JACK.
        alsaCount_ = names_.size();
        for (std::string& name : jack_.destinations())
            names_.push_back(std::move(name));
    }

    size_t destinationCount() const override { return names_.size(); }

    std::string destinationName(size_t index) const override
    {
        return index < names_.size() ? names_[index] : std::string();
    }

    bool send(size_t index, const unsigned char* data, size_t length) override
    {
        if (index >= names_.size() || data == nullptr || length == 0)
            return false;
        if (index >= alsaCount_)
            return jack_.send(names_[index], data, length);
        return sendAlsa(static_cast<unsigned int>(index), data, length);
    }

private:
    void openAlsa(const std::string& clientName)
    {
        try {
            auto alsa = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, clientName);
            alsa->setErrorCallback(routeRtMidiError, nullptr);
            std::vector<std::string> found;
            const unsigned int count = alsa->getPortCount();
            for (unsigned int port = 0; port < count; ++port)
                found.push_back(alsa->getPortName(port));
            // alsa_ and names_ are set only after every port name has been read, so an exception
            // leaves alsa_ null and names_ empty.
            alsa_ = std::move(alsa);
            names_ = std::move(found);
        } catch (const std::exception& error) {
            reportMidiError(error.what());
        }
    }

    bool sendAlsa(unsigned int port, const unsigned char* data, size_t length)
    {
        try {
            // The port list may have changed since it was read: never send to another port.
            if (alsa_->getPortName(port) != names_[port])
                return false;
            // Each message opens the port, sends and closes it again, so no connection stays open
            // between sends.
            alsa_->openPort(port, portName_);
            if (!alsa_->isPortOpen())
                return false;
            alsa_->sendMessage(data, length);
            alsa_->closePort();
            return true;
        } catch (const std::exception& error) {
            reportMidiError(error.what());
            return false;
        }
    }

    std::string portName_;
    std::unique_ptr<RtMidiOut> alsa_;
    JackMidiSender jack_;
    std::vector<std::string> names_;
    size_t alsaCount_ = 0;
};

}  // namespace

std::unique_ptr<MidiOutput> SystemMidiBackend::open(const std::string& clientName,
                                                    const std::string& portName)
{
    return std::make_unique<SystemMidiOutput>(clientName, portName);
}
