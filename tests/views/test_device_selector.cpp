// The device selector: the row's layout for one to four devices, which icons show, redraws of an
// unchanged device, clicks (one notification, none for the current device or a device gone), the
// underline colours, and the icon's colour of old layouts.

#include "artwork/drawings/SVGPathView.h"
#include "kit/ControlTag.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/views/ViewFixture.h"
#include "views/DeviceIcon.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;

// Tests ExpSelector and the four DeviceIcon views it places beside itself in the frame: the slot
// geometry, which icons show for a device count, what an updated device header invalidates, click
// notifications, the hover and selection underlines, and the colour handling of layout-9 headers.
// The fixture builds one selector in a ViewFixture frame. `open` sets both the global
// `qxuf.numDevices` and the selector's own count, renders, and drains the pending invalid rects,
// so each check sees only the redraws of the step under test. `head` returns a value-initialised
// ExpDevMem header with only the format and the type-and-colour byte set.
ExpDevMem head(int format, int typeAndColour)
{
    ExpDevMem h{};
    h.format = static_cast<uint8_t>(format);
    h.typeAndColor = static_cast<uint8_t>(typeAndColour);
    return h;
}

TEST(SelectorLayout, RowOfOneToFourCentredSlots)
{
    // The selector is 300 wide and spans y 10 to 60; every slot keeps that top and bottom.
    const CRect selector(0, 10, 300, 60);
    struct Row
    {
        int devices;
        double left;
        double width;
    };
    // A quarter of the width for four devices, else a third; the row centred.
    const Row rows[] = {{1, 100, 100}, {2, 50, 100}, {3, 0, 100}, {4, 0, 75}};
    // Worked numbers: one device gives a width of 300 / 3 = 100 centred at (300 - 100) / 2 = 100;
    // two give (300 - 200) / 2 = 50; three fill 0 to 300; four give 300 / 4 = 75 from 0.
    for (const Row& row : rows) {
        for (int slot = 0; slot < row.devices; ++slot) {
            // Slots sit side by side, so for three devices slot 2 runs from 0 + 2 * 100 = 200 to
            // 300.
            const double left = row.left + slot * row.width;
            EXPECT_EQ(ExpSelector::slotRect(selector, row.devices, slot),
                      CRect(left, 10, left + row.width, 60))
                << row.devices << " devices, slot " << slot;
        }
    }
}

class DeviceSelector : public qxtest::ViewFixture
{
protected:
    DeviceSelector()
    {
        // Tag "esl" is the tag the click test expects in the listener's notification.
        selector = new ExpSelector(CRect(0, 0, 300, 50), &listener, makeTag("esl"), 1);
        // Adding the selector also adds its four icons to the frame, which is why the frame holds
        // five views afterwards.
        f.frame().addView(selector);
    }
    // getIcon returns null past the last slot, so this helper is only valid for indexes 0 to 3.
    DeviceIcon& icon(int i) { return *selector->getIcon(i); }
    std::vector<bool> shown()
    {
        std::vector<bool> seen;
        for (int i = 0; i < ExpSelector::kSlots; ++i)
            seen.push_back(icon(i).getCanSee());
        return seen;
    }
    // `n` devices open, told to the selector, and the row laid out.
    void open(int n)
    {
        qxuf.numDevices = n;
        selector->setNumDevices(n);
        f.renderAll();
        // Drains the rects invalidated by the layout so that later takeInvalid calls return only
        // what the next step caused.
        takeInvalid();
    }
    // The underline an icon draws, if any.
    std::vector<CColor> underline(int i)
    {
        // Draws the icon into a recording context and keeps the frame colour of each drawLine
        // call; an empty result means no underline was drawn.
        RecordingDrawContext context;
        icon(i).drawImage(&context);
        std::vector<CColor> lines;
        for (const auto& call : context.callsOf("drawLine"))
            lines.push_back(call.frameColor);
        return lines;
    }

