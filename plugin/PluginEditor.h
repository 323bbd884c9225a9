#pragma once
// The plug-in's editor binding: the device editor (Editor) shown in a child of the host's window.
//
// The editor opens at 500 × 300 points times the model's scale, times the display's scale in
// pixels. A chunk that changes the scale may arrive on any of the host's threads: it only changes
// the model, and the next idle on the host's GUI thread builds the editor again at the new size
// and asks the host for the room (audioMasterSizeWindow). Keys the editor does not use go back to the
// host. The editor keeps its size: the host's window follows it, never the other way round; built
// again at another scale, it shows the user's place as it was (Editor::takePlace).

#include "vst/AEffEditor.h"

#include <memory>

class AGain;
class Editor;
class X11Frame;

class PluginEditor : public AEffEditor
{
public:
    // Becomes the effect's editor.
    explicit PluginEditor(AGain* owner);
    ~PluginEditor() override;

    bool getRect(ERect** rect) override;
    bool open(void* parent) override;
    void close() override;
    bool isOpen() const override;
    void idle() override;
    bool onKeyDown(VstKeyCode& key) override;
    bool onKeyUp(VstKeyCode& key) override;

    Editor& editor() const { return *editor_; }

private:
    X11Frame* platformFrame() const;
    // Content size in points at `scale`.
    void setContentSize(float scale);
    float modelScale() const;
    // Builds the window again at `scale` when the model's changed: true then. `songRecordsOwed`:
    // the records the songs pushed since the last pass owe the window, read with the scale.
    bool followModelScale(float scale, int songRecordsOwed);
    bool askHostToResize(double width, double height);

    std::unique_ptr<Editor> editor_;
    // While an idle pass runs (a host's call back into the window during it finds it so).
    bool inPass_ = false;
    double displayScale_ = 0;
    ERect rect_{};
};
