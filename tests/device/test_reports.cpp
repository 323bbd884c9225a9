/*
 * Feeds hand-built 64-byte reports to decodeDeviceReport and checks the decoded variant
 * alternative and its fields. Each Fixture pairs a report built by make (and optionally
 * withFloats) with the model's input count, passed in as ReportContext. A check lambda then reads
 * the expected alternative through as. A second test sweeps all 256 type bytes through the ignore
 * and any-device dispatch predicates.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

#include "device/protocol/DeviceReports.h"

namespace {

using Report = std::array<std::uint8_t, kReportSize>;

// A report from a list of (offset, bytes...) pieces; every other byte zero.
struct Piece
{
    // Offset of the first byte of the piece within the report.
    int at;
    // Each int is narrowed to a byte, so values above 255 would wrap.
    std::initializer_list<int> bytes;
};

Report make(std::initializer_list<Piece> pieces)
{
    // Value-initialised, so every byte not named by a piece is zero.
    Report r{};
    for (const Piece& p : pieces) {
        int i = p.at;
        for (int b : p.bytes)
            r[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(b);
    }
    return r;
}

Report withFloats(Report r, int at, std::initializer_list<float> values)
{
    for (float v : values) {
        // Copies the float's host representation, four bytes per value, starting at at.
        std::memcpy(&r[static_cast<std::size_t>(at)], &v, 4);
        at += 4;
    }
    return r;
}

template <typename T> const T& as(const DeviceReport& d)
{
    // The failure message names the variant index actually decoded.
    EXPECT_TRUE(std::holds_alternative<T>(d)) << "variant index " << d.index();
    static const T empty{};
    // On a mismatch a static default object is returned, so the remaining expectations run against
    // zeros instead of std::get throwing.
    return std::holds_alternative<T>(d) ? std::get<T>(d) : empty;
}

struct Fixture
{
    const char* name;
    Report report;
    // The model's input count, given to the decoder as ReportContext; inputs numbered at or above
    // it count as absent.
    int inputs;
    std::function<void(const DeviceReport&)> check;
};

void rejected(const DeviceReport& d, RejectReason reason)
{
    // Fails through as() if the decoder did not produce a RejectedReport at all.
    EXPECT_EQ(as<RejectedReport>(d).reason, reason);
}

const Fixture kFixtures[] = {
    {"position events end at the first absent one",
     make({{0, {0x05, 0x07, 100, 0, 0x01}}, {8, {0, 0x12, 5, 0, 0x11}}, {24, {0, 0x02, 9, 0, 0x01}}}), 4,
     [](const DeviceReport& d) {
       // Events are 8 bytes apart, and byte 4 of each event marks it present. The events at 0 and
       // 8 are present and the one at 16 is not, so the event at 24 is never reached and count is
       // 2.
       const auto& p = as<PositionReport>(d);
       EXPECT_EQ(p.type, 0x05);
       ASSERT_EQ(p.count, 2);
       // Byte 1 of 0x07 gives input 3 and set 1.
       EXPECT_EQ(p.events[0].input, 3);
       EXPECT_EQ(p.events[0].set, 1);
       EXPECT_EQ(p.events[0].event.value, 100);
       EXPECT_EQ(p.events[1].input, 1);
       EXPECT_EQ(p.events[1].set, 1);
     }},
    {"a first event with byte 4 zero carries no event", make({{0, {0x01, 0x02, 50, 0, 0}}, {8, {0, 2, 3, 0, 1}}}),
     4, [](const DeviceReport& d) { EXPECT_EQ(as<PositionReport>(d).count, 0); }},
    {"eight events fill the report", make({{4, {1}}, {12, {1}}, {20, {1}}, {28, {1}}, {36, {1}}, {44, {1}}, {52, {1}}, {60, {1}}}),
     4, [](const DeviceReport& d) { EXPECT_EQ(as<PositionReport>(d).count, 8); }},
    {"events of inputs beyond the model are kept but marked", make({{0, {0x10, 0x0A, 1, 0, 1}}, {8, {0, 0x02, 1, 0, 1}}}),
     1,
     [](const DeviceReport& d) {
       // Byte 0x0A gives input 5. With one input, only input 0 exists, so both events stay in the
       // list with isInput false.
       const auto& p = as<PositionReport>(d);
       ASSERT_EQ(p.count, 2);
       EXPECT_EQ(p.events[0].input, 5);
       EXPECT_FALSE(p.events[0].isInput);
       EXPECT_EQ(p.events[1].input, 1);
       EXPECT_FALSE(p.events[1].isInput);
     }},
    {"routing value 0x0E is no position report", make({{0, {0x0E}}, {4, {0x55, 3}}}), 4,
     [](const DeviceReport& d) {
       // Type 0x0E takes value from byte 4 and selection from byte 5 instead of being read as
       // events.
       EXPECT_EQ(as<RoutingValueReport>(d).value, 0x55);
       EXPECT_EQ(as<RoutingValueReport>(d).selection, 3);
     }},
    {"mode record takes input byte 1 and row byte 3", make({{0, {0x80, 2, 9, 3, 0, 11, 12}}, {12, {0x34, 0x12}}}), 3,
     [](const DeviceReport& d) {
       // The record starts at byte 4, so channel1 comes from byte 5 and min1 from bytes 12-13 in
       // low-byte-first order, matching PedalMem3's offsets.
       const auto& m = as<ModeRecordReport>(d);
       EXPECT_EQ(m.input, 2);
       EXPECT_EQ(m.row, 3);
       EXPECT_EQ(m.record.channel1, 11);
       EXPECT_EQ(m.record.min1, 0x1234);
     }},
    {"mode record of an input the model lacks", make({{0, {0x80, 3, 0, 0}}}), 3,
     [](const DeviceReport& d) { rejected(d, RejectReason::Input); }},
    {"mode record of row 4", make({{0, {0x80, 0, 0, 4}}}), 4, [](const DeviceReport& d) { rejected(d, RejectReason::Row); }},
    {"meter of an input", withFloats(make({{0, {0x81, 1, 7}}}), 4, {0.25f, 0.5f, 0.0f}), 4,
     [](const DeviceReport& d) {
       // The three levels are read as floats from bytes 4, 8 and 12.
       const auto& m = as<JackMeterReport>(d);
       EXPECT_EQ(m.input, 1);
       EXPECT_FLOAT_EQ(m.levels[0], 0.25f);
       EXPECT_FLOAT_EQ(m.levels[1], 0.5f);
       EXPECT_FLOAT_EQ(m.levels[2], 0.0f);
     }},
    {"meter of an input the model lacks", make({{0, {0x81, 1, 7}}}), 1,
     [](const DeviceReport& d) { rejected(d, RejectReason::Input); }},
    {"pedal detected on input byte 5", make({{0, {0x81, 2, 0, 0, 0, 2, 0, 0, 6, 0}}}), 4,
     [](const DeviceReport& d) {
       // Input is read from byte 5 rather than from byte 1, and value is read from byte 8.
       const auto& e = as<JackEventReport>(d);
       EXPECT_EQ(e.kind, QX_JackDetected);
       EXPECT_EQ(e.input, 2);
       EXPECT_EQ(e.target, 2);
       EXPECT_EQ(e.value, 6);
     }},
    {"activity of an input the model lacks", make({{0, {0x81, 0, 0, 0, 4, 4, 0, 0, 1}}}), 4,
     [](const DeviceReport& d) { rejected(d, RejectReason::Input); }},
    {"switch of an input the model lacks", make({{0, {0x81, 0, 0, 0, 0x11, 1}}}), 1,
     [](const DeviceReport& d) { rejected(d, RejectReason::Input); }},
    {"position within the range", make({{0, {0x81, 0, 0, 0, 10, 0, 0, 5, 0x10, 0x02}}}), 4,
     [](const DeviceReport& d) {
       // offset comes from byte 7, and value from bytes 8-9 with the low byte first (0x10, 0x02
       // gives 0x0210).
       const auto& e = as<JackEventReport>(d);
       EXPECT_EQ(e.offset, 5);
       EXPECT_EQ(e.value, 0x0210);
     }},
    {"a byte 1 beyond the model reads as no input", make({{0, {0x81, 6, 0, 0, 13, 0, 0, 0, 10}}}), 4,
     [](const DeviceReport& d) { EXPECT_EQ(as<JackEventReport>(d).input, -1); }},
    {"curve kind carries the whole report", make({{0, {0x81, 0, 0, 0, 11}}, {63, {0x77}}}), 4,
     [](const DeviceReport& d) { EXPECT_EQ(as<JackEventReport>(d).raw[63], 0x77); }},
    {"transformer instance 2", make({{0, {0x81, 0, 0, 0, 19, 5, 2, 0, 1}}}), 4,
     [](const DeviceReport& d) { EXPECT_EQ(as<JackEventReport>(d).slot, 2); }},
    {"transformer instance 3", make({{0, {0x81, 0, 0, 0, 20, 0, 3}}}), 4,
     [](const DeviceReport& d) { rejected(d, RejectReason::Instance); }},
    {"transformer source 6", make({{0, {0x81, 0, 0, 0, 21, 6, 0}}}), 4,
     [](const DeviceReport& d) { rejected(d, RejectReason::Source); }},
    {"kind 0x6D is dropped first", make({{0, {0x81, 9, 0, 0, 0x6D, 9, 9}}}), 4,
     [](const DeviceReport& d) { EXPECT_EQ(as<IgnoredReport>(d).type, 0x81); }},
    {"device header as received", make({{0, {0x82}}, {4, {5, 1, 0x03, 0x10, 0x03, 0, 0, 0x21}}}), 4,
     [](const DeviceReport& d) {
       // The header is kept exactly as received from byte 4; only normalized() moves the colour
       // and clears gtValue.
       const ExpDevMem& h = as<DeviceHeaderReport>(d).header;
       EXPECT_EQ(h.typeAndColor, 0x03);
       EXPECT_EQ(h.normalized().typeAndColor, 0x33);
       EXPECT_EQ(h.normalized().gtValue, 0);
       // channelSettings is the eighth header byte, report byte 11.
       EXPECT_EQ(h.channelSettings, 0x21);
     }},
    {"host control asks for a connect", make({{0, {0x83, 0x05, 0, 0, 1}}}), 4,
     [](const DeviceReport& d) {
       // pluginInputs comes from byte 1, and byte 4 set to 1 requests a resend of the connect.
       EXPECT_EQ(as<HostControlReport>(d).pluginInputs, 5);
       EXPECT_TRUE(as<HostControlReport>(d).resendConnect);
     }},
    {"diagnostic text without terminator stops at the report's end",
     [] {
       Report r{};
       r[0] = 0x85;
       std::memset(&r[4], 'x', 60);
       return r;
     }(),
     4,
     [](const DeviceReport& d) {
       const auto& t = as<TextReport>(d);
       // 60 characters from byte 4 fill the report with no terminator, yet the decoded text must
       // hold all 60 and end there.
       EXPECT_EQ(std::string(t.text.data()), std::string(60, 'x'));
     }},
    {"debug text takes byte 63 as zero",
     [] {
       Report r{};
       r[0] = 0x9F;
       r[3] = 1;
       std::memset(&r[4], 'y', 60);
       return r;
     }(),
     4,
     [](const DeviceReport& d) {
       const auto& t = as<TextReport>(d);
       // Byte 3 set to 1 gives the flag.
       EXPECT_TRUE(t.flag);
       // Only 59 characters survive because byte 63 is read as a terminator.
       EXPECT_EQ(std::string(t.text.data()), std::string(59, 'y'));
     }},
    {"routing block", make({{0, {0x86}}, {4, {0x0F, 0x17}}, {32, {0xFF, 0xFF, 0xFF, 0, 0, 1, 0x3C, 0x7F}}}), 4,
     [](const DeviceReport& d) {
       const auto& r = as<RoutingBlockReport>(d).routing;
       // The USB and DIN masks are bytes 4 and 5.
       EXPECT_EQ(r.usbMask, 0x0F);
       EXPECT_EQ(r.dinMask, 0x17);
       EXPECT_EQ(r.transformations[0], Transformation{});
     }},
    {"activity lights", make({{0, {0x87, 0xFF, 0x02, 0, 0xFF, 0xFF, 0xFF, 0xFF}}}), 4,
     [](const DeviceReport& d) {
       const auto& a = as<ActivityReport>(d);
       // Byte 1 of 0xFF yields 7, and byte 2 yields 2.
       EXPECT_EQ(a.slotsA, 7);
       EXPECT_EQ(a.slotsB, 2);
       // Bytes 4-7 are all 0xFF, but only 12 light bits are kept.
       EXPECT_EQ(a.lights, 0x0FFFu);
     }},
    {"output channel nibble", make({{0, {0x88, 0, 0, 0, 0xF3}}}), 4,
     [](const DeviceReport& d) { EXPECT_EQ(as<OutputChannelReport>(d).channelIndex, 3); }},
    {"channel nibbles", make({{0, {0x89, 0, 0, 0, 0, 0x4A, 100}}}), 4,
     [](const DeviceReport& d) {
       // Byte 5 of 0x4A splits into a high nibble 4 for the input channel and a low nibble 10 for
       // the output channel; value is byte 6.
       const auto& c = as<ChannelsReport>(d);
       EXPECT_EQ(c.inputChannelIndex, 4);
       EXPECT_EQ(c.outputChannelIndex, 10);
       EXPECT_EQ(c.value, 100);
     }},
    {"loop value", make({{0, {0x8A, 0, 0, 0, 1}}}), 4, [](const DeviceReport& d) { EXPECT_EQ(as<LoopReport>(d).value, 1); }},
    {"transpose keeps seven bits", make({{0, {0x8B, 2, 0, 0, 0xC5}}}), 4,
     [](const DeviceReport& d) {
       EXPECT_EQ(as<TransposeReport>(d).instance, 2);
       // 0xC5 loses its top bit and becomes 0x45.
       EXPECT_EQ(as<TransposeReport>(d).value, 0x45);
     }},
    {"transpose of instance 3 names none", make({{0, {0x8B, 3, 0, 0, 5}}}), 4,
     [](const DeviceReport& d) {
       // Instance 3 is not rejected; it becomes -1 and the value is still delivered.
       EXPECT_EQ(as<TransposeReport>(d).instance, -1);
       EXPECT_EQ(as<TransposeReport>(d).value, 5);
     }},
    {"input head", make({{0, {0x8E, 1, 0, 0, 0, 1, 3, 0, 2, 0, 4, 0}}}), 4,
     [](const DeviceReport& d) {
       // Byte 6 holding 3 decodes to QX_Footswitch.
       const auto& h = as<InputHeadReport>(d);
       EXPECT_EQ(h.input, 1);
       EXPECT_EQ(h.head.sense, 1);
       EXPECT_EQ(h.head.pedalType, QX_Footswitch);
       EXPECT_EQ(h.head.polarity, 2);
       EXPECT_EQ(h.head.options, JackHead::SwapButtons);
     }},
    {"input head of an input the model lacks names none", make({{0, {0x8E, 1, 0, 0, 0, 1, 3}}}), 1,
     [](const DeviceReport& d) {
       // With one input, input 1 is absent, so the input is -1 and the head is left at zeros
       // despite byte 6.
       EXPECT_EQ(as<InputHeadReport>(d).input, -1);
       EXPECT_EQ(as<InputHeadReport>(d).head.pedalType, 0);
     }},
    {"firmware issue", make({{0, {0x8F, 0, 0, 0, 0xFE}}}), 4,
     [](const DeviceReport& d) { EXPECT_EQ(as<FirmwareIssueReport>(d).code, 0xFE); }},
    {"routing state", make({{0, {0x90, 0, 0, 0, 0xFF, 0x21, 7, 8, 9, 1, 2, 3, 4}}, {20, {0x01, 0x40}}, {30, {0xFF, 0xFF}}}), 4,
     [](const DeviceReport& d) {
       const auto& s = as<RoutingStateReport>(d);
       // 0xFF is cut to its low six bits, 0x3F.
       EXPECT_EQ(s.sendToTransformer, 0x3F);
       EXPECT_EQ(s.resolution[3], 4);
       // Filters are 16-bit, low byte first, starting at byte 20, so filters[0] is 0x4001 and
       // filters[5] is bytes 30-31.
       EXPECT_EQ(s.filters[0], 0x4001);
       EXPECT_EQ(s.filters[5], 0xFFFF);
     }},
    {"transformer state", make({{0, {0x92}}, {20, {1, 2, 3, 4, 5, 6, 7, 8, 2}}}), 4,
     [](const DeviceReport& d) {
       const auto& s = as<TransformerStateReport>(d);
       // Transformations are 8 bytes each from byte 4, so slot 2 starts at byte 20 and selected is
       // byte 28.
       EXPECT_EQ(s.slots[2], (Transformation{1, 2, 3, 4, 5, 6, 7, 8}));
       EXPECT_EQ(s.selected, 2);
     }},
    {"summary counts are clamped to the model",
     make({{0, {0x94}}, {4, {11, 0, 0x12, 0, 0, 0, 0, 0}}, {16, {2, 9, 4, 3, 200, 0x05, 0, 0, 1, 2, 3, 4, 5}}}), 3,
     [](const DeviceReport& d) {
       const auto& s = as<DeviceSummaryReport>(d);
       // Type byte 0x12 gives type 2.
       EXPECT_EQ(s.header.type(), 2);
       EXPECT_EQ(s.version.major, 2);
       EXPECT_EQ(s.version.build, 3);
       // Byte 20 says 200 inputs, but the count is clamped to the three the model has. Of the
       // pedal types read from byte 24, only the first three are kept, so pedalTypes[3] is 0.
       EXPECT_EQ(s.inputs, 3);
       EXPECT_EQ(s.pluggedMask, 0x05);
       EXPECT_EQ(s.pedalTypes[2], 3);
       EXPECT_EQ(s.pedalTypes[3], 0);
     }},
    {"summary of an unknown model has no inputs", make({{0, {0x94}}, {20, {4}}, {24, {1, 1, 1, 1}}}), 0,
     [](const DeviceReport& d) { EXPECT_EQ(as<DeviceSummaryReport>(d).inputs, 0); }},
    {"raw data", make({{0, {0x97}}, {4, {1, 0}}, {62, {0xFF, 0x7F}}}), 4,
     [](const DeviceReport& d) {
       // Values are 16-bit, low byte first, from byte 4, so values[29] comes from bytes 62-63.
       EXPECT_EQ(as<RawDataReport>(d).values[0], 1);
       EXPECT_EQ(as<RawDataReport>(d).values[29], 0x7FFF);
     }},
    {"three monitor events from 4, 12 and 20",
     make({{0, {0x99, 0, 3}}, {4, {0x90, 1, 0x1A}}, {12, {0xB0, 2}}, {20, {0xC0, 3, 0, 0x80, 0x10, 0x00, 0x02, 0x80}}, {28, {0xE0}}}),
     4,
     [](const DeviceReport& d) {
       const auto& m = as<MonitorReport>(d);
       // Byte 2 gives the count. Events sit 8 bytes apart from byte 4, so the entry at 28 lies
       // past the third event and is left out.
       ASSERT_EQ(m.count, 3);
       EXPECT_EQ(m.events[0].source(), 10);
       EXPECT_EQ(m.events[1].channel, 2);
       EXPECT_EQ(m.events[2].flags, MIDIEvent::Filtered);
       EXPECT_EQ(m.events[2].value1, 0x10);
       // Bytes 0x02, 0x80 give 0x8002, low byte first.
       EXPECT_EQ(m.events[2].value2, 0x8002);
     }},
    {"monitor count above seven", make({{0, {0x99, 0, 255}}, {60, {0xF0}}}), 4,
     [](const DeviceReport& d) { EXPECT_EQ(as<MonitorReport>(d).count, 7); }},
    {"test result with an unterminated name",
     [] {
       Report r{};
       r[0] = 0x9A;
       std::memset(&r[4], 'N', 32);
       r[4 + 45] = TestResult::Present | TestResult::Failed;
       r[4 + 54] = 2;
       return r;
     }(),
     4,
     [](const DeviceReport& d) {
       const auto& t = as<TestResultReport>(d).result;
       // The 32-byte name without a terminator is still returned whole, and flags and decimals sit
       // at result offsets 45 and 54.
       EXPECT_EQ(t.nameText(), std::string(32, 'N'));
       EXPECT_EQ(t.flags, TestResult::Present | TestResult::Failed);
       EXPECT_EQ(t.decimals, 2);
     }},
    {"0x9D is ignored", make({{0, {0x9D, 1, 2, 3}}}), 4, [](const DeviceReport& d) { EXPECT_EQ(as<IgnoredReport>(d).type, 0x9D); }},
    {"jack setting", make({{0, {0x9E, 2, 0, 0, 0, 5}}, {52, {0, 1, 6}}, {60, {1}}}), 4,
     [](const DeviceReport& d) {
       const auto& j = as<JackSettingReport>(d);
       // The input comes from byte 1, the record from byte 4 (channel1 at byte 5), the head pedal
       // type from byte 54, and plugged from byte 60.
       EXPECT_EQ(j.input, 2);
       EXPECT_EQ(j.record.channel1, 5);
       EXPECT_EQ(j.head.pedalType, QX_TripleFootswitch);
       EXPECT_TRUE(j.plugged);
     }},
    {"jack setting of an input the model lacks", make({{0, {0x9E, 4}}}), 4,
     [](const DeviceReport& d) { rejected(d, RejectReason::Input); }},
    {"SysEx lengths are clamped to eleven",
     make({{0, {0xA1}}, {4, {2, 0x43, 0x10}}, {16, {200, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x99}}, {28, {0}}}), 4,
     [](const DeviceReport& d) {
       const auto& s = as<SysExTextsReport>(d);
       // Slots are 12 bytes each: a length byte followed by data. Slot 1 claims 200 bytes, is cut
       // to 11, and the 0x99 after them is not data.
       EXPECT_EQ(s.slots[0].length, 2);
       EXPECT_EQ(s.slots[0].data[1], 0x10);
       EXPECT_EQ(s.slots[1].length, 11);
       EXPECT_EQ(s.slots[1].data[10], 11);
       EXPECT_EQ(s.slots[2].length, 0);
     }},
    {"version in bytes 4-7", make({{0, {0xFD, 9, 9, 9, 2, 8, 0, 1}}}), 4,
     [](const DeviceReport& d) {
       // Bytes 1-3 are ignored; only bytes 4-7 form the version.
       const versionInfo& v = as<VersionReport>(d).version;
       EXPECT_EQ(v.major, 2);
       EXPECT_EQ(v.minor, 8);
       EXPECT_EQ(v.build, 1);
       EXPECT_EQ(v.unused[0], 0);
     }},
    {"an unknown type above 0x80", make({{0, {0xC3}}}), 4, [](const DeviceReport& d) { EXPECT_EQ(as<IgnoredReport>(d).type, 0xC3); }},
};

TEST(DeviceReports, FixturesDecodeToTheirFields)
{
    for (const Fixture& f : kFixtures) {
        // Tags any failure with the fixture's name.
        SCOPED_TRACE(f.name);
        f.check(decodeDeviceReport(f.report, ReportContext{f.inputs}));
    }
}

TEST(DeviceReports, IgnoreAndDispatchSets)
{
    for (int t = 0; t < 256; ++t) {
        const auto type = static_cast<unsigned char>(t);
        // Exactly these three types must be ignored, both for decoding and for logging.
        const bool skipped = t == 0x87 || t == 0x9D || t == 0x9F;
        EXPECT_EQ(shouldIgnore(type), skipped) << t;
        EXPECT_EQ(logShouldIgnore(type), skipped) << t;
    }
    for (unsigned char t : {0xA1, 0x9F, 0x9A, 0x97, 0x82, 0x94, 0x85, 0x99})
        EXPECT_TRUE(acceptedFromAnyDevice(t)) << int(t);
    for (unsigned char t : {0x00, 0x0E, 0x80, 0x81, 0x83, 0x86, 0x8E, 0x8F, 0x90, 0x9E, 0xFD})
        EXPECT_FALSE(acceptedFromAnyDevice(t)) << int(t);
}

}  // namespace
