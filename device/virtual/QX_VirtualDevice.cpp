/*
 * A simulated device that answers the host's HID output reports. create pairs a QX_VirtualDevice,
 * which holds Memory, with a VirtualHidDevice that hands output reports to onOutputReport. There,
 * records overwrite memory blocks, commands change settings, and answer queues replies that send
 * pushes back as input reports. fromDescription builds a device from "code:colour" text and
 * attaches a VirtualBootloader whose factory rebuilds the device after a firmware update. mutex_
 * guards Memory; replies and the replug callback run after it is released. Colour, USB-class and
 * keyboard commands trigger a replug that swaps in a new HID device.
 */
#include "device/virtual/QX_VirtualDevice.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "device/model/QX_Device_Properties.h"
#include "device/protocol/DeviceCommands.h"
#include "device/protocol/DeviceReports.h"
#include "device/protocol/LittleEndian.h"
#include "platform/hid/VirtualBootloader.h"
#include "platform/hid/VirtualHidBackend.h"

namespace {

constexpr std::uint8_t kPositionReport = 0x01;
constexpr std::uint8_t kMovementEvent = 0x01;
constexpr std::uint8_t kNoVelocity = 127;
// Header byte 4 from format 6 on: the global transpose, 60 of 0-127 being none.
constexpr std::uint8_t kNoTranspose = 60;

unsigned short productIDForColour(int colour)
{
    // Colour 6 has its own product ID; every other colour adds to the base, so colour 2 gives
    // 0x0472.
    return colour == 6 ? 0x0486 : static_cast<unsigned short>(0x0470 + colour);
}

bool sameText(std::string_view a, std::string_view b)
{
    // Case-insensitive equality; the lengths must match first.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

int typeForCode(std::string_view code)
{
    // Linear search over the type names; -1 when no name matches.
    for (int t = 0; t < kNumDeviceTypes; ++t) {
        char name[16] = "";
        deviceProps.getDeviceName(name, t, sizeof name);
        if (sameText(code, name))
            return t;
    }
    return -1;
}

int colourForName(std::string_view name)
{
    // No colour given means colour 0; an unknown name gives -1.
    if (name.empty())
        return 0;
    for (int c = 0; c < kNumDeviceColors; ++c)
        if (sameText(name, deviceProps.getColorName(c)))
            return c;
    return -1;
}

template <typename Record> void put(packetBuf& r, int offset, const Record& record)
{
    // Copies the raw bytes of record at offset; nothing here checks that offset + sizeof record
    // fits the packet.
    std::memcpy(&r.data[offset], &record, sizeof record);
}

bool isRecord(std::uint8_t code)
{
    // These codes go to applyRecord; onOutputReport treats every other code as a command.
    switch (code) {
    case QX_RecSysExText:
    case QX_RecModeRecord:
    case QX_RecControllerValues:
    case QX_RecRouting:
    case QX_RecHeaderSettings:
    case QX_RecInputHead:
    case QX_RecTransformers:
        return true;
    default:
        return false;
    }
}

packetBuf report(std::uint8_t type)
{
    packetBuf r;
    r[0] = type;
    return r;
}

// A new colour or USB class takes effect when the device is plugged in again.
bool asksForReplug(std::uint8_t code)
{
    return code == QX_CmdColour || code == QX_CmdMidiOnlyClass || code == QX_CmdKeyboardOff;
}

void setBits(std::uint8_t& byte, std::uint8_t mask, bool on)
{
    // Sets the mask bits when on, else clears them, leaving the other bits of byte alone.
    byte = static_cast<std::uint8_t>(on ? byte | mask : byte & ~mask);
}

// The fields of one message set of a mode record: 0 and 1 the pair at bytes 1 to 15, whose flags
// share byte 5 (set B's bits one above set A's), 2 the third set in the curve bytes.
struct SetFields
{
    std::uint8_t& channel;
    std::uint8_t& number;
    std::uint8_t& mode;
    std::uint8_t& flags;
    int flagShift;
    le16& min;
    le16& max;
};

SetFields setFields(PedalMem3& m, int set)
{
    // The third set reuses the curve words: channel and number are the bytes of curve[0], mode and
    // flags those of curve[1], and min and max are curve[2] and curve[3]. Its flags have a byte of
    // their own, so the shift is 0.
    if (set >= 2)
        return {m.curve[0].b[0], m.curve[0].b[1], m.curve[1].b[0], m.curve[1].b[1], 0,
                m.curve[2],      m.curve[3]};
    if (set == 1)
        return {m.channel2, m.number2, m.mode2, m.flags, 1, m.min2, m.max2};
    return {m.channel1, m.number1, m.mode1, m.flags, 0, m.min1, m.max1};
}

// The set-1 command that a set-2 command is for the set of sub-index 1; 0 for any other command.
std::uint8_t setACommandOf(std::uint8_t cmd)
{
    // applyInputCommand applies the result to the set that messageSetIndex gives for sub-index 1.
    switch (cmd) {
    case QX_CmdToggleSet2:
        return QX_CmdToggle;
    case QX_CmdOnly127Set2:
        return QX_CmdOnly127;
    case QX_CmdMomentarySet2:
        return QX_CmdMomentary;
    case QX_CmdInvertSet2:
        return QX_CmdInvert;
    case QX_CmdChannelSet2:
        return QX_CmdChannel;
    case QX_CmdNumberSet2:
        return QX_CmdNumber;
    case QX_CmdModeSet2:
        return QX_CmdMode;
    case QX_CmdMinSet2:
        return QX_CmdMin;
    case QX_CmdMaxSet2:
        return QX_CmdMax;
    default:
        return 0;
    }
}

// A set command for message set `set` of the record.
void applySetCommand(std::uint8_t cmd, PedalMem3& m, int set, float value)
{
    // Flags are shifted by the set's flagShift, so Toggle for set B sets Toggle << 1 in byte 5.
    const SetFields f = setFields(m, set);
    const auto flag = [&](std::uint8_t mask) {
        setBits(f.flags, static_cast<std::uint8_t>(mask << f.flagShift), value != 0.0f);
    };
    const auto word = [value] { return static_cast<std::uint16_t>(scaledInteger(value, 65535)); };
    switch (cmd) {
    case QX_CmdOnly127:
        return flag(PedalMem3::Only127);
    case QX_CmdToggle:
        return flag(PedalMem3::Toggle);
    case QX_CmdMomentary:
        return flag(PedalMem3::Momentary);
    case QX_CmdInvert:
        return flag(PedalMem3::Invert);
    case QX_CmdChannel:
        // The scaled value plus one, capped at 16: a scaled 0 is channel 1, and a scaled 16 stays
        // 16.
        f.channel = static_cast<std::uint8_t>(std::min(scaledInteger(value, 16) + 1, 16));
        return;
    case QX_CmdNumber:
        f.number = static_cast<std::uint8_t>(scaledInteger(value, 127));
        return;
    case QX_CmdMode:
        f.mode = static_cast<std::uint8_t>(scaledInteger(value, 127));
        return;
    case QX_CmdMin:
        f.min = word();
        return;
    case QX_CmdMax:
        f.max = word();
        return;
    default:
        return;
    }
}

// A header switch as the routing page's reports carry it: 1 on, 0 off.
std::uint8_t switchOf(const ExpDevMem& header, std::uint8_t mask)
{
    return (header.flags & mask) ? 1 : 0;
}

}  // namespace

// The input count comes from the type, so resetMemory, which needs inputs_, can run in the
// constructor.
QX_VirtualDevice::QX_VirtualDevice(int type, int colour)
    : type_(type), inputs_(deviceProps.getNumInputs(type)), colour_(colour)
{
    resetMemory();
}

// Returns null for a type or colour out of range. The model keeps only a weak reference to hid_,
// while the HID device holds the model as its responder. Callers get the HID device and reach the
// model through of().
std::shared_ptr<VirtualHidDevice> QX_VirtualDevice::create(int type, int colour)
{
    if (type < 0 || type >= kNumDeviceTypes || colour < 0 || colour >= kNumDeviceColors)
        return nullptr;
    auto model = std::make_shared<QX_VirtualDevice>(type, colour);
    auto hid = std::make_shared<VirtualHidDevice>(
        productIDForColour(colour), static_cast<std::uint16_t>(deviceProps.getUsageFromType(type)));
    model->hid_ = hid;
    hid->setResponder(model);
    return hid;
}

std::shared_ptr<VirtualHidDevice> QX_VirtualDevice::fromDescription(VirtualHidBackend& backend,
                                                                    std::string_view item)
{
    // Without a colon the colour part is empty, which gives colour 0.
    const std::size_t colon = item.find(':');
    const int type = typeForCode(item.substr(0, colon));
    const int colour =
        colourForName(colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1));
    // An unknown model or colour makes create return null, and that null is returned.
    auto hid = create(type, colour);
    const QX_Model* model = hid ? deviceProps.modelForUsage(hid->info().usage) : nullptr;
    // Without a model entry for its usage, the device gets no bootloader.
    if (!model)
        return hid;
    auto bootloader = std::make_shared<VirtualBootloader>(backend, model->codeSize, model->blockSize);
    bootloader->setAppearDelay(std::chrono::milliseconds(0));
    const versionInfo latest = model->latest;
    bootloader->setNewFirmwareVersion({latest.major, latest.minor, latest.revision, latest.build});
    const std::weak_ptr<VirtualBootloader> loader = bootloader;
    bootloader->setDeviceFactory(
        [&backend, loader, type, colour](const HidDeviceInfo& before, VirtualBootloader::Version version) {
            // Firmware built for another colour brings the device back in that colour.
            const int given = deviceProps.getColorFromPID(before.productID);
            auto back = create(type, given < 0 ? colour : given);
            versionInfo firmware;
            firmware.major = version[0];
            firmware.minor = version[1];
            firmware.revision = version[2];
            firmware.build = version[3];
            of(*back)->setFirmware(firmware);
            replugAfterChanges(backend, loader, of(*back));
            return back;
        });
    bootloader->watch(hid, hid->responder());
    replugAfterChanges(backend, loader, of(*hid));
    return hid;
}

