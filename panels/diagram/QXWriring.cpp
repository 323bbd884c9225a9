/*
 * Builds the fixed wiring as lines in fractions of the view and strokes them red at the scaler's
 * width. lines() reads the input count and the wire x positions from the QX_Device_Measurements
 * base and the device properties. Base types 2 and 8 have DIN ports, and their wires break at both
 * the filter gap and the transformer gap. Other base types stop at the USB level and close a USB
 * loop. drawImage calls setMeasuredType(-1) before building the lines.
 */
#include "panels/diagram/QXWriring.h"

#include "device/model/QX_Device_Properties.h"

namespace {

constexpr CColor kWireRed{255, 0, 0, 255};
// The levels of the drawing, top to bottom: the gap for the filter buttons (0.475 to 0.555), the
// gap for the transformer switches (0.577 to 0.661), the switch rows below.
constexpr double kFilterGapTop = 0.475;
constexpr double kFilterGapBottom = 0.555;
constexpr double kWandGapTop = 0.577;
constexpr double kWandGapBottom = 0.661;
constexpr double kRowTop = 0.683;
constexpr double kUsbLevel = 0.775;
constexpr double kDinOutBottom = 0.91;

// Gives the height of the horizontal USB bus: 0.44 for base type 0, 0.42 for base type 8, and
// 0.555, the bottom of the filter gap, for every other base type.
double usbBusLevel(int baseType)
{
    switch (baseType) {
    case 0:
        return 0.44;
    case 8:
        return 0.42;
    default:
        return 0.555;
    }
}

}  // namespace

QXWriring::QXWriring(const CRect& rect, float scale) : KMView(rect, scale)
{
    setMouseEnabled(false);
}

std::vector<QXWriring::Line> QXWriring::lines() const
{
    std::vector<Line> out;
    auto line = [&](double x1, double y1, double x2, double y2) { out.push_back({{x1, y1}, {x2, y2}}); };
    // Decides whether input wires end at the switch rows or run on down to the USB level.
    const bool hasDin = baseType == 2 || baseType == 8;
    const int inputs = deviceProps.getNumInputs(deviceType);
    for (int i = 0; i < inputs; ++i) {
        const double x = getInputX(i);
        // Each input wire is broken across the transformer gap: it runs down to the gap's top and
        // resumes from its bottom.
        line(x, getInputTop(), x, kWandGapTop);
        line(x, kWandGapBottom, x, hasDin ? kRowTop : kUsbLevel);
    }
    const double xu = getPortInXOffset();
    const double xp = getPortOutXOffset();
    const double xs = getUsbSocketX();
    const double yb = usbBusLevel(baseType);
    line(xu, kWandGapBottom, xu, kRowTop);
    // The port-out wire drops to the bus level, and the bus then runs across to the USB socket
    // column.
    line(xp, getPortTop(), xp, yb);
    line(xp, yb, xs, yb);
    // Without DIN, the port-in wire crosses only the transformer gap. A USB line joins the first
    // input to the socket, and the socket column links the bus to the USB level.
    if (!hasDin) {
        line(xu, getPortTop(), xu, kWandGapTop);
        line(getInputX(0), kUsbLevel, xs, kUsbLevel);
        line(xs, yb, xs, kUsbLevel);
        return out;
    }
    line(xu, getPortTop(), xu, kFilterGapTop);
    line(xu, kFilterGapBottom, xu, kWandGapTop);
    const double xd = getDinInXOffset();
    line(xd, getDinTop(), xd, kFilterGapTop);
    line(xd, kFilterGapBottom, xd, kWandGapTop);
    line(xd, kWandGapBottom, xd, kRowTop);
    const double xo = getDinOutXOffset();
    line(xo, getDinTop(), xo, kFilterGapTop);
    line(xo, kFilterGapBottom, xo, kDinOutBottom);
    // With DIN, the socket column breaks at the filter gap like the port and DIN wires.
    line(xs, yb, xs, kFilterGapTop);
    line(xs, kFilterGapBottom, xs, kUsbLevel);
    return out;
}

float QXWriring::drawImage(CDrawContext* context)
{
    setMeasuredType(-1);
    const CRect r = getViewSize();
    context->setFrameColor(kWireRed);
    context->setLineWidth(getScaler());
    for (const Line& l : lines())
        context->drawLine(getPointOnRect(r, l.first.x, l.first.y), getPointOnRect(r, l.second.x, l.second.y));
    return 0;
}
