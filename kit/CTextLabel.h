#pragma once
// A control that shows one line of text over a background: the kit's label and the base of its
// text fields.
//
// draw() paints the background (drawBack) and then the text (drawPlatformText) in the view's
// rectangle less the text inset, with the label's font, font colour and alignment, centred
// vertically. The background is the bitmap when there is one, else the back colour, framed by
// a one-pixel line of the frame colour inside the rectangle unless the style has kNoFrame. A
// transparent colour draws nothing. Every setter that changes what shows marks the label dirty.
//
// Defaults: white Arial 12 text, centred, on black with a black frame.

#include "kit/CBitmap.h"
#include "kit/CControl.h"
#include "kit/CDrawContext.h"
#include "kit/CFontDesc.h"
#include "kit/ObjectRef.h"

#include <string>

enum CTextLabelStyle : int32 {
    // The text is drawn a second time underneath, one pixel lower and to the right, in the shadow
    // colour.
    kShadowText = 1 << 2,
    kNoFrame = 1 << 3,
    // Neither background nor text: a subclass draws everything.
    kNoDrawStyle = 1 << 4,
    kNoTextStyle = 1 << 11,
};

class CTextLabel : public CControl
{
public:
    explicit CTextLabel(const CRect& size, const char* text = nullptr, CBitmap* background = nullptr,
                        int32 style = 0);
    CView* newCopy() const override;

    // A null text counts as "".
    virtual void setText(const char* text);
    const char* getText() const { return text_.c_str(); }

    // The label keeps a reference; null keeps the current font.
    void setFont(CFontDesc* font);
    CFontDesc* getFont() const { return font_.get(); }
    virtual void setFontColor(const CColor& color);
    const CColor& getFontColor() const { return fontColor_; }
    void setBackColor(const CColor& color);
    const CColor& getBackColor() const { return backColor_; }
    void setFrameColor(const CColor& color);
    const CColor& getFrameColor() const { return frameColor_; }
    void setShadowColor(const CColor& color);
    const CColor& getShadowColor() const { return shadowColor_; }
    void setHoriAlign(CHoriTxtAlign align);
    CHoriTxtAlign getHoriAlign() const { return horiAlign_; }
    void setAntialias(bool antialias);
    bool getAntialias() const { return antialias_; }
    // Moves the text in from the left and right by x and from the top and bottom by y.
    void setTextInset(const CPoint& inset);
    const CPoint& getTextInset() const { return textInset_; }
    void setStyle(int32 style);
    int32 getStyle() const { return style_; }
    // The label keeps a reference; null removes the bitmap.
    void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return background_.get(); }

    void draw(CDrawContext* context) override;
    // Paints `newBack` instead of the label's own background when it is given.
    virtual void drawBack(CDrawContext* context, CBitmap* newBack = nullptr);
    virtual void drawPlatformText(CDrawContext* context, const char* text);

private:
    template <class T> void change(T& field, const T& to)
    {
        if (field == to)
            return;
        field = to;
        setDirty(true);
    }

    std::string text_;
    ObjectRef<CFontDesc> font_;
    ObjectRef<CBitmap> background_;
    CColor fontColor_ = kWhiteCColor;
    CColor backColor_ = kBlackCColor;
    CColor frameColor_ = kBlackCColor;
    CColor shadowColor_ = kBlackCColor;
    CHoriTxtAlign horiAlign_ = kCenterText;
    bool antialias_ = true;
    CPoint textInset_;
    int32 style_;
};
