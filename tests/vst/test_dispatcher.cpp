// The dispatcher: each opcode reaches its method with its arguments and answers its value;
// strings stop at their lengths; everything else answers 0.
#include "vst/AEffEditor.h"
#include "vst/AudioEffectX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Set only by the Dispatcher fixture, from SetUp to TearDown; elsewhere it is null and every note
// is dropped, as in the AudioEffectRecord test, whose effect is built without a fixture.
std::vector<std::string>* journal = nullptr;

void note(const std::string& entry)
{
    if (journal)
        journal->push_back(entry);
}

// Reports each editor call to the journal. getRect hands out a pointer to its own rect_, and
// onKeyDown claims only the key 'a', which is what the cases expect the dispatcher to return for
// each key.
class RecordingEditor : public AEffEditor
{
public:
    using AEffEditor::AEffEditor;
    bool getRect(ERect** rect) override
    {
        note("getRect");
        *rect = &rect_;
        return true;
    }
    bool open(void* parent) override
    {
        note("open");
        // Passes on to the base class so that its own open handling still runs. The cases expect
        // idle to reach the editor only after open, and a second close to reach nothing.
        return AEffEditor::open(parent);
    }
    void close() override
    {
        note("close-editor");
        AEffEditor::close();
    }
    void idle() override { note("idle"); }
    bool onKeyDown(VstKeyCode& key) override
    {
        note("keyDown " + std::to_string(key.character) + " " + std::to_string(key.virt) + " " +
             std::to_string(key.modifier));
        // The dispatcher passes this bool back as the opcode's answer: 1 for 'a' and 0 for space
        // or Return, as in the cases.
        return key.character == 'a';
    }
    bool onKeyUp(VstKeyCode&) override
    {
        note("keyUp");
        return false;
    }

private:
    // The test below reads right back as 300 through the pointer that effEditGetRect fills in.
    ERect rect_{0, 0, 200, 300};
};

// Every method notes its call; names are longer than any host allows.
class RecordingEffect : public AudioEffectX
{
public:
    // The host callback is null, with 2 programs and 3 parameters. The cases expect effSetProgram
    // to reach setProgram for 1 but not for 2 or -1.
    RecordingEffect() : AudioEffectX(nullptr, 2, 3) { setEditor(new RecordingEditor(this)); }
    // This note is how the close test proves that effClose deletes the effect, after close() has
    // run.
    ~RecordingEffect() override { note("destructor"); }

    void open() override { note("open-effect"); }
    void close() override { note("close-effect"); }
    void suspend() override { note("suspend"); }
    void resume() override { note("resume"); }
    void setSampleRate(float rate) override { note("sampleRate " + std::to_string(static_cast<int>(rate))); }
    void setBlockSize(VstInt32 size) override { note("blockSize " + std::to_string(size)); }
    void processReplacing(float**, float**, VstInt32 frames) override
    {
        note("process " + std::to_string(frames));
    }
    void setProgram(VstInt32 program) override { note("setProgram " + std::to_string(program)); }
    // It answers without a note, so the effGetProgram row expects 1 and an empty journal.
    VstInt32 getProgram() override { return 1; }
    void setProgramName(char* name) override { note(std::string("setProgramName ") + name); }
    // Every string getter writes 200 characters, past every host limit. Any length the host sees
    // must therefore come from the dispatcher's cut.
    void getProgramName(char* name) override { fillLong(name); }
    void getParameterLabel(VstInt32, char* text) override { fillLong(text); }
    void getParameterDisplay(VstInt32, char* text) override { fillLong(text); }
    void getParameterName(VstInt32 index, char* text) override
    {
        note("paramName " + std::to_string(index));
        fillLong(text);
    }
    // index 1 selects the preset form and 0 the bank form. The rows expect the 12 bytes of chunk_
    // in both cases.
    VstInt32 getChunk(void** data, bool isPreset) override
    {
        note(isPreset ? "getChunk preset" : "getChunk bank");
        *data = chunk_;
        return sizeof chunk_;
    }
    // The rows expect this to be reached only with a non-null pointer and a non-zero size.
    VstInt32 setChunk(void*, VstInt32 size, bool) override
    {
        note("setChunk " + std::to_string(size));
        return 1;
    }
    VstInt32 processEvents(VstEvents*) override { return 1; }
    // Only parameter 0 can be automated, so effCanBeAutomated answers 1 for index 0 and 0 for
    // index 1.
    bool canParameterBeAutomated(VstInt32 index) override { return index == 0; }
    bool setSpeakerArrangement(void*, void*) override { return true; }
    bool getEffectName(char* name) override
    {
        fillLong(name);
        return true;
    }
    bool getVendorString(char* text) override
    {
        fillLong(text);
        return true;
    }
    bool getProductString(char* text) override
    {
        fillLong(text);
        return true;
    }
    VstInt32 getVendorVersion() override { return 1000; }
    VstInt32 canDo(char* text) override
    {
        note(std::string("canDo ") + text);
        // A known string answers 1 and anything else -1. A null pointer never gets here: the
        // dispatcher answers 0 itself.
        return std::strcmp(text, "receiveVstEvents") == 0 ? 1 : -1;
    }

private:
    static void fillLong(char* text)
    {
        const std::string longText(200, 'n');
        // This writes 200 'n' characters plus the terminator, 201 bytes in all.
        std::strcpy(text, longText.c_str());
    }
    // Zeroed, and 12 bytes long, which is the size that effGetChunk must return.
    char chunk_[12] = {};
};

