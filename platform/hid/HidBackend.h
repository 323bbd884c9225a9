#pragma once
// The small interface between the HID manager and the operating system: list the HID
// interfaces present, open one, read an input report with a time-out, write an output
// report. Removal shows as a failed read. Back ends: hidraw (Linux) and virtual
// (in-process devices, chosen when QX_VIRTUAL_DEVICES is set).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One top-level collection of a HID interface. An interface with several top-level
// collections is listed once per collection, with the same path.
struct HidDeviceInfo
{
    std::string path;  // identifies the interface while it stays plugged in
    uint16_t vendorID = 0;
    uint16_t productID = 0;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
};

// An open interface. read runs on one thread while write runs on another; both are safe
// at once on the same object.
class HidDevice
{
public:
    virtual ~HidDevice() = default;

    // Waits at most timeoutMs for one input report and copies up to len bytes of it.
    // Returns the count copied, 0 when nothing came in time, -1 when the device is gone or
    // failed.
    virtual int read(uint8_t* buffer, int len, int timeoutMs) = 0;

    // Sends len bytes as one output report with report ID 0. Returns len, or -1.
    virtual int write(const uint8_t* report, int len) = 0;
};

class HidBackend
{
public:
    virtual ~HidBackend() = default;

    // Every HID interface of the vendor (0: of every vendor).
    virtual std::vector<HidDeviceInfo> enumerate(uint16_t vendorID) = 0;

    // Null when the interface cannot be opened.
    virtual std::unique_ptr<HidDevice> open(const HidDeviceInfo& info) = 0;

    // The virtual back end with the devices that QX_VIRTUAL_DEVICES lists when it is set,
    // else the system's.
    static std::unique_ptr<HidBackend> fromEnvironment();

    // Where the back end's one-line notices go (a device it leaves out, and why); standard error
    // when unset. Set it before the back end is used.
    using NoticeSink = std::function<void(const std::string& line)>;
    void setNoticeSink(NoticeSink sink) { noticeSink_ = std::move(sink); }

protected:
    void notice(const std::string& line) const;

private:
    NoticeSink noticeSink_;
};
