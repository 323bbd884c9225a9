#pragma once
// The firmware-update page.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

#include <string>

class SVGPathView;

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
    void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }
    // The device's issue code the page opened for (-1: none), which an automatic update follows.
    void setAutoUpdateIssue(int issue)
    {
        record("setAutoUpdateIssue", {double(issue)});
        autoUpdateIssue = issue;
    }
    SVGPathView* artwork = nullptr;
    int autoUpdateIssue = -1;
    void setUpdateEnabled(bool on) { record("setUpdateEnabled", {double(on)}); }
    void setFactoryResetText(const char* text)
    {
        record("setFactoryResetText");
        factoryResetText = text;
    }

    std::string factoryResetText = "FACTORY RESET";
    bool keyboardOff = false;  // "Disable Keyboard interface."
    int chosenColour = -1;
    int chosenUsage = 0;  // 0: the device's own
};
