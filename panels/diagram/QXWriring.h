#pragma once
// The fixed red wiring of the routing matrix: the lines from every input and port down to the
// switch rows and the USB bus, drawn over the whole matrix in fractions of it. The model is read
// from the current device at each draw.

#include "panels/diagram/QX_Device_Measurements.h"
#include "widgets/KMView.h"

#include <utility>
#include <vector>

class QXWriring : public KMView, public QX_Device_Measurements
{
public:
    QXWriring(const CRect& rect, float scale);

    // The lines of the current model, as pairs of points in fractions of the view.
    using Line = std::pair<CPoint, CPoint>;
    std::vector<Line> lines() const;

    float drawImage(CDrawContext* context) override;
};
