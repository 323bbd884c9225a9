#pragma once
// An effect's audio on a thread of its own, as a host's audio thread runs it: blocks of stereo
// through processReplacing until the object goes (at least ten), each checked for passing through.

#include "vst/VstAbi.h"

#include <atomic>
#include <thread>
#include <vector>

namespace qxtest {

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

}  // namespace qxtest
