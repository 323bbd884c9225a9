// The assembled window as the standalone program runs it, with virtual devices plugged and
// unplugged, driven through the frame's mouse events and judged by what it draws: the live pedal
// picture, the device selector's row, what a mode leaves shown, the global channel a mode shows and
// what a start after a failed update shows.

#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Paths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "editor/FirmwareIcon.h"
#include "editor/KMAnimatedView.h"
#include "editor/PageBar.h"
#include "kit/CBitmap.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "kit/TextProbe.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "tests/screens/ScreenActions.h"
#include "tests/screens/ScreenSession.h"
#include "tests/support/ExpectRect.h"
#include "tests/support/MonitorEvents.h"
#include "tests/support/NumberPanelInk.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TextRecorder.h"
#include "tests/support/TypedNumberFields.h"
#include "views/DeviceIcon.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "views/Ped.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMNumericTextEdit.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTileBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace qxtest {
namespace {

constexpr int kFourInputType = 3;
constexpr int kThreeInputType = 2;
constexpr int kSettleTicks = ScreenSession::kSettleTicks;
// Device colours far from the selection's red.
constexpr int kBlue = 1;
constexpr int kGreen = 2;

bool drawn(const KMExt* widget)
{
    return widget && widget->getCanSee() && widget->getView()->isVisible();
}

// The image's pixels inside `area` (window points), at the image's scale.
template <class Visit> void forEachPixel(CBitmap& image, const CRect& area, const Visit& visit)
{
    const double factor = image.getScaleFactor();
    const auto right = static_cast<int32>(std::min(area.right * factor, image.getWidth() * factor));
    const auto bottom = static_cast<int32>(std::min(area.bottom * factor, image.getHeight() * factor));
    for (auto y = static_cast<int32>(std::max(0.0, area.top * factor)); y < bottom; ++y)
        for (auto x = static_cast<int32>(std::max(0.0, area.left * factor)); x < right; ++x)
            visit(image.getPixel(x, y));
}

std::size_t coloursIn(CBitmap& image, const CRect& area)
{
    std::set<uint32_t> colours;
    forEachPixel(image, area, [&](const CColor& c) {
        colours.insert(uint32_t(c.red) << 24 | uint32_t(c.green) << 16 | uint32_t(c.blue) << 8 | c.alpha);
    });
    return colours.size();
}

int pixelsLike(CBitmap& image, const CRect& area, const CColor& colour, int tolerance)
{
    int count = 0;
    forEachPixel(image, area, [&](const CColor& c) { count += colorNear(c, colour, tolerance) ? 1 : 0; });
    return count;
}

// The band an icon's selection line is drawn along.
CRect underline(const DeviceIcon& icon)
{
    const CRect mark = DeviceIcon::markRect(icon.getViewSize());
    return CRect(mark.left, mark.bottom - 1.5, mark.right, mark.bottom + 1.5);
}

int redUnderlinePixels(ScreenSession& session, const DeviceIcon& icon)
{
    session.redrawAll();
    return pixelsLike(session.image(), underline(icon), CColor(255, 0, 0, 255), 90);
}

// What the live pedal picture shows: the pedal drawn in its own colours with its readouts.
void expectPedalPictureDrawn(ScreenSession& session)
{
    const Ped* picture = session.editor().pedalPicture;
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(drawn(picture));
    session.redrawAll();
    const CRect area = picture->getSizeRelativeToAppOrigin();
    EXPECT_GT(coloursIn(session.image(), area), 40u) << "no pedal drawn in " << area;
    EXPECT_GT(pixelsLike(session.image(), area, CColor(255, 195, 90, 255), 40), 0)
        << "no readout in " << area;
}

TEST(ConnectedWindow, TheLivePedalPictureDrawsForEveryControllerAndAgainAfterAReplug)
{
    const ScratchHome home;
    for (const QX_PedalType controller :
         {QX_ExpressionPedal, QX_SustainPedal, QX_HiHatPedal, QX_Footswitch, QX_Ribbon, QX_RotaryEncoder}) {
        SCOPED_TRACE(controller);
        ScreenSession session({{kFourInputType, 0, controller}}, 1);
        ASSERT_TRUE(session.connected());
        expectPedalPictureDrawn(session);
    }

    ScreenSession session({{kThreeInputType, 1, QX_ExpressionPedal}, {kFourInputType, 2, QX_Footswitch}}, 1);
    ASSERT_TRUE(session.connected());
    session.unplug(0);
    session.unplug(1);
    session.ticks(kSettleTicks);
    ASSERT_EQ(session.editor().connectedShown, 0);
    session.plug(1);
    session.ticks(kSettleTicks);
    ASSERT_EQ(session.editor().connectedShown, 1);
    expectPedalPictureDrawn(session);
}

// Opens the mode menu of `set` (0 a, 1 b) with its MODE button and clicks the tile of `mode`.
void pickMode(ScreenSession& session, int set, int mode)
{
    Editor& e = session.editor();
    session.click(*e.modeButtons[static_cast<std::size_t>(set)]->getView());
    session.ticks(KMAnimatedView::kFadeTicks + 2);
    KMAnimatedView& menu = set == 0 ? *e.modeMenu1 : *e.modeMenu2;
    ASSERT_TRUE(drawn(&menu)) << "the menu did not open";
    for (const KMAnimatedView::Tile& tile : menu.getTiles()) {
        if ((tile.value & 0xFF) != mode || tile.rect.isEmpty())
            continue;
        CPoint centre = tile.rect.getCenter();
        menu.getParentView()->localToFrame(centre);
        session.click(centre);
        session.ticks(kSettleTicks);
        return;
    }
    FAIL() << "no tile for mode " << mode;
}

TEST(ConnectedWindow, LeavingTheGestureModeTakesItsSetBButtonsAwayOnKindsWithoutASetB)
{
    const ScratchHome home;
    for (const QX_PedalType controller : {QX_ExpressionPedal, QX_HiHatPedal, QX_Ribbon}) {
        SCOPED_TRACE(controller);
        ScreenSession session({{kFourInputType, 0, controller}}, 1);
        ASSERT_TRUE(session.connected());
        Editor& e = session.editor();
        pickMode(session, 0, 45);
        EXPECT_TRUE(drawn(e.toggleButtons[1])) << "mode 45 offers TOGGLE b";
        for (const int later : {4, 49, 1}) {
            SCOPED_TRACE(later);
            pickMode(session, 0, later);
            EXPECT_FALSE(drawn(e.toggleButtons[1]));
            EXPECT_FALSE(drawn(e.only127Buttons[1]));
        }
    }
}

TEST(ConnectedWindow, WithTwoDevicesTheFirstIsUnderlinedOnceTheyHaveAnswered)
{
    const ScratchHome home;
    ScreenSession session({{kFourInputType, kBlue}, {kThreeInputType, kGreen}}, 1);
    ASSERT_TRUE(session.connected());
    const ExpSelector& selector = *session.editor().deviceSelector;
    ASSERT_TRUE(drawn(selector.getIcon(0)) && drawn(selector.getIcon(1)));
    EXPECT_GT(redUnderlinePixels(session, *selector.getIcon(0)), 10);
    EXPECT_EQ(redUnderlinePixels(session, *selector.getIcon(1)), 0);
}

// With one device left the selector shows no icon, whichever reaches the window first, the new
// count or the selection of the device left. The selection comes last when the device goes while
// the window, built again at a new size, connects both devices, and the one left is busy
// reporting: its answers then take more than one turn of the window.
TEST(ConnectedWindow, NoSelectorIconShowsOnceOneOfTwoDevicesIsGone)
{
    const ScratchHome home;
    constexpr int kBusyReports = 40;
    for (const bool resized : {false, true}) {
        for (const std::size_t gone : {1u, 0u}) {
            SCOPED_TRACE(std::string(resized ? "resized, " : "") + "device " + std::to_string(gone) +
                         " gone");
            ScreenSession session({{kFourInputType, kBlue}, {kThreeInputType, kGreen}}, 1);
            ASSERT_TRUE(session.connected());
            session.click(*session.editor().deviceSelector->getIcon(1)->getView());
            session.ticks(kSettleTicks);
            ASSERT_EQ(session.editor().deviceSelector->getCurrentDevice(), 1);
            if (resized) {
                // As the window manager resizes the window.
                session.editor().getFrame()->platformResized(ScreenSession::kWidth + 100,
                                                             ScreenSession::kHeight + 60);
                session.tick();
            }
            for (int report = 0; report < kBusyReports; ++report)
                session.device(1 - gone).movePedal(0, report);
            session.unplug(gone);
            session.ticks(kSettleTicks);
            // The remaining device goes on reporting: its pedal moves.
            session.device(1 - gone).movePedal(0, 64);
            session.ticks(kSettleTicks);
            const ExpSelector& selector = *session.editor().deviceSelector;
            for (int i = 0; i < ExpSelector::kSlots; ++i) {
                EXPECT_FALSE(drawn(selector.getIcon(i))) << "icon " << i;
                EXPECT_EQ(redUnderlinePixels(session, *selector.getIcon(i)), 0) << "icon " << i;
            }
        }
    }
}

// The maker folder the program writes its crash marker to, there for the object's lifetime. The
// paths are looked up once per process: after another test the program's folder lies in that test's
// scratch home, which is gone, and a marker is written only into a folder that exists.
class MakerFolder
{
public:
    MakerFolder()
    {
        char name[kPathCapacity] = {};
        KM_Paths::Get()->i_getKelmoraPath(name, kPathCapacity);
        folder = name;
        for (std::filesystem::path p = folder; !p.empty() && !std::filesystem::exists(p); p = p.parent_path())
            made = p;
        std::filesystem::create_directories(folder);
    }
    // What was made here goes, so that no later test of the process finds what this one left.
    ~MakerFolder()
    {
        std::error_code ignored;
        if (!made.empty())
            std::filesystem::remove_all(made, ignored);
    }
    MakerFolder(const MakerFolder&) = delete;
    MakerFolder& operator=(const MakerFolder&) = delete;

