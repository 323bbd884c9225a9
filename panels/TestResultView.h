#pragma once
// The grid of device test results.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "device/protocol/DeviceRecords.h"
#include "views/QXContractView.h"

#include <vector>

class TestResultView : public QXContractView
{
public:
    TestResultView(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("TestResultView", size, owner, controlTag, uiScale)
    {}
    int count() const { return static_cast<int>(results.size()); }
    void addResult(const TestResult& result)
    {
        results.push_back(result);
        record("addResult", {double(results.size())});
    }

private:
    std::vector<TestResult> results;
};
