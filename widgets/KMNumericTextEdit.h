#pragma once
// The self-contained number field of the routing panel: its own label, a rounded value panel that
// flashes with activity, and a pair of small up and down arrows.
//
// Value. The control value v maps linearly to minVal..maxVal with `decimals` digits. With useAll
// the top shows allText ("ALL"), with useAny the bottom anyText ("ANY"), each within half an arrow
// step of its end. An arrow click moves by 1 / ((decimals + 1) × range) and tells the listener
// even at the end of the range; a range of zero width shows minVal and never moves.
//
// Typing (double click) takes a number, clamped into the range, "ALL" with useAll, and with
// useNotes a note name whose middle C is C3 (octaveNaming 1) or C5 (octaveNaming 0). A name that
// cannot be read, or text that is no number at all, leaves the value as it was. A rescale keeps the
// field open with the text typed so far, sending nothing.
//
// Dragging works as in KMBasicNumbericTextEdit with scaled drag always on and no quantum; every
// movement ends calibration. Layout 5 puts the label at the left and the panel with the arrows
// against the right edge; any other layout puts the panel right after the label.

#include "kit/CFontDesc.h"
#include "kit/ObjectRef.h"
#include "widgets/KMLabel.h"
#include "widgets/KMMeterTimer.h"
#include "widgets/KMTextEdit.h"
#include "widgets/borvaneColors.h"

class KMNumericTextEdit : public KMTextEdit, public KMLabel, public KMMeterTimer, public borvaneColors
{
public:
    // `labelText` may be null.
    KMNumericTextEdit(const CRect& size, IControlListener* listener, long tag, float minVal, float maxVal,
                      int decimals, const char* labelText, float scale, int fontSize, float panelWidth,
                      float margin, CColor labelColor, CColor backColor, CColor textColor);
    ~KMNumericTextEdit() override;

    CView* newCopy() const override;

    void setValue(float v) override;
    void setTextVal(float v);
    void setTextVal(int n);
    // Reads typed text; the text edit calls it once per commit.
    void parseText(const char* text);
    // Enabled above 0.5; calibrating above 0.5.
    void setEnabled(float e);
    void setCalibrate(float c);
    void newTakeFocus() override;

    CRect getPanelRect() const;
    CRect getTextRect() const;
    // The typing field lies on the panel, leaving the label and the arrows as they are.
    CRect getFieldRect() const override;
    void drawUpDownArrows(CDrawContext* context, CRect rect);
    void drawText(CDrawContext* context, const char* text);

    // ---- Kit ----

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    // Return commits, Escape keeps the old text.
    int32 onKeyDown(VstKeyCode& key) override;
    void takeFocus() override {}

    // ---- KMExt and KMTextEdit ----

    float drawImage(CDrawContext* context) override;
    void afterResize() override;
    void afterAttached() override;
    void afterFinishedEditing() override;

    bool useLabelFont = true;
    float minVal;
    float maxVal;
    int32 decimals;
    bool dragging = false;
    float dragStartValue = 0;
    float lastValue = 0;
    CPoint dragOrigin;
    bool calibrating = false;
    bool hover = false;
    bool upHover = false;
    bool downHover = false;
    bool fineDrag = false;
    bool dragTookFocus = false;
    char labelText[64] = {};
    char allText[8] = "ALL";
    char anyText[8] = "ANY";
    CRect upArrowRect;
    CRect downArrowRect;
    // The label's measured width; 0 measures it at the next draw.
    float labelWidth = 0;
    float panelWidth;
    float margin;
    int32 fontPoints;
    bool useNotes = false;
    bool showNotes = true;
    bool showArrows = true;
    ObjectRef<CFontDesc> labelFont;
    CColor labelColor;
    CColor backColor;
    CColor textColor;
    int32 labelHalo = 0;
    int32 layoutMode = 5;
    // 1: middle C is C3; 0: middle C is C5.
    uint8 octaveNaming = 1;
    bool useAll = false;
    bool useAny = false;

private:
    double range() const { return static_cast<double>(maxVal) - minVal; }
    // One arrow step; 0 for a range of zero width.
    double arrowStep() const;
    // Where the arrows go, against the view's top.
    CRect arrowRect() const;
    void change(bool& flag, bool to);
    void sizeLabelFont();
};