    std::filesystem::path crashMarker() const { return folder / KM_Paths::crashMarkerName; }

private:
    std::filesystem::path folder;
    // The outermost folder that had to be made, or empty.
    std::filesystem::path made;
};

// An update that stops before the device is touched (here the firmware file is missing) is an
// error on the firmware page, not a crash: the next start shows no crash notice.
TEST(ConnectedWindow, AnUpdateWithoutItsFirmwareFileLeavesNoCrashNoticeForTheNextStart)
{
    const ScratchHome home;
    const MakerFolder maker;
    {
        ScreenSession session({{kFourInputType}}, 1);
        ASSERT_TRUE(session.connected());
        Editor& e = session.editor();
        session.click(*e.pageBar->getFirmwareIcon());
        session.ticks(kSettleTicks);
        ASSERT_NE(e.firmwarePage, nullptr);
        KMTextButton* update = e.firmwarePage->getMainButton();
        ASSERT_TRUE(drawn(update));
        ASSERT_EQ(e.firmwarePage->mainText(), "UPDATE");
        session.click(*update);
        KM_HID_Firmware_Updater::Get()->waitForUpdate();
        session.ticks(kSettleTicks);
        EXPECT_EQ(e.firmwarePage->statusText(), "Firmware file is missing");
        EXPECT_FALSE(std::filesystem::exists(maker.crashMarker()));
    }
    ScreenSession next({{kFourInputType}}, 1);
    ASSERT_TRUE(next.connected());
    EXPECT_EQ(next.editor().crashNotice, nullptr);
}

// Set a's readout as the live pedal picture shows it, and whether the window draws it there.
std::string readoutA(ScreenSession& session)
{
    const Ped& picture = *session.editor().pedalPicture;
    char text[16] = "";
    picture.readoutText(0, text, sizeof text);
    TextRecorder recorded;
    session.redrawAll();
    const CRect area = picture.getSizeRelativeToAppOrigin();
    const bool shown = std::any_of(recorded.texts.begin(), recorded.texts.end(), [&](const DrawnText& drawn) {
        return drawn.text == text && drawn.context == session.backBufferContext() &&
               area.rectOverlap(drawn.ink);
    });
    return shown ? text : std::string("not drawn: ") + text;
}

// The device's global channel as the user or the device last changed it is what a message set
// shows in a mode that shows it, also when the set comes to that mode only afterwards.
TEST(ConnectedWindow, AModeShowingTheGlobalChannelShowsItAsLastChanged)
{
    const ScratchHome home;
    constexpr int kQX = 0;
    constexpr int kChannelMode = 16;
    constexpr int kCCMode = 1;
    ScreenSession session({{kQX, 0, QX_Footswitch}}, 1);
    ASSERT_TRUE(session.connected());
    Editor& e = session.editor();

    // The user sets Output Channel 1 -> 5 with the field's up arrow on the routing page, goes
    // back and picks "Transformer Channel Inc / Dec" for message set a.
    session.click(*e.pageBar->getButton(makeTag("adv")));
    session.ticks(kSettleTicks);
    ASSERT_NE(e.routingPage, nullptr);
    KMNumericTextEdit* channel = e.routingPage->outputChannelEdit();
    ASSERT_TRUE(channel && drawn(channel));
    for (int step = 0; step < 4; ++step) {
        CPoint up = channel->upArrowRect.getCenter();
        channel->localToFrame(up);
        session.click(up);
        session.ticks(1);
    }
    session.ticks(kSettleTicks);
    ASSERT_EQ(session.device(0).memory().header.globalChannel(), 5);
    session.click(*e.pageBar->getButton(makeTag("edtr")));
    session.ticks(kSettleTicks);
    pickMode(session, 0, kChannelMode);
    EXPECT_EQ(readoutA(session), "5");

    // Set a leaves the mode; the device's global channel goes to 9 (another set of the device
    // stepped it) and the device says so; set a comes back to the mode.
    pickMode(session, 0, kCCMode);
    packetBuf stepped;
    stepped[0] = 0x81;
    stepped[4] = 13;
    stepped[8] = 9;
    session.queueReport(0, stepped);
    session.ticks(kSettleTicks);
    pickMode(session, 0, kChannelMode);
    EXPECT_EQ(readoutA(session), "9");
}

// Each routing report of the device carries its global channel: a set in a mode that shows it shows
// the reported channel at once, and again when it comes back to the mode afterwards.
TEST(ConnectedWindow, TheGlobalChannelOfEachRoutingReportIsShownNowAndByALaterModeChange)
{
    const ScratchHome home;
    constexpr int kQX = 0;
    constexpr int kChannelMode = 16;
    constexpr int kCCMode = 1;
    constexpr int kChannel = 12;
    const struct
    {
        const char* name;
        int request;
    } reports[] = {
        {"output channel 0x88", QX_CmdRoutingRequestA},
        {"channels 0x89", QX_CmdRoutingRequestB},
        {"routing state 0x90", QX_CmdRoutingState},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        ScreenSession session({{kQX, 0, QX_Footswitch}}, 1);
        ASSERT_TRUE(session.connected());
        pickMode(session, 0, kChannelMode);
        ASSERT_EQ(readoutA(session), "1");

        // Another program sets the device's global channel and asks for the report: the editor
        // hears only the device's answer.
        session.deviceHears(0, QX_CmdGlobalChannel, 0, (kChannel - 1) / 15.0f);
        session.deviceHears(0, r.request, 0, 1.0f);
        session.ticks(kSettleTicks);
        EXPECT_EQ(readoutA(session), std::to_string(kChannel));

        pickMode(session, 0, kCCMode);
        pickMode(session, 0, kChannelMode);
        EXPECT_EQ(readoutA(session), std::to_string(kChannel));
    }
}

TEST(ConnectedWindow, AFourteenBitValueShowsEveryDigitBetweenItsArrows)
{
    const ScratchHome home;
    constexpr int kFourteenBitCC = 54;
    // The big edits of a one-set kind and the small ones of a three-set kind.
    for (const QX_PedalType controller : {QX_ExpressionPedal, QX_TripleFootswitch}) {
        for (const double zoom : {1.0, 2.0}) {
            SCOPED_TRACE(std::to_string(controller) + " at zoom " + std::to_string(zoom));
            ScreenSession session({{kFourInputType, 0, controller}}, zoom);
            ASSERT_TRUE(session.connected());
            pickMode(session, 0, kFourteenBitCC);
            const KMStackedNumericTextEdit& max = *session.editor().midiEdits[3];
            ASSERT_TRUE(drawn(&max));
            TextRecorder recorded;
            session.redrawAll();
            const CRect between(max.leftArrow->getSizeRelativeToAppOrigin().right, 0,
                                max.rightArrow->getSizeRelativeToAppOrigin().left, 1e6);
            int whole = 0;
            for (const DrawnText& text : recorded.texts) {
                if (text.text != "16383" || text.context != session.backBufferContext())
                    continue;
                ++whole;
                EXPECT_GE(text.ink.left, std::max(text.clip.left, between.left) - 0.5) << text.ink;
                EXPECT_LE(text.ink.right, std::min(text.clip.right, between.right) + 0.5) << text.ink;
            }
            EXPECT_GT(whole, 0) << "16383 is not drawn whole";
        }
    }
}

TEST(ConnectedWindow, TheEncodersPushButtonSysExLiesInSetBsOwnPanel)
{
    const ScratchHome home;
    constexpr int kSysEx = 57;
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        ScreenSession session({{kFourInputType, 0, QX_RotaryEncoder}}, zoom);
        ASSERT_TRUE(session.connected());
        pickMode(session, 1, kSysEx);
        Editor& e = session.editor();
        const QX_SysEx_View& sysEx = *e.sysExViews[1];
        ASSERT_TRUE(drawn(&sysEx));
        const CRect where = sysEx.getSizeRelativeToAppOrigin();
        CRect panel = e.setBars[1]->getSizeRelativeToAppOrigin();
        EXPECT_EQ(CRect(where).bound(panel), where) << where << " outside set b's panel " << panel;
        for (const std::size_t i : {0u, 1u, 2u, 3u}) {
            const KMStackedNumericTextEdit* edit = e.midiEdits[i];
            if (!drawn(edit))
                continue;
            EXPECT_FALSE(edit->getSizeRelativeToAppOrigin().rectOverlap(where)) << edit->labelText;
        }
    }
}

