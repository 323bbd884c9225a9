/*
 * Reads an enciphered Intel HEX firmware file into a 16 MiB image, with a parallel mask marking
 * the bytes the file gives. read_intel_hex_enc reads the whole file, deciphers it in place and
 * passes the text to parseHexText. parseHexText resets the image and hands one line at a time to
 * parse_hex_line until the end record. The extended address set by an address record carries over
 * to every later line. ihex_get_data and memory_is_blank then read the image and mask for the
 * firmware engine.
 */
#include "device/firmware/KM_HID_Firmware_Support.h"

#include "device/firmware/Blowfish.h"
#include "device/settings/KM_Firmware_Key.h"
#include "platform/os/KMAH.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int recordData = 0x00;
constexpr int recordEndOfFile = 0x01;
constexpr int recordSegmentAddress = 0x02;
constexpr int recordLinearAddress = 0x04;

// Shortest record ":nnaaaattcc" and its line feed.
constexpr std::size_t minimumRecordLength = 11;
constexpr std::int64_t rebaseAddress = 0x60000000;

// Two hex digits, or -1.
int hexByte(const char* at)
{
    unsigned value = 0;
    // from_chars stops at the first character that is not a hex digit, so "3G" ends at at + 1 and
    // counts as bad; both upper and lower case are taken.
    const auto [end, error] = std::from_chars(at, at + 2, value, 16);
    return error == std::errc{} && end == at + 2 ? static_cast<int>(value) : -1;
}

}  // namespace

void KM_HID_Firmware_Support::resetImage()
{
    endRecordSeen = false;
    byteCount = 0;
    extendedAddress = 0;
    allocateImage();
}

void KM_HID_Firmware_Support::allocateImage()
{
    image.assign(imageBytes, 0xFF);
    mask.assign(imageBytes, 0);
}

int KM_HID_Firmware_Support::read_intel_hex_enc(const char* path)
{
    FileHandle file = KMAH::openRegularFile(path);
    // Reset here too, so a failed open does not leave the previous file's bytes in place.
    if (!file) {
        resetImage();
        return readCannotOpen;
    }
    std::vector<std::uint8_t> text;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        text.insert(text.end(), chunk, chunk + got);
    file.reset();

    // The file's own length is kept for the parse, so the padding added below is never read as
    // text.
    const std::size_t length = text.size();
    // A short last block is deciphered as if filled up with zeros.
    text.resize((length + 7) / 8 * 8, 0);
    BLOWFISH_CTX cipher;
    const std::string key = KM_Firmware_Key::current();
    Blowfish_Init(&cipher, reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()));
    blowfishDecipherBuffer(&cipher, text.data(), text.size());
    return parseHexText(text.data(), length);
}

int KM_HID_Firmware_Support::parseHexText(const std::uint8_t* text, std::size_t length)
{
    resetImage();
    std::size_t position = 0;
    int lineNumber = 1;
    while (position < length && !endRecordSeen) {
        // A line must end within lineCapacity bytes. A longer line, or a last line without a line
        // feed, stops the loop, and the file then counts as incomplete unless the end record came
        // first.
        const std::size_t window = std::min<std::size_t>(length - position, lineCapacity);
        const auto* lineFeed = static_cast<const std::uint8_t*>(std::memchr(text + position, '\n', window));
        if (lineFeed == nullptr)
            break;
        const std::size_t lineLength = static_cast<std::size_t>(lineFeed - (text + position)) + 1;
        // Room for the longest line and its terminator.
        char line[lineCapacity + 1] = {};
        std::memcpy(line, text + position, lineLength);
        // A line whose first byte is 0 is skipped rather than parsed.
        if (line[0] != 0 && !parse_hex_line(line)) {
            std::printf("%s", line);
            std::printf("Warning, HEX parse error line %d\n", lineNumber);
            return readBadFile;
        }
        // Lines after the end record are never read, because the loop stops once endRecordSeen is
        // set.
        position += lineLength;
        ++lineNumber;
    }
    if (!endRecordSeen || byteCount == 0) {
        std::printf("Warning, HEX file incomplete after line %d\n", lineNumber - 1);
        return readBadFile;
    }
    return byteCount;
}

