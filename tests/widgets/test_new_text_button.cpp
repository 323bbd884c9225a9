// The flat text buttons driven by mouse sequences through an offscreen frame: what the listener
// hears, the body they draw afterwards, the blink on the manual clock, the beauty recipe, and
// listeners that close the button they hear.

#include "kit/CViewContainer.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/RecordingHelpView.h"
#include "widgets/KMNewTextButton.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;

// An 80 × 24 button; kInside is its centre.
const CRect kRect(20, 20, 100, 44);
// The flat body: the view one pixel smaller, centred.
const CRect kFlatBody(20.5, 20.5, 99.5, 43.5);
// The beauty body: two pixels narrower, one lower, top kept.
const CRect kBeautyBody(21, 20, 99, 43);
const CPoint kInside(60, 32);
const CColor kOff(40, 40, 40, 255);
const CColor kOn(0, 120, 255, 255);
const CColor kFlash(255, 200, 0, 255);
const CColor kBeautyOn(127, 127, 127, 255);
// The expected off body of the beauty button, built from the on grey and black with a factor of
// 0.5.
const CColor kBeautyOff = KMDrawTools::cb(kBeautyOn, kBlackCColor, 0.5);

struct Listener : IControlListener
{
    void valueChanged(CControl* control) override
    {
        heard.push_back(control->getValue());
        // The number of begin-edit calls still open when the value is reported: 1 means the report
        // comes inside a begin and end pair, 0 means outside one.
        openAtNotify = begun - ended;
        // With closeOnNotify the listener removes the button from its parent while reporting.
        if (closeOnNotify)
            static_cast<CViewContainer*>(control->getParentView())->removeView(control);
    }
    void controlBeginEdit(CControl*) override { ++begun; }
    void controlEndEdit(CControl*) override { ++ended; }
    std::vector<float> heard;
    int begun = 0;
    int ended = 0;
    int openAtNotify = 0;
    bool closeOnNotify = false;
};

// kNew and kNewPush make a KMNewTextButton, the beauty kinds a KMBeautyButton and kFlashing a
// KMNewFlashingTextButton; each is handled through a KMNewTextButton pointer.
enum Kind { kNew, kNewPush, kBeauty, kBeautyPush, kFlashing };

KMNewTextButton* make(Kind kind, IControlListener* listener)
{
    switch (kind) {
    case kNew:
    case kNewPush: {
        auto* button = new KMNewTextButton(kRect, listener, 0, "Swap", 1, nullptr, 9);
        button->setOnOffColor(kOn, kOff);
        button->setPushButton(kind == kNewPush);
        return button;
    }
    case kBeauty:
    case kBeautyPush: {
        auto* button = new KMBeautyButton(kRect, listener, 0, "View log", 1, nullptr, 9);
        button->setPushButton(kind == kBeautyPush);
        return button;
    }
    case kFlashing:
        return new KMNewFlashingTextButton(kRect, listener, 0, "Rec", 1, kWhiteCColor, kOff, kFlash, 9,
                                           nullptr);
    }
    // Reached only for a value outside the enum's cases.
    return nullptr;
}

// d left press, u left release, m five moves inside (a mouse, not a touch), x the pointer leaves,
// r right click.
void run(OffscreenFrame& f, const char* script)
{
    // An unknown letter fails the test and returns from this helper only, so the caller goes on.
    for (const char* c = script; *c; ++c) {
        switch (*c) {
        case 'd':
            f.mouseDown(kInside);
            break;
        case 'u':
            f.mouseUp(kInside);
            break;
        case 'm':
            for (int i = 0; i < 5; ++i)
                f.mouseMove(CPoint(kInside.x + i, kInside.y));
            break;
        case 'x':
            // (190, 90) lies outside kRect, so this move takes the pointer off the button.
            f.mouseMove(CPoint(190, 90));
            break;
        case 'r':
            f.click(kInside, kRButton);
            break;
        default:
            FAIL() << "unknown step " << *c;
        }
    }
}