TEST(ConnectedWindow, AMovedPedalRedrawsItsOwnSocketAndNoOther)
{
    const ScratchHome home;
    ScreenSession session({{kFourInputType}}, 1);
    ASSERT_TRUE(session.connected());
    const ExpressionDevice& device = *session.editor().devicePicture;
    session.device(0).movePedal(0, 100);
    session.tick();
    const auto redrawn = [&](int input) {
        const CPoint centre = device.getJack(input)->getViewSize().getCenter();
        return std::any_of(session.redrawn().begin(), session.redrawn().end(),
                           [&](const CRect& r) { return r.pointInside(centre); });
    };
    EXPECT_TRUE(redrawn(0));
    for (int input = 1; input < ExpressionDevice::kSockets; ++input)
        EXPECT_FALSE(redrawn(input)) << "socket " << input;
}

struct SilentProbe : TextProbe
{
    void drawn(const DrawnText&) override {}
};

TEST(ConnectedWindow, TheMonitorPageAfterTurnsOfTrafficShowsWhatAWholeRedrawShows)
{
    // Each turn redraws the rows alone, beside a page edge that falls inside a pixel: whatever a
    // partial redraw leaves out must be what a whole one would not change.
    const ScratchHome home;
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        ScreenSession session({{kFourInputType}}, zoom);
        ASSERT_TRUE(session.connected());
        session.report("mm");
        session.ticks(5);
        for (int turn = 0; turn < 10; ++turn) {
            packetBuf report;
            report[0] = 0x99;
            report[2] = 2;
            const MIDIEvent events[] = {monitorEvent(0xB0, 1, 11, turn * 9, 0x10),
                                        monitorEvent(0x90, 2, 60, 96, 11)};
            std::memcpy(&report[4], events, sizeof events);
            session.queueReport(0, report);
            session.tick();
        }
        const CRect frame = session.editor().getFrame()->getViewSize();
        const CRect window(0, 0, frame.getWidth() / zoom, frame.getHeight() / zoom);
        const std::vector<CColor> turned = pixelsIn(session.image(), window);
        session.redrawAll();
        EXPECT_EQ(largestDifference(turned, pixelsIn(session.image(), window)), 0);
    }
}

