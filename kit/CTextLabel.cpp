/*
 * Implements the label's setters and drawing. Most setters store through change(), which marks the
 * view dirty only when the value differs; setFont and setBackground make the same check
 * themselves. draw() paints the background and then the text, saving and restoring the context's
 * state around its colour and font changes.
 */
#include "kit/CTextLabel.h"

CTextLabel::CTextLabel(const CRect& size, const char* text, CBitmap* background, int32 style)
    : CControl(size), text_(text ? text : ""), font_(kNormalFont), background_(background), style_(style)
{
    // A label does not take the focus unless told to.
    setWantsFocus(false);
}

CView* CTextLabel::newCopy() const
{
    return new CTextLabel(*this);
}

void CTextLabel::setText(const char* text)
{
    change(text_, std::string(text ? text : ""));
}

void CTextLabel::setFont(CFontDesc* font)
{
    // A null or unchanged font changes nothing and causes no redraw.
    if (!font || font == font_.get())
        return;
    font_ = ObjectRef<CFontDesc>(font);
    setDirty(true);
}

void CTextLabel::setFontColor(const CColor& color)
{
    change(fontColor_, color);
}

void CTextLabel::setBackColor(const CColor& color)
{
    change(backColor_, color);
}

void CTextLabel::setFrameColor(const CColor& color)
{
    change(frameColor_, color);
}

void CTextLabel::setShadowColor(const CColor& color)
{
    change(shadowColor_, color);
}

void CTextLabel::setHoriAlign(CHoriTxtAlign align)
{
    change(horiAlign_, align);
}

void CTextLabel::setAntialias(bool antialias)
{
    change(antialias_, antialias);
}

void CTextLabel::setTextInset(const CPoint& inset)
{
    change(textInset_, inset);
}

void CTextLabel::setStyle(int32 style)
{
    change(style_, style);
}

void CTextLabel::setBackground(CBitmap* background)
{
    if (background == background_.get())
        return;
    // Null is stored as well, leaving drawBack() with the colours.
    background_ = ObjectRef<CBitmap>(background);
    setDirty(true);
}

void CTextLabel::draw(CDrawContext* context)
{
    drawBack(context);
    drawPlatformText(context, text_.c_str());
    setDirty(false);
}

void CTextLabel::drawBack(CDrawContext* context, CBitmap* newBack)
{
    if (!context || (style_ & kNoDrawStyle))
        return;
    const CRect& size = getViewSize();
    CBitmap* bitmap = newBack ? newBack : background_.get();
    // A bitmap replaces both the fill and the frame.
    if (bitmap) {
        bitmap->draw(context, size);
        return;
    }
    context->saveGlobalState();
    context->setDrawMode(kAliasing);
    context->setFillColor(backColor_);
    context->drawRect(size, kDrawFilled);
    if (!(style_ & kNoFrame)) {
        context->setLineWidth(1);
        context->setLineStyle(kLineSolid);
        context->setFrameColor(frameColor_);
        context->drawRect(size, kDrawStroked);
    }
    context->restoreGlobalState();
}

void CTextLabel::drawPlatformText(CDrawContext* context, const char* text)
{
    // Nothing is drawn for null or empty text, or when the style hides text.
    if (!context || !text || !*text || (style_ & (kNoDrawStyle | kNoTextStyle)))
        return;
    CRect area = getViewSize();
    area.inset(textInset_.x, textInset_.y);
    context->saveGlobalState();
    context->setFont(font_.get());
    if (style_ & kShadowText) {
        context->setFontColor(shadowColor_);
        // Drawn before the main text, which lands on top; the offset applies to a copy, so area
        // stays put for the second pass.
        context->drawString(text, CRect(area).offset(1, 1), horiAlign_, antialias_);
    }
    context->setFontColor(fontColor_);
    context->drawString(text, area, horiAlign_, antialias_);
    context->restoreGlobalState();
}
