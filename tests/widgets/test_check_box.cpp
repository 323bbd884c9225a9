// The radio button, the check boxes, the LED and the power button: clicks, where the label
// starts, the colours of their marks, and the marks' pixels.

#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/RecordingHelpView.h"
#include "widgets/KMCheckBox.h"
#include "widgets/KMLedButtonAndText.h"
#include "widgets/KMPowerButtonAndText.h"
#include "widgets/KMRadialButtonAndText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qxtest::RecordingDrawContext;
using qxtest::textOrigin;

const CRect kRect(10, 10, 110, 30);
const CPoint kInside(20, 20);
constexpr CColor kBox(40, 40, 40, 255);
constexpr CColor kTick(212, 176, 92, 255);

struct Listener : IControlListener
{
    void valueChanged(CControl* control) override
    {
        ++calls;
        lastValue = control->getValue();
        if (closes)
            control->forget();
    }
    int calls = 0;
    float lastValue = -1;
    bool closes = false;
};

KMRadialButtonAndText* makeRadio(Listener* listener, float scale = 1)
{
    return new KMRadialButtonAndText(kRect, listener, 0, "Radio", scale, nullptr, kWhiteCColor, 10, 12, 0, 0);
}

TEST(CheckBoxTest, ARadioButtonTurnsOnOnceAndThenIgnoresClicks)
{
    OffscreenFrame f(200, 100);
    Listener listener;
    auto* radio = makeRadio(&listener);
    f.frame().addView(radio);

    f.click(kInside);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(radio->getValue(), 1);
    f.click(kInside);
    f.click(kInside);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(radio->getValue(), 1);

    radio->setValue(0);
    radio->setEnabled(false);
    f.click(kInside);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(radio->getValue(), 0);
}

TEST(CheckBoxTest, ARightClickOnARadioButtonGoesToTheHelpView)
{
    OffscreenFrame f(200, 100);
    qxtest::RecordingHelpView help;
    f.frame().setHelpView(&help);
    Listener listener;
    auto* radio = makeRadio(&listener);
    f.frame().addView(radio);
    f.click(kInside, kRButton);
    ASSERT_EQ(help.calls.size(), 1u);
    EXPECT_EQ(help.calls[0].sender, static_cast<KMExt*>(radio));
    EXPECT_EQ(help.calls[0].where, kInside);
    EXPECT_EQ(listener.calls, 0);
    f.frame().setHelpView(nullptr);
}

TEST(CheckBoxTest, AListenerMayCloseARadioOrCheckButton)
{
    for (const bool radio : {true, false}) {
        SCOPED_TRACE(radio ? "radio" : "check box");
        Listener listener;
        listener.closes = true;
        KMButtonAndText* button =
            radio ? static_cast<KMButtonAndText*>(makeRadio(&listener))
                  : new KMCheckBoxAndText(kRect, &listener, 0, "Check", 1, kWhiteCColor, kBox, 10, 12, 2, 4,
                                          nullptr, "Tip", nullptr, nullptr, 0);
        button->listenerMayClose = true;
        CPoint where = kInside;
        button->onMouseDown(where, kLButton);
        EXPECT_EQ(listener.calls, 1);
        EXPECT_EQ(listener.lastValue, 1);
    }
}

TEST(CheckBoxTest, TheLabelStartsWhereTheMarkLeavesRoom)
{
    OffscreenFrame f(400, 200);
    // A radio of markSize 10 starts its text 16 units in, as a plain text button offset by 16.
    auto* radio = makeRadio(nullptr, 2);
    auto* plain = new KMButtonAndText(kRect, nullptr, 0, "Radio", 2, kWhiteCColor, 12, 16, 0, false, false,
                                      nullptr, "");
    // A check box 2 units in and 10 wide: its text starts 2 + 10 units plus the text offset in.
    auto* check = new KMCheckBoxAndText(kRect, nullptr, 0, "Radio", 2, kWhiteCColor, kBox, 10, 12, 2, 0,
                                        nullptr, "", nullptr, nullptr, 0);
    auto* offset = new KMButtonAndText(kRect, nullptr, 0, "Radio", 2, kWhiteCColor, 12, 12, 0, false, false,
                                       nullptr, "");
    for (CView* view : {static_cast<CView*>(radio), static_cast<CView*>(plain), static_cast<CView*>(check),
                        static_cast<CView*>(offset)})
        f.frame().addView(view);
    textOrigin(radio);
    EXPECT_EQ(textOrigin(radio), textOrigin(plain));
    EXPECT_EQ(textOrigin(check), textOrigin(offset));
}

