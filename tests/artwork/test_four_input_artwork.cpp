// The pictures of the four-input models against what the pages rely on: layer counts, boxes,
// the colours given layer by layer and the colour families of each run, the centres of the jacks,
// sockets and LEDs as coordinates and as fractions of the box, the DIN circles, the power
// socket's ellipse and the layers that enclose nothing.

#include "artwork/drawings/FourInputArtwork.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/artwork/ArtworkChecks.h"
#include "tests/artwork/ArtworkDrawing.h"
#include "tests/artwork/FourInputExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using qxtest::ArtworkDrawing;
using qxtest::expectBox;
using qxtest::layersOf;

// An inclusive range for each channel between first and last, in either order. holds goes from
// red, at shift 24, down to alpha and rejects a colour on its first channel outside the range.
struct Family
{
    uint32 first;
    uint32 last;

    bool holds(uint32 colour) const
    {
        for (int shift = 24; shift >= 0; shift -= 8) {
            const uint32 a = (first >> shift) & 0xff;
            const uint32 b = (last >> shift) & 0xff;
            const uint32 c = (colour >> shift) & 0xff;
            if (c < std::min(a, b) || c > std::max(a, b)) {
                return false;
            }
        }
        return true;
    }
};

// A run of layers and the colour families its layers take.
struct ColourRun
{
    // Layer indices, inclusive at both ends.
    int first;
    int last;
    std::vector<Family> families;
};

// A family that holds only this one colour.
Family exactly(uint32 colour)
{
    return {colour, colour};
}

// Translucent black of any strength.
const Family kShadow{0x00000000, 0x000000ff};

const std::map<std::string, std::vector<ColourRun>>& runs()
{
    // Keyed by drawing name, built once on first call and returned by reference. Layers outside
    // every run are not checked. Runs may overlap, as 44 to 47 lies inside 2 to 64 for the
    // four-input front, and a layer must then fit a family of each run that covers it.
    static const std::map<std::string, std::vector<ColourRun>> table = {
        {"SVG_QXIOB4_FRONT",
         {{1, 54, {{0x8a1515ff, 0xe71717ff}, {0x995d5dff, 0xea7171ff}}},
          {55, 229, {{0x434444ff, 0xcccdcdff}, {0x010101ff, 0x3e3e3eff}, {0x400707ff, 0xcc0d0dff}}},
          {230, 251, {{0x3c0a0aff, 0xc40b0bff}, kShadow}}}},
        {"SVG_QXIOB4_BACK",
         {{3,
           99,
           {{0x796e6eff, 0xd25e5eff}, {0x440202ff, 0xcf3434ff}, exactly(0x9a9898ff), exactly(0xa4a2a2ff)}},
          {100,
           299,
           {{0x010000ff, 0x3e3d3dff},
            {0x401111ff, 0xce3030ff},
            {0x5c4040ff, 0xce6464ff},
            {0x434343ff, 0xa3a0a0ff},
            exactly(0x989696ff)}},
          {300, 549, {{0x430606ff, 0xdd0909ff}, {0x030303ff, 0x3e3e3eff}, {0x403f3fff, 0xececebff}}},
          {550, 571, {{0x744a4aff, 0xc91212ff}, {0x00000045, 0x00000080}}}}},
        {"SVG_QXIOB4R2",
         {{15, 28, {{0x020202ff, 0x1e1e1eff}, exactly(0x494949ff), exactly(0x8b8b8bff), kShadow}},
          {29, 42, {{0x525252ff, 0xb4b4b4ff}}},
          {55, 64, {{0x464646ff, 0xa5a5a5ff}, {0x000000ff, 0x060606ff}}},
          {67, 108, {{0x404040ff, 0xb6b6b6ff}, {0x101010ff, 0x212121ff}, kShadow}},
          {112, 134, {{0x383838ff, 0x747474ff}, kShadow}},
          {136, 142, {{0x00000058, 0x000000c9}}}}},
        {"SVG_QXQ",
         {{3, 58, {{0x5c0e0cff, 0xfb2e2fff}, exactly(0xa79493ff)}},
          {59, 173, {{0x791515ff, 0xd48689ff}, {0x3b4246ff, 0xc7c6c6ff}, {0xc8c7c7ff, 0xfefdfdff}}},
          {174,
           299,
           {{0x4c4e4dff, 0xc6babaff},
            {0x6f5858ff, 0xf4dadaff},
            {0x151718ff, 0x2d3032ff},
            exactly(0xf0f0f0ff)}},
          {300,
           419,
           {{0x3a3c3cff, 0xc6c7c5ff},
            {0x181c1eff, 0x3a3938ff},
            {0x420c0cff, 0xec8c8cff},
            {0xf0f0f0ff, 0xffffffff}}},
          {420,
           619,
           {{0x3c3d3dff, 0xc7c6c6ff},
            {0x420c0cff, 0xec8c8cff},
            {0xc8c8c8ff, 0xffffffff},
            {0x151718ff, 0x3a3a3aff}}},
          {620, 633, {{0x4e1312ff, 0xb98585ff}}},
          {634,
           676,
           {kShadow,
            {0x5c1111ff, 0xb49e9eff},
            {0x808080ff, 0xffffffff},
            exactly(0x462b2b7e),
            exactly(0x692e2e8d),
            exactly(0x9f4e4e71)}}}},
        {"SVG_QXQ_FRONT",
         {{2,
           64,
           {{0x601010ff, 0xff4143ff},
            exactly(0xdf9190ff),
            exactly(0xc99695ff),
            exactly(0xce9190ff),
            exactly(0xc59f9fff),
            exactly(0xb39191ff),
            exactly(0xb99090ff),
            exactly(0xc37f7fff),
            exactly(0x794343ff)}},
          {44, 47, {{0xff2b2bff, 0xff4143ff}}},
          {65, 89, {{0x2b0d0cff, 0xff4242ff}, {0x66624bff, 0x938d70ff}}}}},
    };
    return table;
}

