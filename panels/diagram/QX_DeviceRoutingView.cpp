/*
 * Draws the current device's two artwork halves tinted with the device colour and answers geometry
 * queries for the routing page. setDeviceType picks the device type and its base type and finds
 * each one's row in a layout table. The drawing area, drawing rect and input and socket offsets
 * follow from the base type's row, and getIconView centres a square icon under each of them.
 * placement() gives the destination and aspect of each artwork half and is shared by drawImage,
 * getFrontRect and getBackFrame.
 */
#include "panels/diagram/QX_DeviceRoutingView.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "views/QXColors.h"

namespace {

// Each row holds a key (a base type), an input count, the drawing's width and height, input x
// positions as fractions of the drawing width, and three socket x fractions. Unused input slots
// are 0.
constexpr std::array<QX_DeviceRoutingView::Layout, 5> kLayouts{{
    {10, 4, 138, 36, {0.2156, 0.4187, 0.6222, 0.8233}, {1.235, 1.5524, 1.7835}, 1, 1},
    {8, 4, 138, 36, {0.2156, 0.4187, 0.6222, 0.8233}, {1.2442, 1.5024, 1.7835}, 1, 1},
    {2, 3, 138, 45, {0.2345, 0.5056, 0.7752, 0}, {1.2686, 1.519, 1.7625}, 1, 1},
    {1, 4, 139, 40, {0.1817, 0.3945, 0.6083, 0.8221}, {1.2686, 1.5019, 1.7625}, 0, 0},
    {0, 1, 49, 42, {0.5, 0, 0, 0}, {1.2686, 1.5783, 1.7625}, 0, 0},
}};

// Under base type 8, this device type has one drawing spanning the whole view instead of a front
// and a back.
constexpr int kOwnDrawingType = 10;

// The artwork's sizes (width, height) in its own units.
constexpr double kQxBack[] = {425.3, 368.2};
constexpr double kQxFront[] = {517.5, 389.1};
constexpr double kQxq[] = {1817.2, 486.3};
constexpr double kQxqFront[] = {1422.5, 447.2};
constexpr double kQxio[] = {1395.7, 449.5};
constexpr double kQxioBack[] = {676.6, 242.0};
constexpr double kQxiob4Front[] = {1252.0, 334.3};
constexpr double kQxiob4Back[] = {779.7, 233.9};
constexpr double kQxiob4r2[] = {1629.5, 312.8};
constexpr double kIconShare = 0.35;
constexpr double kIconDrop = 0.6;
constexpr double kQxqLift = 0.04;

// Returns the index of the row whose key matches, or -1, which leaves layout() null.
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
    // A negative type takes the type from the device memory. Any other type keeps only its low
    // four bits, so 0x1A becomes 10.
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
    // Base type 0 uses the bottom-right quarter of the left half.
    if (baseType == 0)
        return getSmallerRect(leftHalf, 0.5, 0.5, kAnchorBottomRight);
    return leftHalf;
}

CRect QX_DeviceRoutingView::drawingRect(const CRect& area) const
{
    const Layout* r = layout();
    // Assumes a layout exists; its only caller here checks layout() first. Base type 0 is anchored
    // at the bottom and the others at the bottom right.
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
    // Base types above 1 place sockets 0-2 by their own fractions, and higher sockets give 0.
    // Types 0 and 1 put every socket at socketX[1] shifted right by k drawing widths.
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
    // k is the area's spare width in drawing widths: an area 300 wide around a drawing 200 wide
    // gives 0.5.
    const double k = (area.getWidth() - d.getWidth()) / d.getWidth();
    // The icon's side is 0.35 of the view's shorter side, and its centre sits below the drawing by
    // 0.6 of that side.
    const CPoint centre(d.left + getXOffset(d, i, k), d.bottom + kIconDrop * side);
    return CRect(centre.x - side / 2, centre.y - side / 2, centre.x + side / 2, centre.y + side / 2);
}

