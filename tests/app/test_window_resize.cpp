// The standalone window resized by anything but a start, by the window manager or by a
// double-click maximise, comes out as a start at the new size draws it: the editor on the X11
// frame of a private X server, ticked as the program's timer ticks it, against the editor opened
// at that size.

#include "editor/Editor.h"
#include "kit/CBitmap.h"
#include "kit/CFrame.h"
#include "kit/x11/X11Frame.h"
#include "tests/screens/ScreenSession.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/XvfbServer.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "widgets/KMTileBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// After the kit and the test framework: Xlib's macros clash with their names.
#include <X11/Xlib.h>

namespace qxtest {
namespace {

constexpr int kFourInputType = 3;
using Devices = std::vector<ScreenDevice>;

// What the user does once the window has its size: nothing, or choosing the third input.
using Step = std::function<void(ScreenSession&)>;

void chooseThirdInput(ScreenSession& session)
{
    session.click(*session.editor().devicePicture->getJack(2));
    session.ticks(ScreenSession::kSettleTicks);
}

// A point of the window where the device bar, a tile bar, takes the mouse: a double click there
// maximises the window.
CPoint onTheDeviceBar(Editor& e)
{
    const CRect bar = e.deviceBar->getViewSize();
    for (CCoord y = bar.top + 1; y < bar.bottom; y += 2)
        for (CCoord x = bar.left + 1; x < bar.right; x += 2)
            if (e.getFrame()->getChildAt(CPoint(x, y)) == e.deviceBar)
                return CPoint(x, y);
    ADD_FAILURE() << "the device bar is covered everywhere";
    return CPoint();
}

// The window drawn whole once more, kept past its session.
ObjectRef<CBitmap> picture(ScreenSession& session)
{
    session.redrawAll();
    return ObjectRef<CBitmap>(&session.image());
}

// The editor as a start at `size` shows it, after `then`.
ObjectRef<CBitmap> startedAt(const Devices& devices, CPoint size, const Step& then)
{
    ScreenSession session(devices, 1, size);
    EXPECT_TRUE(session.connected());
    then(session);
    session.ticks(ScreenSession::kSettleTicks);
    return picture(session);
}

int differingPixels(const CBitmap& a, const CBitmap& b)
{
    const auto width = static_cast<int32>(a.getWidth() * a.getScaleFactor());
    const auto height = static_cast<int32>(a.getHeight() * a.getScaleFactor());
    int differing = 0;
    for (int32 y = 0; y < height; ++y)
        for (int32 x = 0; x < width; ++x)
            differing += a.getPixel(x, y) == b.getPixel(x, y) ? 0 : 1;
    return differing;
}

void expectSamePicture(const CBitmap& resized, const CBitmap& started)
{
    ASSERT_EQ(resized.getWidth(), started.getWidth());
    ASSERT_EQ(resized.getHeight(), started.getHeight());
    EXPECT_EQ(differingPixels(resized, started), 0);
}

class WindowResize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!server.available())
            GTEST_SKIP() << "no X server could start: " << server.whyNot();
    }

    // The session on an X11 window with the program's options.
    std::unique_ptr<ScreenSession> openOnX11(const Devices& devices)
    {
        X11Frame::Options options;
        options.displayName = server.displayName();
        options.instanceName = "qxc";
        options.className = "Qxc";
        options.minimumWidth = ScreenSession::kWidth;
        options.minimumHeight = ScreenSession::kHeight;
        options.keepAspectRatio = true;
        auto session = std::make_unique<ScreenSession>(
            devices, 1, CPoint(ScreenSession::kWidth, ScreenSession::kHeight), [this, options] {
                auto frame = std::make_unique<X11Frame>(options);
                window = frame.get();
                return frame;
            });
        EXPECT_TRUE(session->connected());
        // The pointer rests off the window at every size it takes: no tooltip comes up.
        Display* display = window->getDisplay();
        XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, DisplayWidth(display, 0) - 1,
                     DisplayHeight(display, 0) - 1);
        XSync(display, False);
        return session;
    }

    // One turn of the program's loop: the window takes what the X server sent it and runs its
    // own idle, then the timer ticks.
    void tick(ScreenSession& session)
    {
        XSync(window->getDisplay(), False);
        window->idle();
        session.tick();
    }
    void settle(ScreenSession& session)
    {
        for (int t = 0; t < ScreenSession::kSettleTicks; ++t)
            tick(session);
    }
    // Ticks until the frame is `width` wide.
    bool tickUntilWidth(ScreenSession& session, CCoord width)
    {
        for (int t = 0; t < ScreenSession::kSettleTicks; ++t) {
            tick(session);
            if (session.editor().getFrame()->getViewSize().getWidth() == width)
                return true;
        }
        return false;
    }

    const ScratchHome home;
    XvfbServer server;
    X11Frame* window = nullptr;
};

TEST_F(WindowResize, AWindowManagersResizeComesOutAsAStartAtThatSizeForAnInputChosenThen)
{
    const Devices devices = {{kFourInputType, 0, QX_Footswitch}};
    auto session = openOnX11(devices);
    Display* other = XOpenDisplay(server.displayName());
    ASSERT_NE(other, nullptr);
    // As a tiling window manager sets it, at the design aspect.
    XResizeWindow(other, window->getWindow(), 1000, 600);
    XSync(other, False);
    XCloseDisplay(other);
    ASSERT_TRUE(tickUntilWidth(*session, 1000));
    settle(*session);
    chooseThirdInput(*session);
    const ObjectRef<CBitmap> resized = picture(*session);
    session.reset();
    expectSamePicture(*resized, *startedAt(devices, CPoint(1000, 600), chooseThirdInput));
}

TEST_F(WindowResize, ADoubleClickMaximiseComesOutAsAStartAtThatSizeAlsoForAnInputChosenThen)
{
    const Devices devices = {{kFourInputType, 0, QX_ExpressionPedal}};
    auto session = openOnX11(devices);
    const CPoint bar = onTheDeviceBar(session->editor());
    session->click(bar);
    session->click(bar, true);
    ASSERT_TRUE(tickUntilWidth(*session, 1024)) << "no window manager here: the frame fills the screen";
    const CRect maximised = session->editor().getFrame()->getViewSize();
    settle(*session);
    chooseThirdInput(*session);
    const ObjectRef<CBitmap> resized = picture(*session);
    session.reset();
    expectSamePicture(
        *resized, *startedAt(devices, CPoint(maximised.getWidth(), maximised.getHeight()), chooseThirdInput));
}

}  // namespace
}  // namespace qxtest
