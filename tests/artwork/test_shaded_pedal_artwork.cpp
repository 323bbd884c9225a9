// The triple footswitch and piano-pedal drawings against what the pedal pictures and the kind
// selector rely on: layer counts, colours, boxes and frames, every gradient a layer names found in
// its own drawing, the gradient records themselves, and the complete pictures in register with
// their parts.

#include "artwork/drawings/SVGPathView.h"
#include "artwork/drawings/ShadedPedalArtwork.h"
#include "tests/artwork/ArtworkChecks.h"
#include "tests/artwork/ArtworkDrawing.h"
#include "tests/artwork/ShadedArtworkList.h"
#include "tests/support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace qxtest;

// Takes a layer's extent from its path's bounding box, so a frame layer is measured the same way
// as any drawn layer.
CRect boxOf(const KMPathLayer& layer)
{
    return layer.path->getBoundingBox();
}

// One row per drawing: its exact layer count, the union box of its drawn layers, its frame if it
// has one, and the colours and gradient names of chosen layers.
struct Expected
{
    const char* name;
    std::function<KMArtwork()> make;
    // Checked with ASSERT_EQ before any indexing. A wrong count ends the whole test there, so the
    // colour indices below never go past the end of the layers.
    int layers;
    // Unites every layer from the first drawn one on, which is layer 1 when there is a frame and
    // layer 0 otherwise. It is compared with expectBox, not exact equality.
    CRect pathBox;
    // When set, layer 0 is the frame: its box and the drawing's bounds must both equal this
    // exactly. When empty, the bounds must match pathBox instead.
    std::optional<CRect> frame;
    std::map<int, uint32> colours;              // layer by layer; a run is written at each layer
    // Compared as a whole map, so a listed layer that lost its gradient fails, and so does an
    // unlisted layer that gained one.
    std::map<int, std::string> gradientLayers;  // every layer that names a gradient
};

// Writes colour into every layer from first to last inclusive and returns the map, overwriting
// keys already present. For example, run(8, 10, c, {{0, x}}) gives keys 0, 8, 9 and 10. Nesting
// run calls builds several runs, and first > last leaves the map unchanged.
std::map<int, uint32> run(int first, int last, uint32 colour, std::map<int, uint32> more = {})
{
    for (int i = first; i <= last; ++i) {
        more[i] = colour;
    }
    return more;
}

// Turns layer and number pairs into layer to gradient id. For example, {3, 8214} gives layer 3 the
// id "linearGradient8214". If a layer appears twice, the later pair wins.
std::map<int, std::string> names(std::initializer_list<std::pair<int, int>> layerAndNumber)
{
    std::map<int, std::string> out;
    for (const auto& [layer, number] : layerAndNumber) {
        out[layer] = "linearGradient" + std::to_string(number);
    }
    return out;
}

// The footswitch base and its complete picture expect this same frame, and the piano base and its
// complete picture share kPianoFrame, so each part and its whole sit in one space.
constexpr CRect kSwitchFrame{-486.1, 89.6, 53.7, 313.9};
constexpr CRect kPianoFrame{0.3, 0.7, 232.4, 92.7};

