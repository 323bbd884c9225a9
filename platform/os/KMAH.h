#pragma once

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Small file utilities shared by the paths, the log and the snapshot files.
class KMAH
{
public:
    // The local time now as "YYYY-MM-DD.HH:MM:SS"; at most len - 1 bytes are copied. A null dst
    // does nothing.
    static void getTimeStamp(char* dst, int len);
    // The same format for a given time, so callers with their own clock share it.
    static void formatTimeStamp(std::time_t when, char* dst, int len);
    // Opens a regular file for reading without ever waiting: a FIFO, a device, a folder or a
    // symlink to one of them is refused like a missing file (null).
    static FileHandle openRegularFile(const char* path);
    // Opens a regular file for appending, creating it when missing, without ever waiting: a FIFO
    // (with or without a reader), a device, a folder or a symlink to one of them gives null.
    static FileHandle appendToRegularFile(const char* path);
    // True when path names a regular file that can be opened for reading.
    static bool fileExists(const char* path);
    // Copies a regular file byte for byte, replacing the destination. When the source cannot be
    // opened or the copy fails the destination is left as it was. False on any failure.
    static bool copyFile(const char* source, const char* destination);
    // Writes size bytes as the whole file at path. They go to replacementFile(path) first, which
    // then takes the file's place, so a write that fails leaves the old file whole. The temporary
    // file is created anew: whatever stands at its name (a symlink, a FIFO) is removed, never
    // followed or opened. False on any failure.
    static bool replaceFile(const char* path, const void* data, size_t size);
    // The temporary file beside `path` that a replacement is written to: hidden, and with none of
    // the name's '.' kept, so that one an interrupted write leaves behind never passes for a file
    // of the folder's kind ("dir/a.qxp" gives "dir/.a_qxp.tmp").
    static std::string replacementFile(const std::string& path);
};

// The time of the file's last modification in seconds since 1970; 0 when it cannot be read.
std::time_t getFileModTime(const char* path);
