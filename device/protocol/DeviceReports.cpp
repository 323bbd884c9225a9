/*
 * Turns one 64-byte report into one alternative of the DeviceReport variant. decodeDeviceReport
 * dispatches on byte 0 to a helper or an inline constructor: types below 0x80 other than 0x0E are
 * position reports, and unlisted types become an IgnoredReport. Input indexes are checked with
 * isInput against the ReportContext, so the same bytes can decode differently for models with
 * different input counts. The last three functions only classify a type byte.
 */
#include "device/protocol/DeviceReports.h"

#include <algorithm>
#include <cstring>

namespace {

using Bytes = std::span<const std::uint8_t, kReportSize>;

// Forwards to the global recordAt with a pointer at the given byte offset of the report.
template <typename Record> Record recordAt(Bytes r, int offset)
{
    return ::recordAt<Record>(r.data() + offset);
}

// Bytes 0-3 of a version carry nothing; cleared so that equal versions compare equal.
versionInfo versionAt(Bytes r, int offset)
{
    // Used at offset 12 of a summary and at offset 0 of a version report; at offset 0 the cleared
    // bytes include the type byte.
    auto v = recordAt<versionInfo>(r, offset);
    std::fill(std::begin(v.unused), std::end(v.unused), std::int8_t{0});
    return v;
}

// Valid inputs run from 0 to min(inputs, 4) - 1, so with 0 inputs (an unknown model) there are
// none. Example: inputs = 2 accepts 1 and rejects 3.
bool isInput(int input, const ReportContext& c)
{
    return input >= 0 && input < std::min(c.inputs, 4);
}

PositionReport decodePosition(Bytes r, const ReportContext& c)
{
    PositionReport p;
    p.type = r[0];
    // Events are 8 bytes at offsets 0, 8, ..., 56, and the first one overlaps the type byte.
    // Decoding stops at the first absent event.
    for (int i = 0; i < kMaxPositionEvents; ++i) {
        const auto event = recordAt<HIDEvent>(r, 8 * i);
        if (!event.present())
            break;
        PositionEvent& e = p.events[static_cast<std::size_t>(i)];
        e.event = event;
        e.input = event.input();
        e.set = event.set();
        // Indexes outside the model are kept and only marked as no input.
        e.isInput = isInput(e.input, c);
        p.count = i + 1;
    }
    return p;
}

DeviceReport decodeModeRecord(Bytes r, const ReportContext& c)
{
    if (!isInput(r[1], c))
        return RejectedReport{r[0], RejectReason::Input};
    if (r[3] >= QX_Jack3::kRows)
        return RejectedReport{r[0], RejectReason::Row};
    return ModeRecordReport{r[1], r[3], recordAt<PedalMem3>(r, 4)};
}

bool kindNamesInput(std::uint8_t kind)
{
    switch (kind) {
    case QX_JackDetected:
    case QX_JackActivity:
    case QX_JackSwitch1:
    case QX_JackSwitch2:
    case QX_JackDebug:
        return true;
    default:
        return false;
    }
}

bool kindNamesInstance(std::uint8_t kind)
{
    return kind == QX_JackTransformerPower || kind == QX_JackTransformerVelocity ||
           kind == QX_JackTransformerChannel;
}

DeviceReport decodeJackStatus(Bytes r, const ReportContext& c)
{
    if (r[2] == kJackMeterMarker) {
        if (!isInput(r[1], c))
            return RejectedReport{r[0], RejectReason::Input};
        return JackMeterReport{r[1], {readLEFloat(&r[4]), readLEFloat(&r[8]), readLEFloat(&r[12])}};
    }
    const std::uint8_t kind = r[4];
    if (kind == QX_JackIgnored)
        return IgnoredReport{r[0]};
    // Input kinds check byte 5 against the model. Transformer kinds need byte 6 below three and
    // byte 5 below six. Other kinds pass unchecked.
    if (kindNamesInput(kind) && !isInput(r[5], c))
        return RejectedReport{r[0], RejectReason::Input};
    if (kindNamesInstance(kind)) {
        if (r[6] >= kTransformerInstances)
            return RejectedReport{r[0], RejectReason::Instance};
        if (r[5] >= kRoutingSources)
            return RejectedReport{r[0], RejectReason::Source};
    }
    JackEventReport e;
    // A byte 1 out of range only turns into -1 and never causes a rejection.
    e.input = isInput(r[1], c) ? r[1] : -1;
    e.byte3 = r[3];
    e.kind = kind;
    e.target = r[5];
    e.slot = r[6];
    e.offset = r[7];
    e.value = readLE16(&r[8]);
    // Other kinds leave raw zeroed.
    if (kind == QX_JackCurve)
        std::copy(r.begin(), r.end(), e.raw.begin());
    return e;
}

TextReport decodeText(Bytes r, int last, bool flag)
{
    TextReport t;
    t.type = r[0];
    t.flag = flag;
    // Copies from byte 4 through byte last, stopping at the first zero. Example: last = 63 copies
    // at most 60 characters, which leaves index 60 of the zeroed array as the terminator.
    for (int i = 4, n = 0; i <= last && r[static_cast<std::size_t>(i)] != 0; ++i, ++n)
        t.text[static_cast<std::size_t>(n)] = static_cast<char>(r[static_cast<std::size_t>(i)]);
    return t;
}

DeviceSummaryReport decodeSummary(Bytes r, const ReportContext& c)
{
    DeviceSummaryReport s;
    s.header = recordAt<ExpDevMem>(r, 4);
    s.version = versionAt(r, 12);
    // Takes the smallest of byte 20, the model's inputs (at least 0) and four, so the loop reads
    // at most bytes 24-27. Example: byte 20 = 9 on a 2-input model gives 2.
    s.inputs = std::min({static_cast<int>(r[20]), std::max(c.inputs, 0), 4});
    s.pluggedMask = r[21];
    for (int i = 0; i < s.inputs; ++i)
        s.pedalTypes[i] = r[24 + static_cast<std::size_t>(i)];
    return s;
}

RoutingStateReport decodeRoutingState(Bytes r)
{
    RoutingStateReport s;
    s.sendToTransformer = r[4] & 0x3F;
    s.channels = r[5];
    for (int i = 0; i < 3; ++i)
        s.values[i] = r[6 + static_cast<std::size_t>(i)];
    for (int i = 0; i < 4; ++i)
        s.resolution[i] = r[9 + static_cast<std::size_t>(i)];
    // The filters are the six 16-bit values at bytes 20-31.
    for (int i = 0; i < kRoutingSources; ++i)
        s.filters[i] = readLE16(&r[20 + 2 * static_cast<std::size_t>(i)]);
    return s;
}

TransformerStateReport decodeTransformerState(Bytes r)
{
    TransformerStateReport s;
    // Records sit at bytes 4, 12 and 20, and the selection follows at byte 28.
    for (int i = 0; i < kTransformerInstances; ++i)
        s.slots[i] = recordAt<Transformation>(r, 4 + 8 * i);
    s.selected = r[28];
    return s;
}

RawDataReport decodeRawData(Bytes r)
{
    RawDataReport d;
    for (int i = 0; i < 30; ++i)
        d.values[i] = readLE16(&r[4 + 2 * static_cast<std::size_t>(i)]);
    return d;
}

MonitorReport decodeMonitor(Bytes r)
{
    MonitorReport m;
    // Byte 2 gives the count, clamped to seven, so the last event read starts at byte 52.
    m.count = std::min(static_cast<int>(r[2]), kMaxMonitorEvents);
    for (int i = 0; i < m.count; ++i)
        m.events[static_cast<std::size_t>(i)] = recordAt<MIDIEvent>(r, 4 + 8 * i);
    return m;
}

DeviceReport decodeJackSetting(Bytes r, const ReportContext& c)
{
    if (!isInput(r[1], c))
        return RejectedReport{r[0], RejectReason::Input};
    return JackSettingReport{r[1], recordAt<PedalMem3>(r, 4), recordAt<JackHead>(r, 52), r[60] == 1};
}

SysExTextsReport decodeSysExTexts(Bytes r)
{
    SysExTextsReport s;
    for (int i = 0; i < kSysExSlots; ++i) {
        const std::size_t at = 4 + 12 * static_cast<std::size_t>(i);
        // Slots are 12 bytes at offsets 4, 16 and 28, each a length byte followed by data.
        // Clamping to eleven keeps the copy inside its slot. Example: a length byte of 20 at byte
        // 4 copies bytes 5-15.
        s.slots[i].length = std::min(static_cast<int>(r[at]), kSysExSlotBytes);
        std::copy_n(&r[at + 1], s.slots[i].length, s.slots[i].data);
    }
    return s;
}

}  // namespace

