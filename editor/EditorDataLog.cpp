// Raw measurement data and debug values from a device, written to plain text files for analysis.

#include "device/settings/KM_Paths.h"
#include "editor/Editor.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kRecordingName = "/QX_DATA.csv";
constexpr const char* kDebugLogName = "/data_log.txt";

// Main thread only: the recording of an earlier run goes once per process, not at every open.
bool earlierRecordingRemoved = false;

std::string inFolder(void (KM_Paths::*folder)(char*, int), const char* name)
{
    char path[kPathCapacity] = {};
    (KM_Paths::Get()->*folder)(path, kPathCapacity);
    return path[0] ? std::string(path) + name : std::string();
}

}  // namespace

void Editor::startRecordingData()
{
    recording = 1;
    const std::string path = inFolder(&KM_Paths::i_getDesktopPath, kRecordingName);
    if (path.empty())
        return;
    if (!earlierRecordingRemoved) {
        std::remove(path.c_str());
        earlierRecordingRemoved = true;
    }
    csvLog.open(path, std::ios::app);
}

void Editor::logToCSV(const uint16_t* values, int count)
{
    for (int i = 0; i < count; ++i)
        csvLog << values[i] << '\n';
}

void Editor::stopRecordingData()
{
    csvLog.close();
    csvLog.clear();
    recording = 0;
}

void Editor::logData(int value)
{
    if (!debugLog.is_open() || !debugLog) {
        debugLog.close();
        debugLog.clear();
        const std::string path = inFolder(&KM_Paths::i_getKelmoraPath, kDebugLogName);
        if (path.empty())
            return;
        debugLog.open(path, std::ios::app);
    }
    if (debugLog)
        debugLog << value << "\r\n";
}