int KM_HID_Firmware_Support::parse_hex_line(const char* line)
{
    const std::size_t length = std::strlen(line);
    if (line[0] != ':' || length < minimumRecordLength)
        return 0;
    const int count = hexByte(line + 1);
    // Each data byte takes two characters: a count of 0x10 needs at least 11 + 32 = 43 characters.
    if (count < 0 || length < minimumRecordLength + 2 * static_cast<std::size_t>(count))
        return 0;
    const int addressHigh = hexByte(line + 3);
    const int addressLow = hexByte(line + 5);
    const int type = hexByte(line + 7);
    if (addressHigh < 0 || addressLow < 0 || type < 0)
        return 0;
    // The 16-bit record address is added to the offset from the last address record: 0x1234 after
    // a linear record of 0x0001 gives 0x11234.
    const std::int64_t start = extendedAddress + (addressHigh << 8 | addressLow);
    if (start + count > highestAddress)
        return 0;

    std::uint8_t data[255];
    // Worked checksum: the record 02 0000 04 0001 sums to 7, so its checksum byte is 0xF9, and 7 +
    // 0xF9 = 0x100 ends in 0x00.
    int sum = count + addressHigh + addressLow + type;
    for (int i = 0; i < count; ++i) {
        const int value = hexByte(line + 9 + 2 * i);
        if (value < 0)
            return 0;
        data[i] = static_cast<std::uint8_t>(value);
        sum += value;
    }
    const int checksum = hexByte(line + 9 + 2 * count);
    // A bad address record would misplace every later byte, so every type is checked.
    if (checksum < 0 || ((sum + checksum) & 0xFF) != 0)
        return 0;

    // Only a two-byte payload is an address; an address record of any other length leaves
    // extendedAddress as it was.
    const std::int64_t value16 = count == 2 ? (data[0] << 8 | data[1]) : 0;
    switch (type) {
    case recordEndOfFile:
        endRecordSeen = true;
        break;
    case recordSegmentAddress:
        if (count == 2)
            extendedAddress = value16 << 4;
        break;
    case recordLinearAddress:
        if (count == 2) {
            extendedAddress = value16 << 16;
            // For models above 1 MiB with blocks of 1024 bytes or more, addresses from 0x60000000
            // up to 0x60000000 + codeSize are moved down to start at 0, so a linear record of
            // 0x6000 gives 0.
            if (codeSize > 0x100000 && blockSize >= 1024 && extendedAddress >= rebaseAddress &&
                extendedAddress < rebaseAddress + codeSize)
                extendedAddress -= rebaseAddress;
        }
        break;
    case recordData:
        // Bytes the model has no room for mean a file for another model.
        if (codeSize > 0 && start + count > codeSize)
            return 0;
        // parseHexText has already allocated the image; this covers parse_hex_line called on its
        // own before any read.
        if (image.empty())
            allocateImage();
        // Counts every data byte given, so a byte given by two records counts twice.
        byteCount += count;
        for (int i = 0; i < count; ++i) {
            image[static_cast<std::size_t>(start + i)] = data[i];
            mask[static_cast<std::size_t>(start + i)] = 1;
        }
        break;
    // Other record types, such as 03 and 05, are accepted and change nothing.
    default:
        break;
    }
    return 1;
}

void KM_HID_Firmware_Support::ihex_get_data(int address, int length, unsigned char* out) const
{
    if (length <= 0)
        return;
    const std::int64_t end = std::int64_t{address} + length;
    // A range that reaches past 0xFFFFFF, or a read before any file, gives all 0xFF rather than a
    // partial copy.
    if (address < 0 || end > highestAddress || image.empty()) {
        std::memset(out, 0xFF, static_cast<std::size_t>(length));
        return;
    }
    for (int i = 0; i < length; ++i) {
        const auto at = static_cast<std::size_t>(address + i);
        out[i] = mask[at] ? image[at] : 0xFF;
    }
}

bool KM_HID_Firmware_Support::memory_is_blank(int address, int length) const
{
    if (length <= 0 || address < 0 || address >= imageBytes || image.empty())
        return true;
    // The range is clamped at the end of the image, so address 0xFFFFF0 with length 64 checks only
    // 16 bytes.
    const auto end =
        static_cast<std::size_t>(std::min<std::int64_t>(std::int64_t{address} + length, imageBytes));
    for (auto at = static_cast<std::size_t>(address); at < end; ++at) {
        if (mask[at] && image[at] != 0xFF)
            return false;
    }
    return true;
}
