// The assembled editor window on a private X server, driven by the server's own pointer and key
// events, as a user reaches it.

#include "device/model/SharedState.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "kit/ControlTag.h"
#include "kit/x11/X11Frame.h"
#include "panels/sysex/QX_SysEx_Editor.h"
#include "panels/sysex/QX_SysEx_TextEdit.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/Await.h"
#include "tests/support/XvfbServer.h"
#include "widgets/KMTextLabel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
// After the kit and the test framework: Xlib's macros (None, Bool, Status) clash with their names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace qxtest {
namespace {

class EditorWindowOnX : public EditorFixture
{
protected:
    static void SetUpTestSuite() { server = new XvfbServer; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        if (!server->available())
            GTEST_SKIP() << "no X server could start: " << server->whyNot();
        display = XOpenDisplay(server->displayName());
        ASSERT_NE(display, nullptr);
        device = QX_VirtualDevice::create(1, 0);
        platform.backend->plug(device);
        platform.rescan();

        X11Frame::Options options;
        options.displayName = server->displayName();
        options.useDisplayScale = false;
        Editor& e = makeEditor();
        e.setPlatformFactory([options] { return std::make_unique<X11Frame>(options); });
        e.open(nullptr);
        window = static_cast<X11Frame*>(e.getFrame()->getPlatformFrame());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(awaitWindow([&] {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(display, window->getWindow(), &attributes) &&
                   attributes.map_state == IsViewable;
        }));
        qxuf.curDevice = 0;
        qxuf.curJack = 1;
        qxuf.closeSysExEditorRequest = 0;
        device->takeOutputReports();
    }
    void TearDown() override
    {
        editor.reset();
        if (display)
            XCloseDisplay(display);
    }

    // Runs the window's idle pass until `done` holds; false when the wait timed out.
    bool awaitWindow(const std::function<bool()>& done)
    {
        return awaitUntil([&] {
            XSync(display, False);
            window->idle();
            return done();
        });
    }
    // A left click at a point of the frame.
    void click(CPoint where)
    {
        int x = 0;
        int y = 0;
        ::Window child = 0;
        XTranslateCoordinates(display, window->getWindow(), DefaultRootWindow(display), 0, 0, &x, &y, &child);
        XTestFakeMotionEvent(display, -1, x + static_cast<int>(where.x), y + static_cast<int>(where.y), 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XSync(display, False);
        window->idle();
    }
    void type(const std::string& keys)
    {
        XSetInputFocus(display, window->getWindow(), RevertToParent, CurrentTime);
        for (const char c : keys) {
            const KeySym sym = c == '\r' ? XK_Return : XStringToKeysym(std::string(1, c).c_str());
            const KeyCode code = XKeysymToKeycode(display, sym);
            XTestFakeKeyEvent(display, code, True, 0);
            XTestFakeKeyEvent(display, code, False, 0);
        }
        XSync(display, False);
    }
    static CPoint centreOf(const CView* view)
    {
        CPoint p = view->getViewSize().getCenter();
        view->getParentView()->localToFrame(p);
        return p;
    }

    static XvfbServer* server;
    Display* display = nullptr;
    X11Frame* window = nullptr;
    std::shared_ptr<VirtualHidDevice> device;
};

XvfbServer* EditorWindowOnX::server = nullptr;

// The SysEx editor's field takes the keyboard as the editor opens and again on a click, so the
// message is typed through the window's keys; Return saves it and the device receives it.
TEST_F(EditorWindowOnX, TheSysExFieldTakesTypingWhenTheEditorOpensAndOnAClick)
{
    Probe* button = new Probe(makeTag("sysx"), 1);
    editor->valueChanged(button);
    button->forget();
    QX_SysEx_Editor* sysEx = editor->sysExEditor;
    ASSERT_NE(sysEx, nullptr);
    QX_SysEx_TextEdit* field = sysEx->getField();
    EXPECT_EQ(sysEx->getBytesText(), "11 of 11 bytes remaining");

    type("f07d01");
    ASSERT_TRUE(awaitWindow([&] { return field->getFieldText() == "F0 7D 01"; })) << field->getFieldText();
    EXPECT_EQ(sysEx->getBytesText(), "8 of 11 bytes remaining");

    // A click beside the field takes the keyboard away; a click on it gives it back.
    click(centreOf(sysEx->getBytesLine()));
    ASSERT_TRUE(awaitWindow([&] { return !field->isFieldOpen(); }));
    click(centreOf(field));
    ASSERT_TRUE(awaitWindow([&] { return field->isFieldOpen(); }));
    type("0203f7");
    ASSERT_TRUE(awaitWindow([&] { return field->getFieldText() == "F0 7D 01 02 03 F7"; }))
        << field->getFieldText();
    EXPECT_EQ(sysEx->getBytesText(), "5 of 11 bytes remaining");

    type("\r");
    std::vector<std::vector<uint8_t>> sent;
    ASSERT_TRUE(awaitWindow([&] {
        for (const auto& r : device->takeOutputReports())
            sent.emplace_back(r.begin(), r.end());
        return !sent.empty();
    }));
    ASSERT_EQ(sent.size(), 1u);
    const std::array<uint8_t, 10> expected{0x7B, 1, 0, 6, 0xF0, 0x7D, 0x01, 0x02, 0x03, 0xF7};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sent[0].begin()));
    EXPECT_STREQ(editor->sysExViews[0]->getText(), "F07D010203F7");
}

}  // namespace
}  // namespace qxtest
