// Writes a test firmware file for each virtual device of a QX_VIRTUAL_DEVICES list into a support
// folder, so that the firmware page finds one and an update runs through the virtual bootloader.
// The image is a pattern, enciphered with the key the editor reads it with; no real firmware
// ships with the project. QX and QXQ carry their colour in their firmware: for them it writes the
// file of every colour, each naming its colour's product ID in a USB device descriptor, so the
// device comes back in the colour chosen on the firmware page.
//
//     write_test_firmware <support folder> <device list>

#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/settings/KM_Firmware_Key.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "platform/hid/VirtualHidBackend.h"
#include "tests/support/FirmwareFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kDescriptorAt = 512;

struct TestFirmware
{
    const QX_Model* model;
    int colour;  // the colour the firmware gives the device, -1 for none
};

int productIDOfColour(int colour)
{
    for (const int productID : PIDArray)
        if (deviceProps.getColorFromPID(static_cast<unsigned short>(productID)) == colour)
            return productID;
    return -1;
}

// A USB device descriptor naming the product ID, as the virtual bootloader looks for it.
void putDeviceDescriptor(std::vector<std::uint8_t>& image, int productID)
{
    constexpr std::uint8_t vendorLow = VirtualHidDevice::kVendorID & 0xFF;
    constexpr std::uint8_t vendorHigh = VirtualHidDevice::kVendorID >> 8;
    const auto productLow = static_cast<std::uint8_t>(productID & 0xFF);
    const auto productHigh = static_cast<std::uint8_t>(productID >> 8);
    const std::uint8_t descriptor[] = {18,         1,          0x00,        0x02, 0, 0, 0, 64, vendorLow,
                                       vendorHigh, productLow, productHigh, 0x00, 1, 1, 2, 0,  1};
    std::copy(std::begin(descriptor), std::end(descriptor), image.begin() + kDescriptorAt);
}

// The whole image of the model, so the update programs every block.
std::vector<std::uint8_t> enciphered(const TestFirmware& firmware, const std::string& key)
{
    const auto size = static_cast<std::size_t>(firmware.model->codeSize);
    std::vector<std::uint8_t> image(size);
    for (std::size_t at = 0; at < size; ++at)
        image[at] = static_cast<std::uint8_t>(at * 13 + (at >> 7));
    if (const int productID = productIDOfColour(firmware.colour); productID >= 0)
        putDeviceDescriptor(image, productID);
    return qxtest::encipher(qxtest::hexImage(image, std::vector<bool>(size, true)), key);
}

// The firmware the page may ask for on these devices, by its file's name in the support folder.
std::map<std::string, TestFirmware> firmwareFiles(const std::string& list)
{
    VirtualHidBackend backend;
    QX_VirtualDevice::installFactory();
    backend.plugFromList(list);
    std::map<std::string, TestFirmware> files;
    for (const auto& device : backend.devices()) {
        const unsigned short usage = device->info().usage;
        const bool byColour = KM_HID_Firmware_Updater::firmwareFileName(usage, 0) !=
                              KM_HID_Firmware_Updater::firmwareFileName(usage, 1);
        for (int colour = 0; colour < kNumDeviceColors; ++colour)
            if (std::string name = KM_HID_Firmware_Updater::firmwareFileName(usage, colour); !name.empty())
                files.emplace(name, TestFirmware{deviceProps.modelForUsage(usage), byColour ? colour : -1});
    }
    return files;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <support folder> <device list>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string list = argv[2];
    if (const std::string problem = QX_VirtualDevice::listProblem(list); !problem.empty()) {
        std::fprintf(stderr, "%s: \"%s\": %s\n", argv[0], list.c_str(), problem.c_str());
        return 2;
    }
    const std::string key = KM_Firmware_Key::current();
    for (const auto& [name, firmware] : firmwareFiles(list)) {
        const std::filesystem::path path = folder / name;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error || !qxtest::writeFile(path, enciphered(firmware, key))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
        std::printf("test firmware: %s\n", path.c_str());
    }
    return 0;
}
