#pragma once
// A VST 2.4 host of our own for the tests: loads a plug-in library, makes instances through its
// entry point, drives their dispatchers and records what the plug-ins ask of it.
//
// One host at a time per process: the plug-in's callback carries no host pointer.
// Answers: audioMasterVersion gives `version`; audioMasterCanDo("sizeWindow") 1 when
// `canSizeWindow`; audioMasterSizeWindow asks `onSizeWindow` (1 when it agrees, or when unset).

#include "vst/VstAbi.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace qxtest {

struct HostCall
{
    VstInt32 opcode = 0;
    VstInt32 index = 0;
    VstIntPtr value = 0;
    float opt = 0;
    // The text of audioMasterCanDo.
    std::string text;
    bool fromEffect = false;
};

class TestHost
{
public:
    explicit TestHost(const char* libraryPath);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    bool isLoaded() const { return library_ != nullptr; }
    const std::string& loadError() const { return loadError_; }
    // The library exports the symbol (and nothing of ours is loaded when it does not).
    bool exports(const char* symbol) const;
    void unload();

    // A new instance through VSTPluginMain (or `entry`); null unless its magic is right.
    AEffect* instantiate(const char* entry = "VSTPluginMain");
    VstIntPtr call(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                   void* ptr = nullptr, float opt = 0);
    // The name-like string an opcode writes, from a buffer larger than any the interface allows.
    std::string callForString(AEffect* effect, VstInt32 opcode, VstInt32 index = 0);

    std::vector<HostCall> calls() const;
    std::vector<HostCall> callsOf(VstInt32 opcode) const;
    void clearCalls();

    VstIntPtr version = 2400;
    bool canSizeWindow = true;
    std::function<bool(int width, int height)> onSizeWindow;

private:
    static VstIntPtr callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                              float opt);
    VstIntPtr answer(const HostCall& call);

    void* library_ = nullptr;
    std::string loadError_;
    mutable std::mutex mutex_;
    std::vector<HostCall> calls_;
};

// The threads of this process.
int threadCount();
// Whether the process gets back to `count` threads before the wait times out: libraries may end a short
// thread of their own (Pango loads its fonts on one) a little after they started it.
bool threadsSettleAt(int count);

}  // namespace qxtest
