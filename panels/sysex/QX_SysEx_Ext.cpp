/*
 * Moves one SysEx message between bytes and hex text in both directions, keeping sysExData,
 * sysExLength and hexText in step. setSysEx loads bytes, optionally without their framing, and
 * rebuilds the text. readFieldText goes the other way for typed text: it checks even length and
 * hex characters, then size, then status bits on the stored bytes.
 */
#include "panels/sysex/QX_SysEx_Ext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::uint8_t kStart = 0xF0;
constexpr std::uint8_t kEnd = 0xF7;
constexpr std::uint8_t kStatusBit = 0x80;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

bool QX_SysEx_Ext::setSysEx(const std::uint8_t* data, std::size_t length, bool strip)
{
    if (!data)
        length = 0;
    // Each end is stripped on its own: {F0, 01, F7} keeps only 01, and so does {F0, 01}.
    if (strip && length > 0 && data[0] == kStart) {
        ++data;
        --length;
    }
    if (strip && length > 0 && data[length - 1] == kEnd)
        --length;
    if (length > kMaxBytes)
        return false;
    // Zeroed first so that bytes past the length never hold an older message.
    std::fill(std::begin(sysExData), std::end(sysExData), 0);
    if (length > 0)
        std::memcpy(sysExData, data, length);
    sysExLength = length;
    // Framing is added only below 10 bytes: 9 data bytes plus F0 and F7 make 11. Unstripped {01,
    // 02} reads "F00102F7".
    convertSysExToHex(length < 10 && !strip);
    return true;
}

void QX_SysEx_Ext::convertSysExToHex(bool frame)
{
    hexText[0] = 0;
    const std::size_t length = std::min<std::size_t>(sysExLength, kMaxBytes);
    if (length == 0)
        return;
    std::size_t at = 0;
    auto put = [&](std::uint8_t byte) {
        std::snprintf(hexText + at, sizeof hexText - at, "%02X", byte);
        at += 2;
    };
    // Checks the data's own ends, so existing framing is not doubled.
    if (frame && sysExData[0] != kStart)
        put(kStart);
    for (std::size_t i = 0; i < length; ++i)
        put(sysExData[i]);
    if (frame && sysExData[length - 1] != kEnd)
        put(kEnd);
}

void QX_SysEx_Ext::clearSysEx()
{
    hexText[0] = 0;
    std::fill(std::begin(sysExData), std::end(sysExData), 0);
    sysExLength = 0;
}

std::size_t QX_SysEx_Ext::convert_hex(std::uint8_t* out, std::size_t n, std::string_view text)
{
    std::size_t count = 0;
    // A pair needs both digits: "F0A" yields one byte and ignores the lone A.
    for (; count < n && 2 * count + 1 < text.size(); ++count) {
        const int high = hexDigit(text[2 * count]);
        const int low = hexDigit(text[2 * count + 1]);
        if (high < 0 || low < 0)
            break;
        out[count] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return count;
}

bool QX_SysEx_Ext::errorInHex(std::string_view text, int& position)
{
    position = 0;
    // An odd length is checked before bad characters and is reported past the end; readFieldText
    // turns that into a whole-text error.
    if (text.size() % 2 != 0) {
        position = static_cast<int>(text.size());
        return true;
    }
    const auto bad = std::find_if(text.begin(), text.end(), [](char c) { return hexDigit(c) < 0; });
    if (bad == text.end())
        return false;
    position = static_cast<int>(bad - text.begin());
    return true;
}

bool QX_SysEx_Ext::errorInSysEx(int& position) const
{
    position = 0;
    const std::size_t length = std::min<std::size_t>(sysExLength, kMaxBytes);
    if (length == 0)
        return false;
    auto status = [&](std::size_t i) { return (sysExData[i] & kStatusBit) != 0; };
    if (status(0) && sysExData[0] != kStart)
        return true;
    // A single byte is both first and last: a lone F7 fails the first check, and a lone F0 fails
    // this one.
    if (status(length - 1) && sysExData[length - 1] != kEnd) {
        position = static_cast<int>(length - 1);
        return true;
    }
    // Inner bytes only: {F0, 90, F7} fails at position 1.
    for (std::size_t i = 1; i + 1 < length; ++i) {
        if (status(i)) {
            position = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

QX_SysEx_Ext::Reading QX_SysEx_Ext::readFieldText(std::string_view typed)
{
    std::string text;
    // Only the space character is removed; a tab is reported as an invalid character.
    for (const char c : typed)
        if (c != ' ')
            text += c;
    if (text.empty()) {
        clearSysEx();
        return {};
    }
    int position = 0;
    if (errorInHex(text, position)) {
        if (position == static_cast<int>(text.size()))
            return {"Number of characters must be even", -1};
        return {"Invalid character", position};
    }
    // More than 22 digits are refused before anything is stored: 24 digits, 12 bytes, fail here.
    if (text.size() > 2 * kMaxBytes)
        return {"At most 11 bytes", -1};
    std::memcpy(hexText, text.data(), text.size());
    hexText[text.size()] = 0;
    std::fill(std::begin(sysExData), std::end(sysExData), 0);
    sysExLength = convert_hex(sysExData, kMaxBytes, text);
    if (errorInSysEx(position))
        return {"Invalid hexadecimal", -1};
    return {};
}
