#include "panels/diagram/QX_DeviceRoutingView.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "views/QXColors.h"

namespace {

constexpr std::array<QX_DeviceRoutingView::Layout, 5> kLayouts{{
    {10, 4, 138, 36, {0.2156, 0.4187, 0.6222, 0.8233}, {1.235, 1.5524, 1.7835}, 1, 1},
    {8, 4, 138, 36, {0.2156, 0.4187, 0.6222, 0.8233}, {1.2442, 1.5024, 1.7835}, 1, 1},
    {2, 3, 138, 45, {0.2345, 0.5056, 0.7752, 0}, {1.2686, 1.519, 1.7625}, 1, 1},
    {1, 4, 139, 40, {0.1817, 0.3945, 0.6083, 0.8221}, {1.2686, 1.5019, 1.7625}, 0, 0},
    {0, 1, 49, 42, {0.5, 0, 0, 0}, {1.2686, 1.5783, 1.7625}, 0, 0},
}};

constexpr int kOwnDrawingType = 10;
constexpr double kIconShare = 0.35;
constexpr double kIconDrop = 0.6;
constexpr double kQxqLift = 0.04;

int recordOf(int key)
{
    for (std::size_t r = 0; r < kLayouts.size(); ++r)
        if (kLayouts[r].key == key)
            return static_cast<int>(r);
    return -1;
}

}  // namespace

QX_DeviceRoutingView::QX_DeviceRoutingView(const CRect& rect, float scale, SVGPathView* catalogue)
    : KMView(rect, scale), artwork(catalogue)
{
    setMouseEnabled(false);
    setDeviceType(-1);
}

void QX_DeviceRoutingView::setDeviceType(int type)
{
    deviceType = type < 0 ? curDevMem.type() : type & 0x0F;
    baseType = deviceProps.getBaseTypeFromType(deviceType);
    baseRecord = recordOf(baseType);
    typeRecord = recordOf(deviceType);
    setDirty(true);
}

const QX_DeviceRoutingView::Layout* QX_DeviceRoutingView::layout() const
{
    return baseRecord < 0 ? nullptr : &kLayouts[static_cast<std::size_t>(baseRecord)];
}

CRect QX_DeviceRoutingView::drawingArea() const
{
    const CRect leftHalf = getSmallerRect(getViewSize(), 0.5, 1.0, kAnchorTopLeft);
    if (baseType == 0)
        return getSmallerRect(leftHalf, 0.5, 0.5, kAnchorBottomRight);
    return leftHalf;
}

CRect QX_DeviceRoutingView::drawingRect(const CRect& area) const
{
    const Layout* r = layout();
    return getShapedRect(area, r->width / r->height, r->key == 0 ? kAnchorBottom : kAnchorBottomRight);
}

double QX_DeviceRoutingView::getXOffset(const CRect& drawing, int i, double k) const
{
    const Layout* r = layout();
    if (!r || i < 0)
        return 0;
    const double w = drawing.getWidth();
    if (i < r->inputs)
        return w * r->inputX[static_cast<std::size_t>(i)];
    const int socket = i - r->inputs;
    if (r->key > 1)
        return socket < 3 ? w * r->socketX[static_cast<std::size_t>(socket)] : 0;
    return (k + r->socketX[1]) * w;
}

CRect QX_DeviceRoutingView::getIconView(int i) const
{
    if (!layout())
        return CRect();
    const CRect area = drawingArea();
    const CRect d = drawingRect(area);
    const CRect whole = getViewSize();
    const double side = kIconShare * std::min(whole.getWidth(), whole.getHeight());
    const double k = (area.getWidth() - d.getWidth()) / d.getWidth();
    const CPoint centre(d.left + getXOffset(d, i, k), d.bottom + kIconDrop * side);
    return CRect(centre.x - side / 2, centre.y - side / 2, centre.x + side / 2, centre.y + side / 2);
}

float QX_DeviceRoutingView::drawImage(CDrawContext* context)
{
    if (!artwork)
        return 0;
    const CRect whole = getViewSize();
    const CRect left = getSmallerRect(whole, 0.5, 1.0, kAnchorTopLeft);
    const CRect right = getSmallerRect(whole, 0.5, 1.0, kAnchorTopRight);
    const CColor plain = QXColors::getQXColor2(static_cast<unsigned char>(curDevMem.colour()));
    auto draw = [&](KMPathContainer& drawing, const CRect& dest, CColor colour) {
        if (!drawing.draw(context, dest, KMPathContainer::kAlignCentre, colour, false,
                          KMPathContainer::kTinted))
            setDirty(true);
    };
    switch (baseType) {
    case 0:
        draw(artwork->get<SVG_QX_BACK>(), getSmallerRect(left, 0.5, 0.5, kAnchorBottomRight),
             cb(plain, kBlackCColor, 0.2));
        draw(artwork->get<SVG_QX_FRONT>(), getSmallerRect(right, 0.5, 0.5, kAnchorBottomLeft), plain);
        break;
    case 1: {
        CRect lifted = left;
        lifted.offset(0, -kQxqLift * whole.getHeight());
        draw(artwork->get<SVG_QXQ>(), lifted, cb(plain, kBlackCColor, 0.2));
        draw(artwork->get<SVG_QXQ_FRONT>(), right, plain);
        break;
    }
    case 2:
        draw(artwork->get<SVG_QXIO>(), left, cb(plain, kBlackCColor, 0.1));
        draw(artwork->get<SVG_QXIO_BACK>(), right, plain);
        break;
    case 8:
        if (deviceType == kOwnDrawingType) {
            if (!artwork->get<SVG_QXIOB4R2>().draw(context, whole))
                setDirty(true);
            break;
        }
        draw(artwork->get<SVG_QXIOB4_FRONT>(), left, plain);
        draw(artwork->get<SVG_QXIOB4_BACK>(), right, plain);
        break;
    default:
        break;
    }
    return 0;
}
