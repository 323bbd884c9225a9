#pragma once
// The program chunk a host hands back: decoded once into a typed value, then applied to the model.
//
// A chunk is untrusted: it comes from a song file that any program (or another version of this
// one) may have written. Decoding checks its size and its version byte (byte 6, read as a signed
// byte) and cuts it to its layout; applying it copies it into the block, upgrades an old layout and
// then clamps every header field that later indexes something: the remembered slot, the scale and
// each record's selected input.

#include <cstddef>
#include <cstdint>
#include <span>

#include "plugin/SettingsBlock.h"

enum class ChunkLayout : std::uint8_t {
    Ignored,  // nothing changes
    Current,  // versions 11 and up: the block itself
    Old,      // versions 4 to 10
};

// Why a chunk is ignored; each names the byte that failed.
enum class ChunkIgnoreReason : std::uint8_t {
    None,
    NoHeader,      // fewer than 8 bytes (or none): byte 6 is missing
    VersionTooOld  // byte 6 below 4, or 0x80 and up
};

struct SettingsChunk
{
    ChunkLayout layout = ChunkLayout::Ignored;
    ChunkIgnoreReason reason = ChunkIgnoreReason::NoHeader;
    int version = 0;
    // The chunk cut to its layout's size.
    std::span<const std::uint8_t> bytes;
};

SettingsChunk decodeSettingsChunk(const void* data, std::size_t size);

// Limits of the header fields after a chunk.
constexpr float kMinimumScale = 0.5f;
constexpr float kMaximumScale = 4.0f;

// Applies a decoded chunk to the block: false, with the block unchanged, for an ignored one.
// A current chunk shorter than the block leaves the rest as it was; versions below 12 get types
// 10-12 at their defaults and end as 12. An old chunk is upgraded step by step and fans out into
// the new types of each old one; the block's header is not touched and its version ends as 12.
bool applySettingsChunk(SettingsBlock& block, const SettingsChunk& chunk);

// The fields that index something, brought in range: the remembered slot (0 when not addressed),
// the scale (1 when not finite or outside 0.5-4) and each record's selected input (0 when the
// record's type has no such input).
void clampSettingsHeader(SettingsBlock& block);

// The old layout's work area brought to version 11, for the fan-out (exposed for the tests).
void upgradeOldSettings(OldSettingsBlock& old);
