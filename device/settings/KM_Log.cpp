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

KM_Log::KM_Log() : clock_(systemClock)
{}

KM_Log::KM_Log(std::string logPath, Clock clock) : logPath_(std::move(logPath)), clock_(clock)
{}

KM_Log::~KM_Log() = default;

std::string KM_Log::logPath() const
{
    if (!logPath_.empty())
        return logPath_;
    std::array<char, kPathCapacity> path{};
    KM_Paths::Get()->i_getKelmoraPath(path.data(), static_cast<int>(path.size()));
    KMS::safeCat(path.data(), "/QXC_log.txt", static_cast<int>(path.size()));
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
    const std::lock_guard lock(mutex_);
    const FileHandle file = KMAH::appendToRegularFile(path.c_str());
    if (file)
        std::fwrite(line.data(), 1, line.size(), file.get());
}

bool KM_Log::i_init(const char* path)
{
    const std::lock_guard lock(mutex_);
    if (dataPath_[0] != '\0' || path == nullptr || *path == '\0' || std::strlen(path) >= sizeof dataPath_)
        return false;
    KMS::safeCat(dataPath_, path, sizeof dataPath_);
    data_.reset(std::fopen(dataPath_, "wb"));
    return data_ != nullptr;
}
