#pragma once
// The page bar at the left of the window.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

#include <array>
#include <cstddef>

class PageBar : public QXContractView
{
public:
    PageBar(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("PageBar", size, owner, controlTag, uiScale)
    {}
    void setPageValue(long pageTag, float v)
    {
        record("setPageValue", {double(pageTag), v});
        if (pageTag >= 0 && pageTag < long(values.size()))
            values[std::size_t(pageTag)] = v;
    }
    float getPageValue(long pageTag) const
    {
        return pageTag >= 0 && pageTag < long(values.size()) ? values[std::size_t(pageTag)] : 0.0f;
    }
    // The Transformer button flashes orange for transformer activity.
    void flashTransformer() { record("flashTransformer"); }

private:
    std::array<float, 7> values{1.0f};
};
