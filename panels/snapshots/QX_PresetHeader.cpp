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

constexpr char kExtensionMark[] = ".qxp";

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

}  // namespace

bool getPresetHeader(int folderFd, const char* name, QX_PresetHeader& header)
{
    header = QX_PresetHeader{};
    const std::size_t length = std::strlen(name);
    if (length >= QX_PresetHeader::kNameSize)
        return false;
    std::memcpy(header.fileName, name, length + 1);
    const std::size_t shown = std::strcspn(name, ".");
    std::memcpy(header.displayName, name, shown);

    // Non-blocking, so that a pipe named like a snapshot cannot stall the page.
    const FdCloser file{::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        return false;
    struct stat status
    {};
    if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    uint8_t bytes[3] = {};
    const ssize_t got = readSome(file.fd, bytes, sizeof bytes);
    if (got <= 0)
        return false;
    header.format = bytes[0];
    header.type = got >= 3 ? bytes[2] : 0;
    header.modified = static_cast<int64_t>(status.st_mtime);
    return header.format != QX_PresetHeader::kNoFormat;
}

int readPresetFolder(const char* folder, std::vector<QX_PresetHeader>& entries)
{
    entries.clear();
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder), ::closedir);
    if (!dir)
        return -1;
    const int fd = ::dirfd(dir.get());
    int named = 0;
    QX_PresetHeader header;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!std::strstr(entry->d_name, kExtensionMark))
            continue;
        ++named;
        if (getPresetHeader(fd, entry->d_name, header))
            entries.push_back(header);
    }
    return named;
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
    if (order == QX_SortByName)
        std::stable_sort(entries.begin(), entries.end(), wayToSort);
    else
        std::stable_sort(entries.begin(), entries.end(), sortByTimeStamp);
}
