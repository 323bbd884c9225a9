// The interface icons, the about lettering and the transpose card as the views draw them: layers
// at alpha 0 that only show when every layer is filled with one colour or the first layer takes a
// state colour, the special layers, glyph counters as holes, and a few icons against librsvg.

#include "artwork/drawings/SVGPathView.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/artwork/ArtworkDrawing.h"
#include "tests/artwork/ArtworkOracle.h"
#include "tests/artwork/IconExpectations.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace qxtest;

constexpr CColor kGround(40, 40, 40);
constexpr CColor kStateColour(200, 30, 30);
constexpr CColor kCheckGreen(30, 200, 60);
// Own colours, as the views that draw an icon themselves ask for them.
constexpr CColor kOwnColours(255, 255, 255, 0);

class IconDrawing : public testing::Test
{
protected:
    IconDrawing() : catalogue_(std::make_unique<SVGPathView>(CRect(0, 0, 1, 1), 1.0f)) {}

    KMPathContainer& member(int index)
    {
        KMPathContainer& drawing = catalogue_->member(index);
        RecordingDrawContext context;
        drawing.build(&context);
        return drawing;
    }

    // The drawing on the dark ground, centred into the whole canvas.
    Owned<CairoOffscreenContext> render(KMPathContainer& drawing, int width, int height, CColor colour,
                                        int mode, const std::string& name)
    {
        Owned<CairoOffscreenContext> c(CairoOffscreenContext::create(width, height));
        c->setDrawMode(kAntiAliasing | kNonIntegralMode);
        c->setFillColor(kGround);
        c->drawRect(CRect(0, 0, width, height), kDrawFilled);
        EXPECT_TRUE(drawing.draw(c.get(), CRect(0, 0, width, height), KMPathContainer::kAlignCentre, colour,
                                 false, mode));
        c->flush();
        c->getBitmap()->writePNG((testing::TempDir() + "icon_" + name + ".png").c_str());
        return c;
    }

    // The pixel under a point of the drawing's own coordinates, as render() placed it.
    static CColor at(CairoOffscreenContext& c, KMPathContainer& drawing, CPoint p)
    {
        CGraphicsTransform t;
        const auto width = static_cast<double>(c.getBitmap()->getWidth());
        const auto height = static_cast<double>(c.getBitmap()->getHeight());
        KMPathContainer::createTransform(&t, drawing.getBounds(nullptr), CRect(0, 0, width, height), 0, 0,
                                         KMPathContainer::kAlignCentre, 0, CPoint());
        const CPoint pixel = t.transformed(p);
        return c.getBitmap()->getPixel(static_cast<int32>(pixel.x), static_cast<int32>(pixel.y));
    }

    std::unique_ptr<SVGPathView> catalogue_;
};

// Points of each drawing covered only by its alpha-0 layer.
struct HiddenLayerCase
{
    int index;
    const char* name;
    CPoint onlyHidden;
};

TEST_F(IconDrawing, AlphaZeroLayersShowOnlyWhenEveryLayerIsFilled)
{
    const HiddenLayerCase cases[] = {
        {75, "tips", {112.0, 170.0}},  // inside the tooltip box, clear of its outline
        {55, "more", {152.0, 111.0}},  // the plate's margin left of the lettering
        {48, "refresh", {4.0, 4.0}},   // a corner of the square round the circle
    };
    for (const HiddenLayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        KMPathContainer& drawing = member(c.index);
        auto own = render(drawing, 240, 240, kOwnColours, KMPathContainer::kOwnColours,
                          std::string(c.name) + "_own");
        EXPECT_EQ(at(*own, drawing, c.onlyHidden), kGround);
        auto filled = render(drawing, 240, 240, kCheckGreen, KMPathContainer::kOneColour,
                             std::string(c.name) + "_filled");
        EXPECT_EQ(at(*filled, drawing, c.onlyHidden), kCheckGreen);
    }
}

TEST_F(IconDrawing, MoreShowsAPlateOfTheStateColourBehindDarkLettering)
{
    KMPathContainer& more = member(55);
    auto plate = render(more, 460, 110, kStateColour, KMPathContainer::kOwnColours, "more_state");
    EXPECT_EQ(at(*plate, more, {152.0, 111.0}), kStateColour);
    EXPECT_EQ(at(*plate, more, {195.0, 120.0}), kStateColour);
    // The stem of the m keeps its own dark colour.
    const CRect m = more.firstLayer()->next->path->getBoundingBox();
    EXPECT_TRUE(colorNear(at(*plate, more, {m.left + 0.25, m.getCenter().y}), CColor(0x1a, 0x1a, 0x1a), 8));
}

TEST_F(IconDrawing, FilterBarIsARectangleReachingBeyondTheArrows)
{
    KMPathContainer& filter = member(79);
    const CRect bar(86.84, 73.53, 91.459, 127.46);
    EXPECT_EQ(filter.firstLayer()->path->getBoundingBox(), bar);
    CRect arrows = filter.firstLayer()->next->path->getBoundingBox();
    for (KMPathLayer* layer = filter.firstLayer()->next; layer != nullptr; layer = layer->next) {
        arrows.unite(layer->path->getBoundingBox());
    }
    EXPECT_NEAR(arrows.top, 76.4, 0.05);
    EXPECT_NEAR(arrows.bottom, 123.7, 0.05);
    auto own = render(filter, 200, 200, kOwnColours, KMPathContainer::kOwnColours, "filter");
    EXPECT_EQ(at(*own, filter, {bar.getCenter().x, 74.5}), kWhiteCColor);
    EXPECT_EQ(at(*own, filter, {bar.getCenter().x, 126.5}), kWhiteCColor);
}