uint32 rgba(const CColor& c)
{
    // Packs the channels as 0xRRGGBBAA, the layout of the expectations and of the families.
    return static_cast<uint32>(c.red) << 24 | static_cast<uint32>(c.green) << 16 |
           static_cast<uint32>(c.blue) << 8 | static_cast<uint32>(c.alpha);
}

TEST(FourInputArtwork, EachDrawingHasItsLayersBoxColoursAndRuns)
{
    for (const qxtest::Expected& e : qxtest::fourInputDrawings()) {
        SCOPED_TRACE(e.name);
        ArtworkDrawing drawing(e.make());
        // Built twice, so the count also shows that a second build adds no layers.
        drawing.buildNow();
        drawing.buildNow();
        ASSERT_EQ(drawing.layerCount(), e.layers);
        // The wiring diagrams' frames fix their boxes exactly.
        const bool frame = std::string(e.name).find("WIRING") != std::string::npos;
        expectBox(drawing.getBounds(nullptr), e.box, frame ? 0.001 : 0.05);
        const auto layers = layersOf(drawing);
        for (const auto& [index, colour] : e.colours) {
            EXPECT_EQ(rgba(layers[index]->colour), colour) << "layer " << index;
        }
        // A drawing with no entry in runs() gets an empty list. Only its colours given one by one
        // are then checked.
        const auto given = runs().find(e.name);
        for (const ColourRun& run : given != runs().end() ? given->second : std::vector<ColourRun>{}) {
            for (int i = run.first; i <= run.last; ++i) {
                const uint32 colour = rgba(layers[i]->colour);
                // A layer passes if any one of the run's families holds its colour.
                const bool inFamily = std::any_of(run.families.begin(), run.families.end(),
                                                  [&](const Family& f) { return f.holds(colour); });
                EXPECT_TRUE(inFamily) << "layer " << i << " colour " << std::hex << colour;
            }
        }
        // Every layer must carry no id, label or gradient id, and have a path that is not empty.
        for (const KMPathLayer* layer : layers) {
            EXPECT_TRUE(layer->id.empty() && layer->label.empty() && layer->gradientId.empty());
            EXPECT_FALSE(layer->path->isEmpty());
        }
    }
}