void QX_VirtualDevice::replugAfterChanges(VirtualHidBackend& backend, std::weak_ptr<VirtualBootloader> loader,
                                          const std::shared_ptr<QX_VirtualDevice>& model)
{
    // The callback stored in the model holds it weakly, so the model does not keep itself alive.
    // The replacement closure holds it strongly while the replug runs. replacement builds the new
    // HID device; if the bootloader still exists it watches the new device, otherwise the model
    // becomes its responder directly.
    const std::weak_ptr<QX_VirtualDevice> weak = model;
    model->setReplug([&backend, loader, weak] {
        const auto self = weak.lock();
        const auto leaving = self ? self->device() : nullptr;
        if (!leaving)
            return;
        backend.replug(leaving, [loader, self] {
            auto back = self->replacement();
            if (const auto bootloader = loader.lock())
                bootloader->watch(back, self);
            else
                back->setResponder(self);
            return back;
        });
    });
}

// Splits the list on commas and skips empty items. Each unknown model or colour adds one message.
// The result is empty when nothing is wrong; otherwise the accepted models and colours are
// appended.
std::string QX_VirtualDevice::listProblem(std::string_view list)
{
    std::string problems;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        const std::size_t colon = item.find(':');
        const std::string_view code = item.substr(0, colon);
        const std::string_view colour =
            colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        if (!item.empty() && typeForCode(code) < 0)
            problems += "unknown model \"" + std::string(code) + "\"; ";
        if (!item.empty() && colourForName(colour) < 0)
            problems += "unknown colour \"" + std::string(colour) + "\"; ";
    }
    if (problems.empty())
        return problems;
    return problems + "models: " + acceptedModels() + "; colours: " + acceptedColours();
}

