#pragma once
// Removing a view that the editor keeps a pointer to.

#include "kit/CFrame.h"

// Removes the view from the frame (releasing it) and forgets it; nothing when either is gone.
template <class View> void removeAndForget(CFrame* frame, View*& view)
{
    if (frame && view)
        frame->removeView(view);
    view = nullptr;
}