const std::vector<Expected>& drawings()
{
    // Built once on first use. Each test still calls make afresh, so every check runs on a newly
    // built drawing.
    static const std::vector<Expected> table = {
        {"SVG_TRIPPLE_FOOTSWITCH",
         trippleFootswitchBaseArtwork,
         11,
         {-421.3, 186.4, -13.3, 286.3},
         kSwitchFrame,
         run(8, 10, 0x0a0a0aff,
             {{0, 0x08080800},
              {1, 0x080808ff},
              {2, 0x2f2f2fff},
              {3, 0x2f2f2fff},
              {4, 0x7b7b7bff},
              {5, 0x282828ff},
              {6, 0x282828ff},
              {7, 0x282828ff}}),
         names({{3, 8214}, {6, 10320}, {7, 11718}})},
        {"SVG_TRIPPLE_SWITCH_COMPLETE",
         trippleSwitchCompleteArtwork,
         83,
         {-421.3, 157.1, -13.3, 286.3},
         kSwitchFrame,
         run(18, 32, 0x00000037,
             run(42, 56, 0x00000037,
                 {{0, 0xbcbcbc00},
                  {1, 0x080808ff},
                  {10, 0x0a0a0aff},
                  {11, 0x686868ff},
                  {35, 0x686868ff},
                  {59, 0x686868ff},
                  {82, 0x00000037}})),
         names({{3, 8214},   {6, 10320},  {7, 11718},  {12, 20249}, {13, 21016}, {14, 22956}, {15, 24567},
                {16, 27381}, {17, 28994}, {33, 31039}, {34, 32498}, {36, 37534}, {37, 37536}, {38, 37538},
                {39, 37540}, {40, 37542}, {41, 37544}, {57, 37546}, {58, 37548}, {60, 39356}, {61, 39358},
                {62, 39360}, {63, 39362}, {64, 39364}, {65, 39366}, {81, 39368}, {82, 39370}})},
        {"SVG_TRIPPLE_SWITCH_UP",
         trippleSwitchUpArtwork,
         24,
         {-231.8, 158.9, -199.9, 210.0},
         std::nullopt,
         run(0, 6, 0x686868ff, run(7, 23, 0x00000037)),
         names({{1, 20249},
                {2, 21016},
                {3, 22956},
                {4, 24567},
                {5, 27381},
                {6, 28994},
                {22, 31039},
                {23, 32498}})},
        {"SVG_TRIPPLE_SWITCH_DOWN",
         trippleSwitchDownArtwork,
         23,
         {-231.8, 171.3, -199.9, 210.0},
         CRect(-233.6, 157.2, -197.7, 211.3),
         run(1, 7, 0x686868ff, run(8, 22, 0x00000037, {{0, 0x68686800}})),
         names({{2, 20249}, {3, 21016}, {4, 22956}, {5, 24567}, {6, 27381}, {7, 28994}})},
        {"SVG_NORD_TRIPPLE_COMPLETE",
         pianoPedalsCompleteArtwork,
         30,
         {35.5, 31.7, 201.0, 90.2},
         kPianoFrame,
         {{0, 0x00000000},  {1, 0x000000ff},  {5, 0x000000ff},  {6, 0x000000ff},  {7, 0x000000ff},
          {8, 0x090909ff},  {9, 0x000000ff},  {10, 0x3c3c3cff}, {11, 0xe0e0e0ff}, {12, 0x8e8e8eff},
          {13, 0xf2f2f2ff}, {14, 0xf2f2f2ff}, {15, 0xf2f2f2ff}, {16, 0x090909ff}, {17, 0x090909ff},
          {18, 0x3c3c3cff}, {21, 0xf2f2f2ff}, {22, 0xf2f2f2ff}, {23, 0xf2f2f2ff}, {24, 0x000000ff},
          {25, 0x090909ff}, {26, 0x3c3c3cff}, {27, 0xe0e0e0ff}, {28, 0x8e8e8eff}, {29, 0xf2f2f2ff}},
         names({{2, 4919},
                {3, 7149},
                {4, 9233},
                {5, 10840},
                {6, 20822},
                {7, 20824},
                {14, 20826},
                {15, 20828},
                {22, 18188},
                {23, 18223}})},
        {"SVG_NORD_TRIPPLE_BASE",
         pianoPedalsBaseArtwork,
         9,
         {35.5, 31.7, 201.0, 90.2},
         kPianoFrame,
         run(1, 8, 0x000000ff, {{0, 0x00000000}}),
         names({{2, 4919}, {3, 7149}, {4, 9233}, {5, 10840}})},
        {"SVG_NORD_TRIPPLE_UP",
         pianoPedalUpArtwork,
         7,
         {101.6, 45.2, 131.6, 85.0},
         std::nullopt,
         {{0, 0xffffffff},
          {1, 0xffffffff},
          {2, 0x090909ff},
          {3, 0x3c3c3cff},
          {4, 0xe0e0e0ff},
          {5, 0x8e8e8eff},
          {6, 0xf2f2f2ff}},
         names({{0, 20822}, {1, 20824}})},
        {"SVG_NORD_TRIPPLE_DOWN",
         pianoPedalDownArtwork,
         7,
         {100.8, 44.9, 132.5, 84.8},
         std::nullopt,
         {{0, 0xffffffff},
          {1, 0xffffffff},
          {2, 0x090909ff},
          {3, 0x3c3c3cff},
          {4, 0xe0e0e0ff},
          {5, 0x8e8e8eff},
          {6, 0xf2f2f2ff}},
         names({{0, 19287}, {1, 19289}})},
    };
    return table;
}

