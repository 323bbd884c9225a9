#pragma once
// An in-process HID device for tests and for running without hardware. The test side
// queues input reports (any length), makes reads, writes or opening fail, and reads back
// every output report the host wrote. What the device answers is left to a Responder,
// called on the writer's thread for every output report.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/hid/HidBackend.h"

class VirtualHidDevice
{
public:
    using Report = std::vector<uint8_t>;

    class Responder
    {
    public:
        virtual ~Responder() = default;
        // Asked before a report is taken: false makes the host's write fail.
        virtual bool acceptOutputReport(VirtualHidDevice&, const Report&) { return true; }
        // The responder this one stands in front of, if any.
        virtual std::shared_ptr<Responder> next() const { return nullptr; }
        // report is the output report without its report ID byte.
        virtual void onOutputReport(VirtualHidDevice& device, const Report& report) = 0;
    };

    static constexpr uint16_t kVendorID = 0x16C0;
    static constexpr uint16_t kUsagePage = 0xFFAB;
    // Output reports kept for reading back; the oldest go first beyond this.
    static constexpr std::size_t kMaxKeptOutputReports = 65536;

    VirtualHidDevice(uint16_t productID, uint16_t usage, uint16_t page = kUsagePage,
                     uint16_t vendorID = kVendorID);

    const HidDeviceInfo& info() const { return info_; }

    // Test side.
    void queueInputReport(const void* data, std::size_t len);
    void queueInputReport(const Report& report) { queueInputReport(report.data(), report.size()); }
    std::vector<Report> takeOutputReports();
    void setResponder(std::shared_ptr<Responder> responder);
    std::shared_ptr<Responder> responder() const;
    void setReadsFail(bool fail);
    void setWritesFail(bool fail);
    void setOpenFails(bool fail);
    // Holds at most limit unread input reports and drops newer ones, as the kernel's hidraw
    // queue (64 reports) does; 0, the default, holds any number.
    void setInputQueueLimit(std::size_t limit);
    // Input reports dropped at the limit.
    std::size_t droppedInputReports() const;
    // Input reports queued and not read yet.
    std::size_t pendingInputReports() const;
    // The time-out of the host's latest read, -1 before the first.
    int lastReadTimeout() const;
    bool connected() const;

    // Host side, through the back end.
    int read(uint8_t* buffer, int len, int timeoutMs);
    int write(const uint8_t* report, int len);
    bool opens() const;
    void disconnect();

private:
    friend class VirtualHidBackend;

    HidDeviceInfo info_;
    mutable std::mutex mutex_;
    std::condition_variable inputArrived_;
    std::deque<Report> inputReports_;
    std::deque<Report> outputReports_;
    std::shared_ptr<Responder> responder_;
    bool connected_ = true;
    bool readsFail_ = false;
    bool writesFail_ = false;
    bool openFails_ = false;
    int lastReadTimeout_ = -1;
    std::size_t inputQueueLimit_ = 0;
    std::size_t droppedInputReports_ = 0;
};
