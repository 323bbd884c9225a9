#pragma once
// A number with its caption above and a level strip below, for settings stepped by the wheel and
// dragged rather than clicked. The router lies over the whole composite, so every press, move and
// wheel turn anywhere in it reaches the number, before and after a window rescale alike (a press
// above the number only tells the listener).
//
// It listens to its number and passes each change on once to its own listener; with the minimum
// message in use, a value of 0 dims the caption and the strip. Changes are told apart by child,
// never by tag, so the composite's own tag may be anything.

#include "widgets/KMBasicMeter.h"
#include "widgets/KMBasicNumbericTextEdit.h"
#include "widgets/KMContainer.h"
#include "widgets/KMMouseEventRouter.h"
#include "widgets/KMTextLabel.h"

class KMStackedNumericTextEditNoArrows : public KMContainer, public IControlListener
{
public:
    // The two floats and three colours are accepted for old callers; the looks are fixed.
    KMStackedNumericTextEditNoArrows(const CRect& size, IControlListener* listener, long tag, float minVal,
                                     float maxVal, int decimals, const char* labelText, float scale,
                                     int fontSize, float, float, CColor, CColor, CColor, KMTipMan* tips,
                                     KM_Help_View* help);

    void addChildren() override;
    void zeroPointers() override;
    void setCanSee(bool visible) override;
    void valueChanged(CControl* control) override;

    // The strip's value and the number's; 0 with the minimum message disables the caption.
    void setValue(float value);
    // The caption is enabled only with a value other than 0.
    void setEnabled(bool enable);

    KMBasicNumbericTextEdit* edit = nullptr;
    KMBasicMeter* meter = nullptr;
    KMTextLabel* label = nullptr;
    KMMouseEventRouter* router = nullptr;
    float panelStyle = 1.0f;
    CColor backColor{255, 255, 255, 18};
    CColor secondColor{255, 0, 0, 255};
    float fontSize;
    // Cut to 127 characters.
    char labelText[128] = {};
    float minVal;
    float maxVal;
    int decimals;
    long editTag;
};
