#include "device/settings/KM_Paths.h"

#include "platform/os/KMAH.h"
#include "platform/os/KMS.h"
#include "platform/os/SystemFolders.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* makerFolderName = ".Kelmora";
constexpr const char* logName = "QXC_log.txt";

struct AppFiles
{
    const char* folder;
    const char* config;
};

constexpr AppFiles appFiles[] = {
    {"", "QX_Config.cfg"},      {"BORVANE", "BORVANE.cfg"}, {"QUEXO", "QUEXO.cfg"},
    {"Tamblor", "Tamblor.cfg"}, {"Mendrel", "Mendrel.cfg"},
};

bool isKnownApp(KM_App_Identifiers id)
{
    return id >= KM_APP_QUEXO_EDITOR && id <= KM_APP_MENDREL;
}

template <size_t N> void assign(std::array<char, N>& buffer, const std::string& value)
{
    buffer[0] = '\0';
    KMS::safeCat(buffer.data(), value.c_str(), static_cast<int>(N));
}

}  // namespace

KM_Paths* KM_Paths::Get()
{
    static KM_Paths instance;
    return &instance;
}

void KM_Paths::copyOut(const PathBuffer& path, char* dst, int len)
{
    if (dst == nullptr || len <= 0)
        return;
    dst[0] = '\0';
    KMS::safeCat(dst, path.data(), len);
}

const KM_Paths::PathBuffer& KM_Paths::user()
{
    if (user_[0] == '\0')
        assign(user_, homeFolder());
    return user_;
}

const KM_Paths::PathBuffer& KM_Paths::kelmora()
{
    if (kelmora_[0] == '\0') {
        assign(kelmora_, user().data());
        KMS::safeCat(kelmora_.data(), "/", pathSize);
        KMS::safeCat(kelmora_.data(), makerFolderName, pathSize);
        mkdir(kelmora_.data(), 0700);
    }
    return kelmora_;
}

const KM_Paths::PathBuffer& KM_Paths::desktop()
{
    if (desktop_[0] == '\0')
        assign(desktop_, desktopFolder(user().data()));
    return desktop_;
}

const KM_Paths::PathBuffer& KM_Paths::publicSettings()
{
    if (publicSettings_[0] == '\0')
        assign(publicSettings_, supportFolder());
    return publicSettings_;
}

const KM_Paths::PathBuffer& KM_Paths::applicationSettings(int app)
{
    if (app == KM_APP_QUEXO_EDITOR)
        return kelmora();
    PathBuffer& folder = applicationSettings_[static_cast<size_t>(app)];
    if (folder[0] == '\0') {
        assign(folder, kelmora().data());
        KMS::safeCat(folder.data(), "/", pathSize);
        KMS::safeCat(folder.data(), appFiles[app].folder, pathSize);
        mkdir(folder.data(), 0700);
    }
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
    copyOut(applicationSettings(isKnownApp(id) ? id : KM_APP_QUEXO_EDITOR), dst, len);
}

void KM_Paths::i_getConfigPath(char* dst, int len, KM_App_Identifiers id)
{
    if (dst == nullptr || len <= 0)
        return;
    i_getApplicationSettingsPath(dst, len, id);
    KMS::safeCat(dst, "/", len);
    if (isKnownApp(id))
        KMS::safeCat(dst, appFiles[id].config, len);
}

bool KM_Paths::i_findFileFlag(const char* name)
{
    char path[pathSize] = {};
    i_getInstallPath(path, pathSize);
    KMS::safeCat(path, "/", pathSize);
    KMS::safeCat(path, name, pathSize);
    return KMAH::fileExists(path);
}

bool KM_Paths::marker(Marker& marker, const char* name)
{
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

bool KM_Paths::i_checkForCrash()
{
    char marker[pathSize] = {};
    i_getKelmoraPath(marker, pathSize);
    KMS::safeCat(marker, "/", pathSize);
    KMS::safeCat(marker, crashMarkerName, pathSize);
    if (!KMAH::fileExists(marker))
        return false;
    i_copyLogToDesktop();
    std::remove(marker);
    return true;
}

bool KM_Paths::i_copyLogToDesktop()
{
    char source[pathSize] = {};
    i_getKelmoraPath(source, pathSize);
    KMS::safeCat(source, "/", pathSize);
    KMS::safeCat(source, logName, pathSize);
    char destination[pathSize] = {};
    i_getDesktopPath(destination, pathSize);
    KMS::safeCat(destination, "/", pathSize);
    KMS::safeCat(destination, logName, pathSize);
    return KMAH::copyFile(source, destination);
}
