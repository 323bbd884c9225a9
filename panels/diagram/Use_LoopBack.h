#pragma once
// The USB MIDI loop-back switch of models without DIN sockets: the loop drawing, bright when on
// and half-bright when off. It draws nothing until it is given the catalogue.

#include "widgets/KMButton.h"

class SVGPathView;

class Use_LoopBack : public KMButton
{
public:
    Use_LoopBack(const CRect& rect, IControlListener* listener, long tag, float scale, KMTipMan* tipManager);

    CView* newCopy() const override { return new Use_LoopBack(*this); }
    float drawImage(CDrawContext* context) override;

    SVGPathView* artwork = nullptr;
};
