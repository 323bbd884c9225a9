#pragma once
// What the device and input view tests share: an offscreen frame on the manual clock, one open
// device for the views that draw nothing without one (restored afterwards with the current
// input and the build form), and a listener that keeps what controls report.

#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "kit/CControl.h"
#include "kit/IControlListener.h"
#include "kit/offscreen/OffscreenFrame.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qxtest {

class HeardControls : public IControlListener
{
public:
    void valueChanged(CControl* control) override
    {
        heard.emplace_back(control->getTag(), control->getValue());
    }
    std::vector<std::pair<int32, float>> heard;
};

class ViewFixture : public ::testing::Test
{
protected:
    ViewFixture() { qxuf.numDevices = 1; }
    ~ViewFixture() override
    {
        qxuf.numDevices = devices;
        qxuf.curJack = jack;
        pluginBuild = plugin;
        curDevMem = header;
    }

    // The rectangles invalidated since the last call, in window pixels, one per invalidation that
    // reached the window. The frame then forgets them through a redraw in which, without a
    // device, the views draw nothing (and start no flash); else a later invalidation inside a
    // pending one would not show.
    std::vector<CRect> takeInvalid()
    {
        auto rects = f.platform().getInvalidRects();
        const int open = qxuf.numDevices;
        qxuf.numDevices = 0;
        f.idleAndRedraw();
        qxuf.numDevices = open;
        f.platform().clearInvalidRects();
        return rects;
    }

    OffscreenFrame f{600, 300};
    HeardControls listener;

private:
    int devices = qxuf.numDevices;
    int jack = qxuf.curJack;
    bool plugin = pluginBuild;
    ExpDevMem header = curDevMem;
};

}  // namespace qxtest