TEST_F(IconDrawing, MoreLetteringKeepsItsBoxInsideThePlate)
{
    KMPathContainer& more = member(55);
    CRect lettering = more.firstLayer()->next->path->getBoundingBox();
    for (KMPathLayer* layer = more.firstLayer()->next; layer != nullptr; layer = layer->next) {
        lettering.unite(layer->path->getBoundingBox());
    }
    EXPECT_NEAR(lettering.left, 162.7, 0.05);
    EXPECT_NEAR(lettering.top, 114.6, 0.05);
    EXPECT_NEAR(lettering.right, 187.2, 0.05);
    EXPECT_NEAR(lettering.bottom, 119.1, 0.05);
}

TEST_F(IconDrawing, DeletePaintsTheSameFourShapesTwice)
{
    KMPathContainer& cross = member(38);
    std::vector<KMPathLayer*> layers;
    for (KMPathLayer* layer = cross.firstLayer(); layer != nullptr; layer = layer->next) {
        layers.push_back(layer);
    }
    ASSERT_EQ(layers.size(), 8u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layers[i]->colour, layers[i + 4]->colour);
        EXPECT_EQ(layers[i]->path->getElements(), layers[i + 4]->path->getElements());
    }
    EXPECT_NE(layers[0]->path->getBoundingBox(), layers[3]->path->getBoundingBox());
}

TEST_F(IconDrawing, KnobLayerIsFoundByItsId)
{
    KMPathContainer& knob = member(83);
    EXPECT_EQ(knob.getLayer("CC"), knob.firstLayer());
    EXPECT_EQ(knob.getLayer("CC", 1), nullptr);
    EXPECT_EQ(member(82).getLayer("CC"), nullptr);
}

// Glyph counters are holes: the digit 8 has two, the 0 one, on white keys and on black ones.
TEST_F(IconDrawing, TransposeDigitsShowTheirCountersAsHoles)
{
    KMPathContainer& card = member(54);
    auto own = render(card, 3064, 800, kOwnColours, KMPathContainer::kOwnColours, "transpose");
    const auto layer = [&](int index) {
        KMPathLayer* l = card.firstLayer();
        for (int i = 0; i < index; ++i) {
            l = l->next;
        }
        return l->path->getBoundingBox();
    };
    const CColor orange(0xff, 0x66, 0x00);
    struct Digit
    {
        const char* what;
        int layer;
        CColor key;
    };
    for (const Digit& d :
         {Digit{"8 of +8, black key", 49, kBlackCColor}, Digit{"8 of -8, white key", 84, kWhiteCColor}}) {
        SCOPED_TRACE(d.what);
        const CRect box = layer(d.layer);
        const double x = box.getCenter().x;
        EXPECT_TRUE(colorNear(at(*own, card, {x, box.top + box.getHeight() * 0.276}), d.key, 16));
        EXPECT_TRUE(colorNear(at(*own, card, {x, box.top + box.getHeight() * 0.707}), d.key, 16));
        EXPECT_TRUE(colorNear(at(*own, card, {x, box.top + box.getHeight() * 0.5}), orange, 16));
        EXPECT_TRUE(colorNear(at(*own, card, {x, box.top + box.getHeight() * 0.03}), orange, 40));
    }
    const CRect zero = layer(93);
    EXPECT_NEAR(zero.getCenter().x, 357.3, 0.5);
    EXPECT_EQ(at(*own, card, zero.getCenter()), kWhiteCColor);
    EXPECT_TRUE(colorNear(at(*own, card, {zero.left + 0.3, zero.getCenter().y}), orange, 40));
}

// The card keeps its proportions: in a taller overlay the backdrop shows above and below it.
TEST_F(IconDrawing, TransposeCardKeepsItsProportions)
{
    KMPathContainer& card = member(54);
    const CRect box = card.getBounds(nullptr);
    EXPECT_NEAR(box.getWidth() / box.getHeight(), 3.83, 0.01);
    auto tall = render(card, 383, 300, kOwnColours, KMPathContainer::kOwnColours, "transpose_tall");
    // The card's edges fall between pixel rows, so a row at either edge is partly inked.
    const CRect ink = inkBox(*tall->getBitmap(), kGround, 0);
    EXPECT_NEAR(ink.top, 100, 1);
    EXPECT_NEAR(ink.getHeight(), 100, 2);
    EXPECT_EQ(ink.getWidth(), 383);
}

TEST(IconOracle, LibrsvgDrawsTheIconsTheSame)
{
    const int width = 200;
    const int height = 160;
    const CRect dest(10, 10, 190, 150);
    for (const char* name : {"SVG_NUMBERS", "SVG_LOAD_PRESET", "SVG_GLOBAL", "SVG_REFRESH", "SVG_ABOUT"}) {
        SCOPED_TRACE(name);
        const auto& list = iconDrawings();
        const auto entry = std::find_if(list.begin(), list.end(),
                                        [&](const auto& e) { return e.name == std::string(name); });
        ASSERT_NE(entry, list.end());
        ASSERT_NO_FATAL_FAILURE(expectRsvgDrawsTheSame(entry->make(), width, height, dest,
                                                       KMPathContainer::kAlignCentre,
                                                       testing::TempDir() + "icon_oracle_" + name));
    }
}

}  // namespace
