/*
 * Fakes for the three host links that record what they are given. The preset manager counts list
 * refreshes and keeps each notification text. The editor keeps every report with its device and
 * can hide its manager page. The plug-in records each call as one line of text under a mutex, so
 * the HID thread can append while a test reads calls().
 */
#pragma once
// Recording stand-ins for the editor window, its snapshot manager page and the plug-in that owns the devices.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "device/model/EditorLink.h"
#include "device/model/PluginLink.h"
#include "device/model/PresetManagerLink.h"
#include "device/snapshots/PresetHandler.h"

class FakePresetManager : public PresetManagerLink
{
public:
    void updateList() override { ++listUpdates; }
    int listKind() const override { return kind; }
    void showNotification(const char* text) override { notifications.emplace_back(text); }

    // Returned by listKind; a test may set it before the code under test asks.
    int kind = 3;
    int listUpdates = 0;
    std::vector<std::string> notifications;
};

class FakeEditor : public EditorLink
{
public:
    void processBuf(int device, packetBuf report) override { received.emplace_back(device, report); }
    // Setting managerShown to false makes this return null, as when the manager page is not shown.
    PresetManagerLink* presetManager() override { return managerShown ? &manager : nullptr; }

    // Counts the reports received from one device, since reports from every device share one list.
    int reportsFrom(int device) const
    {
        int n = 0;
        for (const auto& r : received)
            n += r.first == device;
        return n;
    }

    bool managerShown = true;
    FakePresetManager manager;
    std::vector<std::pair<int, packetBuf>> received;
};

// Records the calls in order as text, so a test compares the whole sequence. The HID thread calls it too.
class FakePlugin : public PluginLink
{
public:
    void setupQX(int device, bool selectJack, int input) override
    {
        // std::to_string turns the bool into 1 or 0, so a call reads like "setupQX 2 1 0".
        record("setupQX " + std::to_string(device) + " " + std::to_string(selectJack) + " " +
               std::to_string(input));
    }
    void getGenQX4FromPreset(int baseType) override
    {
        record("getGenQX4FromPreset " + std::to_string(baseType));
    }
    void setParameterAutomated(int index, float value) override
    {
        // std::to_string prints floats with six decimals, so 0.5 is recorded as
        // "setParameterAutomated 3 0.500000".
        record("setParameterAutomated " + std::to_string(index) + " " + std::to_string(value));
    }
    void handleVST24_stuff() override { record("handleVST24_stuff"); }

    // Returns a copy taken under the lock, so the caller can read it while the HID thread keeps
    // recording.
    std::vector<std::string> calls() const
    {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    void record(std::string call)
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};
