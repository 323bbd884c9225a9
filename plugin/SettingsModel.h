#pragma once
// The process-wide model that every instance of the plug-in shares: one settings block and the one
// lock that the HID thread, the host's chunk calls and the editor take around it.
//
// At load the block is zero apart from each record's default transformer records; every
// constructor writes the version, one that finds no other instance alive also the scale and the
// remembered slot and, as the owner, resets every record; chunks replace it whole.

#include <atomic>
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

    // Counts the changes made under the editor (a chunk, a reset, a snapshot, another current
    // record), for a page that keeps a copy of part of the block.
    void noteChange() { ++changes_; }
    unsigned changes() const { return changes_.load(); }

private:
    std::mutex mutex_;
    std::atomic<unsigned> changes_{0};
    SettingsBlock block_;
};

// The model of this process.
SettingsModel& settings();