std::string QX_VirtualDevice::acceptedModels()
{
    std::string text;
    for (int t = 0; t < kNumDeviceTypes; ++t) {
        char code[16] = "";
        deviceProps.getDeviceName(code, t, sizeof code);
        const int inputs = deviceProps.getNumInputs(t);
        text += (t ? ", " : "") + std::string(code) + " (" + std::to_string(inputs) +
                (inputs == 1 ? " input)" : " inputs)");
    }
    return text;
}

std::string QX_VirtualDevice::acceptedColours()
{
    std::string text;
    for (int c = 0; c < kNumDeviceColors; ++c)
        text += (c ? ", " : "") + std::string(deviceProps.getColorName(c));
    return text;
}

void QX_VirtualDevice::installFactory()
{
    // Lets the backend build devices from description text through fromDescription.
    VirtualHidBackend::setDeviceFactory(&QX_VirtualDevice::fromDescription);
}

std::shared_ptr<QX_VirtualDevice> QX_VirtualDevice::of(const VirtualHidDevice& hid)
{
    // Walks the responder chain from the HID device and returns the first responder that is a
    // QX_VirtualDevice, or null.
    for (auto responder = hid.responder(); responder; responder = responder->next())
        if (auto model = std::dynamic_pointer_cast<QX_VirtualDevice>(responder))
            return model;
    return nullptr;
}

int QX_VirtualDevice::colour() const
{
    std::lock_guard lock(mutex_);
    return colour_;
}

void QX_VirtualDevice::setReplug(std::function<void()> replug)
{
    std::lock_guard lock(mutex_);
    replug_ = std::move(replug);
}

std::shared_ptr<VirtualHidDevice> QX_VirtualDevice::device() const
{
    std::lock_guard lock(mutex_);
    return hid_.lock();
}

std::shared_ptr<VirtualHidDevice> QX_VirtualDevice::replacement()
{
    std::lock_guard lock(mutex_);
    if (const int given = memory_.header.colour(); given < kNumDeviceColors)
        colour_ = given;
    auto hid = std::make_shared<VirtualHidDevice>(
        productIDForColour(colour_), static_cast<std::uint16_t>(deviceProps.getUsageFromType(type_)));
    hid_ = hid;
    return hid;
}

QX_VirtualDevice::Memory QX_VirtualDevice::memory() const
{
    std::lock_guard lock(mutex_);
    // Returned by value, so callers get a copy taken under the lock.
    return memory_;
}

float QX_VirtualDevice::lastValue(std::uint8_t cmd) const
{
    std::lock_guard lock(mutex_);
    return memory_.lastValue[cmd];
}

void QX_VirtualDevice::setFirmware(const versionInfo& version)
{
    std::lock_guard lock(mutex_);
    memory_.firmware = version;
}

void QX_VirtualDevice::setFormat(int format)
{
    std::lock_guard lock(mutex_);
    memory_.header.format = static_cast<std::uint8_t>(format);
    // Below 6 byte 4 holds the colour, which the type byte already carries here.
    if (format < 6)
        memory_.header.gtValue = 0;
}

// Types 10 and up convert with 14 bits, the others with 10.
int QX_VirtualDevice::rangeTop() const
{
    // The low nibble is masked with 0x0E: type 11 gives 10 and type 9 gives 8, so types 10 to 12
    // use 16383 and the rest 1023.
    return (type_ & 0x0E) > 9 ? 16383 : 1023;
}

void QX_VirtualDevice::resetMemory()
{
    memory_ = Memory{};
    ExpDevMem& h = memory_.header;
    // The first boards have no routing block; their polarity choice is a flag.
    h.format = type_ < 2 ? 10 : 11;
    // Type in the low nibble and colour in the high nibble: type 3, colour 2 gives 0x23.
    h.typeAndColor = static_cast<std::uint8_t>(type_ | colour_ << 4);
    h.flags = type_ < 2 ? ExpDevMem::PolarityOffered : 0;
    h.gtValue = kNoTranspose;
    // The firmware starts as the version the usage maps to; a bootloader rebuild replaces it
    // through setFirmware.
    memory_.firmware = getVersionInfoFromUsage(deviceProps.getUsageFromType(type_));
    memory_.routing = defaultRouting(type_);
    for (int i = 0; i < inputs_; ++i)
        resetInput(i);
    // Every input starts plugged: four inputs give 0x0F.
    memory_.pluggedMask = static_cast<std::uint8_t>((1 << inputs_) - 1);
}

