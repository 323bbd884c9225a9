// A small plug-in on our VST layer for the test host: stereo pass-through with one parameter, a
// program chunk, and an editor of a few kit views (see TestPluginLayout.h).
#include "kit/CFrame.h"
#include "kit/CTextEdit.h"
#include "kit/CTextLabel.h"
#include "tests/vst/TestPluginLayout.h"
#include "vst/AEffGUIEditor.h"
#include "vst/AudioEffectX.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace testplugin;

// Tags start at 1; valueChanged switches on them to tell the three controls apart.
enum Tag : int32 { kLevelTag = 1, kRenameTag, kNameTag };

// Chunk: "QXTP", the level as 4 little-endian float bytes, the name's length, the name.
constexpr std::array<char, 4> kChunkMagic = {'Q', 'X', 'T', 'P'};
// 4 magic bytes + 4 level bytes + 1 length byte = 9, so the length sits at index 8 and a chunk for
// the name "abc" is exactly 12 bytes.
constexpr std::size_t kChunkHead = kChunkMagic.size() + 4 + 1;

class PassThrough;

// A click only notifies the listener; the button never changes its own value, and the editor sets
// it afterwards.
class PadButton : public CControl
{
public:
    PadButton(const CRect& size, IControlListener* listener, int32 tag, const char* caption)
        : CControl(size, listener, tag), caption_(caption)
    {}
    void draw(CDrawContext* context) override
    {
        // Orange when the value is above 0.5, blue otherwise.
        context->setFillColor(value > 0.5f ? CColor(0xe0, 0x90, 0x30, 255) : CColor(0x30, 0x50, 0xa0, 255));
        context->drawRect(getViewSize(), kDrawFilled);
        context->setFont(kNormalFont);
        context->setFontColor(kWhiteCColor);
        context->drawString(caption_, getViewSize(), kCenterText);
        setDirty(false);
    }
    CMouseEventResult onMouseDown(CPoint&, const CButtonState& buttons) override
    {
        if (!(buttons & kLButton))
            return kMouseEventNotHandled;
        valueChanged();
        // One left press is a complete click; no move or release events are asked for.
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

private:
    const char* caption_;
};

class TestEditor : public AEffGUIEditor, public IControlListener
{
public:
    explicit TestEditor(PassThrough* owner);
    bool open(void* parent) override;
    void close() override;
    void idle() override;
    bool onKeyDown(VstKeyCode& key) override;
    void valueChanged(CControl* control) override;

private:
    PassThrough& plugin();
    PadButton* level_ = nullptr;
    CTextEdit* name_ = nullptr;
    CTextLabel* counter_ = nullptr;
    unsigned ticks_ = 0;
};

class PassThrough : public AudioEffectX
{
public:
    // One program and one parameter are passed to AudioEffectX.
    explicit PassThrough(audioMasterCallback master) : AudioEffectX(master, 1, 1)
    {
        setNumInputs(2);
        setNumOutputs(2);
        setUniqueID(kUniqueId);
        canProcessReplacing();
        programsAreChunks();
        new TestEditor(this);
    }

    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override
    {
        for (int channel = 0; channel < 2; ++channel) {
            // Buffers the host passes in place are left alone; memmove also copies correctly if
            // input and output overlap.
            if (inputs[channel] != outputs[channel])
                std::memmove(outputs[channel], inputs[channel],
                             sizeof(float) * static_cast<std::size_t>(frames));
        }
    }
    void setParameter(VstInt32 index, float value) override
    {
        // Indices other than 0 are ignored, and values outside 0..1 are clamped, so 1.5 is stored
        // as 1.
        if (index == 0)
            level_.store(std::clamp(value, 0.0f, 1.0f));
    }
    float getParameter(VstInt32 index) override { return index == 0 ? level_.load() : 0.0f; }
    void getParameterName(VstInt32, char* text) override { std::strcpy(text, "Level"); }
    void getParameterLabel(VstInt32, char* text) override { std::strcpy(text, "x"); }
    void getParameterDisplay(VstInt32, char* text) override
    {
        // The level is rounded to hundredths and printed with two decimals: 0.456 gives 46, shown
        // as "0.46", and 1.0 gives "1.00".
        const int hundredths = static_cast<int>(level_.load() * 100.0f + 0.5f);
        const std::string shown = std::to_string(hundredths / 100) + "." +
                                  std::to_string(hundredths / 10 % 10) + std::to_string(hundredths % 10);
        std::strcpy(text, shown.c_str());
    }
    void setProgramName(char* name) override
    {
        // Every read or write of `name_` and `chunk_` takes `mutex_`; the level is atomic and
        // needs no lock.
        const std::lock_guard<std::mutex> lock(mutex_);
        name_ = name;
    }
    void getProgramName(char* name) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::strcpy(name, name_.c_str());
    }
    std::string programName()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return name_;
    }

    VstInt32 getChunk(void** data, bool) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // `chunk_` is rebuilt on each call and kept as a member, so the pointer handed back stays
        // valid until the next getChunk.
        chunk_.assign(kChunkMagic.begin(), kChunkMagic.end());
        const float level = level_.load();
        unsigned char bytes[4];
        std::memcpy(bytes, &level, 4);
        chunk_.insert(chunk_.end(), bytes, bytes + 4);
        // The name's length is stored in a single byte, after the level bytes copied with memcpy.
        chunk_.push_back(static_cast<char>(name_.size()));
        chunk_.insert(chunk_.end(), name_.begin(), name_.end());
        *data = chunk_.data();
        return static_cast<VstInt32>(chunk_.size());
    }
    VstInt32 setChunk(void* data, VstInt32 size, bool) override
    {
        const auto* bytes = static_cast<const char*>(data);
        const auto length = static_cast<std::size_t>(size);
        // A chunk is rejected (0) if it is shorter than the header or has the wrong magic. It is
        // also rejected if its name is longer than kVstMaxProgNameLen or its size is not exactly
        // header plus name, so a 13-byte chunk declaring "abc" fails.
        if (length < kChunkHead || !std::equal(kChunkMagic.begin(), kChunkMagic.end(), bytes))
            return 0;
        const auto nameLength = static_cast<unsigned char>(bytes[kChunkHead - 1]);
        if (nameLength > kVstMaxProgNameLen || length != kChunkHead + nameLength)
            return 0;
        float level = 0;
        std::memcpy(&level, bytes + kChunkMagic.size(), 4);
        // The level goes through setParameter, so a stored value outside 0..1 is clamped on load;
        // the name is replaced only after the level.
        setParameter(0, level);
        const std::lock_guard<std::mutex> lock(mutex_);
        name_.assign(bytes + kChunkHead, nameLength);
        return 1;
    }

    bool getEffectName(char* name) override
    {
        std::strcpy(name, "QX Pass-Through");
        return true;
    }
    bool getVendorString(char* text) override
    {
        std::strcpy(text, "Quexo tests");
        return true;
    }
    bool getProductString(char* text) override
    {
        std::strcpy(text, "Pass-Through");
        return true;
    }
    VstInt32 getVendorVersion() override { return 1000; }
    // Only "plugAsChannelInsert" is answered 1; every other capability gets -1.
    VstInt32 canDo(char* text) override { return std::strcmp(text, "plugAsChannelInsert") == 0 ? 1 : -1; }

