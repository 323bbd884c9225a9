#pragma once
// A transparent container holding one stealth "Global" text button over its whole area, tagged
// 'gct0' and reporting to the container's listener. The button is built with the container's
// children, so an explicit resize builds it anew at the new size and attaching the container
// again keeps the one it has.

#include "widgets/KMContainer.h"
#include "widgets/KMTextButton.h"

class GlobalControl : public KMContainer
{
public:
    GlobalControl(const CRect& rect, float scale, IControlListener* listener, KMTipMan* tipManager);

    void addChildren() override;
    void zeroPointers() override { button = nullptr; }

    // Owned by the container.
    KMTextButton* button = nullptr;
};
