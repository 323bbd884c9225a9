/*
 * Builds the plain drawn view and attaches both its kit half and its KMExt half.
 */
#include "widgets/KMView.h"

KMView::KMView(const CRect& rect, float scale) : CView(rect), KMExt(this, rect, scale)
{}

KMView::KMView(const KMView& other) : CView(other), KMExt(other, this)
{}

CView* KMView::newCopy() const
{
    return new KMView(*this);
}

bool KMView::attached(CView* parent)
{
    // The kit attaches first. The KMExt result is what the caller gets.
    CView::attached(parent);
    return KMExt::attached(parent);
}
