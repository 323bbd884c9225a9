/*
 * Stores each request instead of acting on it: open records the frame, parent and initial view
 * size, close clears frame and parent, and setSize stores the size unless refused.
 */
#include "kit/offscreen/OffscreenPlatformFrame.h"

#include "kit/CFrame.h"

bool OffscreenPlatformFrame::open(CFrame& frame, void* parent)
{
    frame_ = &frame;
    parent_ = parent;
    size_ = frame.getViewSize().getSize();
    return true;
}

void OffscreenPlatformFrame::close()
{
    frame_ = nullptr;
    parent_ = nullptr;
}

bool OffscreenPlatformFrame::setSize(CCoord width, CCoord height)
{
    if (refuseResize_)
        return false;
    size_ = {width, height};
    return true;
}

bool OffscreenPlatformFrame::setClipboardText(const std::string& text)
{
    clipboard_ = text;
    return true;
}