void QX_VirtualDevice::resetInput(int input)
{
    // Row numbers are offset by the input. Input 2 on row 1 gives 66 for set A and 67 for set B.
    static constexpr std::uint8_t kNumbers[QX_Jack3::kRows] = {11, 64, 4, 80};
    QX_Jack3& jack = memory_.inputs[input];
    // The pedal type survives the reset, because a reset input still has the same controller
    // plugged in.
    const std::uint8_t type = jack.head.pedalType;
    jack = QX_Jack3{};
    jack.head.sense = 1;
    jack.head.pedalType = type;
    jack.head.resolution = 1;
    for (int r = 0; r < QX_Jack3::kRows; ++r) {
        PedalMem3& m = jack.rows[r];
        m.channel1 = m.channel2 = 1;
        m.number1 = static_cast<std::uint8_t>(kNumbers[r] + input);
        m.number2 = static_cast<std::uint8_t>(kNumbers[r] + input + 1);
        m.mode1 = m.mode2 = QX_FirstPedalMode;
        m.max1 = m.max2 = 65535;
        if (r == modeRowForPedalType(QX_TripleFootswitch) || r == modeRowForPedalType(QX_PianoPedals)) {
            // Switch kinds have no curve: these bytes hold the third message set.
            std::uint8_t* s3 = m.set3Bytes();
            s3[0] = 1;
            s3[1] = static_cast<std::uint8_t>(kNumbers[r] + input + 2);
            s3[2] = QX_FirstPedalMode;
            writeLE16(&s3[6], 65535);
        } else {
            // Curve points at 13107, 26214, 39321 and 52428 split 0-65535 into five equal steps.
            for (int p = 0; p < 4; ++p)
                m.curve[p] = static_cast<std::uint16_t>(13107 * (p + 1));
        }
        // The key maps share the bytes from 24 (three-button footswitch) or 32 on: they stay
        // clear, so no key is assigned; the sensitivity byte among them reads as the highest.
        if (r != modeRowForPedalType(QX_TripleFootswitch)) {
            m.calHigh = static_cast<std::uint16_t>(rangeTop());
            m.hiHatLow = 100;
            m.hiHatHigh = 900;
        }
    }
}

void QX_VirtualDevice::onOutputReport(VirtualHidDevice&, const VirtualHidDevice::Report& report)
{
    // Copies at most one packet; a shorter report leaves the remaining bytes zero.
    std::uint8_t bytes[packetBuf::kSize] = {};
    std::memcpy(bytes, report.data(), std::min(report.size(), sizeof bytes));
    Replies replies;
    std::function<void()> replug;
    {
        std::lock_guard lock(mutex_);
        if (isRecord(bytes[0]))
            applyRecord(bytes);
        else
            applyCommand(bytes, replies);
        if (asksForReplug(bytes[0]))
            replug = replug_;
    }
    send(replies);
    if (replug)
        replug();
}

// Byte 0 is the command, byte 1 the index, byte 2 the sub-index, and bytes 4 to 7 a little-endian
// float. Every command's value is kept in lastValue. Input commands are tried first, then device
// commands, and answer runs either way.
void QX_VirtualDevice::applyCommand(const std::uint8_t* r, Replies& replies)
{
    const std::uint8_t cmd = r[0];
    const int index = r[1];
    const int sub = r[2];
    const float value = readLEFloat(&r[4]);
    memory_.lastValue[cmd] = value;
    if (!applyInputCommand(cmd, index, sub, value, r))
        applyDeviceCommand(cmd, index, sub, value);
    answer(cmd, index, value, replies);
}

