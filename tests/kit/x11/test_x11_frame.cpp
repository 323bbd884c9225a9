/*
 * Tests of the X11 platform frame against a virtual X server that is started once for the whole
 * suite. Each test builds a Scene, opens it in a real window, and drives it with XTest input sent
 * over a second Xlib connection. awaitUntil pumps the frame by running its idle and syncing both
 * connections until a condition holds. Pixels read back from the window are compared with the same
 * scene drawn offscreen. Other tests check window properties, the close protocol, embedding, DPI
 * zoom, resizing, moving, the clipboard, text entry, the event loop and host-approved resizing.
 */
#include "kit/CFrame.h"
#include "kit/COffscreenContext.h"
#include "kit/CTextEdit.h"
#include "kit/CTimerService.h"
#include "kit/CVSTGUITimer.h"
#include "kit/offscreen/OffscreenPlatformFrame.h"
#include "kit/x11/X11Frame.h"
#include "tests/support/Await.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>
// After the kit and the test framework: Xlib's macros (None, Bool, Status) clash with their names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using qxtest::Owned;

// A filled rectangle with a caption that records what reaches it; a click turns it white.
class ProbeView : public CView
{
public:
    ProbeView(const CRect& size, const CColor& color, const char* caption)
        : CView(size), color_(color), caption_(caption)
    {
        // Lets a click give this view the keyboard focus, which the key test relies on.
        setWantsFocus(true);
    }

