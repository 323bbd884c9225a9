#pragma once
// The results of the device's factory test, shown over the window as a 6 × 6 grid of cells, one
// per test in the order the device reports them (report 0x9A, decoded by the device link).
//
// A cell draws only when its test is present: grey when not evaluated, red when it failed, green
// when it passed, with the test's name, "Val:" (one sample) or "Avg:", the condition with its
// threshold, and the smallest and largest sample with their range. Up to 40 results are kept;
// the 37th to 40th are never shown and a 41st is dropped. A click anywhere asks the editor to
// close the view (qxuf.testResultRequest = -1).

#include "device/protocol/DeviceRecords.h"
#include "widgets/KMControl.h"
#include "widgets/KMMixins.h"

#include <array>

class TestResultView : public KMControl, public KMFontExt
{
public:
    static constexpr int kSlots = 40;
    static constexpr int kGrid = 6;

    TestResultView(const CRect& size, IControlListener* listener, long tag, float scale);

    int count() const { return received; }
    // Stores the result in the next slot; nothing once 40 are stored.
    void addResult(const TestResult& result);
    const TestResult& slot(int i) const { return slots[static_cast<std::size_t>(i)]; }
    // The cell record `i` (0-35) is drawn in, in the view's coordinates.
    CRect cellRect(int i) const;
    // The fill of a present record's cell; transparent when it is not drawn.
    static CColor cellColour(const TestResult& result);

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void drawView(CDrawContext* context, CRect rect) override;
    void setupFont() override { KMFontExt::setupFont(); }

private:
    void drawResult(CDrawContext* context, const TestResult& result, CRect cell);

    std::array<TestResult, kSlots> slots;
    int received = 0;
};
