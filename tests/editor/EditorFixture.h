#pragma once
// The editor on an offscreen frame, over the real HID platform with virtual devices, with the
// kit's timers on a manual clock. Tests open the editor at a content size, drive it, and write
// the window to a PNG for looking at.

#include "editor/Editor.h"
#include "kit/CFrame.h"
#include "kit/CTimerService.h"
#include "kit/TimerClock.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "kit/offscreen/OffscreenPlatformFrame.h"
#include "platform/hid/VirtualHidDevice.h"
#include "tests/device/VirtualPlatform.h"
#include "widgets/KMControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace qxtest {

// A 64-byte device report with little-endian field setters.
class ReportBuilder
{
public:
    explicit ReportBuilder(uint8_t type) { report[0] = type; }
    ReportBuilder& u8(int offset, uint8_t value)
    {
        report[static_cast<std::size_t>(offset)] = value;
        return *this;
    }
    ReportBuilder& u16(int offset, uint16_t value) { return bytes(offset, value, 2); }
    ReportBuilder& u32(int offset, uint32_t value) { return bytes(offset, value, 4); }
    ReportBuilder& f32(int offset, float value)
    {
        uint32_t word = 0;
        std::memcpy(&word, &value, sizeof word);
        return u32(offset, word);
    }
    packetBuf build() const { return report; }

private:
    ReportBuilder& bytes(int offset, uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            u8(offset + i, static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }

    packetBuf report;
};

// A command as a device receives it: code, index and value in steps of 1/127.
struct Sent
{
    int cmd;
    int index;
    int steps;
    bool operator==(const Sent&) const = default;
};

inline std::vector<Sent> commandsOf(VirtualHidDevice& hid)
{
    std::vector<Sent> sent;
    for (const auto& r : hid.takeOutputReports()) {
        float value = 0;
        std::memcpy(&value, &r[4], sizeof value);
        sent.push_back({r[0], r[1], static_cast<int>(std::lround(value * 127))});
    }
    return sent;
}

// A control that carries only a tag and a value, as any control reports to the editor.
class Probe : public KMControl
{
public:
    Probe(int32 code, float v) : KMControl(CRect(0, 0, 1, 1), nullptr, code, 1) { setValue(v); }
};

class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture() : previousClock(&CTimerService::get().getClock())
    {
        CTimerService::get().setClock(&clock);
    }
    ~EditorFixture() override
    {
        editor.reset();
        CTimerService::get().setClock(previousClock);
    }

    // An editor for a content area of width × height points, UI scale width / 500.
    Editor& makeEditor(int width = 500, int height = 300)
    {
        // One editor at a time, as the application has.
        editor.reset();
        editor = std::make_unique<Editor>(nullptr);
        editor->rect.right = static_cast<VstInt16>(width);
        editor->rect.bottom = static_cast<VstInt16>(height);
        editor->scale = static_cast<float>(width) / Editor::kDesignWidth;
        editor->setPlatformFactory([] { return std::make_unique<OffscreenPlatformFrame>(); });
        return *editor;
    }
    Editor& openEditor(int width = 500, int height = 300)
    {
        makeEditor(width, height).open(nullptr);
        return *editor;
    }

    // Draws the whole window, letting the artwork catalogue build its drawings, into a PNG.
    bool writePNG(const char* path, int passes = 100)
    {
        CFrame* frame = editor->getFrame();
        const CRect size = frame->getViewSize();
        auto* context = CairoOffscreenContext::create(size.getWidth(), size.getHeight());
        frame->invalid();
        for (int pass = 0; pass < passes; ++pass) {
            frame->idle();
            frame->redraw(context);
        }
        frame->invalid();
        frame->redraw(context);
        context->flush();
        const bool written = context->getBitmap()->writePNG(path);
        context->forget();
        return written;
    }

    VirtualPlatform platform;
    ManualTimerClock clock;
    ITimerClock* previousClock;
    std::unique_ptr<Editor> editor;
};

}  // namespace qxtest