TEST(ConnectedWindow, TheLivePedalAndItsSocketShowEachPositionAsDrawingItShowsWhetherSeenBeforeOrNew)
{
    const ScratchHome home;
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        ScreenSession session({{kFourInputType}}, zoom);
        ASSERT_TRUE(session.connected());
        // The live picture lies on its own backdrop; the socket over the device picture.
        const std::array<CRect, 2> areas{
            session.editor().pedalPicture->getSizeRelativeToAppOrigin(),
            session.editor().devicePicture->getJack(0)->getSizeRelativeToAppOrigin()};
        const auto pixels = [&] {
            std::array<std::vector<CColor>, 2> shown;
            for (std::size_t i = 0; i < areas.size(); ++i)
                shown[i] = pixelsIn(session.image(), areas[i]);
            return shown;
        };
        const auto shownAt = [&](int position) {
            session.device(0).movePedal(0, position);
            session.ticks(2);
            return pixels();
        };
        // While a text probe listens nothing is composited or put back: the picture is drawn.
        const auto drawing = [&] {
            SilentProbe probe;
            TextProbe::set(&probe);
            session.redrawAll();
            TextProbe::set(nullptr);
            return pixels();
        };
        std::array<std::vector<CColor>, 2> previous;
        for (const int position : {20, 110, 20, 110, 20}) {
            SCOPED_TRACE(position);
            const auto shown = shownAt(position);
            const auto drawn = drawing();
            EXPECT_LE(largestDifference(shown[0], drawn[0]), 2);
            EXPECT_EQ(largestDifference(shown[1], drawn[1]), 0);
            for (std::size_t i = 0; i < areas.size(); ++i)
                EXPECT_GT(largestDifference(shown[i], previous[i]), 2)
                    << "the window shows the move in " << i;
            previous = shown;
        }
    }
}

