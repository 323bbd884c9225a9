#pragma once
// The window's help bubble: a small strip of up to three buttons that a right-clicked control
// hands itself to. The manual button opens the online manual at the control's page, the video
// button the control's help video, the learn button writes the control's tag to the learn target.
//
// One per window, made hidden by the editor, added to the frame and set as the frame's help view,
// so every widget attached later finds it. setSender() shows it; the first draw after that only
// places it (centred on the click, its bottom at the click, clamped to the window; a quarter of its
// width further right when the control has no video); later draws fade it. It stays fully visible
// for 1.5 s, then loses 0.2 of its alpha every 120 ms and hides, forgetting the control; it hides
// at once when the control leaves the window (the frame tells its help view). The
// pointer over the strip holds it at full alpha; leaving it starts the fade again. A click
// anywhere on it hides it; the same control handing itself over again hides it too.
//
// Only the drawn part (one third of the view per button present) takes the mouse. Buttons sit
// left to right in the order manual, video, learn, each in the next free third. Addresses go to
// the desktop opener as one argument each. Main thread only.

#include "widgets/KMMeterTimer.h"
#include "widgets/KM_Help_View.h"

#include <string>

class SVGPathView;

class QXHelpStrip : public KM_Help_View, public KMMeterTimer
{
public:
    // The video site's address; a video link is this followed by the control's video id.
    static constexpr const char* kVideoSite = "https://quexo.example/video/";
    enum Button { kNoButton = -1, kManualButton = 0, kVideoButton = 1, kLearnButton = 2 };

    // `rect` gives the size (60 × 25 times the UI scale); the place comes from each setSender().
    QXHelpStrip(const CRect& rect, float scale, SVGPathView* drawings);
    QXHelpStrip(const QXHelpStrip&) = delete;
    QXHelpStrip& operator=(const QXHelpStrip&) = delete;

    void setSender(KMExt* newSender, CPoint where) override;
    KMExt* getSender() const { return sender; }

    // The address the page number of a control is appended to.
    void setManualLink(const char* address) { manualLink = address ? address : ""; }
    const std::string& getManualLink() const { return manualLink; }
    // Where the learn button writes the control's tag (-1 there means "waiting"); none by default.
    void setLearnTarget(int* target) { learnTarget = target; }
    // The button the last click hit.
    int getButtonHit() const { return buttonHit; }

    // The button cells, in the parent's coordinates, for the current sender; empty when absent.
    CRect getManualRect() const;
    CRect getVideoRect() const;
    CRect getLearnRect() const;

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void drawView(CDrawContext* context, CRect rect) override;

private:
    bool hasManual() const;
    bool hasLearn() const;
    int countButtons() const;
    // The n-th third of the view from the left.
    CRect cell(int slot) const;
    // The left third per button, inset by the effective scale: what is drawn and hit.
    CRect stripRect() const;
    void place();
    void fade();
    void hide();
    void openManual();
    void openVideo();
    void learn();

    int buttonHit = kNoButton;
    KMExt* sender = nullptr;
    SVGPathView* artwork;
    CPoint clickPoint;
    bool hasVideo = false;
    bool placementPending = false;
    std::string manualLink;
    int* learnTarget = nullptr;
};
