#include "widgets/KMTypingCarrier.h"

#include "kit/CFrame.h"
#include "kit/CViewContainer.h"

#include <algorithm>

namespace {

// The child of `container` that holds `view`, or null when `view` lies outside it.
CView* childHolding(const CViewContainer& container, CView* view)
{
    for (; view; view = view->getParentView())
        if (view->getParentView() == &container)
            return view;
    return nullptr;
}

}  // namespace

KMTextEdit* topEditOfTag(const CViewContainer& container, int32 tag)
{
    for (uint32 i = container.getNbViews(); i-- > 0;) {
        CView* view = container.getView(i);
        if (const CViewContainer* inner = view->asViewContainer())
            if (KMTextEdit* found = topEditOfTag(*inner, tag))
                return found;
        if (auto* edit = dynamic_cast<KMTextEdit*>(view); edit && edit->getTag() == tag)
            return edit;
    }
    return nullptr;
}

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
    if (KMTextEdit* edit = topEditOfTag(container, typed->tag))
        edit->resumeTyping(*typed);
}
