#pragma once
// A confirmation overlay; 0 answers OK.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class KMConfirmation : public QXContractView
{
public:
    KMConfirmation(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("KMConfirmation", size, owner, controlTag, uiScale)
    {}
    int getAnswer() const { return -1; }
    bool isReadyToClose() const { return readyToClose; }

    bool readyToClose = false;
};
