// The MIDI transformer page against a virtual device: the fresh page, every edit's record bytes,
// the debounced report 0x91 on the manual clock, the enable and dim rules, the device's setters,
// a pending send made as the page leaves, the plug-in's records, and that the page covers what
// lies under it.

#include "artwork/drawings/SVGPathView.h"
#include "device/model/HostLinks.h"
#include "device/model/PluginLink.h"
#include "device/model/SharedState.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/transformer/QXC_Transformer.h"
#include "tests/device/VirtualPlatform.h"
#include "tests/support/CoveredView.h"
#include "tests/support/PixelProbe.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_Button.h"
#include "widgets/svg/KMSelectorTile.h"
#include "widgets/svg/KMTileSelector.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qxtest {
namespace {

using Record = std::array<uint8_t, 8>;

// Copies the record's bytes in memory order. The tests read them as input type, input channel,
// input number, flags, output type, output channel, value 1 and value 2.
Record bytesOf(const Transformation& t)
{
    Record r{};
    std::memcpy(r.data(), &t, sizeof t);
    return r;
}

Transformation recordOf(const Record& r)
{
    Transformation t;
    std::memcpy(&t, r.data(), sizeof t);
    return t;
}

// Value 1 is stored as 0x80 | (shown + 60), so 0x3C (60, with the flag bit clear) shows 0. 0xFF
// means "any" for the three input bytes, and output type 0 shows as "Off".
constexpr Record kDefault = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};

struct Editor : IControlListener
{
    // Records the tag of every control that reports a change, in order.
    void valueChanged(CControl* control) override { tags.push_back(control->getTag()); }
    std::vector<int32> tags;
};

// The editor's controls area at 1x.
constexpr double kPageWidth = 465;
constexpr double kPageHeight = 251;

class TransformerPage : public ::testing::Test
{
public:
    TransformerPage()
    {
        // These globals and the device selection are set before open(), so the page is built
        // against this virtual device.
        curDevMem.typeAndColor = 8;
        curDevMem.format = 12;
        device = QX_VirtualDevice::create(8, 0);
        platform.backend->plug(device);
        platform.rescan();
        qxuf.curDevice = 0;
        qxuf.curJack = 1;
        open();
    }
    ~TransformerPage() override
    {
        // The frame goes first, so the page is destroyed, and any pending send is made, while the
        // plug-in globals still hold what it was built with. The globals are then reset so a
        // plug-in test does not leak into later tests.
        frame.reset();
        pluginBuild = false;
        expressPtr = nullptr;
    }

    void open(float scale = 1)
    {
        // Rebuilding the frame destroys any earlier page. Every open therefore starts from fresh
        // controls and default records.
        frame.reset();
        frame = std::make_unique<OffscreenFrame>(kPageWidth * scale, kPageHeight * scale);
        artwork = new SVGPathView(CRect(0, 0, 1, 1), scale);
        frame->frame().addView(artwork);
        page = new QXC_Transformer(CRect(0, 0, kPageWidth * scale, kPageHeight * scale), scale, &editor,
                                   artwork, nullptr);
        frame->frame().addView(page);
    }

    // The raw reports the device received since the last call: commands as {code, steps of 1/127},
    // transformer reports whole.
    struct Traffic
    {
        std::vector<std::array<int, 2>> commands;
        std::vector<std::array<uint8_t, 64>> transformers;
    };
    Traffic traffic()
    {
        Traffic t;
        for (const auto& r : device->takeOutputReports()) {
            // Transformer reports are kept whole as 64 bytes. Every other report's float at offset
            // 4 is scaled by 127 and rounded, so 1.0 reads as 127.
            if (r[0] == 0x91) {
                std::array<uint8_t, 64> whole{};
                std::copy_n(r.begin(), 64, whole.begin());
                t.transformers.push_back(whole);
                continue;
            }
            float value = 0;
            std::memcpy(&value, &r[4], sizeof value);
            t.commands.push_back({r[0], static_cast<int>(std::lround(value * 127))});
        }
        return t;
    }

