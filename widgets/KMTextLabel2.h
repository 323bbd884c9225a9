#pragma once
// A light label view drawn with the label renderer (KMLabel::drawLabel): one line in an Arial
// font that follows the window's scale, optionally on a filled background under a gloss. The text
// is drawn at half its alpha while the view is not active. It never takes the mouse.

#include "kit/ObjectRef.h"
#include "widgets/KMLabel.h"
#include "widgets/KMView.h"

class KMTextLabel2 : public KMView, public KMLabel
{
public:
    // Keeps at most 255 characters of `text` (null: empty).
    KMTextLabel2(const CRect& rect, const char* text, int fontSize, float scale);
    KMTextLabel2(const KMTextLabel2& other);
    KMTextLabel2& operator=(const KMTextLabel2&) = delete;

    CView* newCopy() const override { return new KMTextLabel2(*this); }

    void setFontColor(const CColor& color);
    const char* getText() const { return text; }

    // KMExt
    void afterAttached() override { setupFont(); }
    void setupFont() override;
    float drawImage(CDrawContext* context) override;

    // 1 centres the text; other values put it at the left.
    int32 align = 0;
    bool fillBackground = false;
    bool glass = false;
    CColor backColor{255, 255, 255, 255};

protected:
    ObjectRef<CFontDesc> font;
    int32 fontSize;
    char text[256] = {};
    CColor fontColor{255, 255, 255, 255};
};
