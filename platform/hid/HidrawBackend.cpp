/*
 * Implements the hidraw back end. enumerate scans the class/hidraw nodes in numeric order, reads
 * each node's HID id from uevent and its report descriptor, and lists one entry per top-level
 * collection. open opens the /dev node non-blocking and takes an exclusive flock. It wraps the
 * descriptor in a device that polls before reading and puts report ID 0 before each write. Open
 * failures are reported once per path through a mutex-guarded set.
 */
#include "platform/hid/HidrawBackend.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/hid/HidReportDescriptor.h"

namespace fs = std::filesystem;

namespace {

// The kernel limits report descriptors to this size.
constexpr std::size_t kMaxDescriptorSize = 4096;

class HidrawDevice : public HidDevice
{
public:
    explicit HidrawDevice(int fd) : fd_(fd) {}
    HidrawDevice(const HidrawDevice&) = delete;
    HidrawDevice& operator=(const HidrawDevice&) = delete;
    ~HidrawDevice() override { ::close(fd_); }

    int read(uint8_t* buffer, int len, int timeoutMs) override
    {
        // Retries when a signal interrupts poll; a negative time-out is clamped to zero, so it
        // returns at once instead of waiting without limit.
        pollfd request{fd_, POLLIN, 0};
        int ready;
        do
            ready = ::poll(&request, 1, std::max(timeoutMs, 0));
        while (ready < 0 && errno == EINTR);
        // An error, hang-up or invalid descriptor is reported as -1 even when data is also ready.
        if (ready < 0 || (request.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return -1;
        if (ready == 0)
            return 0;
        const ssize_t count = ::read(fd_, buffer, static_cast<std::size_t>(len));
        if (count < 0)
            return errno == EAGAIN || errno == EINTR ? 0 : -1;
        return static_cast<int>(count);
    }

    int write(const uint8_t* report, int len) override
    {
        if (len < 0)
            return -1;
        // Puts a zero report-ID byte first: a 3-byte report goes out as 4 bytes, and success
        // returns 3; a short write returns -1.
        std::vector<uint8_t> withReportID(static_cast<std::size_t>(len) + 1, 0);
        std::copy(report, report + len, withReportID.begin() + 1);
        ssize_t written;
        do
            written = ::write(fd_, withReportID.data(), withReportID.size());
        while (written < 0 && errno == EINTR);
        return written == static_cast<ssize_t>(withReportID.size()) ? len : -1;
    }

private:
    int fd_;
};

bool readHidID(const fs::path& uevent, uint16_t& vendorID, uint16_t& productID)
{
    std::ifstream file(uevent);
    std::string line;
    while (std::getline(file, line)) {
        unsigned bus = 0, vendor = 0, product = 0;
        // The uevent line has the form HID_ID=bus:vendor:product in hex; the bus is parsed but not
        // kept.
        if (std::sscanf(line.c_str(), "HID_ID=%x:%x:%x", &bus, &vendor, &product) == 3) {
            vendorID = static_cast<uint16_t>(vendor);
            productID = static_cast<uint16_t>(product);
            return true;
        }
    }
    return false;
}

std::vector<uint8_t> readDescriptor(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // Reads at most 4096 bytes and shrinks the buffer to what was read; a missing file gives an
    // empty descriptor and so no collections.
    std::vector<uint8_t> bytes(kMaxDescriptorSize);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

// hidraw2 before hidraw10.
unsigned nodeNumber(const std::string& name)
{
    // Parses the digits after the prefix, so hidraw10 gives 10; a name with no digits gives 0.
    return static_cast<unsigned>(std::strtoul(name.c_str() + std::strlen("hidraw"), nullptr, 10));
}

}  // namespace

HidrawBackend::HidrawBackend(std::string sysfsRoot, std::string devRoot)
    : sysfsRoot_(std::move(sysfsRoot)), devRoot_(std::move(devRoot))
{}

std::vector<HidDeviceInfo> HidrawBackend::enumerate(uint16_t vendorID)
{
    std::error_code error;
    std::vector<std::string> nodes;
    // A missing class/hidraw directory sets error and yields no nodes instead of throwing.
    for (const auto& entry : fs::directory_iterator(fs::path(sysfsRoot_) / "class/hidraw", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("hidraw", 0) == 0)
            nodes.push_back(name);
    }
    std::sort(nodes.begin(), nodes.end(),
              [](const std::string& a, const std::string& b) { return nodeNumber(a) < nodeNumber(b); });

    std::vector<HidDeviceInfo> infos;
    for (const std::string& node : nodes) {
        const fs::path device = fs::path(sysfsRoot_) / "class/hidraw" / node / "device";
        HidDeviceInfo info;
        info.path = (fs::path(devRoot_) / node).string();
        // Nodes without a readable HID id are skipped.
        if (!readHidID(device / "uevent", info.vendorID, info.productID))
            continue;
        if (vendorID != 0 && info.vendorID != vendorID)
            continue;
        const std::vector<uint8_t> descriptor = readDescriptor(device / "report_descriptor");
        // One entry per top-level collection, each a copy sharing the node's path; a descriptor
        // with no collections lists nothing.
        for (const HidTopLevelUsage& usage : readTopLevelUsages(descriptor.data(), descriptor.size())) {
            info.usagePage = usage.usagePage;
            info.usage = usage.usage;
            infos.push_back(info);
        }
    }
    return infos;
}

std::unique_ptr<HidDevice> HidrawBackend::open(const HidDeviceInfo& info)
{
    // Non-blocking so a read after poll cannot hang; close-on-exec keeps the node out of child
    // processes.
    const int fd = ::open(info.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        reportOnce(info.path, "Cannot open the HID device " + info.path + ": " + std::strerror(reason) +
                                  (reason == EACCES ? " (is the udev rule 70-quexo.rules installed?)" : ""));
        return nullptr;
    }
    // Retries the lock when a signal interrupts it.
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked < 0 && errno == EINTR);
    // A file system without locks leaves the device unguarded rather than unusable.
    if (locked < 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        reportOnce(info.path, "The HID device " + info.path + " is in use by another program");
        return nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        // Clearing the path here lets reportOnce report its next failure.
        reportedFailures_.erase(info.path);
    }
    return std::make_unique<HidrawDevice>(fd);
}

void HidrawBackend::reportOnce(const std::string& path, const std::string& line)
{
    {
        std::lock_guard lock(mutex_);
        // insert returns false for a path already in the set, which suppresses the repeat; the
        // notice goes out after the lock is released.
        if (!reportedFailures_.insert(path).second)
            return;
    }
    notice(line);
}