// The colour the tick is stroked in, or transparent when no tick is drawn.
CColor tickColor(KMButton& button)
{
    RecordingDrawContext context;
    button.drawImage(&context);
    const auto strokes = context.callsOf("drawGraphicsPath");
    for (const auto& call : strokes) {
        if (call.style == CDrawContext::kPathStroked && call.path.size() == 3)
            return call.frameColor;
    }
    return kTransparentCColor;
}

TEST(CheckBoxTest, TickColoursFollowTheStateOfTheBox)
{
    KMCheckBoxAndText withText(kRect, nullptr, 0, "Check", 1, kWhiteCColor, kBox, 10, 12, 2, 4, nullptr, "",
                               nullptr, nullptr, 0);
    KMCheckBox plain(kRect, nullptr, 0, 1, kBox, 10, nullptr, "", nullptr, nullptr);
    EXPECT_EQ(tickColor(withText), kTransparentCColor);
    withText.setValue(1);
    plain.setValue(1);
    EXPECT_EQ(tickColor(withText), kTick);
    EXPECT_EQ(tickColor(plain), kTick);

    withText.setEnabled(false);
    plain.setEnabled(false);
    EXPECT_EQ(tickColor(withText), KMDrawTools::cb(kTick, kBox, 0.4));
    EXPECT_EQ(tickColor(plain), KMDrawTools::alpha(KMDrawTools::cb(kTick, kGreyCColor, 0.5), 0.5));
    // Dimmed but enabled, only the box with text changes its tick.
    withText.setEnabled(true);
    withText.setDimmed(true);
    EXPECT_EQ(tickColor(withText), KMDrawTools::cb(kTick, kBox, 0.4));
}

// The fills of the lamp's rings, outermost first.
std::vector<CColor> lampFills(KMButtonAndText& lamp)
{
    RecordingDrawContext context;
    lamp.drawImage(&context);
    std::vector<CColor> fills;
    for (const auto& call : context.callsOf("drawEllipse")) {
        if (call.style == kDrawFilled)
            fills.push_back(call.fillColor);
    }
    return fills;
}

TEST(CheckBoxTest, LedLampsShadeInRingsAndSmallOnesFillOnce)
{
    // Style 1 is white whatever the value.
    KMLedButtonAndText white(kRect, nullptr, 0, "Led", 1, kWhiteCColor, 15, 12, 0, 0, 1);
    for (const float value : {0.0f, 1.0f}) {
        white.setValue(value);
        for (const CColor& c : lampFills(white))
            EXPECT_EQ(c, kWhiteCColor) << value;
    }

    // markSize 15: (15 − 3) / 2 = 6 rings, each channel stepping by (I − O) / 6 in whole numbers,
    // and the centre filled once more in the last ring's colour.
    KMLedButtonAndText green(kRect, nullptr, 0, "Led", 1, kWhiteCColor, 15, 12, 0, 0, 0);
    green.setValue(1);
    const auto fills = lampFills(green);
    ASSERT_EQ(fills.size(), 7u);
    EXPECT_EQ(fills[0], CColor(97, 210, 25, 255));
    EXPECT_EQ(fills[1], CColor(97 + 26, 210 + 7, 25 + 15, 255));
    EXPECT_EQ(fills[5], CColor(97 + 130, 210 + 35, 25 + 75, 255));
    EXPECT_EQ(fills[6], fills[5]);

    // Too small for one ring: one fill in the outer colour.
    for (const int mark : {3, 4, 2}) {
        KMLedButtonAndText tiny(kRect, nullptr, 0, "Led", 1, kWhiteCColor, mark, 12, 0, 0, 2);
        EXPECT_EQ(lampFills(tiny), std::vector<CColor>{CColor(88, 24, 8, 255)}) << mark;
        KMPowerButtonAndText power(kRect, nullptr, 0, "Power", 1, kWhiteCColor, mark + 2, 12, 0, 0, 0);
        power.setValue(1);
        EXPECT_EQ(lampFills(power), std::vector<CColor>{CColor(255, 229, 154, 255)}) << mark;
    }
}

