#pragma once
// The slide-in settings panel.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class SettingsPanel : public QXContractView
{
public:
    SettingsPanel(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("SettingsPanel", size, owner, controlTag, uiScale)
    {}
    // The 'led' button's state, as the device's option byte holds it.
    void setLEDOn(bool on) { record("setLEDOn", {double(on)}); }
    // Slides the panel into view.
    void slideOut() { record("slideOut"); }
    // Slides the panel out of view.
    void slideIn(bool animate) { record("slideIn", {double(animate)}); }
};
