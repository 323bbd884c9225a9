// Feeds arbitrary 64-byte reports, from either of two virtual devices, to an open editor's dispatcher.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "device/model/SharedState.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "kit/offscreen/OffscreenPlatformFrame.h"
#include "tests/device/VirtualPlatform.h"

namespace {

// Holds an opened editor with two virtual devices plugged in.
struct OpenEditor
{
    OpenEditor()
    {
        // Colours 0 and 1 give the two senders that the input's first byte chooses between.
        for (int colour = 0; colour < 2; ++colour) {
            auto hid = QX_VirtualDevice::create(1, colour);
            hid->setInputQueueLimit(64);
            platform.backend->plug(hid);
        }
        platform.rescan();
        // The window size is set before open().
        editor.rect.right = 500;
        editor.rect.bottom = 300;
        // An offscreen frame lets the editor open without a real window.
        editor.setPlatformFactory([] { return std::make_unique<OffscreenPlatformFrame>(); });
        editor.open(nullptr);
    }

    VirtualPlatform platform;
    Editor editor{nullptr};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so the editor opens once and every input reuses it.
    static OpenEditor open;
    // An empty input has no sender byte.
    if (size == 0)
        return 0;
    packetBuf report;
    // The bytes after the first fill the report from its start: an input of 10 bytes fills the
    // first 9.
    std::memcpy(report.data, data + 1, std::min<std::size_t>(size - 1, sizeof report.data));
    open.editor.processBuf(data[0] & 1, report);  // byte 0 picks the sender
    return 0;
}
