#pragma once
// One entry of the snapshot list, built from one snapshot file, and the reading of a model folder.
//
// A directory entry becomes an entry when its name holds ".qxp" anywhere and fits the 64-character
// name field whole (a cut name would open nothing), and it is a regular file that can be opened and
// read: format = its first byte, device type = its third (0 when it is shorter), modification time
// from the file. A file whose format byte is 255, or that is empty, marks no snapshot and is left
// out; so are folders, pipes and files that vanish or cannot be read.
//
// A large folder is listed in two steps: the names first (listPresetNames), each entry then read
// on its own (readPresetHeader); an entry read and found no snapshot is dropped by the caller.

#include <cstddef>
#include <cstdint>
#include <vector>

struct QX_PresetHeader
{
    static constexpr std::size_t kNameSize = 64;
    static constexpr uint8_t kNoFormat = 255;

    uint8_t type = 0;            // device type in the low nibble, colour in the high nibble
    uint8_t format = kNoFormat;  // 255: not a snapshot
    int64_t modified = 0;        // seconds; 0 when unknown
    char fileName[kNameSize] = {};
    char displayName[kNameSize] = {};  // the file name up to its first '.'
    bool dated = false;                // `modified` is known
    bool checked = false;              // the file has been read; a snapshot unless format is 255

    bool isDropped() const { return checked && format == kNoFormat; }
};

// Fills `header` from the entry `name` of the open folder `folderFd`; false when the entry is no
// listable snapshot (see above).
bool getPresetHeader(int folderFd, const char* name, QX_PresetHeader& header);

// The entries of `folder` named like snapshots, in directory order and unread; with `dated`, each
// one's modification time from one stat, leaving out what is no regular file. Returns the number
// of names holding ".qxp"; -1 when the folder cannot be opened.
int listPresetNames(const char* folder, std::vector<QX_PresetHeader>& entries, bool dated);

// Reads the entries of [first, end) not yet checked, at most `limit` of them, from `folder`; each
// is then checked, and no snapshot when it is none. Returns the row after the last one read.
std::size_t readPresetHeaders(const char* folder, std::vector<QX_PresetHeader>& entries, std::size_t first,
                              std::size_t end, std::size_t limit);
// Dates every entry not yet dated with one stat; what is no regular file is checked as none.
void datePresetHeaders(const char* folder, std::vector<QX_PresetHeader>& entries);

// The listable snapshots of `folder` in directory order, every one read. Returns the number of entries whose
// name holds ".qxp", unreadable ones included; -1 when the folder cannot be opened.
int readPresetFolder(const char* folder, std::vector<QX_PresetHeader>& entries);

// Sort orders of the list: 0 newest first, 1 by name (byte-wise, a prefix before what it begins).
enum QX_PresetOrder { QX_SortRecent = 0, QX_SortByName = 1 };
bool wayToSort(const QX_PresetHeader& a, const QX_PresetHeader& b);
bool sortByTimeStamp(const QX_PresetHeader& a, const QX_PresetHeader& b);
void sortPresets(std::vector<QX_PresetHeader>& entries, int order);
