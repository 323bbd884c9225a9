#pragma once
// What a view tells the objects registered on it: that it left its frame's tree (with the
// container holding it or on its own). The view is no longer attached when they hear it.
// Listeners are told in the order they registered; one may unregister itself, or another, or
// remove views while it is told.

class CView;

class IViewListener
{
public:
    virtual ~IViewListener() = default;

    virtual void viewRemoved(CView* view) = 0;
};