// For each drawing, checks the layer count and the listed colours. It then unites the drawn
// layers' boxes, requiring each drawn layer to have an empty id and label, and checks the frame or
// the bounds.
TEST(ShadedPedalArtwork, LayersColoursBoxesAndFrames)
{
    for (const Expected& e : drawings()) {
        SCOPED_TRACE(e.name);
        ArtworkDrawing drawing(e.make());
        // The layers are read only after the drawing has been built here.
        drawing.buildNow();
        const auto layers = layersOf(drawing);
        ASSERT_EQ(static_cast<int>(layers.size()), e.layers);
        for (const auto& [index, colour] : e.colours) {
            EXPECT_EQ(layers[index]->colour, CColor::fromRGBA(colour)) << "layer " << index;
        }
        // A framed drawing skips layer 0. For the footswitch base, with 11 layers, only layers 1
        // to 10 are united and checked for empty id and label.
        const size_t firstPath = e.frame ? 1 : 0;
        // Seeding with the first drawn layer's box means the loop's first unite joins that box
        // with itself, which leaves it unchanged.
        CRect box = boxOf(*layers[firstPath]);
        for (size_t i = firstPath; i < layers.size(); ++i) {
            EXPECT_TRUE(layers[i]->id.empty() && layers[i]->label.empty()) << "layer " << i;
            box = unite(box, boxOf(*layers[i]));
        }
        expectBox(box, e.pathBox);
        if (e.frame) {
            // A framed drawing reports its frame as bounds, not its paths. The DOWN switch's frame
            // runs from -233.6 to -197.7, wider than its paths' -231.8 to -199.9.
            EXPECT_EQ(boxOf(*layers[0]), *e.frame);
            EXPECT_EQ(drawing.getBounds(nullptr), *e.frame);
        } else {
            expectBox(drawing.getBounds(nullptr), e.pathBox);
        }
    }
}

// Records every layer that names a gradient, by index. Each named gradient must be found in the
// same drawing, be linear, have the identity matrix, and have exactly two stops at 0 and 1.
// Finally the drawing's gradient chain must hold as many records as there are shaded layers.
TEST(ShadedPedalArtwork, EveryGradientALayerNamesIsInItsOwnDrawing)
{
    for (const Expected& e : drawings()) {
        SCOPED_TRACE(e.name);
        ArtworkDrawing drawing(e.make());
        drawing.buildNow();
        std::map<int, std::string> named;
        int index = 0;
        for (const KMPathLayer* layer : layersOf(drawing)) {
            if (!layer->gradientId.empty()) {
                named[index] = layer->gradientId.c_str();
                const KMGradient* g = drawing.getKMGradient(layer->gradientId.c_str());
                ASSERT_NE(g, nullptr) << layer->gradientId.c_str();
                EXPECT_EQ(g->kind, KMGradient::kLinear);
                EXPECT_EQ(g->matrix, KMMatrix{});
                // The size is asserted first so the two stop reads below stay in range.
                ASSERT_EQ(g->gradient->getColorStops().size(), 2u);
                EXPECT_EQ(g->gradient->getColorStops()[0].offset, 0.0);
                EXPECT_EQ(g->gradient->getColorStops()[1].offset, 1.0);
            }
            ++index;
        }
        EXPECT_EQ(named, e.gradientLayers);
        int gradients = 0;
        // Walks the drawing's gradient list through next until it reaches null, counting the
        // records.
        for (const KMGradient* g = drawing.firstGradient(); g != nullptr; g = g->next) {
            ++gradients;
        }
        EXPECT_EQ(gradients, static_cast<int>(e.gradientLayers.size())) << "one gradient per shaded layer";
    }
}