// Every string of the four-input model's pictures is one outline from m to z.
TEST(FourInputArtwork, TheModelWithoutMidiPortsDrawsOneOutlinePerLayer)
{
    for (const auto& make : {qxqJackSideArtwork, qxqUsbSideArtwork, qxqWiringArtwork}) {
        const KMArtwork art = make();
        for (size_t i = 0; i < art.size(); ++i) {
            const std::string text = art.layers()[i].path.text();
            // The text must start with "m " and hold no other " m ", so there is a single subpath.
            // It must end with "z ".
            EXPECT_EQ(text.rfind("m ", 0), 0u) << i;
            EXPECT_EQ(text.find(" m "), std::string::npos) << i;
            EXPECT_EQ(text.substr(text.size() - 2), "z ") << i;
        }
    }
}

// A feature to locate: the drawing's name and maker, the layers centred on it, its centre, the
// first layer's expected size, and the centre as a fraction of the drawing's box.
struct Landmark
{
    const char* drawing;
    std::function<KMArtwork()> make;
    std::vector<int> layers;  // concentric layers centred on the feature
    CPoint centre;
    CPoint size;      // of the first layer; 0 when not given
    CPoint fraction;  // of the drawing's box; negative when not given
};

const std::vector<Landmark>& landmarks()
{
    // Built once on first call. Entries whose fraction is (−1, −1) are checked only for centre and
    // size.
    static const std::vector<Landmark> table = {
        {"front input 1", qxiob4FrontArtwork, {110}, {283.5, 219.8}, {88, 88}, {0.2155, 0.526}},
        {"front input 2", qxiob4FrontArtwork, {122}, {537.1, 220.2}, {88, 88}, {0.4180, 0.528}},
        {"front input 3", qxiob4FrontArtwork, {111}, {790.3, 220.2}, {88, 88}, {0.6222, 0.528}},
        {"front input 4", qxiob4FrontArtwork, {123}, {1043.8, 220.3}, {88, 88}, {0.8227, 0.528}},
        {"back DIN input", qxiob4BackArtwork, {100}, {403.6, 202.4}, {112.0, 112.0}, {0.2393, 0.440}},
        {"back USB-B", qxiob4BackArtwork, {270}, {604.1, 237.0}, {72.0, 64.2}, {0.4959, 0.588}},
        {"back power", qxiob4BackArtwork, {2, 271}, {695.5, 230.8}, {50.2, 50.2}, {0.6137, 0.561}},
        {"back DIN output", qxiob4BackArtwork, {101}, {824.2, 202.4}, {112.0, 112.0}, {0.7788, 0.440}},
        {"back upper LED", qxiob4BackArtwork, {91}, {515.5, 156.5}, {23.5, 23.5}, {0.383, 0.244}},
        {"back middle LED", qxiob4BackArtwork, {196}, {515.5, 202.4}, {23.5, 23.5}, {0.383, 0.440}},
        {"back lower LED", qxiob4BackArtwork, {421}, {515.5, 244.0}, {23.5, 23.5}, {0.383, 0.618}},
        {"R2 input 1", qxiob4r2Artwork, {29, 36, 48}, {250, 275.7}, {100, 100}, {0.122, 0.489}},
        {"R2 input 2", qxiob4r2Artwork, {31, 39, 62}, {409, 275.7}, {100, 100}, {0.220, 0.489}},
        {"R2 input 3", qxiob4r2Artwork, {32, 40, 60}, {566, 275.7}, {100, 100}, {0.316, 0.489}},
        {"R2 input 4", qxiob4r2Artwork, {33, 41, 61}, {726, 275.7}, {100, 100}, {0.414, 0.489}},
        {"R2 DIN input", qxiob4r2Artwork, {15}, {1056.8, 242.9}, {153.7, 153.7}, {0.6171, 0.385}},
        {"R2 power", qxiob4r2Artwork, {64, 35}, {1203.9, 272.4}, {40, 40}, {0.7074, 0.479}},
        {"R2 USB-B", qxiob4r2Artwork, {55}, {1323.6, 284.8}, {104.3, 100.0}, {0.7809, 0.518}},
        {"R2 DIN output", qxiob4r2Artwork, {16}, {1484.5, 244.2}, {150.4, 150.4}, {0.8796, 0.389}},
        {"R2 left window", qxiob4r2Artwork, {109}, {1058.5, 360.5}, {58.5, 10.5}, {0.6182, 0.760}},
        {"R2 middle window", qxiob4r2Artwork, {110}, {1323.6, 360.5}, {58.5, 10.5}, {0.7809, 0.760}},
        {"R2 right window", qxiob4r2Artwork, {111}, {1487.5, 360.5}, {58.5, 10.5}, {0.8814, 0.760}},
        {"jack 1",
         qxqJackSideArtwork,
         {292, 122, 202, 228, 246},
         {339.2, 290.1},
         {132.7, 132.7},
         {0.183, 0.533}},
        {"jack 2",
         qxqJackSideArtwork,
         {293, 123, 180, 229, 250},
         {726.1, 290.1},
         {132.7, 132.7},
         {0.396, 0.533}},
        {"jack 3",
         qxqJackSideArtwork,
         {296, 124, 203, 230, 253},
         {1114.3, 290.1},
         {132.7, 132.7},
         {0.610, 0.533}},
        {"jack 4",
         qxqJackSideArtwork,
         {299, 125, 204, 231, 257},
         {1500.8, 290.1},
         {132.7, 132.7},
         {0.823, 0.533}},
        {"white ring 1", qxqJackSideArtwork, {246}, {339.2, 290.1}, {184, 185}, {-1, -1}},
        {"black ring 2", qxqJackSideArtwork, {229}, {726.1, 290.1}, {196, 196}, {-1, -1}},
        {"outer ring 3", qxqJackSideArtwork, {203}, {1114.3, 290.1}, {238, 232}, {-1, -1}},
        {"USB socket", qxqUsbSideArtwork, {69}, {738.5, 241.0}, {192.9, 77.7}, {0.500, 0.452}},
    };
    return table;
}