    void click(const CView* view)
    {
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isAttached());
        // A view's size is in its parent's coordinates, so the centre is converted to frame
        // coordinates before clicking.
        CPoint p = view->getViewSize().getCenter();
        view->getParentView()->localToFrame(p);
        frame->click(p);
    }
    // A change of a composite's number, as a drag of it reports.
    static void setNumber(KMCheckBoxNumericTextEdit* field, float display)
    {
        KMBasicNumbericTextEdit* number = field->edit;
        // Maps the display value to the 0..1 range between minVal and maxVal, then calls the
        // composite's valueChanged as its inner edit would.
        number->setValue((display - number->minVal) / (number->maxVal - number->minVal));
        field->valueChanged(number);
    }
    static float shownNumber(const KMCheckBoxNumericTextEdit* field)
    {
        return std::round(field->edit->getDisplayValue(field->edit->getValue()));
    }
    static bool checked(const KMCheckBoxNumericTextEdit* field)
    {
        return field->labelButton->getValue() > 0.5f;
    }
    void pickTile(KMOpenTileSelector* selector, const char* name)
    {
        // The first click must open the page's tile selector. The entries are then walked as a
        // linked list, and the tile whose name matches is clicked.
        click(selector);
        ASSERT_NE(page->tileSelector(), nullptr);
        for (KMSelectorTileData* entry = selector->firstTile(); entry; entry = entry->next.get())
            if (std::strcmp(entry->name, name) == 0)
                click(entry->tile);
    }
    Record shown() { return bytesOf(*page->record(page->getShownInstance())); }
    void renderPNG(const char* name)
    {
        // Idles for at most 100 passes while the artwork is still loading, then renders and writes
        // the PNG under a "transformer" folder in the temp directory.
        for (int pass = 0; pass < 100 && !artwork->isFinished(); ++pass)
            frame->idleAndRedraw();
        frame->renderAll();
        const auto dir = std::filesystem::path(testing::TempDir()) / "transformer";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(frame->writePNG((dir / name).c_str()));
    }

    VirtualPlatform platform;
    std::shared_ptr<VirtualHidDevice> device;
    std::unique_ptr<OffscreenFrame> frame;
    SVGPathView* artwork = nullptr;
    QXC_Transformer* page = nullptr;
    Editor editor;
};

TEST_F(TransformerPage, AFreshPageShowsTheDefaultsAndAsksForTheDevicesState)
{
    // Opening the page sends exactly two commands, codes 105 and 97, both at full value; no
    // transformer report goes out.
    EXPECT_EQ(traffic().commands, (std::vector<std::array<int, 2>>{{105, 127}, {97, 127}}));
    EXPECT_EQ(page->getShownInstance(), 0);
    for (int i = 0; i < QXC_Transformer::kInstances; ++i)
        EXPECT_EQ(bytesOf(*page->record(i)), kDefault);
    EXPECT_EQ(page->tab(0)->getValue(), 1);
    EXPECT_EQ(page->tab(1)->getValue(), 0);
    EXPECT_STREQ(page->inputTypeSelector()->getSelectedName(), "Any Type");
    EXPECT_FALSE(checked(page->inputChannelEdit()));
    EXPECT_FALSE(checked(page->inputNumberEdit()));
    EXPECT_STREQ(page->inputChannelEdit()->offMessage, "Any");
    EXPECT_EQ(page->operationButton(0)->getValue(), 1);
    EXPECT_EQ(page->operationButton(2)->getValue(), 0);
    EXPECT_EQ(page->powerButton()->getValue(), 0);
    EXPECT_STREQ(page->outputTypeSelector()->getSelectedName(), "Off");
    EXPECT_FLOAT_EQ(shownNumber(page->outputChannelEdit()), 1);
    EXPECT_FLOAT_EQ(shownNumber(page->value1Edit()), 0);
    EXPECT_STREQ(page->value1Edit()->optionSwitch->getOptionName(page->value1Edit()->optionSwitch->selected),
                 "+/-");
    EXPECT_FLOAT_EQ(shownNumber(page->value2Edit()), 127);
    for (const KMCheckBoxNumericTextEdit* out :
         {page->outputChannelEdit(), static_cast<KMCheckBoxNumericTextEdit*>(page->value1Edit()),
          static_cast<KMCheckBoxNumericTextEdit*>(page->value2Edit())})
        EXPECT_FALSE(checked(out));
    // The model has six sources: four inputs, DIN MIDI in and USB MIDI in, each with its switch.
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(page->sendSwitch(s) != nullptr, s < 6) << s;
    // Send switch tags are the tag of "ug" plus the source index.
    EXPECT_EQ(page->sendSwitch(2)->getTag(), makeTag("ug") + 2);
    renderPNG("fresh.png");
}

