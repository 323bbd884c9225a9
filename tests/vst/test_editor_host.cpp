// The test plug-in's editor inside a host's window on a private X server.
#include "tests/vst/EditorHostFixture.h"

#include <cstring>
// Last: Xlib's macros clash with other names.
#include <X11/Xatom.h>
#include <X11/keysym.h>

namespace {

using qxtest::EditorHostTest;
using namespace testplugin;

TEST_F(EditorHostTest, HundredCyclesOfLoadOpenIdleCloseUnloadLeaveNothingBehind)
{
    // The fixture's own host is dropped so that each cycle loads and unloads the library by
    // itself, while the parent window lives across all 100 cycles.
    host_.reset();
    const Window parent = hostWindow();
    const int threadsBefore = qxtest::threadCount();
    for (int cycle = 0; cycle < 100; ++cycle) {
        host_ = std::make_unique<qxtest::TestHost>(QX_TEST_PLUGIN);
        AEffect* effect = openEffect();
        ASSERT_NE(effect, nullptr);
        // On X11 the parent's Window id travels in the pointer argument.
        ASSERT_EQ(host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
        // Exactly one editor window must be a child of the parent while it is open.
        ASSERT_EQ(childCount(parent), 1u) << "cycle " << cycle;
        for (int i = 0; i < 3; ++i)
            host_->call(effect, effEditIdle);
        closeEditorAndEffect(effect);
        host_.reset();
        // XSync makes sure the server has processed the editor's teardown before the children are
        // counted.
        XSync(display_, False);
        ASSERT_EQ(childCount(parent), 0u) << "cycle " << cycle;
        // Any thread the plug-in starts must end within each cycle, or the count would climb from
        // one cycle to the next.
        ASSERT_TRUE(qxtest::threadsSettleAt(threadsBefore)) << "cycle " << cycle;
    }
    // X errors over all the cycles would show up here.
    EXPECT_EQ(hostErrors_, 0);
}

TEST_F(EditorHostTest, RectangleIsTheWindowsRealSizeBeforeAndAfterOpening)
{
    for (const double scale : {1.0, 2.0}) {
        const Window root = DefaultRootWindow(display_);
        // Sets Xft.dpi to 96 and then to 192 on the root window, so the editor should scale to
        // 320x200 and then to 640x400.
        const std::string resources = "Xft.dpi:\t" + std::to_string(static_cast<int>(96 * scale)) + "\n";
        XChangeProperty(display_, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources.data()),
                        static_cast<int>(resources.size()));
        XSync(display_, False);
        // The parent is larger than either expected size.
        const Window parent = hostWindow(1000, 800);
        AEffect* effect = openEffect();
        ASSERT_NE(effect, nullptr);
        // The rectangle is read before effEditOpen, and it must already give the scaled size that
        // the window takes later.
        const ERect before = readRect(effect);
        // The host opens first and reads the rectangle after, as Linux hosts do.
        ASSERT_EQ(host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
        const ERect after = readRect(effect);
        const XWindowAttributes window = attributesOf(editorWindow(parent));
        EXPECT_EQ(window.width, static_cast<int>(kWidth * scale)) << "scale " << scale;
        EXPECT_EQ(window.height, static_cast<int>(kHeight * scale)) << "scale " << scale;
        for (const ERect& rect : {before, after}) {
            EXPECT_EQ(rect.right - rect.left, window.width) << "scale " << scale;
            EXPECT_EQ(rect.bottom - rect.top, window.height) << "scale " << scale;
        }
        closeEditorAndEffect(effect);
        // The property is removed and this iteration's parent destroyed, so the next scale and
        // later tests start without them.
        XDeleteProperty(display_, root, XA_RESOURCE_MANAGER);
        XDestroyWindow(display_, parent);
    }
}

TEST_F(EditorHostTest, HostKeysReachTheOpenNameFieldAndTheFocusComesBack)
{
    const Window parent = hostWindow();
    AEffect* effect = openEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    const Window editor = editorWindow(parent);
    // The click is sent only once the editor is viewable, so that it reaches a mapped window.
    ASSERT_TRUE(idleUntil(effect, [&] { return attributesOf(editor).map_state == IsViewable; }));
    click(editor, kRenameButton);
    // The open field takes the keyboard.
    ASSERT_TRUE(idleUntil(effect, [&] { return focusWindow() == editor; }));
    // Keys arrive as the host forwards them through the dispatcher. The open field takes each one
    // and answers 1, and Return commits the text "Lo".
    EXPECT_EQ(host_->call(effect, effEditKeyDown, 'L', 0), 1);
    EXPECT_EQ(host_->call(effect, effEditKeyDown, 'o', 0), 1);
    EXPECT_EQ(host_->call(effect, effEditKeyDown, 0, VKEY_ENTER), 1);
    EXPECT_EQ(host_->callForString(effect, effGetProgramName), "Lo");
    // Committing the name must tell the host to refresh its display.
    EXPECT_FALSE(host_->callsOf(audioMasterUpdateDisplay).empty());
    // Closed, it gives the keyboard back and the host's keys are the host's again.
    XSync(display_, False);
    EXPECT_EQ(focusWindow(), parent);
    // With the field closed, a plain character is answered 0 and does not reach the name.
    EXPECT_EQ(host_->call(effect, effEditKeyDown, 'x', 0), 0);
    EXPECT_EQ(host_->callForString(effect, effGetProgramName), "Lo");
    closeEditorAndEffect(effect);
}

TEST_F(EditorHostTest, ClickOnAButtonLeavesTheKeyboardWithTheHost)
{
    const Window parent = hostWindow();
    AEffect* effect = openEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    const Window editor = editorWindow(parent);
    ASSERT_TRUE(idleUntil(effect, [&] { return attributesOf(editor).map_state == IsViewable; }));
    click(editor, kLevelButton);
    // The click toggles the parameter from 0, so the first automation the host receives carries
    // 1.0.
    ASSERT_TRUE(idleUntil(effect, [&] { return !host_->callsOf(audioMasterAutomate).empty(); }));
    EXPECT_EQ(host_->callsOf(audioMasterAutomate)[0].opt, 1.0f);
    // A button click must not take the X focus from the host's window.
    EXPECT_EQ(focusWindow(), parent);

    // The space bar is not the editor's: the host hears it, forwarded or straight from X.
    EXPECT_EQ(host_->call(effect, effEditKeyDown, ' ', VKEY_SPACE), 0);
    // A real key press goes to the focused window, which is the parent. The loop below waits for
    // it to arrive there and not be swallowed by the editor.
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XK_space), True, 0);
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XK_space), False, 0);
    XSync(display_, False);
    XEvent event;
    EXPECT_TRUE(
        idleUntil(effect, [&] { return XCheckTypedWindowEvent(display_, parent, KeyPress, &event); }));
    closeEditorAndEffect(effect);
}