    void draw(CDrawContext* context) override
    {
        // Once clicked, the view fills with white instead of its own color.
        context->setFillColor(clicked_ ? kWhiteCColor : color_);
        context->drawRect(getViewSize(), kDrawFilled);
        context->setFont(kNormalFont);
        context->setFontColor(kBlackCColor);
        context->drawString(caption_, getViewSize(), kCenterText);
    }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override
    {
        // Every press is recorded with the position and buttons exactly as the view receives them.
        downs.push_back({where, buttons});
        clicked_ = true;
        // Marks the view dirty so the next idle pass redraws it in white.
        invalid();
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override
    {
        // Only moves made with the left button down count as drags.
        if (buttons & kLButton)
            drags.push_back(where);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState&) override
    {
        ups.push_back(where);
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint&, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState&) override
    {
        wheels.push_back({axis, distance});
        return true;
    }
    int32 onKeyDown(VstKeyCode& key) override
    {
        keys.push_back(key);
        return 1;
    }

    struct Down
    {
        CPoint where;
        CButtonState buttons;
    };
    std::vector<Down> downs;
    std::vector<CPoint> drags;
    std::vector<CPoint> ups;
    std::vector<std::pair<CMouseWheelAxis, float>> wheels;
    std::vector<VstKeyCode> keys;

private:
    CColor color_;
    const char* caption_;
    bool clicked_ = false;
};

// A plain backdrop: it draws and takes no events.
class FillView : public CView
{
public:
    FillView(const CRect& size, const CColor& color) : CView(size), color_(color) { setMouseEnabled(false); }
    void draw(CDrawContext* context) override
    {
        context->setFillColor(color_);
        context->drawRect(getViewSize(), kDrawFilled);
    }

private:
    CColor color_;
};

// The frame's size, which is also the area compared pixel by pixel when the window is read back.
constexpr CCoord kWidth = 240;
constexpr CCoord kHeight = 144;

struct Scene
{
    // The backdrop is added first, so it lies below the two probes. left spans (10, 10) to (110,
    // 70), and right spans (130, 40) to (230, 130).
    Scene() : frame(new CFrame(CRect(0, 0, kWidth, kHeight)))
    {
        frame->addView(new FillView(CRect(0, 0, kWidth, kHeight), CColor(60, 70, 80, 255)));
        left = new ProbeView(CRect(10, 10, 110, 70), CColor(200, 40, 40, 255), "Left");
        right = new ProbeView(CRect(130, 40, 230, 130), CColor(40, 160, 60, 255), "Right");
        frame->addView(left);
        frame->addView(right);
    }
    ~Scene()
    {
        // Closes the platform frame before the test's reference to the frame is released.
        frame->close();
        frame->forget();
    }
    CFrame* frame;
    ProbeView* left;
    ProbeView* right;
};

// The same scene drawn by the headless back end.
Owned<CBitmap> renderOffscreen(Scene& scene)
{
    // Marks the whole frame dirty so that redraw paints every view, not only what has changed.
    scene.frame->invalid();
    Owned<COffscreenContext> context(COffscreenContext::create(nullptr, kWidth, kHeight));
    context->beginDraw();
    scene.frame->redraw(context.get());
    context->endDraw();
    CBitmap* bitmap = context->getBitmap();
    // The bitmap belongs to the context. The extra reference is the one the returned Owned holds,
    // so the bitmap does not depend on the context that made it.
    bitmap->remember();
    return Owned<CBitmap>(bitmap);
}

class X11FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Calling GTEST_SKIP in SetUp also skips the test body.
        if (!server_->available())
            GTEST_SKIP() << "no X server could start: " << server_->whyNot();
        display_ = XOpenDisplay(server_->displayName());
        ASSERT_NE(display_, nullptr);
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        // Fake input requires the XTEST extension on the server.
        ASSERT_TRUE(XTestQueryExtension(display_, &event, &error, &major, &minor));
    }
    void TearDown() override
    {
        if (display_)
            XCloseDisplay(display_);
        // A test may point the timer service at a clock on its own stack, so the service must not
        // keep that clock once the test ends.
        CTimerService::get().setClock(nullptr);
    }
    // One server serves the whole suite; each test opens its own connection to it.
    static void SetUpTestSuite() { server_ = new qxtest::XvfbServer; }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }

    X11Frame::Options options() const
    {
        X11Frame::Options o;
        o.displayName = server_->displayName();
        o.title = "Quexo \xe2\x80\x94 test";
        o.instanceName = "qxc";
        o.className = "Quexo";
        // Half the frame's size in each direction, 240 by 144.
        o.minimumWidth = 120;
        o.minimumHeight = 72;
        // The size-hints test checks this as an aspect hint equal to 240 : 144.
        o.keepAspectRatio = true;
        return o;
    }

    X11Frame* open(Scene& scene, void* parent = nullptr, X11Frame::Options o = {})
    {
        // An empty display name means no options were passed, so the full top-level options are
        // used. openEmbedded sets only the display, which keeps everything else at its defaults.
        if (o.displayName.empty())
            o = options();
        if (!scene.frame->open(std::make_unique<X11Frame>(o), parent))
            return nullptr;
        // The unique_ptr was handed over to the frame; this pointer is only borrowed from it.
        auto* x = static_cast<X11Frame*>(scene.frame->getPlatformFrame());
        // An idle pass may have nothing left to show before the window is even mapped: only the
        // Expose, handled and shown, says the window holds the frame's pixels.
        if (!awaitUntil(x, [&] { return x->getExposeCount() > 0; })) {
            ADD_FAILURE() << "the window was never exposed";
            return nullptr;
        }
        // Then wait until an idle pass finds nothing more to show, so the window holds a settled
        // picture.
        if (!awaitUntil(x, [&] { return x->getLastShownRects().empty(); })) {
            ADD_FAILURE() << "the frame kept finding more to show";
            return nullptr;
        }
        return x;
    }

    // A mapped top-level window standing in for a host's editor window.
    Window hostWindow(unsigned int width, unsigned int height)
    {
        // Created on the test's own connection, which the frame does not share.
        const Window parent =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, width, height, 0, 0, 0);
        XMapWindow(display_, parent);
        // Synced so the window exists on the server before the frame uses it as a parent.
        XSync(display_, False);
        return parent;
    }

    // The frame as a child of `parent`, with no options but the display.
    X11Frame* openEmbedded(Scene& scene, Window parent)
    {
        X11Frame::Options o;
        o.displayName = server_->displayName();
        // The window id is passed as the parent pointer, the form open takes for a native parent.
        return open(scene, reinterpret_cast<void*>(parent), o);
    }

    bool isViewable(unsigned long window)
    {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
    }

    // Runs the frame's idle until `done` holds; false when the wait timed out. The frame's own
    // connection is synced too: what it drew is then in the window before this connection reads
    // it back, however the server schedules the two clients.
    bool awaitUntil(X11Frame* x, const std::function<bool()>& done)
    {
        return qxtest::awaitUntil([&] {
            XSync(display_, False);
            x->idle();
            if (Display* own = x->getDisplay())
                XSync(own, False);
            return done();
        });
    }

    CPoint rootOrigin(unsigned long window)
    {
        int x = 0;
        int y = 0;
        Window child = 0;
        // The window's origin in root coordinates, which is what XTest motion events use.
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        return {static_cast<CCoord>(x), static_cast<CCoord>(y)};
    }

    void fakeClick(unsigned long window, int x, int y, unsigned int button = 1)
    {
        const CPoint origin = rootOrigin(window);
        // Screen -1 tells XTest to use the current screen, and the motion is absolute.
        XTestFakeMotionEvent(display_, -1, static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y, 0);
        // A press and release with no delay make one click. X reports wheel steps as buttons 4 and
        // up, which the wheel test uses.
        XTestFakeButtonEvent(display_, button, True, 0);
        XTestFakeButtonEvent(display_, button, False, 0);
        XFlush(display_);
    }

    void fakeKey(unsigned long window, KeySym keySym)
    {
        // Key events go to the focused window, so focus is moved to the frame's window first.
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        const KeyCode code = XKeysymToKeycode(display_, keySym);
        XTestFakeKeyEvent(display_, code, True, 0);
        XTestFakeKeyEvent(display_, code, False, 0);
        XFlush(display_);
    }

    // Every pixel of the window against the offscreen rendering, within a small tolerance.
    void expectWindowMatches(unsigned long window, const CBitmap& expected)
    {
        XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(kWidth),
                                  static_cast<unsigned>(kHeight), AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        int mismatches = 0;
        for (int y = 0; y < static_cast<int>(kHeight); ++y) {
            for (int x = 0; x < static_cast<int>(kWidth); ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                // This assumes 8 bits per channel, with red in bits 16 to 23, green in bits 8 to
                // 15 and blue in bits 0 to 7.
                const CColor got(static_cast<uint8>((pixel & image->red_mask) >> 16),
                                 static_cast<uint8>((pixel & image->green_mask) >> 8),
                                 static_cast<uint8>(pixel & image->blue_mask), 255);
                // Every mismatch is counted, but only the first five are reported, so a wholly
                // wrong image does not flood the output.
                if (!qxtest::colorNear(got, expected.getPixel(x, y), 2) && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(got.red) << ","
                                  << int(got.green) << "," << int(got.blue) << " not "
                                  << int(expected.getPixel(x, y).red) << ","
                                  << int(expected.getPixel(x, y).green) << ","
                                  << int(expected.getPixel(x, y).blue) << ","
                                  << int(expected.getPixel(x, y).alpha);
            }
        }
        EXPECT_EQ(mismatches, 0);
        XDestroyImage(image);
    }

    std::string readUtf8Property(unsigned long window, const char* name)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::string value;
        // Reads up to 1024 32-bit units of any type. With 8-bit data, count equals the byte count,
        // and the bytes are taken raw whatever their encoding.
        if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 1024, False,
                               AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
            data) {
            value.assign(reinterpret_cast<const char*>(data), count);
        }
        // data is freed whenever it was set, whatever the call returned.
        if (data)
            XFree(data);
        return value;
    }

    void sendDeleteWindow(unsigned long window)
    {
        // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, the message a window manager
        // sends when the user closes a window.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask and no propagation, the event goes to the client that created
        // the window.
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

    static qxtest::XvfbServer* server_;
    Display* display_ = nullptr;
};

