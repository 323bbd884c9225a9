#pragma once
// A SysEx message of a set (tags 'sysx'-'sysz').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class QX_SysEx_View : public QXContractView
{
public:
    QX_SysEx_View(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("QX_SysEx_View", size, owner, controlTag, uiScale)
    {}
    void setSysEx(const unsigned char* data, int length)
    {
        record("setSysEx", {double(length)});
        (void)data;
    }
    float fontSize = 9;
};
