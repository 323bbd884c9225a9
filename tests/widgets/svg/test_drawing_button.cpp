// Drawing-faced widgets with the engine's small test drawing drawn into the recording context:
// which colour, mode and dimming each state picks, where the face goes, drawings that are not
// built yet, the option check box's colours, the refresh spin and the picture switch.

#include "artwork/drawings/SVGPathView.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/TableDrawing.h"
#include "widgets/svg/KMSVG_Button.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"
#include "widgets/svg/KMSVG_View.h"
#include "widgets/svg/KM_RefreshButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;
using qxtest::TableDrawing;
using qxtest::textOrigin;

// kRect is the view; kFace is its centred 0.8, 80 × 40 of the 100 × 50, where the drawing lands by
// default.
const CRect kRect(20, 20, 120, 70);
const CRect kFace(30, 25, 110, 65);
constexpr CColor kRed(220, 30, 30, 255);
constexpr CColor kBlue(30, 30, 220, 255);
constexpr CColor kGrey(127, 127, 127, 255);
constexpr CColor kGreen(0, 255, 0, 255);

// One drawn layer: its fill and where the drawing's bounds landed.
struct Layer
{
    CColor fill;
    CRect placed;
    // Defaulted comparison of both fields lets EXPECT_EQ compare whole layer vectors.
    bool operator==(const Layer&) const = default;
};

// Lets gtest print the layers of a failing comparison.
std::ostream& operator<<(std::ostream& out, const Layer& l)
{
    return out << l.fill << " " << l.placed;
}

// The drawing's own 2:1 bounds; mapping them through a call's path transform shows where the
// drawing was placed.
const CRect kBounds(0, 0, 200, 100);

// Each edge is allowed 1e-4 of float error; the message prints both rects.
void expectNear(const CRect& a, const CRect& b)
{
    EXPECT_NEAR(a.left, b.left, 1e-4) << a << " " << b;
    EXPECT_NEAR(a.top, b.top, 1e-4) << a << " " << b;
    EXPECT_NEAR(a.right, b.right, 1e-4) << a << " " << b;
    EXPECT_NEAR(a.bottom, b.bottom, 1e-4) << a << " " << b;
}

// Only calls carrying a path transform and drawing a path or a linear gradient count as layers, so
// washes such as drawRect are left out.
std::vector<Layer> layersOf(const RecordingDrawContext& context)
{
    std::vector<Layer> layers;
    for (const auto& call : context.calls) {
        if (!call.pathTransform)
            continue;
        if (call.op == "drawGraphicsPath" || call.op == "fillLinearGradient")
            layers.push_back({call.fillColor, call.pathTransform->transformed(kBounds)});
    }
    return layers;
}

// What drawing the test drawing with these arguments draws.
std::vector<Layer> expected(TableDrawing& drawing, CRect face, CColor colour, int mode, float dim)
{
    RecordingDrawContext context;
    drawing.draw(&context, face, 3, colour, false, mode, CRect(), 0, CPoint(), dim);
    return layersOf(context);
}

// Built once against a throwaway context, so widgets can draw it at once instead of waiting a
// pass.
TableDrawing builtSample()
{
    TableDrawing drawing = qxtest::sampleDrawing();
    RecordingDrawContext context;
    drawing.build(&context);
    return drawing;
}

struct DrawingButtonTest : ::testing::Test
{
    // Each button is added to the frame with the fixture's built drawing; the loops remove it
    // again so the next case starts alone.
    KMSVG_Button* addButton(CColor color)
    {
        auto* button =
            new KMSVG_Button(kRect, nullptr, 0, &drawing, color, 1, nullptr, "", nullptr, nullptr, 1);
        f.frame().addView(button);
        return button;
    }
    std::vector<Layer> drawn(CView* view)
    {
        RecordingDrawContext context;
        view->draw(&context);
        return layersOf(context);
    }

    OffscreenFrame f{200, 100};
    TableDrawing drawing = builtSample();
};

