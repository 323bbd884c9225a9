#pragma once
// Plug-in builds: the veil over the controls while the plug-in does not drive the current input (or,
// on the routing and transformer pages, the device part), with its one "ACTIVATE" button (tag 'AIN').
// The outer strips of the controls area stay usable under it.

#include "widgets/KMContainer.h"

class KMTextButton;

class InputActivator : public KMContainer
{
public:
    InputActivator(const CRect& rect, IControlListener* owner, float scale);

    void addChildren() override;
    void zeroPointers() override { activateButton = nullptr; }
    void afterResize() override;

    KMTextButton* activateButton = nullptr;
};
