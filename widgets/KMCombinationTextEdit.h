#pragma once
// Composite numeric edits: a number (KMBasicNumbericTextEdit) with a caption, arrows, a panel
// and, in the check-box forms, a check button that switches the number on and off. They listen to
// their own children: an arrow steps the number, which then reports its change here, and every
// change is passed on once to the composite's own listener under the child's tag.
//
// A resize builds the children anew; the new number takes over the old one's value, range and
// settings, so the owner's fields (note display, maximum message, ...) survive it.
//
// KMStackedNumericTextEdit: caption above, number and arrows below, the whole lower part routed
// to the number; the number in the text colour (80 % at rest), on the panel colour, its meter
// flashing in the meter colour. KMCheckBoxNumericTextEdit: the check button on the left, the number (or the
// off message while unchecked) on the right; the number shows exactly while the box is ticked. A change of
// any other child while the box is off first turns the box on, undims the composite and passes the check
// button on; so does a left press or the wheel on the off message, which then goes to the number, so that
// a drag, a double click or the wheel there edits it. While the composite is enabled its number and arrows
// are. KMCheckBoxNumericTextEditWithOption adds an
// "Operation" switch and passes every change but the check button's on a second time, so a change of the
// number reaches the owner twice.

#include "kit/ObjectRef.h"
#include "widgets/KMBasicNumbericTextEdit.h"
#include "widgets/KMContainer.h"
#include "widgets/KMControlArrow.h"
#include "widgets/KMMouseEventRouter.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMRoundPanel.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"

class KMCombinationTextEdit : public KMContainer, public IControlListener
{
public:
    // The two floats are accepted for old callers. The colours are the text's, the panel's and the
    // meter's; only the stacked edit reads them, the check-box forms have fixed looks.
    KMCombinationTextEdit(const CRect& size, IControlListener* listener, long tag, float minVal, float maxVal,
                          int decimals, const char* labelText, float scale, int fontSize, float, float,
                          CColor text, CColor panel, CColor meter, KMTipMan* tips);

    void setBackColor(CColor colour);
    void setDimmed(bool dim) override;
    void setCanSee(bool visible) override;
    void valueChanged(CControl* control) override;
    void zeroPointers() override;
    // The number's font size; its font is set up again only when the size changes.
    void setNumberFontSize(int size);

    // A number with the composites' common look, reporting to `listener` under `tag`.
    static KMBasicNumbericTextEdit* makeNumber(const CRect& rect, IControlListener* listener, long tag,
                                               float minVal, float maxVal, int decimals,
                                               const char* labelText, double scale, float fontSize,
                                               float panelWidth, KMTipMan* tips, KM_Help_View* help);

    KMBasicNumbericTextEdit* edit = nullptr;
    KMRoundPanel* panel = nullptr;
    KMTextButton* labelButton = nullptr;
    KMControlArrow* leftArrow = nullptr;
    KMControlArrow* rightArrow = nullptr;
    KMMouseEventRouter* router = nullptr;
    float panelStyle = 1.0f;
    CColor backColor{255, 255, 255, 2};
    // Cut to 127 characters.
    char labelText[128] = {};
    float minVal;
    float maxVal;
    int decimals;
    long editTag;
    float fontSize;
    float labelFontSize;
    bool labelClickable = false;
    int labelNoDim = 0;
    bool showArrows = true;
    CColor textColor{255, 255, 255, 255};
    CColor panelColor{255, 255, 255, 16};
    CColor meterColor{255, 255, 0, 255};

protected:
    KMBasicNumbericTextEdit* makeEdit(const CRect& rect, float panelWidth, KMTipMan* tips,
                                      KM_Help_View* help);
    void makeArrows(const CRect& left, const CRect& right);
    void passOn(CControl* control);

private:
    // A resize builds the children anew: the number that goes hands its state to the new one.
    ObjectRef<KMBasicNumbericTextEdit> previousNumber;
};

class KMStackedNumericTextEdit : public KMCombinationTextEdit
{
public:
    using KMCombinationTextEdit::KMCombinationTextEdit;
    void addChildren() override;
};

class KMCheckBoxNumericTextEdit : public KMCombinationTextEdit
{
public:
    KMCheckBoxNumericTextEdit(const CRect& size, IControlListener* listener, long tag, float minVal,
                              float maxVal, int decimals, const char* labelText, float scale, int fontSize,
                              float, float, CColor, CColor, CColor);

    void addChildren() override;
    void zeroPointers() override;
    void setDimmed(bool dim) override;
    void valueChanged(CControl* control) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    // Cut to 127 characters; null is empty.
    void setOffMessage(const char* text);
    // Checked enables the number while the composite is enabled.
    virtual void setChecked(bool checked);
    void setEnabled(bool enable);
    virtual void setNTEEnabled(bool enable);

    bool checkDims = true;
    bool checkDimmed = false;
    char offMessage[128] = {};
    KMTextLabel* offLabel = nullptr;

protected:
    void buildChildren(double checkShare);
    virtual void afterChange(CControl*) {}
    // Ticks the box as a change of the number would, telling the owner.
    void turnOn();
    // Whether `where` (in the parent's coordinates) lies on the off message of an unticked box that
    // can be edited.
    bool onOffMessage(const CPoint& where) const;
};

class KMCheckBoxNumericTextEditWithOption : public KMCheckBoxNumericTextEdit
{
public:
    using KMCheckBoxNumericTextEdit::KMCheckBoxNumericTextEdit;

    void addChildren() override;
    void zeroPointers() override;
    void setDimmed(bool dim) override;
    void setNTEEnabled(bool enable) override;
    void setChecked(bool checked) override;

    KMMultiValueSwitch* optionSwitch = nullptr;

protected:
    void afterChange(CControl* control) override { passOn(control); }
};