TEST_F(EditorHostTest, ParentDestroyedFirstLeavesTheHostRunning)
{
    const Window parent = hostWindow();
    AEffect* effect = openEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    for (int i = 0; i < 3; ++i)
        host_->call(effect, effEditIdle);
    // The parent goes away while the editor window still sits inside it, and the editor has not
    // yet handled the resulting events.
    XDestroyWindow(display_, parent);
    XSync(display_, False);
    // Before the editor has heard of it, it uses the clipboard and resizes; then it idles, dirty
    // at every pass, and does both again.
    host_->call(effect, effEditKeyDown, 0, VKEY_F6);
    host_->call(effect, effEditKeyDown, 0, VKEY_F5);
    host_->call(effect, effEditIdle);
    host_->call(effect, effEditKeyDown, 0, VKEY_F6);
    host_->call(effect, effEditKeyDown, 0, VKEY_F5);
    host_->call(effect, effEditIdle);
    host_->call(effect, effEditClose);
    // Closing must still answer 1, and XSync pushes out every request so that any X error is
    // counted before hostErrors_ is checked.
    EXPECT_EQ(host_->call(effect, effClose), 1);
    XSync(display_, False);
    EXPECT_EQ(hostErrors_, 0);
}

TEST_F(EditorHostTest, WindowRepaintsOnExposeWhileTheHostPausesIdle)
{
    const Window parent = hostWindow();
    AEffect* effect = openEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    const Window editor = editorWindow(parent);
    // Three pixels inside the level button's top-left corner, which is (23, 23) at scale 1.
    const CPoint level = kLevelButton.getTopLeft() + CPoint(3, 3);
    ASSERT_TRUE(idleUntil(effect, [&] {
        return pixelAt(editor, static_cast<int>(level.x), static_cast<int>(level.y)) == kLevelOffPixel;
    }));
    // The host hides and shows its window; no idle call comes in between or after.
    XUnmapWindow(display_, parent);
    XSync(display_, False);
    XMapWindow(display_, parent);
    XSync(display_, False);
    EXPECT_EQ(pixelAt(editor, static_cast<int>(level.x), static_cast<int>(level.y)), kLevelOffPixel);
    closeEditorAndEffect(effect);
}

