// Feeds arbitrary 64-byte reports to the device report decoder, for every model size.
#include <array>
#include <cstdint>
#include <cstring>
#include <variant>

#include "device/protocol/DeviceReports.h"

namespace {

// Reads every decoded text and count as a consumer would, so that a bound the decoder missed shows.
struct Consume
{
    void operator()(const TextReport& t) const { static_cast<void>(std::strlen(t.text.data())); }
    void operator()(const TestResultReport& t) const { static_cast<void>(t.result.nameText().size()); }
    void operator()(const MonitorReport& m) const
    {
        if (m.count < 0 || m.count > kMaxMonitorEvents)
            __builtin_trap();
    }
    void operator()(const SysExTextsReport& s) const
    {
        for (const auto& slot : s.slots)
            if (slot.length < 0 || slot.length > kSysExSlotBytes)
                __builtin_trap();
    }
    void operator()(const DeviceSummaryReport& s) const
    {
        if (s.inputs < 0 || s.inputs > 4)
            __builtin_trap();
    }
    template <typename T> void operator()(const T&) const {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<std::uint8_t, kReportSize> report{};
    std::memcpy(report.data(), data, size < report.size() ? size : report.size());
    for (int inputs = 0; inputs <= 4; ++inputs)
        std::visit(Consume{}, decodeDeviceReport(report, ReportContext{inputs}));
    return 0;
}
