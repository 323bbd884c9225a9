/*
 * Gives display texts for MIDI modes from one table and maps modes to and from their linked forms.
 * The three text getters share find() and give switch pedals switch forms of some entries; the MPT
 * functions all walk kLinks. When a getter writes, it copies the text with a terminating NUL into
 * the caller's buffer.
 */
#include "editor/MIDIModes.h"

#include <cstring>
#include <string_view>

namespace {

struct ModeTexts
{
    int mode;
    std::string_view title;
    std::string_view shortTitle;
    std::string_view tag;
};

// The continuous form of the modes that have two.
constexpr ModeTexts kModes[] = {
    {1, "Control Change", "Control Change", "CC"},
    {2, "Program Change", "Program Change", "PC"},
    {3, "Note On / Off", "Note On / Off", "NT"},
    {4, "Pitch Bend", "Pitch Bend", "PB"},
    {6, "Channel Pressure", "Channel Pressure", "AT"},
    {7, "Control Change", "Control Change", "CCID"},
    {8, "Program Change", "Program Change", "PCID"},
    {9, "Dual Control Change", "Dual CC", "DCC"},
    {10, "Hihat Mode", "Hihat Mode", "HH"},
    {11, "Note Mode", "Note Mode", "NTM"},
    {12, "Control Change (Linked)", "Control Change", "CCID"},
    {13, "Program Change (Linked)", "Program Change", "PCID"},
    {14, "Key Stroke", "Key Stroke", "KEY"},
    {15, "Dual Key Stroke", "Dual Key Stroke", "DKEY"},
    {16, "Set Transformer MIDI Channel", "Set Channel", "GCID"},
    {17, "Transformer Channel Inc / Dec (Linked)", "Channel (Linked)", "GCID"},
    {19, "Transformer Set Transpose", "Transpose", "TRAN"},
    {20, "Transformer Channel Jump", "Channel Jump", "GCJ"},
    {21, "Ribbon Note / Pitchbend", "Ribbon Note / Pitchbend", "PB"},
    {22, "Transformer On / Off", "Transformer On / Off", "GCJ"},
    {23, "Transformer On / Off", "Transformer On / Off", "GCJ"},
    {24, "Transformer On / Off", "Transformer On / Off", "GCJ"},
    {25, "Set Transformer MIDI Channel", "Set Channel", "GCID"},
    {26, "Set Transformer MIDI Channel", "Set Channel", "GCID"},
    {27, "Set Transformer MIDI Channel", "Set Channel", "GCID"},
    {28, "Transformer Channel Inc / Dec (Linked)", "Channel (Linked)", "GCID"},
    {29, "Transformer Channel Inc / Dec (Linked)", "Channel (Linked)", "GCID"},
    {30, "Transformer Channel Inc / Dec (Linked)", "Channel (Linked)", "GCID"},
    {31, "Transformer Set Transpose", "Transpose", "TRAN"},
    {32, "Transformer Set Transpose", "Transpose", "TRAN"},
    {33, "Transformer Set Transpose", "Transpose", "TRAN"},
    {40, "Transformer Set Velocity", "Set Velocity", "AT"},
    {41, "Transformer Set Velocity", "Set Velocity", "AT"},
    {42, "Transformer Set Velocity", "Set Velocity", "AT"},
    {45, "CC with Gesture Switches", "CC with Switches", "CC"},
    {47, "Ribbon Note Mode", "Ribbon Note Mode", "NTM"},
    {49, "Non-Registered Parameter", "NRPN", "CC"},
    {54, "Control Change (14bit)", "CC (14bit)", "CC"},
    {56, "System Realtime (transport)", "System Realtime", "REAL"},
    {57, "System Exclusive (SysEx)", "System Exclusive", "SYSEX"},
};

// The switch forms: mode 1's icon, and the channel modes 16 and 25-27.
constexpr std::string_view kSwitchCCTag = "CCSUS";
constexpr std::string_view kSwitchChannelTitle = "Transformer Channel Inc / Dec";
constexpr std::string_view kSwitchChannelShort = "Channel Inc / Dec";

// A linear search that returns the first match; modes not listed, such as 5 or 34, give nullptr.
const ModeTexts* find(int mode)
{
    for (const ModeTexts& entry : kModes)
        if (entry.mode == mode)
            return &entry;
    return nullptr;
}

bool isChannelMode(int mode)
{
    return mode == 16 || (mode >= 25 && mode <= 27);
}

void copy(std::string_view text, char* out)
{
    // No length check: out must hold text.size() + 1 bytes. The longest text, "Transformer Channel
    // Inc / Dec (Linked)", needs 39.
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
}

}  // namespace

