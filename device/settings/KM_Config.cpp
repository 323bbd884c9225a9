/*
 * Loads and saves the editor's settings as a text file of key;value lines. readConfig and
 * writeToConfig work on the file at configPath. readConfigFrom splits a stream into lines, and
 * readLine cuts each line into a key and a value. readNumber parses the value in the C locale, and
 * apply stores it in the shared qxuf settings or in the KM_Config note naming. configText writes
 * the same keys back in the form readLine expects.
 */
#include "device/settings/KM_Config.h"

#include "device/model/SharedState.h"
#include "device/settings/KM_Paths.h"
#include "platform/os/KMAH.h"

#include <locale.h>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A line holds at most this many characters before its line feed; a longer one is not read.
constexpr size_t lineCapacity = 62;

using File = FileHandle;

int clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

// The integer part of the value, clamped to what an int holds.
int integerPart(float value)
{
    // Compares in double so that values beyond the int range clamp instead of overflowing the
    // cast. Other values truncate toward zero, so 3.9 gives 3 and -2.7 gives -2.
    const double wide = value;
    if (wide >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (wide <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(wide);
}

// The number at the start of text as C's atof reads it in the C locale; nothing when text does
// not start with a number.
std::optional<float> readNumber(const std::string& text)
{
    // Created once and reused. Parsing with it makes a dot the decimal point whatever the process
    // locale is.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    if (cLocale == nullptr)
        return std::nullopt;
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = strtod_l(start, &end, cLocale);
    // No digits or NaN give nothing. Infinity passes and is later clamped by integerPart.
    if (end == start || std::isnan(value))
        return std::nullopt;
    return static_cast<float>(value);
}

void apply(std::string_view key, float value)
{
    // Unknown keys are ignored. Booleans are true for any nonzero value, except autoSave, which
    // needs more than 0.5. Ranged fields clamp, so curJack;7 gives 3.
    const int whole = integerPart(value);
    if (key == "lastx")
        qxuf.lastx = whole;
    else if (key == "lasty")
        qxuf.lasty = whole;
    else if (key == "lastXPos")
        qxuf.lastXPos = whole;
    else if (key == "lastYPos")
        qxuf.lastYPos = whole;
    else if (key == "topMost")
        qxuf.topMost = value != 0;
    else if (key == "follow")
        qxuf.follow = value != 0;
    else if (key == "useNoteNumbers")
        qxuf.useNoteNumbers = value != 0;
    else if (key == "autoSave")
        qxuf.autoSave = value > 0.5f;
    else if (key == "showToolTips")
        qxuf.showToolTips = value != 0;
    else if (key == "filterMIDI")
        qxuf.filterMIDI = value != 0;
    else if (key == "curDevice")
        qxuf.curDevice = clamp(whole, 0, std::numeric_limits<int>::max());
    else if (key == "curJack")
        qxuf.curJack = clamp(whole, 0, 3);
    else if (key == "sortBy")
        qxuf.sortBy = clamp(whole, 0, 1);
    else if (key == "noteNaming")
        KM_Config::get()->setNoteNaming(whole);
}

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ';';
}

// The key is the first run of characters that are neither blanks nor semicolons; the value is
// what follows the character that ended it, up to the next semicolon.
void readLine(std::string_view line)
{
    size_t start = 0;
    while (start < line.size() && isSeparator(line[start]))
        ++start;
    size_t end = start;
    while (end < line.size() && !isSeparator(line[end]))
        ++end;
    // A line with no key, or one whose key runs to the end with no character after it, sets
    // nothing.
    if (end == start || end == line.size())
        return;
    // Example: curJack;2;x gives key curJack and value 2. autoSave 1 also works because a blank
    // ends the key. In a;;5 the value is empty, so nothing is set.
    std::string_view value = line.substr(end + 1);
    value = value.substr(0, value.find(';'));
    if (const std::optional<float> number = readNumber(std::string(value)))
        apply(line.substr(start, end - start), *number);
}

void appendFloat(std::string& text, const char* key, float value)
{
    char number[64];
    float2String(value, number, sizeof number);
    text.append(key).append(";").append(number).append("\n");
}

void appendInt(std::string& text, const char* key, int value)
{
    text.append(key).append(";").append(std::to_string(value)).append("\n");
}

std::string configText()
{
    std::string text;
    appendFloat(text, "lastx", static_cast<float>(qxuf.lastx));
    appendFloat(text, "lasty", static_cast<float>(qxuf.lasty));
    appendFloat(text, "lastXPos", static_cast<float>(qxuf.lastXPos));
    appendFloat(text, "lastYPos", static_cast<float>(qxuf.lastYPos));
    appendFloat(text, "topMost", qxuf.topMost ? 1.0f : 0.0f);
    appendFloat(text, "follow", qxuf.follow ? 1.0f : 0.0f);
    appendFloat(text, "useNoteNumbers", qxuf.useNoteNumbers ? 1.0f : 0.0f);
    // Flags and indexes are written as integers and the window values with six decimals;
    // readNumber reads both forms.
    appendInt(text, "autoSave", qxuf.autoSave ? 1 : 0);
    appendInt(text, "showToolTips", qxuf.showToolTips ? 1 : 0);
    appendInt(text, "filterMIDI", qxuf.filterMIDI ? 1 : 0);
    appendInt(text, "curDevice", qxuf.curDevice);
    appendInt(text, "curJack", qxuf.curJack);
    appendInt(text, "sortBy", qxuf.sortBy);
    appendInt(text, "noteNaming", KM_Config::get()->getNoteNaming());
    return text;
}

std::string configPath()
{
    std::array<char, kPathCapacity> path{};
    KM_Paths::Get()->i_getConfigPath(path.data(), static_cast<int>(path.size()), KM_APP_QUEXO_EDITOR);
    return path.data();
}

}  // namespace

