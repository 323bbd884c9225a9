#pragma once
// A virtual Quexo: any model and colour, with a settings memory of its own, answering the
// host's command and record reports as a device does. It is the responder of an in-process HID
// device of the virtual back end; tests and QX_VIRTUAL_DEVICES (items such as "QXIO:RED", a
// model code and a colour name) create it.
//
// What it does with each report:
// - Every command applies its effect to the memory: flags, channels, numbers, modes, ranges,
//   curve points, key maps and the like to the mode record that serves the input's pedal type
//   (set 3 of the three-switch and piano-pedal inputs in that record's set-3 bytes), head and
//   header settings to the head and header, routing and filters to the routing memory; the two
//   ribbon selectors (58, 64) set bits 0 and 1 of the record's byte 38. The last value of every
//   command is kept (lastValue()); for those whose effect is the device's own (2, 59, 61, 67,
//   95, 102, 105, 120) that is all it does.
// - A message-set command lands in the set messageSetIndex gives for the input's kind: on piano
//   pedals sub-index 0 is set B, 1 set 3 and 2 set A, and the set-2 commands go to set 3, where
//   the editor reads them and the plug-in's model records them.
// - Record reports land in the memory: SysEx texts, mode records (row in byte 2), controller
//   values, the routing block, header bytes 6-7, input heads, transformer slots.
// Replies, where the protocol leaves them to the device, chosen for what the host side needs:
// - connect (1): device summary 0x94; unless the index is 1 (a device that is not the current
//   one), also the current jack's setting 0x9E and SysEx texts 0xA1. An index of 3 or more
//   selects jack index − 3.
// - select jack (76): 0x9E and 0xA1 of the new jack. Pedal type (10), input reset (3) and
//   factory reset (80): 0x9E of the input concerned.
// - synchronise (79): device header 0x82.
// - capture (96): 0x82, then per input its head 0x8E and its four mode records 0x80 (row in
//   byte 3), then the routing block 0x86 when the format is above 10.
// - routing request (86 with 0.0): 0x86. State request (97): 0x90 and 0x92. Transformer page
//   (105): 0x92. Old routing requests 88, 89, 91: 0x88, 0x89, 0x8A.
// - monitor (110): while on, every pedal movement also sends a monitor report 0x99 with the
//   controller message the movement makes.
// - test results (119): three test results 0x9A.
// - reboot (224): only recorded (rebootRequested); the bootloader is another virtual device.
// - colour (3), MIDI-only class (98), keyboard off (99): applied; a device that QX_VIRTUAL_DEVICES
//   made then leaves at the host's next listing and comes back at the one after under the
//   product ID of its colour, as the user unplugging and plugging it in again makes it.
// Every other command has no reply. Record reports are never answered.
// Test side: moving a pedal sends a position report (and a jack-status report with the new
// calibration range while calibrating); switches, plugging and unplugging send jack-status
// reports 0x81 (kinds 0x10/0x11, 4 and 0).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "device/protocol/DeviceRecords.h"
#include "device/protocol/KM_HID_Packet.h"
#include "platform/hid/VirtualHidDevice.h"

class VirtualBootloader;
class VirtualHidBackend;

class QX_VirtualDevice : public VirtualHidDevice::Responder
{
public:
    static constexpr int kMaxInputs = 4;
    static constexpr int kSysExSlots = 3;
    static constexpr int kTestResults = 3;

    struct SysExText
    {
        std::uint8_t length = 0;
        std::uint8_t data[11] = {};
    };

    // The device's settings memory and run-time state.
    struct Memory
    {
        ExpDevMem header;
        versionInfo firmware;
        QX_Jack3 inputs[kMaxInputs];
        QXIO_ROUTING routing;
        SysExText sysex[kMaxInputs][kSysExSlots];
        std::uint8_t controllerValues[kMaxInputs][4] = {};
        std::uint16_t filters[6] = {};
        std::uint8_t pluggedMask = 0;
        std::uint8_t calibratingMask = 0;
        bool hostControl = false;
        bool monitoring = false;
        bool rebootRequested = false;
        std::array<float, 256> lastValue{};  // last value of each command code
    };

