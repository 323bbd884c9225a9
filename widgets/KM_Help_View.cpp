/*
 * Finds the frame's help view when it is a KM_Help_View.
 */
#include "widgets/KM_Help_View.h"

#include "kit/CFrame.h"

KM_Help_View* KM_Help_View::of(const CFrame* frame)
{
    // A null frame, or a help view of another kind, gives null.
    return frame ? dynamic_cast<KM_Help_View*>(frame->getHelpView()) : nullptr;
}