qxtest::XvfbServer* X11FrameTest::server_ = nullptr;

TEST_F(X11FrameTest, WindowShowsWhatTheOffscreenRenderingShowsAndEventsReachTheirViews)
{
    Scene scene;
    X11Frame* x = open(scene);
    ASSERT_NE(x, nullptr);
    // A second scene, drawn by the offscreen back end, is the reference the window's pixels must
    // match.
    Scene reference;
    {
        reference.frame->open(std::make_unique<OffscreenPlatformFrame>());
        expectWindowMatches(x->getWindow(), *renderOffscreen(reference));
    }

    // The point (150, 60) lies inside the right view, which spans (130, 40) to (230, 130), and
    // outside the left one.
    fakeClick(x->getWindow(), 150, 60);
    ASSERT_TRUE(awaitUntil(x, [&] { return !scene.right->ups.empty(); }));
    EXPECT_TRUE(scene.left->downs.empty());
    ASSERT_EQ(scene.right->downs.size(), 1u);
    // At zoom 1 the view receives the same numbers as the position in the window.
    EXPECT_EQ(scene.right->downs[0].where, CPoint(150, 60));
    EXPECT_TRUE(scene.right->downs[0].buttons & kLButton);

    // The click made the right view white and gave it the focus; only its rectangle was redrawn.
    CPoint at(150, 60);
    // The reference gets the same press directly, so both scenes show the right view in white.
    reference.frame->onMouseDown(at, kLButton);
    expectWindowMatches(x->getWindow(), *renderOffscreen(reference));

    fakeKey(x->getWindow(), XK_a);
    ASSERT_TRUE(awaitUntil(x, [&] { return !scene.right->keys.empty(); }));
    EXPECT_EQ(scene.right->keys[0].character, 'a');
    EXPECT_TRUE(scene.left->keys.empty());
}