bool QX_VirtualDevice::applyInputCommand(std::uint8_t cmd, int input, int sub, float value,
                                         const std::uint8_t* raw)
{
    // An index that is not an input falls through to applyDeviceCommand, as the connect command's
    // curJack + 3 does.
    if (!isInput(input))
        return false;
    QX_Jack3& jack = memory_.inputs[input];
    // Per-row settings change only the row currently active for the jack's pedal type.
    PedalMem3& m = jack.activeRow();
    const bool on = value != 0.0f;
    const auto word = [value](int scale) { return static_cast<std::uint16_t>(scaledInteger(value, scale)); };
    const int type = jack.head.pedalType;
    if (const std::uint8_t setA = setACommandOf(cmd)) {
        applySetCommand(setA, m, messageSetIndex(type, 1), value);
        return true;
    }
    switch (cmd) {
    case QX_CmdOnly127:
    case QX_CmdToggle:
    case QX_CmdMomentary:
    case QX_CmdInvert:
    case QX_CmdChannel:
    case QX_CmdNumber:
    case QX_CmdMode:
    case QX_CmdMin:
    case QX_CmdMax:
        applySetCommand(cmd, m, messageSetIndex(type, sub), value);
        return true;
    case QX_CmdCalLow:
        m.calLow = word(rangeTop());
        return true;
    case QX_CmdCalHigh:
        m.calHigh = word(rangeTop());
        return true;
    case QX_CmdHiHatLow:
        m.hiHatLow = word(1023);
        return true;
    case QX_CmdHiHatHigh:
        m.hiHatHigh = word(1023);
        return true;
    case QX_CmdCurvePoint1:
    case QX_CmdCurvePoint2:
    case QX_CmdCurvePoint3:
    case QX_CmdCurvePoint4:
        m.curve[cmd - QX_CmdCurvePoint1] = word(65535);
        return true;
    case QX_CmdKeyMap:
    case QX_CmdKeyMap1:
    case QX_CmdKeyMap2:
    case QX_CmdKeyMap3: {
        // The key map is read from the raw bytes 4 onward, not from the float value.
        SingleKeyMap key;
        std::memcpy(&key, &raw[4], sizeof key);
        m.setKeyMap(sub, key);
        return true;
    }
    case QX_CmdSmooth:
        m.smooth = word(65535);
        return true;
    case QX_CmdRate:
        m.rate = word(65535);
        return true;
    case QX_CmdTime:
        m.time = word(65535);
        return true;
    case QX_CmdDeadZone:
        m.deadZone = static_cast<std::uint8_t>(scaledInteger(value, 255));
        return true;
    case QX_CmdSensitivity:
        // Stored inverted: a scaled 255 stores 0, and a scaled 0 stores 255.
        m.sensitivity = static_cast<std::uint8_t>(255 - scaledInteger(value, 255));
        return true;
    case QX_CmdRibbonRelease:
        setBits(m.gestures, 0x01, scaledInteger(value, 255) != 0);
        return true;
    case QX_CmdRibbonPosition:
        setBits(m.gestures, 0x02, scaledInteger(value, 255) != 0);
        return true;
    case QX_CmdPedalType:
        jack.head.pedalType = static_cast<std::uint8_t>(scaledInteger(value, 127));
        return true;
    case QX_CmdSense:
        jack.head.sense = on ? 1 : 0;
        return true;
    case QX_CmdPolarity:
        jack.head.polarity = static_cast<std::uint8_t>(scaledInteger(value, 65535));
        return true;
    case QX_CmdSwapButtons:
        setBits(jack.head.options, JackHead::SwapButtons, on);
        return true;
    case QX_CmdResolution:
        jack.head.resolution = static_cast<std::uint8_t>(scaledInteger(value, 255));
        return true;
    case QX_CmdCalibrate:
        setBits(memory_.calibratingMask, static_cast<std::uint8_t>(1 << input), on);
        return true;
    case QX_CmdResetInput:
        resetInput(input);
        return true;
    default:
        return false;
    }
}

bool QX_VirtualDevice::applyDeviceCommand(std::uint8_t cmd, int index, int sub, float value)
{
    ExpDevMem& h = memory_.header;
    const bool on = value != 0.0f;
    switch (cmd) {
    case QX_CmdConnect:
        memory_.hostControl = true;
        // The connect index carries the jack plus 3; other indices leave currentJack unchanged.
        if (index >= 3 && isInput(index - 3))
            h.currentJack = static_cast<std::uint8_t>(index - 3);
        return true;
    case QX_CmdDisconnect:
        memory_.hostControl = false;
        return true;
    case QX_CmdSelectJack: {
        const int jack = scaledInteger(value, 127);
        if (isInput(jack))
            h.currentJack = static_cast<std::uint8_t>(jack);
        return true;
    }
    case QX_CmdPluginControl:
        // When on, the index itself becomes the input mask; off clears it.
        h.inputMask = on ? static_cast<std::uint8_t>(index) : 0;
        return true;
    case QX_CmdFactoryReset:
        resetMemory();
        // A factory reset keeps the host in control, which resetMemory would otherwise clear.
        memory_.hostControl = true;
        return true;
    case QX_CmdGlobalChannel:
        // The global channel sits in the low nibble and the input channel in the high one: 0x35
        // with a global 7 becomes 0x37.
        h.channelSettings = static_cast<std::uint8_t>((h.channelSettings & 0xF0) | scaledInteger(value, 15));
        return true;
    case QX_CmdInputChannel:
        h.channelSettings =
            static_cast<std::uint8_t>((h.channelSettings & 0x0F) | scaledInteger(value, 15) << 4);
        return true;
    case QX_CmdGlobalTranspose:
        h.gtValue = static_cast<std::uint8_t>(scaledInteger(value, 127));
        return true;
    case QX_CmdLoop:
        setBits(h.flags, ExpDevMem::Loop, on);
        return true;
    case QX_CmdOneChannel:
        setBits(h.flags, ExpDevMem::OneChannel, on);
        return true;
    case QX_CmdMidiOnlyClass:
        setBits(h.flags, ExpDevMem::MidiOnlyClass, on);
        return true;
    case QX_CmdKeyboardOff:
        setBits(h.flags, ExpDevMem::KeyboardOff, on);
        return true;
    case QX_CmdDeviceSettings:
        setBits(h.flags, index == 0 ? ExpDevMem::DeviceSetting : ExpDevMem::LedStyle, on);
        return true;
    case QX_CmdSendToTransformer:
        if (index < QXIO_ROUTING::kSources)
            setBits(h.sendToTransformer, static_cast<std::uint8_t>(1 << index), on);
        return true;
    case QX_CmdRouting:
        if (index < QXIO_ROUTING::kSources) {
            const int outputs = scaledInteger(value, 127);
            // Bit 0 of the scaled value selects USB and bit 1 DIN, so 3 routes the source to both
            // and 0 to neither.
            setBits(memory_.routing.usbMask, static_cast<std::uint8_t>(1 << index), (outputs & 1) != 0);
            setBits(memory_.routing.dinMask, static_cast<std::uint8_t>(1 << index), (outputs & 2) != 0);
        }
        return true;
    case QX_CmdMessageFilter:
        if (index < 6 && sub < 16) {
            std::uint8_t bits[2];
            writeLE16(bits, memory_.filters[index]);
            const int byte = sub / 8;
            // The 16 filter bits are split into two little-endian bytes. Sub 9 sets bit 1 of byte
            // 1, which is bit 9 of the word.
            setBits(bits[byte], static_cast<std::uint8_t>(1 << (sub % 8)), on);
            memory_.filters[index] = readLE16(bits);
        }
        return true;
    case QX_CmdColour:
        h.typeAndColor =
            static_cast<std::uint8_t>((h.typeAndColor & 0x0F) | (scaledInteger(value, 65535) & 0x0F) << 4);
        return true;
    case QX_CmdMonitor:
        memory_.monitoring = on;
        return true;
    case QX_CmdReboot:
        memory_.rebootRequested = true;
        return true;
    default:
        return false;
    }
}

