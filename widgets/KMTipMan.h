#pragma once
// The one tooltip bubble of the editor window: a rounded box with a bold title and an optional
// second line, faded in and out near the widget under the pointer.
//
// The editor builds one manager at (0, 0, 1, 1), keeps it as the topmost view of the frame, hands
// it to every widget (whose KMTipExt asks for bubbles through display() and hide()) and calls
// update() at every idle pass. The bubble never takes the mouse. Disabling the manager
// (setEnabled(false)) switches tooltips off as a whole: requests are ignored and nothing is drawn.
//
// Fading runs on a 20 ms timer: in over 15 ticks along (n/15)^0.05, a hold of 21 ticks at full
// level (not while pinned, and restarted by every display()), out over 15 ticks along
// ((15-n)/15)^8.
//
// Layout. At a draw the bubble is measured from the text paths of its two lines: margin p (in
// unscaled pixels) and scale s give the width 2ps + the wider line and the height 1.5ps + two
// title font sizes (ps + one for a one-line bubble, whose text starts with a minus sign). It sits
// centred above the anchor (below it, or on it, when asked) and is kept inside the frame. When that is not
// the view's rectangle, the view is hidden, resized and shown again over the next three update()
// calls, and the bubble is drawn at its new place; a pinned value read-out keeps its place.

#include "kit/CFontDesc.h"
#include "kit/CVSTGUITimer.h"
#include "kit/ObjectRef.h"
#include "widgets/KMView.h"

class KMTipMan : public KMView
{
public:
    KMTipMan(const CRect& rect, float scale);
    ~KMTipMan() override;
    KMTipMan(const KMTipMan&) = delete;
    KMTipMan& operator=(const KMTipMan&) = delete;

    // Managers are not copied: null.
    CView* newCopy() const override { return nullptr; }

    // Asks for the bubble of `owner` (null for a tip no widget owns) with a title (not null) and a
    // second line (null keeps the last one). The rectangle and the number are not used. Ignored
    // while disabled and while a resize cycle runs.
    void display(const char* title, const char* text, CPoint anchor, bool below, CRect unused, int unusedSize,
                 CView* owner);
    // A bubble that no widget owns, centred on `centre` (a message about the widget there).
    void displayCentred(const char* title, const char* text, CPoint centre);
    // Fades the bubble out when it belongs to `owner`.
    void hide(CView* owner);
    // One idle step of a resize cycle, or the fade-out of a released pin. True once per cycle,
    // when the view is shown again: the caller redraws the whole frame.
    bool update();

    void startTimer();
    void stopTimer();
    void setFontSize(float size);

    // Held at full level while a value widget is pressed.
    void setPinned(bool pin) { pinned = pin; }
    bool isPinned() const { return pinned; }
    // Ends a pin: the next update() starts the fade-out.
    void releasePin();

    // Margin around the lines, in unscaled pixels.
    void setMargin(float value) { margin = value; }
    void setFillColor(const CColor& color) { fillColor = color; }

    float getAlpha() const { return alpha; }
    // 1 fading in, 0 shown, -1 fading out.
    int32 getFadeState() const { return fadeState; }
    const char* getTitle() const { return title; }
    const char* getText() const { return text; }
    CView* getTipOwner() const { return tipOwner; }
    bool isResizePending() const { return resizePending; }

    // Makes `transform` move the path's bounding box to the centre of `rect`, then by (dx, dy).
    static void centerPathTransform(CGraphicsTransform* transform, CGraphicsPath* path, CRect rect, float dx,
                                    float dy);

    void draw(CDrawContext* context) override;
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;

    // KMExt
    void afterAttached() override { setupFont(); }
    float drawImage(CDrawContext* context) override;
    void setupFont() override;
    void afterResize() override { setupFont(); }

private:
    enum VisibilityStep : int32 { kShowView = -1, kNoStep = 0, kHideView = 1, kApplySize = 2 };
    static constexpr int32 kFadeSteps = 15;
    static constexpr int32 kHoldTicks = 20;
    static constexpr uint32 kFadePeriodMs = 20;

    void fadeStep();
    bool takesRequest(const char* asked) const { return enabled && visibilityStep == kNoStep && asked; }
    bool oneLine() const { return text[0] == '-'; }
    // The bubble for the measured lines, kept inside the frame.
    CRect bubbleRect(const CRect& titleBox, const CRect& textBox) const;
    void drawBubble(CDrawContext* context, const CRect& bubble, CGraphicsPath* titlePath,
                    CGraphicsPath* textPath);

    int32 fadeStepCount = 0;
    int32 visibilityStep = kNoStep;
    bool resizeScheduled = false;
    bool below = false;
    bool centred = false;
    float alpha = 0;
    ObjectRef<CVSTGUITimer> fadeTimer;
    int32 holdCount = 0;
    int32 fadeState = -1;
    ObjectRef<CFontDesc> titleFont;
    ObjectRef<CFontDesc> textFont;
    char title[256] = {};
    char text[256] = {};
    CPoint anchor;
    CColor fillColor{231, 231, 225, 228};
    float margin = 2.0f;
    bool needsLayout = false;
    CView* tipOwner = nullptr;
    bool startRequested = false;
    CRect pendingRect;
    bool resizePending = false;
    bool pinned = false;
    bool released = false;
    float fontSize = 10.0f;
};
