/*
 * Builds and caches the program's folders. Each getter takes the mutex, fills its PathBuffer on
 * first use through fill and join, and copies the result out whole or as an empty path. An empty
 * buffer means "not yet computed or refused", so a refused path is tried again on later calls but
 * reported on standard error only once. The maker folder and the per-application folders are
 * created on first use. Marker files are looked up once each through std::call_once. The crash
 * check combines the maker-folder, desktop and copy helpers.
 */
#include "device/settings/KM_Paths.h"

#include "platform/os/KMAH.h"
#include "platform/os/KMS.h"
#include "platform/os/SystemFolders.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

constexpr const char* makerFolderName = ".Kelmora";
constexpr const char* logName = "QXC_log.txt";

struct AppFiles
{
    const char* folder;
    const char* config;
};

// Indexed by KM_App_Identifiers. Entry 0's folder is never used, because applicationSettings
// returns the maker folder itself for the editor.
constexpr AppFiles appFiles[] = {
    {"", "QX_Config.cfg"},      {"BORVANE", "BORVANE.cfg"}, {"QUEXO", "QUEXO.cfg"},
    {"Tamblor", "Tamblor.cfg"}, {"Mendrel", "Mendrel.cfg"},
};

bool isKnownApp(KM_App_Identifiers id)
{
    return id >= KM_APP_QUEXO_EDITOR && id <= KM_APP_MENDREL;
}

// The parts joined into path, or an empty path when they do not fit whole.
bool join(char* path, int capacity, std::initializer_list<const char*> parts)
{
    // The path is emptied first and emptied again on failure, so a join that stops halfway never
    // leaves a partial path behind.
    path[0] = '\0';
    for (const char* part : parts)
        if (!KMS::appendWhole(path, part, capacity)) {
            path[0] = '\0';
            return false;
        }
    return true;
}

}  // namespace

KM_Paths* KM_Paths::Get()
{
    static KM_Paths instance;
    return &instance;
}

void KM_Paths::copyOut(const PathBuffer& path, char* dst, int len)
{
    if (dst != nullptr && len > 0)
        join(dst, len, {path.data()});
}

bool KM_Paths::fill(PathBuffer& path, std::initializer_list<const char*> parts)
{
    if (join(path.data(), kPathCapacity, parts))
        return true;
    // Every refused path reaches here, but the shared flag prints only the first one, written as
    // the parts joined without a length limit.
    if (!tooLongReported_.exchange(true)) {
        std::string wanted;
        for (const char* part : parts)
            wanted += part;
        std::fprintf(stderr, "Path too long, not used: %s\n", wanted.c_str());
    }
    return false;
}

const KM_Paths::PathBuffer& KM_Paths::user()
{
    if (user_[0] == '\0')
        fill(user_, {homeFolder().c_str()});
    return user_;
}

const KM_Paths::PathBuffer& KM_Paths::kelmora()
{
    // Runs only after a successful fill. The result of mkdir is ignored, so an existing folder is
    // fine; a folder that cannot be created shows up later, when a file in it fails to open.
    if (kelmora_[0] == '\0' && user()[0] != '\0' && fill(kelmora_, {user().data(), "/", makerFolderName}))
        mkdir(kelmora_.data(), 0700);
    return kelmora_;
}

const KM_Paths::PathBuffer& KM_Paths::desktop()
{
    if (desktop_[0] == '\0' && user()[0] != '\0')
        fill(desktop_, {desktopFolder(user().data()).c_str()});
    return desktop_;
}

const KM_Paths::PathBuffer& KM_Paths::publicSettings()
{
    if (publicSettings_[0] == '\0')
        fill(publicSettings_, {supportFolder().c_str()});
    return publicSettings_;
}

const KM_Paths::PathBuffer& KM_Paths::applicationSettings(int app)
{
    if (app == KM_APP_QUEXO_EDITOR)
        return kelmora();
    // Callers pass only identifiers from 0 to 4, because i_getApplicationSettingsPath maps unknown
    // ones to the editor first.
    PathBuffer& folder = applicationSettings_[static_cast<size_t>(app)];
    if (folder[0] == '\0' && kelmora()[0] != '\0' &&
        fill(folder, {kelmora().data(), "/", appFiles[app].folder}))
        mkdir(folder.data(), 0700);
    return folder;
}

