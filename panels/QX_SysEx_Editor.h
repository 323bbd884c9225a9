#pragma once
// The SysEx editor overlay.
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class QX_SysEx_Editor : public QXContractView
{
public:
    QX_SysEx_Editor(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("QX_SysEx_Editor", size, owner, controlTag, uiScale)
    {}
    void setSysEx(const unsigned char* data, int length, int slot)
    {
        record("setSysEx", {double(length), double(slot)});
        (void)data;
    }
    void showSaveWarning() { record("showSaveWarning"); }
};
