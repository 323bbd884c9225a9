#pragma once
// What a view's mouse handler answers, and the wheel's axes.
//
// The frame acts on the answer to a mouse-down:
//  - kMouseEventHandled: the view captures the mouse; the following moves and the up go to it.
//  - kMouseEventNotHandled / kMouseEventNotImplemented: the press falls through to the next view
//    below that contains the point, and at last to the container itself.
//  - kMouseDownEventHandledButDontNeedMovedOrUpEvents: handled, but no capture: no moves, no up.
//  - kMouseMoveEventHandledButDontNeedMoreEvents: as 3 from a mouse-down; from a captured move it
//    ends the capture, so no further moves and no up.

#include "kit/KitTypes.h"

enum CMouseEventResult : int32 {
    kMouseEventNotImplemented = 0,
    kMouseEventHandled = 1,
    kMouseEventNotHandled = 2,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
    kMouseMoveEventHandledButDontNeedMoreEvents = 4,
};

enum CMouseWheelAxis : int32 {
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY = 1,
};