class Dispatcher : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The journal is installed before the effect exists, and it stays installed through
        // TearDown's effClose. That way the destructor's note still lands in calls.
        journal = &calls;
        effect = new RecordingEffect;
        aeffect = effect->getAeffect();
    }
    void TearDown() override
    {
        // A test that has already closed the effect sets effect to null, so the effect is not
        // dispatched to a second time here.
        if (effect)
            aeffect->dispatcher(aeffect, effClose, 0, 0, nullptr, 0);
        journal = nullptr;
    }
    // Gives every argument a default, so most calls name only the opcode.
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0)
    {
        return aeffect->dispatcher(aeffect, opcode, index, value, ptr, opt);
    }

    std::vector<std::string> calls;
    RecordingEffect* effect = nullptr;
    AEffect* aeffect = nullptr;
};

TEST_F(Dispatcher, EachOpcodeReachesItsMethodAndAnswersItsValue)
{
    char programName[] = "Warm";
    char canDoKnown[] = "receiveVstEvents";
    void* chunk = nullptr;
    ERect* rect = nullptr;
    // Only its address is used: the effEditOpen row needs a non-null parent pointer to answer 1.
    int editorParent = 0;
    int events = 0;
    struct Case
    {
        VstInt32 opcode;
        VstInt32 index;
        VstIntPtr value;
        void* ptr;
        float opt;
        const char* call;  // null: no method
        VstIntPtr result;
    };
    // Each row is one dispatcher call on a cleared journal. The rows run in order and editor state
    // carries over between them: idle does nothing before open and reaches the editor after it,
    // and the second close reaches nothing. Rows with a null pointer (getParamName, getRect,
    // setChunk, canDo), with a size of 0, or with an out-of-range program must answer 0 and call
    // nothing. Key rows put the character in index, the virtual key in value and the modifier in
    // opt, so 'a' becomes "keyDown 97 0 0" and space with opt 1 becomes "keyDown 0 7 1".
    const Case cases[] = {
        {effOpen, 0, 0, nullptr, 0, "open-effect", 0},
        {effSetProgram, 0, 1, nullptr, 0, "setProgram 1", 0},
        {effSetProgram, 0, 2, nullptr, 0, nullptr, 0},  // past the last program
        {effSetProgram, 0, -1, nullptr, 0, nullptr, 0},
        {effGetProgram, 0, 0, nullptr, 0, nullptr, 1},
        {effSetProgramName, 0, 0, programName, 0, "setProgramName Warm", 0},
        {effGetParamName, 2, 0, nullptr, 0, nullptr, 0},  // no buffer: not asked
        {effSetSampleRate, 0, 0, nullptr, 48000, "sampleRate 48000", 0},
        {effSetBlockSize, 0, 128, nullptr, 0, "blockSize 128", 0},
        {effMainsChanged, 0, 1, nullptr, 0, "resume", 0},
        {effMainsChanged, 0, 0, nullptr, 0, "suspend", 0},
        {effEditGetRect, 0, 0, &rect, 0, "getRect", 1},
        {effEditGetRect, 0, 0, nullptr, 0, nullptr, 0},
        {effEditIdle, 0, 0, nullptr, 0, nullptr, 0},  // not open yet
        {effEditOpen, 0, 0, &editorParent, 0, "open", 1},
        {effEditIdle, 0, 0, nullptr, 0, "idle", 0},
        {effEditKeyDown, 'a', 0, nullptr, 0, "keyDown 97 0 0", 1},
        {effEditKeyDown, 0, VKEY_SPACE, nullptr, 1, "keyDown 0 7 1", 0},
        {effEditKeyDown, 0, VKEY_ENTER, nullptr, 0, "keyDown 0 4 0", 0},  // Enter arrives as Return
        {effEditKeyUp, 'a', 0, nullptr, 0, "keyUp", 0},
        {effEditClose, 0, 0, nullptr, 0, "close-editor", 0},
        {effEditClose, 0, 0, nullptr, 0, nullptr, 0},
        {effGetChunk, 1, 0, &chunk, 0, "getChunk preset", 12},
        {effGetChunk, 0, 0, &chunk, 0, "getChunk bank", 12},
        {effSetChunk, 0, 12, programName, 0, "setChunk 12", 1},
        {effSetChunk, 0, 0, programName, 0, nullptr, 0},
        {effSetChunk, 0, 12, nullptr, 0, nullptr, 0},
        {effProcessEvents, 0, 0, &events, 0, nullptr, 1},
        {effCanBeAutomated, 0, 0, nullptr, 0, nullptr, 1},
        {effCanBeAutomated, 1, 0, nullptr, 0, nullptr, 0},
        {effSetSpeakerArrangement, 0, 0, nullptr, 0, nullptr, 1},
        {effGetVendorVersion, 0, 0, nullptr, 0, nullptr, 1000},
        {effCanDo, 0, 0, canDoKnown, 0, "canDo receiveVstEvents", 1},
        {effCanDo, 0, 0, nullptr, 0, nullptr, 0},
        {effGetVstVersion, 0, 0, nullptr, 0, nullptr, 2400},
        {effGetPlugCategory, 0, 0, nullptr, 0, nullptr, 0},
        {effGetTailSize, 0, 0, nullptr, 0, nullptr, 0},
        {effIdle, 0, 0, nullptr, 0, nullptr, 0},
        {effStartProcess, 0, 0, nullptr, 0, nullptr, 0},
        {effStopProcess, 0, 0, nullptr, 0, nullptr, 0},
        {effSetEditKnobMode, 0, 2, nullptr, 0, nullptr, 0},
        {effBeginLoadBank, 0, 0, nullptr, 0, nullptr, 0},
        {effBeginLoadProgram, 0, 0, nullptr, 0, nullptr, 0},
        {effSetProcessPrecision, 0, 1, nullptr, 0, nullptr, 0},
        {effGetNumMidiInputChannels, 0, 0, nullptr, 0, nullptr, 0},
        {effGetNumMidiOutputChannels, 0, 0, nullptr, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_EQ(dispatch(c.opcode, c.index, c.value, c.ptr, c.opt), c.result) << "opcode " << c.opcode;
        if (c.call)
            EXPECT_EQ(calls, std::vector<std::string>{c.call}) << "opcode " << c.opcode;
        else
            EXPECT_TRUE(calls.empty()) << "opcode " << c.opcode << " called " << calls.front();
    }
    // Filled in by the first getRect row, which points at RecordingEditor::rect_.
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 300);
    // Set by the getChunk rows to the effect's chunk_.
    EXPECT_NE(chunk, nullptr);
}

