// How drawings look where the look is the behaviour: parts that must stay inside an outline, a
// shadow on the floor, shading lit from above, layers in register, outlines without holes, and
// wires of one width round their bends.

#include "artwork/drawings/IconArtwork.h"
#include "artwork/drawings/PedalArtwork.h"
#include "artwork/drawings/PenStrokes.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/artwork/ArtworkChecks.h"
#include "tests/artwork/ArtworkDrawing.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace qxtest;

// The chosen layers of art on a ground, white unless given, fitted as the whole drawing would be
// into width × height.
class Rendered
{
public:
    Rendered(const KMArtwork& art, std::initializer_list<size_t> layers, int width, int height,
             CColor ground = kWhiteCColor)
        : box_(art.bounds()),
          width_(width),
          height_(height),
          ground_(ground),
          context_(CairoOffscreenContext::create(width, height))
    {
        KMArtwork chosen;
        for (size_t i : layers) {
            chosen.addLayer(art.layers().at(i));
        }
        ArtworkDrawing drawing(chosen);
        context_->setDrawMode(kAntiAliasing | kNonIntegralMode);
        context_->setFillColor(ground);
        context_->drawRect(CRect(0, 0, width, height), kDrawFilled);
        drawing.getBounds(context_.get());
        drawing.draw(context_.get(), CRect(0, 0, width, height), KMPathContainer::kAlignCentre,
                     kTransparentCColor, false, KMPathContainer::kOwnColours, box_);
        context_->flush();
    }

