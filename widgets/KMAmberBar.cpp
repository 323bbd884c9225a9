/*
 * Fills one rectangular path three times with horizontal linear gradients, one per entry of
 * kBands, each running between its two colours over its own share of the bar's width.
 */
#include "widgets/KMAmberBar.h"

#include "kit/CGradient.h"
#include "kit/CGraphicsPath.h"
#include "kit/ObjectRef.h"

namespace {

struct GradientBand
{
    double start;
    CColor from;
    double end;
    CColor to;
};

// The second and third bands start fully transparent, so each fades in over the band before it.
constexpr GradientBand kBands[] = {
    {0.0, CColor(31, 20, 0, 255), 0.13, CColor(232, 152, 9, 255)},
    {0.13, CColor(232, 152, 9, 0), 0.85, CColor(132, 86, 5, 255)},
    {0.85, CColor(132, 86, 5, 0), 1.0, CColor(62, 40, 2, 255)},
};

}  // namespace

void fillAmberBar(CDrawContext& context, const CRect& bar)
{
    const auto path = ObjectRef<CGraphicsPath>::adopt(context.createGraphicsPath());
    path->addRect(bar);
    for (const GradientBand& band : kBands)
        context.fillLinearGradient(path.get(), CGradient(band.start, band.end, band.from, band.to),
                                   CPoint(bar.left, bar.top), CPoint(bar.right, bar.top));
}
