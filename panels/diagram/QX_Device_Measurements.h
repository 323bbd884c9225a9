#pragma once
// Where inputs, sockets and lights sit on the device diagram, as fractions of a reference rect:
// the routing matrix, its fixed wiring and the transformer page place their parts with it.
//
// The model comes from the device type (0-12); every getter answers for its base type (0 one
// input, 1 four inputs, 2 three inputs with DIN sockets, 8 four inputs with DIN sockets), and
// base 8 has values of its own for device type 10. Any other base type answers 0.

#include "kit/CRect.h"

class QX_Device_Measurements
{
public:
    // A type of -1 takes the current device's type.
    void setMeasuredType(int type);
    int getMeasuredType() const { return deviceType; }
    int getMeasuredBaseType() const { return baseType; }

    // x of input 0 and the step from input to input; input i sits at getxOffset() + i × getxSpan().
    float getxOffset() const;
    float getxSpan() const;
    float getInputX(int input) const { return getxOffset() + static_cast<float>(input) * getxSpan(); }
    // x of the USB-in column, the USB-out line, the DIN-in column and the DIN-out socket.
    float getPortInXOffset() const;
    float getPortOutXOffset() const;
    float getDinInXOffset() const;
    float getDinOutXOffset() const;
    // y where the input, USB and DIN lines start.
    float getInputTop() const;
    float getPortTop() const;
    float getDinTop() const;
    // x of the USB socket the row wires run to.
    float getUsbSocketX() const;

    // The rect of activity light `light` on the device drawing's rect; empty for a light the
    // model does not have.
    CRect getLED(const CRect& drawing, int light) const;
    // The lights of the model: 2, 4, or 0 for an unknown base type.
    int getLEDCount() const;

protected:
    int deviceType = 0;
    int baseType = 0;

private:
    // The column of the current model in a table of {base 0, base 1, base 2, base 8, type 10}.
    int column() const;
};
