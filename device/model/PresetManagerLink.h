#pragma once
// What the device layer asks of the snapshot manager page while it is shown: the editor hands it out through
// EditorLink::presetManager, null when the page is closed.

class PresetManagerLink
{
public:
    virtual ~PresetManagerLink() = default;

    // Empties the snapshot list's cached entries and marks it for redraw, so it reads the model folder again.
    virtual void updateList() = 0;

    // The list kind, 0-12: the index of the list's entry in selectedPreset.
    virtual int listKind() const = 0;

    // Shows the text on the manager's notification label (redrawn at once, its fade started at full level);
    // nothing when the manager has no label.
    virtual void showNotification(const char* text) = 0;
};