    CColor pixel(int x, int y) const { return context_->getBitmap()->getPixel(x, y); }
    bool ink(int x, int y, int tolerance = 8) const { return !colorNear(pixel(x, y), ground_, tolerance); }
    // The pixel under a point of the drawing's coordinates (the box fills the width).
    CColor at(const CPoint& p) const
    {
        const double scale = width_ / box_.getWidth();
        const double top = (height_ - box_.getHeight() * scale) / 2;
        return pixel(static_cast<int>((p.x - box_.left) * scale),
                     static_cast<int>(top + (p.y - box_.top) * scale));
    }
    // The lowest row with ink in column x, or -1.
    int lowestInk(int x) const
    {
        for (int y = height_ - 1; y >= 0; --y) {
            if (ink(x, y)) {
                return y;
            }
        }
        return -1;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    void save(const std::string& name) const
    {
        context_->getBitmap()->writePNG((testing::TempDir() + "look_" + name + ".png").c_str());
    }

private:
    CRect box_;
    int width_;
    int height_;
    CColor ground_;
    Owned<CairoOffscreenContext> context_;
};

int brightness(const CColor& c)
{
    return (c.red + c.green + c.blue) / 3;
}

TEST(SustainPedalLook, HousingDetailsStayInsideItsOutline)
{
    const KMArtwork housing = sustainHousingArtwork();
    const Rendered outline(housing, {0}, 800, 200);
    const Rendered details(housing, {3, 4, 5, 6, 7, 8, 9}, 800, 200);
    details.save("sustain_details");
    int outside = 0;
    for (int y = 0; y < details.height(); ++y) {
        for (int x = 0; x < details.width(); ++x) {
            outside += details.ink(x, y, 24) && !outline.ink(x, y, 24) ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0);
}

// A floor shadow thins out towards its ends; a slab keeps its depth to its edge.
TEST(SustainPedalLook, HeelShadowThinsTowardsItsEnds)
{
    const KMArtwork housing = sustainHousingArtwork();
    const Rendered shadow(housing, {12}, 800, 200);
    shadow.save("sustain_heel_shadow");
    int left = shadow.width();
    int right = -1;
    int top = shadow.height();
    for (int x = 0; x < shadow.width(); ++x) {
        for (int y = 0; y < shadow.height(); ++y) {
            if (shadow.ink(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
        }
    }
    ASSERT_LT(left, right);
    const int middle = shadow.lowestInk((left + right) / 2);
    const int depth = middle - top;
    for (int end : {left + (right - left) / 20, right - (right - left) / 20}) {
        SCOPED_TRACE(end);
        EXPECT_LT(shadow.lowestInk(end), middle - depth / 5);
    }
}

TEST(SustainPedalLook, LeverIsLitFromAboveAndItsReflectionFollowsTheBend)
{
    const KMArtwork lever = sustainLeverArtwork();
    const CRect box = lever.bounds();
    // Down the bar halfway along: lighter above its middle than below it.
    const Rendered bands(lever, {0, 1, 2, 3, 4, 5, 6, 7}, 1600, 200);
    bands.save("sustain_lever");
    const int column = bands.width() / 2;
    int top = 0;
    while (top < bands.height() && !bands.ink(column, top)) {
        ++top;
    }
    const int bottom = bands.lowestInk(column);
    ASSERT_LT(top, bottom);
    const int upper = brightness(bands.pixel(column, top + (bottom - top) * 35 / 100));
    const int lower = brightness(bands.pixel(column, top + (bottom - top) * 65 / 100));
    EXPECT_GT(upper, lower + 16);

    // The reflection runs from near the inner end round the bend into the downturned end.
    const CRect reflection = lever.layers()[8].bounds();
    EXPECT_LT(reflection.left, box.left + box.getWidth() * 0.1);
    EXPECT_GT(reflection.right, box.right - box.getWidth() * 0.05);
    EXPECT_GT(reflection.bottom, box.top + box.getHeight() * 0.4);
}

// The grey upper half of the play triangle lies under the white triangle: no grey shows.
TEST(WatchVideoLook, TriangleShowsNoGreyEdge)
{
    const KMArtwork icon = watchVideoArtwork();
    const Rendered whole(icon, {0, 1, 2}, 400, 300);
    whole.save("watch_video");
    const CColor grey = CColor::fromRGBA(0xd8d9d9ff);
    int greyPixels = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            greyPixels += colorNear(whole.pixel(x, y), grey, 12) ? 1 : 0;
        }
    }
    EXPECT_EQ(greyPixels, 0);
}

// The swash and the last glyph it runs into are one layer and one shape: every outline of the
// layer winds the same way, so that where they overlap the non-zero rule fills rather than cuts.
TEST(AboutLook, SwashWindsLikeTheGlyphItRunsInto)
{
    const KMArtwork about = aboutArtwork();
    CGraphicsPath path;
    ASSERT_TRUE(KMPathContainer::addSVGPath(&path, about.layers()[0].path.text()));
    std::vector<double> areas;
    std::vector<CPoint> outline;
    const auto finish = [&] {
        double twice = 0;
        for (size_t i = 0; i < outline.size(); ++i) {
            const CPoint& a = outline[i];
            const CPoint& b = outline[(i + 1) % outline.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        if (outline.size() > 2) {
            areas.push_back(twice);
        }
        outline.clear();
    };
    for (const CGraphicsPath::Element& e : path.getElements()) {
        if (e.type == CGraphicsPath::Element::kBeginSubpath) {
            finish();
        }
        if (e.type != CGraphicsPath::Element::kCloseSubpath) {
            outline.push_back(e.points[e.type == CGraphicsPath::Element::kBezierCurve ? 2 : 0]);
        }
    }
    finish();
    ASSERT_GE(areas.size(), 2u);
    for (double area : areas) {
        EXPECT_GT(area * areas.front(), 0);
    }
}

// A wire keeps its width along its runs, at its square ends and round its bends.
TEST(WireLook, KeepsItsWidthAtItsEndsAndRoundItsBends)
{
    const double width = 2;
    for (double bend : {0.0, 6.0}) {
        SCOPED_TRACE(bend);
        const KMPathBuilder path = wire({{0, 0}, {20, 0}, {20, 20}}, width, bend);
        expectBox(path.bounds(), {0, -1, 21, 20}, 1e-3);
        const KMArtwork art = KMArtwork().addFrame(0, {-5, -5, 25, 25}).add(0x000000ff, path);
        const Rendered drawn(art, {0, 1}, 600, 600);
        drawn.save("wire_" + std::to_string(static_cast<int>(bend)));
        // Across the bend, along the line from the bend's centre (or its corner) outwards.
        const CPoint centre = bend > 0 ? CPoint(20 - bend, bend) : CPoint(20, 0);
        const double reach = bend > 0 ? bend : 0;
        int inked = 0;
        const int steps = 400;
        const double span = reach + width * 2;
        for (int i = 0; i < steps; ++i) {
            const double d = span * i / steps;
            const CPoint p(centre.x + d / std::sqrt(2.0), centre.y - d / std::sqrt(2.0));
            inked += brightness(drawn.at(p)) < 128 ? 1 : 0;
        }
        const double across = span * inked / steps;
        EXPECT_NEAR(across, bend > 0 ? width : width / 2 * std::sqrt(2.0), 0.3);
    }
}

}  // namespace
