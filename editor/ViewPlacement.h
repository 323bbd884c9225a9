#pragma once
// Building a view of the window's own classes, which all take (rectangle, listener, tag, scale).

#include "kit/CViewContainer.h"

template <class View>
View* place(CViewContainer* parent, const CRect& rect, IControlListener* listener, long tag, float scale)
{
    auto* view = new View(rect, listener, tag, scale);
    parent->addView(view);
    return view;
}
