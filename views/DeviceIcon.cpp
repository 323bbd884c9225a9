/*
 * Draws a clickable device picture. The low nibble of the type chooses a drawing through its base
 * type, and the high nibble picks the tint. A red underline marks the icon when selected, solid,
 * or when hovered, at 0.7 alpha. A press only notifies the listener.
 */
#include "views/DeviceIcon.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"

namespace {

constexpr CColor kRed{255, 0, 0, 255};

}  // namespace

DeviceIcon::DeviceIcon(const CRect& size, IControlListener* listener, long controlTag, float scale,
                       SVGPathView* drawings)
    : KMControl(size, listener, controlTag, scale), catalogue(drawings)
{}

CRect DeviceIcon::drawingRect(const CRect& r)
{
    return getSmallerRect(r, 0.9, 0.9, kAnchorCentre);
}

CRect DeviceIcon::markRect(const CRect& r)
{
    return getSmallerRect(r, 0.6, 0.9, kAnchorCentre);
}

// Returns whether the type changed. A value of -1 makes the icon follow the current device's type
// and colour.
bool DeviceIcon::setTypeByte(int t)
{
    if (t == typeByte)
        return false;
    typeByte = t;
    changed = true;
    invalid();
    return true;
}

void DeviceIcon::setSelected(bool isSelected)
{
    if (isSelected == selected)
        return;
    selected = isSelected;
    invalid();
}

CMouseEventResult DeviceIcon::onMouseDown(CPoint&, const CButtonState&)
{
    valueChanged();
    return kMouseEventHandled;
}

CMouseEventResult DeviceIcon::onMouseEntered(CPoint&, const CButtonState&)
{
    if (!isMouseOver()) {
        setMouseOver(true);
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult DeviceIcon::onMouseExited(CPoint&, const CButtonState&)
{
    if (isMouseOver()) {
        setMouseOver(false);
        invalid();
    }
    return kMouseEventHandled;
}

float DeviceIcon::drawImage(CDrawContext* context)
{
    drawDevice(context);
    return 0;
}

// Only base types 0, 1, 2 and 8 have drawings. Any other type, or no catalogue, yields nullptr.
KMPathContainer* DeviceIcon::drawingFor(int baseType) const
{
    if (!catalogue)
        return nullptr;
    switch (baseType) {
    case 0:
        return &catalogue->get<SVG_QX_BACK>();
    case 1:
        return &catalogue->get<SVG_QXQ>();
    case 2:
        return &catalogue->get<SVG_QXIO>();
    case 8:
        return &catalogue->get<SVG_QXIOB4_FRONT>();
    default:
        return nullptr;
    }
}

void DeviceIcon::drawDevice(CDrawContext* context)
{
    // changed is cleared here and set again when nothing could be drawn, so a failed draw stays
    // flagged.
    changed = false;
    // Example: 0x31 selects type nibble 1 and colour nibble 3.
    const int t = typeByte == -1 ? curDevMem.typeAndColor : typeByte;
    const CRect r = getViewSize();
    KMPathContainer* drawing = drawingFor(deviceProps.getBaseTypeFromType(t & 0x0F));
    const CColor colour = getQXColor2(static_cast<unsigned char>((t >> 4) & 0x0F));
    if (!drawing || !drawing->draw(context, drawingRect(r), KMPathContainer::kAlignCentre, colour, false,
                                   KMPathContainer::kTinted))
        changed = true;
    if (!selected && !isMouseOver())
        return;
    const CRect u = markRect(r);
    context->setFrameColor(selected ? kRed : alpha(kRed, 0.7));
    context->setLineWidth(getScaler());
    context->drawLine(CPoint(u.left, u.bottom), CPoint(u.right, u.bottom));
}
