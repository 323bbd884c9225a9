// The test plug-in loaded as hosts load it: the entry points, a scan, instantiations, audio and
// chunks, without an editor.
#include "tests/vst/TestHost.h"
#include "tests/vst/TestPluginLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using qxtest::TestHost;

TEST(PluginLibrary, ExportsOnlyItsEntryPointsAndLoadsWithEverySymbolBound)
{
    TestHost host(QX_TEST_PLUGIN);
    ASSERT_TRUE(host.isLoaded()) << host.loadError();
    EXPECT_TRUE(host.exports("VSTPluginMain"));
    EXPECT_TRUE(host.exports("main"));
    // These internal C++ symbols, given by their mangled names, must not be visible to a host.
    for (const char* hidden : {"_Z20createEffectInstancePFlP7AEffectiilPvfE", "_Z13vstCopyStringPcPKcm",
                               "_ZN6CFrame5closeEv", "_ZN8X11Frame4idleEv"})
        EXPECT_FALSE(host.exports(hidden)) << hidden;
    // Instantiating through the older entry-point name must give a working effect as well.
    AEffect* viaOldName = host.instantiate("main");
    ASSERT_NE(viaOldName, nullptr);
    host.call(viaOldName, effClose);
}

TEST(PluginLibrary, HostWithoutAVersionGetsNoEffect)
{
    TestHost host(QX_TEST_PLUGIN);
    // A host that answers 0 to the version query gets no effect.
    host.version = 0;
    EXPECT_EQ(host.instantiate(), nullptr);
}

// A scan runs in a process of its own: names and capabilities, a suspend, close, unload at once.
TEST(PluginLibrary, ScanAsksAndLeavesNoTrace)
{
    const int threadsBefore = qxtest::threadCount();
    TestHost host(QX_TEST_PLUGIN);
    AEffect* effect = host.instantiate();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->numParams, 1);
    EXPECT_EQ(effect->numPrograms, 1);
    EXPECT_EQ(effect->uniqueID, testplugin::kUniqueId);
    EXPECT_EQ(effect->flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks);
    EXPECT_NE(effect->process, nullptr);
    // Only single-precision processing is offered.
    EXPECT_EQ(effect->processDoubleReplacing, nullptr);

    EXPECT_EQ(host.callForString(effect, effGetEffectName), "QX Pass-Through");
    EXPECT_EQ(host.callForString(effect, effGetVendorString), "Quexo tests");
    EXPECT_EQ(host.callForString(effect, effGetProductString), "Pass-Through");
    EXPECT_EQ(host.call(effect, effGetVendorVersion), 1000);
    EXPECT_EQ(host.call(effect, effGetVstVersion), kVstVersion);
    EXPECT_EQ(host.call(effect, effGetPlugCategory), 0);
    char insert[] = "plugAsChannelInsert";
    char unknown[] = "receiveVstMidiEvent";
    EXPECT_EQ(host.call(effect, effCanDo, 0, 0, insert), 1);
    EXPECT_EQ(host.call(effect, effCanDo, 0, 0, unknown), -1);
    EXPECT_EQ(host.callForString(effect, effGetParamName), "Level");
    // effMainsChanged with 0 suspends without any resume before it, as a scan does.
    host.call(effect, effMainsChanged, 0, 0);
    EXPECT_EQ(host.call(effect, effClose), 1);
    host.unload();

    EXPECT_TRUE(qxtest::threadsSettleAt(threadsBefore));
    const auto calls = host.calls();
    ASSERT_EQ(calls.size(), 1u);
    // During the whole scan, the only callback the plug-in made to the host was the version query.
    EXPECT_EQ(calls[0].opcode, audioMasterVersion);
}

