#pragma once
// One small device drawing in the device selector's row (tags 'QXD' + slot): the model's front
// tinted with the device's colour, underlined in red while selected and in lighter red under the
// mouse. A click tells its listener (the selector).
//
// The type byte holds the device type in its low nibble and the colour code in its high nibble;
// -1 stands for the current device's (curDevMem). A drawing the catalogue has not built yet, or a
// model without one, draws only the mark and leaves the icon marked changed.

#include "views/QXColors.h"
#include "widgets/KMControl.h"

class SVGPathView;
class KMPathContainer;

class DeviceIcon : public KMControl, public QXColors
{
public:
    DeviceIcon(const CRect& size, IControlListener* listener, long controlTag, float scale,
               SVGPathView* drawings);

    // Stores the type byte and marks the icon changed and redraws it; false when it is unchanged.
    bool setTypeByte(int typeByte);
    int getTypeByte() const { return typeByte; }
    bool isChanged() const { return changed; }
    // Redraws; nothing when unchanged. Whether the icon shows is the selector's to say.
    void setSelected(bool isSelected);
    bool isSelected() const { return selected; }
    void setCatalogue(SVGPathView* drawings) { catalogue = drawings; }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;

    // Where an icon of rectangle r draws its device, and the line it underlines it with.
    static CRect drawingRect(const CRect& r);
    static CRect markRect(const CRect& r);

private:
    void drawDevice(CDrawContext* context);
    // The drawing of a base type's front; null for a base type without one.
    KMPathContainer* drawingFor(int baseType) const;

    SVGPathView* catalogue;
    int typeByte = 0;
    bool changed = true;
    bool selected = false;
};
