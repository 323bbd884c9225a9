#pragma once
// The snapshot-name dialog.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

#include <string>

class ConfirmName : public QXContractView
{
public:
    ConfirmName(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("ConfirmName", size, owner, controlTag, uiScale)
    {}
    enum Mode { Save, Rename };
    bool isReadyToClose() const { return readyToClose; }
    void setRenameMode(bool rename) { record("setRenameMode", {double(rename)}); }
    // Told that the typed name cannot become a snapshot file.
    void showInvalidName() { record("showInvalidName"); }
    // The name field stops reporting when it loses the focus.
    void stopFocusReports() { record("stopFocusReports"); }

    bool readyToClose = false;
    Mode mode = Save;
    std::string name;  // as typed
};
