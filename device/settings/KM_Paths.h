#pragma once

#include <array>
#include <atomic>
#include <initializer_list>
#include <mutex>

#include "device/model/SharedState.h"

// The applications of the maker that share the maker folder. This editor and its plug-in are 0.
enum KM_App_Identifiers {
    KM_APP_QUEXO_EDITOR = 0,
    KM_APP_BORVANE = 1,
    KM_APP_QUEXO = 2,
    KM_APP_TAMBLOR = 3,
    KM_APP_MENDREL = 4,
};

// The folders every file of the program lives in, computed once per process, plus the marker
// files that switch on service functions and the check for an interrupted firmware update.
//
// Folders: the maker folder "<home>/.Kelmora" (mode 0700) holds the configuration file, the log,
// the crash marker, the marker files and the snapshot root; the shared support folder holds the
// firmware files and the manual and is never written; the desktop receives log copies.
//
// Every getter copies the whole cached path into dst, or gives an empty path when it does not fit
// in len bytes; a null dst only fills the cache. A path too long for kPathCapacity (a very long
// home folder) is refused, never cut: its getters give an empty path, and the first refusal is
// reported on standard error. Safe to call from any thread.
class KM_Paths
{
public:
    // The marker that an unfinished firmware update leaves in the maker folder.
    static constexpr const char* crashMarkerName = "QXC_crash.tmp";

    static KM_Paths* Get();

    // A fresh instance with empty caches; the program uses Get().
    KM_Paths() = default;
    KM_Paths(const KM_Paths&) = delete;
    KM_Paths& operator=(const KM_Paths&) = delete;

    void i_getUserPath(char* dst, int len);
    // Creates the folder with mode 0700 when first asked for.
    void i_getKelmoraPath(char* dst, int len);
    // The folder of the marker files: the maker folder.
    void i_getInstallPath(char* dst, int len);
    void i_getDesktopPath(char* dst, int len);
    void i_getKelmoraPublicSettingsPath(char* dst, int len);
    // The maker folder's subfolder of an application, created with mode 0700 when first asked
    // for; the maker folder itself for this editor and for unknown identifiers.
    void i_getApplicationSettingsPath(char* dst, int len, KM_App_Identifiers id);
    // "QX_Config.cfg" in the maker folder for this editor, the application's own file in its
    // settings folder for the others, the settings folder and "/" for unknown identifiers.
    void i_getConfigPath(char* dst, int len, KM_App_Identifiers id);

    // Marker files in the install path; each is looked for once per process, only its existence
    // counts.
    bool autoUpdateFirmware();
    bool isAdmin();
    bool showExperimental();
    bool i_findFileFlag(const char* name);

    enum class Crash { None, LogCopied, LogNotCopied, NoLog };
    // Once per crash marker "QXC_crash.tmp": copies the log to the desktop, deletes the marker and
    // says whether the copy succeeded, or that the maker folder holds no log; None without a
    // marker.
    Crash i_checkForCrash();
    // Copies "QXC_log.txt" of the maker folder to the desktop, replacing an older copy; a missing
    // log leaves the desktop as it was. False when nothing was copied.
    bool i_copyLogToDesktop();

private:
    static constexpr int appCount = 5;
    using PathBuffer = std::array<char, kPathCapacity>;

    struct Marker
    {
        std::once_flag once;
        bool present = false;
    };

    // The cache fillers; the caller holds the mutex.
    const PathBuffer& user();
    const PathBuffer& kelmora();
    const PathBuffer& desktop();
    const PathBuffer& publicSettings();
    const PathBuffer& applicationSettings(int app);
    bool marker(Marker& marker, const char* name);
    void copyOut(const PathBuffer& path, char* dst, int len);
    // The parts joined, or false and an empty path when they do not fit.
    bool fill(PathBuffer& path, std::initializer_list<const char*> parts);

    std::mutex mutex_;
    PathBuffer user_{};
    PathBuffer kelmora_{};
    PathBuffer desktop_{};
    PathBuffer publicSettings_{};
    std::array<PathBuffer, appCount> applicationSettings_{};
    Marker autoUpdate_;
    Marker admin_;
    Marker experimental_;
    std::atomic<bool> tooLongReported_{false};
};
