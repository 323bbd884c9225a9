// The settings views: the app settings page against a virtual device, the slide-in panel and its
// bug-report button, and the about box.

#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Config.h"
#include "device/settings/KM_Paths.h"
#include "kit/CFontDesc.h"
#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/settings/AboutBox.h"
#include "panels/settings/KMBugReportButton.h"
#include "panels/settings/QX_Options.h"
#include "panels/settings/SettingsPanel.h"
#include "platform/os/KMOS.h"
#include "tests/device/VirtualPlatform.h"
#include "tests/support/CoveredView.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingSpawner.h"
#include "tests/support/TemporaryHome.h"
#include "widgets/KMIconButtons.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMTipMan.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qxtest {
namespace {

TemporaryHome* const temporaryHome = addTemporaryHome("qx_panels_settings");

// Builds a versionInfo from four ints, each narrowed to int8_t, so a case can be written as
// version(2, 9, 4, 3) instead of filling the struct field by field.
versionInfo version(int a, int b, int c, int d)
{
    versionInfo v;
    v.major = static_cast<int8_t>(a);
    v.minor = static_cast<int8_t>(b);
    v.revision = static_cast<int8_t>(c);
    v.build = static_cast<int8_t>(d);
    return v;
}

// Records the tag of every control that reports a change, in order. Tests compare the whole
// vector, so an extra or a missing report fails as surely as a wrong one.
struct Editor : IControlListener
{
    void valueChanged(CControl* control) override { tags.push_back(control->getTag()); }
    std::vector<int32> tags;
};

// Desktop openers go to a recorder for the test's lifetime.
struct RecordedOpener
{
    RecordedOpener() { KMOS::setSpawner(&spawner); }
    // Clearing the spawner on destruction keeps later tests from reaching this recorder after it
    // is gone.
    ~RecordedOpener() { KMOS::setSpawner(nullptr); }
    RecordingSpawner spawner;
};

// Clicks the centre of a view. The centre of getViewSize is converted with localToFrame before the
// click. An ASSERT here only returns from this helper, not from the calling test.
void click(OffscreenFrame& frame, CView* view)
{
    ASSERT_NE(view, nullptr);
    CPoint p = view->getViewSize().getCenter();
    view->localToFrame(p);
    frame.click(p);
}

constexpr double kWidth = 465;
constexpr double kHeight = 251;

class OptionsPage : public ::testing::Test
{
protected:
    // Puts the global note naming back to its default after every test, because
    // ApplicationSettingsTakeEffectAtOnce changes it through the page.
    ~OptionsPage() override { KM_Config::get()->setNoteNaming(KM_Config::defaultNoteNaming); }

    // Builds a fresh options page for a device type, firmware version and device flags. The
    // virtual device is plugged and the platform rescanned on the first call only, so every open
    // in one test shares one device and its output reports. qxuf.curDevice, ver and curDevMem are
    // set before the page is built so the new page sees them.
    QX_Options& open(int type, versionInfo fw, uint8_t flags = 0)
    {
        if (!device) {
            device = platform.backend->plug(0x0473, 0x203);
            platform.rescan();
        }
        qxuf.curDevice = 0;
        ver = fw;
        curDevMem.typeAndColor = static_cast<uint8_t>(type);
        curDevMem.flags = flags;
        // The old frame, and with it the previous page and tip manager, is destroyed before new
        // ones are made. The raw tips and page pointers are never deleted by the test.
        frame.reset();
        frame = std::make_unique<OffscreenFrame>(kWidth, kHeight);
        tips = new KMTipMan(CRect(0, 0, kWidth, kHeight), 1);
        frame->frame().addView(tips);
        page = new QX_Options(CRect(0, 0, kWidth, kHeight), &editor, 0, 1, nullptr, tips);
        frame->frame().addView(page);
        return *page;
    }