QX_DeviceRoutingView::Placement QX_DeviceRoutingView::placement(int which) const
{
    const CRect whole = getViewSize();
    const CRect half = getSmallerRect(whole, 0.5, 1.0, which == 0 ? kAnchorTopLeft : kAnchorTopRight);
    // A placement pairs a destination rect with the artwork's width-to-height ratio. The default
    // case gives aspect 0, which the two rect getters turn into an empty rect.
    auto fit = [](const CRect& dest, const double(&size)[2]) { return Placement{dest, size[0] / size[1]}; };
    const bool first = which == 0;
    switch (baseType) {
    case 0:
        return first ? fit(getSmallerRect(half, 0.5, 0.5, kAnchorBottomRight), kQxBack)
                     : fit(getSmallerRect(half, 0.5, 0.5, kAnchorBottomLeft), kQxFront);
    case 1: {
        if (!first)
            return fit(half, kQxqFront);
        CRect lifted = half;
        // The first half of base type 1 is lifted by 4% of the view's height.
        lifted.offset(0, -kQxqLift * whole.getHeight());
        return fit(lifted, kQxq);
    }
    case 2:
        return first ? fit(half, kQxio) : fit(half, kQxioBack);
    case 8:
        if (deviceType == kOwnDrawingType)
            return fit(whole, kQxiob4r2);
        return first ? fit(half, kQxiob4Front) : fit(half, kQxiob4Back);
    default:
        return {};
    }
}

CRect QX_DeviceRoutingView::getFrontRect() const
{
    const Placement p = placement(0);
    return p.aspect > 0 ? getShapedRect(p.dest, p.aspect, kAnchorCentre) : CRect();
}

CRect QX_DeviceRoutingView::getBackFrame() const
{
    const Placement p = placement(1);
    if (p.aspect <= 0)
        return CRect();
    const CRect drawn = getShapedRect(p.dest, p.aspect, kAnchorCentre);
    // The whole view is mapped by the same scaling: with dest.left 300, whole.left 0, sx 0.5 and
    // drawn.left 320, the frame's left is 170.
    const double sx = drawn.getWidth() / p.dest.getWidth();
    const double sy = drawn.getHeight() / p.dest.getHeight();
    const CRect whole = getViewSize();
    return CRect(drawn.left + (whole.left - p.dest.left) * sx, drawn.top + (whole.top - p.dest.top) * sy,
                 drawn.left + (whole.right - p.dest.left) * sx, drawn.top + (whole.bottom - p.dest.top) * sy);
}

float QX_DeviceRoutingView::drawImage(CDrawContext* context)
{
    if (!artwork)
        return 0;
    const CColor plain = QXColors::getQXColor2(static_cast<unsigned char>(curDevMem.colour()));
    auto draw = [&](KMPathContainer& drawing, int which, CColor colour) {
        // A draw that returns false marks the view dirty so that it is attempted again.
        if (!drawing.draw(context, placement(which).dest, KMPathContainer::kAlignCentre, colour, false,
                          KMPathContainer::kTinted))
            setDirty(true);
    };
    switch (baseType) {
    case 0:
        draw(artwork->get<SVG_QX_BACK>(), 0, cb(plain, kBlackCColor, 0.2));
        draw(artwork->get<SVG_QX_FRONT>(), 1, plain);
        break;
    case 1:
        draw(artwork->get<SVG_QXQ>(), 0, cb(plain, kBlackCColor, 0.2));
        draw(artwork->get<SVG_QXQ_FRONT>(), 1, plain);
        break;
    case 2:
        draw(artwork->get<SVG_QXIO>(), 0, cb(plain, kBlackCColor, 0.1));
        draw(artwork->get<SVG_QXIO_BACK>(), 1, plain);
        break;
    case 8:
        // This type draws its single artwork in placement 0, the whole view, with the default
        // drawing arguments.
        if (deviceType == kOwnDrawingType) {
            if (!artwork->get<SVG_QXIOB4R2>().draw(context, placement(0).dest))
                setDirty(true);
            break;
        }
        draw(artwork->get<SVG_QXIOB4_FRONT>(), 0, plain);
        draw(artwork->get<SVG_QXIOB4_BACK>(), 1, plain);
        break;
    default:
        break;
    }
    return 0;
}