TEST_F(TransformerPage, EachEditWritesItsBytesOfTheShownRecord)
{
    struct Case
    {
        const char* what;
        std::function<void(TransformerPage&, QXC_Transformer&)> edit;
        Record expected;
    };
    using T = TransformerPage;
    // Worked bytes for the cases: turning the channel box off sets bit 7 of 0x10, giving 0x90.
    // Output channel 10 is 0x80 | 10 = 0x8A. Transpose +12 is 0x80 | 72 = 0xC8. Value 2 at 100 is
    // 0x80 | 0x64 = 0xE4. Each click of its option switch moves the flags from 0x08 to 0x10. The
    // operation buttons write flags 0, 1 and 2, and power writes 0x80.
    const Case cases[] = {
        {"duplicate",
         [](T& t, QXC_Transformer& p) { t.click(p.operationButton(1)); },
         {0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x01, 0x3C, 0x7F}},
        {"delete",
         [](T& t, QXC_Transformer& p) { t.click(p.operationButton(2)); },
         {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x01, 0x3C, 0x7F}},
        {"power on",
         [](T& t, QXC_Transformer& p) { t.click(p.powerButton()); },
         {0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x01, 0x3C, 0x7F}},
        {"input channel 5",
         [](T&, QXC_Transformer& p) { setNumber(p.inputChannelEdit(), 5); },
         {0xFF, 0x05, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F}},
        {"input channel box back off",
         [](T& t, QXC_Transformer& p) {
             setNumber(p.inputChannelEdit(), 16);
             t.click(p.inputChannelEdit()->labelButton);
         },
         {0xFF, 0x90, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F}},
        {"input number 64",
         [](T&, QXC_Transformer& p) { setNumber(p.inputNumberEdit(), 64); },
         {0xFF, 0xFF, 0x40, 0x00, 0x00, 0x01, 0x3C, 0x7F}},
        {"input type note",
         [](T& t, QXC_Transformer& p) { t.pickTile(p.inputTypeSelector(), "Note On / Off"); },
         {0x90, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F}},
        {"output type program change",
         [](T& t, QXC_Transformer& p) { t.pickTile(p.outputTypeSelector(), "Program Change"); },
         {0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0x01, 0x3C, 0x7F}},
        {"output channel 10 applied",
         [](T&, QXC_Transformer& p) { setNumber(p.outputChannelEdit(), 10); },
         {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x8A, 0x3C, 0x7F}},
        {"transpose +12 applied",
         [](T&, QXC_Transformer& p) { setNumber(p.value1Edit(), 12); },
         {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0xC8, 0x7F}},
        {"value 1 set equal",
         [](T& t, QXC_Transformer& p) {
             setNumber(p.value1Edit(), 12);
             t.click(p.value1Edit()->optionSwitch);
         },
         {0xFF, 0xFF, 0xFF, 0x04, 0x00, 0x01, 0xC8, 0x7F}},
        {"value 2 inverted",
         [](T& t, QXC_Transformer& p) {
             setNumber(p.value2Edit(), 100);
             t.click(p.value2Edit()->optionSwitch);
         },
         {0xFF, 0xFF, 0xFF, 0x08, 0x00, 0x01, 0x3C, 0xE4}},
        {"value 2 offset",
         [](T& t, QXC_Transformer& p) {
             setNumber(p.value2Edit(), 100);
             t.click(p.value2Edit()->optionSwitch);
             t.click(p.value2Edit()->optionSwitch);
         },
         {0xFF, 0xFF, 0xFF, 0x10, 0x00, 0x01, 0x3C, 0xE4}},
        {"second tab edits the second record",
         [](T& t, QXC_Transformer& p) {
             t.click(p.tab(1));
             t.click(p.powerButton());
         },
         {0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x01, 0x3C, 0x7F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reopens the page, so every edit starts from the default records.
        open();
        c.edit(*this, *page);
        EXPECT_EQ(shown(), c.expected);
        // No tile selector may remain open after any edit.
        EXPECT_EQ(page->tileSelector(), nullptr);
    }
    // The last case left tab 1 shown and touched only record 1, so record 0 stays at its defaults.
    EXPECT_EQ(page->getShownInstance(), 1);
    EXPECT_EQ(bytesOf(*page->record(0)), kDefault);
}

TEST_F(TransformerPage, EditsFiftyMsApartGoOutAsOneReportAHundredMsAfterTheLast)
{
    traffic();
    // The edits come at 0, 50 and 100 ms. Each edit restarts the wait, so nothing goes out at 199
    // ms and one report goes out at 200 ms.
    click(page->powerButton());
    frame->advance(50);
    setNumber(page->inputNumberEdit(), 36);
    frame->advance(50);
    click(page->tab(2));
    click(page->operationButton(1));
    frame->advance(99);
    EXPECT_TRUE(traffic().transformers.empty());
    frame->advance(1);
    const Traffic t = traffic();
    ASSERT_EQ(t.transformers.size(), 1u);
    // The report is 0x91 followed by the three records at offsets 4, 12 and 20, eight bytes each.
    // Record 0 holds input number 36 (0x24) and power. Record 2 holds duplicate (flags 0x01).
    std::array<uint8_t, 64> expected{0x91};
    const Record first = {0xFF, 0xFF, 0x24, 0x80, 0x00, 0x01, 0x3C, 0x7F};
    const Record third = {0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x01, 0x3C, 0x7F};
    std::copy(first.begin(), first.end(), expected.begin() + 4);
    std::copy(kDefault.begin(), kDefault.end(), expected.begin() + 12);
    std::copy(third.begin(), third.end(), expected.begin() + 20);
    EXPECT_EQ(t.transformers[0], expected);
    frame->advance(500);
    EXPECT_TRUE(traffic().transformers.empty());
}

TEST_F(TransformerPage, ATabChangeSendsNothing)
{
    traffic();
    // Switching tabs is no edit and starts no send.
    click(page->tab(1));
    frame->advance(200);
    EXPECT_TRUE(traffic().transformers.empty());
}

TEST_F(TransformerPage, ASendStillPendingIsMadeWhenThePageCloses)
{
    setNumber(page->outputChannelEdit(), 3);
    traffic();
    // Removing the page makes the pending send at once. Output channel 3 shows up as 0x83 at byte
    // 5 of record 0, and no second report follows later.
    frame->frame().removeView(page);
    const Traffic t = traffic();
    ASSERT_EQ(t.transformers.size(), 1u);
    EXPECT_EQ(t.transformers[0][4 + 5], 0x83);
    frame->advance(200);
    EXPECT_TRUE(traffic().transformers.empty());
}

TEST_F(TransformerPage, DeleteDisablesTheOutputsAndPowerKeepsThemDisabled)
{
    // The output controls count as enabled only when all three number fields' boxes and the output
    // label are enabled.
    auto outputsEnabled = [&] {
        return page->outputChannelEdit()->labelButton->isEnabled() &&
               page->value1Edit()->labelButton->isEnabled() && page->value2Edit()->labelButton->isEnabled() &&
               page->outputLabel()->isEnabled();
    };
    EXPECT_TRUE(outputsEnabled());
    EXPECT_LT(page->inputChannelEdit()->getAlphaValue(), 1.0f) << "an instance that is off is dimmed";
    // Delete disables the outputs, and turning power on leaves them disabled but undims the
    // instance. Choosing operation 0 enables them again.
    click(page->operationButton(2));
    EXPECT_FALSE(outputsEnabled());
    click(page->powerButton());
    EXPECT_FALSE(outputsEnabled());
    EXPECT_EQ(page->inputChannelEdit()->getAlphaValue(), 1.0f);
    click(page->operationButton(0));
    EXPECT_TRUE(outputsEnabled());
    EXPECT_EQ(page->value2Edit()->getAlphaValue(), 1.0f);

    // A record from the device loads the same way.
    Transformation fromDevice[3];
    // Flags 0x82 mean power on with operation 2 (delete), so once its tab is shown the loaded
    // record behaves like a delete chosen by hand.
    fromDevice[1].flags = 0x82;
    page->loadTransformation(fromDevice, 0);
    click(page->tab(1));
    EXPECT_FALSE(outputsEnabled());
    EXPECT_EQ(page->operationButton(2)->getValue(), 1);
}

TEST_F(TransformerPage, TheDevicesSettersWriteTheRecordAndShowTheShownOne)
{
    // Velocity 0 is stored as 0x81 and shown as 1, ticked. It also sets the power bit and updates
    // the power button, because instance 0 is the one shown.
    page->setInstanceVelocity(0, 0);
    EXPECT_EQ(page->record(0)->value2, 0x81);
    EXPECT_FLOAT_EQ(shownNumber(page->value2Edit()), 1);
    EXPECT_TRUE(checked(page->value2Edit()));
    EXPECT_EQ(page->record(0)->flags & 0x80, 0x80);
    EXPECT_EQ(page->powerButton()->getValue(), 1);

    page->setChannel(1, 7);
    // 72 is stored as 0x80 | 72 = 0xC8, and the flags become exactly 0x80. The controls are not
    // updated, because instance 2 is not shown.
    page->setInstanceTranspose(2, 72);
    EXPECT_EQ(page->record(1)->outChannel, 0x87);
    EXPECT_EQ(page->record(2)->value1, 0xC8);
    EXPECT_EQ(page->record(2)->flags, 0x80);
    EXPECT_FALSE(checked(page->outputChannelEdit())) << "instance 2 is not shown";

    page->setInstanceState(0, false);
    EXPECT_EQ(page->record(0)->flags & 0x80, 0);
    EXPECT_EQ(page->powerButton()->getValue(), 0);

    // Instances beyond the third are ignored.
    const Record before[] = {shown(), bytesOf(*page->record(1)), bytesOf(*page->record(2))};
    // For instance numbers outside 0..2, record() returns nullptr and every setter leaves all
    // three records unchanged.
    for (int instance : {3, 200, -1}) {
        page->setInstanceVelocity(instance, 5);
        page->setChannel(instance, 5);
        page->setInstanceTranspose(instance, 5);
        page->setInstanceState(instance, true);
        page->setActive(instance, CColor(0, 255, 0, 255));
        page->setVelocityActive(instance, CColor(0, 255, 0, 255));
        page->setChannelActive(instance, CColor(0, 255, 0, 255));
        EXPECT_EQ(page->record(instance), nullptr);
    }
    EXPECT_EQ(shown(), before[0]);
    EXPECT_EQ(bytesOf(*page->record(1)), before[1]);
    EXPECT_EQ(bytesOf(*page->record(2)), before[2]);
}

TEST_F(TransformerPage, AChannelByteOfZeroShowsChannelOneAndKeepsIt)
{
    Transformation fromDevice[3];
    fromDevice[0] = recordOf({0xB0, 0x03, 0x07, 0x80, 0x90, 0x00, 0x3C, 0x7F});
    // An output channel byte of 0 is read as channel 1 and stored back as 1, without bit 7. The
    // other bytes load as channel 3, number 7, control change in and note out, with power on.
    page->loadTransformation(fromDevice, 0x55);
    EXPECT_EQ(page->record(0)->outChannel, 1);
    EXPECT_FLOAT_EQ(shownNumber(page->outputChannelEdit()), 1);
    EXPECT_FLOAT_EQ(shownNumber(page->inputChannelEdit()), 3);
    EXPECT_TRUE(checked(page->inputChannelEdit()));
    EXPECT_FLOAT_EQ(shownNumber(page->inputNumberEdit()), 7);
    EXPECT_STREQ(page->inputTypeSelector()->getSelectedName(), "Control Change");
    EXPECT_STREQ(page->outputTypeSelector()->getSelectedName(), "Note On / Off");
    EXPECT_EQ(page->powerButton()->getValue(), 1);
    renderPNG("loaded.png");
}

// Every number field of the page is edited by the mouse where the user sees it, from the "Any" or
// "off" its clear box shows: the arrows, the wheel, a drag and a double click with typing. Each
// gesture ticks the box, shows and changes the number, writes the number the field shows into the
// record, never moves the window, and goes out as one report 100 ms after the edit.
TEST_F(TransformerPage, EveryNumberFieldEditsByMouseAndKeyboardFromItsClearBox)
{
    struct Field
    {
        const char* name;
        // Returns the page's field under test, so each gesture can be applied to every number
        // field in turn.
        std::function<KMCheckBoxNumericTextEdit*(QXC_Transformer&)> of;
        // Index of this field's byte in the eight-byte record.
        int byte;
        int direction;  // the way the gestures go from the default
        // Maps the number shown to the byte the record must hold. For example, value 1 shown as 1
        // stores 0x80 | 61 = 0xBD.
        std::function<uint8_t(int shown)> stored;
    };
    const Field fields[] = {
        {"input channel", [](QXC_Transformer& p) { return p.inputChannelEdit(); }, 1, 1,
         [](int c) { return uint8_t(c); }},
        {"input number", [](QXC_Transformer& p) { return p.inputNumberEdit(); }, 2, -1,
         [](int n) { return uint8_t(n); }},
        {"output channel", [](QXC_Transformer& p) { return p.outputChannelEdit(); }, 5, 1,
         [](int c) { return uint8_t(0x80 | c); }},
        {"value 1", [](QXC_Transformer& p) { return p.value1Edit(); }, 6, 1,
         [](int v) { return uint8_t(0x80 | (v + 60)); }},
        {"value 2", [](QXC_Transformer& p) { return p.value2Edit(); }, 7, -1,
         [](int v) { return uint8_t(0x80 | v); }},
    };
    using Gesture = std::function<void(TransformerPage&, KMCheckBoxNumericTextEdit*, int direction)>;
    const auto centreOf = [](const CView* view) {
        CPoint p = view->getViewSize().getCenter();
        view->getParentView()->localToFrame(p);
        return p;
    };
    const std::pair<const char*, Gesture> gestures[] = {
        {"arrow", [&](TransformerPage& t, KMCheckBoxNumericTextEdit* f,
                      int d) { t.frame->click(centreOf(d > 0 ? f->rightArrow : f->leftArrow)); }},
        {"wheel", [&](TransformerPage& t, KMCheckBoxNumericTextEdit* f,
                      int d) { t.frame->wheel(centreOf(f->edit), static_cast<float>(d)); }},
        {"drag",
         [&](TransformerPage& t, KMCheckBoxNumericTextEdit* f, int d) {
             const CPoint from = centreOf(f->edit);
             t.frame->mouseDown(from);
             for (int step = 1; step <= 4; ++step)
                 t.frame->mouseMove(from - CPoint(0, 8 * step * d), kLButton);
             t.frame->mouseUp(from - CPoint(0, 32 * d));
         }},
        {"double click and typing",
         [&](TransformerPage& t, KMCheckBoxNumericTextEdit* f, int) {
             const CPoint at = centreOf(f->edit);
             t.frame->click(at);
             // A first click, then a double click, opens the text field. Backspace, 9 and Return
             // replace the number, so this gesture always ends at 9.
             t.frame->click(at, kLButton | kDoubleClick);
             ASSERT_TRUE(f->edit->isFieldOpen());
             t.frame->keyDown(OffscreenFrame::virtualKey(VKEY_BACK));
             t.frame->keyDown(OffscreenFrame::characterKey('9'));
             t.frame->keyDown(OffscreenFrame::virtualKey(VKEY_RETURN));
             EXPECT_EQ(shownNumber(f), 9);
         }},
    };
    for (const Field& field : fields) {
        for (const auto& [how, gesture] : gestures) {
            SCOPED_TRACE(std::string(field.name) + " by " + how);
            open();
            // Power goes on first, and its report is flushed and drained together with any window
            // requests. Only the gesture's own effects are then measured.
            click(page->powerButton());
            frame->advance(100);
            traffic();
            frame->platform().clearWindowRequests();
            KMCheckBoxNumericTextEdit* f = field.of(*page);
            ASSERT_FALSE(checked(f));
            const float before = shownNumber(f);

            gesture(*this, f, field.direction);
            EXPECT_TRUE(checked(f));
            EXPECT_TRUE(f->edit->getCanSee());
            EXPECT_FALSE(f->offLabel->getCanSee());
            const int now = static_cast<int>(shownNumber(f));
            // The change times the direction must be positive, so the number moved the way the
            // gesture pushed it.
            EXPECT_GT((static_cast<float>(now) - before) * static_cast<float>(field.direction), 0)
                << before << " -> " << now;
            EXPECT_EQ(shown()[field.byte], field.stored(now));
            EXPECT_TRUE(frame->platform().getWindowRequests().empty()) << "the window moved";

            frame->advance(99);
            EXPECT_TRUE(traffic().transformers.empty());
            frame->advance(1);
            const Traffic t = traffic();
            ASSERT_EQ(t.transformers.size(), 1u);
            EXPECT_EQ(t.transformers[0][4 + field.byte], field.stored(now));
        }
    }
}

// One reading of a channel byte for both channels: bits 0-6, where a number that is no channel
// reads as 1. Ticking "Channel" on a default record ("any", 0xFF) stores and shows channel 1; an
// output byte 0x80 shows channel 1 and holds 0x81.
TEST_F(TransformerPage, ChannelBytesShowAndStoreOneValidChannel)
{
    // Ticking the box on an "any" byte (0xFF) shows channel 1 and stores 0x01. Unticking sets bit
    // 7 and keeps the channel bits, giving 0x81.
    click(page->inputChannelEdit()->labelButton);
    EXPECT_TRUE(checked(page->inputChannelEdit()));
    EXPECT_TRUE(page->inputChannelEdit()->edit->getCanSee());
    EXPECT_EQ(shownNumber(page->inputChannelEdit()), 1);
    EXPECT_EQ(shown()[1], 0x01);
    click(page->inputChannelEdit()->labelButton);
    EXPECT_EQ(shown()[1], 0x81);
    EXPECT_FALSE(page->inputChannelEdit()->edit->getCanSee());

    Transformation fromDevice[3];
    // 0x94 carries channel bits 0x14, which is 20 and no channel, so it reads as 1. An output byte
    // of 0x80 reads as channel 1 and is held as 0x81.
    fromDevice[0] = recordOf({0xFF, 0x94, 0xFF, 0x80, 0x00, 0x80, 0x3C, 0x7F});
    page->loadTransformation(fromDevice, 0);
    EXPECT_EQ(shownNumber(page->outputChannelEdit()), 1);
    EXPECT_TRUE(checked(page->outputChannelEdit()));
    EXPECT_EQ(shown()[5], 0x81);
    EXPECT_EQ(shownNumber(page->inputChannelEdit()), 1) << "no channel in an 'any' byte reads as 1";
    click(page->inputChannelEdit()->labelButton);
    EXPECT_EQ(shown()[1], 0x01);

    // Channel 0 from the device takes the same path and leaves 0x81.
    page->setChannel(0, 0);
    EXPECT_EQ(shown()[5], 0x81);
    EXPECT_EQ(shownNumber(page->outputChannelEdit()), 1);
}

// The plug-in's model of the current device, reached through the plug-in link.
struct ModelLink : PluginLink
{
    void setupQX(int, bool, int) override {}
    void getGenQX4FromPreset(int) override {}
    void setParameterAutomated(int, float) override {}
    void handleVST24_stuff() override {}
    // Only indexes 0..2 read from the model; any other index reports failure.
    bool readTransformation(int i, Transformation& out) override
    {
        if (i < 0 || i >= 3)
            return false;
        out = model[i];
        return true;
    }
    void storeTransformation(int i, const Transformation& record) override
    {
        if (i >= 0 && i < 3)
            model[i] = record;
    }
    // The test bumps changes by hand, so the page sees a change only when this count moves.
    unsigned modelChanges() const override { return changes; }
    // Counts the save nudges, so the test can tell a user's edit from a record reported by the
    // device.
    void nudgeSave(float) override { ++nudges; }
    Transformation model[3];
    unsigned changes = 0;
    int nudges = 0;
};

TEST_F(TransformerPage, APluginKeepsTheRecordsInItsModel)
{
    ModelLink plugin;
    plugin.model[1] = recordOf({0xA0, 0xFF, 0xFF, 0x81, 0x00, 0x01, 0x3C, 0x7F});
    pluginBuild = true;
    expressPtr = &plugin;
    // The page is opened after the plug-in globals are set, so it reads its records from the
    // model.
    open();
    click(page->tab(1));
    EXPECT_STREQ(page->inputTypeSelector()->getSelectedName(), "Aftertouch");
    EXPECT_EQ(page->operationButton(1)->getValue(), 1);
    EXPECT_EQ(plugin.nudges, 0) << "a tab is no edit";
    click(page->operationButton(2));
    // Delete turns flags 0x81 into 0x82 in the model and nudges once.
    EXPECT_EQ(plugin.nudges, 1);
    // A setter writes 0x89 into the model without a nudge.
    page->setInstanceVelocity(2, 9);
    EXPECT_EQ(bytesOf(plugin.model[1]), (Record{0xA0, 0xFF, 0xFF, 0x82, 0x00, 0x01, 0x3C, 0x7F}));
    EXPECT_EQ(plugin.model[2].value2, 0x89);
    EXPECT_EQ(plugin.nudges, 1) << "what the device reports is no edit of the song";
    traffic();
    frame->advance(100);
    const Traffic t = traffic();
    ASSERT_EQ(t.transformers.size(), 1u);
    // Byte 12 is the first byte of record 1 (4 + 8), and byte 27 is value 2 of record 2 (4 + 16 +
    // 7).
    EXPECT_EQ(t.transformers[0][12], 0xA0);
    EXPECT_EQ(t.transformers[0][27], 0x89);

    // The model changes under the page (a song, another device): the page shows it at the next look.
    plugin.model[1].inType = 0xB0;
    // The count has not moved yet, so the page keeps its shown type; after ++changes, followModel
    // reloads.
    page->followModel();
    EXPECT_STREQ(page->inputTypeSelector()->getSelectedName(), "Aftertouch");
    ++plugin.changes;
    page->followModel();
    EXPECT_STREQ(page->inputTypeSelector()->getSelectedName(), "Control Change");
    // The records outlive the page.
    frame->frame().removeView(page);
    EXPECT_EQ(plugin.model[1].flags, 0x82);
}

TEST_F(TransformerPage, ThePageCoversWhatLiesUnderIt)
{
    frame.reset();
    frame = std::make_unique<OffscreenFrame>(kPageWidth, kPageHeight);
    // A view filling the whole page area lies under the page and counts the events it receives.
    auto* below = new CoveredView(CRect(0, 0, kPageWidth, kPageHeight));
    frame->frame().addView(below);
    artwork = new SVGPathView(CRect(0, 0, 1, 1), 1);
    frame->frame().addView(artwork);
    page = new QXC_Transformer(CRect(0, 0, kPageWidth, kPageHeight), 1, &editor, artwork, nullptr);
    frame->frame().addView(page);
    for (int pass = 0; pass < 100 && !artwork->isFinished(); ++pass)
        frame->idleAndRedraw();
    frame->renderAll();
    const CRect blue =
        inkBox(*frame->image(), [](const CColor& c) { return colorNear(c, CoveredView::kBlue, 8); });
    EXPECT_TRUE(blue.isEmpty()) << blue.left << "," << blue.top << " " << blue.right << "," << blue.bottom;
    // Moves, clicks and wheel turns at a corner, the bottom centre and the right edge must all
    // stop at the page.
    for (CPoint p : {CPoint(2, 2), CPoint(kPageWidth / 2, kPageHeight - 3), CPoint(kPageWidth - 2, 40)}) {
        frame->mouseMove(p);
        frame->click(p);
        frame->wheel(p, 1);
    }
    EXPECT_EQ(below->events, 0);
}

}  // namespace
}  // namespace qxtest
