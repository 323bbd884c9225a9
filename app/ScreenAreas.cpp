/*
 * Lists the areas where a window may be placed. It reads the work area from _NET_WORKAREA, or
 * takes the whole default screen, then cuts each monitor from XRRGetMonitors to it. Monitors left
 * empty are dropped and the primary one goes first. When the extension is missing, or no monitor
 * overlaps, the work area is the only entry.
 */
#include "app/ScreenAreas.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <memory>

namespace {

// The work area the window manager leaves free, when it says; otherwise the whole root window.
// With several monitors it is their bounding box, seams included.
ScreenArea workArea(Display* display)
{
    const Window root = DefaultRootWindow(display);
    // Fallback: the whole default screen at the origin.
    ScreenArea area{0, 0, DisplayWidth(display, DefaultScreen(display)),
                    DisplayHeight(display, DefaultScreen(display))};
    const Atom property = XInternAtom(display, "_NET_WORKAREA", True);
    if (property == None)
        return area;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads four values: x, y, width and height. Xlib returns format-32 data as longs, which is
    // why the cast is to long.
    if (XGetWindowProperty(display, root, property, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count >= 4) {
        const long* values = reinterpret_cast<const long*>(data);
        area = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                static_cast<int>(values[3])};
    }
    if (data)
        XFree(data);
    return area;
}

ScreenArea overlap(const ScreenArea& a, const ScreenArea& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Disjoint rectangles clamp to zero size. A monitor at x 1920, 1920 wide, against a work area
    // 0 to 1920 gives left = right = 1920 and width 0.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

std::vector<ScreenArea> screenAreas(Display* display)
{
    const ScreenArea work = workArea(display);
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase))
        return {work};
    int count = 0;
    const std::unique_ptr<XRRMonitorInfo, void (*)(XRRMonitorInfo*)> monitors(
        XRRGetMonitors(display, DefaultRootWindow(display), True, &count), XRRFreeMonitors);
    std::vector<ScreenArea> areas;
    for (int i = 0; monitors && i < count; ++i) {
        const XRRMonitorInfo& monitor = monitors.get()[i];
        const ScreenArea area = overlap({monitor.x, monitor.y, monitor.width, monitor.height}, work);
        if (area.width <= 0 || area.height <= 0)
            continue;
        // The primary monitor goes to the front; the others keep their listed order.
        areas.insert(monitor.primary ? areas.begin() : areas.end(), area);
    }
    // When every monitor was dropped, the work area alone remains.
    if (areas.empty())
        areas.push_back(work);
    return areas;
}
