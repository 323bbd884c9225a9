#pragma once
// The areas of an X display a window can be placed on: one per monitor, as XRandR lists them with
// the primary first, each cut to the work area the window manager leaves free (panels and docks
// excluded). A server without monitor information gives the work area alone.

#include "app/WindowGeometry.h"

#include <vector>

typedef struct _XDisplay Display;

std::vector<ScreenArea> screenAreas(Display* display);
