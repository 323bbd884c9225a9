#pragma once
// The rounded, bevelled panel that dialogs and control groups sit on.
//
// Styles: 1 draws the hover look of a button at full level (the standard panel without its frame
// while resizing), 3 a flat rounded fill, every other value the standard panel of
// KMDrawTools::drawBasicPanel. Dimming darkens the standard panel and the hover look by 10 %
// toward black, and makes the style-3 fill 20 % opaque. With `glass` set a gloss lies over the
// standard panel, except while resizing. Subclasses paint content over the panel in drawMore().

#include "widgets/KMView.h"

class KMRoundPanel;

// Whether the gloss is drawn over a panel; owners set `glass` right after construction.
struct KMGlass
{
    bool glass = false;
    KMRoundPanel* glassOwner = nullptr;
};

class KMRoundPanel : public KMView, public KMGlass
{
public:
    KMRoundPanel(const CRect& size, CColor frameColour, CColor backColour, float lineWidth, float radius,
                 float scale);
    KMRoundPanel(const KMRoundPanel& other);
    ~KMRoundPanel() override;

    CView* newCopy() const override;
    void drawView(CDrawContext* context, CRect r) override;
    // A flat fill in an opaque colour covers all but its rounded corners.
    CRect getOpaqueRect() const override;
    // Content over the panel: a red bar at the bottom centre when `marker` is set.
    virtual void drawMore(CDrawContext* context, CRect r);

    // Always redraws.
    void setBackColor(CColor colour);
    const CColor& getBackColor() const { return backColour; }
    // Redraw only on a change.
    void setDim(bool dim);
    bool getDim() const { return dim; }
    void setStyle(int style);
    int getStyle() const { return style; }

    bool marker = false;
    bool darkGlass = false;

protected:
    CColor frameColour;
    CColor backColour;
    float lineWidth;
    float radius;
    bool dim = false;
    int style = 0;
};
