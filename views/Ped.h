#pragma once
// The live picture of the current input's pedal.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

#include <array>

class Ped : public QXContractView
{
public:
    Ped(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("Ped", size, owner, controlTag, uiScale)
    {}
    void setValue(float a, float b, bool redraw) { record("setValue", {a, b, double(redraw)}); }
    void setPos(float x, float y, bool redraw) { record("setPos", {x, y, double(redraw)}); }
    void setPosition(int part, float v, bool redraw)
    {
        record("setPosition", {double(part), v, double(redraw)});
        if (part >= 0 && part < 3)
            position[static_cast<std::size_t>(part)] = v < 1 ? v : 1;
    }
    void setReadOut(float a, float b, bool show, bool single)
    {
        record("setReadOut", {a, b, double(show), double(single)});
    }
    // A set's latched state (0-2) is forgotten when its mode or toggle changes.
    void clearLatched(int set) { record("clearLatched", {double(set)}); }
    int pedalType = 0;
    // The pose and, when not empty, the texts printed instead of readouts A-C and beside them.
    std::array<float, 3> position{};
    char readoutText[3][20] = {};
    char labelText[3][20] = {};
};
