#pragma once
// A help view that records every setSender() call, for tests of widgets that hand themselves to
// the editor's help bubble. Install it with `frame.setHelpView(help)` after adding it to the frame
// (or keep it outside the tree: the frame does not own it).

#include "widgets/KM_Help_View.h"

#include <vector>

namespace qxtest {

class RecordingHelpView : public KM_Help_View
{
public:
    struct Call
    {
        KMExt* sender = nullptr;
        CPoint where;
    };

    explicit RecordingHelpView(const CRect& rect = CRect(0, 0, 1, 1), float scale = 1)
        : KM_Help_View(rect, scale)
    {}

    void setSender(KMExt* sender, CPoint where) override { calls.push_back({sender, where}); }

    std::vector<Call> calls;
};

}  // namespace qxtest
