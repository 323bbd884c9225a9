// The editor in a plug-in: which inputs the plug-in drives, shown by the "ACTIVATE" veil or the
// "Deactivate" button, and the resize corner.
#include "device/model/HostLinks.h"
#include "device/model/PluginLink.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/InputActivator.h"
#include "editor/KMQXResize.h"
#include "editor/PageBar.h"
#include "editor/PluginTags.h"
#include "kit/ControlTag.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/transformer/QXC_Transformer.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/FakePluginModel.h"
#include "widgets/KMTextButton.h"

#include <string>
#include <vector>

using namespace qxtest;

namespace {

// Fixture for the editor built as a plug-in. The fake model stands behind expressPtr and records
// each call it gets, one virtual device is plugged, and device 0's input 1 is current before any
// test opens the editor.
class PluginEditorTest : public EditorFixture
{
protected:
    // The flags, model pointer and device must be in place before openEditor, which each test
    // calls itself. The rescan makes the platform list the device just plugged.
    PluginEditorTest()
    {
        pluginBuild = true;
        expressPtr = &model;
        platform.backend->plug(QX_VirtualDevice::create(1, 0));
        platform.rescan();
        qxuf.curDevice = 0;
        qxuf.curJack = 1;
    }
    // The editor goes first, while the model it was given still exists, because the model member
    // is destroyed only after this body runs.
    ~PluginEditorTest() override
    {
        editor.reset();
        expressPtr = nullptr;
        pluginBuild = false;
    }

    // Goes through valueChanged rather than the mouse. The Deactivate tag picks the Deactivate
    // button and any other tag picks the veil's ACTIVATE button; the ASSERT leaves the helper when
    // that view is not shown. The idle lets the tests read the views as the press left them.
    void press(int32 tag)
    {
        CControl* control = tag == kDeactivateTag ? static_cast<CControl*>(editor->deactivateButton)
                                                  : editor->inputActivator->activateButton;
        ASSERT_NE(control, nullptr);
        editor->valueChanged(control);
        editor->idle();
    }

    // A click of the frame's mouse on a view, wherever it lies in the window.
    void clickOn(const CView* view)
    {
        ASSERT_NE(view, nullptr);
        // A view's size is in its parent's coordinates, so the centre is carried up into the
        // frame. A view with no parent is taken as already in frame coordinates.
        CPoint where = view->getViewSize().getCenter();
        if (const CView* parent = view->getParentView())
            parent->localToFrame(where);
        editor->getFrame()->onMouseDown(where, kLButton);
        editor->getFrame()->onMouseUp(where, kLButton);
    }
    void clickPage(const char* code)
    {
        const PageBar& bar = *editor->pageBar;
        // The button's rectangle is relative to the bar. Offsetting it by the bar's top-left
        // places it in the frame, which holds only while the bar sits directly in the frame.
        CRect r = bar.getButton(makeTag(code))->getViewSize();
        CPoint where = r.offset(bar.getViewSize().left, bar.getViewSize().top).getCenter();
        editor->getFrame()->onMouseDown(where, kLButton);
        editor->getFrame()->onMouseUp(where, kLButton);
        editor->idle();
    }
    // The view's place in the frame's stacking order; -1 when it is not there.
    int layerOf(const CView* view) const
    {
        CFrame* frame = editor->getFrame();
        // Only the frame's direct children are searched, so a view nested in a container also
        // gives -1.
        for (uint32 i = 0; i < frame->getNbViews(); ++i)
            if (frame->getView(i) == view)
                return static_cast<int>(i);
        return -1;
    }

    FakePluginModel model;
};

}  // namespace

TEST_F(PluginEditorTest, OpeningShowsTheVeilWhileTheInputIsNotDriven)
{
    openEditor();
    EXPECT_EQ(model.calls, (std::vector<std::string>{"resetExpressEditer", "refreshGUI"}));
    editor->idle();
    ASSERT_NE(editor->inputActivator, nullptr);
    EXPECT_EQ(editor->deactivateButton, nullptr);
    EXPECT_EQ(editor->activationRequest, 0);
    writePNG("plugin_activator.png");
}

TEST_F(PluginEditorTest, TheActivationRuleFollowsTheDrivenInputs)
{
    openEditor();
    // A request of 1 asks for the veil and -1 for Deactivate. Off the routing page, the input's
    // own bit (1 << jack) decides: mask 0x02 is driven for jack 1 but not for jack 0. On the
    // routing page, bit 0x10 decides, so 0x0F gives 1 there and 0x10 gives -1.
    struct Case
    {
        int mask;
        int jack;
        bool routing;
        int request;
    };
    const Case cases[] = {
        {0x00, 1, false, 1},  {0x02, 1, false, -1}, {0x02, 0, false, 1},
        {0x0F, 3, false, -1}, {0x0F, 3, true, 1},   {0x10, 2, true, -1},
    };
    for (const Case& c : cases) {
        model.mask = c.mask;
        qxuf.curJack = c.jack;
        editor->showRouting(c.routing);
        editor->handleSettingUpActivate();
        EXPECT_EQ(editor->activationRequest, c.request) << c.mask << " " << c.jack << " " << c.routing;
    }
    qxuf.numDevices = 0;
    model.mask = 0;
    editor->handleSettingUpActivate();
    EXPECT_EQ(editor->activationRequest, -2) << "nothing to activate or deactivate without a device";
}

