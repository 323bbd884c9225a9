// The routing page against a virtual device: what each model builds, what the page asks and
// sends, the message filter panel, the show operations, and that the page covers what lies under
// it.

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/diagram/BentLine.h"
#include "panels/diagram/LEDView.h"
#include "panels/diagram/QX_DeviceRoutingView.h"
#include "panels/diagram/ResolutionSelector.h"
#include "panels/diagram/Use_LoopBack.h"
#include "panels/routing/KM_Routing_Filter.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/routing/RoutingPanel.h"
#include "tests/device/VirtualPlatform.h"
#include "tests/support/CoveredView.h"
#include "tests/support/PixelProbe.h"
#include "widgets/KMCheckBox.h"
#include "widgets/KMNumericTextEdit.h"
#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMSVG_Button.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace qxtest {
namespace {

// A command as the device receives it: code, index, sub-index and value in steps of 1/127.
struct Sent
{
    int cmd;
    int index;
    int sub;
    int steps;
    // Defaulted equality lets whole vectors of commands be compared in one expectation.
    bool operator==(const Sent&) const = default;
};

// Lets gtest print a command that fails a comparison as its four numbers.
std::ostream& operator<<(std::ostream& out, const Sent& s)
{
    return out << "{" << s.cmd << ", " << s.index << ", " << s.sub << ", " << s.steps << "}";
}

// Records the tag of each control whose change reaches the editor's listener, in order, so tests
// can tell which clicks go to the editor and which are sent to the device.
struct Editor : IControlListener
{
    void valueChanged(CControl* control) override { tags.push_back(control->getTag()); }
    std::vector<int32> tags;
};

// Each part is narrowed to int8_t as the version fields hold it.
versionInfo firmware(int major, int minor, int revision, int build)
{
    versionInfo v;
    v.major = static_cast<int8_t>(major);
    v.minor = static_cast<int8_t>(minor);
    v.revision = static_cast<int8_t>(revision);
    v.build = static_cast<int8_t>(build);
    return v;
}

// The editor's controls area at 1x: 465 × 251 points.
constexpr double kPageWidth = 465;
constexpr double kPageHeight = 251;

class RoutingPage : public ::testing::Test
{
protected:
    ~RoutingPage() override { resetSharedState(); }

    // The page of a device of `type` with settings format `format` and firmware `fw`, drawn at `scale`.
    QXC_Routing& open(int type, int format = 12, versionInfo fw = firmware(2, 9, 4, 0), int colour = 0,
                      float scale = 1)
    {
        // Type in the low four bits and colour in the high four: colour 2 with type 8 gives 0x28.
        curDevMem.typeAndColor = static_cast<uint8_t>(colour << 4 | type);
        curDevMem.format = static_cast<uint8_t>(format);
        ver = fw;
        // One device takes the page's commands, whatever model the page shows.
        if (!device) {
            // Only the first open of a test creates the device, so later pages of other models
            // send to that first device.
            device = QX_VirtualDevice::create(type, colour);
            platform.backend->plug(device);
            platform.rescan();
        }
        // The previous frame and its views go before the shared state is set for the new page.
        frame.reset();
        qxuf.curDevice = 0;
        qxuf.curJack = 1;
        // The frame grows with the scale: 930 × 502 at 2x.
        frame = std::make_unique<OffscreenFrame>(kPageWidth * scale, kPageHeight * scale);
        artwork = new SVGPathView(CRect(0, 0, 1, 1), scale);
        page = new QXC_Routing(CRect(0, 0, kPageWidth * scale, kPageHeight * scale), scale, &editor, nullptr,
                               nullptr);
        page->setArtwork(artwork);
        frame->frame().addView(page);
        // Over the page, which would keep it from being drawn: the catalogue builds as it draws.
        frame->frame().addView(artwork);
        return *page;
    }

    // Takes every report the device received since the last call, so a bare call discards the
    // requests sent while building.
    std::vector<Sent> sent()
    {
        std::vector<Sent> out;
        for (const auto& r : device->takeOutputReports()) {
            float value = 0;
            // The value is a float in bytes 4 to 7, copied out byte for byte.
            std::memcpy(&value, &r[4], sizeof value);
            // Steps are the value times 127, rounded: 1/127 gives 1 and 1.0 gives 127.
            out.push_back({r[0], r[1], r[2], static_cast<int>(std::lround(value * 127))});
        }
        return out;
    }