// Table driven: each case gets a fresh button, applies its set-up and must draw exactly what the
// direct drawing draws with the listed colour, mode and dimming.
TEST_F(DrawingButtonTest, EachStatePicksItsColourModeAndDimming)
{
    struct ColourCase
    {
        const char* what;
        CColor drawColor;
        std::function<void(KMSVG_Button&)> setUp;
        CColor colour;
        int mode;
        float dim;
    };
    // blend mixes two colours by t through cb; half keeps a colour at alpha 0.5.
    const auto blend = [](CColor a, CColor b, double t) { return KMDrawTools::cb(a, b, t); };
    const auto half = [](CColor c) { return KMDrawTools::alpha(c, 0.5); };
    const ColourCase cases[] = {
        {"a recolour beats the own colour, the on colour and the fade", kRed,
         [](KMSVG_Button& b) {
             b.setRecolorColor(kBlue);
             b.setOnColor(kGreen);
             b.setValue(1);
             // A fade level is set too, showing the recolour ignores the fade.
             b.fadeTimer.level = 0.5f;
         },
         kBlue, 0, 0},
        {"a recolour in colour mode 2, dimmed while inactive", kRed,
         [](KMSVG_Button& b) {
             b.setRecolorColor(kBlue);
             b.setColorMode(2);
             b.setDimmed(true);
         },
         kBlue, 2, 0.8f},
        {"own colour, off: every layer tinted", kRed, [](KMSVG_Button&) {}, kRed, 1, 0},
        {"own colour, on: the first layer takes it", kRed, [](KMSVG_Button& b) { b.setValue(1); }, kRed, 0,
         0},
        {"own colour while the fade is above 0.1", kRed, [](KMSVG_Button& b) { b.fadeTimer.level = 0.5f; },
         blend(kRed, kGreen, 0.5), 0, 0},
        {"own colour with the fade at 0.1", kRed, [](KMSVG_Button& b) { b.fadeTimer.level = 0.1f; }, kRed, 1,
         0},
        {"own colour, disabled", kRed, [](KMSVG_Button& b) { b.setEnabled(false); }, half(kRed), 1, 1.0f},
        {"own colour, dimmed", kRed, [](KMSVG_Button& b) { b.setDimmed(true); }, half(kRed), 1, 0},
        {"no own colour, off: the off colour in the colour mode", kTransparentCColor,
         [](KMSVG_Button& b) {
             b.setOnOffColor(kGreen, kGrey);
             b.setColorMode(2);
         },
         kGrey, 2, 0},
        {"no own colour, on: the on colour", kTransparentCColor,
         [](KMSVG_Button& b) {
             b.setOnOffColor(kBlue, kGrey);
             b.setValue(1);
         },
         kBlue, 0, 0},
        {"no own colour, on, while the fade runs", kTransparentCColor,
         [](KMSVG_Button& b) {
             b.setOnOffColor(kBlue, kGrey);
             b.setValue(1);
             // The fade blends the on colour toward itself lightened a tenth toward white, by the
             // level 0.6.
             b.fadeTimer.level = 0.6f;
         },
         blend(kBlue, KMDrawTools::cb(kBlue, kWhiteCColor, 0.1), 0.6), 0, 0},
        {"default colours keep the drawing's own, dimmed while inactive", kTransparentCColor,
         [](KMSVG_Button& b) { b.setDimmed(true); }, kTransparentCColor, 0, 0.8f},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.what);
        KMSVG_Button* button = addButton(c.drawColor);
        c.setUp(*button);
        const auto layers = drawn(button);
        // The sample drawing has five layers, so fewer means layers were skipped.
        ASSERT_EQ(layers.size(), 5u);
        EXPECT_EQ(layers, expected(drawing, kFace, c.colour, c.mode, c.dim));
        // Removed so the next case's button is the only one drawn.
        f.frame().removeView(button);
    }
}

TEST_F(DrawingButtonTest, TheDimmedAlphas)
{
    // The ring, opaque blue of its own: tinted at half alpha and dimmed by half while disabled;
    // in its own colours at 0.6 while dimmed.
    KMSVG_Button* tinted = addButton(kRed);
    tinted->setEnabled(false);
    // 255 at half is 127, and halved again by the disabled dimming gives 63.
    EXPECT_EQ(drawn(tinted)[1].fill.alpha, 63);
    KMSVG_Button* own = addButton(kTransparentCColor);
    own->setDimmed(true);
    // 153 is 255 × 0.6.
    EXPECT_EQ(drawn(own)[1].fill, CColor(0x2a, 0x7f, 0xd4, 153));
}

