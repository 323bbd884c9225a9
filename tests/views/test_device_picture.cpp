// The device picture and its sockets: the colour palette, the colour of old layouts, where the
// sockets go for each model, the current input, positions, the flash on the manual clock, clicks
// and the debug tooltip; one PNG of each model to look at.

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "kit/ControlTag.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/views/ViewFixture.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "views/QXColors.h"
#include "widgets/KMTipMan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;

// Model type codes for the low nibble of a header. The tests compare type 3 with socketRect base
// 1, type 2 with base 2 and type 0 with base 0; kNoModel is a type the picture treats as having no
// model.
constexpr int kFourInputs = 3;  // type 3: base 1
constexpr int kThreeInputs = 2;
constexpr int kOneInput = 0;
constexpr int kNoModel = 13;

// Packs the type into the low four bits and the colour into the high four, so colour 5 with type 3
// gives typeAndColor 80 | 3 = 83.
ExpDevMem head(int format, int type, int colour, int input = 0)
{
    ExpDevMem h{};
    h.format = static_cast<uint8_t>(format);
    h.typeAndColor = static_cast<uint8_t>(colour << 4 | type);
    h.currentJack = static_cast<uint8_t>(input);
    return h;
}

// Socket rectangles come from fractional products, so each edge is matched within 1e-3 and the
// rectangle got is printed with the label.
void expectRect(const CRect& got, const CRect& want, const std::string& what)
{
    EXPECT_NEAR(got.left, want.left, 1e-3) << what << ": " << got;
    EXPECT_NEAR(got.top, want.top, 1e-3) << what << ": " << got;
    EXPECT_NEAR(got.right, want.right, 1e-3) << what << ": " << got;
    EXPECT_NEAR(got.bottom, want.bottom, 1e-3) << what << ": " << got;
}

