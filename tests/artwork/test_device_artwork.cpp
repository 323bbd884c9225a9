// The device pictures and the no-hub notice against what the device views rely on: layer counts,
// colours in painting order (given one by one or as runs between two ends), boxes, the overlays'
// frames, and the centres of the jacks and ports that the routing and transformer pages line their
// own controls up with.

#include "tests/artwork/ArtworkChecks.h"
#include "tests/artwork/ArtworkDrawing.h"
#include "tests/artwork/DeviceExpectations.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

using namespace qxtest;

// Checks each of the four 8-bit channels of a packed colour against the span of the same channel
// in a and b, taking the lower end as the minimum, so the two ends may be given in either order.
// For example, a channel of 0x80 passes between 0xff and 0x00. The first channel outside its span
// makes it return false.
bool channelsBetween(uint32 colour, uint32 a, uint32 b)
{
    // Shifts 0, 8, 16 and 24 cover all four bytes. Order does not matter, because any channel
    // outside its span fails the whole colour.
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32 c = (colour >> shift) & 0xff;
        const uint32 lo = std::min((a >> shift) & 0xff, (b >> shift) & 0xff);
        const uint32 hi = std::max((a >> shift) & 0xff, (b >> shift) & 0xff);
        if (c < lo || c > hi) {
            return false;
        }
    }
    return true;
}

// Each instance reads its row, its colour runs and its landmarks from GetParam(), one instance per
// entry of deviceExpectations().
class DeviceArtworkTest : public testing::TestWithParam<DeviceExpected>
{};

TEST_P(DeviceArtworkTest, HoldsItsLayersOnceInItsBox)
{
    const Expected& e = GetParam().row;
    ArtworkDrawing drawing(e.make());
    // Built twice on purpose: the count after the second buildNow must still equal e.layers, so
    // building must not append layers a second time.
    drawing.buildNow();
    EXPECT_EQ(drawing.layerCount(), e.layers);
    drawing.buildNow();
    EXPECT_EQ(drawing.layerCount(), e.layers) << "a second build adds nothing";

    // The drawing's bounds must match the expected box to within 0.05 on every edge.
    const CRect box = drawing.getBounds(nullptr);
    EXPECT_NEAR(box.left, e.box.left, 0.05);
    EXPECT_NEAR(box.top, e.box.top, 0.05);
    EXPECT_NEAR(box.right, e.box.right, 0.05);
    EXPECT_NEAR(box.bottom, e.box.bottom, 0.05);
}

TEST_P(DeviceArtworkTest, PaintsItsColoursInOrder)
{
    const Expected& e = GetParam().row;
    ArtworkDrawing drawing(e.make());
    drawing.buildNow();
    const auto layers = layersOf(drawing);
    ASSERT_EQ(static_cast<int>(layers.size()), e.layers);
    // Colours given one by one are compared exactly, after turning the packed 0xRRGGBBAA value
    // into a CColor.
    for (const auto& [index, colour] : e.colours) {
        EXPECT_EQ(layers[static_cast<size_t>(index)]->colour, CColor::fromRGBA(colour)) << "layer " << index;
    }
    // A run covers layers first to last inclusive. Layers that also have a colour of their own in
    // e.colours are skipped, so an exact entry overrides the run's looser range.
    for (const ColourRange& run : GetParam().runs) {
        for (int i = run.first; i <= run.last; ++i) {
            if (e.colours.contains(i)) {
                continue;
            }
            const CColor c = layers[static_cast<size_t>(i)]->colour;
            // Repacks the colour as 0xRRGGBBAA, the same layout as the run's from and to values,
            // so channelsBetween compares matching bytes.
            const uint32 rgba =
                (uint32{c.red} << 24) | (uint32{c.green} << 16) | (uint32{c.blue} << 8) | c.alpha;
            EXPECT_TRUE(channelsBetween(rgba, run.from, run.to))
                << "layer " << i << std::hex << " colour " << rgba;
        }
    }
    // Every layer must have a path with some extent, width plus height above zero, and carry no
    // id, label or gradient id.
    for (const KMPathLayer* layer : layers) {
        EXPECT_GT(layer->path->getBoundingBox().getWidth() + layer->path->getBoundingBox().getHeight(), 0);
        EXPECT_TRUE(layer->id.empty());
        EXPECT_TRUE(layer->label.empty());
        EXPECT_TRUE(layer->gradientId.empty());
    }
}