void QX_VirtualDevice::applyRecord(const std::uint8_t* r)
{
    // Byte 1 is the input, byte 2 the slot or row, and the payload starts at byte 4. Out-of-range
    // indices are dropped silently, but routing and transformer records have no index to check.
    const int input = r[1];
    switch (r[0]) {
    case QX_RecSysExText:
        if (isInput(input) && r[2] < kSysExSlots) {
            SysExText& text = memory_.sysex[input][r[2]];
            // Text is capped at 11 bytes and the rest of the slot is cleared, so shorter text
            // leaves no old bytes behind.
            text.length = std::min<std::uint8_t>(r[3], 11);
            std::memset(text.data, 0, sizeof text.data);
            std::memcpy(text.data, &r[4], text.length);
        }
        return;
    case QX_RecModeRecord:
        if (isInput(input) && r[2] < QX_Jack3::kRows)
            std::memcpy(&memory_.inputs[input].rows[r[2]], &r[4], sizeof(PedalMem3));
        return;
    case QX_RecControllerValues:
        if (isInput(input))
            std::memcpy(memory_.controllerValues[input], &r[4], 4);
        return;
    case QX_RecRouting:
        std::memcpy(&memory_.routing, &r[4], sizeof(QXIO_ROUTING));
        return;
    case QX_RecHeaderSettings:
        memory_.header.sendToTransformer = r[4];
        memory_.header.channelSettings = r[5];
        return;
    case QX_RecInputHead:
        if (isInput(input))
            std::memcpy(&memory_.inputs[input].head, &r[4], sizeof(JackHead));
        return;
    case QX_RecTransformers:
        std::memcpy(memory_.routing.transformations, &r[4], sizeof memory_.routing.transformations);
        return;
    default:
        return;
    }
}

void QX_VirtualDevice::answer(std::uint8_t cmd, int index, float value, Replies& replies)
{
    const int jack = memory_.header.currentJack;
    switch (cmd) {
    case QX_CmdConnect:
        replies.push_back(summary());
        // Connect with index 1 gets only the summary; any other index also gets the current jack's
        // settings and texts.
        if (index != 1) {
            replies.push_back(jackSetting(jack));
            replies.push_back(sysExTexts(jack));
        }
        return;
    case QX_CmdSelectJack:
        replies.push_back(jackSetting(jack));
        replies.push_back(sysExTexts(jack));
        return;
    case QX_CmdPedalType:
    case QX_CmdResetInput:
        if (isInput(index))
            replies.push_back(jackSetting(index));
        return;
    case QX_CmdFactoryReset:
        replies.push_back(jackSetting(jack));
        return;
    case QX_CmdSynchronise:
        replies.push_back(header(QX_ReportDeviceHeader));
        return;
    case QX_CmdSendMemory:
        capture(replies);
        return;
    case QX_CmdRoutingBlock:
        // Only a request with value 0 is answered.
        if (value == 0.0f) {
            packetBuf r = report(QX_ReportRoutingBlock);
            put(r, 4, memory_.routing);
            replies.push_back(r);
        }
        return;
    case QX_CmdRoutingState:
        replies.push_back(routingState());
        replies.push_back(transformerState());
        return;
    case QX_CmdTransformerPage:
        replies.push_back(transformerState());
        return;
    case QX_CmdRoutingRequestA: {
        packetBuf r = report(QX_ReportOutputChannel);
        r[4] = memory_.header.channelSettings & 0x0F;
        replies.push_back(r);
        return;
    }
    case QX_CmdRoutingRequestB: {
        packetBuf r = report(QX_ReportChannels);
        r[5] = memory_.header.channelSettings;
        r[6] = switchOf(memory_.header, ExpDevMem::OneChannel);
        replies.push_back(r);
        return;
    }
    case QX_CmdRoutingRequestC: {
        packetBuf r = report(QX_ReportLoop);
        r[4] = switchOf(memory_.header, ExpDevMem::Loop);
        replies.push_back(r);
        return;
    }
    case QX_CmdTestResults:
        testResults(replies);
        return;
    default:
        return;
    }
}