// Category before open, version 2, and a second instance that is never opened nor closed.
TEST(PluginLibrary, QtractorSequenceWithAnInstanceNeverClosed)
{
    TestHost host(QX_TEST_PLUGIN);
    host.version = 2;
    AEffect* effect = host.instantiate();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(host.call(effect, effGetPlugCategory), 0);
    host.call(effect, effOpen);
    // This second instance is never opened or closed; it is dropped when the library unloads.
    AEffect* idle = host.instantiate();
    ASSERT_NE(idle, nullptr);
    host.call(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.call(effect, effSetBlockSize, 0, 256);
    host.call(effect, effMainsChanged, 0, 1);
    // Resume arrives twice in a row and must be tolerated.
    host.call(effect, effMainsChanged, 0, 1);
    host.call(effect, effStartProcess);
    std::vector<float> left(256, 0.25f);
    std::vector<float> right(256, -0.5f);
    float* buffers[] = {left.data(), right.data()};
    effect->processReplacing(effect, buffers, buffers, 256);
    host.call(effect, effStopProcess);
    host.call(effect, effMainsChanged, 0, 0);
    EXPECT_EQ(host.call(effect, effClose), 1);
    host.unload();
    // Processing in place leaves the samples as they were.
    EXPECT_EQ(left[255], 0.25f);
}

TEST(PluginLibrary, AudioPassesThroughUnchangedInPlaceAndOutOfPlace)
{
    TestHost host(QX_TEST_PLUGIN);
    AEffect* effect = host.instantiate();
    ASSERT_NE(effect, nullptr);
    host.call(effect, effOpen);
    host.call(effect, effMainsChanged, 0, 1);
    constexpr int kFrames = 512;
    std::vector<float> inLeft(kFrames);
    std::vector<float> inRight(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        inLeft[i] = static_cast<float>(i) / kFrames - 0.5f;
        inRight[i] = -inLeft[i] * 0.75f;
    }
    // The outputs start at 9.0, so any sample that is not copied would show.
    std::vector<float> outLeft(kFrames, 9.0f);
    std::vector<float> outRight(kFrames, 9.0f);
    float* inputs[] = {inLeft.data(), inRight.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    effect->processReplacing(effect, inputs, outputs, kFrames);
    EXPECT_EQ(outLeft, inLeft);
    EXPECT_EQ(outRight, inRight);

    const std::vector<float> expectedLeft = inLeft;
    const std::vector<float> expectedRight = inRight;
    // Inputs and outputs are the same buffers here, and the data must come out unchanged.
    effect->processReplacing(effect, inputs, inputs, kFrames);
    EXPECT_EQ(inLeft, expectedLeft);
    EXPECT_EQ(inRight, expectedRight);

    effect->processReplacing(effect, inputs, outputs, 0);
    effect->processReplacing(effect, nullptr, outputs, kFrames);
    // After a 0-frame block and a block with null inputs, the outputs still hold the first copy.
    EXPECT_EQ(outLeft, expectedLeft);
    host.call(effect, effClose);
}

TEST(PluginLibrary, ChunkOfOneInstanceLoadsIntoAnother)
{
    TestHost host(QX_TEST_PLUGIN);
    AEffect* first = host.instantiate();
    AEffect* second = host.instantiate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    host.call(first, effOpen);
    host.call(second, effOpen);
    first->setParameter(first, 0, 0.75f);
    char name[] = "Crunchy";
    host.call(first, effSetProgramName, 0, 0, name);

    void* data = nullptr;
    const VstIntPtr size = host.call(first, effGetChunk, 0, 0, &data);
    ASSERT_GT(size, 0);
    ASSERT_NE(data, nullptr);
    // The chunk is copied out into memory the host owns before it is loaded into the second
    // instance.
    const std::vector<char> chunk(static_cast<char*>(data), static_cast<char*>(data) + size);
    EXPECT_EQ(host.call(second, effSetChunk, 0, size, const_cast<char*>(chunk.data())), 1);
    EXPECT_EQ(second->getParameter(second, 0), 0.75f);
    EXPECT_EQ(host.callForString(second, effGetProgramName), "Crunchy");
    // The parameter display must follow the value that was loaded: 0.75 shows as "0.75".
    EXPECT_EQ(host.callForString(second, effGetParamDisplay), "0.75");

    // A damaged chunk changes nothing.
    std::vector<char> damaged = chunk;
    // A changed first byte and a size one short must both answer 0 and leave the loaded program as
    // it was.
    damaged[0] = 'X';
    EXPECT_EQ(host.call(second, effSetChunk, 0, size, damaged.data()), 0);
    EXPECT_EQ(host.call(second, effSetChunk, 0, size - 1, const_cast<char*>(chunk.data())), 0);
    EXPECT_EQ(host.callForString(second, effGetProgramName), "Crunchy");
    host.call(first, effClose);
    host.call(second, effClose);
}

}  // namespace