    RoutingPanel& panel() const { return *page->getPanel(); }
    // A click in the middle of a child of the matrix.
    void click(const CView* view)
    {
        // ASSERT_NE only leaves this helper, so the failure is recorded and the calling test
        // carries on.
        ASSERT_NE(view, nullptr);
        CPoint p = view->getViewSize().getCenter();
        // The view's size is in its parent's coordinates, so the centre goes through the parent to
        // reach frame coordinates.
        view->getParentView()->localToFrame(p);
        frame->click(p);
    }
    std::vector<std::string> labels() const
    {
        std::vector<std::string> texts;
        // Empty caption slots are skipped, so the list holds only built captions in slot order.
        for (KMTextLabel* label : panel().labels)
            if (label)
                texts.emplace_back(label->getText());
        return texts;
    }
    // The page fully drawn, its artwork built.
    void render()
    {
        // Idle passes run until the artwork reports finished, capped at 200 so a drawing that
        // never finishes cannot stall the test.
        for (int pass = 0; pass < 200 && !artwork->isFinished(); ++pass)
            frame->idleAndRedraw();
        frame->renderAll();
    }
    // A child of the matrix in the window's pixels.
    static CRect inWindow(const CView* view)
    {
        CPoint topLeft = view->getViewSize().getTopLeft();
        CPoint bottomRight = view->getViewSize().getBottomRight();
        view->getParentView()->localToFrame(topLeft);
        view->getParentView()->localToFrame(bottomRight);
        // The difference of the corners serves as the size of the rect.
        return CRect(topLeft, bottomRight - topLeft);
    }
    std::vector<CColor> pixels(const CRect& r)
    {
        std::vector<CColor> out;
        // Edges are truncated to whole pixels; the right and bottom edges are left out.
        for (auto y = static_cast<int32>(r.top); y < static_cast<int32>(r.bottom); ++y)
            for (auto x = static_cast<int32>(r.left); x < static_cast<int32>(r.right); ++x)
                out.push_back(frame->image()->getPixel(x, y));
        return out;
    }
    // The mean of the channels over the rect.
    double brightness(const CRect& r)
    {
        const std::vector<CColor> all = pixels(r);
        double sum = 0;
        for (const CColor& c : all)
            sum += (c.red + c.green + c.blue) / 3.0;
        // An empty rect gives 0; otherwise the result lies between 0 and 255.
        return all.empty() ? 0 : sum / static_cast<double>(all.size());
    }
    void renderPNG(const char* name)
    {
        render();
        // Screens go to a "routing" folder in gtest's temporary directory; an existing folder is
        // kept.
        const auto dir = std::filesystem::path(testing::TempDir()) / "routing";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(frame->writePNG((dir / name).c_str()));
    }