    VirtualPlatform platform;
    std::shared_ptr<VirtualHidDevice> device;
    std::unique_ptr<OffscreenFrame> frame;
    KMTipMan* tips = nullptr;
    QX_Options* page = nullptr;
    Editor editor;
};

TEST_F(OptionsPage, LedStyleIsOfferedFromTheSecondGenerationWithFirmware294)
{
    struct Case
    {
        int type;
        versionInfo fw;
        bool enabled;
        const char* why;
    };
    const Case cases[] = {
        {0, version(2, 9, 4, 3), false, "Not supported on 1st gen."},
        {1, version(2, 9, 4, 3), false, "Not supported on 1st gen."},
        {3, version(2, 9, 3, 9), false, "Update firmware to enable"},
        {3, version(2, 9, 4, 0), true, nullptr},
        {8, version(3, 0, 0, 0), true, nullptr},
    };
    for (const Case& c : cases) {
        // Tags any failure with the case's type, since the loop otherwise points only at the
        // shared expectation line.
        SCOPED_TRACE(c.type);
        QX_Options& p = open(c.type, c.fw);
        EXPECT_EQ(p.getLedStyle()->isEnabled(), c.enabled);
        // Only refused cases carry a reason to compare against the switch's title.
        if (c.why) {
            EXPECT_STREQ(p.getLedStyle()->getNotAvailableTitle(), c.why);
        }
    }
}

TEST_F(OptionsPage, LedStyleIsSentAndShownAgainBeforeTheNextRead)
{
    QX_Options& p = open(3, version(2, 9, 4, 3));
    EXPECT_STREQ(p.getLedStyle()->getOptionName(p.getLedStyle()->selected), "Normally Off");
    // One click moves the switch off "Normally Off" and must send exactly one report to the
    // device.
    click(*frame, p.getLedStyle());
    const auto reports = device->takeOutputReports();
    ASSERT_EQ(reports.size(), 1u);
    float value = 0;
    // The value sits as a float in bytes 4 to 7. memcpy reads it without an aliasing cast. Here
    // bytes 0 to 2 must be QX_CmdDeviceSettings, 1 and 0, and the float must be 1.0.
    std::memcpy(&value, &reports[0][4], sizeof value);
    EXPECT_EQ(reports[0][0], QX_CmdDeviceSettings);
    EXPECT_EQ(reports[0][1], 1);
    EXPECT_EQ(reports[0][2], 0);
    EXPECT_EQ(value, 1.0f);
    // The click also records the choice locally in curDevMem's LedStyle bit.
    EXPECT_TRUE(curDevMem.flags & ExpDevMem::LedStyle);

    // Reopening with those flags shows "Normally On" from the local bit alone. The editor heard
    // nothing, because the device setting does not go through the listener.
    QX_Options& again = open(3, version(2, 9, 4, 3), curDevMem.flags);
    EXPECT_STREQ(again.getLedStyle()->getOptionName(again.getLedStyle()->selected), "Normally On");
    EXPECT_TRUE(editor.tags.empty());
}

TEST_F(OptionsPage, ApplicationSettingsTakeEffectAtOnce)
{
    QX_Options& p = open(3, version(2, 9, 4, 3));
    KMMultiValueSwitch* middleC = p.getMiddleC();
    EXPECT_STREQ(middleC->getOptionName(middleC->selected), "C3");
    // Two clicks take middle C from C3 to C5. The config then holds 5, and bit 0 of
    // noteDisplayFlags is set.
    click(*frame, middleC);
    click(*frame, middleC);
    EXPECT_STREQ(middleC->getOptionName(middleC->selected), "C5");
    EXPECT_EQ(KM_Config::get()->getNoteNaming(), 5);
    EXPECT_EQ(qxuf.noteDisplayFlags & 1, 1);

    // The flags are cleared first, so bit 0 below must come from the note-numbers switch itself
    // and not be left over from middle C.
    qxuf.noteDisplayFlags = 0;
    click(*frame, p.getNoteNumbers());
    EXPECT_TRUE(qxuf.useNoteNumbers);
    EXPECT_EQ(qxuf.noteDisplayFlags & 1, 1);

    ASSERT_TRUE(tips->isEnabled());
    click(*frame, p.getToolTips());
    EXPECT_FALSE(qxuf.showToolTips);
    EXPECT_FALSE(tips->isEnabled()) << "every tooltip stops at once";

    // Four application settings changed, and none of them sent anything to the device.
    click(*frame, p.getTopMost());
    EXPECT_TRUE(qxuf.topMost);
    EXPECT_TRUE(device->takeOutputReports().empty());
}

TEST_F(OptionsPage, FoldersOpenThroughTheDesktopOpenerAndTheResetGoesToTheEditor)
{
    RecordedOpener opener;
    QX_Options& p = open(3, version(2, 9, 4, 3));
    // A path holding a space and a semicolon. The expected call below receives it without its last
    // component, as one argument after "xdg-open".
    std::strcpy(presetPath, "/home/u/My Snaps; rm -rf ~/Snaps");
    click(*frame, p.getViewLog());
    click(*frame, p.getSnapshots());
    // A zero-filled buffer that receives the folder the log button is expected to open.
    char maker[kPathCapacity] = {};
    KM_Paths::Get()->i_getKelmoraPath(maker, sizeof maker);
    EXPECT_EQ(opener.spawner.calls, (std::vector<std::vector<std::string>>{
                                        {"xdg-open", maker}, {"xdg-open", "/home/u/My Snaps; rm -rf ~"}}));
    // The factory reset does nothing on the page itself; it only reports makeTag("wipe") to the
    // editor.
    click(*frame, p.getFactoryReset());
    EXPECT_EQ(editor.tags, std::vector<int32>{makeTag("wipe")});
}

TEST_F(OptionsPage, CoversWhatLiesUnderIt)
{
    QX_Options& p = open(3, version(2, 9, 4, 3));
    auto* below = new CoveredView(CRect(0, 0, kWidth, kHeight));
    // Inserted before the page, so the covered view lies underneath it.
    frame->frame().addView(below, &p);
    frame->renderAll();
    // Only the rounded corners of its panel, 3 units across, let anything through.
    const CBitmap& image = *frame->image();
    int blue = 0;
    for (int32 y = 0; y < kHeight; ++y)
        for (int32 x = 0; x < kWidth; ++x)
            blue += colorNear(image.getPixel(x, y), CoveredView::kBlue, 8);
    // Four corners of 3 by 3 units allow at most 36 pixels within colorNear's tolerance of 8 of
    // the covered view's blue.
    EXPECT_LE(blue, 4 * 9);
    // The centre and a point near the right edge each get a move, a click and a wheel step;
    // CoveredView counts any of them that get through.
    for (CPoint at : {CPoint(kWidth / 2, kHeight / 2), CPoint(kWidth - 10, kHeight / 2)}) {
        frame->mouseMove(at);
        frame->click(at);
        frame->wheel(at, 1);
    }
    EXPECT_EQ(below->events, 0);
}

TEST(SettingsPanel, ButtonsStandHalfAButtonApartThenTouch)
{
    OffscreenFrame frame(500, 300);
    Editor editor;
    // Set before the panel is built; the Auto button's value of 1 below reflects it.
    qxuf.follow = true;
    auto* panel = new SettingsPanel(CRect(0, 0, 50, 300), &editor, 0, 1);
    frame.frame().addView(panel);
    panel->setLEDOn(true);
    ASSERT_TRUE(panel->isBuilt());
    // Worked layout: tops 20, 80 and 140 are 60 apart, so 40-unit buttons leave 20 units, half a
    // button, between them. Tops 140, 180 and 220 are 40 apart, so those buttons touch.
    const std::pair<CView*, double> tops[] = {
        {panel->getLEDButton(), 20},        {panel->getAutoButton(), 80},
        {panel->getFirmwareButton(), 140},  {panel->getManualButton(), 180},
        {panel->getBugReportButton(), 220},
    };
    for (const auto& [button, top] : tops)
        EXPECT_EQ(button->getViewSize(), CRect(0, top, 40, top + 40));
    EXPECT_EQ(panel->getAutoButton()->getValue(), 1);

    // It slides in on the idle passes; each step rebuilds the buttons, which keep their states.
    for (int i = 0; i < 20; ++i) {
        // Twenty steps of 10 units each, with a resize on every step. Afterwards the panel must
        // stand at its full 50 by 300 rectangle.
        frame.advance(10);
        panel->doReize();
    }
    EXPECT_EQ(panel->getViewSize(), CRect(0, 0, 50, 300));
    // The LED state set before the slide survives every rebuild.
    EXPECT_EQ(panel->getLEDButton()->getValue(), 1);
    EXPECT_EQ(panel->getBugReportButton()->getViewSize(), CRect(0, 220, 40, 260));
}

TEST(BugReport, OpensThePageNamingThisSystemAndTellsTheEditor)
{
    // Globals such as ver and pluginBuild are shared, so they are reset on entry and again on
    // exit.
    resetSharedState();
    RecordedOpener opener;
    OffscreenFrame frame(500, 300);
    Editor editor;
    ver = version(2, 9, 4, 3);
    auto* button = new KMBugReportButton(CRect(0, 0, 40, 40), &editor, makeTag("bug"), 1, nullptr);
    frame.frame().addView(button);
    click(frame, button);
    // With pluginBuild false the type is standalone. The full address is kPage, then "?", then
    // this query.
    const std::string query = "product=QXC&os=Linux&version=2.9.4.3&type=standalone&firmVer=2.9.4.3";
    EXPECT_EQ(opener.spawner.calls, (std::vector<std::vector<std::string>>{
                                        {"xdg-open", std::string(KMBugReportButton::kPage) + "?" + query}}));
    EXPECT_EQ(editor.tags, std::vector<int32>{makeTag("bug")});

    // address() is called directly: with pluginBuild set and a new ver, the type reads plugin and
    // firmVer follows ver, with no click needed.
    pluginBuild = true;
    ver = version(2, 9, 1, 6);
    EXPECT_NE(KMBugReportButton::address().find("&type=plugin&firmVer=2.9.1.6"), std::string::npos);
    // Restored even if an expectation above failed, since EXPECT does not stop the test.
    pluginBuild = false;
    resetSharedState();
}

TEST(AboutBox, AnyClickClosesItAndItsFontFollowsTheWindow)
{
    OffscreenFrame frame(500, 300);
    Editor editor;
    auto* box = new AboutBox(CRect(0, 0, 500, 300), &editor, makeTag("abt"), 1);
    frame.frame().addView(box);
    // The box has a font only after a render: 10-point Arial at 500 by 300.
    frame.renderAll();
    ASSERT_NE(box->getFont(), nullptr);
    EXPECT_EQ(box->getFont()->getSize(), 10);
    EXPECT_EQ(box->getFont()->getName(), "Arial");

    // Doubling the window to 1000 by 600 doubles the font to 20 at the next render.
    frame.frame().setSize(1000, 600);
    frame.renderAll();
    EXPECT_EQ(box->getFont()->getSize(), 20);

    // A right click near the bottom-left corner, away from any button, still closes the box by
    // reporting its tag.
    frame.click(CPoint(10, 290), kRButton);
    EXPECT_EQ(editor.tags, std::vector<int32>{makeTag("abt")});
}

}  // namespace
}  // namespace qxtest
