#pragma once
// Records the HID platform's notifications, from whatever thread raises them, and lets a
// test wait for one.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "device/link/KM_Device_Notify_Flag.h"

class NotifyRecorder
{
public:
    static NotifyRecorder& instance()
    {
        static NotifyRecorder recorder;
        return recorder;
    }

    static void callback(KM_Device_Notify_Flag flag)
    {
        NotifyRecorder& self = instance();
        {
            std::lock_guard lock(self.mutex_);
            self.flags_.push_back(flag);
        }
        self.changed_.notify_all();
    }

    std::vector<KM_Device_Notify_Flag> take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(flags_, {});
    }

    // Waits until the flag has been raised count times; false after a generous time-out.
    bool waitFor(KM_Device_Notify_Flag flag, long count = 1)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return std::count(flags_.begin(), flags_.end(), flag) >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<KM_Device_Notify_Flag> flags_;
};
