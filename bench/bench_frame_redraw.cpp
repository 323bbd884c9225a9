// Redrawing a 500 × 300 frame of 200 gradient-filled rounded buttons with labels, whole and with
// one dirty button. The editor's idle pass runs every 20 ms; a redraw should take a small part
// of that.

#include "kit/CGradient.h"
#include "kit/offscreen/OffscreenFrame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

// A rounded button with a three-stop vertical gradient, a one-pixel outline and a centred label.
class GradientButton : public CView
{
public:
    // The gradient runs from light at 0 to dark at 1. A middle stop at 0.5 is added in the body.
    GradientButton(const CRect& size, int number)
        : CView(size), gradient_(0.0, 1.0, CColor(235, 235, 240), CColor(150, 150, 165))
    {
        gradient_.addColorStop(0.5, CColor(200, 200, 210));
        // Labels run from B0 to B199, well within the 16 bytes.
        std::snprintf(label_, sizeof label_, "B%d", number);
    }

    void draw(CDrawContext* context) override
    {
        // Insetting by 1 keeps the one-pixel outline, which is centred on the path edge, inside
        // the view's own rectangle.
        const CRect r = CRect(getViewSize()).inset(1, 1);
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        CGraphicsPath* path = context->createGraphicsPath();
        path->addRoundRect(r, 4);
        // Running from top-left to bottom-left makes the gradient vertical.
        context->fillLinearGradient(path, gradient_, r.getTopLeft(), r.getBottomLeft());
        context->setFrameColor(CColor(60, 60, 70));
        context->setLineWidth(1);
        context->drawGraphicsPath(path, CDrawContext::kPathStroked);
        // The path is created on every draw, so it is released here on every draw.
        path->forget();
        context->setFont(kNormalFontSmaller);
        context->setFontColor(kBlackCColor);
        context->drawString(label_, r, kCenterText);
    }

private:
    CGradient gradient_;
    char label_[16];
};

struct ButtonFrame
{
    // 20 columns of 25 pixels and 10 rows of 30 pixels fill exactly 500 × 300.
    ButtonFrame() : offscreen(500, 300)
    {
        // 20 columns of 25 pixels by 10 rows of 30 pixels.
        for (int i = 0; i < 200; ++i) {
            const CCoord x = (i % 20) * 25;
            const CCoord y = (i / 20) * 30;
            auto* button = new GradientButton(CRect(x, y, x + 25, y + 30), i);
            buttons.push_back(button);
            offscreen.frame().addView(button);
        }
        // Rendering once here means both benchmarks start from an already drawn frame.
        offscreen.renderAll();
    }

    OffscreenFrame offscreen;
    std::vector<GradientButton*> buttons;
};

void BM_FullRedraw(benchmark::State& state)
{
    ButtonFrame f;
    for (auto _ : state) {
        f.offscreen.renderAll();
        benchmark::DoNotOptimize(f.offscreen.image());
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_OneDirtyButton(benchmark::State& state)
{
    ButtonFrame f;
    for (auto _ : state) {
        // Button 57 sits in column 17, row 2, at x 425 and y 60. Only it is marked dirty, so the
        // idle pass redraws just its area.
        f.buttons[57]->setDirty(true);
        f.offscreen.idleAndRedraw();
        benchmark::DoNotOptimize(f.offscreen.image());
    }
}
BENCHMARK(BM_OneDirtyButton)->Unit(benchmark::kMicrosecond);

}  // namespace
