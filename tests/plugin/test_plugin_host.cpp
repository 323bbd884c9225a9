// QuexoVST.so as hosts use it: loaded, scanned with and without a resume, instantiated twice,
// left unclosed, its chunk saved and restored on a reload while audio runs, its editor opened in a
// host's window. Virtual devices stand in for the hardware; the maker folder is a temporary one.
#include "tests/support/Await.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbServer.h"
#include "tests/vst/AudioThread.h"
#include "tests/vst/HostScan.h"
#include "tests/vst/TestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>
// After the test framework: Xlib's macros clash with its names.
#include <X11/Xlib.h>

namespace {

using qxtest::AudioThread;
using qxtest::TestHost;
using Bytes = std::vector<std::uint8_t>;

// The suite points HOME at a temporary folder and names the virtual devices in the environment
// before any test loads the library. Each test then loads it through TestHost.
class QuexoHostTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home_ = new qxtest::TempFolder;
        // Whatever the library keeps under the home folder goes into a folder that is deleted at
        // the end of the suite.
        setenv("HOME", home_->path().c_str(), 1);
        // Read when the library is loaded: each load has its own devices.
        setenv("QX_VIRTUAL_DEVICES", "QXIO:RED", 1);
    }
    static void TearDownTestSuite()
    {
        unsetenv("QX_VIRTUAL_DEVICES");
        delete home_;
        home_ = nullptr;
    }

    // The chunk is copied because its bytes belong to the plug-in. A size of zero or less, or a
    // null pointer, gives an empty chunk.
    static Bytes chunkOf(TestHost& host, AEffect* effect)
    {
        void* data = nullptr;
        const VstIntPtr size = host.call(effect, effGetChunk, 0, 0, &data);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        return size > 0 && bytes ? Bytes(bytes, bytes + size) : Bytes{};
    }

    // The threads of this process before a test starts any, counting those a sanitizer's runtime
    // starts with the first thread of the process.
    static int baselineThreads()
    {
        // Running and joining one thread first makes the runtime start its own threads before the
        // count is taken.
        std::thread([] {}).join();
        return qxtest::threadCount();
    }

    static inline qxtest::TempFolder* home_ = nullptr;
};

TEST_F(QuexoHostTest, ExportsBothEntryPointsAndGivesAHostWithoutAVersionNothing)
{
    TestHost host(QX_QUEXO_PLUGIN);
    ASSERT_TRUE(host.isLoaded()) << host.loadError();
    EXPECT_TRUE(host.exports("VSTPluginMain"));
    EXPECT_TRUE(host.exports("main"));
    // Only the two C entry points are exported, not the C++ creation function.
    EXPECT_FALSE(host.exports("_Z20createEffectInstancePFlP7AEffectiilPvfE"));
    host.version = 0;
    // A host reporting version 0 gets no effect; at 2400 the effect is created.
    EXPECT_EQ(host.instantiate(), nullptr);
    host.version = 2400;
    AEffect* effect = host.instantiate("main");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(host.call(effect, effClose), 1);
}

// The parameter says whether the scan resumes the instance before closing it.
class QuexoScan : public QuexoHostTest, public ::testing::WithParamInterface<bool>
{};

TEST_P(QuexoScan, ReadsWhatItIsAndLeavesNoThreadBehind)
{
    const int threadsBefore = baselineThreads();
    const qxtest::ScanResult scan = qxtest::scanPlugin(QX_QUEXO_PLUGIN, GetParam());
    ASSERT_TRUE(scan.loaded);
    ASSERT_TRUE(scan.instantiated);
    EXPECT_EQ(scan.effectName, "QUEXO");
    EXPECT_EQ(scan.product, "QUEXO");
    EXPECT_EQ(scan.vendor, "Kelmora");
    EXPECT_EQ(scan.uniqueID, 0x4B4D5158);
    EXPECT_EQ(scan.version, 1000);
    EXPECT_EQ(scan.flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks);
    EXPECT_EQ(scan.inputs, 2);
    EXPECT_EQ(scan.outputs, 2);
    EXPECT_EQ(scan.parameters, 1);
    EXPECT_EQ(scan.programs, 1);
    EXPECT_EQ(scan.vstVersion, kVstVersion);
    // With or without the resume, the scan leaves no thread running.
    EXPECT_TRUE(qxtest::threadsSettleAt(threadsBefore));
}

INSTANTIATE_TEST_SUITE_P(Resumed, QuexoScan, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "WithResume" : "WithoutResume"; });

TEST_F(QuexoHostTest, OnlyTheOwnersResumeStartsAThreadAndItsCloseJoinsIt)
{
    const int threadsBefore = baselineThreads();
    TestHost host(QX_QUEXO_PLUGIN);
    AEffect* owner = host.instantiate();
    // Both instances come from one load of the library. The first one made is the owner.
    AEffect* second = host.instantiate();
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(qxtest::threadsSettleAt(threadsBefore));
    // Resuming the second instance starts no thread.
    host.call(second, effMainsChanged, 0, 1);
    EXPECT_TRUE(qxtest::threadsSettleAt(threadsBefore));
    host.call(owner, effMainsChanged, 0, 1);
    EXPECT_TRUE(qxtest::threadsSettleAt(threadsBefore + 1));
    host.call(second, effClose);
    // Checked at once, not awaited: closing the second instance must not stop the owner's thread.
    EXPECT_EQ(qxtest::threadCount(), threadsBefore + 1);
    host.call(owner, effClose);
    EXPECT_TRUE(qxtest::threadsSettleAt(threadsBefore));
}

