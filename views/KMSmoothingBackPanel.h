#pragma once
// The rounded panel behind the smoothing edits, with three faint guide lines across it.

#include "widgets/KMTileBar.h"

class KMSmoothingBackPanel : public KMTileBar
{
public:
    KMSmoothingBackPanel(const CRect& size, CColor colour, float uiScale);
    CView* newCopy() const override { return new KMSmoothingBackPanel(*this); }

    float drawImage(CDrawContext* context) override;

    CColor colour;
    bool guideLines = true;
};
