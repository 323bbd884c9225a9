#pragma once
// The grid of device test results.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class TestResultView : public QXContractView
{
public:
    TestResultView(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("TestResultView", size, owner, controlTag, uiScale)
    {}
};
