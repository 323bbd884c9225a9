#pragma once
// The user's preferences file "QX_Config.cfg" in the maker folder: one line per setting, the
// key, a semicolon and the value, fourteen keys in a fixed order. readConfig loads it into the
// shared state (qxuf) and KM_Config; writeToConfig rewrites it from them. Only the standalone
// application writes it; the application and every plug-in instance read it.
//
// Numbers are read and written the same whatever the process's locale (a plug-in host may use
// a decimal comma). A line that cannot be read changes nothing; the lines around it still
// count. Values that later index something are brought into range as they are read, and a value
// too large for its field is clamped. Main thread only.

#include <cstdio>

// The note-naming style: the octave number shown for middle C (MIDI note 60), 2 to 5.
class KM_Config
{
public:
    static constexpr int defaultNoteNaming = 3;
    static constexpr int lowestNoteNaming = 2;
    static constexpr int highestNoteNaming = 5;

    static KM_Config* get();

    int getNoteNaming() const { return noteNaming_; }
    // Takes values 2 to 5 and ignores any other.
    void setNoteNaming(int value);

private:
    int noteNaming_ = defaultNoteNaming;
};

// Reads the preferences file; a missing or unreadable file changes nothing.
void readConfig();
// Rewrites the preferences file, creating the maker folder when needed; a file that cannot be
// written is not reported and leaves the previous one whole.
void writeToConfig();
// The same on an open stream.
void readConfigFrom(std::FILE* file);
void writeConfigTo(std::FILE* file);
// The value with six decimals ("%f" in the C locale), at most len - 1 characters, terminated.
void float2String(float value, char* dst, int len);
