#pragma once
// The control a user finds on the window by its tag.

#include "kit/CControl.h"
#include "kit/CViewContainer.h"

namespace qxtest {

// The shown control with the tag nearest the top of the window; null for none.
inline CControl* shownControl(const CViewContainer& container, int32 tag)
{
    for (uint32 i = container.getNbViews(); i-- > 0;) {
        const CView* view = container.getView(i);
        if (!view->isVisible())
            continue;
        if (const auto* inner = dynamic_cast<const CViewContainer*>(view))
            if (CControl* found = shownControl(*inner, tag))
                return found;
        if (auto* control = dynamic_cast<CControl*>(const_cast<CView*>(view));
            control && control->getTag() == tag)
            return control;
    }
    return nullptr;
}

}  // namespace qxtest
