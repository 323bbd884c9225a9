#pragma once
// A sysfs tree and a device folder in a temporary folder, laid out as the kernel lays out
// hidraw nodes, for machines without any.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

class HidrawFixture
{
public:
    HidrawFixture()
    {
        char pattern[] = "/tmp/qx_hidraw_XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(sysfs() + "/class/hidraw");
        std::filesystem::create_directories(dev());
    }
    ~HidrawFixture() { std::filesystem::remove_all(root_); }
    HidrawFixture(const HidrawFixture&) = delete;
    HidrawFixture& operator=(const HidrawFixture&) = delete;

    std::string sysfs() const { return root_ + "/sys"; }
    std::string dev() const { return root_ + "/dev"; }

    // A node whose uevent says HID_ID=<bus>:<vendor>:<product>; withNode adds a FIFO in the
    // device folder that reads give back what writes put in.
    void addNode(const std::string& name, const std::string& hidID, const std::vector<uint8_t>& descriptor,
                 bool withNode = true)
    {
        const std::string device = sysfs() + "/class/hidraw/" + name + "/device";
        std::filesystem::create_directories(device);
        std::ofstream(device + "/uevent") << "DRIVER=hid-generic\n" << hidID << "\nHID_NAME=Fixture\n";
        std::ofstream(device + "/report_descriptor", std::ios::binary)
            .write(reinterpret_cast<const char*>(descriptor.data()),
                   static_cast<std::streamsize>(descriptor.size()));
        if (withNode)
            mkfifo((dev() + "/" + name).c_str(), 0600);
    }

    // Usage page 0xFFAB, the given usage, 64-byte input and output reports.
    static std::vector<uint8_t> familyDescriptor(uint16_t usage)
    {
        return {0x06,
                0xAB,
                0xFF,
                0x0A,
                static_cast<uint8_t>(usage),
                static_cast<uint8_t>(usage >> 8),
                0xA1,
                0x01,
                0x75,
                0x08,
                0x15,
                0x00,
                0x26,
                0xFF,
                0x00,
                0x95,
                0x40,
                0x09,
                0x01,
                0x81,
                0x02,
                0x95,
                0x40,
                0x09,
                0x02,
                0x91,
                0x02,
                0xC0};
    }

private:
    std::string root_;
};