// Each landmark names a layer index. The centre is the midpoint of that layer's bounding box, and
// the centre, width and height must each lie within 1 unit. layers.at throws on an index past the
// end, which gtest reports as a failure.
TEST_P(DeviceArtworkTest, KeepsItsJacksAndPortsWhereTheViewsExpectThem)
{
    ArtworkDrawing drawing(GetParam().row.make());
    drawing.buildNow();
    const auto layers = layersOf(drawing);
    for (const Landmark& mark : GetParam().landmarks) {
        const CRect r = layers.at(static_cast<size_t>(mark.layer))->path->getBoundingBox();
        EXPECT_NEAR((r.left + r.right) / 2, mark.centre.x, 1.0) << mark.what;
        EXPECT_NEAR((r.top + r.bottom) / 2, mark.centre.y, 1.0) << mark.what;
        EXPECT_NEAR(r.getWidth(), mark.width, 1.0) << mark.what;
        EXPECT_NEAR(r.getHeight(), mark.height, 1.0) << mark.what;
    }
}

// The test name for each instance is the row's name. gtest accepts only letters, digits and
// underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Pictures, DeviceArtworkTest, testing::ValuesIn(deviceExpectations()),
                         [](const auto& param) { return std::string(param.param.row.name); });

TEST(DeviceArtwork, OverlaysAreBoundedByTheirFramesExactly)
{
    // Each overlay's whole bounds, and its first layer's box, must equal its frame exactly, with
    // EXPECT_EQ on CRect and no tolerance. The frame layer's alpha must be 0.
    for (const auto& [make, frame] :
         {std::pair{&threeInputWiringArtwork, CRect(2.2, 194.0, 208.8, 295.0)},
          std::pair{&oneInputWiringArtwork, CRect(2.965, 191.973, 206.752, 291.721)}}) {
        ArtworkDrawing drawing(make());
        drawing.buildNow();
        EXPECT_EQ(drawing.getBounds(nullptr), frame);
        EXPECT_EQ(drawing.firstLayer()->path->getBoundingBox(), frame);
        EXPECT_EQ(drawing.firstLayer()->colour.alpha, 0) << "the frame stays invisible";
    }
}

TEST(DeviceArtwork, OneInputBackHasItsJackOnTheVerticalCentreLine)
{
    ArtworkDrawing drawing(oneInputBackArtwork());
    drawing.buildNow();
    const CRect box = drawing.getBounds(nullptr);
    // Layer 59's box is used as the jack. Its centre is measured as a fraction of the drawing's
    // box from the left and top edges, and the box's aspect ratio is checked against 49/42.
    const CRect bore = layersOf(drawing).at(59)->path->getBoundingBox();
    EXPECT_NEAR(((bore.left + bore.right) / 2 - box.left) / box.getWidth(), 0.497, 0.005);
    EXPECT_NEAR(((bore.top + bore.bottom) / 2 - box.top) / box.getHeight(), 0.484, 0.005);
    EXPECT_NEAR(box.getWidth() / box.getHeight(), 49.0 / 42.0, 0.02);
}

TEST(DeviceArtwork, OneInputPicturesUseOnlyRelativeLinesAndCurves)
{
    // Every layer's path text may contain only the relative commands m, l, c, z, h and v, digits,
    // '.', '-' and spaces. It must end with "z ", a closing command followed by one space.
    for (const auto& make : {oneInputFrontArtwork, oneInputBackArtwork, oneInputWiringArtwork}) {
        const KMArtwork art = make();
        for (const KMArtLayer& layer : art.layers()) {
            const std::string text = layer.path.text();
            EXPECT_EQ(text.find_first_not_of("mlczhv0123456789.- "), std::string::npos) << text.substr(0, 40);
            EXPECT_EQ(text.substr(text.size() - 2), "z ");
        }
    }
}