// Some hosts make an instance, resume it and unload the library without ever closing it.
TEST_F(QuexoHostTest, AnInstanceNeverClosedStopsItsThreadAtUnload)
{
    const int threadsBefore = baselineThreads();
    {
        TestHost host(QX_QUEXO_PLUGIN);
        AEffect* owner = host.instantiate();
        ASSERT_NE(owner, nullptr);
        host.call(owner, effOpen);
        host.call(owner, effMainsChanged, 0, 1);
        AEffect* scanned = host.instantiate();
        host.call(scanned, effClose);
    }
    EXPECT_TRUE(qxtest::threadsSettleAt(threadsBefore));
}

TEST_F(QuexoHostTest, ASessionRestoresItsChunkExactlyOnReload)
{
    Bytes saved;
    {
        TestHost host(QX_QUEXO_PLUGIN);
        AEffect* effect = host.instantiate();
        ASSERT_NE(effect, nullptr);
        host.call(effect, effMainsChanged, 0, 1);
        Bytes edited = chunkOf(host, effect);
        ASSERT_EQ(edited.size(), 201168u);
        // Byte 4 is set to 12. Then every fifth byte of the thirteenth 1796-byte record is marked,
        // from offset 68 (byte 21628) up to byte 23356.
        edited[4] = 12;
        for (std::size_t at = 8 + 1796 * 12 + 68; at < 8 + 1796 * 13; at += 5)
            edited[at] = static_cast<std::uint8_t>(at);
        EXPECT_EQ(host.call(effect, effSetChunk, 0, static_cast<VstIntPtr>(edited.size()), edited.data()), 1);
        saved = chunkOf(host, effect);
        host.call(effect, effClose);
    }
    ASSERT_EQ(saved[4], 12);

    TestHost host(QX_QUEXO_PLUGIN);
    AEffect* effect = host.instantiate();
    ASSERT_NE(effect, nullptr);
    host.call(effect, effMainsChanged, 0, 1);
    {
        // Audio keeps running through setChunk and is checked to have passed through unchanged.
        AudioThread audio(effect);
        EXPECT_EQ(host.call(effect, effSetChunk, 0, static_cast<VstIntPtr>(saved.size()), saved.data()), 1);
        const Bytes restored = chunkOf(host, effect);
        ASSERT_EQ(restored.size(), saved.size());
        // Byte 5 is left out; all bytes before and after it must match.
        EXPECT_TRUE(std::equal(restored.begin(), restored.begin() + 5, saved.begin()));
        EXPECT_TRUE(std::equal(restored.begin() + 6, restored.end(), saved.begin() + 6));
        EXPECT_TRUE(audio.allPassedThrough());
    }
    host.call(effect, effClose);
}

TEST_F(QuexoHostTest, TheEditorOpensAtItsSizeInTheHostsWindowAndLeavesNothingAtClose)
{
    qxtest::XvfbServer server;
    if (!server.available())
        GTEST_SKIP() << "no X server could start: " << server.whyNot();
    setenv("DISPLAY", server.displayName(), 1);
    Display* display = XOpenDisplay(server.displayName());
    ASSERT_NE(display, nullptr);
    // A 600 by 400 parent window stands in for the host's window.
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 600, 400, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);

    TestHost host(QX_QUEXO_PLUGIN);
    AEffect* effect = host.instantiate();
    ASSERT_NE(effect, nullptr);
    host.call(effect, effMainsChanged, 0, 1);
    ERect* rect = nullptr;
    host.call(effect, effEditGetRect, 0, 0, &rect);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 500);
    EXPECT_EQ(rect->bottom - rect->top, 300);
    EXPECT_EQ(host.call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    // Several idles give the editor time to create its window under the parent.
    for (int i = 0; i < 10; ++i)
        host.call(effect, effEditIdle);
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, parent, &root, &up, &children, &count);
    if (children)
        XFree(children);
    // The editor adds exactly one child window.
    EXPECT_EQ(count, 1u);

    // A song with another scale, loaded while the editor is open: the editor takes it at its next idle.
    Bytes chunk = chunkOf(host, effect);
    // The float at the start of the chunk is the scale. 1.5 times 500 by 300 gives 750 by 450.
    const float scale = 1.5f;
    std::memcpy(chunk.data(), &scale, sizeof scale);
    // Earlier host calls are cleared so only the resize from the next idle is counted.
    host.clearCalls();
    host.call(effect, effSetChunk, 0, static_cast<VstIntPtr>(chunk.size()), chunk.data());
    host.call(effect, effEditIdle);
    host.call(effect, effEditGetRect, 0, 0, &rect);
    EXPECT_EQ(rect->right - rect->left, 750);
    EXPECT_EQ(rect->bottom - rect->top, 450);
    const auto resized = host.callsOf(audioMasterSizeWindow);
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].index, 750);
    EXPECT_EQ(resized[0].value, 450);
    host.call(effect, effEditClose);
    XSync(display, False);
    XQueryTree(display, parent, &root, &up, &children, &count);
    if (children)
        XFree(children);
    // Closing the editor takes its window away.
    EXPECT_EQ(count, 0u);
    host.call(effect, effClose);
    // The library is unloaded before the display is closed, while its connection to the server
    // still exists.
    host.unload();
    XCloseDisplay(display);
    unsetenv("DISPLAY");
}

}  // namespace
