// Renders one scene with our context and, written as SVG, with rsvg-convert, and compares the
// pixels: fill rules, curves and ellipses, path transforms with rotation about a point, strokes
// whose width the path transform leaves alone, and gradients whose points it does not move.

#include "kit/CGradient.h"
#include "kit/cairo/CairoBitmap.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RsvgOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

using qxtest::Owned;

namespace {

constexpr int kSize = 120;

std::string svgMatrix(const CGraphicsTransform& t)
{
    std::ostringstream out;
    out.precision(17);
    // SVG's matrix(a b c d e f) maps x' = a·x + c·y + e, y' = b·x + d·y + f.
    out << "matrix(" << t.m11 << ' ' << t.m21 << ' ' << t.m12 << ' ' << t.m22 << ' ' << t.dx << ' ' << t.dy
        << ')';
    return out.str();
}

std::string svgColor(const CColor& c)
{
    char text[64];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)\" fill-opacity=\"%.6f", c.red, c.green, c.blue,
                  c.alpha / 255.0);
    return text;
}

// A curved, pointed blob in a 10 × 10 design box.
CGraphicsPath* blob()
{
    auto* path = new CGraphicsPath;
    path->beginSubpath(CPoint(0, 5));
    path->addBezierCurve(CPoint(0, 0), CPoint(6, -2), CPoint(10, 0));
    path->addBezierCurve(CPoint(8, 4), CPoint(12, 8), CPoint(10, 10));
    path->addLine(CPoint(2, 9));
    path->closeSubpath();
    return path;
}
const char* const kBlobData = "M 0 5 C 0 0 6 -2 10 0 C 8 4 12 8 10 10 L 2 9 Z";

struct Scene
{
    CGraphicsTransform blobPlace =
        CGraphicsTransform().scale(3, 3).translate(62, 62).rotate(30, CPoint(80, 80));
    CGraphicsTransform curvePlace = CGraphicsTransform().scale(4, 4).translate(10, 80);
    CPoint gradientStart{66, 90};
    CPoint gradientEnd{100, 70};
    CGradient gradient{0.2, 0.8, CColor(220, 20, 20, 255), CColor(20, 20, 220, 160)};
    CColor ringColor{30, 160, 60, 210};
    CColor strokeColor{10, 10, 10, 255};
    double strokeWidth = 3;

    void draw(CDrawContext& context) const
    {
        context.setDrawMode(kAntiAliasing | kNonIntegralMode);
        context.setFillColor(kWhiteCColor);
        context.drawRect(CRect(0, 0, kSize, kSize), kDrawFilled);

        // A square with a round hole: both wound clockwise, so the hole needs even-odd.
        Owned<CGraphicsPath> ring(context.createGraphicsPath());
        ring->addRect(CRect(10, 10, 70, 70));
        ring->addEllipse(CRect(25, 20, 55, 60));
        context.setFillColor(ringColor);
        context.drawGraphicsPath(ring.get(), CDrawContext::kPathFilledEvenOdd);

        Owned<CGraphicsPath> shape(blob());
        context.fillLinearGradient(shape.get(), gradient, gradientStart, gradientEnd, false, &blobPlace);

        Owned<CGraphicsPath> curve(context.createGraphicsPath());
        curve->beginSubpath(CPoint(0, 0));
        curve->addBezierCurve(CPoint(3, -6), CPoint(6, 6), CPoint(10, 0));
        context.setFrameColor(strokeColor);
        context.setLineWidth(strokeWidth);
        CLineStyle round;
        round.cap = CLineStyle::kLineCapRound;
        context.setLineStyle(round);
        context.drawGraphicsPath(curve.get(), CDrawContext::kPathStroked, &curvePlace);
    }

    std::string svg() const
    {
        std::ostringstream s;
        s.precision(17);
        const auto& stops = gradient.getColorStops();
        s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize << "\" height=\"" << kSize
          << "\">\n"
          << "<defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"" << gradientStart.x
          << "\" y1=\"" << gradientStart.y << "\" x2=\"" << gradientEnd.x << "\" y2=\""
          << gradientEnd.y
          // The gradient is given in canvas coordinates; undo the path's transform for it.
          << "\" gradientTransform=\"" << svgMatrix(blobPlace.inverse()) << "\">";
        for (const auto& stop : stops) {
            s << "<stop offset=\"" << stop.offset << "\" stop-color=\"rgb(" << int(stop.color.red) << ','
              << int(stop.color.green) << ',' << int(stop.color.blue) << ")\" stop-opacity=\""
              << stop.color.alpha / 255.0 << "\"/>";
        }
        s << "</linearGradient></defs>\n"
          << "<rect width=\"" << kSize << "\" height=\"" << kSize << "\" fill=\"white\"/>\n"
          << "<path fill-rule=\"evenodd\" fill=\"" << svgColor(ringColor)
          << "\" d=\"M 10 10 H 70 V 70 H 10 Z M 55 40 A 15 20 0 1 1 25 40 A 15 20 0 1 1 55 40 Z\"/>\n"
          << "<g transform=\"" << svgMatrix(blobPlace) << "\"><path fill=\"url(#g)\" d=\"" << kBlobData
          << "\"/></g>\n"
          // The stroke keeps its width in canvas units: divide it by the uniform scale of 4.
          << "<g transform=\"" << svgMatrix(curvePlace) << "\"><path fill=\"none\" stroke=\"rgb("
          << int(strokeColor.red) << ',' << int(strokeColor.green) << ',' << int(strokeColor.blue)
          << ")\" stroke-linecap=\"round\" stroke-width=\"" << strokeWidth / 4
          << "\" d=\"M 0 0 C 3 -6 6 6 10 0\"/></g>\n"
          << "</svg>\n";
        return s.str();
    }
};

TEST(SvgOracleTest, OurRenderingMatchesLibrsvg)
{
    const Scene scene;
    Owned<CairoOffscreenContext> ours(CairoOffscreenContext::create(kSize, kSize));
    ASSERT_TRUE(ours);
    scene.draw(*ours);
    ours->flush();

    const std::string base = testing::TempDir() + "kit_oracle";
    Owned<CairoBitmap> theirs = qxtest::renderWithRsvg(scene.svg(), base);
    ASSERT_TRUE(theirs) << "rsvg-convert (librsvg2-bin) is needed";
    const qxtest::ImageDifference d = qxtest::compareImages(*ours->getBitmap(), *theirs);
    ASSERT_EQ(d.pixels, kSize * kSize);
    // Identical geometry rasterised by the same library; the ellipse's curves and rsvg's arcs
    // differ by a hair on a few edge pixels.
    EXPECT_LE(d.offByMore, kSize * kSize / 200) << "worst difference " << d.worst;
    EXPECT_LE(d.worst, 40);
    // The files stay for a look when the images differ.
    if (!HasFailure()) {
        std::remove((base + ".svg").c_str());
        std::remove((base + ".png").c_str());
    }
}

}  // namespace
