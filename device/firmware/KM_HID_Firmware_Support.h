#pragma once
// The program image of a firmware file. A file is an Intel HEX text enciphered with
// Blowfish (see Blowfish.h); reading it deciphers it with the firmware key setting
// (KM_Firmware_Key) and places every data record's bytes at their absolute address
// in a 16 MiB image. The firmware engine asks the image which bytes a programming
// block holds and whether it holds anything at all.

#include <cstddef>
#include <cstdint>
#include <vector>

class KM_HID_Firmware_Support
{
public:
    static constexpr int imageBytes = 0x1000000;
    static constexpr int highestAddress = 0xFFFFFF;
    static constexpr int lineCapacity = 1024;

    // Results of read_intel_hex_enc besides a byte count.
    static constexpr int readCannotOpen = -1;
    static constexpr int readBadFile = -2;

    // Program memory as the file gives it, 0xFF where it gives nothing; 1 in the
    // mask where it gives a byte. Empty until the first read; every read replaces both.
    std::vector<std::uint8_t> image;
    std::vector<std::uint8_t> mask;
    // Of the model being programmed; set by the firmware engine before reading.
    int codeSize = 0;
    int blockSize = 0;
    bool endRecordSeen = false;
    int byteCount = 0;
    // Added to every record address; 64 bits so that no record value can overflow it.
    std::int64_t extendedAddress = 0;

    // Reads, deciphers and parses a file: the number of data bytes (at least 1),
    // readCannotOpen, or readBadFile for a line that does not parse and for a file
    // that gives no byte or has no end record (a truncated or wrongly keyed file).
    int read_intel_hex_enc(const char* path);

    // The parse of read_intel_hex_enc over already deciphered text, with the same results.
    // On a bad line it prints the line and "Warning, HEX parse error line %d" on standard output.
    int parseHexText(const std::uint8_t* text, std::size_t length);

    // One record, its line feed included: 1 when taken or skipped as allowed, 0 when bad.
    // Any record with a wrong checksum is bad, and so is one that reaches past 0xFFFFFF, and,
    // once codeSize is set, a data record that reaches to codeSize or past it (a file for
    // another model).
    int parse_hex_line(const char* line);

    // Copies `length` bytes of the image from `address`, 0xFF where the file gives none;
    // all 0xFF when the range leaves 0 to 0xFFFFFF. Nothing for a length of 0 or less.
    void ihex_get_data(int address, int length, unsigned char* out) const;

    // True when no byte of the range is both given and other than 0xFF; the range
    // stops at the end of the image, so an address past it is blank.
    bool memory_is_blank(int address, int length) const;

private:
    void resetImage();
    void allocateImage();
};
