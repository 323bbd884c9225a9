#pragma once
// A question over the whole window: a message on a dark veil with "OK" and "Cancel". The first
// answer counts: the other button stops taking the mouse. The answer, kOK or kCancel, goes back to
// whoever asked by reporting the opener (the control whose change raised the question) to the
// listener given at construction, for OK and Cancel alike; the asker reads getAnswer() there and
// hands the overlay to the editor, which frees it once isReadyToClose().
//
// The question lives no longer than its opener: when the opener leaves the window (its page
// closed) before the user answers, the question leaves it too, answers no one and lets go of it.
// A question about a device (and input) holds it from when it is asked; whoever asked takes the
// question away once that is no longer what the window edits.
//
// The veil takes every click and wheel turn, so nothing under it reacts while the question is open.

#include "device/model/SharedState.h"
#include "kit/IControlListener.h"
#include "kit/IViewListener.h"
#include "kit/ObjectRef.h"
#include "widgets/KMContainer.h"

#include <optional>
#include <string>

class KMRoundPanel;
class KMTextButton;
class KMTextLabel;

class KMConfirmation : public KMContainer, public IControlListener, public IViewListener
{
public:
    static constexpr int kOK = 0;
    static constexpr int kCancel = 1;

    // `asker` gets the opener back with the answer; null: the answer is only recorded.
    KMConfirmation(const CRect& rect, IControlListener* asker, KMTipMan* tipManager, float scale);
    ~KMConfirmation() override;

    void setOpener(CControl* control);
    // Null once the opener has left the window.
    CControl* getOpener() const { return opener.get(); }
    // The question.
    void setLabel(const char* text);
    const std::string& getLabel() const { return label; }
    // What the answer acts on; none for a question about no device.
    void setAbout(const AskedAbout& asked) { about = asked; }
    const std::optional<AskedAbout>& getAbout() const { return about; }
    // What it asks about is still what the window edits.
    bool isAboutCurrent() const { return !about || qxuf.isCurrent(*about); }

    // kCancel until the user has answered.
    int getAnswer() const { return answer; }
    bool isAnswered() const { return answered; }
    // What the buttons do: records the first answer, takes the mouse from the other button and
    // reports the opener to the asker. Later answers are ignored.
    void answerWith(int choice);
    // Neither button is still showing its press flash.
    bool isReadyToClose() const;

    KMTextButton* getOKButton() const { return okButton; }
    KMTextButton* getCancelButton() const { return cancelButton; }

    void addChildren() override;
    void zeroPointers() override;
    void valueChanged(CControl* control) override;
    void viewRemoved(CView* view) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

private:
    KMTextButton* addButton(const CRect& rect, long buttonTag, const char* caption, CColor colour);

    ObjectRef<CControl> opener;
    std::optional<AskedAbout> about;
    std::string label = "No Message";
    KMTextLabel* message = nullptr;
    KMTextButton* okButton = nullptr;
    KMTextButton* cancelButton = nullptr;
    KMRoundPanel* band = nullptr;
    int answer = kCancel;
    bool answered = false;
};
