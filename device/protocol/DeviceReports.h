#pragma once
// The reports a device sends to the host, and the one decoder that every consumer reads them through.
//
// A report is 64 untrusted bytes: boards outside the family can match the family's USB identity. The
// decoder checks every count, length and index byte against the report and against the sender's model:
// counts are clamped, texts are bounded and terminated, and a report naming an input, row or transformer
// instance that the model does not have is rejected as a whole. Multi-byte fields are little-endian.

#include <array>
#include <cstdint>
#include <span>
#include <variant>

#include "device/protocol/DeviceRecords.h"
#include "device/protocol/KM_HID_Packet.h"

// Report types (byte 0). Types 0x00-0x7F other than 0x0E are position reports.
enum QX_Report : std::uint8_t {
    QX_ReportRoutingValue = 0x0E,
    QX_ReportModeRecord = 0x80,
    QX_ReportJackStatus = 0x81,
    QX_ReportDeviceHeader = 0x82,
    QX_ReportHostControl = 0x83,
    QX_ReportDiagnosticText = 0x85,
    QX_ReportRoutingBlock = 0x86,
    QX_ReportActivity = 0x87,
    QX_ReportOutputChannel = 0x88,
    QX_ReportChannels = 0x89,
    QX_ReportLoop = 0x8A,
    QX_ReportTranspose = 0x8B,
    QX_ReportInputHead = 0x8E,
    QX_ReportFirmwareIssue = 0x8F,
    QX_ReportRoutingState = 0x90,
    QX_ReportTransformerState = 0x92,
    QX_ReportDeviceSummary = 0x94,
    QX_ReportRawData = 0x97,
    QX_ReportMonitorEvents = 0x99,
    QX_ReportTestResult = 0x9A,
    QX_ReportNone = 0x9D,
    QX_ReportJackSetting = 0x9E,
    QX_ReportDebugText = 0x9F,
    QX_ReportSysExTexts = 0xA1,
    QX_ReportVersion = 0xFD,
};

// Kinds of a jack-status report (byte 4 when byte 2 is not the meter marker).
enum QX_JackStatusKind : std::uint8_t {
    QX_JackDetected = 0,
    QX_JackCalLow = 2,
    QX_JackCalHigh = 3,
    QX_JackActivity = 4,
    QX_JackDataLog = 9,
    QX_JackPosition = 10,
    QX_JackCurve = 11,
    QX_JackPolarity = 12,
    QX_JackGlobalChannel = 13,
    QX_JackSwitch1 = 0x10,
    QX_JackSwitch2 = 0x11,
    QX_JackDebug = 18,
    QX_JackTransformerPower = 19,
    QX_JackTransformerVelocity = 20,
    QX_JackTransformerChannel = 21,
    QX_JackIgnored = 0x6D,
};
constexpr std::uint8_t kJackMeterMarker = 7;  // byte 2 of a meter report

constexpr int kReportSize = packetBuf::kSize;
constexpr int kMaxPositionEvents = 8;
constexpr int kMaxMonitorEvents = 7;
constexpr int kSysExSlots = 3;
constexpr int kSysExSlotBytes = 11;
constexpr int kMaxTestResults = 40;  // results kept by the test-result view
constexpr int kTransformerInstances = 3;
constexpr int kRoutingSources = 6;

// What the decoder knows of the sender: the number of inputs of its model (0 for a model it does not know).
struct ReportContext
{
    int inputs = 4;
};

// Why a report was rejected; the reasons name the byte that failed its check.
enum class RejectReason : std::uint8_t { Input, Row, Instance, Source };

struct RejectedReport
{
    std::uint8_t type = 0;
    RejectReason reason = RejectReason::Input;
};

// 0x9D, jack-status kind 0x6D and every unknown type at or above 0x80.
struct IgnoredReport
{
    std::uint8_t type = 0;
};

struct PositionEvent
{
    HIDEvent event;
    int input = 0;         // 0-7; above the model's inputs it is a routing source but no input
    int set = 0;           // message set 0-2
    bool isInput = false;  // the input exists on the sender's model
};

struct PositionReport
{
    std::uint8_t type = 0;
    int count = 0;  // events present, up to the first absent one
    std::array<PositionEvent, kMaxPositionEvents> events{};
};

struct RoutingValueReport
{                                // 0x0E
    std::uint8_t value = 0;      // 0-127
    std::uint8_t selection = 0;  // routing-page selection
};

struct ModeRecordReport
{  // 0x80
    int input = 0;
    int row = 0;
    PedalMem3 record;
};

struct JackMeterReport
{  // 0x81, byte 2 = 7
    int input = 0;
    float levels[3] = {0, 0, 0};  // the input, set 1, set 2; 0 leaves a meter as it is
};

