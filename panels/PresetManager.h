#pragma once
// The snapshot manager page.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "panels/PresetList.h"
#include "views/QXContractView.h"

class PresetManager : public QXContractView
{
public:
    PresetManager(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("PresetManager", size, owner, controlTag, uiScale)
    {}
    void updateList() { record("updateList"); }
    void setSaveEnabled(bool on) { record("setSaveEnabled", {double(on)}); }
    PresetList* getList() const { return list; }

    PresetList* list = nullptr;  // a child of the page
};
