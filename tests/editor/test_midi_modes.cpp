// The MIDI mode catalogue: texts for every mode in both pedal-type forms, and the link rules.

#include "device/model/SharedState.h"
#include "editor/MIDIModes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Checks the MIDIModes text lookups and the MPT link rules. kContinuous holds the expected title,
// short title and tag per mode for pedal types 0, 2 and 4, and switchForm() derives the switch
// form used by every other pedal type tried, -1, 8 and 99 among them. Each lookup writes into an
// Out buffer sized to the declared capacity and filled with '#', so the trailing guard shows any
// overrun. Modes with no texts must leave the title as it was and give "Unknown" and "Opps..". The
// link tests walk every mode from 0 to 255 against the mappings both ways and the set of linkable
// modes.
struct Texts
{
    int mode;
    const char* title;
    const char* shortTitle;
    const char* tag;
};

// Continuous form (pedal type 0), then the switch form where it differs (pedal type 3).
const Texts kContinuous[] = {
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

// Only mode 1's tag and the titles of the set-channel modes (16 and 25 to 27) differ; e.g. mode 25
// becomes "Transformer Channel Inc / Dec" / "Channel Inc / Dec" with tag GCID unchanged.
Texts switchForm(const Texts& continuous)
{
    Texts t = continuous;
    if (t.mode == 1)
        t.tag = "CCSUS";
    if (t.mode == 16 || (t.mode >= 25 && t.mode <= 27)) {
        t.title = "Transformer Channel Inc / Dec";
        t.shortTitle = "Channel Inc / Dec";
    }
    return t;
}

// Buffers of exactly the documented capacity, filled with a marker so that overruns and
// "unchanged" both show.
struct Out
{
    // Fills the guard too, so it starts as eight '#'.
    Out() { std::memset(this, '#', sizeof *this); }
    char title[MIDIModes::kTitleCapacity];
    char shortTitle[MIDIModes::kShortTitleCapacity];
    char tag[MIDIModes::kTextTagCapacity];
    // The guard follows the tag buffer directly, so a write past any of the three buffers' ends
    // reaches it.
    char guard[8];
};

void expectTexts(const Texts& expected, int pedalType)
{
    SCOPED_TRACE("mode " + std::to_string(expected.mode) + " pedal type " + std::to_string(pedalType));
    Out out;
    MIDIModes::getTitle(expected.mode, out.title, pedalType);
    MIDIModes::getTitleShort(expected.mode, out.shortTitle, pedalType);
    MIDIModes::getTextTag(expected.mode, out.tag, pedalType);
    EXPECT_STREQ(out.title, expected.title);
    EXPECT_STREQ(out.shortTitle, expected.shortTitle);
    EXPECT_STREQ(out.tag, expected.tag);
    // The guard must still hold all eight markers after the three writes.
    EXPECT_EQ(std::string(out.guard, sizeof out.guard), std::string(sizeof out.guard, '#'));
}

TEST(MIDIModes, EveryModeInBothPedalTypeForms)
{
    for (const Texts& t : kContinuous) {
        for (int pedalType : {0, 2, 4})
            expectTexts(t, pedalType);
        // Types out of the usual range (-1, 8, 99) are expected to get the switch form as well.
        for (int pedalType : {1, 3, 5, 6, 7, -1, 8, 99})
            expectTexts(switchForm(t), pedalType);
    }
}

TEST(MIDIModes, ModesWithoutTextsFallBackOrLeaveTheTitleUnchanged)
{
    // Every mode missing from kContinuous, as well as -1 and 255.
    for (int mode : {0, 5, 18, 34, 39, 43, 44, 46, 48, 50, 51, 52, 53, 55, 58, -1, 255}) {
        SCOPED_TRACE(mode);
        Out out;
        // The title is pre-set so the test can tell "unchanged" from a written value.
        std::strcpy(out.title, "kept");
        MIDIModes::getTitle(mode, out.title, 0);
        MIDIModes::getTitleShort(mode, out.shortTitle, 0);
        MIDIModes::getTextTag(mode, out.tag, 0);
        EXPECT_STREQ(out.title, "kept");
        EXPECT_STREQ(out.shortTitle, "Unknown");
        EXPECT_STREQ(out.tag, "Opps..");
    }
}

TEST(MPT, LinkMapBothWaysAndEveryOtherModeUnchanged)
{
    // Modes 1 and 7 both link to 12, and 2 and 8 both to 13, so unlinking gives 1 and 2 back,
    // never 7 or 8.
    const int linked[][2] = {{1, 12},  {7, 12},  {2, 13},  {8, 13}, {25, 28},
                             {26, 29}, {27, 30}, {43, 44}, {51, 53}};
    const int unlinked[][2] = {{12, 1}, {13, 2}, {28, 25}, {29, 26}, {30, 27}, {44, 43}, {53, 51}};
    // Any mode in neither list must map to itself both ways.
    for (int mode = 0; mode < 256; ++mode) {
        SCOPED_TRACE(mode);
        int expectLinked = mode;
        for (const auto& pair : linked)
            if (pair[0] == mode)
                expectLinked = pair[1];
        int expectUnlinked = mode;
        for (const auto& pair : unlinked)
            if (pair[0] == mode)
                expectUnlinked = pair[1];
        const auto m = static_cast<QX_PedalMode>(mode);
        EXPECT_EQ(MPT::handleAdjustModeForLink(m, true), expectLinked);
        EXPECT_EQ(MPT::handleAdjustModeForLink(m, false), expectUnlinked);
    }
    const auto seven = static_cast<QX_PedalMode>(7);
    // The trip 7 → 12 → 1 shows that the link does not round-trip for the ID forms.
    EXPECT_EQ(MPT::handleAdjustModeForLink(MPT::handleAdjustModeForLink(seven, true), false), 1);
}

TEST(MPT, ModesThatAreOrCanBeLinked)
{
    // Commas on both sides so that ",1," cannot match inside ",12,".
    const std::string yes = ",1,2,7,8,12,13,25,26,27,28,29,30,43,44,51,52,53,";
    for (int mode = 0; mode < 256; ++mode) {
        SCOPED_TRACE(mode);
        char needle[8];
        // ",255," plus its terminator is six characters, within the eight-byte needle.
        std::snprintf(needle, sizeof needle, ",%d,", mode);
        const bool expected = yes.find(needle) != std::string::npos;
        EXPECT_EQ(MPT::pedalModeIsOrCanBeLinked(static_cast<QX_PedalMode>(mode)), expected);
    }
}

}  // namespace
