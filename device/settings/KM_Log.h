#pragma once

#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

class KM_Paths;

// The program's log "QXC_log.txt" in the maker folder: one line per call, the local time stamp
// "YYYY-MM-DD.HH:MM:SS", a blank, the message and an optional extra text. The file is opened and
// closed for every line, so each line is on disk when the call returns; it only grows. Lines of
// different threads never mix. Anything but a regular file at the log's name (a FIFO, a folder)
// drops the line rather than make the writer wait. Without a maker folder there is no log, and a
// log path too long for its buffer is refused whole (said once on standard error), never cut.
//
// The log also holds the data-recording file that the editor opens on request.
class KM_Log
{
public:
    using Clock = std::time_t (*)();

    static KM_Log* Get();

    // The program's log, in the maker folder, stamped with the system clock.
    KM_Log();
    // A log written to logPath and stamped by clock.
    KM_Log(std::string logPath, Clock clock);
    // The log in the maker folder that paths gives, stamped by clock.
    KM_Log(KM_Paths& paths, Clock clock);
    KM_Log(const KM_Log&) = delete;
    KM_Log& operator=(const KM_Log&) = delete;
    ~KM_Log();

    // Appends one line. A null message writes an empty line; a null extra ends the line after the
    // message. A line that cannot be written is dropped.
    void i_writeToLog(const char* message, const char* extra = nullptr);
    // On the first call only: creates or truncates the file at path for the data recording and
    // keeps it open; true when it could be opened. Every later call returns false and changes
    // nothing. A path longer than 255 characters is refused rather than cut.
    bool i_init(const char* path);

private:
    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::string logPath() const;

    std::mutex mutex_;
    KM_Paths* paths_ = nullptr;
    std::string logPath_;
    mutable std::atomic<bool> tooLongReported_{false};
    Clock clock_;
    char dataPath_[256] = {};
    std::unique_ptr<std::FILE, FileCloser> data_;
};