// Each limit counts characters without the terminator. For effGetProgramName (24), the test
// expects 24 'n' characters, a terminator at [24] and '#' still at [25].
TEST_F(Dispatcher, StringsNeverRunPastTheirLengths)
{
    const struct
    {
        VstInt32 opcode;
        std::size_t length;
    } strings[] = {{effGetProgramName, 24},  {effGetParamLabel, 8},  {effGetParamDisplay, 8},
                   {effGetParamName, 8},     {effGetEffectName, 32}, {effGetVendorString, 64},
                   {effGetProductString, 64}};
    for (const auto& s : strings) {
        char buffer[300];
        // Filling the buffer with '#' makes every byte the dispatcher writes visible, including
        // any written past the terminator.
        std::memset(buffer, '#', sizeof buffer);
        dispatch(s.opcode, 0, 0, buffer);
        EXPECT_EQ(std::strlen(buffer), s.length) << "opcode " << s.opcode;
        EXPECT_EQ(buffer[s.length + 1], '#') << "opcode " << s.opcode;
    }

    // A program name longer than a host may send is cut at its length.
    const std::string longName(100, 'p');
    calls.clear();
    // 100 characters go in, and setProgramName must see only the first 24.
    dispatch(effSetProgramName, 0, 0, const_cast<char*>(longName.c_str()));
    EXPECT_EQ(calls, std::vector<std::string>{"setProgramName " + std::string(24, 'p')});
}