// Rows of the gradient table where a slip would not show in the pictures: far-away lines, a stop
// barely above transparent, and twins of one name in different drawings.
TEST(ShadedPedalArtwork, GradientRecordsAsGiven)
{
    // One gradient record, looked up by name in the drawing that make builds.
    struct Row
    {
        std::function<KMArtwork()> make;
        const char* name;
        std::array<float, 4> linear;  // start x, end x, start y, end y
        // The colour of stop 0. endColour is stop 1; for example 0xe1e2e2ff to 0xe1e2e200 fades
        // one grey to transparent.
        uint32 startColour;
        uint32 endColour;
    };
    // The same name may hold different values in different drawings. linearGradient24567 has the
    // same x values in UP and DOWN, but its y values in DOWN are 12.74 higher: 411.62 against
    // 398.88.
    const Row rows[] = {
        {trippleSwitchUpArtwork,
         "linearGradient24567",
         {-564.87f, -568.46f, 398.88f, 399.8f},
         0xe1e2e2ff,
         0xe1e2e200},
        {trippleSwitchDownArtwork,
         "linearGradient24567",
         {-564.87f, -568.46f, 411.62f, 412.54f},
         0xe1e2e2ff,
         0xe1e2e200},
        {trippleSwitchCompleteArtwork,
         "linearGradient20249",
         {-219.277f, -227.947f, 167.518f, 167.518f},
         0xb8b9b9ff,
         0x4d4d4dff},
        {trippleSwitchCompleteArtwork,
         "linearGradient8214",
         {-57.658f, -374.647f, 217.858f, 210.288f},
         0x5b5b5bff,
         0x5b5b5b60},
        {pianoPedalsBaseArtwork,
         "linearGradient4919",
         {-322.573f, -481.293f, 206.928f, 173.118f},
         0x232323ff,
         0x282828d1},
        {pianoPedalsCompleteArtwork,
         "linearGradient7149",
         {142.227f, 62.751f, 40.949f, 33.1151f},
         0x6f6f6fff,
         0x59595aff},
        {pianoPedalsCompleteArtwork,
         "linearGradient18223",
         {69.824f, 75.479f, 80.344f, 80.561f},
         0x191919fc,
         0x00000003},
        {pianoPedalUpArtwork,
         "linearGradient20822",
         {110.64f, 103.92f, 76.363f, 76.722f},
         0x191919fa,
         0x00000000},
        {pianoPedalsCompleteArtwork,
         "linearGradient20822",
         {113.052f, 105.549f, 76.388f, 76.846f},
         0x191919fa,
         0x00000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ArtworkDrawing drawing(row.make());
        drawing.buildNow();
        const KMGradient* g = drawing.getKMGradient(row.name);
        ASSERT_NE(g, nullptr);
        // The four coordinates are compared exactly, as whole arrays, with no tolerance.
        EXPECT_EQ(g->linear, row.linear);
        EXPECT_EQ(g->gradient->getColorStops()[0].color, CColor::fromRGBA(row.startColour));
        EXPECT_EQ(g->gradient->getColorStops()[1].color, CColor::fromRGBA(row.endColour));
    }
}

// The complete pictures repeat their parts in the base's space: the views draw the parts over the
// base and the kind selector draws the complete picture, and both must show the same hardware.
TEST(ShadedPedalArtwork, CompletePicturesAreInRegisterWithTheirParts)
{
    ArtworkDrawing base(trippleFootswitchBaseArtwork());
    ArtworkDrawing up(trippleSwitchUpArtwork());
    ArtworkDrawing down(trippleSwitchDownArtwork());
    ArtworkDrawing complete(trippleSwitchCompleteArtwork());
    for (ArtworkDrawing* d : {&base, &up, &down, &complete}) {
        d->buildNow();
    }
    const auto b = layersOf(base);
    const auto u = layersOf(up);
    const auto c = layersOf(complete);
    // Layers 1 to 10 of the complete switch must match the base's layers within 1e-9; layer 0 is
    // the frame both share.
    for (int i = 1; i <= 10; ++i) {
        expectBox(boxOf(*c[i]), boxOf(*b[i]), 1e-9);
    }
    // The offset of each switch copy from the UP drawing. Copy 0 sits in the middle, copy 1 at x
    // -134.64 and copy 2 at x 130.93.
    const CPoint places[] = {{-1.85, -1.72}, {-134.64, -1.67}, {130.93, -1.79}};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        for (int i = 0; i < 24; ++i) {
            // Copy s fills layers 11 + 24s to 34 + 24s of the complete picture. For s = 2 that is
            // layers 59 to 82, and each must equal the matching UP layer moved by its place,
            // within 1e-3.
            expectBox(boxOf(*c[11 + s * 24 + i]), boxOf(*u[i]).offset(places[s].x, places[s].y), 1e-3);
        }
        // The switch's collar stands in its hole: middle, right and left holes are layers 8 to 10.
        const CRect hole = boxOf(*b[8 + (s == 0 ? 0 : s == 2 ? 1 : 2)]);
        // The collar is the first layer of each copy, which is UP layer 0 moved into place.
        const CRect collar = boxOf(*c[11 + s * 24]);
        // The collar must lie within the hole's left and right edges, with its bottom edge between
        // the hole's top and bottom.
        EXPECT_LT(hole.left, collar.left);
        EXPECT_GT(hole.right, collar.right);
        EXPECT_GT(collar.bottom, hole.top);
        EXPECT_LT(collar.bottom, hole.bottom);
    }
    // Pressing keeps the collar and its grooves where they are.
    const auto d = layersOf(down);
    // DOWN has a frame at layer 0, so its layers sit one index later. UP layers 5 to 21 must
    // reappear unchanged as DOWN layers 6 to 22.
    for (int i = 5; i <= 21; ++i) {
        expectBox(boxOf(*d[i + 1]), boxOf(*u[i]), 1e-9);
    }

    ArtworkDrawing pianoBase(pianoPedalsBaseArtwork());
    ArtworkDrawing pedal(pianoPedalUpArtwork());
    ArtworkDrawing piano(pianoPedalsCompleteArtwork());
    for (ArtworkDrawing* p : {&pianoBase, &pedal, &piano}) {
        p->buildNow();
    }
    const auto pb = layersOf(pianoBase);
    const auto pu = layersOf(pedal);
    const auto pc = layersOf(piano);
    // Layers 1 to 5 of the complete piano picture must equal the base's layers 1 to 5.
    for (int i = 1; i <= 5; ++i) {
        expectBox(boxOf(*pc[i]), boxOf(*pb[i]), 1e-9);
    }
    // Pairs of a complete-picture layer and the PEDAL UP layer it must repeat exactly.
    const std::pair<int, int> sameAsPedal[] = {{6, 0}, {7, 1}, {10, 3}, {11, 4}, {12, 5}, {13, 6}};
    for (const auto& [inComplete, inPedal] : sameAsPedal) {
        expectBox(boxOf(*pc[inComplete]), boxOf(*pu[inPedal]), 1e-9);
    }
    // Pairs of a complete-picture layer and the base opening it repeats.
    const std::pair<int, int> openings[] = {{9, 6}, {16, 7}, {24, 8}};
    for (const auto& [inComplete, inBase] : openings) {
        expectBox(boxOf(*pc[inComplete]), boxOf(*pb[inBase]), 1e-9);
        // Each pedal leaves its own opening.
        const CRect opening = boxOf(*pb[inBase]);
        // The body checked against each opening is layer 10 for the first pedal and two layers on
        // for the others. Opening 16 pairs with body 18 and opening 24 with body 26; all three
        // bodies are coloured 0x3c3c3cff in the table. Each body's centre x must fall inside its
        // opening.
        const CRect body = boxOf(*pc[inComplete + (inComplete == 9 ? 1 : 2)]);
        EXPECT_LT(opening.left, body.getCenter().x);
        EXPECT_GT(opening.right, body.getCenter().x);
    }
}

