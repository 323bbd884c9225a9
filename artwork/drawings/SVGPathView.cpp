#include "artwork/drawings/SVGPathView.h"

namespace {

// Pedal pictures and pedal-kind tiles first, then the icons with the keyboard, the lettering, the
// mode sheet and the transpose card, then the polarity icons, the device pictures, the wiring and
// the no-hub notice, and the rest of the icons.
constexpr std::array<int, SVGPathView::kMembers> kBuildOrder = {
    7,  8,  3,  4,  0,  1,  2,  5,  6,  13, 14, 15, 16, 21, 22, 10, 9,  11, 12, 17, 18,
    19, 20, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 43, 45, 46,
    47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 23, 24, 25, 59, 60, 61, 63, 64, 65,
    66, 67, 62, 69, 70, 71, 72, 73, 78, 79, 80, 81, 82, 44, 42, 68, 74, 75, 76, 77, 83,
};

}  // namespace

SVGPathView::SVGPathView(const CRect& size, float scale) : KMView(size, scale)
{
    std::apply([this](auto&... drawing) { byIndex_ = {&drawing...}; }, members());
}

std::span<const int, SVGPathView::kMembers> SVGPathView::buildOrder()
{
    return kBuildOrder;
}

float SVGPathView::drawImage(CDrawContext* context)
{
    if (finished_)
        return 0;
    if (render(context, true) || render(context, false))
        return 0;
    finished_ = true;
    return 0;
}

bool SVGPathView::render(CDrawContext* context, bool priority)
{
    setDirty(true);
    for (int index : kBuildOrder) {
        if (member(index).handleRender(context, priority))
            return true;
    }
    setDirty(false);
    return false;
}
