#pragma once
// Carries a field being typed into through a rebuild of a container's children (a relayout, a page
// built again for the device's record): made before the children go, it notes the frame's focus
// edit when one of them holds it with its field open; at its end, once the children are built
// anew, the container's edit of the same tag opens with the text and caret the user left. The
// field that goes closes telling no one, so nothing half typed is sent. Main thread only.

#include "kit/CViewContainer.h"
#include "widgets/KMTextEdit.h"

#include <optional>
#include <vector>

class KMTypingCarrier
{
public:
    // `going`: the children of `container` about to be removed.
    KMTypingCarrier(CViewContainer& container, const std::vector<CView*>& going);
    ~KMTypingCarrier();
    KMTypingCarrier(const KMTypingCarrier&) = delete;
    KMTypingCarrier& operator=(const KMTypingCarrier&) = delete;

private:
    CViewContainer& container;
    std::optional<KMTextEdit::Typing> typed;
};

// The view of type View with `tag` nearest the top of `container`, or null.
template <class View> View* topOfTag(const CViewContainer& container, int32 tag)
{
    for (uint32 i = container.getNbViews(); i-- > 0;) {
        CView* view = container.getView(i);
        if (const CViewContainer* inner = view->asViewContainer())
            if (View* found = topOfTag<View>(*inner, tag))
                return found;
        if (auto* found = dynamic_cast<View*>(view); found && found->getTag() == tag)
            return found;
    }
    return nullptr;
}
