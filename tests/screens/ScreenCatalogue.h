#pragma once
// Every screen of the editor that the screens program shows: the input page of each model, the
// input page for each controller kind and every page, panel and overlay on a four-input device
// (the crash notice among them), the window with no device and with two, and the plug-in's pages
// with the veil and with "Deactivate".
//
// A screen is rendered in a session of its own, so none depends on another: its devices are
// plugged and connected, its staging does what the user would do to reach it (the same controls
// reporting), then the window settles and is redrawn whole.

#include "kit/ObjectRef.h"
#include "tests/screens/ScreenSession.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CBitmap;

namespace qxtest {

struct Screen
{
    std::string model;  // the first device's model code, or "none"
    std::string name;
    std::vector<ScreenDevice> devices;
    // Brings the connected window to the screen; null for the window as it connected.
    std::function<void(ScreenSession&)> stage;
    // After the window settled, just before the picture: what must still be under way then (lights
    // in mid-flash); null for nothing.
    std::function<void(ScreenSession&)> finish = nullptr;
    // What the program finds on disk as it starts (a crash marker), made before the window opens;
    // null for nothing.
    std::function<void()> before = nullptr;
    // The window of the plug-in instance that owns the devices.
    bool plugin = false;

    // "<model>-<name>@<zoom>x.png"
    std::string fileName(int zoom) const;
    // "<model>_<name>" with every character but letters and digits as '_': a test's name.
    std::string identifier() const;
};

std::vector<Screen> allScreens();

struct RenderedScreen
{
    std::filesystem::path file;
    bool connected = false;
    bool written = false;
    double redrawMs = 0;  // the fastest of a few full redraws
    ObjectRef<CBitmap> image;
};

// Renders the screen at a display zoom into `folder`.
RenderedScreen renderScreen(const Screen& screen, int zoom, const std::filesystem::path& folder);

}  // namespace qxtest