    ExpSelector* selector;
};

TEST_F(DeviceSelector, IconsAreHiddenFrameSiblingsWithTheirTags)
{
    ASSERT_EQ(f.frame().getNbViews(), 5u);
    for (int i = 0; i < ExpSelector::kSlots; ++i) {
        // The selector is the frame's view 0 and the icons follow it in slot order.
        EXPECT_EQ(f.frame().getView(1 + static_cast<uint32>(i)), &icon(i));
        // The icon tags run consecutively from "QXD", one per slot.
        EXPECT_EQ(icon(i).getTag(), makeTag("QXD") + i);
        // Each icon reports to the selector rather than to the outer listener, so clicks pass
        // through the selector's own checks.
        EXPECT_EQ(icon(i).getListener(), selector);
        EXPECT_FALSE(icon(i).getCanSee());
    }
    EXPECT_EQ(selector->getIcon(4), nullptr);
}

TEST_F(DeviceSelector, IconsShowForMoreThanOneDeviceAndTakeTheirSlots)
{
    open(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    open(2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(icon(i).getViewSize(), ExpSelector::slotRect(selector->getViewSize(), 2, i));
    open(4);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
    // With four devices the last slot is 3 * 75 = 225 to 300.
    EXPECT_EQ(icon(3).getViewSize(), CRect(225, 0, 300, 50));
    // A fifth device has no slot: the row stays at four.
    qxuf.numDevices = 5;
    // The update lays the row out again while the global count is 5; the last icon keeps its
    // four-device place.
    selector->updateDevice(0, head(11, 0x02));
    f.renderAll();
    EXPECT_EQ(icon(3).getViewSize(), CRect(225, 0, 300, 50));
}

TEST_F(DeviceSelector, ASelectedIconStaysHiddenBelowTwoDevices)
{
    open(2);
    selector->setCurrentDevice(1, false);
    open(1);
    selector->setCurrentDevice(0, false);
    // Selection and visibility are independent: the icon is selected yet stays hidden with one
    // device open.
    EXPECT_TRUE(icon(0).isSelected());
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    open(2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(DeviceSelector, TheSameTypeByteRedrawsTheSelectorButNotTheIcon)
{
    open(2);
    // A new type byte invalidates the icon first and then the whole selector.
    selector->updateDevice(1, head(11, 0x13));
    EXPECT_EQ(takeInvalid(), (std::vector<CRect>{icon(1).getViewSize(), selector->getViewSize()}));
    EXPECT_EQ(icon(1).getTypeByte(), 0x13);
    takeInvalid();  // the row laid out again
    // The same byte again invalidates only the selector, since the icon has nothing new to draw.
    selector->updateDevice(1, head(11, 0x13));
    EXPECT_EQ(takeInvalid(), (std::vector<CRect>{selector->getViewSize()}));
    EXPECT_TRUE(selector->isKnown(1));
    // Only slots that received an update count as known.
    EXPECT_FALSE(selector->isKnown(0));

    // Slots from 4 up do not exist.
    for (const int slot : {4, 5, -1}) {
        // Out-of-range slots, including negative ones, change no state and queue no redraw.
        selector->updateDevice(slot, head(11, 0x13));
        EXPECT_FALSE(selector->isKnown(slot)) << slot;
    }
    EXPECT_TRUE(takeInvalid().empty());
}

TEST_F(DeviceSelector, ClicksNotifyOnceForAnotherDeviceAndNeverForTheCurrentOne)
{
    open(3);
    // Returns true here because the selector is attached to a frame; the unattached case returns
    // false.
    EXPECT_TRUE(selector->setCurrentDevice(0, false));
    EXPECT_TRUE(icon(0).isSelected());
    // Clicking the current device sends no notification.
    f.click(icon(0).getViewSize().getCenter());
    EXPECT_TRUE(listener.heard.empty());

    f.click(icon(2).getViewSize().getCenter());
    ASSERT_EQ(listener.heard.size(), 1u);
    // The value is the device index over 127, here 2 / 127, under the selector's own tag.
    EXPECT_EQ(listener.heard[0], std::make_pair(makeTag("esl"), 2 / 127.f));
    EXPECT_EQ(selector->getCurrentDevice(), 2);
    EXPECT_TRUE(icon(2).isSelected());
    EXPECT_FALSE(icon(0).isSelected());

    // A device that went away before the row was laid out again.
    qxuf.numDevices = 2;
    // Both clicks hit a slot beyond the new global count, so neither notifies and the current
    // device stays 2.
    f.click(icon(2).getViewSize().getCenter());
    f.click(icon(2).getViewSize().getCenter());
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(selector->getCurrentDevice(), 2);

    // Notifying on request, without the kit's value setting.
    selector->setCurrentDevice(1, true);
    // Asking for a notification sends exactly one more, again as index / 127.
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[1].second, 1 / 127.f);
}

TEST_F(DeviceSelector, UnattachedSelectorOnlyKeepsTheIndex)
{
    // Never added to a frame, so it has no icons laid out.
    ExpSelector loose(CRect(0, 0, 300, 50), &listener, makeTag("esl"), 1);
    EXPECT_FALSE(loose.setCurrentDevice(2, true));
    EXPECT_EQ(loose.getCurrentDevice(), 2);
    // The index is stored but the control value stays 0 and, as checked next, nobody is notified.
    EXPECT_EQ(loose.getValue(), 0);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(DeviceSelector, UnderlineRedWhenSelectedLighterWhenHovered)
{
    open(2);
    selector->setCurrentDevice(0, false);
    f.mouseMove(icon(1).getViewSize().getCenter());
    // The selected icon's underline is opaque red.
    EXPECT_EQ(underline(0), (std::vector<CColor>{{255, 0, 0, 255}}));
    // The hovered icon's underline is the same red at alpha 178.
    EXPECT_EQ(underline(1), (std::vector<CColor>{{255, 0, 0, 178}}));
    // Once the pointer is well below the row, the unselected icon draws no underline.
    f.mouseMove(CPoint(10, 200));
    EXPECT_TRUE(underline(1).empty());
}

TEST_F(DeviceSelector, IconKeepsTheReportedColourOfAnOldLayout)
{
    // White reported by a layout-9 device: the row shows white, the picture black.
    const ExpDevMem old = head(9, 0x43);
    // Sent before any `open`, so the header is stored while the row is still at its default count.
    selector->updateDevice(0, old);
    EXPECT_EQ(icon(0).getTypeByte(), 0x43);
    // The icon keeps the reported byte while the picture uses the value pictureColour derives from
    // the header.
    EXPECT_EQ(ExpressionDevice::pictureColour(old), 5);

    // Drawn tinted towards the plain white.
    auto* catalogue = new SVGPathView(CRect(0, 0, 1, 1), 1);
    f.frame().addView(catalogue);
    f.frame().changeViewZOrder(catalogue, 0);
    selector->setCatalogue(catalogue);
    open(3);
    selector->updateDevice(1, head(11, 0x12));
    selector->updateDevice(2, head(11, 0x58));
    selector->setCurrentDevice(1, false);
    // The pass count is bounded by twice kMembers, so the loop ends even if the catalogue never
    // reports it has finished.
    for (int pass = 0; pass < 2 * SVGPathView::kMembers && !catalogue->isFinished(); ++pass)
        f.idleAndRedraw();
    f.renderAll();
    // After the full render the first icon has no pending change left.
    EXPECT_FALSE(icon(0).isChanged());
    const auto png = std::filesystem::path(::testing::TempDir()) / "device-selector.png";
    // Writes a PNG to the test temp directory and prints its path for inspection; no pixel of it
    // is compared.
    EXPECT_TRUE(f.writePNG(png.c_str()));
    std::printf("selector: %s\n", png.c_str());
}

}  // namespace
