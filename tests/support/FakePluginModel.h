#pragma once
// The owning effect's model as a plug-in window sees it: which inputs it drives (none at first, changed
// by the window's "ACTIVATE" and "Deactivate"), and what it was asked.

#include "device/model/PluginLink.h"

#include <string>
#include <vector>

namespace qxtest {

class FakePluginModel : public PluginLink
{
public:
    void setupQX(int, bool, int) override {}
    void getGenQX4FromPreset(int) override {}
    void setParameterAutomated(int, float) override {}
    void handleVST24_stuff() override {}
    bool isInputActive(int input) override { return (mask >> input & 1) != 0; }
    void setInputActive(int device, int input, bool active) override
    {
        calls.push_back("setInputActive " + std::to_string(device) + " " + std::to_string(input) + " " +
                        std::to_string(active));
        mask = active ? mask | 1 << input : mask & ~(1 << input);
    }
    void nudgeSave(float step) override { calls.push_back("nudgeSave " + std::to_string(step)); }
    void setScaler(float scale) override { stored = scale; }
    void refreshGUI() override { calls.emplace_back("refreshGUI"); }
    void resetExpressEditer() override { calls.emplace_back("resetExpressEditer"); }

    int mask = 0;
    float stored = 0;
    std::vector<std::string> calls;
};

}  // namespace qxtest