TEST_F(Dispatcher, UnknownOpcodesAnswerZeroAndCallNothing)
{
    // A pointer is passed so that an opcode reading through ptr would find text, yet none may call
    // anything.
    char text[64] = "anything";
    // The list also includes large, negative and extreme values: each must be recognised as
    // unknown rather than used as an index.
    for (VstInt32 opcode : {9,  16, 17, 18, 20, 21, 22, 28, 30,   31, 32,      36,        37,
                            41, 43, 46, 54, 55, 57, 80, 81, 1000, -1, -100000, INT32_MAX, INT32_MIN}) {
        calls.clear();
        EXPECT_EQ(dispatch(opcode, 7, 7, text, 7.0f), 0) << "opcode " << opcode;
        EXPECT_TRUE(calls.empty()) << "opcode " << opcode;
    }
}

TEST_F(Dispatcher, CloseRunsBeforeTheDestructorAndProcessSkipsEmptyBlocks)
{
    float left[4] = {};
    float* buffers[] = {left, left};
    // Of these four calls, only one note may appear: the empty block and the null inputs call
    // nothing, and process adds nothing to processReplacing's single note.
    aeffect->processReplacing(aeffect, buffers, buffers, 0);
    aeffect->processReplacing(aeffect, nullptr, buffers, 4);
    aeffect->processReplacing(aeffect, buffers, buffers, 4);
    aeffect->process(aeffect, buffers, buffers, 4);
    EXPECT_EQ(calls, std::vector<std::string>{"process 4"});

    calls.clear();
    // effClose answers 1 and deletes the effect, which notes "close-effect" and then "destructor".
    EXPECT_EQ(dispatch(effClose), 1);
    // The effect is gone, so TearDown must not dispatch to it again.
    effect = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"close-effect", "destructor"}));
}

TEST(AudioEffectRecord, CarriesMagicFlagsAndCallbacks)
{
    // Built directly on the stack with no journal installed. Nothing is noted, and the destructor
    // runs at the end of the scope without effClose.
    RecordingEffect effect;
    AEffect* record = effect.getAeffect();
    EXPECT_EQ(record->magic, 0x56737450);
    EXPECT_EQ(record->object, &effect);
    // setEditor in the constructor has already set the editor flag.
    EXPECT_EQ(record->flags, effFlagsHasEditor);
    effect.canProcessReplacing();
    effect.programsAreChunks();
    EXPECT_EQ(record->flags, 49);
    effect.programsAreChunks(false);
    // Going from 49 to 17 shows that programsAreChunks(false) clears only the bit worth 32, which
    // programsAreChunks() had set.
    EXPECT_EQ(record->flags, 17);
    EXPECT_EQ(record->ioRatio, 1.0f);
    EXPECT_EQ(vstFourCC("KMQX"), 0x4B4D5158);
    EXPECT_EQ(AudioEffect::fromAeffect(nullptr), nullptr);
    AEffect stranger{};
    // A zeroed record with no matching magic or object is rejected just as null is.
    EXPECT_EQ(AudioEffect::fromAeffect(&stranger), nullptr);
    // The dispatcher finds its effect through the record it is handed. Given a foreign record, it
    // answers 0 and does not fall back on effect.
    EXPECT_EQ(record->dispatcher(&stranger, effGetVstVersion, 0, 0, nullptr, 0), 0);
}

}  // namespace
