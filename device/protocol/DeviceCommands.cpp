/*
 * Builds the 64-byte reports sent to a device and packs SysEx payloads to and from 7-bit form.
 * Record reports put a code and three argument bytes before the record's own bytes. The converters
 * check capacity and pointers before writing anything and return a byte count or −1.
 */
#include "device/protocol/DeviceCommands.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "device/protocol/LittleEndian.h"

namespace {

template <typename Record>
packetBuf recordReport(std::uint8_t code, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                       const Record& record)
{
    // The record must fit in the 60 bytes after the four header bytes, or this fails to compile.
    static_assert(sizeof(Record) <= packetBuf::kSize - 4);
    packetBuf r;
    r[0] = code;
    r[1] = b1;
    r[2] = b2;
    r[3] = b3;
    std::memcpy(&r.data[4], &record, sizeof record);
    return r;
}

// Any slot other than 1-3, even one outside 0-5, gets command 35.
std::uint8_t keyMapCommand(int slot)
{
    switch (slot) {
    case 1:
        return QX_CmdKeyMap1;
    case 2:
        return QX_CmdKeyMap2;
    case 3:
        return QX_CmdKeyMap3;
    default:
        return QX_CmdKeyMap;
    }
}

}  // namespace

int scaledInteger(float value, int scale)
{
    // Written as a negated comparison so that NaN, which fails every comparison, joins zero and
    // negatives here.
    if (!(value > 0.0f))
        return 0;  // also NaN
    if (value >= 1.0f)
        return scale;
    // Rounds half away from zero: 0.5 at scale 127 is 63.5, sent as 64.
    return static_cast<int>(std::lround(static_cast<double>(value) * scale));
}

packetBuf buildCommandReport(unsigned char cmd, float value, int index, unsigned char sub)
{
    packetBuf r;
    r[0] = cmd;
    r[1] = static_cast<std::uint8_t>(index & 0xFF);
    r[2] = sub;
    r[3] = 1;
    writeLEFloat(&r.data[4], value);
    return r;
}

packetBuf buildKeyMapReport(int jack, int slot, const SingleKeyMap& key)
{
    // The slot goes in the sub-index, and the key map's four bytes then replace the zero float.
    packetBuf r = buildCommandReport(keyMapCommand(slot), 0.0f, jack, static_cast<unsigned char>(slot));
    std::memcpy(&r.data[4], &key, sizeof key);
    return r;
}

packetBuf buildSysExTextReport(int jack, int slot, const unsigned char* data, int length)
{
    // Lengths are held to 0-11, so a length of 20 sends 11 bytes; byte 3 carries that count.
    const int n = data ? std::clamp(length, 0, 11) : 0;
    packetBuf r;
    r[0] = QX_RecSysExText;
    r[1] = static_cast<std::uint8_t>(jack);
    r[2] = static_cast<std::uint8_t>(slot);
    r[3] = static_cast<std::uint8_t>(n);
    if (n > 0)
        std::memcpy(&r.data[4], data, static_cast<std::size_t>(n));
    return r;
}

packetBuf buildModeRecordReport(int input, int row, const PedalMem3& record)
{
    return recordReport(QX_RecModeRecord, static_cast<std::uint8_t>(input), static_cast<std::uint8_t>(row), 0,
                        record);
}

packetBuf buildControllerValuesReport(int input, const unsigned char (&values)[4])
{
    return recordReport(QX_RecControllerValues, static_cast<std::uint8_t>(input), 0, 0, values);
}

packetBuf buildRoutingReport(const QXIO_ROUTING& routing)
{
    return recordReport(QX_RecRouting, 0, 0, 0, routing);
}

packetBuf buildHeaderSettingsReport(const ExpDevMem& header)
{
    const std::uint8_t bytes[2] = {header.sendToTransformer, header.channelSettings};
    return recordReport(QX_RecHeaderSettings, 0, 0, 0, bytes);
}

packetBuf buildInputHeadReport(int input, const JackHead& head)
{
    return recordReport(QX_RecInputHead, static_cast<std::uint8_t>(input), 0, 0, head);
}

packetBuf buildTransformersReport(const Transformation (&slots)[3])
{
    return recordReport(QX_RecTransformers, 0, 0, 0, slots);
}

int dataToSysEx(const unsigned char* data, unsigned char* sysex, int len, int capacity)
{
    const int needed = sysExSize(len);
    // A refused call writes nothing.
    if (needed > capacity || (needed > 0 && (!data || !sysex)))
        return -1;
    if (needed == 0)
        return 0;
    const int groups = (len + 6) / 7;
    // The high-bit bytes are OR-ed into, so each group is cleared first; a short last group keeps
    // this within capacity.
    std::memset(sysex, 0, static_cast<std::size_t>(std::min(8 * groups, capacity)));
    for (int i = 0; i < len; ++i) {
        unsigned char* group = sysex + 8 * (i / 7);
        const int j = i % 7;
        // Example: 0x9A as data byte 8 sets bit 1 of sysex[8] and writes 0x1A to sysex[10].
        group[0] = static_cast<unsigned char>(group[0] | (data[i] >> 7) << j);
        group[1 + j] = data[i] & 0x7F;
    }
    return needed;
}

int sysExToData(unsigned char* data, const unsigned char* sysex, int len, int capacity)
{
    // A trailing lone high-bit byte adds nothing, so 12 SysEx bytes give 7 + 3 = 10 data bytes.
    const int needed = dataSize(len);
    if (needed > capacity || (needed > 0 && (!data || !sysex)))
        return -1;
    for (int i = 0; i < needed; ++i) {
        const unsigned char* group = sysex + 8 * (i / 7);
        const int j = i % 7;
        data[i] = static_cast<unsigned char>((group[1 + j] & 0x7F) | ((group[0] >> j) & 1) << 7);
    }
    return needed;
}