TEST(FourInputArtwork, JacksSocketsAndLedsSitWhereThePagesExpectThem)
{
    std::map<const char*, CRect> boxes;
    for (const Landmark& l : landmarks()) {
        SCOPED_TRACE(l.drawing);
        ArtworkDrawing drawing(l.make());
        drawing.buildNow();
        const CRect box = drawing.getBounds(nullptr);
        const auto layers = layersOf(drawing);
        // Every listed layer's centre must lie within 0.2 of the landmark's centre, so the layers
        // stay concentric.
        for (int index : l.layers) {
            const CRect part = layers[index]->path->getBoundingBox();
            EXPECT_NEAR(part.getCenter().x, l.centre.x, 0.2) << "layer " << index;
            EXPECT_NEAR(part.getCenter().y, l.centre.y, 0.2) << "layer " << index;
        }
        const CRect first = layers[l.layers.front()]->path->getBoundingBox();
        // The size is checked only on the first listed layer, to within 0.6.
        EXPECT_NEAR(first.getWidth(), l.size.x, 0.6);
        EXPECT_NEAR(first.getHeight(), l.size.y, 0.6);
        // The fraction is checked both for the stated centre's x and for the first layer's real
        // centre, so the table's coordinates and fractions cannot drift apart.
        if (l.fraction.x >= 0) {
            EXPECT_NEAR((l.centre.x - box.left) / box.getWidth(), l.fraction.x, 0.005);
            EXPECT_NEAR((first.getCenter().x - box.left) / box.getWidth(), l.fraction.x, 0.005);
            EXPECT_NEAR((first.getCenter().y - box.top) / box.getHeight(), l.fraction.y, 0.005);
        }
    }
}