TEST(CheckBoxTest, APowerButtonLightsOnlyWhileOnAndEnabled)
{
    KMPowerButtonAndText power(kRect, nullptr, 0, "Power", 1, kWhiteCColor, 16, 12, 0, 0, 0);
    EXPECT_EQ(lampFills(power).front(), CColor(204, 204, 204, 255));
    power.setValue(1);
    EXPECT_EQ(lampFills(power).front(), CColor(255, 229, 154, 255));
    power.setEnabled(false);
    EXPECT_EQ(lampFills(power).front(), CColor(204, 204, 204, 255));
}

// Renders the marks on the frame's black background, writes the PNG and hands back the image.
struct MarkPixels
{
    MarkPixels()
    {
        radioOff = new KMRadialButtonAndText(CRect(10, 10, 110, 40), nullptr, 0, "", 1, nullptr, kWhiteCColor,
                                             20, 12, 0, 0);
        radioOn = new KMRadialButtonAndText(CRect(10, 50, 110, 80), nullptr, 0, "", 1, nullptr, kWhiteCColor,
                                            20, 12, 0, 0);
        checkOff = new KMCheckBoxAndText(CRect(120, 10, 220, 40), nullptr, 0, "", 1, kWhiteCColor, kBox, 20,
                                         12, 0, 0, nullptr, "", nullptr, nullptr, 0);
        checkOn = new KMCheckBoxAndText(CRect(120, 50, 220, 80), nullptr, 0, "", 1, kWhiteCColor, kBox, 20,
                                        12, 0, 0, nullptr, "", nullptr, nullptr, 0);
        radioOn->setValue(1);
        checkOn->setValue(1);
        for (CView* v : {static_cast<CView*>(radioOff), static_cast<CView*>(radioOn),
                         static_cast<CView*>(checkOff), static_cast<CView*>(checkOn)})
            f.frame().addView(v);
        f.renderAll();
        f.writePNG((testing::TempDir() + "check_and_radio_marks.png").c_str());
    }

    CColor at(CCoord x, CCoord y)
    {
        return f.image()->getPixel(static_cast<int32>(x), static_cast<int32>(y));
    }

    OffscreenFrame f{240, 90};
    KMRadialButtonAndText* radioOff;
    KMRadialButtonAndText* radioOn;
    KMCheckBoxAndText* checkOff;
    KMCheckBoxAndText* checkOn;
};

TEST(CheckBoxTest, TheRadioDotAndTheTickShowInThePixels)
{
    MarkPixels p;
    ASSERT_NE(p.f.image(), nullptr);
    // The radio's ring (20 across, from x 10.5, centred down the 30-pixel top-left square) is
    // white in both states; its centre is white only when on.
    EXPECT_TRUE(qxtest::colorNear(p.at(10 + 0.5 + 10, 25), kBlackCColor, 40));
    EXPECT_TRUE(qxtest::colorNear(p.at(10 + 0.5 + 10, 65), CColor(204, 204, 204, 255), 40));
    const auto whiteInk = [](const CColor& c) { return c.red > 150 && c.green > 150 && c.blue > 150; };
    const CRect offRing = qxtest::inkBox(*p.f.image(), whiteInk);
    EXPECT_GE(offRing.left, 10);
    EXPECT_LE(offRing.left, 12);

    // The box (20 a side at the left, centred down) is the box colour inside; the tick's low
    // point (0.383, 0.745 of the box) shows the tick colour only when on.
    const CPoint low(120 + 0.383 * 20, 15 + 0.745 * 20);
    EXPECT_TRUE(qxtest::colorNear(p.at(low.x, low.y), kBox, 12));
    EXPECT_TRUE(qxtest::colorNear(p.at(low.x, low.y + 40), kTick, 60));
    EXPECT_TRUE(qxtest::colorNear(p.at(120 + 14, 15 + 15), kBox, 12));
}

}  // namespace