// Indices 0 to 5 differ between the two tables; from 6 the pictured table gives grey, while the
// plain one gives grey only at 6 and black at 7 and 255.
TEST(DevicePalette, BothTablesAndTheirGreyForUnknownIndices)
{
    struct Row
    {
        int index;
        CColor pictured;
        CColor plain;
    };
    const Row rows[] = {
        {0, {204, 0, 0, 255}, {196, 0, 0, 255}},         {1, {0, 106, 230, 255}, {0, 117, 255, 255}},
        {2, {0, 255, 0, 255}, {0, 255, 0, 255}},         {3, {255, 255, 0, 255}, {255, 255, 0, 255}},
        {4, {230, 230, 230, 255}, {255, 255, 255, 255}}, {5, {25, 25, 25, 255}, {0, 0, 0, 255}},
        {6, {127, 127, 127, 255}, {127, 127, 127, 255}}, {7, {127, 127, 127, 255}, {0, 0, 0, 255}},
        {255, {127, 127, 127, 255}, {0, 0, 0, 255}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(QXColors::getQXColor(row.index), row.pictured) << row.index;
        EXPECT_EQ(QXColors::getQXColor2(static_cast<unsigned char>(row.index)), row.plain) << row.index;
    }
    // A negative index also falls back to grey in the pictured table.
    EXPECT_EQ(QXColors::getQXColor(-1), CColor(127, 127, 127, 255));
}

TEST(DeviceGeometry, SocketsPerBaseType)
{
    const CRect wide(0, 0, 1000, 100);
    // Four inputs: a strip of 0.945 × 542.8 by 95, centred, in quarters.
    const double four = 542.8 * 0.945 / 4;
    for (int socket = 0; socket < 4; ++socket) {
        const double left = 500 - 2 * four + socket * four;
        for (const int base : {1, 8})
            expectRect(ExpressionDevice::socketRect(wide, base, socket), CRect(left, 2.5, left + four, 97.5),
                       "base " + std::to_string(base) + " socket " + std::to_string(socket));
    }
    // Three inputs: thirds of 0.95 × 380.
    const double three = 380 * 0.95 / 3;
    for (int socket = 0; socket < 3; ++socket)
        expectRect(ExpressionDevice::socketRect(wide, 2, socket),
                   CRect(500 - 1.5 * three + socket * three, 2.5, 500 - 0.5 * three + socket * three, 97.5),
                   "base 2 socket " + std::to_string(socket));
    // Base 2 has no fourth socket, so its rectangle is empty.
    EXPECT_TRUE(ExpressionDevice::socketRect(wide, 2, 3).isEmpty());
    // One input: 1.4 : 1 in the 0.95 middle of a 2.3 : 1 front.
    expectRect(ExpressionDevice::socketRect(wide, 0, 0), CRect(500 - 66.5, 2.5, 500 + 66.5, 97.5), "base 0");
    for (const int socket : {1, 2, 3})
        EXPECT_TRUE(ExpressionDevice::socketRect(wide, 0, socket).isEmpty());
    // Base 3 and a negative base have no sockets at all.
    EXPECT_TRUE(ExpressionDevice::socketRect(wide, 3, 0).isEmpty());
    EXPECT_TRUE(ExpressionDevice::socketRect(wide, -1, 0).isEmpty());

    // A tall view: the strip spans the width.
    const CRect tall(0, 0, 200, 400);
    // Here the width decides: h ≈ 36.85, the socket is 0.95 × h ≈ 35.0 high about y 200, and the
    // first quarter of 0.945 × 200 = 189 spans 5 to 52.75.
    const double h = 200 / 5.428;
    expectRect(ExpressionDevice::socketRect(tall, 1, 0),
               CRect(100 - 94.5, 200 - 0.475 * h, 100 - 47.25, 200 + 0.475 * h), "tall");

    // The outline: 0.95 of the height, by base type.
    expectRect(ExpressionDevice::deviceSize(wide, 0),
               CRect(500 - 148 * 0.95 / 2, 2.5, 500 + 148 * 0.95 / 2, 97.5), "outline base 0");
    // Base 2 reaches 190 × 0.962 ≈ 182.78 on each side of the centre, wider than the 0.95 rule the
    // others follow; any other base gets 133 on each side.
    expectRect(ExpressionDevice::deviceSize(wide, 2), CRect(500 - 190 * 0.962, 2.5, 500 + 190 * 0.962, 97.5),
               "outline base 2");
    expectRect(ExpressionDevice::deviceSize(wide, 9), CRect(500 - 140 * 0.95, 2.5, 500 + 140 * 0.95, 97.5),
               "outline other");
}

TEST(DeviceColour, OldLayoutsExchangeWhiteAndBlack)
{
    struct Row
    {
        int format;
        int code;
        int drawn;
    };
    // Layouts 9 and 0 swap codes 4 and 5 and keep 3; layouts 10 and 11 keep every code as sent.
    const Row rows[] = {{9, 4, 5}, {9, 5, 4}, {9, 3, 3}, {0, 4, 5}, {10, 4, 4}, {10, 5, 5}, {11, 0, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(ExpressionDevice::pictureColour(head(row.format, kFourInputs, row.code)), row.drawn)
            << "layout " << row.format << " code " << row.code;
}

// The fixture builds a tip manager and a picture that reports to the fixture's listener. The
// picture goes into the frame first, and the test below shows that its four sockets follow it
// there, so the tip manager ends up sixth.
class DevicePicture : public qxtest::ViewFixture
{
protected:
    DevicePicture()
    {
        tips = new KMTipMan(CRect(0, 0, 1, 1), 1);
        picture = new ExpressionDevice(CRect(0, 0, 600, 120), &listener, 106, 1, tips);
        f.frame().addView(picture);
        f.frame().addView(tips);
    }

    // getJack gives null outside 0 to 3 and this dereferences it, so only those four indices are
    // valid here.
    ExpressionJack& jack(int i) { return *picture->getJack(i); }
    // Visibility of the four sockets, in order.
    std::vector<bool> shown()
    {
        std::vector<bool> seen;
        for (int i = 0; i < 4; ++i)
            seen.push_back(jack(i).getCanSee());
        return seen;
    }
    // The outline's fill as drawn.
    CColor outlineFill()
    {
        RecordingDrawContext context;
        picture->drawImage(&context);
        const auto paths = context.callsOf("drawGraphicsPath");
        // The last path drawn is taken as the outline; a default colour means no path was drawn,
        // which the tests read as no outline.
        return paths.empty() ? CColor() : paths.back().fillColor;
    }

    KMTipMan* tips;
    ExpressionDevice* picture;
};

TEST_F(DevicePicture, SocketsAreFrameSiblingsAfterThePictureWithTheirTags)
{
    CFrame& frame = f.frame();
    // Picture, four sockets and tip manager make six views.
    ASSERT_EQ(frame.getNbViews(), 6u);
    EXPECT_EQ(frame.getView(0), picture);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame.getView(1 + static_cast<uint32>(i)), &jack(i));
        EXPECT_EQ(jack(i).getTag(), makeTag("j0") + i);
        EXPECT_EQ(jack(i).getTag(), 27184 + i);
        EXPECT_EQ(jack(i).getListener(), &listener);
        // Sockets have no size until a header with a model places them.
        EXPECT_TRUE(jack(i).getViewSize().isEmpty()) << "placed by the first head";
    }
    EXPECT_FALSE(picture->getMouseEnabled());
    EXPECT_EQ(picture->getJack(4), nullptr);
    EXPECT_EQ(picture->getJack(-1), nullptr);
}

TEST_F(DevicePicture, ModelsPlaceAndHideTheirSockets)
{
    // socketRect with the base matching each type is the reference for every placed socket.
    const CRect view = picture->getViewSize();
    picture->setType(head(11, kFourInputs, 0));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(jack(i).getViewSize(), ExpressionDevice::socketRect(view, 1, i));

    picture->setType(head(11, kThreeInputs, 0));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(jack(2).getViewSize(), ExpressionDevice::socketRect(view, 2, 2));

    // The one-input model leaves its socket's visibility alone.
    jack(0).setCanSee(false);
    picture->setType(head(11, kOneInput, 0));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(jack(0).getViewSize(), ExpressionDevice::socketRect(view, 0, 0));
    jack(0).setCanSee(true);
    picture->setType(head(11, kOneInput, 0));
    EXPECT_TRUE(jack(0).getCanSee());

    // A type without a model keeps the sockets and draws no outline.
    picture->setType(head(11, kFourInputs, 0));
    const CRect before = jack(3).getViewSize();
    picture->setType(head(11, kNoModel, 0));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(jack(3).getViewSize(), before);
    EXPECT_EQ(outlineFill(), CColor());
}

TEST_F(DevicePicture, OutlineColourFollowsTheCorrectedCodeAndReapplyingKeepsIt)
{
    struct Row
    {
        int format;
        int code;
        CColor fill;
    };
    // Fills use the pictured palette at alpha 127 after the swap for old layouts: layout 9 code 4
    // draws as 5, that is (25, 25, 25), and the unknown code 9 draws grey.
    const Row rows[] = {
        {9, 4, {25, 25, 25, 127}}, {9, 5, {230, 230, 230, 127}},  {10, 4, {230, 230, 230, 127}},
        {11, 0, {204, 0, 0, 127}}, {11, 9, {127, 127, 127, 127}},
    };
    for (const Row& row : rows) {
        picture->setType(head(row.format, kFourInputs, row.code));
        EXPECT_EQ(outlineFill(), row.fill) << "layout " << row.format << " code " << row.code;
        // The editor re-applies the head it gave, as the idle pass does.
        picture->setType(picture->getType());
        EXPECT_EQ(outlineFill(), row.fill) << "again: layout " << row.format << " code " << row.code;
        // The stored header keeps the code as sent; only the drawing corrects it, so applying it
        // again does not swap twice.
        EXPECT_EQ(picture->getType().colour(), row.code) << "kept as sent";
    }
    // With no device open the picture draws no outline.
    qxuf.numDevices = 0;
    EXPECT_EQ(outlineFill(), CColor()) << "no device, no outline";
}

TEST_F(DevicePicture, ReportStateReachesTheSockets)
{
    picture->setType(head(11, kThreeInputs, 0));
    // Clearing pending invalidations first makes later counts show only what the next calls cause.
    takeInvalid();

    picture->setJackType(1, 6);
    EXPECT_EQ(picture->getJackType(1), 6);
    for (const int input : {-1, 4})
        EXPECT_EQ(picture->getJackType(input), -1) << input;

    // The second argument picks one of the three position slots of the socket; only a changed
    // value returns true and redraws.
    EXPECT_TRUE(picture->setJackPosition(1, 2, 0.5f));
    EXPECT_EQ(jack(1).position, (std::array<float, 3>{0, 0, 0.5f}));
    EXPECT_FALSE(takeInvalid().empty()) << "the socket redraws";
    EXPECT_FALSE(picture->setJackPosition(1, 2, 0.5f)) << "unchanged";
    EXPECT_TRUE(takeInvalid().empty());
    // Slot indices outside 0 to 2 and input 5 are refused.
    for (const auto& [input, index] : {std::pair{1, 3}, std::pair{1, -1}, std::pair{5, 0}})
        EXPECT_FALSE(picture->setJackPosition(input, index, 1)) << input << " " << index;

    picture->setJackReleased(1, true);
    EXPECT_TRUE(jack(1).released);
    picture->setJackDebug(1, 300, 517);
    EXPECT_EQ(jack(1).debugValues, (std::array<int, 2>{300, 517}));
    // Debug values become the tip title, joined by a space.
    EXPECT_STREQ(jack(1).getTipTitle(), "300 517");
}

TEST_F(DevicePicture, RelayoutPlacesTheFirstSocketsAgainForTheModel)
{
    const CRect moved(0, 0, 5, 5);
    // With no model yet, relayout must leave every socket unplaced.
    picture->relayoutJacks(4);  // before any model: nothing to place
    picture->setType(head(11, kFourInputs, 0));
    for (int i = 0; i < 4; ++i)
        jack(i).setViewSize(moved);
    // Only the first two sockets are placed again; the rest keep the size set above.
    picture->relayoutJacks(2);
    for (int i = 0; i < 2; ++i)
        expectRect(jack(i).getViewSize(), ExpressionDevice::socketRect(picture->getViewSize(), 1, i),
                   "socket " + std::to_string(i));
    EXPECT_EQ(jack(2).getViewSize(), moved) << "beyond the count";
    EXPECT_EQ(jack(3).getViewSize(), moved);
}

TEST_F(DevicePicture, CurrentInputRedrawsOnlyTheSocketsWhoseMarkChanged)
{
    qxuf.curJack = 0;
    picture->setType(head(11, kThreeInputs, 0));
    takeInvalid();

    // Moving from input 0 to 2 invalidates the old and the new socket, rounded outward to whole
    // pixels, and then the whole picture, in that order.
    EXPECT_TRUE(picture->setCurrent(2));
    EXPECT_EQ(qxuf.curJack, 2);
    // The frame redraws whole pixels.
    const auto wholePixels = [](const CRect& r) {
        return CRect(std::floor(r.left), std::floor(r.top), std::ceil(r.right), std::ceil(r.bottom));
    };
    const std::vector<CRect> marks{wholePixels(jack(0).getViewSize()), wholePixels(jack(2).getViewSize())};
    auto redrawn = takeInvalid();
    ASSERT_EQ(redrawn.size(), 3u);
    EXPECT_EQ(std::vector<CRect>(redrawn.begin(), redrawn.begin() + 2), marks);
    EXPECT_EQ(redrawn[2], picture->getViewSize());
    EXPECT_FALSE(jack(0).isCurrent());
    EXPECT_TRUE(jack(2).isCurrent());

    // Selecting the current input again returns false and redraws nothing.
    EXPECT_FALSE(picture->setCurrent(2));
    EXPECT_TRUE(takeInvalid().empty());

    // The input already current elsewhere: only the marks move, and the answer is false.
    qxuf.curJack = 0;
    picture->setCurrent(0);
    takeInvalid();
    qxuf.curJack = 2;
    EXPECT_FALSE(picture->setCurrent(2));
    EXPECT_EQ(takeInvalid(), marks);

    // Inputs the device lacks change nothing.
    for (const int input : {3, -1, 200}) {
        EXPECT_FALSE(picture->setCurrent(input)) << input;
        EXPECT_EQ(qxuf.curJack, 2) << input;
        EXPECT_TRUE(jack(2).isCurrent()) << input;
        EXPECT_TRUE(takeInvalid().empty()) << input;
    }
    // Header input 7 is beyond the model, so curJack stays 2.
    picture->setType(head(11, kThreeInputs, 0, 7));
    EXPECT_EQ(qxuf.curJack, 2) << "a head naming another input keeps the current one";
}

TEST_F(DevicePicture, HeadsMakeTheirInputCurrentExceptInThePlugIn)
{
    qxuf.curJack = 0;
    picture->setType(head(11, kFourInputs, 0, 3));
    EXPECT_EQ(qxuf.curJack, 3);
    EXPECT_TRUE(jack(3).isCurrent());

    // In the plug-in build a header leaves the current input alone; the fixture restores
    // pluginBuild afterwards.
    pluginBuild = true;
    picture->setType(head(11, kFourInputs, 0, 1));
    EXPECT_EQ(qxuf.curJack, 3);
    EXPECT_TRUE(jack(3).isCurrent());
    EXPECT_FALSE(jack(1).isCurrent());
}

TEST_F(DevicePicture, PositionsRedrawOnlyOnChange)
{
    picture->setType(head(11, kFourInputs, 0));
    ExpressionJack& socket = jack(1);
    takeInvalid();
    struct Step
    {
        float a, b;
        bool force;
        std::array<float, 3> positions;
        std::size_t redraws;
    };
    // Each step calls setPosition(a, b, force, flash): -1 leaves a slot as it is, a change redraws
    // once, an unchanged value redraws only when forced, and a forced call that changes nothing
    // redraws nothing.
    const Step steps[] = {
        {0.5f, -1, false, {0.5f, 0, 0}, 1},      {0.5f, -1, false, {0.5f, 0, 0}, 0},
        {0.5f, -1, true, {0.5f, 0, 0}, 1},       {-1, -1, true, {0.5f, 0, 0}, 0},
        {0.5f, 0.7f, false, {0.5f, 0.7f, 0}, 1}, {0.2f, 0.3f, false, {0.2f, 0.3f, 0}, 1},
    };
    for (const Step& s : steps) {
        socket.setPosition(s.a, s.b, s.force, false);
        EXPECT_EQ(socket.position, s.positions) << s.a << " " << s.b;
        EXPECT_EQ(takeInvalid().size(), s.redraws) << s.a << " " << s.b;
        EXPECT_FALSE(socket.isFlashPending());
    }
    // A flash is requested only when a value changes.
    socket.setPosition(0.2f, -1, false, true);
    EXPECT_FALSE(socket.isFlashPending()) << "no change, no flash";
    socket.setPosition(0.9f, -1, false, true);
    EXPECT_TRUE(socket.isFlashPending());
    takeInvalid();
    // Clearing a pending flash redraws the socket once; clearing again does nothing.
    picture->clearJackFlash(1);
    EXPECT_FALSE(socket.isFlashPending());
    EXPECT_EQ(takeInvalid().size(), 1u);
    picture->clearJackFlash(1);
    EXPECT_TRUE(takeInvalid().empty());

    // Kinds and presence redraw on change; other inputs than the four are ignored.
    picture->setJackType(1, 5);
    picture->setJackType(1, 5);
    picture->setJackPlugged(1, true);
    picture->setJackPlugged(4, true);
    picture->setJackType(-1, 3);
    // Repeating kind 5 changes nothing, and inputs 4 and -1 are ignored, so one rectangle reaches
    // the window.
    EXPECT_EQ(takeInvalid().size(), 1u) << "the kind's redraw covers the plug's";
    EXPECT_EQ(socket.getPedalKind(), 5);
    EXPECT_TRUE(socket.isPresent());
}

TEST_F(DevicePicture, FlashStartsAtTheNextDrawAndFadesOnTheClock)
{
    picture->setType(head(11, kFourInputs, 0));
    ExpressionJack& socket = jack(2);
    // The flash stays pending until the next draw, which starts it at level 1.0.
    socket.setPosition(0.4f, -1, false, true);
    f.idleAndRedraw();
    EXPECT_FALSE(socket.isFlashPending());
    EXPECT_EQ(socket.getFlashLevel(), 1.0f);

    f.advance(ExpressionJack::kFirstFlashTickMs - 1);
    EXPECT_EQ(socket.getFlashLevel(), 1.0f);
    std::vector<float> levels;
    f.advance(1);
    levels.push_back(socket.getFlashLevel());
    // After the first tick at kFirstFlashTickMs gives 0.8, each kFlashTickMs lowers the level by
    // 0.2 down to 0; the fifth tick in this loop still invalidates once at 0, and the sixth
    // invalidates nothing.
    for (int tick = 0; tick < 6; ++tick) {
        takeInvalid();
        f.advance(ExpressionJack::kFlashTickMs);
        levels.push_back(socket.getFlashLevel());
        EXPECT_EQ(takeInvalid().size(), tick < 5 ? 1u : 0u) << "tick " << tick + 2;
    }
    const std::vector<float> expected{0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(levels.size(), expected.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], expected[i], 1e-5) << "tick " << i + 1;
    EXPECT_EQ(levels[5], 0.0f) << "the sixth tick ends it";
}

TEST_F(DevicePicture, ClicksSelectTheInputAndShiftShowsTheDebugNumbers)
{
    picture->setType(head(11, kFourInputs, 0));
    f.renderAll();
    const CPoint middle = jack(2).getViewSize().getCenter();
    // A plain click reports the socket's tag to the listener once, and its tip reads "Select".
    f.click(middle);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].first, makeTag("j2"));
    EXPECT_STREQ(jack(2).getTipTitle(), "Select");
    EXPECT_FALSE(jack(2).isDebugMode());

    jack(2).debugValues = {7, -3};
    // Shift still reports the click and also turns on debug mode, whose tip shows debugValues; Alt
    // turns it on as well.
    f.click(middle, kLButton | kShift);
    EXPECT_EQ(listener.heard.size(), 2u);
    EXPECT_TRUE(jack(2).isDebugMode());
    EXPECT_STREQ(jack(2).getTipTitle(), "7 -3");
    f.click(jack(1).getViewSize().getCenter(), kLButton | kAlt);
    EXPECT_TRUE(jack(1).isDebugMode());

    // Without a device the sockets take no clicks.
    qxuf.numDevices = 0;
    f.click(middle);
    // The Alt click made the count 3, and the click without a device adds nothing.
    EXPECT_EQ(listener.heard.size(), 3u);
}

