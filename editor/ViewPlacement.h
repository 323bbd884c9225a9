#pragma once
// Building a view of the window's own classes, which all take (rectangle, listener, tag, scale),
// and setting a child's place among the others.

#include "kit/CViewContainer.h"

#include <algorithm>
#include <initializer_list>

template <class View>
View* place(CViewContainer* parent, const CRect& rect, IControlListener* listener, long tag, float scale)
{
    auto* view = new View(rect, listener, tag, scale);
    parent->addView(view);
    return view;
}

// Moves the child `view` just under the lowest child of `parent` among `above`, or to the top when
// none of them is a child.
inline void placeUnder(CViewContainer& parent, CView* view, std::initializer_list<const CView*> above)
{
    const uint32 count = parent.getNbViews();
    uint32 own = count;
    uint32 under = count;
    for (uint32 i = 0; i < count; ++i) {
        const CView* child = parent.getView(i);
        if (child == view)
            own = i;
        else if (under == count && std::find(above.begin(), above.end(), child) != above.end())
            under = i;
    }
    // The view leaves its place before it takes the new one.
    parent.changeViewZOrder(view, own < under ? under - 1 : under);
}
