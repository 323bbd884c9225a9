#pragma once
// A test host with a window on a private X server, for the plug-in's editor.
//
// The host's window is a mapped top-level window on the host's own connection; the plug-in opens
// its connection from $DISPLAY, which points at the same server. The host installs its own X error
// handler, as hosts do, and counts what reaches it.

#include "tests/support/Await.h"
#include "tests/support/XvfbServer.h"
#include "tests/vst/TestHost.h"
#include "tests/vst/TestPluginLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>
// After the test framework: Xlib's macros (None, Bool, Status) clash with their names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace qxtest {

class EditorHostTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server_ = new XvfbServer;
        if (server_->available())
            setenv("DISPLAY", server_->displayName(), 1);
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        if (!server_->available())
            GTEST_SKIP() << "no X server could start: " << server_->whyNot();
        display_ = XOpenDisplay(server_->displayName());
        ASSERT_NE(display_, nullptr);
        hostErrors_ = 0;
        previousHandler_ = XSetErrorHandler(&EditorHostTest::hostErrorHandler);
        host_ = std::make_unique<TestHost>(QX_TEST_PLUGIN);
        ASSERT_TRUE(host_->isLoaded()) << host_->loadError();
    }
    void TearDown() override
    {
        host_.reset();
        if (display_) {
            XCloseDisplay(display_);
            XSetErrorHandler(previousHandler_);
        }
    }

    // A mapped window of the host's, with the keyboard focus, that hears its own keys.
    Window hostWindow(unsigned width = 400, unsigned height = 300)
    {
        const Window window =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, width, height, 0, 0, 0);
        XSelectInput(display_, window, KeyPressMask | StructureNotifyMask);
        XMapWindow(display_, window);
        XSync(display_, False);
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        XSync(display_, False);
        return window;
    }

    AEffect* openEffect()
    {
        AEffect* effect = host_->instantiate();
        if (effect)
            host_->call(effect, effOpen);
        return effect;
    }

    std::vector<Window> childrenOf(Window parent)
    {
        Window root = 0;
        Window up = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Window> out;
        if (XQueryTree(display_, parent, &root, &up, &children, &count) && children)
            out.assign(children, children + count);
        if (children)
            XFree(children);
        return out;
    }
    // The editor's window: the only child of the host's window.
    Window editorWindow(Window parent)
    {
        const std::vector<Window> children = childrenOf(parent);
        return children.size() == 1 ? children.front() : 0;
    }
    unsigned childCount(Window parent) { return static_cast<unsigned>(childrenOf(parent).size()); }
    // Closes the editor, then the effect, as a host does when it lets go of the plug-in.
    void closeEditorAndEffect(AEffect* effect)
    {
        host_->call(effect, effEditClose);
        host_->call(effect, effClose);
    }
    XWindowAttributes attributesOf(Window window)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        return attributes;
    }
    ERect readRect(AEffect* effect)
    {
        ERect* rect = nullptr;
        host_->call(effect, effEditGetRect, 0, 0, &rect);
        return rect ? *rect : ERect{};
    }
    Window focusWindow()
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        return focus;
    }

    // Idles the editor as a host does until `done` holds; false when the wait timed out.
    bool idleUntil(AEffect* effect, const std::function<bool()>& done)
    {
        return qxtest::awaitUntil([&] {
            XSync(display_, False);
            host_->call(effect, effEditIdle);
            return done();
        });
    }

    // A click at a point of the editor given in its unzoomed units.
    void click(Window editor, const CRect& target, double zoom = 1.0)
    {
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, editor, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        const CPoint centre = target.getCenter();
        XTestFakeMotionEvent(display_, -1, x + static_cast<int>(centre.x * zoom),
                             y + static_cast<int>(centre.y * zoom), 0);
        XTestFakeButtonEvent(display_, 1, True, 0);
        XTestFakeButtonEvent(display_, 1, False, 0);
        XSync(display_, False);
    }

    unsigned long pixelAt(Window window, int x, int y)
    {
        XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return ~0UL;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return pixel;
    }

    static int hostErrorHandler(Display*, XErrorEvent*)
    {
        ++hostErrors_;
        return 0;
    }

    static inline XvfbServer* server_ = nullptr;
    static inline int hostErrors_ = 0;
    XErrorHandler previousHandler_ = nullptr;
    Display* display_ = nullptr;
    std::unique_ptr<TestHost> host_;
};

}  // namespace qxtest
