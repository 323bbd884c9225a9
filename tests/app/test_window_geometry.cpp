// Where the window opens and how the editor scales, as a table.

#include "app/WindowGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::vector<ScreenArea> kOneScreen = {{0, 0, 1920, 1200}};
const std::vector<ScreenArea> kTwoScreens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
// The second screen has a negative x, so it lies left of the origin.
const std::vector<ScreenArea> kSecondOnTheLeft = {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};
// A netbook's screen under a panel, and one narrower than the window's minimum.
const std::vector<ScreenArea> kSmallScreen = {{0, 24, 1024, 576}};
const std::vector<ScreenArea> kTinyScreen = {{0, 0, 480, 320}};

// One row of the table: the screens, the stored width and position, and the place restore must
// give, as {x, y, width, height}.
struct RestoreCase
{
    const char* name;
    std::vector<ScreenArea> screens;
    int storedWidth;
    int storedX;
    int storedY;
    WindowPlace expected;
};

void expectPlace(const WindowPlace& place, const WindowPlace& expected)
{
    EXPECT_EQ(place.x, expected.x);
    EXPECT_EQ(place.y, expected.y);
    EXPECT_EQ(place.width, expected.width);
    EXPECT_EQ(place.height, expected.height);
}

// Finds the first screen that contains the place on its own, and says whether that screen can hold
// the minimum size. It returns false when no screen contains the place. On kTinyScreen it returns
// false, so the minimum-width check is skipped there.
bool roomForTheMinimum(const std::vector<ScreenArea>& screens, const WindowPlace& place)
{
    for (const ScreenArea& s : screens) {
        if (WindowGeometry::positionIsValid({s}, place))
            return s.width >= WindowGeometry::kMinimumWidth && s.height >= WindowGeometry::kMinimumHeight;
    }
    return false;
}

// Every stored width and position a layout can meet: its screens' edges and a step past them,
// nothing stored, negative and past the range of the numbers.
void expectEveryStoredPlaceOpensWhole(const char* layout, const std::vector<ScreenArea>& screens)
{
    // The fixed widths cover nothing stored, just under and at 500, a negative width, and values
    // around and far past the 16-bit limit. The positions cover the origin, negatives and both
    // ends of int.
    std::vector<int> widths = {0, 499, 500, -1, INT_MIN, 32767, 32768, 99999999, INT_MAX};
    std::vector<std::pair<int, int>> positions = {{0, 0}, {-200, -300}, {INT_MAX, INT_MAX}, {INT_MIN, 5}};
    int together = 0;
    for (const ScreenArea& s : screens) {
        // Each screen adds its width and one more, plus a point near each of two of its inner
        // corners.
        widths.insert(widths.end(), {s.width, s.width + 1});
        positions.insert(positions.end(),
                         {{s.x + 10, s.y + 10}, {s.x + s.width - 100, s.y + s.height - 100}});
        together += s.width;
    }
    // For kTwoScreens, together is 1920 + 1280 = 3200, so 3200 and 3201 are tried, the same widths
    // as two of the table's rows.
    widths.insert(widths.end(), {together, together + 1});
    for (const int width : widths) {
        for (const auto& [x, y] : positions) {
            SCOPED_TRACE(std::string(layout) + ": " + std::to_string(width) + " wide at (" +
                         std::to_string(x) + ", " + std::to_string(y) + ")");
            const WindowPlace place = WindowGeometry::restore(width, x, y, screens);
            EXPECT_TRUE(WindowGeometry::positionIsValid(screens, place)) << "not within a screen";
            EXPECT_EQ(place.height, WindowGeometry::heightForWidth(place.width)) << "not 5:3";
            if (roomForTheMinimum(screens, place)) {
                EXPECT_GE(place.width, WindowGeometry::kMinimumWidth);
            }
            SCOPED_TRACE("as written back");
            // Restoring the place just returned gives it back unchanged, so a place written back
            // at close reopens where it was.
            expectPlace(WindowGeometry::restore(place.width, place.x, place.y, screens), place);
        }
    }
}