    QX_VirtualDevice(int type, int colour);

    // A HID device of that model and colour answered by a new virtual device; null for a type
    // outside 0-12 or a colour outside 0-6.
    static std::shared_ptr<VirtualHidDevice> create(int type, int colour);
    // The HID device one QX_VIRTUAL_DEVICES item names, or null. Command 224 reboots it into a
    // virtual bootloader of its model, which appears at once and brings it back with the
    // newest firmware known for its usage.
    static std::shared_ptr<VirtualHidDevice> fromDescription(VirtualHidBackend& backend,
                                                             std::string_view item);
    // Lets QX_VIRTUAL_DEVICES create these devices; call before the HID platform is first used.
    static void installFactory();
    // What is wrong with a QX_VIRTUAL_DEVICES list (each unknown model or colour, then the accepted
    // ones); empty when every item names a device. Empty items are skipped; no colour is red.
    static std::string listProblem(std::string_view list);
    // "QX (1 input), QXQ (4 inputs), ..." and "RED, BLUE, ...", the model codes and colour names
    // the list accepts, in either case.
    static std::string acceptedModels();
    static std::string acceptedColours();
    // The virtual device that answers a HID device, also behind a bootloader; null for any other.
    static std::shared_ptr<QX_VirtualDevice> of(const VirtualHidDevice& hid);

    int type() const { return type_; }
    // The colour it was made in, or the one it came back in after a change.
    int colour() const;
    int inputs() const { return inputs_; }
    Memory memory() const;
    float lastValue(std::uint8_t cmd) const;
    void setFirmware(const versionInfo& version);
    // The settings layout generation of an older firmware: below 11 there is no routing block.
    void setFormat(int format);

    // The controller on an input moves to value (0-127) in a message set (0-2).
    void movePedal(int input, int value, int set = 0);
    // Switch 0 or 1 of an input is pressed or released.
    void pressSwitch(int input, int which, bool pressed);
    void plugController(int input, QX_PedalType type);
    // A controller of that kind already sits in the input when the host connects: the memory
    // says so and, unlike plugController, nothing is reported.
    void setController(int input, QX_PedalType type);
    void unplugController(int input);

    void onOutputReport(VirtualHidDevice& device, const VirtualHidDevice::Report& report) override;

private:
    using Replies = std::vector<packetBuf>;

    void resetMemory();
    void resetInput(int input);
    int rangeTop() const;
    bool isInput(int input) const { return input >= 0 && input < inputs_; }

    void applyCommand(const std::uint8_t* report, Replies& replies);
    bool applyInputCommand(std::uint8_t cmd, int input, int sub, float value, const std::uint8_t* raw);
    bool applyDeviceCommand(std::uint8_t cmd, int index, int sub, float value);
    void applyRecord(const std::uint8_t* report);
    void answer(std::uint8_t cmd, int index, float value, Replies& replies);

    packetBuf header(std::uint8_t type) const;
    packetBuf summary() const;
    packetBuf jackSetting(int input) const;
    packetBuf sysExTexts(int input) const;
    packetBuf routingState() const;
    packetBuf transformerState() const;
    void capture(Replies& replies) const;
    void testResults(Replies& replies) const;
    packetBuf jackStatus(int input, std::uint8_t kind, std::uint16_t value) const;

    void send(const Replies& replies);
    // After a colour or class change the device leaves and comes back through `backend`, watched
    // by the bootloader as before.
    static void replugAfterChanges(VirtualHidBackend& backend, std::weak_ptr<VirtualBootloader> loader,
                                   const std::shared_ptr<QX_VirtualDevice>& model);
    void setReplug(std::function<void()> replug);
    std::shared_ptr<VirtualHidDevice> device() const;
    // A device under the product ID of the colour now in the header, answered by this one.
    std::shared_ptr<VirtualHidDevice> replacement();

    const int type_;
    const int inputs_;
    mutable std::mutex mutex_;
    int colour_;
    std::weak_ptr<VirtualHidDevice> hid_;
    Memory memory_;
    std::function<void()> replug_;
};