TEST_F(DevicePicture, HoverAndCurrentLightTheSocket)
{
    picture->setType(head(11, kFourInputs, 0));
    qxuf.curJack = 0;
    picture->setCurrent(1);
    f.renderAll();
    f.mouseMove(jack(3).getViewSize().getCenter());
    auto whiteFill = [&](int i) {
        RecordingDrawContext context;
        jack(i).drawImage(&context);
        const auto paths = context.callsOf("drawGraphicsPath");
        return paths.empty() ? CColor() : paths.front().fillColor;
    };
    // The white overlay is the first path drawn: 0.15 × 255 = 38.25 comes out as alpha 38 and 0.1
    // × 255 = 25.5 as 25, and a socket neither current nor hovered draws none.
    EXPECT_EQ(whiteFill(1), CColor(255, 255, 255, 38)) << "current: 0.15";
    EXPECT_EQ(whiteFill(3), CColor(255, 255, 255, 25)) << "hovered: 0.1";
    EXPECT_EQ(whiteFill(0), CColor()) << "neither";
    jack(2).startTimer();
    // A running flash draws orange at 0.2 × 255 = 51.
    EXPECT_EQ(whiteFill(2), CColor(255, 153, 0, 51)) << "flash: orange at 0.2";
}

// Each model with its sockets in its colour, a pedal in each socket.
TEST_F(DevicePicture, ModelsRender)
{
    auto* catalogue = new SVGPathView(CRect(0, 0, 1, 1), 1);
    f.frame().addView(catalogue);
    // The catalogue is moved to the front of the frame's views, before the picture that draws from
    // it.
    f.frame().changeViewZOrder(catalogue, 0);
    picture->setCatalogue(catalogue);
    const std::pair<int, int> models[] = {{kFourInputs, 0}, {kThreeInputs, 1}, {kOneInput, 3}, {8, 5}};
    for (const auto& [type, colour] : models) {
        picture->setType(head(11, type, colour, 1));
        for (int i = 0; i < 4; ++i) {
            // The one-input model gets kind 0 in every socket; the three-input model gets kinds 4
            // to 7 and the others 0 to 3.
            jack(i).setPedalKind(type == kOneInput ? 0 : i + (type == kThreeInputs ? 4 : 0));
            jack(i).setPresent(true);
            jack(i).setPosition(0.3f * i, 1, false, false);
        }
        // Idle passes continue until the catalogue reports it has finished, but stop after 2 ×
        // kMembers passes so the test always ends.
        for (int pass = 0; pass < 2 * SVGPathView::kMembers && !catalogue->isFinished(); ++pass)
            f.idleAndRedraw();
        f.renderAll();
        const auto png =
            std::filesystem::path(::testing::TempDir()) / ("device-" + std::to_string(type) + ".png");
        // Each PNG goes to the test temp folder, named by model type, and its path is printed.
        EXPECT_TRUE(f.writePNG(png.c_str()));
        std::printf("device: %s\n", png.c_str());
    }
}

}  // namespace
