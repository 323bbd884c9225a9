#include "app/WindowGeometry.h"

#include <algorithm>

namespace WindowGeometry {

int heightForWidth(int width)
{
    return static_cast<int>(static_cast<float>(width) / kAspect);
}

bool positionIsValid(const std::vector<ScreenArea>& screens, const WindowPlace& place)
{
    return std::any_of(screens.begin(), screens.end(), [&](const ScreenArea& s) {
        return s.x <= place.x && s.x + s.width >= place.x + place.width && s.y <= place.y &&
               s.y + s.height >= place.y + place.height;
    });
}

WindowPlace centreOn(const ScreenArea& screen, WindowPlace place)
{
    place.x = static_cast<int>((screen.width - place.width) * 0.5 + screen.x);
    place.y = static_cast<int>((screen.height - place.height) * 0.5 + screen.y);
    return place;
}

WindowPlace restore(int storedWidth, int storedX, int storedY, const std::vector<ScreenArea>& screens)
{
    WindowPlace place;
    place.width = std::max(storedWidth, kMinimumWidth);
    place.height = heightForWidth(place.width);
    place.x = storedX;
    place.y = storedY;
    const bool stored = storedX != 0 || storedY != 0;
    if ((!stored || !positionIsValid(screens, place)) && !screens.empty())
        place = centreOn(screens.front(), place);
    return place;
}

float scaleFor(int contentWidth)
{
    return static_cast<float>(contentWidth) / kDesignWidth;
}

}  // namespace WindowGeometry
