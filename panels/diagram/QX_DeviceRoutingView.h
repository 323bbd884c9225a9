#pragma once
// The device as the routing diagrams show it: the model's two drawings side by side (jack side
// left, port side right) in the device's colour, and where each source's icon goes on them.
//
// Each model has a layout record: the x of each input's jack as a fraction of the first
// drawing's width, and the x of the DIN-in, USB-in and third sockets (above 1: on the second
// drawing, to the right). getIconView(i) places the icon of source i (inputs, then DIN in and
// USB in where the model has them) under its jack or socket. The view ignores the mouse.
//
// Each drawing keeps its shape in its half, so a drawing wider than its half leaves bands above
// and below it. getFrontRect() and getBackFrame() tell the views laid on the picture where the
// device is drawn, from the artwork's own sizes.

#include "widgets/KMView.h"

#include <array>

class SVGPathView;

class QX_DeviceRoutingView : public KMView
{
public:
    struct Layout
    {
        int key;
        int inputs;
        // The first drawing's size in design units.
        double width, height;
        std::array<double, 4> inputX;
        std::array<double, 3> socketX;
        // DIN sockets (0 or 1) and the second socket count.
        int dinSockets, secondSockets;
        // Inputs, then DIN in and USB in where present.
        int sources() const { return inputs + secondSockets + 1; }
    };

    QX_DeviceRoutingView(const CRect& rect, float scale, SVGPathView* artwork);

    // A type of -1 takes the current device's type.
    void setDeviceType(int type);
    int getDeviceType() const { return deviceType; }
    // The layout of the device's base type; null for a model without one.
    const Layout* layout() const;

    // The rect of source i's icon; empty without a layout.
    CRect getIconView(int i) const;
    // The x offset of source i inside the drawing rect D; k is the spare width of the area as a
    // fraction of D's width (models without DIN sockets place their USB-in socket by it).
    double getXOffset(const CRect& drawing, int i, double k) const;

    // Where the first drawing is drawn; empty for a model without drawings.
    CRect getFrontRect() const;
    // The view as the second drawing (the port side) takes it: a point at fractions of this rect
    // lies at the same fractions of the port side as drawn. Empty for a model without drawings.
    CRect getBackFrame() const;

    float drawImage(CDrawContext* context) override;

private:
    // A drawing's place: the rect it is fitted into and its width / height.
    struct Placement
    {
        CRect dest;
        double aspect = 0;
    };
    // The first (0) or second (1) drawing of the model; device type 10 has one drawing over both.
    Placement placement(int which) const;

    // The area the first drawing sits in and the drawing's rect inside it.
    CRect drawingArea() const;
    CRect drawingRect(const CRect& area) const;

    SVGPathView* artwork;
    int deviceType = 0;
    int baseType = 0;
    int baseRecord = -1;
    int typeRecord = -1;
};
