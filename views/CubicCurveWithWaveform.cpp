/*
 * Puts the scrolling input history beneath the curve editor. append passes samples into the
 * inherited history buffer, and drawView paints that history in a slightly smaller centred
 * rectangle before the curve is drawn over it.
 */
#include "views/CubicCurveWithWaveform.h"

namespace {
constexpr double kTraceFraction = 0.908;
}  // namespace

CubicCurveWithWaveform::CubicCurveWithWaveform(const CRect& size, IControlListener* listener, long controlTag,
                                               float uiScale)
    : CubicCurve(size, listener, controlTag, uiScale)
{
    init(this);
    clearHistory();
    waveformEnabled = true;
}

void CubicCurveWithWaveform::append(float sample, int flags, int)
{
    // The marker argument is dropped and the flags are narrowed to one byte.
    addData(sample, static_cast<std::uint8_t>(flags));
}

void CubicCurveWithWaveform::setWaveformEnabled(bool on)
{
    if (on == waveformEnabled)
        return;
    waveformEnabled = on;
    setDirty(true);
}

void CubicCurveWithWaveform::drawView(CDrawContext* context, CRect rect)
{
    if (waveformEnabled) {
        CRect trace = getSmallerRect(rect, kTraceFraction, kTraceFraction, kAnchorCentre);
        // Shifts the trace left by one scaled pixel.
        trace.offset(-effectiveScale, 0);
        drawWaveform(context, trace);
    }
    CubicCurve::drawView(context, rect);
}
