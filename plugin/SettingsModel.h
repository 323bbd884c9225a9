#pragma once
// The process-wide model that every instance of the plug-in shares: one settings block and the one
// lock that the HID thread, the host's chunk calls and the editor take around it.
//
// At load the block is zero apart from each record's default transformer records; every
// constructor writes its scale, remembered slot and version, the owner's constructor resets every
// record, and chunks replace it whole.

#include <mutex>

#include "plugin/SettingsBlock.h"

class SettingsModel
{
public:
    // The block under the lock, for as long as this object lives.
    class Access
    {
    public:
        explicit Access(SettingsModel& model) : lock_(model.mutex_), block_(model.block_) {}
        SettingsBlock* operator->() const { return &block_; }
        SettingsBlock& operator*() const { return block_; }

    private:
        std::lock_guard<std::mutex> lock_;
        SettingsBlock& block_;
    };

    Access access() { return Access(*this); }

private:
    std::mutex mutex_;
    SettingsBlock block_;
};

// The model of this process.
SettingsModel& settings();