DeviceReport decodeDeviceReport(Bytes r, const ReportContext& c)
{
    const std::uint8_t type = r[0];
    // 0x0E lies in the position range but has its own layout, so it is excluded first.
    if (type < 0x80 && type != QX_ReportRoutingValue)
        return decodePosition(r, c);
    switch (type) {
    case QX_ReportRoutingValue:
        return RoutingValueReport{r[4], r[5]};
    case QX_ReportModeRecord:
        return decodeModeRecord(r, c);
    case QX_ReportJackStatus:
        return decodeJackStatus(r, c);
    case QX_ReportDeviceHeader:
        return DeviceHeaderReport{recordAt<ExpDevMem>(r, 4)};
    case QX_ReportHostControl:
        return HostControlReport{r[1], r[4] == 1};
    case QX_ReportDiagnosticText:
        return decodeText(r, 63, false);
    case QX_ReportRoutingBlock:
        return RoutingBlockReport{recordAt<QXIO_ROUTING>(r, 4)};
    case QX_ReportActivity:
        // Keeps bits 0-2 of bytes 1 and 2, and the low 12 bits of the word at bytes 4-7.
        return ActivityReport{static_cast<std::uint8_t>(r[1] & 0x07), static_cast<std::uint8_t>(r[2] & 0x07),
                              readLE32(&r[4]) & 0x0FFFu};
    case QX_ReportOutputChannel:
        return OutputChannelReport{r[4] & 0x0F};
    case QX_ReportChannels:
        // Example: byte 5 = 0x3A gives input index 3 and output index 10.
        return ChannelsReport{r[4], r[5] >> 4, r[5] & 0x0F, r[6]};
    case QX_ReportLoop:
        return LoopReport{r[4]};
    // Both still mean something with a byte 1 out of range (the overlay closes, the window
    // redraws): only the part that byte 1 indexes is left out.
    case QX_ReportTranspose:
        return TransposeReport{r[1] < kTransformerInstances ? r[1] : -1,
                               static_cast<std::uint8_t>(r[4] & 0x7F)};
    case QX_ReportInputHead:
        if (!isInput(r[1], c))
            return InputHeadReport{-1, JackHead{}};
        return InputHeadReport{r[1], recordAt<JackHead>(r, 4)};
    case QX_ReportFirmwareIssue:
        return FirmwareIssueReport{r[4]};
    case QX_ReportRoutingState:
        return decodeRoutingState(r);
    case QX_ReportTransformerState:
        return decodeTransformerState(r);
    case QX_ReportDeviceSummary:
        return decodeSummary(r, c);
    case QX_ReportRawData:
        return decodeRawData(r);
    case QX_ReportMonitorEvents:
        return decodeMonitor(r);
    case QX_ReportTestResult:
        return TestResultReport{recordAt<TestResult>(r, 4)};
    case QX_ReportJackSetting:
        return decodeJackSetting(r, c);
    case QX_ReportDebugText:
        // Debug text ends one byte before diagnostic text and takes its flag from byte 3.
        return decodeText(r, 62, r[3] != 0);
    case QX_ReportSysExTexts:
        return decodeSysExTexts(r);
    case QX_ReportVersion:
        return VersionReport{versionAt(r, 0)};
    default:
        return IgnoredReport{type};
    }
}

bool shouldIgnore(unsigned char type)
{
    return type == QX_ReportActivity || type == QX_ReportNone || type == QX_ReportDebugText;
}

bool logShouldIgnore(unsigned char type)
{
    // The log uses the same test as shouldIgnore.
    return shouldIgnore(type);
}

bool acceptedFromAnyDevice(unsigned char type)
{
    switch (type) {
    case QX_ReportSysExTexts:
    case QX_ReportDebugText:
    case QX_ReportTestResult:
    case QX_ReportRawData:
    case QX_ReportDeviceHeader:
    case QX_ReportDeviceSummary:
    case QX_ReportDiagnosticText:
    case QX_ReportMonitorEvents:
        return true;
    default:
        return false;
    }
}