TEST_F(X11FrameTest, OnlyTheMergedDirtyRectanglesReachTheWindow)
{
    Scene scene;
    X11Frame* x = open(scene);
    ASSERT_NE(x, nullptr);
    // Earlier idle passes must have shown everything before the dirty areas below are measured.
    ASSERT_TRUE(awaitUntil(x, [&] { return x->getLastShownRects().empty(); }));
    scene.left->invalid();
    // This area lies inside the left view, which is already marked dirty, so the two merge into
    // the view's own rectangle.
    scene.left->invalidRect(CRect(20, 20, 40, 40));
    x->idle();
    ASSERT_EQ(x->getLastShownRects().size(), 1u);
    EXPECT_EQ(x->getLastShownRects()[0], CRect(10, 10, 110, 70));
    // Only the last pass's rectangles are reported, and a pass with nothing dirty shows none.
    x->idle();
    EXPECT_TRUE(x->getLastShownRects().empty());
}

TEST_F(X11FrameTest, TopLevelWindowCarriesItsNameClassAndSizeHints)
{
    Scene scene;
    X11Frame* x = open(scene);
    ASSERT_NE(x, nullptr);
    const unsigned long window = x->getWindow();
    EXPECT_EQ(readUtf8Property(window, "_NET_WM_NAME"), "Quexo \xe2\x80\x94 test");
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(display_, window, &hint));
    EXPECT_STREQ(hint.res_name, "qxc");
    EXPECT_STREQ(hint.res_class, "Quexo");
    XFree(hint.res_name);
    XFree(hint.res_class);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display_, window, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 120);
    EXPECT_EQ(hints.min_height, 72);
    EXPECT_TRUE(hints.flags & PAspect);
    // Cross-multiplied so each ratio is compared with 240 : 144 without division.
    EXPECT_EQ(hints.min_aspect.x * kHeight, hints.min_aspect.y * kWidth);
    EXPECT_EQ(hints.max_aspect.x * kHeight, hints.max_aspect.y * kWidth);
    Atom* protocols = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(display_, window, &protocols, &count));
    const Atom deleteWindow = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    // Listing WM_DELETE_WINDOW lets a window manager ask the client to close by message instead of
    // destroying the window.
    EXPECT_NE(std::find(protocols, protocols + count, deleteWindow), protocols + count);
    XFree(protocols);
}

TEST_F(X11FrameTest, CloseRequestGoesToTheOwnerWhichMayRefuse)
{
    Scene scene;
    X11Frame* x = open(scene);
    ASSERT_NE(x, nullptr);
    int asked = 0;
    bool allow = false;
    // Counts the requests and answers each one with whatever allow holds at that moment.
    x->setCloseHandler([&] {
        ++asked;
        return allow;
    });
    sendDeleteWindow(x->getWindow());
    ASSERT_TRUE(awaitUntil(x, [&] { return asked == 1; }));
    EXPECT_FALSE(x->isQuitRequested());
    // When the request is refused, the window stays mapped and no quit is flagged.
    EXPECT_TRUE(isViewable(x->getWindow()));

    allow = true;
    sendDeleteWindow(x->getWindow());
    ASSERT_TRUE(awaitUntil(x, [&] { return asked == 2; }));
    EXPECT_TRUE(x->isQuitRequested());
    x->run();  // returns at once once a close was accepted
}