TEST_F(PluginEditorTest, ActivateAndDeactivateSetTheInputExplicitly)
{
    openEditor();
    editor->idle();
    press(kActivateTag);
    EXPECT_EQ(model.calls.back(), "nudgeSave 0.010000");
    EXPECT_EQ(editor->inputActivator, nullptr);
    ASSERT_NE(editor->deactivateButton, nullptr);
    EXPECT_EQ(editor->deactivateButton->getTag(), kDeactivateTag);

    press(kDeactivateTag);
    EXPECT_NE(editor->inputActivator, nullptr);
    EXPECT_EQ(editor->deactivateButton, nullptr);
    // Activate and Deactivate each tell the model the current device and input (0 and 1) and the
    // new state, then nudge a save. The fake model's mask follows these calls back to 0.
    const std::vector<std::string> expected = {"resetExpressEditer",   "refreshGUI",
                                               "setInputActive 0 1 1", "nudgeSave 0.010000",
                                               "setInputActive 0 1 0", "nudgeSave 0.010000"};
    EXPECT_EQ(model.calls, expected);
    EXPECT_EQ(model.mask, 0);
}

TEST_F(PluginEditorTest, OnTheRoutingPageActivateDrivesTheDevicePart)
{
    openEditor();
    editor->showRouting(true);
    editor->handleSettingUpActivate();
    editor->idle();
    press(kActivateTag);
    // On the routing page, Activate sets the device-part bit 0x10 rather than the input's bit.
    EXPECT_EQ(model.mask, 0x10);
    editor->idle();
    EXPECT_EQ(editor->inputActivator, nullptr);
    EXPECT_NE(editor->deactivateButton, nullptr);
}

TEST_F(PluginEditorTest, TheRoutingPanelsDinSwitchIsNotDeactivate)
{
    openEditor();
    model.mask = 0x02;
    // This probe carries the Deactivate tag but is not the editor's Deactivate button, and the
    // mask stays as it was.
    Probe din(kDeactivateTag, 1.0f);
    editor->valueChanged(&din);
    EXPECT_EQ(model.mask, 0x02);
}

TEST_F(PluginEditorTest, ReleasingTheCornerWithoutAChangeAsksForNoRedraw)
{
    openEditor();
    CFrame* frame = editor->getFrame();
    KMQXResize* corner = nullptr;
    for (uint32 i = 0; i < frame->getNbViews() && !corner; ++i)
        corner = dynamic_cast<KMQXResize*>(frame->getView(i));
    ASSERT_NE(corner, nullptr);
    // One point in from the bottom-right, so the point lies inside the corner.
    CPoint where = corner->getViewSize().getBottomRight() - CPoint(1, 1);
    qxuf.redrawCountdown = 0;
    corner->onMouseEntered(where, kLButton);
    corner->onMouseDown(where, kLButton);
    corner->onMouseUp(where, kLButton);
    EXPECT_EQ(qxuf.redrawCountdown, 0);
    EXPECT_FALSE(frame->isInLiveResize());

    corner->onMouseDown(where, kLButton);
    // A 50-point drag to the right stores the scale 550/500, that is 1.1, and asks for one redraw.
    CPoint further = where + CPoint(50, 0);
    corner->onMouseMoved(further, kLButton);
    corner->onMouseUp(further, kLButton);
    EXPECT_EQ(qxuf.redrawCountdown, 1);
    EXPECT_FLOAT_EQ(model.stored, 550.0f / 500.0f);
}

TEST_F(PluginEditorTest, EachPageShowsTheRuleOfItsOwnInputAboveIt)
{
    // The device part is driven, the current input is not.
    model.mask = 0x10;
    openEditor();
    editor->idle();
    // On the routing ("adv") and transformer ("trns") pages, Deactivate stacks above the page.
    // Going back to the editor page ("edtr") brings the veil back, because input 1's bit 0x02 is
    // clear.
    for (const char* page : {"adv", "trns"}) {
        clickPage(page);
        const CView* shown = editor->routingPage ? static_cast<const CView*>(editor->routingPage)
                                                 : static_cast<const CView*>(editor->transformerPage);
        ASSERT_NE(shown, nullptr) << page;
        ASSERT_NE(editor->deactivateButton, nullptr) << page;
        EXPECT_GT(layerOf(editor->deactivateButton), layerOf(shown)) << page;

        clickPage("edtr");
        EXPECT_EQ(editor->routingPage, nullptr) << page;
        EXPECT_EQ(editor->transformerPage, nullptr) << page;
        EXPECT_NE(editor->inputActivator, nullptr) << page;
        EXPECT_EQ(editor->deactivateButton, nullptr) << page;
    }
}

TEST_F(PluginEditorTest, ActivateOnAnInputAlreadyDrivenTakesTheVeilAway)
{
    openEditor();
    editor->idle();
    ASSERT_NE(editor->inputActivator, nullptr);
    // Driven meanwhile (another window's song): no push follows the press, so no device answers it.
    model.mask = 0x02;
    // Goes through the frame's mouse events; the following idle swaps the veil for Deactivate.
    clickOn(editor->inputActivator->activateButton);
    editor->idle();
    EXPECT_EQ(editor->inputActivator, nullptr);
    EXPECT_NE(editor->deactivateButton, nullptr);
}

TEST_F(PluginEditorTest, WithoutADeviceNeitherVeilNorDeactivateShows)
{
    model.mask = 0x02;
    qxuf.numDevices = 0;
    openEditor();
    editor->idle();
    EXPECT_EQ(editor->inputActivator, nullptr);
    EXPECT_EQ(editor->deactivateButton, nullptr);
    EXPECT_NE(editor->noConnectTitle, nullptr);
}

TEST_F(PluginEditorTest, ACurrentDeviceBeyondTheOpenOnesBecomesAnOpenOneAtOpen)
{
    // As a configuration file written with more devices plugged leaves it.
    qxuf.curDevice = 3;
    openEditor();
    // Device 3 lies beyond the one plugged device, so opening brings the current device back to 0.
    EXPECT_EQ(qxuf.curDevice.load(), 0);
}
