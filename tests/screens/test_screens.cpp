// A few screens rendered as `make screens` renders them: each is written, shows more than a blank
// window, and comes out byte for byte the same a second time.

#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "editor/QXHelpStrip.h"
#include "kit/CBitmap.h"
#include "kit/CFrame.h"
#include "kit/CViewContainer.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/settings/KMBugReportButton.h"
#include "panels/settings/SettingsPanel.h"
#include "tests/screens/ScreenCatalogue.h"
#include "tests/support/TempFolder.h"
#include "views/KeyboardView.h"
#include "views/PedSelector.h"
#include "widgets/KMIconButtons.h"
#include "widgets/KMTextButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace qxtest {
namespace {

// Reads the whole file in binary mode into a string. A file that cannot be opened reads as empty,
// which the first test rejects.
std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Distinct colours on a coarse grid over the image.
std::size_t coloursOn(const CBitmap& image)
{
    // The grid spans the image in pixels, so logical size times scale factor. At scale 2, a
    // 400-wide bitmap gives 800 columns.
    const auto width = static_cast<int32>(image.getWidth() * image.getScaleFactor());
    const auto height = static_cast<int32>(image.getHeight() * image.getScaleFactor());
    std::set<uint32_t> colours;
    // Sampling every seventh pixel each way: a 700 by 700 image gives 100 by 100 = 10,000 samples
    // instead of 490,000.
    for (int32 y = 0; y < height; y += 7)
        for (int32 x = 0; x < width; x += 7) {
            const CColor c = image.getPixel(x, y);
            // All four channels are packed into one key, red in the top byte. Two samples count as
            // one colour only when red, green, blue and alpha all match.
            colours.insert(uint32_t(c.red) << 24 | uint32_t(c.green) << 16 | uint32_t(c.blue) << 8 | c.alpha);
        }
    return colours.size();
}

TEST(Screens, AFewScreensAreWrittenShowTheWindowAndComeOutTheSameTwice)
{
    const ScratchHome home;
    // Keys are model and name joined by a hyphen. Model "QXQ2" with name "input" gives
    // "QXQ2-input", and model "none" with name "no-connection" gives "none-no-connection".
    const std::set<std::string> picked = {"QXQ2-input", "QXIO-input",         "QXQ2-routing",
                                          "QXQ2-about", "none-no-connection", "QXQ2-two-devices"};
    // Two separate folders keep the second rendering from overwriting or reusing the first one's
    // file, so the byte comparison sees two real writes.
    TempFolder first;
    TempFolder second;
    int rendered = 0;
    for (const Screen& screen : allScreens()) {
        if (!picked.contains(screen.model + "-" + screen.name))
            continue;
        SCOPED_TRACE(screen.fileName(1));
        ++rendered;
        const RenderedScreen a = renderScreen(screen, 1, first.path());
        const RenderedScreen b = renderScreen(screen, 1, second.path());
        // This is an EXPECT rather than an ASSERT, so a screen that did not connect still has its
        // image and file checked.
        EXPECT_TRUE(a.connected);
        // Stops this screen before the image and files are read when either rendering failed to
        // write.
        ASSERT_TRUE(a.written && b.written);
        EXPECT_EQ(a.image->getWidth(), ScreenSession::kWidth);
        EXPECT_EQ(a.image->getHeight(), ScreenSession::kHeight);
        // More than four distinct colours on the grid tells a drawn window from an empty one.
        EXPECT_GT(coloursOn(*a.image), 4u) << "a blank window";
        const std::string bytes = bytesOf(a.file);
        EXPECT_FALSE(bytes.empty());
        // Comparing with == inside EXPECT_TRUE keeps a failure's message to the note, rather than
        // printing both files' bytes.
        EXPECT_TRUE(bytes == bytesOf(b.file)) << "the second rendering differs";
    }
    // Catches a picked name that matches no catalogued screen, which the loop would otherwise skip
    // without notice.
    EXPECT_EQ(rendered, static_cast<int>(picked.size()));
}

// The controls a user can right-click: shown, taking the mouse, and naming a manual page.
void collectHelpControls(CView* view, std::vector<KMExt*>& found)
{
    // The return comes before the descent into children, so a hidden or mouse-disabled view prunes
    // its whole subtree.
    if (!view->isVisible() || !view->getMouseEnabled())
        return;
    // Views that are not KMExt are never collected themselves, but their children are still
    // searched.
    auto* widget = dynamic_cast<KMExt*>(view);
    if (widget && !widget->getCanSee())
        return;
    // A widget with manualPage 0 or below is not collected, yet its children are still visited.
    if (widget && widget->manualPage > 0)
        found.push_back(widget);
    if (auto* container = dynamic_cast<CViewContainer*>(view))
        for (uint32 i = 0; i < container->getNbViews(); ++i)
            collectHelpControls(container->getView(i), found);
}

// The innermost view holding the mouse since the last press.
const CView* pressedView(CViewContainer* container)
{
    // Each container reports its direct child holding the press. The descent continues while that
    // child is itself a container with a pressed child, so frame to panel to button returns the
    // button. With no press recorded it returns null.
    CView* held = container->getMouseDownView();
    auto* inner = dynamic_cast<CViewContainer*>(held);
    return inner && inner->getMouseDownView() ? pressedView(inner) : held;
}

TEST(Screens, EveryControlThatNamesAManualPageOpensTheHelpStripOnARightClick)
{
    const ScratchHome home;
    for (const Screen& screen : allScreens()) {
        // Only QXQ2 screens are checked, and only those whose name begins "input" or is exactly
        // "routing".
        if (screen.model != "QXQ2" || !(screen.name.starts_with("input") || screen.name == "routing"))
            continue;
        SCOPED_TRACE(screen.name);
        ScreenSession session(screen.devices, 1);
        // Stage is optional; when set, it drives the session into the screen's state before
        // settling.
        if (screen.stage)
            screen.stage(session);
        // Settling lets the editor finish building and laying out its views before they are
        // collected and clicked.
        session.ticks(ScreenSession::kSettleTicks);
        CFrame* frame = session.editor().getFrame();
        // The cast yields null when helpView is of another type, and the ASSERT then ends the
        // test.
        auto* strip = dynamic_cast<QXHelpStrip*>(session.editor().helpView);
        ASSERT_NE(strip, nullptr);
        std::vector<KMExt*> controls;
        collectHelpControls(frame, controls);
        int reached = 0;
        for (KMExt* control : controls) {
            CView* view = control->getView();
            // The centre of the view's size is in its parent's coordinates; localToFrame turns it
            // into the frame's, where the click is delivered.
            CPoint where = view->getViewSize().getCenter();
            view->getParentView()->localToFrame(where);
            frame->onMouseDown(where, CButtonState(kRButton));
            // The holder is read between press and release, while the press is still recorded on
            // the frame.
            const CView* taker = pressedView(frame);
            frame->onMouseUp(where, CButtonState(kRButton));
            // A view lying over this one's centre takes the click; it is checked on its own.
            if (taker == view) {
                // Only controls that received their own click are counted and checked for help.
                ++reached;
                EXPECT_EQ(strip->getSender(), control)
                    << "no help from the control tagged " << control->tag << " at "
                    << control->getSizeRelativeToAppOrigin().getTopLeft().x << ","
                    << control->getSizeRelativeToAppOrigin().getTopLeft().y;
            }
            if (strip->getSender())
                strip->setSender(strip->getSender(), CPoint());
        }
        // Each screen must have more than five controls that were actually reached, so a screen
        // whose overlays swallow nearly every click fails.
        EXPECT_GT(reached, 5);
    }
}

// A left click at `where` in `view`'s own coordinates, as the window gets it.
void clickIn(ScreenSession& session, CView* view, CPoint where)
{
    CFrame* frame = session.editor().getFrame();
    // Frame coordinates are scaled by the zoom into window pixels. Point 50,20 at zoom 2 becomes
    // 100,40.
    view->getParentView()->localToFrame(where);
    CPoint window(where.x * frame->getZoom(), where.y * frame->getZoom());
    // A move comes before the press, as a real pointer reaches the spot before pressing.
    frame->onMouseMoved(window, CButtonState(0));
    frame->onMouseDown(window, CButtonState(kLButton));
    frame->onMouseUp(window, CButtonState(kLButton));
    // Settling after the release lets the click's effect reach the device memory the caller reads
    // next.
    session.ticks(ScreenSession::kSettleTicks);
}

TEST(Screens, EachPictureOfThePedalKindRowChoosesItsKindAndSenseStillSwitches)
{
    const ScratchHome home;
    // A one-input model has no other way to the kind; a four-input one shows the same row.
    for (const int type : {0, 3}) {
        SCOPED_TRACE(type);
        ScreenSession session({{type}}, 2);
        session.ticks(ScreenSession::kSettleTicks);
        session.redrawAll();
        Editor& e = session.editor();
        // Both are dereferenced below, so a missing one stops the test.
        ASSERT_TRUE(e.pedalSelector && e.senseButton);
        // The pictures go from the fourth to the first, so each click changes the kind.
        for (int kind = PedSelector::kCells - 1; kind >= 0; --kind) {
            // Hit areas are indexed by kind and are in the selector's own coordinates, as clickIn
            // expects.
            const CRect picture = e.pedalSelector->getHitAreas()[static_cast<std::size_t>(kind)];
            clickIn(session, e.pedalSelector, picture.getCenter());
            EXPECT_EQ(session.device(0).memory().inputs[0].head.pedalType, kind) << "picture " << kind;
            session.redrawAll();
        }
        // The sense byte is taken before the click so the test can see it change. The kind must
        // stay 0, the last picture clicked, so switching sense leaves the kind alone.
        const std::uint8_t sense = session.device(0).memory().inputs[0].head.sense;
        clickIn(session, e.senseButton, e.senseButton->getViewSize().getCenter());
        EXPECT_NE(session.device(0).memory().inputs[0].head.sense, sense);
        EXPECT_EQ(session.device(0).memory().inputs[0].head.pedalType, 0);
    }
}

// `view`'s rectangle in the pixels of the window's image.
CRect pixelsOf(ScreenSession& session, const CView& view)
{
    // Both corners go to frame coordinates and are then scaled by the zoom. A button spanning 10
    // to 60 at zoom 2 covers pixels 20 to 120.
    CPoint topLeft = view.getViewSize().getTopLeft();
    CPoint bottomRight = view.getViewSize().getBottomRight();
    view.getParentView()->localToFrame(topLeft);
    view.getParentView()->localToFrame(bottomRight);
    const double zoom = session.editor().getFrame()->getZoom();
    return CRect(topLeft.x * zoom, topLeft.y * zoom, bottomRight.x * zoom, bottomRight.y * zoom);
}

int brightness(const CColor& c)
{
    // Plain mean of the three channels, with alpha ignored, in the range 0 to 255. For example,
    // 30, 60, 90 gives 60.
    return (c.red + c.green + c.blue) / 3;
}

TEST(Screens, TheFirmwarePagesTextButtonsShowEveryEdgeOfTheirShape)
{
    const ScratchHome home;
    ScreenSession session({{3}}, 2);
    session.report("fw");
    session.ticks(ScreenSession::kSettleTicks);
    session.redrawAll();
    FirmwareUpdater* page = session.editor().firmwarePage;
    ASSERT_NE(page, nullptr);
    const CBitmap& image = session.image();
    // Samples lie three pixels each side of an edge, far enough to clear a one-pixel outline.
    constexpr double kStep = 3;
    const CView* buttons[] = {page->getMainButton(), page->getFactoryResetButton()};
    for (const CView* button : buttons) {
        ASSERT_TRUE(button && button->isVisible());
        const CRect r = pixelsOf(session, *button);
        const CPoint c = r.getCenter();
        // Just inside and just outside the middle of each edge: left, right, top, bottom.
        const std::pair<CPoint, CPoint> edges[] = {
            {{r.left + kStep, c.y}, {r.left - kStep, c.y}},
            {{r.right - kStep, c.y}, {r.right + kStep, c.y}},
            {{c.x, r.top + kStep}, {c.x, r.top - kStep}},
            {{c.x, r.bottom - kStep}, {c.x, r.bottom + kStep}},
        };
        for (const auto& [in, out] : edges) {
            const int inside = brightness(image.getPixel(static_cast<int32>(in.x), static_cast<int32>(in.y)));
            const int outside =
                brightness(image.getPixel(static_cast<int32>(out.x), static_cast<int32>(out.y)));
            // Each edge midpoint needs at least 12 levels between inside and outside. Inside 40
            // with outside 30 differs by 10 and fails.
            EXPECT_GE(std::abs(inside - outside), 12)
                << "an edge of the button at " << r.left << "," << r.top << " near " << in.x << "," << in.y;
        }
    }
}

TEST(Screens, EachButtonOfTheSettingsPanelShowsOnItsBlackBacking)
{
    const ScratchHome home;
    ScreenSession session({{3}}, 2);
    session.report("vers");
    session.ticks(ScreenSession::kSettleTicks);
    SettingsPanel* panel = session.editor().settingsPanel;
    ASSERT_NE(panel, nullptr);
    // Off, and on after a click.
    for (int state = 0; state < 2; ++state) {
        SCOPED_TRACE(state);
        session.redrawAll();
        const CBitmap& image = session.image();
        const CView* buttons[] = {panel->getLEDButton(), panel->getAutoButton(), panel->getFirmwareButton(),
                                  panel->getManualButton(), panel->getBugReportButton()};
        for (const CView* button : buttons) {
            ASSERT_NE(button, nullptr);
            const CRect r = pixelsOf(session, *button);
            int lit = 0;
            // Counts the pixels in the button's rectangle that are brighter than 40, that is, not
            // part of the black backing.
            for (auto y = static_cast<int32>(r.top); y < static_cast<int32>(r.bottom); ++y)
                for (auto x = static_cast<int32>(r.left); x < static_cast<int32>(r.right); ++x)
                    lit += brightness(image.getPixel(x, y)) > 40 ? 1 : 0;
            EXPECT_GT(lit, 20) << "nothing shows of the button at " << r.left << "," << r.top;
        }
        // The click after the last pass is never checked; only the first click changes what the
        // second pass sees.
        session.click(*panel->getAutoButton());
        session.ticks(ScreenSession::kSettleTicks);
    }
}

TEST(Screens, EveryCaptionOfTheKeyAssignmentKeyboardStandsOutFromItsCap)
{
    const ScratchHome home;
    // The vector is kept so the iterator found below stays valid while the session uses it.
    const std::vector<Screen> screens = allScreens();
    const auto keyboard = std::find_if(screens.begin(), screens.end(), [](const Screen& screen) {
        return screen.name == "input-footswitch-a14-keyboard";
    });
    ASSERT_NE(keyboard, screens.end());
    ScreenSession session(keyboard->devices, 2);
    keyboard->stage(session);
    session.ticks(ScreenSession::kSettleTicks);
    session.redrawAll();
    KeyboardView* view = session.editor().keyboardView;
    ASSERT_TRUE(view && view->isBuilt());
    const CBitmap& image = session.image();
    int caps = 0;
    for (uint32 i = 0; i < view->getNbViews(); ++i) {
        const auto* cap = dynamic_cast<const KeyboardButton*>(view->CViewContainer::getView(i));
        // Children that are not keyboard buttons are skipped and are not counted as caps.
        if (!cap)
            continue;
        ++caps;
        const CRect r = pixelsOf(session, *cap);
        // The cap's own colour is the one most of its pixels have; the caption's ink differs from it.
        std::map<int, int> shades;
        for (auto y = static_cast<int32>(r.top); y < static_cast<int32>(r.bottom); ++y)
            for (auto x = static_cast<int32>(r.left); x < static_cast<int32>(r.right); ++x)
                ++shades[brightness(image.getPixel(x, y))];
        // The map iterates in ascending brightness and max_element keeps the first maximum, so
        // ties go to the darker shade.
        const int body = std::max_element(shades.begin(), shades.end(), [](const auto& a, const auto& b) {
                             return a.second < b.second;
                         })->first;
        int ink = 0;
        // Pixels more than 90 levels from the body count as ink. With a body of 200, a pixel at
        // 100 counts but one at 120 does not.
        for (const auto& [shade, count] : shades)
            ink += std::abs(shade - body) > 90 ? count : 0;
        EXPECT_GE(ink, 1) << "the caption \"" << cap->getText() << "\" hardly shows on its cap";
    }
    // The number of keyboard-button children found must equal kKeyButtons, so a missing or extra
    // cap fails even when every caption shows.
    EXPECT_EQ(caps, KeyboardView::kKeyButtons);
}

}  // namespace
}  // namespace qxtest