TEST_F(X11FrameTest, DoubleClickWheelAndDragsOutsideTheWindow)
{
    Scene scene;
    X11Frame* x = open(scene);
    ASSERT_NE(x, nullptr);
    const unsigned long window = x->getWindow();
    fakeClick(window, 20, 20);
    // The second click, one pixel away and right after the first, counts as a double click; the
    // first press does not.
    fakeClick(window, 21, 21);
    ASSERT_TRUE(awaitUntil(x, [&] { return scene.left->ups.size() == 2; }));
    EXPECT_FALSE(scene.left->downs[0].buttons.isDoubleClick());
    EXPECT_TRUE(scene.left->downs[1].buttons.isDoubleClick());

    // Buttons 4 and 5 are expected to give +1 and -1 on the Y axis, and button 6 gives +1 on the X
    // axis.
    fakeClick(window, 30, 30, 4);
    fakeClick(window, 30, 30, 5);
    fakeClick(window, 30, 30, 6);
    ASSERT_TRUE(awaitUntil(x, [&] { return scene.left->wheels.size() == 3; }));
    EXPECT_EQ(scene.left->wheels[0], std::make_pair(kMouseWheelAxisY, 1.0f));
    EXPECT_EQ(scene.left->wheels[1], std::make_pair(kMouseWheelAxisY, -1.0f));
    EXPECT_EQ(scene.left->wheels[2], std::make_pair(kMouseWheelAxisX, 1.0f));

    // The press grabs the pointer: moves far outside the window still reach the pressed view.
    const CPoint origin = rootOrigin(window);
    XTestFakeMotionEvent(display_, -1, static_cast<int>(origin.x) + 40, static_cast<int>(origin.y) + 40, 0);
    XTestFakeButtonEvent(display_, 1, True, 0);
    // (600, 400) from the window's origin lies far outside the 240 by 144 window.
    XTestFakeMotionEvent(display_, -1, static_cast<int>(origin.x) + 600, static_cast<int>(origin.y) + 400, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XFlush(display_);
    ASSERT_TRUE(awaitUntil(x, [&] { return scene.left->ups.size() == 3; }));
    ASSERT_FALSE(scene.left->drags.empty());
    // Points outside the window still arrive in the same coordinates, unclamped.
    EXPECT_EQ(scene.left->drags.back(), CPoint(600, 400));
    EXPECT_EQ(scene.left->ups.back(), CPoint(600, 400));
}

TEST_F(X11FrameTest, EmbeddedWindowOpensAndClosesTwentyTimesInsideItsParent)
{
    const Window parent = hostWindow(400, 300);
    // Opening and closing many times inside one parent shows that each round leaves nothing
    // behind.
    for (int round = 0; round < 20; ++round) {
        Scene scene;
        X11Frame* x = openEmbedded(scene, parent);
        ASSERT_NE(x, nullptr) << "round " << round;
        Window root = 0;
        Window windowParent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        ASSERT_TRUE(XQueryTree(display_, x->getWindow(), &root, &windowParent, &children, &count));
        if (children)
            XFree(children);
        // The frame's window must be a direct child of the host window.
        EXPECT_EQ(windowParent, parent);
        if (round == 0) {
            // Input is checked only once, in the first round.
            fakeClick(x->getWindow(), 20, 20);
            ASSERT_TRUE(awaitUntil(x, [&] { return !scene.left->ups.empty(); }));
        }
        scene.frame->close();
        XSync(display_, False);
        ASSERT_TRUE(XQueryTree(display_, parent, &root, &windowParent, &children, &count));
        if (children)
            XFree(children);
        // After close, the parent must have no children left.
        EXPECT_EQ(count, 0u) << "round " << round;
    }
    XDestroyWindow(display_, parent);
}

TEST_F(X11FrameTest, EmbeddedWindowSurvivesItsParentGoingFirst)
{
    const Window parent = hostWindow(400, 300);
    Scene scene;
    X11Frame* x = openEmbedded(scene, parent);
    ASSERT_NE(x, nullptr);
    // The host destroys the parent while the frame is still open, and the idle and close that
    // follow must cope with the missing window.
    XDestroyWindow(display_, parent);
    XSync(display_, False);
    x->idle();
    scene.frame->close();
}

TEST_F(X11FrameTest, ChildOfAMissingWindowDoesNotOpen)
{
    Scene scene;
    X11Frame::Options o;
    o.displayName = server_->displayName();
    // The parent is an id the test expects no window to have; open must fail rather than create a
    // window.
    EXPECT_FALSE(scene.frame->open(std::make_unique<X11Frame>(o), reinterpret_cast<void*>(0x7ffffff0UL)));
    EXPECT_FALSE(scene.frame->isOpen());
    // A failed open leaves the zoom at its default of 1.
    EXPECT_EQ(scene.frame->getZoom(), 1.0);
}

TEST_F(X11FrameTest, ZoomFollowsXftDpi)
{
    const Window root = DefaultRootWindow(display_);
    // The test expects 192 dpi to give a display scale of 2.
    const char resources[] = "Xft.dpi:\t192\n";
    XChangeProperty(display_, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources),
                    static_cast<int>(std::strlen(resources)));
    XSync(display_, False);
    Scene scene;
    X11Frame* x = open(scene);
    // Deleted before the assert, so the resource does not reach later tests even if open failed.
    XDeleteProperty(display_, root, XA_RESOURCE_MANAGER);
    XSync(display_, False);
    ASSERT_NE(x, nullptr);
    EXPECT_DOUBLE_EQ(x->getDisplayScale(), 2.0);
    EXPECT_DOUBLE_EQ(scene.frame->getZoom(), 2.0);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, x->getWindow(), &attributes);
    // The window is twice the frame's size, while the frame keeps its own coordinates.
    EXPECT_EQ(attributes.width, 2 * kWidth);
    EXPECT_EQ(attributes.height, 2 * kHeight);
    fakeClick(x->getWindow(), 300, 120);  // (150, 60) unzoomed: the right view
    ASSERT_TRUE(awaitUntil(x, [&] { return !scene.right->ups.empty(); }));
    EXPECT_EQ(scene.right->downs[0].where, CPoint(150, 60));
}