    // Declared first, so the platform outlives the device, the frame and the page in it.
    VirtualPlatform platform;
    std::shared_ptr<VirtualHidDevice> device;
    std::unique_ptr<OffscreenFrame> frame;
    SVGPathView* artwork = nullptr;
    QXC_Routing* page = nullptr;
    Editor editor;
};

TEST_F(RoutingPage, EachModelBuildsItsRowsColumnsAndLabels)
{
    struct Case
    {
        int type;
        int rows;
        bool dinSockets;
        int resolutions;
        int lights;
        std::vector<std::string> labels;
    };
    // Models 2, 8 and 10 have DIN sockets: USB and DIN switches, wires, filter buttons and four
    // lights; the others have two lights and a loop-back switch instead.
    const Case cases[] = {
        {0, 2, false, 0, 2, {"TRANSFORM"}},
        {4, 2, false, 1, 2, {"TRANSFORM", "RESOLUTION"}},
        {1, 5, false, 0, 2, {"TRANSFORM"}},
        {3, 5, false, 4, 2, {"TRANSFORM", "RESOLUTION"}},
        {2, 5, true, 3, 4, {"SEND TO USB", "SEND TO DIN", "TRANSFORM", "RESOLUTION", "MIDI FILTERS"}},
        {8, 6, true, 4, 4, {"SEND TO USB", "SEND TO DIN", "TRANSFORM", "RESOLUTION", "MIDI FILTERS"}},
        {10, 6, true, 4, 4, {"SEND TO USB", "SEND TO DIN", "TRANSFORM", "RESOLUTION", "MIDI FILTERS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        open(c.type);
        const RoutingPanel& m = panel();
        EXPECT_EQ(m.rows(), c.rows);
        for (int r = 0; r < RoutingPanel::kMaxRows; ++r) {
            const bool row = r < c.rows;
            EXPECT_EQ(m.transformerSwitch(r) != nullptr, row) << r;
            if (row) {
                // Transformer switches take consecutive tags from makeTag("ug"), one per row.
                EXPECT_EQ(m.transformerSwitch(r)->getTag(), makeTag("ug") + r);
            }
            EXPECT_EQ(m.usbSwitch(r) != nullptr, row && c.dinSockets) << r;
            EXPECT_EQ(m.dinSwitch(r) != nullptr, row && c.dinSockets) << r;
            EXPECT_EQ(m.usbWire(r) != nullptr, row && c.dinSockets) << r;
        }
        for (int i = 0; i < RoutingPanel::kMaxInputs; ++i)
            EXPECT_EQ(m.resolution(i) != nullptr, i < c.resolutions) << i;
        for (int i = 0; i < RoutingPanel::kMaxLights; ++i)
            EXPECT_EQ(m.light(i) != nullptr, i < c.lights) << i;
        for (int p = 0; p < RoutingPanel::kPorts; ++p)
            EXPECT_EQ(m.filterButton(p) != nullptr, c.dinSockets) << p;
        EXPECT_EQ(m.loopBack() != nullptr, !c.dinSockets);
        EXPECT_EQ(labels(), c.labels);
        EXPECT_STREQ(page->getTitle()->getText(), c.type < 2 ? "MIDI Transformer" : "MIDI ROUTING");
    }
}

TEST_F(RoutingPage, BuildingAsksForTheRoutingBlockThenTheStateAsTheFirmwareCan)
{
    open(2, 12, firmware(2, 7, 0, 0));
    // With firmware 2.7.0 build 0, three requests follow command 86; from build 1, command 97
    // replaces them.
    EXPECT_EQ(sent(), (std::vector<Sent>{{86, 1, 0, 0}, {88, 1, 0, 0}, {89, 1, 0, 0}, {91, 1, 0, 0}}));
    open(2, 12, firmware(2, 7, 0, 1));
    EXPECT_EQ(sent(), (std::vector<Sent>{{86, 1, 0, 0}, {97, 1, 0, 0}}));
    // Rebuilding the page sends the same two requests again.
    page->rebuild();
    EXPECT_EQ(sent(), (std::vector<Sent>{{86, 1, 0, 0}, {97, 1, 0, 0}}));
}

TEST_F(RoutingPage, ASwitchShowsItsWireAndSendsTheRow)
{
    open(2);
    // Drops the requests sent while building, so only the clicks' commands are compared.
    sent();
    RoutingPanel& m = panel();
    // Row 4 of a three-input model is USB MIDI in.
    click(m.dinSwitch(4));
    EXPECT_TRUE(m.dinWire(4)->getCanSee());
    EXPECT_FALSE(m.usbWire(4)->getCanSee());
    click(m.usbSwitch(4));
    EXPECT_TRUE(m.usbWire(4)->getCanSee());
    click(m.dinSwitch(4));
    EXPECT_FALSE(m.dinWire(4)->getCanSee());
    click(m.usbSwitch(0));
    // The value is a mask of the row's outputs: DIN alone 2, both 3, USB alone 1; row 0 had none,
    // so its USB click sends 1.
    EXPECT_EQ(sent(), (std::vector<Sent>{{85, 4, 0, 2}, {85, 4, 0, 3}, {85, 4, 0, 1}, {85, 0, 0, 1}}));
    // The transformer switch and the resolution are the editor's.
    click(m.transformerSwitch(3));
    click(m.resolution(2));
    // Row 3's switch reports makeTag("ug") + 3, which the expectation writes as makeTag("uj");
    // neither click sends anything to the device.
    EXPECT_EQ(editor.tags, (std::vector<int32>{makeTag("uj"), makeTag("REU")}));
    EXPECT_TRUE(sent().empty());
}

TEST_F(RoutingPage, FirstGenerationDevicesShowTheOlderFieldsTheirFirmwareHas)
{
    struct Case
    {
        int type;
        int format;
        versionInfo fw;
        bool oneChannel;
        bool transpose;
        bool oldFields;
    };
    // Models 0 and 1 and model 2 with format 10 get the older fields; firmware then decides the
    // one-channel box and transpose, and format 11 has none of them.
    const Case cases[] = {
        {1, 12, firmware(2, 6, 0, 1), true, true, true},    {0, 12, firmware(2, 6, 0, 0), false, true, true},
        {1, 12, firmware(2, 5, 9, 9), false, false, true},  {2, 10, firmware(2, 9, 4, 0), true, true, true},
        {2, 11, firmware(2, 9, 4, 0), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " format " << c.format);
        open(c.type, c.format, c.fw);
        EXPECT_EQ(page->oldGlobalFields, c.oldFields);
        EXPECT_STREQ(page->getTitle()->getText(), c.oldFields ? "MIDI Transformer" : "MIDI ROUTING");
        EXPECT_EQ(page->outputChannelEdit() != nullptr, c.oldFields);
        EXPECT_EQ(page->oneChannelBox() != nullptr, c.oneChannel);
        EXPECT_EQ(page->inputChannelEdit() != nullptr, c.oneChannel);
        EXPECT_EQ(page->transposeEdit() != nullptr, c.transpose);
        if (c.transpose) {
            // Transpose starts at 60 steps of 1/127.
            EXPECT_FLOAT_EQ(page->transposeEdit()->getValue(), 60.0f / 127);
        }
        if (c.oneChannel) {
            EXPECT_FALSE(page->inputChannelEdit()->isEnabled());
        }
        // The matrix is there for every device.
        EXPECT_NE(page->getPanel(), nullptr);
    }
}

TEST_F(RoutingPage, TheOlderFieldsShowChannelsOneToSixteenAndTranspose)
{
    open(1, 12, firmware(2, 6, 0, 1));
    // Channels 1 to 16 map to (c - 1) / 15: input 3 gives 2/15 and output 16 gives 1.
    page->setChannels(1, 3, 16);
    EXPECT_FLOAT_EQ(page->oneChannelBox()->getValue(), 1);
    EXPECT_TRUE(page->inputChannelEdit()->isEnabled());
    EXPECT_FLOAT_EQ(page->inputChannelEdit()->getValue(), 2.0f / 15);
    EXPECT_FLOAT_EQ(page->outputChannelEdit()->getValue(), 1);
    // Turning the one-channel box off disables the input field; output channel 1 maps to 0.
    page->setChannels(0, 3, 1);
    EXPECT_FALSE(page->inputChannelEdit()->isEnabled());
    EXPECT_FLOAT_EQ(page->outputChannelEdit()->getValue(), 0);
    page->setTranspose(127);
    EXPECT_FLOAT_EQ(page->transposeEdit()->getValue(), 1);
    page->setInputChannelEnabled(true);
    EXPECT_TRUE(page->inputChannelEdit()->isEnabled());
}

TEST_F(RoutingPage, TheFilterPanelOpensRetargetsAndCloses)
{
    open(8);
    sent();
    RoutingPanel& m = panel();
    // Port 3's mask has only bit 10, so its box 10 must start ticked.
    page->setFilter(0, 0x0001);
    page->setFilter(3, 0x0400);

    click(m.filterButton(3));
    KM_Routing_Filter* filter = m.getFilterPanel();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->port, 3);
    EXPECT_STREQ(filter->getTitle(), "DIN MIDI out - Messages to filter");
    EXPECT_FLOAT_EQ(filter->getBox(10)->getValue(), 1);

    click(filter->getBox(14));
    // A box click sends command 122 with the port and the bit, value 1.0; the mask becomes 0x0400
    // | 0x4000 = 0x4400 in both the panel and the matrix.
    EXPECT_EQ(sent(), (std::vector<Sent>{{122, 3, 14, 127}}));
    EXPECT_EQ(filter->mask, 0x4400u);
    EXPECT_EQ(m.getFilter(3), 0x4400u);

    // A second port's button reuses the same panel, reloads its boxes from that port's mask
    // 0x0001, and turns the first port's button off.
    click(m.filterButton(0));
    EXPECT_EQ(m.getFilterPanel(), filter);
    EXPECT_EQ(filter->port, 0);
    EXPECT_STREQ(filter->getTitle(), "USB MIDI in - Messages to filter");
    EXPECT_FLOAT_EQ(filter->getBox(0)->getValue(), 1);
    EXPECT_FLOAT_EQ(filter->getBox(14)->getValue(), 0);
    EXPECT_FLOAT_EQ(m.filterButton(3)->getValue(), 0);
    EXPECT_FLOAT_EQ(m.filterButton(0)->getValue(), 1);

    // Clicking the open port's button again closes the panel.
    click(m.filterButton(0));
    EXPECT_EQ(m.getFilterPanel(), nullptr);
    EXPECT_FLOAT_EQ(m.filterButton(0)->getValue(), 0);
    // Filter clicks go to the device, never to the editor's listener.
    EXPECT_TRUE(editor.tags.empty());
}

TEST_F(RoutingPage, AMaskTicksItsBoxesAndBitsWithoutABoxSurviveClicks)
{
    open(2);
    RoutingPanel& m = panel();
    page->setFilter(1, 0x0C00);
    page->setFilter(2, 0x0010);
    click(m.filterButton(1));
    KM_Routing_Filter* filter = m.getFilterPanel();
    ASSERT_NE(filter, nullptr);
    // Mask 0x0C00 has bits 10 and 11; every box in the table is checked against it.
    for (const KM_Routing_Filter::Box& box : KM_Routing_Filter::kBoxTable)
        EXPECT_EQ(filter->getBox(box.bit)->getValue(), box.bit == 10 || box.bit == 11 ? 1.0f : 0.0f)
            << box.text;

    click(m.filterButton(2));
    // Three clicks tick, untick and tick box 9, adding 0x0200 to 0x0010; the fourth removes it,
    // and bit 4 stays through all of them.
    for (int i = 0; i < 3; ++i)
        click(filter->getBox(9));
    EXPECT_EQ(filter->mask, 0x0210u);
    EXPECT_EQ(m.getFilter(2), 0x0210u);
    click(filter->getBox(9));
    EXPECT_EQ(m.getFilter(2), 0x0010u);
}

TEST_F(RoutingPage, FiltersWaitForFirmwareThatHasThem)
{
    open(2, 12, firmware(2, 9, 3, 9));
    RoutingPanel& m = panel();
    for (int p = 0; p < RoutingPanel::kPorts; ++p)
        EXPECT_FALSE(m.filterButton(p)->isEnabled()) << p;
    click(m.filterButton(0));
    EXPECT_EQ(m.getFilterPanel(), nullptr);
}

TEST_F(RoutingPage, TheShowOperationsSetWhatTheModelHasAndSkipTheRest)
{
    open(2);
    RoutingPanel& m = panel();
    // 0x25 sets USB on rows 0 and 2 plus bit 5, beyond this model's five rows; 0x0A sets DIN on
    // rows 1 and 3.
    page->setOutputs(0x25, 0x0A);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(m.usbSwitch(r)->getValue(), (0x25 >> r) & 1 ? 1.0f : 0.0f) << r;
        EXPECT_EQ(m.usbWire(r)->getCanSee(), bool((0x25 >> r) & 1)) << r;
        EXPECT_EQ(m.dinSwitch(r)->getValue(), (0x0A >> r) & 1 ? 1.0f : 0.0f) << r;
        EXPECT_EQ(m.dinWire(r)->getCanSee(), bool((0x0A >> r) & 1)) << r;
    }
    // 0x3F sets all six bits, so all five transformer switches turn on.
    page->setSendToTransformer(0x3F);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(m.transformerSwitch(r)->getValue(), 1.0f) << r;

    page->setResolution(2, 3);
    EXPECT_EQ(m.resolution(2)->getResolution(), 3);
    // Out of the tables: a fourth input, a fifth state, a fifth light or port.
    page->setResolution(3, 0);
    page->setResolution(-1, 0);
    page->setResolution(2, 4);
    // None of the out-of-range calls changes input 2, which still shows state 3.
    EXPECT_EQ(m.resolution(2)->getResolution(), 3);
    page->flashLight(4);
    page->flashLight(-1);
    page->flashFilter(4);
    page->setFilter(6, 0xFFFF);
    page->setFilter(-1, 0xFFFF);
    page->setFilter(5, 0x00FF);
    EXPECT_EQ(m.getFilter(5), 0x00FFu);

    page->flashLight(1);
    // A flashed light turns opaque green and asks its timer to start.
    EXPECT_EQ(m.light(1)->colour, CColor(0, 255, 0, 255));
    EXPECT_TRUE(m.light(1)->startRequested);
    page->flashFilter(2);
    EXPECT_TRUE(m.filterButton(2)->fadeTimer.startRequested);
    // With true, row 0 flashes its USB switch and transformer switch but not its DIN switch.
    page->flashRow(0, true);
    EXPECT_TRUE(m.usbSwitch(0)->fadeTimer.startRequested);
    EXPECT_FALSE(m.dinSwitch(0)->fadeTimer.startRequested);
    EXPECT_TRUE(m.transformerSwitch(0)->fadeTimer.startRequested);
}

TEST_F(RoutingPage, ModelsWithoutDinSocketsLoopUsbMidiAndIgnoreRoutingBits)
{
    open(0);
    RoutingPanel& m = panel();
    // Routing bits have no switches on this model; the loop-back switch follows setLoop alone.
    page->setOutputs(0xFF, 0xFF);
    page->setLoop(1);
    EXPECT_EQ(m.loopBack()->getValue(), 1.0f);
    page->setLoop(0);
    EXPECT_EQ(m.loopBack()->getValue(), 0.0f);
    click(m.loopBack());
    EXPECT_EQ(editor.tags, (std::vector<int32>{makeTag("LOOP")}));
    // None of these has a target on model 0; they must pass without effect or crash.
    page->flashLight(2);
    page->flashRow(5, true);
    page->setResolution(0, 2);
    page->setChannels(1, 2, 3);
    page->setOutputChannel(4);
}

TEST_F(RoutingPage, ThePageCoversWhatLiesUnderIt)
{
    curDevMem.typeAndColor = 8;
    // A view under the page that shows blue and counts the events it gets.
    auto* below = new CoveredView(CRect(0, 0, kPageWidth, kPageHeight));
    // The page goes on top of what the frame shows already.
    frame = std::make_unique<OffscreenFrame>(kPageWidth, kPageHeight);
    frame->frame().addView(below);
    artwork = new SVGPathView(CRect(0, 0, 1, 1), 1);
    frame->frame().addView(artwork);
    ver = firmware(2, 9, 4, 0);
    curDevMem.format = 12;
    page = new QXC_Routing(CRect(0, 0, kPageWidth, kPageHeight), 1, &editor, nullptr, nullptr);
    page->setArtwork(artwork);
    frame->frame().addView(page);
    for (int pass = 0; pass < 100 && !artwork->isFinished(); ++pass)
        frame->idleAndRedraw();
    frame->renderAll();
    // Any pixel within 8 of the covered view's blue would mean the page let it show through.
    const CRect blue =
        inkBox(*frame->image(), [](const CColor& c) { return colorNear(c, CoveredView::kBlue, 8); });
    EXPECT_TRUE(blue.isEmpty()) << blue.left << "," << blue.top << " " << blue.right << "," << blue.bottom;

    // A corner, the bottom middle and the right edge near the top each get a move, a click and a
    // wheel step.
    for (CPoint p : {CPoint(2, 2), CPoint(kPageWidth / 2, kPageHeight - 3), CPoint(kPageWidth - 2, 40)}) {
        frame->mouseMove(p);
        frame->click(p);
        frame->wheel(p, 1);
    }
    EXPECT_EQ(below->events, 0);
}

// Every control of the matrix that is shown, captions aside.
std::vector<CControl*> shownControls(const RoutingPanel& m)
{
    std::vector<CControl*> controls;
    // Goes through CViewContainer explicitly to list the panel's direct children; captions are
    // left out because they are controls too.
    for (uint32 i = 0; i < m.CViewContainer::getNbViews(); ++i) {
        auto* control = dynamic_cast<CControl*>(m.CViewContainer::getView(i));
        if (control && control->isVisible() && !dynamic_cast<KMTextLabel*>(control))
            controls.push_back(control);
    }
    return controls;
}

TEST_F(RoutingPage, CaptionsStandClearOfTheControlsWithoutABox)
{
    // Every model at 1x and 2x.
    for (int type : {0, 4, 1, 3, 2, 8, 10}) {
        for (float scale : {1.0f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " at " << scale << "x");
            open(type, 12, firmware(2, 9, 4, 0), 0, scale);
            render();
            for (KMTextLabel* label : panel().labels) {
                if (!label)
                    continue;
                for (CControl* control : shownControls(panel()))
                    EXPECT_FALSE(label->getViewSize().rectOverlap(control->getViewSize()))
                        << label->getText() << " runs into the control tagged " << control->getTag();
                // The page's grey shows along the caption's edge, not a black line.
                const CRect r = inWindow(label);
                // One pixel at the caption's left edge, halfway down; floor lands on the pixel
                // holding the edge.
                const CPoint edge(std::floor(r.left), std::floor(r.getCenter().y));
                EXPECT_GT(brightness(CRect(edge, CPoint(1, 1))), 40) << label->getText();
            }
        }
    }
}

TEST_F(RoutingPage, ResolutionCaptionsLieAboveTheDeviceAndLightsOnIt)
{
    for (int type : {0, 4, 1, 3, 2, 8, 10}) {
        for (float scale : {1.0f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " at " << scale << "x");
            open(type, 12, firmware(2, 9, 4, 0), 0, scale);
            RoutingPanel& m = panel();
            std::vector<CView*> laid;
            for (int i = 0; i < RoutingPanel::kMaxInputs; ++i)
                if (ResolutionSelector* selector = m.resolution(i))
                    laid.push_back(selector);
            for (int i = 0; i < RoutingPanel::kMaxLights; ++i)
                if (LEDView* led = m.light(i))
                    laid.push_back(led);
            // Selectors and lights are hidden first, so the first render shows what lies under
            // them.
            for (CView* view : laid)
                view->setVisible(false);
            render();
            std::vector<std::vector<CColor>> withDevice;
            for (const CView* view : laid)
                withDevice.push_back(pixels(inWindow(view)));
            // With the device picture also hidden, a second render shows what lies under the
            // device.
            m.devicePicture()->setVisible(false);
            render();
            for (std::size_t v = 0; v < laid.size(); ++v) {
                const auto* light = dynamic_cast<const LEDView*>(laid[v]);
                // Nothing of the device under a selector; the device under every light.
                EXPECT_EQ(withDevice[v] == pixels(inWindow(laid[v])), light == nullptr)
                    << (light ? "light" : "selector") << " at " << inWindow(laid[v]).getCenter().x;
                // The second revision's drawing has light windows: its lights lie on them.
                if (light && type == 10) {
                    // A light window is looked for as a pixel whose red and blue both exceed 200.
                    EXPECT_TRUE(std::any_of(withDevice[v].begin(), withDevice[v].end(),
                                            [](const CColor& c) { return c.red > 200 && c.blue > 200; }))
                        << "light at " << inWindow(laid[v]).getCenter().x;
                }
            }
        }
    }
}

TEST_F(RoutingPage, FilterButtonsShowWhetherTheirFilterIsOpen)
{
    open(8);
    render();
    const CRect button = inWindow(panel().filterButton(2));
    // A 2 × 2 sample near the corner gives the page's background.
    const double background = brightness(CRect(2, 2, 4, 4));
    const double closed = brightness(button);
    click(panel().filterButton(2));
    ASSERT_NE(panel().getFilterPanel(), nullptr);
    render();
    const double open = brightness(button);
    // The closed button is more than 20 brighter than the background, and the open one 20 brighter
    // again.
    EXPECT_GT(closed, background + 20);
    EXPECT_GT(open, closed + 20);
}

TEST_F(RoutingPage, ScreensOfEveryModel)
{
    for (int type : {0, 1, 2, 3, 8, 10}) {
        // Colour type % 7 varies the colour across models, at 2x.
        open(type, 12, firmware(2, 9, 4, 0), type % 7, 2);
        // USB on rows 0, 1 and 4 and DIN on rows 0 and 5; the transformer gets rows 0 and 2.
        page->setOutputs(0x13, 0x21);
        page->setSendToTransformer(0x05);
        page->setLoop(1);
        renderPNG(("routing_type" + std::to_string(type) + ".png").c_str());
        if (type == 8) {
            // Model 8 also gets a screen with port 3's filter panel open.
            click(panel().filterButton(3));
            renderPNG("routing_type8_filter.png");
        }
    }
}

}  // namespace
}  // namespace qxtest
