/*
 * Holds a device's state under one mutex: the input queue the test fills and the host reads, the
 * last output reports the host wrote, the failure switches and the connected flag. Reads wait on a
 * condition variable, which queueInputReport, setReadsFail and disconnect notify. A write checks
 * the connection and writesFail_, asks the responder whether to accept, stores the report, and
 * then lets the responder answer, calling it outside the lock each time.
 */
#include "platform/hid/VirtualHidDevice.h"

#include <algorithm>
#include <chrono>
#include <cstring>

VirtualHidDevice::VirtualHidDevice(uint16_t productID, uint16_t usage, uint16_t page, uint16_t vendorID)
{
    info_.vendorID = vendorID;
    info_.productID = productID;
    info_.usagePage = page;
    info_.usage = usage;
}

void VirtualHidDevice::queueInputReport(const void* data, std::size_t len)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    {
        std::lock_guard lock(mutex_);
        // With a limit of 64 and 64 reports unread, the 65th is counted and dropped, and the older
        // ones stay queued.
        if (inputQueueLimit_ != 0 && inputReports_.size() >= inputQueueLimit_) {
            ++droppedInputReports_;
            return;
        }
        inputReports_.emplace_back(bytes, bytes + len);
    }
    inputArrived_.notify_all();
}

std::vector<VirtualHidDevice::Report> VirtualHidDevice::takeOutputReports()
{
    std::lock_guard lock(mutex_);
    // Moving the reports out and clearing the queue means each report is returned by only one
    // call.
    std::vector<Report> taken(std::make_move_iterator(outputReports_.begin()),
                              std::make_move_iterator(outputReports_.end()));
    outputReports_.clear();
    return taken;
}

void VirtualHidDevice::setResponder(std::shared_ptr<Responder> responder)
{
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

std::shared_ptr<VirtualHidDevice::Responder> VirtualHidDevice::responder() const
{
    std::lock_guard lock(mutex_);
    return responder_;
}

void VirtualHidDevice::setReadsFail(bool fail)
{
    {
        std::lock_guard lock(mutex_);
        readsFail_ = fail;
    }
    // Wakes a waiting reader, so that it returns -1 at once instead of waiting out its timeout.
    inputArrived_.notify_all();
}

void VirtualHidDevice::setWritesFail(bool fail)
{
    std::lock_guard lock(mutex_);
    writesFail_ = fail;
}

void VirtualHidDevice::setOpenFails(bool fail)
{
    std::lock_guard lock(mutex_);
    openFails_ = fail;
}

void VirtualHidDevice::setInputQueueLimit(std::size_t limit)
{
    std::lock_guard lock(mutex_);
    inputQueueLimit_ = limit;
}

std::size_t VirtualHidDevice::droppedInputReports() const
{
    std::lock_guard lock(mutex_);
    return droppedInputReports_;
}

std::size_t VirtualHidDevice::pendingInputReports() const
{
    std::lock_guard lock(mutex_);
    return inputReports_.size();
}

int VirtualHidDevice::lastReadTimeout() const
{
    std::lock_guard lock(mutex_);
    return lastReadTimeout_;
}

bool VirtualHidDevice::connected() const
{
    std::lock_guard lock(mutex_);
    return connected_;
}

int VirtualHidDevice::read(uint8_t* buffer, int len, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    lastReadTimeout_ = timeoutMs;
    const auto ready = [this] { return !inputReports_.empty() || !connected_ || readsFail_; };
    // A read without a timeout only looks, as a poll of the device file does; waiting on the
    // condition even for no time puts the reader to sleep.
    if (timeoutMs > 0)
        inputArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    // Failure is checked before the queue, so a disconnected device returns -1 even while reports
    // are still queued.
    if (!connected_ || readsFail_)
        return -1;
    if (inputReports_.empty())
        return 0;
    const Report report = std::move(inputReports_.front());
    inputReports_.pop_front();
    // A longer report is cut to fit: a 64-byte report read into a 32-byte buffer returns 32, and
    // the other 32 bytes are lost.
    const int count = std::min(len, static_cast<int>(report.size()));
    std::memcpy(buffer, report.data(), static_cast<std::size_t>(count));
    return count;
}

int VirtualHidDevice::write(const uint8_t* report, int len)
{
    // A negative length fails; a length of 0 stores an empty report and returns 0.
    if (len < 0)
        return -1;
    Report written(report, report + len);
    std::shared_ptr<Responder> responder;
    {
        std::lock_guard lock(mutex_);
        if (!connected_ || writesFail_)
            return -1;
        // The responder is copied under the lock, so a setResponder call during this write takes
        // effect only at the next write.
        responder = responder_;
    }
    // Outside the lock, as the responder may change the device.
    if (responder && !responder->acceptOutputReport(*this, written))
        return -1;
    {
        std::lock_guard lock(mutex_);
        // Once 65536 reports are kept, each new one pushes out the oldest.
        if (outputReports_.size() == kMaxKeptOutputReports)
            outputReports_.pop_front();
        outputReports_.push_back(written);
    }
    // Outside the lock: the responder answers by queueing input reports.
    if (responder)
        responder->onOutputReport(*this, written);
    return len;
}

bool VirtualHidDevice::opens() const
{
    std::lock_guard lock(mutex_);
    return connected_ && !openFails_;
}

void VirtualHidDevice::disconnect()
{
    {
        std::lock_guard lock(mutex_);
        // The queues are kept, and plugLocked sets connected_ again when the same device is
        // plugged back in.
        connected_ = false;
    }
    inputArrived_.notify_all();
}