TEST_F(X11FrameTest, ResizesFromOutsideAreOneLiveResizeUntilQuiet)
{
    // A manual clock lets the test step across the quiet time exactly; TearDown detaches it from
    // the service.
    ManualTimerClock clock;
    clock.set(1000);
    CTimerService::get().setClock(&clock);
    Scene scene;
    X11Frame* x = open(scene);
    ASSERT_NE(x, nullptr);
    std::vector<bool> heard;
    x->setLiveResizeHandler([&](bool live) { heard.push_back(live); });
    XResizeWindow(display_, x->getWindow(), 300, 180);
    XFlush(display_);
    // The resize came from outside the frame, so it starts a live resize.
    ASSERT_TRUE(awaitUntil(x, [&] { return scene.frame->getViewSize().getWidth() == 300; }));
    EXPECT_TRUE(scene.frame->isInLiveResize());
    // One millisecond short of the quiet time after the resize at 1000, the resize is still live.
    // At exactly 1000 + kLiveResizeQuietMs it ends.
    clock.set(1000 + X11Frame::kLiveResizeQuietMs - 1);
    x->idle();
    EXPECT_TRUE(scene.frame->isInLiveResize());
    clock.set(1000 + X11Frame::kLiveResizeQuietMs);
    x->idle();
    EXPECT_FALSE(scene.frame->isInLiveResize());
    // The handler heard the start and the end, once each.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // The flag a resize grip sets is the grip's to clear.
    scene.frame->setInLiveResize(true);
    clock.set(5000);
    x->idle();
    EXPECT_TRUE(scene.frame->isInLiveResize());
    scene.frame->setInLiveResize(false);

    // A resize the frame asks for itself is no live resize.
    ASSERT_TRUE(scene.frame->setSize(320, 192));
    ASSERT_TRUE(awaitUntil(x, [&] {
        XWindowAttributes a{};
        XGetWindowAttributes(display_, x->getWindow(), &a);
        return a.width == 320;
    }));
    // One more idle after the window reached 320 shows that no live resize began.
    x->idle();
    EXPECT_FALSE(scene.frame->isInLiveResize());
    EXPECT_EQ(scene.frame->getViewSize(), CRect(0, 0, 320, 192));
}

