/*
 * Computes the window's restored size and place. restore first rejects widths no screen could
 * show, then raises the width to the minimum and derives the height. fitOn shrinks the window to
 * the screen at the stored origin, and the origin is kept only when positionIsValid finds one
 * screen holding the whole window. Otherwise the window is fitted to the first screen and centred
 * on it.
 */
#include "app/WindowGeometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace WindowGeometry {

namespace {

// The editor's rectangle holds 16-bit sizes.
constexpr int kLargestWidth = std::numeric_limits<std::int16_t>::max();

// A width no arrangement of the attached screens could show; none attached leaves the 16-bit limit.
bool noScreenCouldHold(int width, const std::vector<ScreenArea>& screens)
{
    const std::int64_t together =
        std::accumulate(screens.begin(), screens.end(), std::int64_t{0},
                        [](std::int64_t sum, const ScreenArea& s) { return sum + s.width; });
    // Screens 1920 and 1280 wide sum to 3200, so a stored 4000 is rejected. With no screens, only
    // widths above 32767 are rejected.
    return width > kLargestWidth || (!screens.empty() && width > together);
}

bool holdsPoint(const ScreenArea& s, int x, int y)
{
    const std::int64_t px = x;
    const std::int64_t py = y;
    return s.x <= px && px < std::int64_t{s.x} + s.width && s.y <= py && py < std::int64_t{s.y} + s.height;
}

const ScreenArea& screenHolding(const std::vector<ScreenArea>& screens, int x, int y)
{
    const auto found = std::find_if(screens.begin(), screens.end(),
                                    [&](const ScreenArea& s) { return holdsPoint(s, x, y); });
    // Falls back to the first screen when none holds the point; screens must not be empty.
    return found == screens.end() ? screens.front() : *found;
}

// The height truncates, so the widest fit may lie a step above the height times the aspect.
int largestWidthWithin(const ScreenArea& screen)
{
    // For height 300: (301 × 1.6666666) truncates to 501, plus 1 gives 502. heightForWidth(502) is
    // 301, too tall; 501 gives 300, so the result is 501 when the screen is that wide.
    int width = std::min(screen.width, static_cast<int>(static_cast<float>(screen.height + 1) * kAspect) + 1);
    while (width > 0 && heightForWidth(width) > screen.height)
        --width;
    return width;
}

WindowPlace fitOn(const ScreenArea& screen, WindowPlace place)
{
    // A window that already fits is returned as is, position included; fitting keeps x and y in
    // every case.
    if (place.width <= screen.width && place.height <= screen.height)
        return place;
    place.width = largestWidthWithin(screen);
    place.height = heightForWidth(place.width);
    return place;
}

}  // namespace

int heightForWidth(int width)
{
    // Truncates: width 500 gives 300, the minimum height.
    return static_cast<int>(static_cast<float>(width) / kAspect);
}

bool positionIsValid(const std::vector<ScreenArea>& screens, const WindowPlace& place)
{
    // Stored positions are read as they were written, so the sums are taken wide.
    const std::int64_t right = std::int64_t{place.x} + place.width;
    const std::int64_t bottom = std::int64_t{place.y} + place.height;
    return std::any_of(screens.begin(), screens.end(), [&](const ScreenArea& s) {
        return s.x <= place.x && std::int64_t{s.x} + s.width >= right && s.y <= place.y &&
               std::int64_t{s.y} + s.height >= bottom;
    });
}

WindowPlace centreOn(const ScreenArea& screen, WindowPlace place)
{
    // A 1000 × 600 window on a 1920 × 1080 screen at the origin lands at (460, 240).
    place.x = static_cast<int>((screen.width - place.width) * 0.5 + screen.x);
    place.y = static_cast<int>((screen.height - place.height) * 0.5 + screen.y);
    return place;
}

WindowPlace restore(int storedWidth, int storedX, int storedY, const std::vector<ScreenArea>& screens)
{
    const bool absurd = noScreenCouldHold(storedWidth, screens);
    // An origin of (0, 0) counts as none stored, and an absurd width discards the origin as well.
    const bool stored = !absurd && (storedX != 0 || storedY != 0);
    WindowPlace place;
    place.width = absurd ? kMinimumWidth : std::max(storedWidth, kMinimumWidth);
    place.height = heightForWidth(place.width);
    place.x = storedX;
    place.y = storedY;
    if (screens.empty())
        return place;
    // The window is fitted to the screen holding the stored origin, which need not be the primary
    // one.
    place = fitOn(stored ? screenHolding(screens, storedX, storedY) : screens.front(), place);
    if (stored && positionIsValid(screens, place))
        return place;
    // Fitted again because the first fit may have been to another screen.
    return centreOn(screens.front(), fitOn(screens.front(), place));
}

float scaleFor(int contentWidth)
{
    // Width 1000 over the design width of 500 gives 2.0.
    return static_cast<float>(contentWidth) / kDesignWidth;
}

}  // namespace WindowGeometry