// Unites the boxes of layers first to last − 1, a half-open range. For example, (layers, 2, 48)
// covers layers 2 to 47, the 46 glyphs. When last ≤ first + 1 only layer first's box is returned,
// and at() throws if first is past the end.
CRect unionOf(const std::vector<const KMPathLayer*>& layers, size_t first, size_t last)
{
    CRect box = layers.at(first)->path->getBoundingBox();
    for (size_t i = first + 1; i < last; ++i) {
        const CRect b = layers.at(i)->path->getBoundingBox();
        box = CRect(std::min(box.left, b.left), std::min(box.top, b.top), std::max(box.right, b.right),
                    std::max(box.bottom, b.bottom));
    }
    return box;
}

TEST(DeviceArtwork, NoHubNoticeLiesOnItsPanelWithItsWarningInTheBand)
{
    ArtworkDrawing drawing(noHubArtwork());
    drawing.buildNow();
    const auto layers = layersOf(drawing);
    const CRect panel(-322.4, 109.0, -18.4, 190.1);
    expectBox(drawing.getBounds(nullptr), panel, 1e-9);
    expectBox(layers[0]->path->getBoundingBox(), panel, 1e-9);
    // Grows the panel by 1e-9 on every side, since inset takes negative amounts outward. Boxes
    // that touch the panel's edges then pass despite rounding.
    const CRect edge = CRect(panel).inset(-1e-9, -1e-9);
    // Layer 0 is the panel itself, so the containment check starts at layer 1.
    for (size_t i = 1; i < layers.size(); ++i) {
        const CRect b = layers[i]->path->getBoundingBox();
        EXPECT_TRUE(b.left >= edge.left && b.top >= edge.top && b.right <= edge.right &&
                    b.bottom <= edge.bottom)
            << "layer " << i;
    }
    // Layer 1 spans the panel's full width, from its top at 109 down to 129.6.
    expectBox(layers[1]->path->getBoundingBox(), {-322.4, 109.0, -18.4, 129.6}, 1e-9);
    // One line of 46 glyphs, left to right, filling the warning's place in the band.
    expectBox(unionOf(layers, 2, 48), {-289.7, 116.4, -51.1, 124.1}, 0.05);
    // Each glyph's left edge must be strictly greater than the one before, from layer 3 back to
    // layer 2. This fixes their order from left to right.
    for (size_t i = 3; i < 48; ++i) {
        EXPECT_GT(layers[i]->path->getBoundingBox().left, layers[i - 1]->path->getBoundingBox().left);
    }
}

TEST(DeviceArtwork, NoHubNoticeCopiesTheThreeInputFrontAsItsTwoModels)
{
    const KMArtwork front = threeInputFrontArtwork();
    ArtworkDrawing source(front);
    source.buildNow();
    ArtworkDrawing notice(noHubArtwork());
    notice.buildNow();
    const auto from = layersOf(source);
    const auto to = layersOf(notice);
    // For each copy: the index in the notice where the copied layers start, the transform from the
    // front's coordinates into the notice, and the expected union of the copied boxes.
    const struct
    {
        size_t first;
        CGraphicsTransform map;
        CRect box;
    } copies[] = {
        {50, CGraphicsTransform(0.01931, 0, 0, 0.01933, -65.41, 165.71), {-63.5, 167.6, -36.6, 176.3}},
        {139, CGraphicsTransform(0.01931, 0, 0, 0.01932, -197.74, 166.84), {-195.9, 168.7, -168.9, 177.4}}};
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.first);
        for (size_t i = 0; i < from.size(); ++i) {
            const CRect b = from[i]->path->getBoundingBox();
            // Only the two corners of each source box are mapped. This gives the mapped box
            // because both transforms have positive scales and zero shear, so top-left stays
            // top-left.
            const CPoint topLeft = copy.map.transformed(CPoint(b.left, b.top));
            const CPoint bottomRight = copy.map.transformed(CPoint(b.right, b.bottom));
            expectBox(to[copy.first + i]->path->getBoundingBox(),
                      {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, 1e-3);
            // Each copied layer keeps its source layer's colour unchanged.
            EXPECT_EQ(to[copy.first + i]->colour, from[i]->colour) << "layer " << i;
        }
        // The union runs over the half-open range from first to first + from.size(), exactly the
        // copied layers.
        expectBox(unionOf(to, copy.first, copy.first + from.size()), copy.box, 0.05);
    }
}

}  // namespace
