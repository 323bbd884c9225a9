/*
 * Implements the log. Each line is built before any lock is taken. The path is resolved on every
 * call, either from the fixed path given to the constructor or from the maker folder that KM_Paths
 * supplies. Only the append runs under the mutex, and the same mutex guards the one-time opening
 * of the data-recording file.
 */
#include "device/settings/KM_Log.h"

#include "device/settings/KM_Paths.h"
#include "platform/os/KMAH.h"
#include "platform/os/KMS.h"

#include <array>
#include <cstring>

namespace {

std::time_t systemClock()
{
    return std::time(nullptr);
}

}  // namespace

KM_Log* KM_Log::Get()
{
    static KM_Log instance;
    return &instance;
}

KM_Log::KM_Log() : paths_(KM_Paths::Get()), clock_(systemClock)
{}

KM_Log::KM_Log(std::string logPath, Clock clock) : logPath_(std::move(logPath)), clock_(clock)
{}

KM_Log::KM_Log(KM_Paths& paths, Clock clock) : paths_(&paths), clock_(clock)
{}

KM_Log::~KM_Log() = default;

std::string KM_Log::logPath() const
{
    if (!logPath_.empty())
        return logPath_;
    std::array<char, kPathCapacity> path{};
    paths_->i_getKelmoraPath(path.data(), static_cast<int>(path.size()));
    // A refused maker folder is empty: a name on it would land in the file system's root.
    if (path[0] == '\0')
        return {};
    const std::string folder = path.data();
    if (!KMS::appendWhole(path.data(), "/QXC_log.txt", static_cast<int>(path.size()))) {
        // The exchange lets only the first too-long path print, even when several threads hit it.
        if (!tooLongReported_.exchange(true))
            std::fprintf(stderr, "Path too long, not used: %s/QXC_log.txt\n", folder.c_str());
        return {};
    }
    return path.data();
}

void KM_Log::i_writeToLog(const char* message, const char* extra)
{
    std::string line;
    if (message != nullptr) {
        std::array<char, 80> stamp{};
        KMAH::formatTimeStamp(clock_(), stamp.data(), static_cast<int>(stamp.size()));
        line = stamp.data();
        line += ' ';
        line += message;
        if (extra != nullptr)
            line += extra;
    }
    line += '\n';

    const std::string path = logPath();
    if (path.empty())
        return;
    // The lock covers only the open and the write, so each line reaches the file whole and lines
    // from other threads cannot land inside it.
    const std::lock_guard lock(mutex_);
    const FileHandle file = KMAH::appendToRegularFile(path.c_str());
    if (file)
        std::fwrite(line.data(), 1, line.size(), file.get());
}

bool KM_Log::i_init(const char* path)
{
    const std::lock_guard lock(mutex_);
    // dataPath_ is filled before the open. A first call whose open fails therefore still blocks
    // every later call. The length test leaves room for the terminator, so 255 characters is the
    // longest path accepted.
    if (dataPath_[0] != '\0' || path == nullptr || *path == '\0' || std::strlen(path) >= sizeof dataPath_)
        return false;
    KMS::safeCat(dataPath_, path, sizeof dataPath_);
    data_.reset(std::fopen(dataPath_, "wb"));
    return data_ != nullptr;
}
