// Host call patterns that cross threads: a session reload with audio running on its own thread,
// chunks read while audio runs, and an editor driven from a thread other than the loading one.
#include "tests/vst/EditorHostFixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using qxtest::EditorHostTest;
using qxtest::TestHost;

// Runs the effect's audio on its own thread until destroyed, checking that it passes through.
class AudioThread
{
public:
    explicit AudioThread(AEffect* effect) : thread_([this, effect] { run(effect); }) {}
    ~AudioThread()
    {
        stop_.store(true);
        thread_.join();
    }
    int blocks() const { return blocks_.load(); }
    bool allPassedThrough() const { return passedThrough_.load(); }

private:
    void run(AEffect* effect)
    {
        std::vector<float> left(64);
        std::vector<float> right(64);
        std::vector<float> outLeft(64);
        std::vector<float> outRight(64);
        while (!stop_.load() || blocks_.load() < 10) {
            for (std::size_t i = 0; i < left.size(); ++i) {
                left[i] = static_cast<float>(i + static_cast<std::size_t>(blocks_.load())) * 0.001f;
                right[i] = -left[i];
            }
            float* inputs[] = {left.data(), right.data()};
            float* outputs[] = {outLeft.data(), outRight.data()};
            effect->processReplacing(effect, inputs, outputs, 64);
            if (outLeft != left || outRight != right)
                passedThrough_.store(false);
            blocks_.fetch_add(1);
        }
    }
    std::atomic<bool> stop_{false};
    std::atomic<int> blocks_{0};
    std::atomic<bool> passedThrough_{true};
    std::thread thread_;
};

TEST(HostThreads, SessionReloadSetsTheChunkWhileAudioRuns)
{
    TestHost host(QX_TEST_PLUGIN);
    AEffect* source = host.instantiate();
    AEffect* effect = host.instantiate();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(effect, nullptr);
    host.call(source, effOpen);
    source->setParameter(source, 0, 0.5f);
    char name[] = "Reloaded";
    host.call(source, effSetProgramName, 0, 0, name);
    void* data = nullptr;
    const VstIntPtr size = host.call(source, effGetChunk, 0, 0, &data);
    const std::vector<char> chunk(static_cast<char*>(data), static_cast<char*>(data) + size);
    host.call(source, effClose);

    host.call(effect, effOpen);
    host.call(effect, effMainsChanged, 0, 1);
    host.call(effect, effMainsChanged, 0, 1);
    {
        AudioThread audio(effect);
        for (int round = 0; round < 50; ++round) {
            effect->setParameter(effect, 0, 0.25f);
            host.call(effect, effMainsChanged, 0, 1);
            EXPECT_EQ(host.call(effect, effSetChunk, 0, size, const_cast<char*>(chunk.data())), 1);
            void* saved = nullptr;
            EXPECT_EQ(host.call(effect, effGetChunk, 0, 0, &saved), size);
        }
        EXPECT_TRUE(audio.allPassedThrough());
    }
    EXPECT_EQ(effect->getParameter(effect, 0), 0.5f);
    EXPECT_EQ(host.callForString(effect, effGetProgramName), "Reloaded");
    host.call(effect, effMainsChanged, 0, 0);
    host.call(effect, effClose);
}

TEST_F(EditorHostTest, EditorDrivenFromAnotherThreadWhileChunksAreReadOnTheLoadingThread)
{
    const Window parent = hostWindow();
    AEffect* effect = openEffect();
    ASSERT_NE(effect, nullptr);
    host_->call(effect, effMainsChanged, 0, 1);
    std::atomic<bool> editorDone{false};
    ERect rect{};
    VstIntPtr opened = 0;
    {
        AudioThread audio(effect);
        std::thread gui([&] {
            opened = host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent));
            ERect* read = nullptr;
            host_->call(effect, effEditGetRect, 0, 0, &read);
            if (read)
                rect = *read;
            for (int i = 0; i < 25; ++i)
                host_->call(effect, effEditIdle);
            host_->call(effect, effEditKeyDown, 0, VKEY_F6);
            host_->call(effect, effEditClose);
            editorDone.store(true);
        });
        while (!editorDone.load()) {
            void* data = nullptr;
            EXPECT_GT(host_->call(effect, effGetChunk, 0, 0, &data), 0);
            std::this_thread::yield();
        }
        gui.join();
        EXPECT_TRUE(audio.allPassedThrough());
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rect.right, static_cast<VstInt16>(testplugin::kWidth));
    XSync(display_, False);
    EXPECT_EQ(childCount(parent), 0u);
    host_->call(effect, effClose);
    EXPECT_EQ(hostErrors_, 0);
}

}  // namespace