TEST_F(DrawingButtonTest, TheFaceFitsHoversAndGrowsWithThePress)
{
    struct FitCase
    {
        const char* what;
        CRect view;
        std::function<void(KMSVG_Button&)> setUp;
        // Where the drawing's 2:1 bounds land.
        CRect placed;
    };
    // Worked sizes in the 100 × 50 view: default 0.8 gives 80 × 40; hover 0.81 gives 81 × 40.5;
    // icon scale 0.5 gives 0.4, so 40 × 20; a full press adds 1/20 of 0.8, giving 0.84 or 84 × 42;
    // an off latch adds 1/80, giving 0.81; the pressed small icon reaches 0.44, so 44 × 22; the x
    // fraction 0.5 also gives 40 × 20, the height following the 2:1 drawing; fit mode 4 in a 100 ×
    // 100 view still gives 80 × 40.
    const FitCase cases[] = {
        {"0.8 of the view", kRect, [](KMSVG_Button&) {}, kFace},
        {"one percent more under the pointer", kRect, [](KMSVG_Button& b) { b.setMouseOver(true); },
         CRect(29.5, 24.75, 110.5, 65.25)},
        {"the icon scale", kRect, [](KMSVG_Button& b) { b.iconScale = 0.5f; }, CRect(50, 35, 90, 55)},
        {"the press at full level, on: 1/20 larger", kRect,
         [](KMSVG_Button& b) {
             b.setValue(1);
             b.pressLevel = 1;
         },
         CRect(28, 24, 112, 66)},
        {"the press of an off latch button: 1/80", kRect,
         [](KMSVG_Button& b) {
             b.setLatchButton(true);
             b.pressLevel = 1;
         },
         CRect(29.5, 24.75, 110.5, 65.25)},
        {"the press of an off push button: 1/20", kRect, [](KMSVG_Button& b) { b.pressLevel = 1; },
         CRect(28, 24, 112, 66)},
        {"the press grows a small icon more", kRect,
         [](KMSVG_Button& b) {
             b.iconScale = 0.5f;
             b.setValue(1);
             b.pressLevel = 1;
         },
         CRect(48, 34, 92, 56)},
        {"the size fractions", kRect, [](KMSVG_Button& b) { b.setScaleXY(0.5f, 1); }, CRect(50, 35, 90, 55)},
        {"fit mode 4 shapes the box to the drawing first, at the left", CRect(20, 20, 120, 120),
         [](KMSVG_Button& b) { b.setFitMode(4); }, CRect(30, 50, 110, 90)},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* button = new KMSVG_Button(c.view, nullptr, 0, &drawing, kTransparentCColor, 1, nullptr, "",
                                        nullptr, nullptr, 1);
        f.frame().addView(button);
        c.setUp(*button);
        const auto layers = drawn(button);
        ASSERT_FALSE(layers.empty());
        // Only the first layer's placement is checked; all layers share the fit.
        expectNear(layers[0].placed, c.placed);
        f.frame().removeView(button);
    }
}

// The fill is one drawRect over the whole view, grey at alpha 127 when off, 255 when on and 51
// when disabled.
TEST_F(DrawingButtonTest, TheFillWashesTheViewByState)
{
    KMSVG_Button* button = addButton(kRed);
    button->setFillColor(kGrey);
    for (const auto& [value, enabled, alpha] :
         {std::tuple{0.0f, true, 127}, {1.0f, true, 255}, {0.0f, false, 51}}) {
        button->setValue(value);
        button->setEnabled(enabled);
        RecordingDrawContext context;
        button->draw(&context);
        const auto fills = context.callsOf("drawRect");
        // Exactly one drawRect, since the drawing's layers are paths.
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].rect, kRect);
        EXPECT_EQ(fills[0].fillColor, KMDrawTools::alpha(kGrey, alpha / 255.0 + 1e-6));
    }
}