TEST_F(X11FrameTest, MoveFollowsThePointerAndMaximiseFillsTheScreenKeepingTheAspect)
{
    Scene scene;
    X11Frame* x = open(scene);
    ASSERT_NE(x, nullptr);
    const unsigned long window = x->getWindow();
    // The window's origin before the move, used to measure how far it travels.
    const CPoint start = rootOrigin(window);
    XTestFakeMotionEvent(display_, -1, 50, 50, 0);
    XSync(display_, False);
    // The pointer is at (50, 50) for the call with 1 and at (130, 90) for the call with 0. The
    // window is expected to travel by the difference, (80, 40).
    x->moveWindow(1);
    XTestFakeMotionEvent(display_, -1, 130, 90, 0);
    XSync(display_, False);
    x->moveWindow(0);
    x->moveWindow(2);
    XSync(display_, False);
    EXPECT_EQ(rootOrigin(window), CPoint(start.x + 80, start.y + 40));

    x->maximize();  // no window manager here: the frame fills the 1024 x 768 screen itself
    ASSERT_TRUE(awaitUntil(x, [&] { return scene.frame->getViewSize().getWidth() == 1024; }));
    EXPECT_FALSE(scene.frame->isInLiveResize()) << "a resize of our own is no live resize";
    // The height follows the aspect ratio: 1024 × 144 / 240 = 614.4, within one pixel.
    EXPECT_NEAR(scene.frame->getViewSize().getHeight(), 1024 * kHeight / kWidth, 1);
    // A second maximize restores the earlier size and position.
    x->maximize();
    ASSERT_TRUE(awaitUntil(x, [&] { return scene.frame->getViewSize().getWidth() == kWidth; }));
    EXPECT_EQ(rootOrigin(window), CPoint(start.x + 80, start.y + 40));
}

TEST_F(X11FrameTest, ClipboardTextComesFromAnotherClientAndGoesToIt)
{
    Scene scene;
    X11Frame* x = open(scene);
    ASSERT_NE(x, nullptr);
    // While the frame owns the clipboard, reading it returns the frame's own text.
    EXPECT_TRUE(x->setClipboardText("own text"));
    EXPECT_EQ(x->getClipboardText(), "own text");

    // Another client takes the clipboard and answers requests on its own thread.
    std::atomic<bool> owning{false};
    std::atomic<bool> stop{false};
    // The thread uses a connection of its own, separate from both the test's connection and the
    // frame's.
    std::thread owner([&] {
        Display* d = XOpenDisplay(server_->displayName());
        const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
        const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
        XSetSelectionOwner(d, clipboard, w, CurrentTime);
        XSync(d, False);
        // Set only after the sync, so the main thread reads the clipboard once the server already
        // knows the new owner.
        owning = true;
        const char text[] = "pasted \xc3\xa4";
        while (!stop) {
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type != SelectionRequest)
                    continue;
                const XSelectionRequestEvent& r = e.xselectionrequest;
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = r.requestor;
                reply.xselection.selection = r.selection;
                reply.xselection.target = r.target;
                reply.xselection.time = r.time;
                // A reply with property 0 refuses the request; only UTF8_STRING requests are
                // answered.
                reply.xselection.property = 0;
                if (r.target == utf8) {
                    XChangeProperty(d, r.requestor, r.property, utf8, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(text),
                                    static_cast<int>(std::strlen(text)));
                    reply.xselection.property = r.property;
                }
                XSendEvent(d, r.requestor, False, 0, &reply);
                XFlush(d);
            }
            // Polls every millisecond until told to stop.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        XDestroyWindow(d, w);
        XCloseDisplay(d);
    });
    EXPECT_TRUE(qxtest::awaitUntil([&] { return owning.load(); }));
    // This time, reading the clipboard has to go through the other client.
    EXPECT_EQ(x->getClipboardText(), "pasted \xc3\xa4");
    // Stopped only after the read, so the owner was still there to answer it.
    stop = true;
    owner.join();

    // And our text reaches others.
    EXPECT_TRUE(x->setClipboardText("from the frame"));
    // A window that receives the converted selection in its QX_TEST property.
    const Window requestor = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(display_, "QX_TEST", False);
    XConvertSelection(display_, XInternAtom(display_, "CLIPBOARD", False),
                      XInternAtom(display_, "UTF8_STRING", False), property, requestor, CurrentTime);
    XFlush(display_);
    XEvent reply{};
    // The wait runs the frame's idle, which lets the frame answer, until the SelectionNotify
    // arrives.
    ASSERT_TRUE(
        awaitUntil(x, [&] { return XCheckTypedWindowEvent(display_, requestor, SelectionNotify, &reply); }));
    EXPECT_EQ(readUtf8Property(requestor, "QX_TEST"), "from the frame");

    // A client that asks for Latin-1 gets Latin-1, "?" for what Latin-1 lacks.
    EXPECT_TRUE(x->setClipboardText("caf\xc3\xa9 \xe2\x82\xac"));
    XConvertSelection(display_, XInternAtom(display_, "CLIPBOARD", False), XA_STRING, property, requestor,
                      CurrentTime);
    XFlush(display_);
    ASSERT_TRUE(
        awaitUntil(x, [&] { return XCheckTypedWindowEvent(display_, requestor, SelectionNotify, &reply); }));
    EXPECT_EQ(readUtf8Property(requestor, "QX_TEST"), "caf\xe9 ?");
    XDestroyWindow(display_, requestor);
}