// Where each label of the second revision sits against the part it names.
TEST(FourInputArtwork, TheSecondRevisionsLabelsSitByTheirParts)
{
    ArtworkDrawing drawing(qxiob4r2Artwork());
    drawing.buildNow();
    const auto layers = layersOf(drawing);
    // Unlike unionOf, this range includes last, so box(i, i) is layer i's own box.
    const auto box = [&](int first, int last) {
        CRect b = layers[first]->path->getBoundingBox();
        for (int i = first + 1; i <= last; ++i) {
            const CRect more = layers[i]->path->getBoundingBox();
            b = CRect(std::min(b.left, more.left), std::min(b.top, more.top), std::max(b.right, more.right),
                      std::max(b.bottom, more.bottom));
        }
        return b;
    };
    // The same centres as the second revision's entries in landmarks().
    const CPoint dinIn(1056.8, 242.9), power(1203.9, 272.4), usb(1323.6, 284.8), dinOut(1484.5, 244.2);
    // The output label must start right of and below the DIN output's centre. The input label must
    // end left of and start below the DIN input's centre.
    const CRect out = box(143, 145);
    EXPECT_GT(out.left, dinOut.x);
    EXPECT_GT(out.top, dinOut.y);
    const CRect in = box(146, 147);
    EXPECT_LT(in.right, dinIn.x);
    EXPECT_GT(in.top, dinIn.y);
    const CRect volts = box(148, 149);
    // The voltage label is centred over the power socket to within 2 and ends more than 30 above
    // its centre. The polarity label starts more than 30 below it.
    EXPECT_NEAR(volts.getCenter().x, power.x, 2);
    EXPECT_LT(volts.bottom, power.y - 30);
    const CRect polarity = box(150, 150);
    EXPECT_NEAR(polarity.getCenter().x, power.x, 2);
    EXPECT_GT(polarity.top, power.y + 30);
    const CRect name = box(151, 151);
    // The name spans from left of the power socket to right of the USB-B centre, and ends above
    // the voltage label.
    EXPECT_LT(name.left, power.x);
    EXPECT_GT(name.right, usb.x);
    EXPECT_LT(name.bottom, volts.top);
    const double jacks[] = {250, 409, 566, 726};
    for (int i = 0; i < 4; ++i) {
        const CRect digit = box(152 + i, 152 + i);
        EXPECT_NEAR(digit.getCenter().x, jacks[i], 3) << "digit " << i + 1;
        // The jacks' first layers are 100 across around y 275.7, so 275.7 − 50 is their top edge.
        // Each digit must end above it, centred over its jack to within 3.
        EXPECT_LT(digit.bottom, 275.7 - 50) << "digit " << i + 1;
    }
    // Every label inside its panel.
    for (int i = 143; i <= 151; ++i) {
        const CRect b = box(i, i);
        // Each label's box must lie strictly inside these fixed edges.
        EXPECT_TRUE(b.left > 906.2 && b.right < 1640.2 && b.top > 123.2 && b.bottom < 395.6) << i;
    }
}

TEST(FourInputArtwork, TheBackOpensItsDinSocketsWithCirclesOfArcs)
{
    ArtworkDrawing back(qxiob4BackArtwork());
    back.buildNow();
    // The text is read from a fresh copy of the artwork's layer 1, because the built drawing holds
    // only paths.
    const std::string text = back.firstLayer() ? qxiob4BackArtwork().layers()[1].path.text() : "";
    EXPECT_NE(text.find(" a 56.008 56.008 "), std::string::npos);

    const CPoint centres[] = {{403.591, 202.353}, {824.224, 202.353}};
    int subpath = -1;
    // Counts subpaths as they begin, so subpath is 0 for the first circle and 1 for the second.
    for (const auto& e : layersOf(back)[1]->path->getElements()) {
        if (e.type == CGraphicsPath::Element::kBeginSubpath) {
            ++subpath;
        }
        // Close elements are skipped, and so are elements after the second subpath. Every other
        // end point must lie 56.008 from its circle's centre.
        if (subpath > 1 || e.type == CGraphicsPath::Element::kCloseSubpath) {
            continue;
        }
        // A curve ends at its third point; move and line elements at their only point.
        const CPoint& end = e.type == CGraphicsPath::Element::kBezierCurve ? e.points[2] : e.points[0];
        const CPoint& c = centres[subpath];
        EXPECT_NEAR(std::hypot(end.x - c.x, end.y - c.y), 56.008, 1e-3);
    }
    EXPECT_EQ(subpath, 2);  // the two circles and the USB-B opening
}

