#pragma once
// librsvg (rsvg-convert) as an independent renderer to compare ours with: the same SVG document
// rendered by it and by our context should give the same pixels.

#include "kit/CBitmap.h"
#include "kit/cairo/CairoBitmap.h"
#include "tests/support/PixelProbe.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

extern char** environ;

namespace qxtest {

// Runs rsvg-convert on `svgFile`; its exit status, or -1 when it could not be started.
inline int runRsvg(const std::string& svgFile, const std::string& pngFile)
{
    const char* argv[] = {"rsvg-convert", "--format=png", "-o", pngFile.c_str(), svgFile.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The document rendered by rsvg-convert through `base`.svg and `base`.png; null when it failed.
inline Owned<CairoBitmap> renderWithRsvg(const std::string& svg, const std::string& base)
{
    {
        std::ofstream(base + ".svg") << svg;
    }
    if (runRsvg(base + ".svg", base + ".png") != 0)
        return nullptr;
    return Owned<CairoBitmap>(CairoBitmap::loadPNG((base + ".png").c_str()));
}

struct ImageDifference
{
    // The largest difference of one channel of one pixel.
    int worst = 0;
    // Pixels with a channel off by more than 2.
    int offByMore = 0;
    // Pixels compared; 0 when the sizes differ.
    int pixels = 0;
};

inline ImageDifference compareImages(const CBitmap& a, const CBitmap& b)
{
    ImageDifference d;
    const auto w = static_cast<int32>(a.getWidth() * a.getScaleFactor());
    const auto h = static_cast<int32>(a.getHeight() * a.getScaleFactor());
    if (w != static_cast<int32>(b.getWidth() * b.getScaleFactor()) ||
        h != static_cast<int32>(b.getHeight() * b.getScaleFactor()))
        return d;
    d.pixels = w * h;
    for (int32 y = 0; y < h; ++y) {
        for (int32 x = 0; x < w; ++x) {
            const CColor p = a.getPixel(x, y);
            const CColor q = b.getPixel(x, y);
            const int diff = std::max({std::abs(p.red - q.red), std::abs(p.green - q.green),
                                       std::abs(p.blue - q.blue), std::abs(p.alpha - q.alpha)});
            d.worst = std::max(d.worst, diff);
            d.offByMore += diff > 2;
        }
    }
    return d;
}

}  // namespace qxtest