TEST_F(EditorHostTest, ResizesGoThroughTheHostAndOnlyThroughIt)
{
    const Window parent = hostWindow(static_cast<unsigned>(kWidth), static_cast<unsigned>(kHeight));
    std::vector<std::pair<int, int>> asked;
    // The host grants every size request by recording it and resizing its own window to match.
    host_->onSizeWindow = [&](int width, int height) {
        asked.emplace_back(width, height);
        XResizeWindow(display_, parent, static_cast<unsigned>(width), static_cast<unsigned>(height));
        return true;
    };
    AEffect* effect = openEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    const Window editor = editorWindow(parent);

    // The editor grows: the host is asked first.
    EXPECT_EQ(host_->call(effect, effEditKeyDown, 0, VKEY_F5), 1);
    const int grownWidth = static_cast<int>(kWidth + kGrowStep);
    const int grownHeight = static_cast<int>(kHeight + kGrowStep);
    ASSERT_EQ(asked, (std::vector<std::pair<int, int>>{{grownWidth, grownHeight}}));
    ASSERT_EQ(host_->callsOf(audioMasterCanDo).size(), 1u);
    EXPECT_EQ(host_->callsOf(audioMasterCanDo)[0].text, "sizeWindow");
    ASSERT_TRUE(idleUntil(effect, [&] { return attributesOf(editor).width == grownWidth; }));

    // A host that cannot resize keeps the size.
    host_->canSizeWindow = false;
    host_->call(effect, effEditKeyDown, 0, VKEY_F5);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(readRect(effect).right, grownWidth);

    // The host resizes its window: the editor keeps its own size.
    XResizeWindow(display_, parent, 500, 330);
    for (int i = 0; i < 10; ++i) {
        XSync(display_, False);
        host_->call(effect, effEditIdle);
    }
    EXPECT_EQ(attributesOf(editor).width, grownWidth);
    EXPECT_EQ(attributesOf(editor).height, grownHeight);
    EXPECT_EQ(readRect(effect).right, grownWidth);
    EXPECT_EQ(readRect(effect).bottom, grownHeight);
    closeEditorAndEffect(effect);
}

// A host that fits its window around the editor and a toolbar 40 pixels high: were the editor to
// follow its parent, each answer would make both grow again.
TEST_F(EditorHostTest, AParentThatFitsItselfAroundTheEditorLeavesItsSizeAlone)
{
    constexpr int kToolbar = 40;
    const Window parent = hostWindow(static_cast<unsigned>(kWidth), static_cast<unsigned>(kHeight));
    // SubstructureNotifyMask makes the parent report the editor's ConfigureNotify events to this
    // client, which the loop below reacts to.
    XSelectInput(display_, parent, KeyPressMask | StructureNotifyMask | SubstructureNotifyMask);
    AEffect* effect = openEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    const Window editor = editorWindow(parent);
    // The parent is made 40 pixels taller than the editor (200 + 40 = 240). If the editor followed
    // its parent to 240, the loop would make the parent 280, and so on each round.
    XResizeWindow(display_, parent, static_cast<unsigned>(kWidth), static_cast<unsigned>(kHeight + kToolbar));
    for (int round = 0; round < 100; ++round) {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event{};
            XNextEvent(display_, &event);
            // Each editor reconfigure makes the parent refit to the editor's size plus the
            // toolbar.
            if (event.type == ConfigureNotify && event.xconfigure.window == editor)
                XResizeWindow(display_, parent, static_cast<unsigned>(event.xconfigure.width),
                              static_cast<unsigned>(event.xconfigure.height + kToolbar));
        }
        host_->call(effect, effEditIdle);
    }
    XSync(display_, False);
    EXPECT_EQ(attributesOf(editor).width, static_cast<int>(kWidth));
    EXPECT_EQ(attributesOf(editor).height, static_cast<int>(kHeight));
    EXPECT_EQ(readRect(effect).bottom - readRect(effect).top, static_cast<int>(kHeight));
    // The parent settles at 240, which shows the feedback loop never ran away.
    EXPECT_EQ(attributesOf(parent).height, static_cast<int>(kHeight) + kToolbar);
    closeEditorAndEffect(effect);
}

