// Feeds arbitrary program chunks to the plug-in's chunk decoder and applies them to a model, then
// checks that every header field that indexes something is in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "plugin/SettingsChunk.h"
#include "plugin/SettingsDefaults.h"

namespace {

SettingsBlock& model()
{
    static const std::unique_ptr<SettingsBlock> block = [] {
        auto made = std::make_unique<SettingsBlock>();
        resetModel(*made);
        made->scale = 1.0f;
        made->version = SettingsBlock::kVersion;
        return made;
    }();
    return *block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SettingsBlock& block = model();
    const SettingsChunk chunk = decodeSettingsChunk(data, size);
    if (chunk.bytes.size() > size)
        __builtin_trap();
    applySettingsChunk(block, chunk);
    const float scale = block.scale;
    if (block.lastSlot >= SettingsBlock::kAddressedSlots || !std::isfinite(scale) || scale < kMinimumScale ||
        scale > kMaximumScale)
        __builtin_trap();
    if (block.version != 11 && block.version != SettingsBlock::kVersion)
        __builtin_trap();
    for (const GenQX4& record : block.devices)
        if (record.header.currentJack >= GenQX4::kJacks)
            __builtin_trap();
    return 0;
}
