#pragma once
// The snapshot list of the snapshot manager (tag 'prsm').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

#include <string>

class PresetList : public QXContractView
{
public:
    PresetList(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("PresetList", size, owner, controlTag, uiScale)
    {}
    // The selected entry's file name; empty when no valid row is selected.
    const std::string& getCurrentFilename() const { return currentFilename; }

    std::string currentFilename;
};