// Caption-white pixels in the strip just inside the right end of set b's mode bar.
int captionPixelsAtTheEnd(ScreenSession& session)
{
    session.redrawAll();
    const CRect bar = session.editor().modeButtons[1]->getSizeRelativeToAppOrigin();
    const CRect end(bar.right - 3, bar.top + 0.3 * bar.getHeight(), bar.right - 0.5,
                    bar.bottom - 0.3 * bar.getHeight());
    return pixelsLike(session.image(), end, CColor(255, 255, 255, 255), 60);
}

TEST(ConnectedWindow, PlusMinusKeepsClearOfTheEndOfSetBsModeBar)
{
    const ScratchHome home;
    for (const QX_PedalType controller : {QX_Footswitch, QX_RotaryEncoder, QX_PianoPedals}) {
        for (const double zoom : {1.0, 2.0}) {
            SCOPED_TRACE(std::to_string(controller) + " at zoom " + std::to_string(zoom));
            ScreenSession session({{kFourInputType, 0, controller}}, zoom);
            ASSERT_TRUE(session.connected());
            ASSERT_TRUE(drawn(session.editor().plusMinusButtons[1]));
            EXPECT_EQ(captionPixelsAtTheEnd(session), 0);
        }
    }
}

TEST(ConnectedWindow, TheRibbonsSwitchesAreButtonsThatStepAndTellTheDevice)
{
    const ScratchHome home;
    constexpr std::uint8_t kReleaseCommand = 58;
    constexpr std::uint8_t kTrackingCommand = 64;
    ScreenSession session({{kFourInputType, 0, QX_Ribbon}}, 1);
    ASSERT_TRUE(session.connected());
    Editor& e = session.editor();
    const struct
    {
        KMMultiValueSwitch* control;
        std::uint8_t command;
        const char* next;
    } switches[] = {{e.ribbonRelease, kReleaseCommand, "Center"},
                    {e.ribbonTracking, kTrackingCommand, "Relative"}};
    EXPECT_FALSE(e.ribbonRelease->getSizeRelativeToAppOrigin().rectOverlap(
        e.ribbonTracking->getSizeRelativeToAppOrigin()));
    for (const auto& s : switches) {
        SCOPED_TRACE(s.next);
        ASSERT_TRUE(drawn(s.control));
        // A button's grey body under the caption, not the ribbon's black panel or white strip.
        session.redrawAll();
        const CRect area = s.control->getSizeRelativeToAppOrigin();
        const CRect body(area.left + 0.2 * area.getWidth(), area.top + 0.2 * area.getHeight(),
                         area.right - 0.2 * area.getWidth(), area.bottom - 0.2 * area.getHeight());
        int pixels = 0;
        forEachPixel(session.image(), body, [&](const CColor&) { ++pixels; });
        EXPECT_GT(pixelsLike(session.image(), body, CColor(127, 127, 127, 255), 40), pixels / 2);

        session.click(*s.control->getView());
        session.ticks(kSettleTicks);
        EXPECT_STREQ(s.control->getOptionName(s.control->selected), s.next);
        EXPECT_FLOAT_EQ(session.device(0).lastValue(s.command), 1.0f / 255);
    }
}