TEST_F(X11FrameTest, TypingAndPastingReachAnOpenTextFieldThroughTheWindow)
{
    Scene scene;
    auto* edit = new CTextEdit(CRect(10, 80, 110, 100), nullptr, 1, "old");
    scene.frame->addView(edit);
    X11Frame* x = open(scene);
    ASSERT_NE(x, nullptr);
    // The line break in the clipboard text matters for the paste below.
    ASSERT_TRUE(x->setClipboardText("45\nmore"));
    // The field is expected to be open after this, because the test later waits for it to close.
    edit->takeFocus();
    fakeKey(x->getWindow(), XK_BackSpace);
    fakeKey(x->getWindow(), XK_1);
    // Control held while V goes down and up: a paste.
    const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
    XTestFakeKeyEvent(display_, control, True, 0);
    fakeKey(x->getWindow(), XK_v);
    XTestFakeKeyEvent(display_, control, False, 0);
    fakeKey(x->getWindow(), XK_KP_Enter);
    ASSERT_TRUE(awaitUntil(x, [&] { return !edit->isFieldOpen(); }));
    // The expected "145" shows that the backspace leaves nothing of "old" and that the paste
    // brings only the text before the line break.
    EXPECT_STREQ(edit->getText(), "145");
    // Keypad Enter counts as Return and closes the field.
    EXPECT_TRUE(edit->wasReturnPressed());
}

// Quits the frame's loop at its first fire.
class QuitTimer : public CBaseObject
{
public:
    // A 20 ms timer that runs from construction on; the destructor releases it.
    explicit QuitTimer(X11Frame& frame) : frame_(frame), timer_(new CVSTGUITimer(this, 20, true)) {}
    ~QuitTimer() override { timer_->forget(); }
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
    {
        if (sender != timer_ || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
            return kMessageUnknown;
        ++fires;
        // Asks the loop to return, which is what ends run in the test below.
        frame_.quit();
        return kMessageNotified;
    }
    int fires = 0;

private:
    X11Frame& frame_;
    CVSTGUITimer* timer_;
};

TEST_F(X11FrameTest, LoopWakesForTheNextTimer)
{
    Scene scene;
    X11Frame* x = open(scene);
    ASSERT_NE(x, nullptr);
    QuitTimer quitter(*x);
    x->run();  // nothing else happens: only the timer can end it
    // Exactly one fire, because the loop returned at the first one.
    EXPECT_EQ(quitter.fires, 1);
}

TEST_F(X11FrameTest, ChildWindowAsksTheHostBeforeChangingSize)
{
    const Window parent = hostWindow(600, 400);
    Scene scene;
    X11Frame* x = openEmbedded(scene, parent);
    ASSERT_NE(x, nullptr);
    std::vector<std::pair<CCoord, CCoord>> asked;
    bool agree = false;
    // The host is asked before each size change, and its answer decides whether the frame resizes.
    x->setHostResizeHandler([&](CCoord w, CCoord h) {
        asked.emplace_back(w, h);
        return agree;
    });
    // When the host refuses, setSize fails and the frame keeps its width.
    EXPECT_FALSE(scene.frame->setSize(300, 180));
    EXPECT_EQ(scene.frame->getViewSize().getWidth(), kWidth);
    agree = true;
    EXPECT_TRUE(scene.frame->setSize(300, 180));
    ASSERT_TRUE(awaitUntil(x, [&] {
        XWindowAttributes a{};
        XGetWindowAttributes(display_, x->getWindow(), &a);
        return a.width == 300 && a.height == 180;
    }));
    // Two calls to setSize gave two questions, the last with the size that was asked for.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.back(), std::make_pair(CCoord(300), CCoord(180)));
    // A size change the frame asked for itself is not a live resize.
    EXPECT_FALSE(scene.frame->isInLiveResize());
    scene.frame->close();
    XDestroyWindow(display_, parent);
}

}  // namespace