// The fill colour of the body the button draws now, none when it draws no body.
std::optional<CColor> bodyColour(KMNewTextButton* button, const CRect& body)
{
    // A body is found by its exact rectangle, so caption paths elsewhere in the view are not taken
    // for it.
    RecordingDrawContext context;
    button->draw(&context);
    for (const auto& call : context.calls) {
        if ((call.op == "drawGraphicsPath" || call.op == "drawRect") && call.rect == body)
            return call.fillColor;
    }
    return std::nullopt;
}

TEST(NewTextButtons, MouseSequencesPerKindOfButton)
{
    struct Case
    {
        const char* what;
        Kind kind;
        const char* script;
        std::vector<float> heard;
        float value;
        std::optional<CColor> body;
    };
    const CRect& flat = kFlatBody;
    // A push button keeps its value of 0, but the listener still hears the 0; after the moves of
    // 'm' it counts as under a mouse and draws its on colour until the pointer leaves.
    const Case cases[] = {
        {"flat: a click turns it on", kNew, "du", {1}, 1, kOn},
        {"flat: a second click turns it off", kNew, "dudu", {1, 0}, 0, kOff},
        {"flat: a right click hears nothing", kNew, "r", {}, 0, kOff},
        {"flat push: keeps its value, on colour under a mouse", kNewPush, "mdu", {0}, 0, kOn},
        {"flat push: off colour once the pointer left", kNewPush, "mdux", {0}, 0, kOff},
        {"beauty: a click turns it on", kBeauty, "du", {1}, 1, kBeautyOn},
        {"beauty: off, a little brighter under a mouse",
         kBeauty,
         "m",
         {},
         0,
         KMDrawTools::cb(kBeautyOff, kBeautyOn, 0.3)},
        {"beauty: off and left alone", kBeauty, "mx", {}, 0, kBeautyOff},
        {"beauty push: keeps its value", kBeautyPush, "du", {0}, 0, kBeautyOff},
        {"flashing: on, lit", kFlashing, "du", {1}, 1, kFlash},
        {"flashing: off again, body colour", kFlashing, "dudu", {1, 0}, 0, kOff},
        {"flashing: a right click hears nothing", kFlashing, "r", {}, 0, kOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenFrame f(200, 100);
        Listener listener;
        KMNewTextButton* button = make(c.kind, &listener);
        f.frame().addView(button);
        // One full render before the script, so that later redraws follow from the mouse sequence.
        f.renderAll();
        run(f, c.script);
        EXPECT_EQ(listener.heard, c.heard);
        EXPECT_EQ(button->getValue(), c.value);
        // Past every press flash and fade; four blinks leave a flashing button lit again.
        f.advance(2000);
        // The beauty kinds draw their body in kBeautyBody, the others in the flat body.
        const bool beauty = c.kind == kBeauty || c.kind == kBeautyPush;
        EXPECT_EQ(bodyColour(button, beauty ? kBeautyBody : flat), c.body);
    }
}

TEST(NewTextButtons, ThePressColourFadesInAndOut)
{
    OffscreenFrame f(200, 100);
    auto* button = static_cast<KMNewTextButton*>(make(kNew, nullptr));
    f.frame().addView(button);
    f.renderAll();
    f.click(kInside);
    // After the click a render and 60 ms leave the body between colours while the fade level is
    // still above 0.
    f.renderAll();
    f.advance(60);
    const auto midFade = bodyColour(button, kFlatBody);
    ASSERT_TRUE(midFade);
    EXPECT_NE(*midFade, kOn);
    EXPECT_GT(button->fadeTimer.level, 0);
    // After 2000 ms the fade is over and the body shows the plain on colour.
    f.advance(2000);
    EXPECT_EQ(button->fadeTimer.level, 0);
    EXPECT_EQ(bodyColour(button, kFlatBody), kOn);
}

TEST(NewTextButton, TheDefaultClearOffColourDrawsNoBodyUntilItIsOn)
{
    OffscreenFrame f(200, 100);
    // Built without setOnOffColor, so the default off colour applies; while off no path is drawn
    // at the body's rectangle and no fade is asked for.
    auto* button = new KMNewTextButton(kRect, nullptr, 0, "Clear", 1, nullptr, 9);
    f.frame().addView(button);
    f.renderAll();
    RecordingDrawContext context;
    button->draw(&context);
    for (const auto& call : context.callsOf("drawGraphicsPath"))
        EXPECT_NE(call.rect, kFlatBody);
    EXPECT_FALSE(context.callsOf("drawGraphicsPath").empty()) << "the caption still shows";
    EXPECT_FALSE(button->fadeTimer.startRequested);

    // On, with on and off colours alike, the body is the overlay colour at the overlay level.
    button->setValue(1);
    EXPECT_EQ(bodyColour(button, kFlatBody), KMDrawTools::alpha(button->overlayColor, button->overlayLevel));
}

TEST(NewTextButton, SetTextCutsAndRedrawsOnlyOnChange)
{
    OffscreenFrame f(200, 100);
    auto* button = new KMNewTextButton(kRect, nullptr, 0, "Link", 1, nullptr, 9);
    f.frame().addView(button);
    f.renderAll();

    // Setting the same caption, or null, marks nothing dirty; a different caption does.
    button->setText("Link", -1);
    EXPECT_FALSE(button->isDirty());
    button->setText(nullptr, -1);
    EXPECT_FALSE(button->isDirty());
    button->setText("Lin", -1);
    EXPECT_TRUE(button->isDirty());
    EXPECT_STREQ(button->getText(), "Lin");

    f.renderAll();
    // A length of 3 takes "Lin" from "Linked", which is the caption already.
    button->setText("Linked", 3);
    EXPECT_FALSE(button->isDirty()) << "the first three characters are the caption already";
    button->setText("Swap", 2);
    EXPECT_STREQ(button->getText(), "Sw");
    button->setText("Hi", 10);
    EXPECT_STREQ(button->getText(), "Hi") << "a length past the end stops at the end";

    // A 200-character text is cut to 127 characters, both by setText and by the constructor.
    const std::string longText(200, 'x');
    button->setText(longText.c_str(), -1);
    EXPECT_EQ(std::string(button->getText()), longText.substr(0, 127));
    KMNewTextButton built(kRect, nullptr, 0, longText.c_str(), 1, nullptr, 9);
    EXPECT_EQ(std::strlen(built.getText()), 127u);
}

TEST(NewTextButton, CaptionIsHalfTransparentWhileInactive)
{
    OffscreenFrame f(200, 100);
    auto* button = new KMNewTextButton(kRect, nullptr, 0, "Swap", 1, nullptr, 9);
    f.frame().addView(button);
    f.renderAll();
    button->setFontColor(kFlash);
    // True when some filled path is drawn in exactly the given colour, which is how the caption is
    // found.
    const auto captionDrawn = [&](CColor colour) {
        RecordingDrawContext context;
        button->draw(&context);
        for (const auto& call : context.callsOf("drawGraphicsPath")) {
            if (call.style == CDrawContext::kPathFilled && call.fillColor == colour)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(captionDrawn(kFlash));
    button->setEnabled(false);
    // Disabled, the caption is drawn at half the alpha of its font colour.
    EXPECT_TRUE(captionDrawn(KMDrawTools::alpha(kFlash, 0.5)));
}

TEST(BeautyButton, ShadowBodyBevelGlassAndCaptionInOrder)
{
    OffscreenFrame f(200, 100);
    auto* button = new KMBeautyButton(kRect, nullptr, 0, "Factory Reset", 1, nullptr, 9);
    f.frame().addView(button);
    f.renderAll();
    RecordingDrawContext context;
    button->draw(&context);
    const auto paths = context.callsOf("drawGraphicsPath");
    ASSERT_GE(paths.size(), 2u);
    // First the shadow over the whole view in black at 0.08 alpha, then the body in the off grey.
    EXPECT_EQ(paths[0].rect, kRect);
    EXPECT_EQ(paths[0].fillColor, KMDrawTools::alpha(kBlackCColor, 0.08));
    EXPECT_EQ(paths[1].rect, kBeautyBody);
    EXPECT_EQ(paths[1].fillColor, kBeautyOff);
    EXPECT_FALSE(context.callsOf("fillLinearGradient").empty()) << "bevel and glass";
    // Caption last, at 0.3 + 0.5 for an active button that is off.
    EXPECT_EQ(paths.back().fillColor, KMDrawTools::alpha(kWhiteCColor, 0.8));
    // A beauty button presses in white by default and starts off.
    EXPECT_EQ(button->pressColor, kWhiteCColor);
    EXPECT_FALSE(button->isOn());
}

TEST(BeautyButton, LiesOnWholeFramePixelsInsideAShiftedContainer)
{
    OffscreenFrame f(200, 100);
    // The container's origin at (10.5, 5.25) puts the button's own edges between the frame's
    // pixels.
    auto* box = new CViewContainer(CRect(10.5, 5.25, 190, 95));
    auto* button = new KMBeautyButton(CRect(3, 3, 63.4, 23.6), nullptr, 0, "Log", 1, nullptr, 9);
    box->addView(button);
    f.frame().addView(box);
    f.renderAll();
    RecordingDrawContext context;
    button->draw(&context);
    const auto paths = context.callsOf("drawGraphicsPath");
    ASSERT_GE(paths.size(), 2u);
    // The shadow over the view, the body two pixels narrower and one lower; each edge moves by
    // at most half a pixel to land on the frame's pixels.
    const CRect wanted[] = {CRect(3, 3, 63.4, 23.6), CRect(4, 3, 62.4, 22.6)};
    for (int i = 0; i < 2; ++i) {
        const CRect& r = paths[i].rect;
        CRect inFrame = r;
        // Moved into frame coordinates by the container's origin; equality with makeIntegral means
        // each edge already lies on a whole pixel.
        inFrame.offset(10.5, 5.25);
        EXPECT_EQ(inFrame, CRect(inFrame).makeIntegral());
        EXPECT_NEAR(r.left, wanted[i].left, 0.5);
        EXPECT_NEAR(r.top, wanted[i].top, 0.5);
        EXPECT_NEAR(r.right, wanted[i].right, 0.5);
        EXPECT_NEAR(r.bottom, wanted[i].bottom, 0.5);
    }
}

TEST(BeautyButton, PixelsOffOnAndUnderTheMouse)
{
    // Three buttons side by side: off, on, and one under the mouse.
    OffscreenFrame f(240, 40);
    auto* off = new KMBeautyButton(CRect(5, 5, 75, 30), nullptr, 0, "Off", 1, nullptr, 9);
    auto* on = new KMBeautyButton(CRect(85, 5, 155, 30), nullptr, 0, "On", 1, nullptr, 9);
    auto* hover = new KMBeautyButton(CRect(165, 5, 235, 30), nullptr, 0, "Hover", 1, nullptr, 9);
    for (KMBeautyButton* b : {off, on, hover})
        f.frame().addView(b);
    on->setValue(1);
    f.renderAll();
    // Five moves at x 200 to 204 lie inside the third button, 165 to 235, so it counts as hovered.
    for (int i = 0; i < 5; ++i)
        f.mouseMove(CPoint(200 + i, 17));
    f.renderAll();
    // The picture is written to the test's temporary directory.
    const auto dir = std::filesystem::path(::testing::TempDir()) / "beauty_buttons.png";
    ASSERT_TRUE(f.writePNG(dir.c_str()));

    const CBitmap* image = f.image();
    ASSERT_TRUE(image);
    // The body's grey at a point left of the caption: on brightest, hover between, off darkest.
    const auto grey = [&](int x) { return image->getPixel(x, 12).red; };
    EXPECT_GT(grey(90), grey(170));
    EXPECT_GT(grey(170), grey(10));
}

TEST(NewFlashingTextButton, BlinksEvery500MsFromALitStartAndStopsWhenOff)
{
    OffscreenFrame f(200, 100);
    Listener listener;
    auto* button = static_cast<KMNewFlashingTextButton*>(make(kFlashing, &listener));
    f.frame().addView(button);
    f.renderAll();
    f.click(kInside);
    // A single click gives one begin and one end edit, with the report inside that pair.
    ASSERT_TRUE(button->isOn());
    EXPECT_EQ(listener.begun, 1);
    EXPECT_EQ(listener.ended, 1);
    EXPECT_EQ(listener.openAtNotify, 1);
    std::vector<std::optional<CColor>> shown;
    // Each tick reads the body right after a toggle and 499 ms later: lit from 0 to 499 ms, off
    // from 500 to 999, lit again from 1000.
    for (int tick = 0; tick < 3; ++tick) {
        shown.push_back(bodyColour(button, kFlatBody));
        f.advance(499);
        shown.push_back(bodyColour(button, kFlatBody));
        f.advance(1);
    }
    EXPECT_EQ(shown, (std::vector<std::optional<CColor>>{kFlash, kFlash, kOff, kOff, kFlash, kFlash}));
    // The second click turns it off; the blink stays off even 5000 ms later and the body shows the
    // off colour.
    f.click(kInside);
    EXPECT_FALSE(button->blinkOn);
    f.advance(5000);
    EXPECT_FALSE(button->blinkOn);
    EXPECT_EQ(bodyColour(button, kFlatBody), kOff);
    EXPECT_EQ(listener.heard, (std::vector<float>{1, 0}));

    // Disabled: no toggle, no blink.
    button->setEnabled(false);
    // A disabled button ignores the click and draws its off body at half alpha.
    f.click(kInside);
    EXPECT_FALSE(button->isOn());
    EXPECT_EQ(bodyColour(button, kFlatBody), KMDrawTools::alpha(kOff, 0.5));
}

TEST(NewFlashingTextButton, ARightClickGoesToTheHelpViewWithoutToggling)
{
    OffscreenFrame f(200, 100);
    auto* help = new qxtest::RecordingHelpView;
    // The help view is both in the frame and set as its help view; the right click reaches it with
    // the click's point.
    f.frame().addView(help);
    f.frame().setHelpView(help);
    Listener listener;
    KMNewTextButton* button = make(kFlashing, &listener);
    f.frame().addView(button);
    f.click(kInside, kRButton);
    ASSERT_EQ(help->calls.size(), 1u);
    EXPECT_EQ(help->calls[0].where, kInside);
    EXPECT_TRUE(listener.heard.empty());
}

TEST(NewTextButtons, AListenerThatClosesTheButtonTouchesNothingAfterwards)
{
    // For each of three kinds the listener removes the button from the frame during its report.
    for (const Kind kind : {kNew, kBeauty, kFlashing}) {
        SCOPED_TRACE(kind);
        OffscreenFrame f(200, 100);
        Listener listener;
        listener.closeOnNotify = true;
        KMNewTextButton* button = make(kind, &listener);
        button->listenerMayClose = true;
        f.frame().addView(button);
        CPoint where = kInside;
        // Called directly, so that the frame holds no reference: the listener deletes the button.
        button->onMouseDown(where, kLButton);
        EXPECT_EQ(listener.heard.size(), 1u);
        // The report comes with no begin-edit open, so nothing is left for the button to close
        // after it is gone.
        EXPECT_EQ(listener.openAtNotify, 0);
        EXPECT_EQ(f.frame().getNbViews(), 0u);
        // The clock then passes every fade and blink with the button already removed.
        f.advance(2000);
    }
}

}  // namespace