TEST(WindowGeometryTest, RestoresSizeAndPosition)
{
    // Centred places are worked out from the first screen. For example, 800 × 480 on 1920 × 1080
    // gives x = (1920 - 800) / 2 = 560 and y = (1080 - 480) / 2 = 300. On kTinyScreen the window
    // is cut to 480 × 288 and placed at y = (320 - 288) / 2 = 16.
    const RestoreCase cases[] = {
        {"below the minimum width", kTwoScreens, 499, 100, 100, {100, 100, 500, 300}},
        {"height from the aspect", kTwoScreens, 800, 100, 100, {100, 100, 800, 480}},
        {"whole on the second screen", kTwoScreens, 600, 2000, 50, {2000, 50, 600, 360}},
        {"partly off every screen is centred on the first",
         kTwoScreens,
         800,
         1500,
         900,
         {560, 300, 800, 480}},
        {"across two screens is centred on the first", kTwoScreens, 600, 1700, 10, {660, 360, 600, 360}},
        {"left of every screen", kTwoScreens, 500, -200, 10, {710, 390, 500, 300}},
        {"no stored position is centred", kTwoScreens, 500, 0, 0, {710, 390, 500, 300}},
        {"as wide as the first screen fits its height", kTwoScreens, 1920, 0, 0, {59, 0, 1801, 1080}},
        {"larger than the second screen fits it", kTwoScreens, 2500, 1920, 0, {1920, 0, 1280, 768}},
        {"fitted to the second screen but off it is centred on the first",
         kTwoScreens,
         2500,
         2000,
         50,
         {320, 156, 1280, 768}},
        {"as wide as all screens together fits the screen at the position",
         kTwoScreens,
         3200,
         100,
         100,
         {59, 0, 1801, 1080}},
        {"larger than a screen left of the first fits it",
         kSecondOnTheLeft,
         2500,
         -1280,
         0,
         {-1280, 0, 1280, 768}},
        {"wider than all screens together is none stored", kTwoScreens, 3201, 100, 100, {710, 390, 500, 300}},
        {"past the 16-bit limit is none stored", kTwoScreens, 99999999, 100, 100, {710, 390, 500, 300}},
        {"a position past the range of the numbers",
         kTwoScreens,
         500,
         INT_MAX,
         INT_MAX,
         {710, 390, 500, 300}},
        {"five thousand wide on a smaller screen is none stored",
         kOneScreen,
         5000,
         0,
         0,
         {710, 450, 500, 300}},
        {"as wide as a small screen fits its height", kSmallScreen, 1024, 0, 0, {31, 24, 961, 576}},
        {"a screen narrower than the minimum is filled", kTinyScreen, 500, 0, 0, {0, 16, 480, 288}},
    };
    for (const RestoreCase& row : cases) {
        SCOPED_TRACE(row.name);
        expectPlace(WindowGeometry::restore(row.storedWidth, row.storedX, row.storedY, row.screens),
                    row.expected);
    }

    expectEveryStoredPlaceOpensWhole("one screen", kOneScreen);
    expectEveryStoredPlaceOpensWhole("two side by side", kTwoScreens);
    // The same two screens in reverse order, so the smaller one comes first and receives the
    // centred places.
    expectEveryStoredPlaceOpensWhole("two with the smaller primary", {kTwoScreens[1], kTwoScreens[0]});
    expectEveryStoredPlaceOpensWhole("the second left of the first", kSecondOnTheLeft);
    expectEveryStoredPlaceOpensWhole("a small one under a panel", kSmallScreen);
    expectEveryStoredPlaceOpensWhole("one narrower than the minimum", kTinyScreen);
}

TEST(WindowGeometryTest, NoScreensKeepsTheStoredPosition)
{
    // With no screens there is nothing to check the position against, so the stored one is kept.
    const WindowPlace place = WindowGeometry::restore(500, 40, 50, {});
    EXPECT_EQ(place.x, 40);
    EXPECT_EQ(place.y, 50);
}

TEST(WindowGeometryTest, ScaleFollowsTheContentWidth)
{
    // The scale is the content width divided by 500: 800 gives 1.6 and 1000 gives 2.
    EXPECT_FLOAT_EQ(WindowGeometry::scaleFor(500), 1.0f);
    EXPECT_FLOAT_EQ(WindowGeometry::scaleFor(800), 1.6f);
    EXPECT_FLOAT_EQ(WindowGeometry::scaleFor(1000), 2.0f);
}

}  // namespace
