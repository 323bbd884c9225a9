#pragma once
// Chunks of the layout that versions 4 to 10 wrote, built byte by byte from that layout's offsets
// (not from the plug-in's records), with a recognisable value in every field the upgrade reads or
// carries over.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace oldchunk {

constexpr std::size_t kSize = 37724;
constexpr int kRecords = 21;
constexpr std::size_t kRecordsAt = 8;
constexpr std::size_t kRecordSize = 1616;
constexpr std::size_t kJacksInRecord = 16;
constexpr std::size_t kJackSize = 200;
constexpr std::size_t kSavedAt = 33944;
constexpr std::size_t kSavedSize = 128;
constexpr std::size_t kRoutingAt = 36632;
constexpr std::size_t kRoutingSize = 52;

constexpr std::size_t record(int k)
{
    return kRecordsAt + kRecordSize * static_cast<std::size_t>(k);
}
constexpr std::size_t jack(int k, int j)
{
    return record(k) + kJacksInRecord + kJackSize * static_cast<std::size_t>(j);
}
// Mode record r of input j of record k.
constexpr std::size_t mode(int k, int j, int r)
{
    return jack(k, j) + 8 + 48 * static_cast<std::size_t>(r);
}
constexpr std::size_t saved(int k)
{
    return kSavedAt + kSavedSize * static_cast<std::size_t>(k);
}
constexpr std::size_t routing(int k)
{
    return kRoutingAt + kRoutingSize * static_cast<std::size_t>(k);
}

inline void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::uint16_t get16(const std::uint8_t* bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Record k: header bytes 0-7 = k+1, 3 (selected input), 0xE0 | k (type byte), 0x11, 0x22, 0x0F,
// 0x33, 0x44; firmware bytes 0x55; input heads with resolution 7; mode record 0 byte 36 = 0x1234,
// record 2 byte 30 = 0x0345; saved values 0x60 + k; routing bytes 0-1 = k, 0x80 | k, transformer
// bytes 0x99.
inline std::vector<std::uint8_t> build(int version)
{
    std::vector<std::uint8_t> bytes(kSize, 0);
    bytes[6] = static_cast<std::uint8_t>(version);
    for (int k = 0; k < kRecords; ++k) {
        const std::uint8_t header[8] = {static_cast<std::uint8_t>(k + 1),
                                        3,
                                        static_cast<std::uint8_t>(0xE0 | k),
                                        0x11,
                                        0x22,
                                        0x0F,
                                        0x33,
                                        0x44};
        for (int i = 0; i < 8; ++i)
            bytes[record(k) + i] = header[i];
        for (int i = 8; i < 16; ++i)
            bytes[record(k) + i] = 0x55;
        for (int j = 0; j < 8; ++j) {
            bytes[jack(k, j) + 2] = 1;
            bytes[jack(k, j) + 5] = 7;
            put16(bytes, mode(k, j, 0) + 36, 0x1234);
            put16(bytes, mode(k, j, 2) + 30, 0x0345);
        }
        for (std::size_t i = 0; i < kSavedSize; ++i)
            bytes[saved(k) + i] = static_cast<std::uint8_t>(0x60 + k);
        bytes[routing(k)] = static_cast<std::uint8_t>(k);
        bytes[routing(k) + 1] = static_cast<std::uint8_t>(0x80 | k);
        for (std::size_t i = 28; i < kRoutingSize; ++i)
            bytes[routing(k) + i] = 0x99;
    }
    return bytes;
}

}  // namespace oldchunk