// A widget whose drawing is not built draws no layers and stays dirty, then draws on the next pass
// once the drawing is built; a layer view builds the drawing itself and draws at once.
TEST_F(DrawingButtonTest, AWidgetWhoseDrawingIsNotBuiltDrawsOnePassLater)
{
    struct LateCase
    {
        const char* what;
        std::function<CView*(KMPathContainer*)> make;
        // A layer view builds the drawing itself and shows it at once.
        bool buildsItself = false;
    };
    const LateCase cases[] = {
        {"drawing button",
         [](KMPathContainer* d) {
             return new KMSVG_Button(kRect, nullptr, 0, d, kRed, 1, nullptr, "", nullptr, nullptr, 1);
         }},
        {"picture switch",
         [](KMPathContainer* d) {
             auto* s = new KMSVG_MutliValueSwitch(kRect, nullptr, 0, 1, "", nullptr);
             s->addOption("A", nullptr, d);
             return s;
         }},
        {"picture view",
         [](KMPathContainer* d) { return new KMSVG_View(kRect, d, kTransparentCColor, kRed, nullptr); }},
        {"picture view of one layer",
         [](KMPathContainer* d) { return new KMSVG_View(kRect, d, kTransparentCColor, kRed, "dot"); }, true},
    };
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh frame and drawing per case, so builds() counts only this case.
        OffscreenFrame frame(200, 100);
        TableDrawing late = qxtest::sampleDrawing();
        CView* view = c.make(&late);
        frame.frame().addView(view);
        RecordingDrawContext first;
        // A non-empty result of idleAndRedraw means something was redrawn in that pass.
        frame.idleAndRedraw(&first);
        EXPECT_EQ(view->isDirty(), !c.buildsItself);
        EXPECT_EQ(layersOf(first).empty(), !c.buildsItself);
        // The catalogue builds it in the meantime.
        RecordingDrawContext builder;
        late.build(&builder);
        RecordingDrawContext second;
        const bool drawnAgain = !frame.idleAndRedraw(&second).empty();
        EXPECT_EQ(drawnAgain, !c.buildsItself);
        if (drawnAgain) {
            EXPECT_FALSE(layersOf(second).empty());
        }
        EXPECT_FALSE(view->isDirty());
        RecordingDrawContext third;
        // A third pass finds nothing left to redraw.
        EXPECT_TRUE(frame.idleAndRedraw(&third).empty());
        // The drawing is built exactly once, whether by the test or by the view.
        EXPECT_EQ(late.builds(), 1);
    }
}

// Drawing the button builds its drawing, which fills a 60 × 30 box at the left: 0.8 of it is 48 ×
// 24, centred at 50, 35, so 26 to 74 by 23 to 47.
TEST_F(DrawingButtonTest, AButtonWithTextBuildsItsDrawingAndStartsTheLabelRightOfIt)
{
    TableDrawing late = qxtest::sampleDrawing();
    const CRect view(20, 20, 120, 50);
    auto* button = new KMSVG_ButtonAndText(view, nullptr, 0, "Save", &late, kTransparentCColor, 1, nullptr,
                                           "", nullptr, nullptr, 1);
    // The 60 × 30 box at the left holds the drawing; the label starts 61 units in.
    auto* plain =
        new KMButtonAndText(view, nullptr, 0, "Save", 1, kWhiteCColor, 12, 61, 0, false, false, nullptr, "");
    f.frame().addView(button);
    f.frame().addView(plain);
    RecordingDrawContext context;
    button->draw(&context);
    EXPECT_EQ(late.builds(), 1);
    // The drawing's five layers, then the label.
    const auto layers = layersOf(context);
    ASSERT_GT(layers.size(), 5u);
    expectNear(layers[0].placed, CRect(26, 23, 74, 47));
    EXPECT_EQ(textOrigin(button), textOrigin(plain));
}

TEST_F(DrawingButtonTest, AnOptionCheckBoxIsGreenWhenOnGreyWhenOffAndWhiteWhileFading)
{
    auto* box =
        new KMSVG_OptionCheckBox(kRect, nullptr, 0, "", &drawing, 1, nullptr, "", nullptr, nullptr, 1);
    f.frame().addView(box);
    // Collects the fill of every drawn layer, in order.
    const auto fills = [&] {
        std::vector<CColor> colours;
        for (const Layer& l : drawn(box))
            colours.push_back(l.fill);
        return colours;
    };
    using Fills = std::vector<CColor>;
    EXPECT_EQ(fills(), Fills(5, kGrey));
    box->setValue(1);
    EXPECT_EQ(fills(), Fills(5, kGreen));
    box->fadeTimer.level = 0.05f;
    EXPECT_EQ(fills(), Fills(5, kWhiteCColor));
    // The fade is reset to 0 first, so only the dimming acts: green at alpha 153.
    box->fadeTimer.level = 0;
    box->setDimmed(true);
    EXPECT_EQ(fills(), Fills(5, CColor(0, 255, 0, 153)));
    // With a layer id only those layers, in the colour at full alpha.
    box->setDimmed(false);
    box->setLayerId("dot");
    // Two of the five layers carry that layer id.
    EXPECT_EQ(fills(), Fills(2, kGreen));
}