// A page closed by what the devices say leaves the input page showing with its icon lit, as a
// return to it by the user shows it, and tells the device neither the page (120) nor that the
// input page shows (67): in a plug-in each would move "Save".
TEST(ConnectedWindow, APageTheDevicesCloseLeavesTheInputPageWithItsIconLitAndTellsTheDeviceNothing)
{
    const ScratchHome home;
    using Close = std::function<void(ScreenSession&)>;
    const Close inputRecord = [](ScreenSession& s) {
        s.deviceHears(0, QX_CmdSelectJack, 0, static_cast<float>(qxuf.curJack.load()) / 127.0f);
    };
    const struct
    {
        const char* name;
        const char* page;
        Close close;
        bool twoDevices = false;
    } cases[] = {
        {"an input record over the routing page", "adv", inputRecord},
        {"an input record over the transformer page", "trns", inputRecord},
        {"an input record over the snapshot page", "vprs", inputRecord},
        {"the device's header over the firmware page", "fw",
         [](ScreenSession& s) { s.deviceHears(0, QX_CmdSynchronise, 0, 0.0f); }},
        {"a switch to the other of two devices", "adv",
         [](ScreenSession& s) { s.click(*s.editor().deviceSelector->getIcon(1)->getView()); }, true},
    };
    const char* const pageIcons[] = {"edtr", "adv", "trns", "vprs", "OPT", "fw"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScreenDevice> devices = {{kFourInputType, kBlue}};
        if (c.twoDevices)
            devices.push_back({kThreeInputType, kGreen});
        ScreenSession session(devices, 1);
        ASSERT_TRUE(session.connected());
        PageBar& bar = *session.editor().pageBar;
        session.click(*bar.getButton(makeTag(c.page)));
        session.ticks(kSettleTicks);
        ASSERT_EQ(bar.getButtonValue(makeTag(c.page)), 1.0f);
        ASSERT_NE(session.editor().shownPage(), QX_PageInputEditor);
        for (std::size_t d = 0; d < devices.size(); ++d)
            session.takeSent(d);
        c.close(session);
        session.ticks(kSettleTicks);
        EXPECT_EQ(session.editor().shownPage(), QX_PageInputEditor);
        for (const char* icon : pageIcons)
            EXPECT_EQ(bar.getButton(makeTag(icon))->getValue(), std::strcmp(icon, "edtr") == 0 ? 1.0f : 0.0f)
                << icon;
        for (std::size_t d = 0; d < devices.size(); ++d)
            for (const auto& report : session.takeSent(d))
                EXPECT_TRUE(report[0] != QX_CmdPage && report[0] != QX_CmdMainPageShown)
                    << "device " << d << " heard command " << int(report[0]);
    }
}

