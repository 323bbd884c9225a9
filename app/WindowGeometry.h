#pragma once
// Where and how large the application window opens, from the stored size and position, and
// the editor's scale for a content width.
//
// Sizes are the window's client area in pixels: window managers draw decorations outside it, so
// there is no title bar to add. Coordinates have their origin at the top-left of the screen.

#include <vector>

struct ScreenArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowPlace
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

namespace WindowGeometry {

inline constexpr int kMinimumWidth = 500;
inline constexpr int kMinimumHeight = 300;
inline constexpr int kDesignWidth = 500;
inline constexpr float kAspect = 1.6666666f;

// The height that keeps the editor's 5:3 shape.
int heightForWidth(int width);
// True when one screen holds the whole window.
bool positionIsValid(const std::vector<ScreenArea>& screens, const WindowPlace& place);
// The window's size kept, its origin in the middle of `screen`.
WindowPlace centreOn(const ScreenArea& screen, WindowPlace place);
// The stored width (at least the minimum) with its height, at the stored position when a screen
// holds it there, otherwise centred on the first screen, the primary one. A stored origin of
// (0, 0) means none was stored. A window larger than the screen at the stored position (the first
// where none is) becomes the largest that fits it; a width no attached screen could hold counts
// as none stored, as does its position.
WindowPlace restore(int storedWidth, int storedX, int storedY, const std::vector<ScreenArea>& screens);
// The editor's scale for a content width.
float scaleFor(int contentWidth);

}  // namespace WindowGeometry
