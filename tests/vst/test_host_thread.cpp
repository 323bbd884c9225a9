// Host call patterns that cross threads: a session reload with audio running on its own thread,
// chunks read while audio runs, and an editor driven from a thread other than the loading one.
#include "tests/vst/AudioThread.h"
#include "tests/vst/EditorHostFixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using qxtest::AudioThread;
using qxtest::EditorHostTest;
using qxtest::TestHost;

// A second instance takes a chunk saved by the first while an AudioThread drives it, and each of
// 50 rounds pairs a resume, a chunk load and a chunk save against the running audio.
TEST(HostThreads, SessionReloadSetsTheChunkWhileAudioRuns)
{
    TestHost host(QX_TEST_PLUGIN);
    AEffect* source = host.instantiate();
    // The source instance only produces the chunk; the effect instance under test never sees its
    // calls.
    AEffect* effect = host.instantiate();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(effect, nullptr);
    host.call(source, effOpen);
    source->setParameter(source, 0, 0.5f);
    char name[] = "Reloaded";
    host.call(source, effSetProgramName, 0, 0, name);
    void* data = nullptr;
    // effGetChunk returns the size and points data at the bytes; they are copied into chunk before
    // source is closed, so the later loads do not depend on that instance.
    const VstIntPtr size = host.call(source, effGetChunk, 0, 0, &data);
    const std::vector<char> chunk(static_cast<char*>(data), static_cast<char*>(data) + size);
    host.call(source, effClose);

    host.call(effect, effOpen);
    host.call(effect, effMainsChanged, 0, 1);
    // The effect is resumed twice in a row before audio starts, so a repeated resume is part of
    // what the test covers.
    host.call(effect, effMainsChanged, 0, 1);
    {
        // Scoped to the block, so the parameter and program name checks below run only after the
        // audio thread object is gone.
        AudioThread audio(effect);
        for (int round = 0; round < 50; ++round) {
            // Each round first moves parameter 0 to 0.25, so the chunk load has a change to undo;
            // the check after the block expects the chunk's 0.5.
            effect->setParameter(effect, 0, 0.25f);
            host.call(effect, effMainsChanged, 0, 1);
            EXPECT_EQ(host.call(effect, effSetChunk, 0, size, const_cast<char*>(chunk.data())), 1);
            void* saved = nullptr;
            // A save right after the load must give back the source's size.
            EXPECT_EQ(host.call(effect, effGetChunk, 0, 0, &saved), size);
        }
        EXPECT_TRUE(audio.allPassedThrough());
    }
    EXPECT_EQ(effect->getParameter(effect, 0), 0.5f);
    EXPECT_EQ(host.callForString(effect, effGetProgramName), "Reloaded");
    // Suspended before close, matching the resume at the start.
    host.call(effect, effMainsChanged, 0, 0);
    host.call(effect, effClose);
}

// Three threads touch one effect: the audio thread, a GUI thread that opens, idles, keys and
// closes the editor, and this loading thread reading chunks until the editor is done.
TEST_F(EditorHostTest, EditorDrivenFromAnotherThreadWhileChunksAreReadOnTheLoadingThread)
{
    const Window parent = hostWindow();
    AEffect* effect = openEffect();
    ASSERT_NE(effect, nullptr);
    host_->call(effect, effMainsChanged, 0, 1);
    // Atomic so the loading thread's loop sees the GUI thread's finish.
    std::atomic<bool> editorDone{false};
    ERect rect{};
    // opened and rect are written only on the GUI thread and read only after join, which orders
    // the access.
    VstIntPtr opened = 0;
    {
        AudioThread audio(effect);
        std::thread gui([&] {
            opened = host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent));
            ERect* read = nullptr;
            host_->call(effect, effEditGetRect, 0, 0, &read);
            // The copy is taken only if the plugin filled the pointer; otherwise rect stays zeroed
            // and the width check below fails.
            if (read)
                rect = *read;
            for (int i = 0; i < 25; ++i)
                host_->call(effect, effEditIdle);
            host_->call(effect, effEditKeyDown, 0, VKEY_F6);
            host_->call(effect, effEditClose);
            editorDone.store(true);
        });
        // Every chunk read during the editor's life must report a positive size.
        while (!editorDone.load()) {
            void* data = nullptr;
            EXPECT_GT(host_->call(effect, effGetChunk, 0, 0, &data), 0);
            // Yielding leaves time for the GUI thread between reads.
            std::this_thread::yield();
        }
        gui.join();
        EXPECT_TRUE(audio.allPassedThrough());
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rect.right, static_cast<VstInt16>(testplugin::kWidth));
    // XSync waits for the X server, so the editor's child windows are really gone before they are
    // counted.
    XSync(display_, False);
    EXPECT_EQ(childCount(parent), 0u);
    host_->call(effect, effClose);
    // hostErrors_ is the fixture's count; any error seen during the whole run fails the test.
    EXPECT_EQ(hostErrors_, 0);
}

}  // namespace
