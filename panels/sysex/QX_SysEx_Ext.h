#pragma once
// One SysEx message of an input: its data bytes and their hexadecimal text.
//
// A message holds at most 11 data bytes (report 0xA1 carries each message as a length and 11
// bytes); a leading 0xF0 and a trailing 0xF7, when present, are part of its data and its length.
// The hex text is upper-case pairs without separators, framed by "F0" and "F7" where asked.
//
// readFieldText() is the save path of the SysEx editor: it takes what the user typed (spaces
// ignored), refuses an odd count, a character that is not hexadecimal, more than 11 bytes and a
// byte with bit 7 set inside the message, and otherwise stores the bytes. It reads any text and
// writes no more than the buffers hold.

#include <cstddef>
#include <cstdint>
#include <string_view>

class QX_SysEx_Ext
{
public:
    static constexpr std::size_t kMaxBytes = 11;
    static constexpr std::size_t kDataSize = 16;
    static constexpr std::size_t kHexSize = 64;

    // What a save found wrong: the error line's text and the position of the first bad character
    // in the text without spaces, or -1 for the whole text.
    struct Reading
    {
        const char* error = nullptr;
        int position = -1;
        explicit operator bool() const { return error == nullptr; }
    };

    // Drops a leading 0xF0 and a trailing 0xF7 first when `strip` is set; refuses more than 11
    // bytes (false, nothing changes); else stores them and rebuilds the hex text, framed when the
    // message is short enough to take the framing (below 10 bytes) and was not stripped.
    bool setSysEx(const std::uint8_t* data, std::size_t length, bool strip);
    // Writes the data as hex text; `frame` adds the "F0" and "F7" the data lacks.
    void convertSysExToHex(bool frame);
    // Forgets the message.
    void clearSysEx();

    // Parses up to n pairs of hex digits of `text` into out, stopping at the first pair that is
    // not two hex digits; returns the bytes written.
    static std::size_t convert_hex(std::uint8_t* out, std::size_t n, std::string_view text);
    // True for an odd length (position = length) or a character other than 0-9, A-F, a-f
    // (position = its index); else false with position 0.
    static bool errorInHex(std::string_view text, int& position);
    bool errorInHex(int& position) const { return errorInHex(hexText, position); }
    // True when a byte has bit 7 set, other than a first 0xF0 and a last 0xF7 (position = its index).
    bool errorInSysEx(int& position) const;

    Reading readFieldText(std::string_view typed);

    char hexText[kHexSize] = {};
    std::uint8_t sysExData[kDataSize] = {};
    std::uint64_t sysExLength = 0;
};
