/*
 * Builds snapshot folder paths below presetPath and checks snapshot names. makeFolder does the
 * shared work: it copies presetPath, creates it, appends "/" and the layout folder of the base
 * type, and creates that folder too. getSnapshotPath returns the result of the second creation,
 * while snapshotFolder returns whether the path fit. Typed names are checked with
 * isAcceptableSnapshotName and names read from the folder with isListedSnapshotName.
 */
#include "device/snapshots/SnapshotPaths.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <string_view>

#include "device/link/HID_Manager.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/protocol/SnapshotLayout.h"
#include "device/settings/KM_Paths.h"
#include "platform/os/KMS.h"

void setDefaultPresetPath()
{
    // A root that is already set, by the user or an earlier call, is kept.
    if (presetPath[0] != '\0')
        return;
    char maker[kPathCapacity] = {};
    KM_Paths::Get()->i_getKelmoraPath(maker, kPathCapacity);
    const std::string snaps = std::string(maker) + "/Snaps";
    // A path too long for the buffer is refused, never cut.
    if (maker[0] != '\0' && snaps.size() < kPathCapacity)
        std::memcpy(presetPath, snaps.c_str(), snaps.size() + 1);
}

int snapshotBaseOfType(int type)
{
    // For example, 13 or -1 gives -1 without consulting deviceProps.
    return type >= 0 && type <= 12 ? deviceProps.getBaseTypeFromType(type) : -1;
}

int currentSnapshotBaseType()
{
    return snapshotBaseOfType(deviceProps.getTypeFromUsage(HID_Manager::getUsage(qxuf.curDevice)));
}

namespace {

// made stays -1 unless the second mkdir runs. The first mkdir's result is ignored because the root
// usually exists already. A base type with no layout leaves path as the root followed by "/".
bool makeFolder(char* path, int baseType, int len, int* made)
{
    *made = -1;
    path[0] = '\0';
    // An empty root is a refused maker folder, not the file system's root.
    if (presetPath[0] == '\0' || !KMS::appendWhole(path, presetPath, len))
        return false;
    mkdir(path, 0777);
    const SnapshotLayout* layout = snapshotLayout(baseType == -1 ? currentSnapshotBaseType() : baseType);
    if (!KMS::appendWhole(path, "/", len) || (layout && !KMS::appendWhole(path, layout->folder, len))) {
        path[0] = '\0';
        return false;
    }
    *made = mkdir(path, 0777);
    return true;
}

}  // namespace

int getSnapshotPath(char* path, int baseType, int len)
{
    // A null or zero-capacity buffer returns -1 without touching path.
    if (!path || len <= 0)
        return -1;
    int made = -1;
    makeFolder(path, baseType, len, &made);
    return made;
}

bool snapshotFolder(char* path, int baseType, int len)
{
    int made = -1;
    return path && len > 0 && makeFolder(path, baseType, len, &made);
}

bool isAcceptableSnapshotName(const char* name)
{
    // A leading '.' is refused, which also excludes "." and "..".
    return name && name[0] != '\0' && name[0] != '.' && std::strchr(name, '/') == nullptr;
}

std::string typedSnapshotFileName(const std::string& name)
{
    constexpr std::string_view kExtension = ".qxp";
    // "song" becomes "song.qxp" and "song.qxp" stays as it is. The test is case-sensitive, so
    // "song.QXP" becomes "song.QXP.qxp".
    return name.ends_with(kExtension) ? name : name + std::string(kExtension);
}

bool isListedSnapshotName(const char* name)
{
    // Unlike isAcceptableSnapshotName, this accepts a leading dot such as ".old", but not the bare
    // "." or "..".
    return name && name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}
