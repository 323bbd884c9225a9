/*
 * open stores the client and port names and returns a FakeOutput bound to this backend. The output
 * copies destinations when made, so later edits reach only connections opened afterwards, while
 * refusing is read at each send. Each output adds itself to connectionsMade and connectionsOpen,
 * leaves connectionsOpen when destroyed, and appends every accepted message to sent; it holds a
 * reference, so the backend must outlive it.
 */
#include "tests/support/midi/FakeMidiBackend.h"

namespace {

class FakeOutput final : public MidiOutput
{
public:
    explicit FakeOutput(FakeMidiBackend& backend) : backend_(backend), names_(backend.destinations)
    {
        ++backend_.connectionsMade;
        ++backend_.connectionsOpen;
    }
    ~FakeOutput() override { --backend_.connectionsOpen; }
    FakeOutput(const FakeOutput&) = delete;
    FakeOutput& operator=(const FakeOutput&) = delete;

    size_t destinationCount() const override { return names_.size(); }

    std::string destinationName(size_t index) const override
    {
        return index < names_.size() ? names_[index] : std::string();
    }

    bool send(size_t index, const unsigned char* data, size_t length) override
    {
        if (index >= names_.size() || data == nullptr || backend_.refusing.contains(index))
            return false;
        backend_.sent.push_back({index, std::vector<unsigned char>(data, data + length)});
        return true;
    }

private:
    FakeMidiBackend& backend_;
    std::vector<std::string> names_;
};

}  // namespace

std::unique_ptr<MidiOutput> FakeMidiBackend::open(const std::string& clientName, const std::string& portName)
{
    lastClientName = clientName;
    lastPortName = portName;
    return std::make_unique<FakeOutput>(*this);
}
