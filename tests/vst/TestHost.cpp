/*
 * Loads a plug-in library, calls its entry point and answers the plug-in's callbacks, recording
 * each one. The callback has no host argument, so a process-wide atomic pointer set by the
 * constructor and cleared by the destructor routes every call to the live host. Each recorded call
 * is stored under `mutex_`, and the reply is chosen after the lock is released. The thread-count
 * helpers read /proc so that tests can see threads a plug-in leaves behind.
 */
#include "tests/vst/TestHost.h"
#include "tests/support/Await.h"

#include <dirent.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>

namespace qxtest {

namespace {

// Set by each constructor and cleared by each destructor; while it is null, callbacks are answered
// with 0 and not recorded.
std::atomic<TestHost*> current{nullptr};

}  // namespace

TestHost::TestHost(const char* libraryPath)
{
    current.store(this);
    // As strict as any host: every symbol bound now, nothing shared with the next library.
    library_ = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
    // The dlerror text is kept for loadError(); isLoaded() stays false.
    if (!library_)
        loadError_ = dlerror();
}

TestHost::~TestHost()
{
    unload();
    current.store(nullptr);
}

bool TestHost::exports(const char* symbol) const
{
    return library_ && dlsym(library_, symbol) != nullptr;
}

void TestHost::unload()
{
    if (library_)
        dlclose(library_);
    // Nulling the handle makes unload repeatable, which the destructor relies on after an explicit
    // unload.
    library_ = nullptr;
}

AEffect* TestHost::instantiate(const char* entry)
{
    if (!library_)
        return nullptr;
    using Entry = AEffect* (*)(audioMasterCallback);
    auto main = reinterpret_cast<Entry>(dlsym(library_, entry));
    if (!main)
        return nullptr;
    AEffect* effect = main(&TestHost::callback);
    // An instance whose magic is not kEffectMagic is treated as no instance at all.
    return effect && effect->magic == kEffectMagic ? effect : nullptr;
}

VstIntPtr TestHost::call(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                         float opt)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::string TestHost::callForString(AEffect* effect, VstInt32 opcode, VstInt32 index)
{
    char text[512];
    // Filling the buffer with 'x' and terminating only its last byte means an opcode that writes
    // nothing returns 511 'x' characters rather than an empty string.
    std::memset(text, 'x', sizeof text);
    text[sizeof text - 1] = 0;
    call(effect, opcode, index, 0, text);
    return text;
}

std::vector<HostCall> TestHost::calls() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<HostCall> TestHost::callsOf(VstInt32 opcode) const
{
    std::vector<HostCall> found;
    for (const HostCall& call : calls()) {
        if (call.opcode == opcode)
            found.push_back(call);
    }
    return found;
}

void TestHost::clearCalls()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

VstIntPtr TestHost::callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                             float opt)
{
    TestHost* host = current.load();
    if (!host)
        return 0;
    // `fromEffect` records only whether the plug-in passed a non-null effect pointer with the
    // call.
    HostCall call{opcode, index, value, opt, {}, effect != nullptr};
    // Only audioMasterCanDo has its pointer read, as the C string it asks about; the pointer of
    // any other opcode is ignored.
    if (opcode == audioMasterCanDo && ptr)
        call.text = static_cast<const char*>(ptr);
    {
        // The lock ends before answer(), so an onSizeWindow handler can call calls() without
        // deadlocking on the non-recursive mutex.
        const std::lock_guard<std::mutex> lock(host->mutex_);
        host->calls_.push_back(call);
    }
    return host->answer(call);
}

VstIntPtr TestHost::answer(const HostCall& call)
{
    switch (call.opcode) {
    case audioMasterVersion:
        return version;
    case audioMasterCanDo:
        // "sizeWindow" gets 1 or -1 depending on canSizeWindow; any other capability gets 0.
        return call.text == "sizeWindow" ? (canSizeWindow ? 1 : -1) : 0;
    case audioMasterSizeWindow:
        // The call's index is the width and its value the height; with no handler set, every
        // resize is accepted.
        return !onSizeWindow || onSizeWindow(call.index, static_cast<int>(call.value)) ? 1 : 0;
    default:
        return 0;
    }
}

int threadCount()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    // Each thread is one entry of /proc/self/task, so only the "." and ".." entries are skipped;
    // -1 means the directory could not be opened.
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(tasks);
    return count;
}

bool threadsSettleAt(int count)
{
    // Polls the count until it matches or awaitUntil gives up, in which case the result is false.
    return awaitUntil([count] { return threadCount() == count; });
}

}  // namespace qxtest
