#pragma once
// Builds Intel HEX texts and enciphers them as firmware files, for tests and benchmarks.

#include "device/firmware/Blowfish.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qxtest {

// One record with a correct checksum, upper-case hex, ended by `ending`.
inline std::string hexRecord(int type, int address, const std::vector<std::uint8_t>& data,
                             const std::string& ending = "\n")
{
    char field[32];
    int sum = static_cast<int>(data.size()) + (address >> 8 & 0xFF) + (address & 0xFF) + type;
    std::snprintf(field, sizeof field, ":%02X%04X%02X", static_cast<unsigned>(data.size()),
                  static_cast<unsigned>(address & 0xFFFF), static_cast<unsigned>(type));
    std::string out = field;
    for (std::uint8_t byte : data) {
        std::snprintf(field, sizeof field, "%02X", byte);
        out += field;
        sum += byte;
    }
    std::snprintf(field, sizeof field, "%02X", static_cast<unsigned>(-sum & 0xFF));
    return out + field + ending;
}

inline std::string hexEndRecord()
{
    return ":00000001FF\n";
}

// Data records of at most 16 bytes for `bytes` placed at `address` (below 64 KiB
// of the current extended address).
inline std::string hexDataRecords(int address, const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        const std::size_t end = std::min(bytes.size(), at + 16);
        out += hexRecord(0, address + static_cast<int>(at),
                         std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(at),
                                                   bytes.begin() + static_cast<long>(end)));
    }
    return out;
}

// An image as data records, with a linear address record at each new 64 KiB page;
// bytes whose `given` is false are left out of the file.
inline std::string hexImage(const std::vector<std::uint8_t>& image, const std::vector<bool>& given)
{
    std::string out;
    int currentHigh = 0;
    for (std::size_t at = 0; at < image.size();) {
        if (!given[at]) {
            ++at;
            continue;
        }
        const int high = static_cast<int>(at >> 16);
        if (high != currentHigh) {
            out += hexRecord(4, 0, {static_cast<std::uint8_t>(high >> 8), static_cast<std::uint8_t>(high)});
            currentHigh = high;
        }
        std::vector<std::uint8_t> run;
        const std::size_t start = at;
        while (at < image.size() && given[at] && run.size() < 16 && (at >> 16) == (start >> 16))
            run.push_back(image[at++]);
        out += hexRecord(0, static_cast<int>(start & 0xFFFF), run);
    }
    return out + hexEndRecord();
}

inline std::vector<std::uint8_t> encipher(const std::string& text, const std::string& key)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const std::size_t length = bytes.size();
    // Whole blocks, as the files come: the padding lies after the end record.
    bytes.resize((length + 7) / 8 * 8, 0);
    BLOWFISH_CTX ctx;
    Blowfish_Init(&ctx, reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()));
    blowfishEncipherBuffer(&ctx, bytes.data(), bytes.size());
    return bytes;
}

inline bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace qxtest
