#pragma once
// Text labels on the kit's label: KMTextLabel, and KMNotification, which fades its message out.
//
// KMTextLabel scales its Arial font with the window and takes new text from any code on the main
// thread through a pending text that reaches the kit label at the next draw: texts set while the
// label is hidden appear when it is shown, and several setText()/addText() calls before a draw
// combine. An empty text set this way clears the label. Disabled, the text is drawn at half its
// alpha; dimmed, 0.3 less. The label embeds a KMMeterTimer (20 ms, then 120 ms steps of 0.2) for
// subclasses that fade.
//
// KMNotification shows a message on a pale panel: setText(message, true) and then
// setMeter(1.0, false) keep it for 2000 ms, then the panel fades over about 18 ticks of 20 ms and
// panel and text go once the level is 0.1 or less. A notification that cannot be seen starts
// nothing. It never takes the mouse.

#include "kit/CTextLabel.h"
#include "kit/ObjectRef.h"
#include "widgets/KMExt.h"
#include "widgets/KMMeterTimer.h"

class KMTextLabel : public CTextLabel, public KMMeterTimer, public KMExt
{
public:
    KMTextLabel(const CRect& rect, const char* text, float fontSize, float scale, bool drawBackground,
                CColor fontColor);
    KMTextLabel(const KMTextLabel& other);
    KMTextLabel& operator=(const KMTextLabel&) = delete;
    ~KMTextLabel() override;

    // Replaces the pending text with at most 1022 characters (null: nothing changes); the label
    // shows it from its next draw, at once with `redraw`.
    void setText(const char* text, bool redraw);
    // The kit's setText goes the same way, with a redraw.
    void setText(const char* text) override { setText(text, true); }
    // Appends to the pending text, which keeps at most 1022 characters.
    void addText(const char* text);
    void addText(int n);
    void setDrawBackground(bool draw);

    // The colour of the text before dimming.
    void setFontColor(const CColor& color) override;

    CView* newCopy() const override { return new KMTextLabel(*this); }
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    void draw(CDrawContext* context) override;
    bool checkUpdate(const CRect&) const override { return true; }
    bool attached(CView* parent) override;

    // KMExt
    void setupFont() override;
    void drawView(CDrawContext* context, CRect rect) override;

protected:
    static constexpr std::size_t kPendingSize = 1024;
    // 1022 characters and the terminator.
    static constexpr int kPendingLimit = static_cast<int>(kPendingSize) - 1;

    // Hands the pending text to the kit label.
    void applyPendingText();
    // The kit label's colour: the text colour dimmed as the label's state says.
    void applyFontColor();

    ObjectRef<CFontDesc> font;
    float fontSize;
    bool drawBackground;
    CColor fontColor;
    char pendingText[kPendingSize] = {};
    bool textPending = false;
};

class KMNotification : public KMTextLabel
{
public:
    KMNotification(const CRect& rect, const char* text, int fontSize, float scale, bool drawBackground,
                   CColor fontColor);

    CView* newCopy() const override { return new KMNotification(*this); }
    void draw(CDrawContext* context) override;

private:
    static constexpr CColor kPanelColor{221, 218, 211, 255};
    static constexpr double kVisibleLevel = 0.1;
};