void MIDIModes::getTitle(int mode, char* out, int pedalType)
{
    const ModeTexts* entry = find(mode);
    // An unknown mode leaves out untouched; the other two getters write a fallback.
    if (!entry)
        return;
    // Example: mode 26 reads "Transformer Channel Inc / Dec" for a switch pedal and "Set
    // Transformer MIDI Channel" for a continuous one; mode 28 is no channel mode and keeps its own
    // title.
    const bool switchForm = isChannelMode(mode) && !isContinuousPedalType(pedalType);
    copy(switchForm ? kSwitchChannelTitle : entry->title, out);
}

void MIDIModes::getTitleShort(int mode, char* out, int pedalType)
{
    const ModeTexts* entry = find(mode);
    if (!entry)
        return copy("Unknown", out);
    const bool switchForm = isChannelMode(mode) && !isContinuousPedalType(pedalType);
    copy(switchForm ? kSwitchChannelShort : entry->shortTitle, out);
}

void MIDIModes::getTextTag(int mode, char* out, int pedalType)
{
    const ModeTexts* entry = find(mode);
    // Unknown modes get a fixed fallback tag.
    if (!entry)
        return copy("Opps..", out);
    // Only mode 1 has a switch tag: on a switch pedal it gets "CCSUS" instead of "CC".
    const bool switchForm = mode == 1 && !isContinuousPedalType(pedalType);
    copy(switchForm ? kSwitchCCTag : entry->tag, out);
}

namespace {

struct LinkPair
{
    int plain;
    int linked;
};

// Mode 7 links to 12 too, but unlinking 12 gives 1; so 7 is listed after 1.
constexpr LinkPair kLinks[] = {{1, 12},  {7, 12},  {2, 13},  {8, 13}, {25, 28},
                               {26, 29}, {27, 30}, {43, 44}, {51, 53}};

}  // namespace

QX_PedalMode MPT::handleAdjustModeForLink(QX_PedalMode mode, bool link)
{
    // Pairs are tried in order and the first match wins: linking 7 gives 12, unlinking 12 gives 1,
    // and unlinking 13 gives 2. Modes in no pair, and already linked modes such as 12 asked to
    // link, come back unchanged.
    for (const LinkPair& pair : kLinks) {
        if (link && pair.plain == mode)
            return static_cast<QX_PedalMode>(pair.linked);
        if (!link && pair.linked == mode)
            return static_cast<QX_PedalMode>(pair.plain);
    }
    return mode;
}

bool MPT::pedalModeIsLinked(QX_PedalMode mode)
{
    // True exactly for 12, 13, 28, 29, 30, 44 and 53, the modes that unlinking changes; 1 gives
    // false.
    return handleAdjustModeForLink(mode, false) != mode;
}

bool MPT::pedalModeIsOrCanBeLinked(QX_PedalMode mode)
{
    for (const LinkPair& pair : kLinks)
        if (pair.plain == mode || pair.linked == mode)
            return true;
    // Mode 52 counts as linkable though it is in no pair, so handleAdjustModeForLink returns it
    // unchanged both ways.
    return mode == 52;
}
