// Where the window opens and how the editor scales, as a table.

#include "app/WindowGeometry.h"

#include <gtest/gtest.h>

namespace {

const std::vector<ScreenArea> kTwoScreens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

struct RestoreCase
{
    const char* name;
    int storedWidth;
    int storedX;
    int storedY;
    WindowPlace expected;
};

TEST(WindowGeometryTest, RestoresSizeAndPosition)
{
    const RestoreCase cases[] = {
        {"below the minimum width", 499, 100, 100, {100, 100, 500, 300}},
        {"height from the aspect", 800, 100, 100, {100, 100, 800, 480}},
        {"whole on the second screen", 600, 2000, 50, {2000, 50, 600, 360}},
        {"partly off every screen is centred on the first", 800, 1500, 900, {560, 300, 800, 480}},
        {"across two screens is centred on the first", 600, 1700, 10, {660, 360, 600, 360}},
        {"left of every screen", 500, -200, 10, {710, 390, 500, 300}},
        {"no stored position is centred", 500, 0, 0, {710, 390, 500, 300}},
    };
    for (const RestoreCase& row : cases) {
        SCOPED_TRACE(row.name);
        const WindowPlace place =
            WindowGeometry::restore(row.storedWidth, row.storedX, row.storedY, kTwoScreens);
        EXPECT_EQ(place.x, row.expected.x);
        EXPECT_EQ(place.y, row.expected.y);
        EXPECT_EQ(place.width, row.expected.width);
        EXPECT_EQ(place.height, row.expected.height);
    }
}

TEST(WindowGeometryTest, NoScreensKeepsTheStoredPosition)
{
    const WindowPlace place = WindowGeometry::restore(500, 40, 50, {});
    EXPECT_EQ(place.x, 40);
    EXPECT_EQ(place.y, 50);
}

TEST(WindowGeometryTest, ScaleFollowsTheContentWidth)
{
    EXPECT_FLOAT_EQ(WindowGeometry::scaleFor(500), 1.0f);
    EXPECT_FLOAT_EQ(WindowGeometry::scaleFor(800), 1.6f);
    EXPECT_FLOAT_EQ(WindowGeometry::scaleFor(1000), 2.0f);
}

}  // namespace