void KM_Paths::i_getUserPath(char* dst, int len)
{
    const std::lock_guard lock(mutex_);
    copyOut(user(), dst, len);
}

void KM_Paths::i_getKelmoraPath(char* dst, int len)
{
    const std::lock_guard lock(mutex_);
    copyOut(kelmora(), dst, len);
}

void KM_Paths::i_getInstallPath(char* dst, int len)
{
    i_getKelmoraPath(dst, len);
}

void KM_Paths::i_getDesktopPath(char* dst, int len)
{
    const std::lock_guard lock(mutex_);
    copyOut(desktop(), dst, len);
}

void KM_Paths::i_getKelmoraPublicSettingsPath(char* dst, int len)
{
    const std::lock_guard lock(mutex_);
    copyOut(publicSettings(), dst, len);
}

void KM_Paths::i_getApplicationSettingsPath(char* dst, int len, KM_App_Identifiers id)
{
    const std::lock_guard lock(mutex_);
    // An unknown identifier, for example 9, falls back to the editor and so gets the maker folder.
    copyOut(applicationSettings(isKnownApp(id) ? id : KM_APP_QUEXO_EDITOR), dst, len);
}

void KM_Paths::i_getConfigPath(char* dst, int len, KM_App_Identifiers id)
{
    if (dst == nullptr || len <= 0)
        return;
    i_getApplicationSettingsPath(dst, len, id);
    // For the editor (0) this gives "<maker folder>/QX_Config.cfg". For an unknown identifier,
    // isKnownApp is false, so only "/" is added after the maker folder. Any part that does not fit
    // empties the whole result.
    if (dst[0] == '\0' || !KMS::appendWhole(dst, "/", len) ||
        (isKnownApp(id) && !KMS::appendWhole(dst, appFiles[id].config, len)))
        dst[0] = '\0';
}

bool KM_Paths::i_findFileFlag(const char* name)
{
    char folder[kPathCapacity] = {};
    i_getInstallPath(folder, kPathCapacity);
    char path[kPathCapacity] = {};
    return folder[0] != '\0' && join(path, kPathCapacity, {folder, "/", name}) && KMAH::fileExists(path);
}

bool KM_Paths::marker(Marker& marker, const char* name)
{
    // The first caller looks on disk. Concurrent callers wait for that lookup, and every later
    // call returns the stored answer, even if the file appears or disappears afterwards.
    std::call_once(marker.once, [&] { marker.present = i_findFileFlag(name); });
    return marker.present;
}

bool KM_Paths::autoUpdateFirmware()
{
    return marker(autoUpdate_, "autoUpdate.qxc");
}

bool KM_Paths::isAdmin()
{
    return marker(admin_, "admin.qxc");
}

bool KM_Paths::showExperimental()
{
    return marker(experimental_, "experimental.qxc");
}

KM_Paths::Crash KM_Paths::i_checkForCrash()
{
    char folder[kPathCapacity] = {};
    i_getKelmoraPath(folder, kPathCapacity);
    char marker[kPathCapacity] = {};
    if (folder[0] == '\0' || !join(marker, kPathCapacity, {folder, "/", crashMarkerName}) ||
        !KMAH::fileExists(marker))
        return Crash::None;
    char log[kPathCapacity] = {};
    const bool logKept = join(log, kPathCapacity, {folder, "/", logName}) && KMAH::fileExists(log);
    // The copy is tried only when the log exists, so NoLog and a failed copy stay distinct
    // results.
    const bool copied = logKept && i_copyLogToDesktop();
    // The marker is removed whatever the copy's outcome, so each interrupted update is reported
    // once.
    std::remove(marker);
    if (!logKept)
        return Crash::NoLog;
    return copied ? Crash::LogCopied : Crash::LogNotCopied;
}

bool KM_Paths::i_copyLogToDesktop()
{
    char makerFolder[kPathCapacity] = {};
    i_getKelmoraPath(makerFolder, kPathCapacity);
    char desktopFolder[kPathCapacity] = {};
    i_getDesktopPath(desktopFolder, kPathCapacity);
    char source[kPathCapacity] = {};
    char destination[kPathCapacity] = {};
    return makerFolder[0] != '\0' && desktopFolder[0] != '\0' &&
           join(source, kPathCapacity, {makerFolder, "/", logName}) &&
           join(destination, kPathCapacity, {desktopFolder, "/", logName}) &&
           KMAH::copyFile(source, destination);
}