struct JackEventReport
{                             // 0x81, any other byte 2
    int input = -1;           // byte 1 when it is an input of the model, else -1
    std::uint8_t byte3 = 0;   // zero: an activity report may select the input
    std::uint8_t kind = 0;    // QX_JackStatusKind
    std::uint8_t target = 0;  // byte 5: the input concerned (checked for the kinds that name one)
    std::uint8_t slot = 0;    // byte 6: transformer instance (checked for kinds 19-21)
    std::uint8_t offset = 0;  // byte 7
    std::uint16_t value = 0;  // bytes 8-9
    std::array<std::uint8_t, kReportSize> raw{};  // kind 11 hands the whole report to the curve editor
};

struct DeviceHeaderReport
{                      // 0x82
    ExpDevMem header;  // as received; normalized() gives the colour in byte 2
};

struct HostControlReport
{  // 0x83
    std::uint8_t pluginInputs = 0;
    bool resendConnect = false;
};

struct TextReport
{  // 0x85 and 0x9F
    std::uint8_t type = 0;
    bool flag = false;            // 0x9F byte 3
    std::array<char, 61> text{};  // always terminated
};

struct RoutingBlockReport
{  // 0x86
    QXIO_ROUTING routing;
};

struct ActivityReport
{                             // 0x87
    std::uint8_t slotsA = 0;  // bits 0-2
    std::uint8_t slotsB = 0;
    std::uint32_t lights = 0;  // bits 0-11
};

struct OutputChannelReport
{                          // 0x88
    int channelIndex = 0;  // 0-15
};

struct ChannelsReport
{  // 0x89
    std::uint8_t byte4 = 0;
    int inputChannelIndex = 0;   // high nibble of byte 5
    int outputChannelIndex = 0;  // low nibble of byte 5
    std::uint8_t value = 0;      // 0 disables the field
};

struct LoopReport
{  // 0x8A
    std::uint8_t value = 0;
};

struct TransposeReport
{                            // 0x8B
    int instance = 0;        // -1: byte 1 names no transformer instance
    std::uint8_t value = 0;  // 7 bits
};

struct InputHeadReport
{                   // 0x8E
    int input = 0;  // -1: byte 1 names no input of the model; the head is then left empty
    JackHead head;
};

struct FirmwareIssueReport
{  // 0x8F
    std::uint8_t code = 0;
};

struct RoutingStateReport
{                                        // 0x90
    std::uint8_t sendToTransformer = 0;  // bits 0-5
    std::uint8_t channels = 0;           // two channel indexes in the nibbles
    std::uint8_t values[3] = {0, 0, 0};  // bytes 6, 7, 8
    std::uint8_t resolution[4] = {0, 0, 0, 0};
    std::uint16_t filters[kRoutingSources] = {};  // bit n set: message kind n filtered on that port
};

struct TransformerStateReport
{  // 0x92
    Transformation slots[kTransformerInstances];
    std::uint8_t selected = 0;
};

struct DeviceSummaryReport
{  // 0x94
    ExpDevMem header;
    versionInfo version;
    int inputs = 0;  // clamped to the model and to four
    std::uint8_t pluggedMask = 0;
    std::uint8_t pedalTypes[4] = {0, 0, 0, 0};
};

struct RawDataReport
{  // 0x97
    std::uint16_t values[30] = {};
};

struct MonitorReport
{                   // 0x99
    int count = 0;  // clamped to seven
    std::array<MIDIEvent, kMaxMonitorEvents> events{};
};

struct TestResultReport
{                       // 0x9A
    TestResult result;  // nameText() is bounded to the 32 name bytes
};

struct JackSettingReport
{  // 0x9E
    int input = 0;
    PedalMem3 record;
    JackHead head;
    bool plugged = false;
};

struct SysExTextsReport
{  // 0xA1
    struct Slot
    {
        int length = 0;  // clamped to eleven
        std::uint8_t data[kSysExSlotBytes] = {};
    };
    Slot slots[kSysExSlots];
};

struct VersionReport
{  // 0xFD
    versionInfo version;
};

using DeviceReport =
    std::variant<RejectedReport, IgnoredReport, PositionReport, RoutingValueReport, ModeRecordReport,
                 JackMeterReport, JackEventReport, DeviceHeaderReport, HostControlReport, TextReport,
                 RoutingBlockReport, ActivityReport, OutputChannelReport, ChannelsReport, LoopReport,
                 TransposeReport, InputHeadReport, FirmwareIssueReport, RoutingStateReport,
                 TransformerStateReport, DeviceSummaryReport, RawDataReport, MonitorReport, TestResultReport,
                 JackSettingReport, SysExTextsReport, VersionReport>;

// Decodes one report of a device whose model the context describes.
DeviceReport decodeDeviceReport(std::span<const std::uint8_t, kReportSize> report,
                                const ReportContext& context);
inline DeviceReport decodeDeviceReport(const packetBuf& report, const ReportContext& context)
{
    return decodeDeviceReport(std::span<const std::uint8_t, kReportSize>(report.data), context);
}

// True exactly for 0x87, 0x9D and 0x9F, the types that a log of received reports skips.
bool shouldIgnore(unsigned char type);
bool logShouldIgnore(unsigned char type);

// Types the editor takes from any open device; every other type only from the current device.
bool acceptedFromAnyDevice(unsigned char type);