// ---- A routing number being typed into ----

// The routing page's numbers among the typed fields: a QX whose firmware shows all three.
std::vector<TypedNumberField> routingNumbers()
{
    std::vector<TypedNumberField> rows;
    std::ranges::copy_if(kTypedNumberFields, std::back_inserter(rows), [](const TypedNumberField& field) {
        return field.page && std::string_view(field.page) == "adv";
    });
    return rows;
}

// The window's size in points.
struct WindowSize
{
    int width;
    int height;
};

void PrintTo(const WindowSize& size, std::ostream* out)
{
    *out << size.width << "x" << size.height;
}

class TypingARoutingNumber : public ::testing::TestWithParam<std::tuple<TypedNumberField, WindowSize>>
{};

// A digit typed into a routing number shows on the number's panel where the entered number
// shows, and the caption and the arrows beside the panel stay as they were; Return sends the
// digit, which the page then shows.
TEST_P(TypingARoutingNumber, ShowsTheDigitOnItsPanelBesideItsCaptionAndReturnEntersIt)
{
    const auto& [field, size] = GetParam();
    const ScratchHome home;
    ScreenSession session({{field.type, 0, field.controller}}, 1, CPoint(size.width, size.height));
    ASSERT_TRUE(session.connected());
    SessionUser user{session, [&session] { session.ticks(kSettleTicks); }};
    ASSERT_NO_FATAL_FAILURE(openFieldsPage(user, field));
    const auto* number = dynamic_cast<const KMNumericTextEdit*>(field.edit(session.editor()));
    ASSERT_NE(number, nullptr);
    session.redrawAll();
    const auto besideBefore = pixelsBesideThePanel(session.image(), *number);

    session.click(typingSpot(*number), true);
    typeKeys(session, "9");
    ASSERT_EQ(typingShown(session.editor(), field), "open \"9\", caret at 1");
    session.redrawAll();
    const CRect typed = inkOnThePanel(session.image(), *number, true);
    const auto besideTyping = pixelsBesideThePanel(session.image(), *number);
    EXPECT_EQ(largestDifference(besideTyping[0], besideBefore[0]), 0) << "the caption changed";
    EXPECT_EQ(largestDifference(besideTyping[1], besideBefore[1]), 0) << "the arrows changed";

    session.takeSent(0);
    typeKeys(session, "\r");
    EXPECT_FALSE(session.takeSent(0).empty()) << "Return sent nothing";
    ASSERT_EQ(typingShown(session.editor(), field), "closed, showing \"9\"");
    session.redrawAll();
    const CRect entered = inkOnThePanel(session.image(), *number, false);
    ASSERT_FALSE(entered.isEmpty()) << "the entered number shows no ink";
    EXPECT_FALSE(typed.isEmpty()) << "the digit typed shows no ink on the panel";
    expectRect(typed, entered, 1);
    EXPECT_EQ(readBack(user, field), "closed, showing \"9\"") << "the device kept another value";
}

INSTANTIATE_TEST_SUITE_P(EveryRoutingNumber, TypingARoutingNumber,
                         ::testing::Combine(::testing::ValuesIn(routingNumbers()),
                                            ::testing::Values(WindowSize{500, 300}, WindowSize{1000, 600})),
                         [](const auto& row) {
                             const WindowSize size = std::get<1>(row.param);
                             return testNameOf(std::get<0>(row.param)) + "_" + std::to_string(size.width) +
                                    "x" + std::to_string(size.height);
                         });

}  // namespace
}  // namespace qxtest
