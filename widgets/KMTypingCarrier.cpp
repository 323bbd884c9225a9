/*
 * Saves the open typing of the frame's focus edit when it lies inside one of the children being
 * removed, and closes that edit. The destructor reopens the edit with the same tag nearest the top
 * of the rebuilt container with that typing.
 */
#include "widgets/KMTypingCarrier.h"

#include "kit/CFrame.h"

#include <algorithm>

namespace {

// The child of `container` that holds `view`, or null when `view` lies outside it.
CView* childHolding(const CViewContainer& container, CView* view)
{
    // Walks up the parents to the one whose parent is the container. The view itself counts when
    // it is a direct child.
    for (; view; view = view->getParentView())
        if (view->getParentView() == &container)
            return view;
    return nullptr;
}

}  // namespace

KMTypingCarrier::KMTypingCarrier(CViewContainer& parent, const std::vector<CView*>& going) : container(parent)
{
    CFrame* frame = container.getFrame();
    auto* edit = dynamic_cast<KMTextEdit*>(frame ? frame->getFocusView() : nullptr);
    if (!edit || std::find(going.begin(), going.end(), childHolding(container, edit)) == going.end())
        return;
    typed = edit->typing();
    edit->closeWithoutEntry();
}

KMTypingCarrier::~KMTypingCarrier()
{
    if (!typed)
        return;
    if (KMTextEdit* edit = topOfTag<KMTextEdit>(container, typed->tag))
        edit->resumeTyping(*typed);
}
