#include "platform/os/KMAH.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool isRegularFile(std::FILE* file)
{
    struct stat status
    {};
    return fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

// Writes a whole file through write(FILE*) beside the destination, then moves it into place.
template <typename Write> bool replaceThrough(const char* path, Write write)
{
    const std::string temporary = std::string(path) + ".tmp";
    File out(std::fopen(temporary.c_str(), "wb"));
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

bool KMAH::fileExists(const char* path)
{
    if (path == nullptr)
        return false;
    return File(std::fopen(path, "rb")) != nullptr;
}

bool KMAH::copyFile(const char* source, const char* destination)
{
    if (source == nullptr || destination == nullptr)
        return false;
    File in(std::fopen(source, "rb"));
    if (!in || !isRegularFile(in.get()))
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

bool KMAH::replaceFile(const char* path, const void* data, size_t size)
{
    if (path == nullptr || (data == nullptr && size > 0))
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
