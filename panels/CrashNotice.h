#pragma once
// The notice after an interrupted firmware update.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class CrashNotice : public QXContractView
{
public:
    CrashNotice(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("CrashNotice", size, owner, controlTag, uiScale)
    {}
};