KM_Config* KM_Config::get()
{
    // Created on first use; C++ guarantees the initialization happens once.
    static KM_Config instance;
    return &instance;
}

void KM_Config::setNoteNaming(int value)
{
    // Out-of-range values leave the current naming in place.
    if (value >= lowestNoteNaming && value <= highestNoteNaming)
        noteNaming_ = value;
}

void float2String(float value, char* dst, int len)
{
    if (dst == nullptr || len <= 0)
        return;
    std::array<char, 256> text{};
    // Uses fixed notation with six decimals, so 12 becomes 12.000000. On failure the result is
    // empty. The output is cut to len - 1 characters so that dst is terminated.
    const auto result =
        std::to_chars(text.data(), text.data() + text.size() - 1, value, std::chars_format::fixed, 6);
    const size_t count = result.ec == std::errc() ? static_cast<size_t>(result.ptr - text.data()) : 0;
    const size_t copied = count < static_cast<size_t>(len) - 1 ? count : static_cast<size_t>(len) - 1;
    std::memcpy(dst, text.data(), copied);
    dst[copied] = '\0';
}

void readConfigFrom(std::FILE* file)
{
    if (file == nullptr)
        return;
    std::string line;
    bool tooLong = false;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c != '\n') {
            // Once a line holds 62 characters, any further character before the line feed drops
            // the whole line instead of parsing a truncated one.
            tooLong = tooLong || line.size() == lineCapacity;
            if (!tooLong)
                line += static_cast<char>(c);
            continue;
        }
        if (!tooLong)
            readLine(line);
        line.clear();
        tooLong = false;
    }
    // A last line without a line feed is still read.
    if (!tooLong)
        readLine(line);
}

void writeConfigTo(std::FILE* file)
{
    if (file == nullptr)
        return;
    const std::string text = configText();
    std::fwrite(text.data(), 1, text.size(), file);
}

void readConfig()
{
    const File file = KMAH::openRegularFile(configPath().c_str());
    readConfigFrom(file.get());
}

void writeToConfig()
{
    const std::string text = configText();
    KMAH::replaceFile(configPath().c_str(), text.data(), text.size());
}