// The catalogue's members hold exactly this artwork, built once however often they are asked.
TEST(ShadedPedalArtwork, CatalogueMembersAreBuiltFromTheArtwork)
{
    RecordingDrawContext context;
    // Its members are reached through member(entry.index), and each is built here with the
    // recording context.
    SVGPathView catalogue(CRect(0, 0, 1, 1), 1.0f);
    for (const NamedArtwork& entry : shadedArtwork()) {
        SCOPED_TRACE(entry.name);
        KMPathContainer& member = catalogue.member(entry.index);
        // The first build must report that it built something.
        ASSERT_TRUE(member.build(&context));
        ArtworkDrawing drawing(entry.make());
        drawing.buildNow();
        // Asserting equal counts first lets the walk below advance theirs with ours without either
        // list running out early.
        ASSERT_EQ(member.layerCount(), drawing.layerCount());
        const KMPathLayer* theirs = drawing.firstLayer();
        for (const KMPathLayer* ours = member.firstLayer(); ours != nullptr; ours = ours->next) {
            EXPECT_EQ(ours->colour, theirs->colour);
            EXPECT_STREQ(ours->id.c_str(), theirs->id.c_str());
            EXPECT_STREQ(ours->label.c_str(), theirs->label.c_str());
            EXPECT_STREQ(ours->gradientId.c_str(), theirs->gradientId.c_str());
            EXPECT_EQ(ours->path->getBoundingBox(), theirs->path->getBoundingBox());
            theirs = theirs->next;
        }
        // A member must carry linearGradient8214 exactly when its own drawing has it.
        EXPECT_EQ(member.getKMGradient("linearGradient8214") != nullptr,
                  drawing.getKMGradient("linearGradient8214") != nullptr);
        const int layers = member.layerCount();
        // A second build must report nothing built and leave the layer count as it was.
        EXPECT_FALSE(member.build(&context));
        EXPECT_EQ(member.layerCount(), layers);
    }
}

}  // namespace
