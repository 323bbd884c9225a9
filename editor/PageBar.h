#pragma once
// The page bar at the left of the window.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.
// Its buttons are addressed by their control tags ('edtr', 'adv', 'trns', 'vprs', 'aSel', 'OPT',
// 'man', 'fw').

#include "kit/ControlTag.h"
#include "views/QXContractView.h"

#include <map>

class PageBar : public QXContractView
{
public:
    PageBar(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("PageBar", size, owner, controlTag, uiScale)
    {}
    void setButtonValue(int32 buttonTag, float v)
    {
        record("setButtonValue", {double(buttonTag), v});
        values[buttonTag] = v;
    }
    float getButtonValue(int32 buttonTag) const
    {
        const auto it = values.find(buttonTag);
        return it == values.end() ? (buttonTag == makeTag("edtr") ? 1.0f : 0.0f) : it->second;
    }
    void setButtonEnabled(int32 buttonTag, bool on)
    {
        record("setButtonEnabled", {double(buttonTag), double(on)});
        disabled[buttonTag] = !on;
    }
    bool isButtonEnabled(int32 buttonTag) const
    {
        const auto it = disabled.find(buttonTag);
        return it == disabled.end() || !it->second;
    }
    // The firmware icon's sticker and tooltip title ("Firmware Update Available" or "Update
    // Firmware"), redrawn only when the flag changes.
    void setUpdateAvailable(bool available)
    {
        record("setUpdateAvailable", {double(available)});
        updateAvailable = available;
    }
    bool isUpdateAvailable() const { return updateAvailable; }
    // Whether the firmware icon's last press held Shift and Control (firmware recovery).
    bool isRecoveryClick() const { return false; }
    // The Transformer button flashes orange for transformer activity.
    void flashTransformer() { record("flashTransformer"); }

private:
    std::map<int32, float> values;
    std::map<int32, bool> disabled;
    bool updateAvailable = false;
};
