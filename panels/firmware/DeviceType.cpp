/*
 * Splits the view into kRows rows of equal height, and uses each row's index as a device type for
 * deviceProps. rowAt maps a point to its row. onMouseDown turns that row into a HID usage and
 * stores it in selectedUsage. drawImage names each row and draws in white every row whose usage
 * equals selectedUsage.
 */
#include "panels/firmware/DeviceType.h"

#include "device/model/QX_Device_Properties.h"
#include "kit/CDrawContext.h"

#include <cmath>

namespace {
constexpr CColor kChosen{255, 255, 255, 255};
constexpr CColor kOther{127, 127, 127, 255};
}  // namespace

DeviceType::DeviceType(const CRect& rect, IControlListener* owner, long controlTag, float scale)
    : KMControl(rect, owner, controlTag, scale)
{
    setFontName("Arial");
    fontSize = 11;
    scaleSource = &effectiveScale;
}

CRect DeviceType::rowRect(int row) const
{
    const CRect r = getViewSize();
    const double h = r.getHeight() / kRows;
    return CRect(r.left, r.top + row * h, r.right, r.top + (row + 1) * h);
}

int DeviceType::rowAt(const CPoint& where) const
{
    const CRect r = getViewSize();
    if (!r.pointInside(where))
        return -1;
    // For example, with a view 130 high, a point 45 below its top lies in row floor(45 / 10) = 4.
    // The range check keeps a point on the boundary from giving row 13.
    const int row = static_cast<int>(std::floor((where.y - r.top) / (r.getHeight() / kRows)));
    return row >= 0 && row < kRows ? row : -1;
}

CMouseEventResult DeviceType::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const int row = rowAt(where);
    // Misses and other buttons are still reported as handled, so the click goes no further.
    if (row < 0 || !buttons.isLeftButton())
        return kMouseEventHandled;
    selectedUsage = deviceProps.getUsageFromType(row);
    invalid();
    // The listener is told without setValue, so it has to read selectedUsage.
    valueChanged();
    return kMouseEventHandled;
}

float DeviceType::drawImage(CDrawContext* context)
{
    KMFontExt::setupFont();
    context->setFont(getFont());
    for (int row = 0; row < kRows; ++row) {
        // The size argument keeps each name within this 16-byte buffer.
        char name[16] = "";
        deviceProps.getDeviceName(name, row, sizeof name);
        const bool chosen = deviceProps.getUsageFromType(row) == selectedUsage;
        context->setFontColor(chosen ? kChosen : kOther);
        context->drawString(name, rowRect(row), kCenterText, true);
    }
    return 0;
}