packetBuf QX_VirtualDevice::header(std::uint8_t type) const
{
    packetBuf r = report(type);
    put(r, 4, memory_.header);
    return r;
}

// Header at byte 4, firmware at 12, input count at 20, plugged mask at 21, and one pedal type per
// input from 24.
packetBuf QX_VirtualDevice::summary() const
{
    packetBuf r = header(QX_ReportDeviceSummary);
    put(r, 12, memory_.firmware);
    r[20] = static_cast<std::uint8_t>(inputs_);
    r[21] = memory_.pluggedMask;
    for (int i = 0; i < inputs_; ++i)
        r[24 + static_cast<std::size_t>(i)] = memory_.inputs[i].head.pedalType;
    return r;
}

packetBuf QX_VirtualDevice::jackSetting(int input) const
{
    packetBuf r = report(QX_ReportJackSetting);
    r[1] = static_cast<std::uint8_t>(input);
    // The active row goes at byte 4, the head at 52, and the jack's plugged bit at 60.
    put(r, 4, memory_.inputs[input].activeRow());
    put(r, 52, memory_.inputs[input].head);
    r[60] = (memory_.pluggedMask >> input) & 1;
    return r;
}

packetBuf QX_VirtualDevice::sysExTexts(int input) const
{
    packetBuf r = report(QX_ReportSysExTexts);
    for (int s = 0; s < kSysExSlots; ++s) {
        const SysExText& text = memory_.sysex[input][s];
        // Each slot takes 12 bytes from byte 4, a length then the text: slot 2 starts at byte 28.
        r[4 + 12 * static_cast<std::size_t>(s)] = text.length;
        std::memcpy(&r.data[5 + 12 * s], text.data, sizeof text.data);
    }
    return r;
}

packetBuf QX_VirtualDevice::routingState() const
{
    packetBuf r = report(QX_ReportRoutingState);
    // Only the low six bits of sendToTransformer are reported, with the six filter words at bytes
    // 20 to 31.
    r[4] = memory_.header.sendToTransformer & 0x3F;
    r[5] = memory_.header.channelSettings;
    r[6] = switchOf(memory_.header, ExpDevMem::OneChannel);
    r[7] = switchOf(memory_.header, ExpDevMem::Loop);
    r[8] = memory_.header.gtValue;
    for (int i = 0; i < inputs_; ++i)
        r[9 + static_cast<std::size_t>(i)] = memory_.inputs[i].head.resolution;
    for (int p = 0; p < 6; ++p)
        writeLE16(&r.data[20 + 2 * p], memory_.filters[p]);
    return r;
}

packetBuf QX_VirtualDevice::transformerState() const
{
    packetBuf r = report(QX_ReportTransformerState);
    put(r, 4, memory_.routing.transformations);
    return r;
}

// The dump order is the header, then for each input its head followed by its rows, and then the
// routing block only when the header has one. The row index goes in byte 3 of these reports.
void QX_VirtualDevice::capture(Replies& replies) const
{
    replies.push_back(header(QX_ReportDeviceHeader));
    for (int i = 0; i < inputs_; ++i) {
        packetBuf head = report(QX_ReportInputHead);
        head[1] = static_cast<std::uint8_t>(i);
        put(head, 4, memory_.inputs[i].head);
        replies.push_back(head);
        for (int row = 0; row < QX_Jack3::kRows; ++row) {
            packetBuf mode = report(QX_ReportModeRecord);
            mode[1] = static_cast<std::uint8_t>(i);
            mode[3] = static_cast<std::uint8_t>(row);
            put(mode, 4, memory_.inputs[i].rows[row]);
            replies.push_back(mode);
        }
    }
    if (memory_.header.hasRouting()) {
        packetBuf routing = report(QX_ReportRoutingBlock);
        put(routing, 4, memory_.routing);
        replies.push_back(routing);
    }
}

void QX_VirtualDevice::testResults(Replies& replies) const
{
    struct Sample
    {
        const char* name;
        std::int32_t measured;
        float threshold;
        std::uint8_t compare;  // 0 greater than, 1 less than
        std::uint8_t decimals;
    };
    // Fixed readings; each is marked present and evaluated, with minimum and maximum equal to the
    // measured value over 100 samples.
    static constexpr Sample kSamples[kTestResults] = {{"Supply voltage", 5012, 4750.0f, 0, 3},
                                                      {"Jack contacts", 4, 3.0f, 0, 0},
                                                      {"ADC noise", 3, 8.0f, 1, 0}};
    for (const Sample& s : kSamples) {
        TestResult t;
        std::memcpy(t.name, s.name, std::min(std::strlen(s.name), sizeof t.name));
        t.measured = static_cast<std::uint32_t>(s.measured);
        t.average = static_cast<float>(s.measured);
        t.threshold = s.threshold;
        t.compare = s.compare;
        t.flags = TestResult::Present | TestResult::Evaluated;
        t.samples = 100;
        t.minimum = static_cast<std::uint16_t>(s.measured);
        t.maximum = static_cast<std::uint16_t>(s.measured);
        t.decimals = s.decimals;
        packetBuf r = report(QX_ReportTestResult);
        put(r, 4, t);
        replies.push_back(r);
    }
}

