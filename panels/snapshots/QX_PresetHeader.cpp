/*
 * Turns the entries of a snapshot folder into QX_PresetHeader rows and sorts them.
 * readPresetFolder reads every entry in one pass. For a large folder, listPresetNames collects the
 * names first, then readPresetHeaders reads unchecked rows in bounded batches and
 * datePresetHeaders stats the undated ones. Each row carries its progress in `checked` and
 * `dated`, so repeated calls skip finished rows. A failed read leaves a row dropped, not removed,
 * for the caller to filter out.
 */
#include "panels/snapshots/QX_PresetHeader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Matched anywhere in the name by strstr, so "Lead.qxp.bak" qualifies as well as "Lead.qxp".
constexpr char kExtensionMark[] = ".qxp";

// Closes its descriptor on scope exit and skips a negative one from a failed open; a copy would
// close the same descriptor twice.
struct FdCloser
{
    int fd;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads up to `size` bytes, riding out interruptions; the count read, or -1.
ssize_t readSome(int fd, uint8_t* bytes, std::size_t size)
{
    // EINTR retries and end of file stops early, so a 1-byte file yields 1; any other error yields
    // -1 even after a partial read.
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// Fills the names of `header` from a directory entry; false when the name does not fit whole.
bool nameHeader(const char* name, QX_PresetHeader& header)
{
    // Cleared first because callers reuse one header across entries.
    header = QX_PresetHeader{};
    const std::size_t length = std::strlen(name);
    // fileName needs room for the terminator: a 63-character name fits, a 64-character one does
    // not.
    if (length >= QX_PresetHeader::kNameSize)
        return false;
    std::memcpy(header.fileName, name, length + 1);
    // The display name ends at the first dot: "Lead.v2.qxp" shows as "Lead". The field was zeroed
    // above, so it stays terminated.
    const std::size_t shown = std::strcspn(name, ".");
    std::memcpy(header.displayName, name, shown);
    return true;
}

// Calls take(folderFd, name) for every entry of `folder` named like a snapshot; the number of
// them, or -1 when the folder cannot be opened.
template <typename Take> int forEachSnapshotName(const char* folder, Take take)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder), ::closedir);
    if (!dir)
        return -1;
    // Used by openat and fstatat inside `take`; valid only while `dir` is open.
    const int fd = ::dirfd(dir.get());
    int named = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!std::strstr(entry->d_name, kExtensionMark))
            continue;
        // Counted before `take` decides, so the result includes names whose files are later
        // rejected.
        ++named;
        take(fd, entry->d_name);
    }
    return named;
}

// The open folder `path`, closed at the end of its scope.
FdCloser openFolder(const char* path)
{
    return FdCloser{::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
}

void markUnreadable(QX_PresetHeader& header)
{
    header.checked = true;
    header.format = QX_PresetHeader::kNoFormat;
}

bool readPresetHeader(int folderFd, QX_PresetHeader& header)
{
    // Marked dropped up front so that every early return below leaves the row checked and
    // excluded.
    markUnreadable(header);
    // Non-blocking, so that a pipe named like a snapshot cannot stall the page.
    const FdCloser file{::openat(folderFd, header.fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        return false;
    struct stat status
    {};
    // Folders, pipes and devices named like snapshots are dropped here.
    if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    uint8_t bytes[3] = {};
    const ssize_t got = readSome(file.fd, bytes, sizeof bytes);
    // An empty file or a read error drops the row; a file of one or two bytes gets type 0.
    if (got <= 0)
        return false;
    header.format = bytes[0];
    header.type = got >= 3 ? bytes[2] : 0;
    header.modified = static_cast<int64_t>(status.st_mtime);
    header.dated = true;
    return header.format != QX_PresetHeader::kNoFormat;
}

bool datePresetHeader(int folderFd, QX_PresetHeader& header)
{
    struct stat status
    {};
    if (::fstatat(folderFd, header.fileName, &status, 0) != 0 || !S_ISREG(status.st_mode)) {
        markUnreadable(header);
        return false;
    }
    header.modified = static_cast<int64_t>(status.st_mtime);
    header.dated = true;
    return true;
}

}  // namespace

bool getPresetHeader(int folderFd, const char* name, QX_PresetHeader& header)
{
    return nameHeader(name, header) && readPresetHeader(folderFd, header);
}

int listPresetNames(const char* folder, std::vector<QX_PresetHeader>& entries, bool dated)
{
    entries.clear();
    QX_PresetHeader header;
    return forEachSnapshotName(folder, [&](int fd, const char* name) {
        // Without `dated` no file is touched, and rows stay unchecked for the batch readers.
        if (nameHeader(name, header) && (!dated || datePresetHeader(fd, header)))
            entries.push_back(header);
    });
}

std::size_t readPresetHeaders(const char* folder, std::vector<QX_PresetHeader>& entries, std::size_t first,
                              std::size_t end, std::size_t limit)
{
    // One folder open serves the whole batch; if it fails, each visited row is marked unreadable
    // instead.
    const FdCloser dir = openFolder(folder);
    end = std::min(end, entries.size());
    std::size_t row = first;
    // Only processed rows count against `limit`. Example: first 0, end 10, limit 3, with rows 0
    // and 1 already checked: rows 2-4 are read and 5 is returned, for the next call to resume
    // from.
    for (std::size_t read = 0; row < end && read < limit; ++row) {
        QX_PresetHeader& header = entries[row];
        if (header.checked)
            continue;
        if (dir.fd < 0)
            markUnreadable(header);
        else
            readPresetHeader(dir.fd, header);
        ++read;
    }
    return row;
}

void datePresetHeaders(const char* folder, std::vector<QX_PresetHeader>& entries)
{
    const FdCloser dir = openFolder(folder);
    for (QX_PresetHeader& header : entries) {
        if (header.dated || header.isDropped())
            continue;
        if (dir.fd < 0)
            markUnreadable(header);
        else
            datePresetHeader(dir.fd, header);
    }
}

int readPresetFolder(const char* folder, std::vector<QX_PresetHeader>& entries)
{
    entries.clear();
    QX_PresetHeader header;
    return forEachSnapshotName(folder, [&](int fd, const char* name) {
        if (getPresetHeader(fd, name, header))
            entries.push_back(header);
    });
}

bool wayToSort(const QX_PresetHeader& a, const QX_PresetHeader& b)
{
    return std::strcmp(a.displayName, b.displayName) < 0;
}

bool sortByTimeStamp(const QX_PresetHeader& a, const QX_PresetHeader& b)
{
    return a.modified > b.modified;
}

void sortPresets(std::vector<QX_PresetHeader>& entries, int order)
{
    // stable_sort keeps directory order among equal keys; any order other than by-name sorts
    // newest first, with unknown times (0) last.
    if (order == QX_SortByName)
        std::stable_sort(entries.begin(), entries.end(), wayToSort);
    else
        std::stable_sort(entries.begin(), entries.end(), sortByTimeStamp);
}
