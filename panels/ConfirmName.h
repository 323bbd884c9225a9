#pragma once
// The snapshot-name dialog.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class ConfirmName : public QXContractView
{
public:
    ConfirmName(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("ConfirmName", size, owner, controlTag, uiScale)
    {}
    bool isReadyToClose() const { return readyToClose; }
    void setRenameMode(bool rename) { record("setRenameMode", {double(rename)}); }

    bool readyToClose = false;
};