packetBuf QX_VirtualDevice::jackStatus(int input, std::uint8_t kind, std::uint16_t value) const
{
    // The input goes in bytes 1 and 5, the kind in byte 4, and a little-endian value at 8.
    packetBuf r = report(QX_ReportJackStatus);
    r[1] = static_cast<std::uint8_t>(input);
    r[4] = kind;
    r[5] = static_cast<std::uint8_t>(input);
    writeLE16(&r.data[8], value);
    return r;
}

void QX_VirtualDevice::movePedal(int input, int value, int set)
{
    if (!isInput(input))
        return;
    // The position is clamped to 0-127 and the set to 0-2 before any report is built.
    const int v = std::clamp(value, 0, 127);
    const int s = std::clamp(set, 0, 2);
    Replies replies;
    {
        std::lock_guard lock(mutex_);
        packetBuf position = report(kPositionReport);
        // Set 2 sets 0x20 with the input shifted up; sets 0 and 1 use the low bit. Input 3 gives
        // 0x07 for set 1 and 0x26 for set 2.
        position[1] = static_cast<std::uint8_t>(s == 2 ? 0x20 | input << 1 : input << 1 | s);
        position[2] = static_cast<std::uint8_t>(v);
        position[4] = kMovementEvent;
        position[5] = static_cast<std::uint8_t>(v * 2);
        position[7] = kNoVelocity;
        replies.push_back(position);

        PedalMem3& m = memory_.inputs[input].activeRow();
        if (memory_.calibratingMask & (1 << input)) {
            // The position is scaled to the converter range: 64 on a 1023 range gives 515.
            // Calibration only widens calLow and calHigh.
            const auto raw = static_cast<std::uint16_t>(v * rangeTop() / 127);
            if (raw < m.calLow)
                m.calLow = raw;
            if (raw > m.calHigh)
                m.calHigh = raw;
            replies.push_back(jackStatus(input, QX_JackCalLow, m.calLow));
            replies.push_back(jackStatus(input, QX_JackCalHigh, m.calHigh));
        }
        if (memory_.monitoring) {
            MIDIEvent e;
            e.type = 0xB0;
            // Set 1 reports set B's channel and number; sets 0 and 2 report set A's.
            e.channel = s == 1 ? m.channel2 : m.channel1;
            const std::uint8_t source = static_cast<std::uint8_t>(1 << input);
            // The low bits carry the input, with 0x10 added for a USB route and 0x20 for a DIN
            // route.
            e.route = static_cast<std::uint8_t>(input | ((memory_.routing.usbMask & source) ? 0x10 : 0) |
                                                ((memory_.routing.dinMask & source) ? 0x20 : 0));
            e.value1 = s == 1 ? m.number2 : m.number1;
            e.value2 = static_cast<std::uint16_t>(v);
            packetBuf monitor = report(QX_ReportMonitorEvents);
            monitor[2] = 1;
            put(monitor, 4, e);
            replies.push_back(monitor);
        }
    }
    send(replies);
}

void QX_VirtualDevice::pressSwitch(int input, int which, bool pressed)
{
    // which picks switch 1 (0) or switch 2 (1); any other value is ignored.
    if (!isInput(input) || which < 0 || which > 1)
        return;
    Replies replies;
    {
        std::lock_guard lock(mutex_);
        replies.push_back(jackStatus(input, which ? QX_JackSwitch2 : QX_JackSwitch1, pressed ? 1 : 0));
    }
    send(replies);
}

void QX_VirtualDevice::plugController(int input, QX_PedalType type)
{
    if (!isInput(input))
        return;
    Replies replies;
    {
        std::lock_guard lock(mutex_);
        memory_.inputs[input].head.pedalType = type;
        memory_.pluggedMask = static_cast<std::uint8_t>(memory_.pluggedMask | 1 << input);
        replies.push_back(jackStatus(input, QX_JackActivity, 1));
        replies.push_back(jackStatus(input, QX_JackDetected, type));
    }
    send(replies);
}

// Like plugController, but it sends no status reports.
void QX_VirtualDevice::setController(int input, QX_PedalType type)
{
    if (!isInput(input))
        return;
    std::lock_guard lock(mutex_);
    memory_.inputs[input].head.pedalType = type;
    memory_.pluggedMask = static_cast<std::uint8_t>(memory_.pluggedMask | 1 << input);
}

void QX_VirtualDevice::unplugController(int input)
{
    if (!isInput(input))
        return;
    Replies replies;
    {
        std::lock_guard lock(mutex_);
        memory_.pluggedMask = static_cast<std::uint8_t>(memory_.pluggedMask & ~(1 << input));
        replies.push_back(jackStatus(input, QX_JackActivity, 0));
    }
    send(replies);
}

void QX_VirtualDevice::send(const Replies& replies)
{
    // Does nothing when there are no replies or the HID device is gone, as after a replug before
    // replacement.
    if (replies.empty())
        return;
    const std::shared_ptr<VirtualHidDevice> hid = device();
    if (!hid)
        return;
    for (const packetBuf& r : replies)
        hid->queueInputReport(r.data, sizeof r.data);
}
