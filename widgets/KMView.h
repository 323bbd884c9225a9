#pragma once
// A plain drawn view: the kit view with the KMExt mix-in (see KMExt.h for scaling, the cache and
// the flags). Subclasses draw by overriding drawView() (the static look, cacheable) and
// drawImage() (what changes often).
//
// Two setViewSize functions: the kit's virtual setViewSize(rect, invalidate), which rescaling
// uses, and KMExt's setViewSize(rect, invalidate, keepUnscaled) for explicit changes.

#include "widgets/KMExt.h"

class KMView : public CView, public KMExt
{
public:
    KMView(const CRect& rect, float scale);
    KMView(const KMView& other);

    CView* newCopy() const override;
    void draw(CDrawContext* context) override { KMExt::draw(context); }
    // Redraws whenever the kit asks, whatever the update rectangle.
    bool checkUpdate(const CRect&) const override { return true; }
    bool attached(CView* parent) override;

    using CView::setViewSize;
    void setViewSize(const CRect& rect, bool invalidate, bool keepUnscaled)
    {
        KMExt::setViewSize(rect, invalidate, keepUnscaled);
    }
};
