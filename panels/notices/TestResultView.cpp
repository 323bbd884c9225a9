/*
 * Keeps incoming factory-test results in a fixed array, filled in arrival order, and paints them
 * on black. drawView walks the grid, places each cell with cellRect and hands the matching slot to
 * drawResult. Unused slots carry a set minimum and no Present flag, so cellColour returns
 * transparent and drawResult skips them. addResult marks the view dirty after each stored result
 * so it is redrawn.
 */
#include "panels/notices/TestResultView.h"

#include "device/model/SharedState.h"
#include "kit/CDrawContext.h"

#include <cstdio>

namespace {

constexpr std::uint16_t kEmptyMinimum = 65000;
constexpr double kFontSize = 7;
constexpr int kLines = 4;

TestResult emptySlot()
{
    TestResult r;
    r.minimum = kEmptyMinimum;
    return r;
}

}  // namespace

TestResultView::TestResultView(const CRect& size, IControlListener* owner, long controlTag, float scale)
    : KMControl(size, owner, controlTag, scale)
{
    // Every slot starts empty, so cells past count() draw nothing.
    slots.fill(emptySlot());
    setFontName("Arial");
    fontSize = kFontSize;
    scaleSource = &effectiveScale;
}

void TestResultView::addResult(const TestResult& result)
{
    // Once all slots are taken, further results are ignored and the view is not marked dirty.
    if (received >= kSlots)
        return;
    // The post-increment stores at the old count, then counts the result.
    slots[static_cast<std::size_t>(received++)] = result;
    setDirty(true);
}

CRect TestResultView::cellRect(int i) const
{
    const double s = effectiveScale;
    // The grid area and each cell are both inset by the effective scale in pixels, leaving a
    // margin around the grid and gaps between cells.
    const CRect area = getSmallerPx(CRect(0, 0, getWidth(), getHeight()), s, s, kAnchorCentre);
    const double w = area.getWidth() / kGrid;
    const double h = area.getHeight() / kGrid;
    // Row-major order: with a 6-wide grid, index 7 is row 1, column 1, and index 35 is the last
    // cell.
    const int row = i / kGrid;
    const int column = i % kGrid;
    const CRect cell(area.left + column * w, area.top + row * h, area.left + (column + 1) * w,
                     area.top + (row + 1) * h);
    return getSmallerPx(cell, s, s, kAnchorCentre);
}

CColor TestResultView::cellColour(const TestResult& r)
{
    // Present is checked before Evaluated, and Evaluated before Failed, so the Failed flag only
    // matters for an evaluated test.
    if (!(r.flags & TestResult::Present))
        return kTransparentCColor;
    if (!(r.flags & TestResult::Evaluated))
        return alpha(kGreyCColor, 0.5);
    return alpha(r.flags & TestResult::Failed ? kRedCColor : kGreenCColor, 0.5);
}

CMouseEventResult TestResultView::onMouseDown(CPoint&, const CButtonState&)
{
    qxuf.testResultRequest = QX_ShowRequestHide;
    // The click needs no follow-up move or release events.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void TestResultView::drawView(CDrawContext* context, CRect rect)
{
    context->setFillColor(kBlackCColor);
    context->drawRect(rect, kDrawFilled);
    if (getFont())
        context->setFont(getFont());
    for (int i = 0; i < kGrid * kGrid; ++i) {
        CRect cell = cellRect(i);
        // cellRect is in view-local coordinates; offsetting by the drawn rect's corner moves it to
        // where the view is being drawn.
        cell.offset(rect.left, rect.top);
        drawResult(context, slot(i), cell);
    }
}

void TestResultView::drawResult(CDrawContext* context, const TestResult& r, CRect cell)
{
    const CColor fill = cellColour(r);
    if (fill == kTransparentCColor)
        return;
    context->setFillColor(fill);
    context->drawRect(cell, kDrawFilled);

    const double lineH = cell.getHeight() / kLines;
    const auto line = [&](int n) {
        return CRect(cell.left, cell.top + n * lineH, cell.right, cell.top + (n + 1) * lineH);
    };
    const bool failed = (r.flags & TestResult::Evaluated) && (r.flags & TestResult::Failed);
    const int decimals = r.decimals;
    const int samples = r.samples;

    context->drawRect(line(0), kDrawFilled);
    // One byte longer than the name field and zero-filled, so the copied name stays terminated
    // even when it fills the field.
    char name[sizeof r.name + 1] = {};
    const std::string_view text = r.nameText();
    text.copy(name, sizeof r.name);
    // White text on a failed cell, black on the others.
    context->setFontColor(failed ? kWhiteCColor : kBlackCColor);
    context->drawString(name, line(0), kCenterText);

    context->setFontColor(kWhiteCColor);
    // One sample shows the single measured value; otherwise the average, with the record's number
    // of decimals.
    if (samples == 1)
        drawInt(context, r.measuredValue(), line(1), "Val:");
    else
        drawFloat(context, static_cast<float>(r.average), line(1), "Avg:", decimals);
    // A compare of 0 shows ">", and any other value shows "<".
    drawFloat(context, static_cast<float>(r.threshold), line(2), r.compare == 0 ? "Cond: >" : "Cond: <",
              decimals);

    const CRect last = line(3);
    const double third = last.getWidth() / 3;
    // Min and max are drawn in a grey tint when there are two or more samples, and in white
    // otherwise.
    context->setFontColor(samples >= 2 ? cb(kGreyCColor, kWhiteCColor, 0.3) : kWhiteCColor);
    drawInt(context, r.minimum, CRect(last.left, last.top, last.left + third, last.bottom), nullptr);
    drawInt(context, r.maximum, CRect(last.right - third, last.top, last.right, last.bottom), nullptr);
    context->setFontColor(kWhiteCColor);
    // The range is taken in int, so a maximum of 120 and a minimum of 100 give 20; if the maximum
    // is below the minimum it goes negative instead of wrapping.
    drawInt(context, int(r.maximum) - int(r.minimum), last, "RNG:");
}