// The switch draws its selected option's drawing: a click moves the selection and leaves the
// pointer over it, a draw colour or disabling tints it like a button, the fade blends toward the
// press colour, and an option without a drawing draws nothing.
TEST_F(DrawingButtonTest, ThePictureSwitchDrawsTheSelectedOptionsDrawing)
{
    TableDrawing second = builtSample();
    auto* s = new KMSVG_MutliValueSwitch(kRect, nullptr, 0, 1, "", nullptr);
    s->addOption("A", nullptr, &drawing);
    s->addOption("B", nullptr, &second);
    s->addOption("None", nullptr, nullptr);
    f.frame().addView(s);
    EXPECT_EQ(drawn(s), expected(drawing, kFace, kTransparentCColor, 0, 0));
    // The click moves the selection from 0 to 1 and leaves the mouse over the view, which is why
    // the next face is the 0.81 hover size.
    f.click(CPoint(50, 40));
    EXPECT_EQ(s->selected, 1);
    EXPECT_EQ(drawn(s), expected(second, CRect(29.5, 24.75, 110.5, 65.25), kTransparentCColor, 0, 0));
    // Clearing the hover brings the face back to kFace for the colour checks.
    s->setMouseOver(false);

    s->drawColor = kRed;
    EXPECT_EQ(drawn(s), expected(second, kFace, kRed, 1, 0));
    s->setEnabled(false);
    EXPECT_EQ(drawn(s), expected(second, kFace, KMDrawTools::alpha(kRed, 0.5), 1, 1));
    s->setEnabled(true);
    s->fadeTimer.level = 0.5f;
    // The fade blends the draw colour toward the switch's press colour, by 0.5.
    EXPECT_EQ(drawn(s), expected(second, kFace, KMDrawTools::cb(kRed, s->pressColor, 0.5), 0, 0));

    s->setSelected(2);
    EXPECT_TRUE(drawn(s).empty());
}

// One turn takes 181 ticks of 10 ms: the angle reaches 360 after 180 ticks (1800 ms, 0.2 degrees
// per ms) and the next tick ends the spin at 0.
TEST(RefreshButtonTest, ARestartSpinsExactlyOneTurn)
{
    OffscreenFrame f(200, 100);
    // The catalogue holds the refresh drawing the button draws.
    auto catalogue = std::make_unique<SVGPathView>(CRect(0, 0, 1, 1), 1.0f);
    struct Listener : IControlListener
    {
        void valueChanged(CControl*) override { ++calls; }
        int calls = 0;
    } listener;
    auto* refresh = new KM_RefreshButton(CRect(10, 10, 40, 40), &listener, 0, catalogue.get(), 1);
    f.frame().addView(refresh);

    // Not built yet: it waits for the catalogue.
    f.idleAndRedraw();
    // Still dirty, since the drawing it waits for is not built.
    EXPECT_TRUE(refresh->isDirty());
    RecordingDrawContext builder;
    catalogue->get<SVG_REFRESH>().build(&builder);

    // Two turns show a restart after a finished spin starts from the same state.
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        refresh->setRestart();
        f.idleAndRedraw();
        ASSERT_TRUE(refresh->isSpinning());
        int ticks = 0;
        // The cap of 1000 ticks keeps a spin that never stops from hanging the test.
        while (refresh->isSpinning() && ticks < 1000) {
            f.advance(10);
            ++ticks;
            if (ticks == 180) {
                EXPECT_EQ(refresh->getAngle(), 360);
            }
        }
        EXPECT_EQ(ticks, 181);
        EXPECT_EQ(refresh->getAngle(), 0);
    }

    // The drawing turns with the angle about the view's centre.
    refresh->setRestart();
    f.idleAndRedraw();
    // 450 ms at 0.2 degrees per ms gives 90 degrees.
    f.advance(450);
    EXPECT_EQ(refresh->getAngle(), 90);
    RecordingDrawContext context;
    refresh->draw(&context);
    RecordingDrawContext direct;
    // The same drawing drawn directly at 90 degrees in the view's rect; the button's first path
    // must carry the same transform.
    catalogue->get<SVG_REFRESH>().draw(&direct, CRect(10, 10, 40, 40), 3, kTransparentCColor, false, 0,
                                       CRect(), 90);
    ASSERT_FALSE(context.callsOf("drawGraphicsPath").empty());
    EXPECT_EQ(context.callsOf("drawGraphicsPath")[0].pathTransform,
              direct.callsOf("drawGraphicsPath")[0].pathTransform);

    // A press tells the listener and leaves the value.
    f.click(CPoint(20, 20));
    EXPECT_EQ(listener.calls, 1);
    // The press reaches the listener once and leaves the value at 0.
    EXPECT_EQ(refresh->getValue(), 0);
    f.frame().removeView(refresh);
}

}  // namespace
