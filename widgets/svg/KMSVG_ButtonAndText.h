#pragma once
// Buttons with a drawing of the catalogue beside a text label: KMSVG_ButtonAndText (the snapshot
// manager's buttons) and KMSVG_OptionCheckBox (the option switches of the routing, options and
// filter pages).
//
// The drawing sits at the left in a box shaped to its aspect ratio (fit mode 4) from the view's
// height, drawn at `iconScale` × 0.8 of the box and enlarged by the press flash as KMSVG_Button's;
// the label starts right of that box. A drawing not built yet is built at once. With `drawFrame`
// the hover frame lies under everything. Nothing but the frame is drawn while the window is
// being resized. Without a drawing the label starts 2 units in.
//
// KMSVG_ButtonAndText draws in the recolour colour (dimmed while inactive), else in its own
// colour, else in the drawing's own colours (both dimmed more while disabled).
//
// KMSVG_OptionCheckBox draws every layer (or, with a `layerId`, the layers of that id) green when
// on and grey when off, white while the press fade runs, dimmed while inactive.

#include "widgets/KMButton.h"
#include "widgets/svg/KMSVG_Common.h"

class KMSVG_ButtonAndText : public KMButtonAndText, public KMSVG_Common
{
public:
    KMSVG_ButtonAndText(const CRect& rect, IControlListener* listener, long tag, const char* text,
                        KMPathContainer* drawing, CColor color, float scale, KMTipMan* tipManager,
                        const char* tipTitle, const char* tipOnText, const char* tipOffText, float iconScale);
    KMSVG_ButtonAndText(const KMSVG_ButtonAndText& other);
    // Forgets the drawing; the catalogue keeps it.
    ~KMSVG_ButtonAndText() override;

    CView* newCopy() const override { return new KMSVG_ButtonAndText(*this); }
    // Draws the frame and the drawing and sets where the label starts; returns 0.
    float drawImage(CDrawContext* context) override;

protected:
    struct Face
    {
        // The box shaped to the drawing.
        CRect box;
        // The drawing's rectangle inside it.
        CRect icon;
    };

    // The frame, and the drawing's box built and placed; false without a drawing, after placing
    // the label.
    bool prepareFace(CDrawContext* context, Face& face);
    // The label starts right of the drawing's box.
    void placeLabel(const Face& face);
};

class KMSVG_OptionCheckBox : public KMSVG_ButtonAndText
{
public:
    KMSVG_OptionCheckBox(const CRect& rect, IControlListener* listener, long tag, const char* text,
                         KMPathContainer* drawing, float scale, KMTipMan* tipManager, const char* tipTitle,
                         const char* tipOnText, const char* tipOffText, float iconScale);

    CView* newCopy() const override { return new KMSVG_OptionCheckBox(*this); }
    float drawImage(CDrawContext* context) override;
};