TEST(FourInputArtwork, TheBacksPowerRecessIsAnEllipse)
{
    ArtworkDrawing back(qxiob4BackArtwork());
    back.buildNow();
    ASSERT_EQ(back.layerCount(), 572);
    const KMPathLayer* recess = layersOf(back)[2];
    EXPECT_EQ(rgba(recess->colour), 0x00000052u);
    CGraphicsPath ellipse;
    // The recess must hold exactly the elements that addEllipse gives for a circle of radius
    // 25.0807 about the power centre. Its diameter of 50.16 agrees with the 50.2 in landmarks().
    ellipse.addEllipse(CRect(695.513 - 25.0807, 230.793 - 25.0807, 695.513 + 25.0807, 230.793 + 25.0807));
    EXPECT_EQ(recess->path->getElements(), ellipse.getElements());
    expectBox(back.getBounds(nullptr), {217.0, 99.5, 996.7, 333.4}, 0.05);
}

// Twice the area a path's end and control points enclose; zero for a line traced out and back.
double tracedArea(const CGraphicsPath& path)
{
    // A shoelace sum, not halved, over every end and control point. For example, (0, 0), (4, 0),
    // (0, 3) closed gives 0 + 12 + 0 = 12, twice the triangle's area of 6.
    double area = 0;
    CPoint start;
    CPoint last;
    for (const auto& e : path.getElements()) {
        // A curve contributes three points, a line one. A close element contributes one point, the
        // subpath's start.
        const int count = e.type == CGraphicsPath::Element::kBezierCurve    ? 3
                          : e.type == CGraphicsPath::Element::kCloseSubpath ? 0
                                                                            : 1;
        if (e.type == CGraphicsPath::Element::kBeginSubpath) {
            // A new subpath resets both the start and the previous point, so no term links it to
            // the end of the last one.
            start = last = e.points[0];
            continue;
        }
        const CPoint* points = e.type == CGraphicsPath::Element::kCloseSubpath ? &start : e.points;
        for (int i = 0; i < std::max(count, 1); ++i) {
            area += last.x * points[i].y - points[i].x * last.y;
            last = points[i];
        }
    }
    return std::abs(area);
}

TEST(FourInputArtwork, TheBacksLayersThatEncloseNothingPaintNothing)
{
    const KMArtwork back = qxiob4BackArtwork();
    ArtworkDrawing built(back);
    built.buildNow();
    const auto layers = layersOf(built);
    KMArtwork traces;
    for (size_t i = 0; i < layers.size(); ++i) {
        // Layers with near-zero traced area must all lie between 11 and 527, and exactly 146 of
        // them are collected with their source text.
        if (tracedArea(*layers[i]->path) < 1e-6) {
            EXPECT_GE(i, 11u);
            EXPECT_LE(i, 527u);
            traces.addLayer(back.layers()[i]);
        }
    }
    ASSERT_EQ(traces.size(), 146u);

    // Drawn large, as the whole back would place them, they leave every pixel clear.
    CairoOffscreenContext* context = CairoOffscreenContext::create(1560, 468);
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    ArtworkDrawing only(traces);
    only.buildNow();
    // The whole back's box is passed as the source box instead of the traces' own bounds. The
    // traces are then fitted as in the full drawing, at about twice size in 1560 × 468.
    only.draw(context, CRect(0, 0, 1560, 468), KMPathContainer::kAlignCentre, kTransparentCColor, false,
              KMPathContainer::kOwnColours, built.getBounds(nullptr));
    context->flush();
    const CBitmap* bitmap = context->getBitmap();
    int painted = 0;
    // Any pixel with non-zero alpha counts as painted, and none may be.
    for (int32 y = 0; y < 468; ++y) {
        for (int32 x = 0; x < 1560; ++x) {
            painted += bitmap->getPixel(x, y).alpha != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(painted, 0);
    context->forget();
}

}  // namespace