private:
    std::atomic<float> level_{0.0f};
    std::mutex mutex_;
    std::string name_ = kDefaultName;
    std::vector<char> chunk_;
};

TestEditor::TestEditor(PassThrough* owner) : AEffGUIEditor(owner)
{
    setEditorSize(kWidth, kHeight);
}

PassThrough& TestEditor::plugin()
{
    // `effect` is the instance the editor was constructed with, always a PassThrough here.
    return *static_cast<PassThrough*>(effect);
}

bool TestEditor::open(void* parent)
{
    AEffGUIEditor::open(parent);
    // Each open builds a new frame whose controls start from the plug-in's current level and
    // program name.
    auto* newFrame = new CFrame(CRect(0, 0, kWidth, kHeight));
    newFrame->setBackgroundColor(CColor(0x20, 0x20, 0x28, 255));
    level_ = new PadButton(kLevelButton, this, kLevelTag, "Level");
    level_->setValue(plugin().getParameter(0));
    newFrame->addView(level_);
    newFrame->addView(new PadButton(kRenameButton, this, kRenameTag, "Rename"));
    name_ = new CTextEdit(kNameField, this, kNameTag, plugin().programName().c_str());
    newFrame->addView(name_);
    counter_ = new CTextLabel(kCounter, "0");
    newFrame->addView(counter_);
    return openFrame(newFrame);
}

void TestEditor::close()
{
    AEffGUIEditor::close();
    // Clearing the view pointers lets idle() skip the counter while the editor is closed.
    level_ = nullptr;
    name_ = nullptr;
    counter_ = nullptr;
}

void TestEditor::idle()
{
    // `ticks_` is never reset, so the counter keeps counting across close and reopen.
    if (counter_)
        counter_->setText(std::to_string(++ticks_).c_str());
    AEffGUIEditor::idle();
}

bool TestEditor::onKeyDown(VstKeyCode& key)
{
    // Only character-less keys reach F5 and F6 while a frame is open; everything else goes to the
    // base class.
    if (!frame || key.character != 0)
        return AEffGUIEditor::onKeyDown(key);
    if (key.virt == VKEY_F5) {
        const CRect size = frame->getViewSize();
        // The step is multiplied by the frame's zoom, so at zoom 2 each side grows by twice
        // kGrowStep.
        const double step = kGrowStep * frame->getZoom();
        frame->setSize(size.getWidth() + step, size.getHeight() + step);
        return true;
    }
    if (key.virt == VKEY_F6) {
        // The program name is written to the clipboard and read straight back; the text that is
        // read back is not used.
        frame->setClipboardText(plugin().programName());
        frame->getClipboardText();
        return true;
    }
    return AEffGUIEditor::onKeyDown(key);
}

void TestEditor::valueChanged(CControl* control)
{
    switch (control->getTag()) {
    case kLevelTag:
        // Toggles the level between 0 and 1, telling the host through setParameterAutomated, then
        // shows the new value on the button.
        plugin().setParameterAutomated(0, plugin().getParameter(0) > 0.5f ? 0.0f : 1.0f);
        level_->setValue(plugin().getParameter(0));
        break;
    case kRenameTag:
        name_->takeFocus();
        break;
    case kNameTag: {
        std::string text = name_->getText();
        // The edited name is cut to kVstMaxProgNameLen before it is stored, and the host is told
        // to refresh its display.
        text.resize(std::min<std::size_t>(text.size(), kVstMaxProgNameLen));
        plugin().setProgramName(text.data());
        plugin().updateDisplay();
        break;
    }
    default:
        break;
    }
}

}  // namespace

// The factory the VST layer calls to create each new instance, which it then returns to the host.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new PassThrough(audioMaster);
}
