#pragma once
// A confirmation overlay over the whole window. The user's answer, 0 for OK and 1 for Cancel, is
// reported by calling the listener again with the control that opened it.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

#include <string>

class KMConfirmation : public QXContractView
{
public:
    static constexpr int kOK = 0;
    static constexpr int kCancel = 1;

    KMConfirmation(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("KMConfirmation", size, owner, controlTag, uiScale)
    {}
    void setOpener(CControl* control) { opener = control; }
    CControl* getOpener() const { return opener; }
    void setLabel(const char* text) { label = text; }
    const std::string& getLabel() const { return label; }
    // Cancel until the user has answered.
    int getAnswer() const { return answer; }
    bool isAnswered() const { return answered; }
    void answerWith(int choice)
    {
        answer = choice;
        answered = true;
        if (getListener() && opener)
            getListener()->valueChanged(opener);
    }
    bool isReadyToClose() const { return readyToClose; }

    bool readyToClose = false;

private:
    CControl* opener = nullptr;
    std::string label;
    int answer = kCancel;
    bool answered = false;
};
