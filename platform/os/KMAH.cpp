#include "platform/os/KMAH.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

using File = FileHandle;

// A descriptor that closes itself until it is handed on.
struct Descriptor
{
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
    int release() { return std::exchange(fd, -1); }

    int fd;
};

// A new file at path, created exclusively; what stood at the name is removed first.
File createExclusively(const std::string& path)
{
    unlink(path.c_str());
    Descriptor created(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (created.fd < 0)
        return nullptr;
    File file(fdopen(created.fd, "wb"));
    if (file)
        created.release();
    return file;
}

// A regular file at path opened with `flags` as a stream in `mode`, or null for anything else.
// Opening is non-blocking, so a FIFO without a writer (or reader) never waits; the stream blocks.
File openRegular(const char* path, int flags, const char* mode)
{
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    Descriptor opened(open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666));
    struct stat status
    {};
    if (opened.fd < 0 || fstat(opened.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    const int current = fcntl(opened.fd, F_GETFL);
    if (current < 0 || fcntl(opened.fd, F_SETFL, current & ~O_NONBLOCK) != 0)
        return nullptr;
    File file(fdopen(opened.fd, mode));
    if (file)
        opened.release();
    return file;
}

// Writes a whole file through write(FILE*) beside the destination, then moves it into place.
template <typename Write> bool replaceThrough(const char* path, Write write)
{
    const std::string temporary = KMAH::replacementFile(path);
    File out = createExclusively(temporary);
    if (!out)
        return false;
    const bool written = write(out.get());
    const bool closed = std::fclose(out.release()) == 0;
    if (written && closed && std::rename(temporary.c_str(), path) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace

void KMAH::getTimeStamp(char* dst, int len)
{
    formatTimeStamp(std::time(nullptr), dst, len);
}

void KMAH::formatTimeStamp(std::time_t when, char* dst, int len)
{
    if (dst == nullptr || len <= 0)
        return;
    std::tm local{};
    std::array<char, 80> text{};
    // "%X" would follow a host's locale; the log keeps one format everywhere.
    if (localtime_r(&when, &local) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%d.%H:%M:%S", &local) == 0)
        text[0] = '\0';
    const size_t count = strnlen(text.data(), static_cast<size_t>(len) - 1);
    std::memcpy(dst, text.data(), count);
    dst[count] = '\0';
}

FileHandle KMAH::openRegularFile(const char* path)
{
    return openRegular(path, O_RDONLY, "rb");
}

FileHandle KMAH::appendToRegularFile(const char* path)
{
    return openRegular(path, O_WRONLY | O_APPEND | O_CREAT, "ab");
}

bool KMAH::fileExists(const char* path)
{
    return openRegularFile(path) != nullptr;
}

bool KMAH::copyFile(const char* source, const char* destination)
{
    if (source == nullptr || destination == nullptr || destination[0] == '\0')
        return false;
    File in = openRegularFile(source);
    if (!in)
        return false;
    return replaceThrough(destination, [&in](std::FILE* out) {
        std::array<char, 64 * 1024> block{};
        size_t count = 0;
        while ((count = std::fread(block.data(), 1, block.size(), in.get())) > 0) {
            if (std::fwrite(block.data(), 1, count, out) != count)
                return false;
        }
        return std::ferror(in.get()) == 0;
    });
}

std::string KMAH::replacementFile(const std::string& path)
{
    const std::size_t cut = path.rfind('/') + 1;
    std::string name = path.substr(cut);
    std::replace(name.begin(), name.end(), '.', '_');
    return path.substr(0, cut) + "." + name + ".tmp";
}

bool KMAH::replaceFile(const char* path, const void* data, size_t size)
{
    if (path == nullptr || path[0] == '\0' || (data == nullptr && size > 0))
        return false;
    return replaceThrough(
        path, [data, size](std::FILE* out) { return size == 0 || std::fwrite(data, 1, size, out) == size; });
}

std::time_t getFileModTime(const char* path)
{
    struct stat status
    {};
    if (path == nullptr || stat(path, &status) != 0)
        return 0;
    return status.st_mtime;
}