TEST_F(EditorHostTest, CarriesXEmbedInfoAndAnEmbeddersFocusOutClosesTheField)
{
    const Window parent = hostWindow();
    AEffect* effect = openEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    const Window editor = editorWindow(parent);
    const Atom xembedInfo = XInternAtom(display_, "_XEMBED_INFO", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Xlib returns format-32 property items as longs, which is why data is read as a long array
    // below. The two items are version 0 and flags 1.
    ASSERT_EQ(XGetWindowProperty(display_, editor, xembedInfo, 0, 2, False, xembedInfo, &type, &format,
                                 &count, &after, &data),
              Success);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(reinterpret_cast<long*>(data)[0], 0);
    EXPECT_EQ(reinterpret_cast<long*>(data)[1], 1);
    XFree(data);

    // Sends an XEmbed client message to the editor, with the time in l[0], the message in l[1] and
    // the embedder's window in l[3].
    auto sendXEmbed = [&](long message) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = editor;
        event.xclient.message_type = XInternAtom(display_, "_XEMBED", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = message;
        event.xclient.data.l[3] = static_cast<long>(parent);
        XSendEvent(display_, editor, False, NoEventMask, &event);
        XSync(display_, False);
    };
    sendXEmbed(0);  // embedded notify
    ASSERT_TRUE(idleUntil(effect, [&] { return attributesOf(editor).map_state == IsViewable; }));
    click(editor, kRenameButton);
    ASSERT_TRUE(idleUntil(effect, [&] { return focusWindow() == editor; }));
    sendXEmbed(5);  // focus out
    // Gives the editor idle time to handle the focus-out before the next key is sent.
    idleUntil(effect, [] { return true; });
    EXPECT_EQ(host_->call(effect, effEditKeyDown, 'z', 0), 0);
    // The field was closed without Return, so the program keeps its default name.
    EXPECT_EQ(host_->callForString(effect, effGetProgramName), kDefaultName);
    closeEditorAndEffect(effect);
}

TEST_F(EditorHostTest, EditorCallsWithoutAnOpenEditorAndOpeningTwiceAreCalm)
{
    const Window parent = hostWindow();
    AEffect* effect = openEffect();
    ASSERT_NE(effect, nullptr);
    // With no editor open, idle and close must do nothing harmful, and a key is answered 0.
    host_->call(effect, effEditIdle);
    host_->call(effect, effEditClose);
    EXPECT_EQ(host_->call(effect, effEditKeyDown, 'a', 0), 0);
    // A null parent refuses the open and answers 0.
    EXPECT_EQ(host_->call(effect, effEditOpen, 0, 0, nullptr), 0);
    ASSERT_EQ(host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    // A second open on the same parent still answers 1 but adds no second window.
    ASSERT_EQ(host_->call(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    XSync(display_, False);
    EXPECT_EQ(childCount(parent), 1u);
    // Closed by effClose alone, with the editor still open.
    EXPECT_EQ(host_->call(effect, effClose), 1);
    XSync(display_, False);
    EXPECT_EQ(childCount(parent), 0u);
}

}  // namespace
