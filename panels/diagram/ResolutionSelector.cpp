/*
 * Fills the multi-value switch with four states in table order, each one's option value being its
 * index. It starts on Norm, and lets code show a state without going through the listener.
 */
#include "panels/diagram/ResolutionSelector.h"

namespace {

constexpr int kStartState = 1;

struct State
{
    const char* name;
    const char* tip;
};

constexpr State kStatesShown[ResolutionSelector::kStates] = {
    {"Low", "50 values / second"},
    {"Norm", "125 values / second"},
    {"High", "250 values / second"},
    {"Max", "500 values / second"},
};

}  // namespace

ResolutionSelector::ResolutionSelector(const CRect& rect, IControlListener* listener, long controlTag,
                                       float scale, KMTipMan* tips)
    : KMMultiValueSwitch(rect, listener, controlTag, scale, "Max Resolution", tips)
{
    // Each option's value is the state's index, so the table's order sets the order of the states.
    for (int state = 0; state < kStates; ++state)
        addOption(kStatesShown[state].name, kStatesShown[state].tip, static_cast<unsigned char>(state));
    setSelected(kStartState);
    // The value follows the state / 255 rule, so Norm starts at 1 / 255.
    setValue(static_cast<float>(kStartState) / 255);
}

void ResolutionSelector::setResolution(int state)
{
    // Negative states and states of 4 or more leave the shown state unchanged.
    if (state < 0 || state >= kStates)
        return;
    setSelected(state);
}
