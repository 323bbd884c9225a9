#include "plugin/PluginEditor.h"

#include "editor/Editor.h"
#include "editor/EditorPlace.h"
#include "kit/CFrame.h"
#include "kit/x11/X11Frame.h"
#include "plugin/AGain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

VstInt16 toRectUnit(double pixels)
{
    const auto limit = static_cast<double>(std::numeric_limits<VstInt16>::max());
    return static_cast<VstInt16>(std::clamp(std::ceil(pixels), 0.0, limit));
}

class PassUnderWay
{
public:
    explicit PassUnderWay(bool& flag) : flag_(flag) { flag_ = true; }
    ~PassUnderWay() { flag_ = false; }
    PassUnderWay(const PassUnderWay&) = delete;
    PassUnderWay& operator=(const PassUnderWay&) = delete;

private:
    bool& flag_;
};

}  // namespace

PluginEditor::PluginEditor(AGain* owner) : AEffEditor(owner), editor_(std::make_unique<Editor>(nullptr))
{
    owner->setEditor(this);
    setContentSize(owner->getScaler());
    editor_->setPlatformFactory([this] {
        auto platform = std::make_unique<X11Frame>();
        platform->setHostResizeHandler(
            [this](CCoord width, CCoord height) { return askHostToResize(width, height); });
        return platform;
    });
}

PluginEditor::~PluginEditor()
{
    PluginEditor::close();
}

void PluginEditor::setContentSize(float scale)
{
    editor_->scale = scale;
    editor_->rect.top = 0;
    editor_->rect.left = 0;
    editor_->rect.right = toRectUnit(AGain::kEditorWidth * scale);
    editor_->rect.bottom = toRectUnit(AGain::kEditorHeight * scale);
}

X11Frame* PluginEditor::platformFrame() const
{
    CFrame* frame = editor_->getFrame();
    return frame ? dynamic_cast<X11Frame*>(frame->getPlatformFrame()) : nullptr;
}

bool PluginEditor::getRect(ERect** rect)
{
    if (CFrame* frame = editor_->getFrame()) {
        rect_.right = toRectUnit(frame->getViewSize().getWidth());
        rect_.bottom = toRectUnit(frame->getViewSize().getHeight());
    } else {
        if (displayScale_ <= 0)
            displayScale_ = X11Frame::readDisplayScale({});
        rect_.right = toRectUnit(editor_->rect.right * displayScale_);
        rect_.bottom = toRectUnit(editor_->rect.bottom * displayScale_);
    }
    *rect = &rect_;
    return true;
}

bool PluginEditor::open(void* parent)
{
    if (isOpen())
        close();
    if (!parent)
        return false;
    AEffEditor::open(parent);
    setContentSize(modelScale());
    auto* host = static_cast<AGain*>(effect);
    host->editorShown = host->isDeviceOwner() && editor_->ownsDevices;
    if (editor_->open(parent) && editor_->getFrame())
        return true;
    host->editorShown = false;
    editor_->close();
    AEffEditor::close();
    return false;
}

void PluginEditor::close()
{
    static_cast<AGain*>(effect)->editorShown = false;
    editor_->getReadyToClose();
    editor_->close();
    AEffEditor::close();
}

bool PluginEditor::isOpen() const
{
    return editor_->getFrame() != nullptr;
}

void PluginEditor::idle()
{
    // The pass calls the host, which may idle the window again from inside that call: the pass
    // under way goes on alone.
    if (!isOpen() || inPass_)
        return;
    bool rebuilt = false;
    {
        const PassUnderWay pass(inPass_);
        // The devices' reports that the editor's idle drains after a song handed over from now on
        // wait for the next pass: the answers to a song's push find the window built for its scale.
        const AGain::SongPass song = static_cast<AGain*>(effect)->beginSongPass();
        rebuilt = followModelScale(song.scale, song.recordsOwed);
        editor_->idle();
    }
    // The host may idle the window again while it sizes its own.
    if (CFrame* frame = editor_->getFrame(); rebuilt && frame)
        askHostToResize(frame->getViewSize().getWidth(), frame->getViewSize().getHeight());
    if (X11Frame* platform = platformFrame())
        platform->idle();
}

float PluginEditor::modelScale() const
{
    return static_cast<AGain*>(effect)->getScaler();
}

bool PluginEditor::followModelScale(float scale, int songRecordsOwed)
{
    CFrame* frame = editor_->getFrame();
    // The window is built again only once the user let go of the resize corner, and once an update
    // ended: its reopening asks every device, one of which may be in its bootloader.
    if (scale == editor_->scale || (frame && frame->isInLiveResize()) || fwf.updating)
        return false;
    void* parent = systemWindow;
    EditorPlace place = editor_->takePlace();
    editor_->getReadyToClose();
    editor_->close();
    setContentSize(scale);
    if (!editor_->open(parent) || !editor_->getFrame()) {
        editor_->close();
        AEffEditor::close();
        return false;
    }
    // The devices owe the rebuilt window the record of its own re-sync and those of a song pushed
    // just before, which the window that went never read.
    editor_->restorePlace(place, 1 + songRecordsOwed);
    return true;
}

bool PluginEditor::onKeyDown(VstKeyCode& key)
{
    CFrame* frame = editor_->getFrame();
    if (!frame)
        return false;
    const bool used = frame->onKeyDown(key) == 1;
    if (X11Frame* platform = platformFrame())
        platform->syncKeyboardFocus();
    return used;
}

bool PluginEditor::onKeyUp(VstKeyCode& key)
{
    CFrame* frame = editor_->getFrame();
    return frame && frame->onKeyUp(key) == 1;
}

bool PluginEditor::askHostToResize(double width, double height)
{
    auto* host = static_cast<AGain*>(effect);
    return host->canHostDo("sizeWindow") == 1 &&
           host->sizeWindow(static_cast<VstInt32>(width), static_cast<VstInt32>(height));
}
