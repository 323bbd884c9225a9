#pragma once
// The firmware-update page.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class FirmwareUpdater : public QXContractView
{
public:
    FirmwareUpdater(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("FirmwareUpdater", size, owner, controlTag, uiScale)
    {}
    void setState(int state) { record("setState", {double(state)}); }
    void setMainMessage(int message) { record("setMainMessage", {double(message)}); }
    void updatePercent(int percent) { record("updatePercent", {double(percent)}); }
    void autoUpdate(int issue) { record("autoUpdate", {double(issue)}); }
};
