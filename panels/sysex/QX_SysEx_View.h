#pragma once
// The button of one of the current input's three SysEx messages (tags 'sysx', 'sysy', 'sysz'):
// its caption is the message's hex text, or "Click to edit" while the message is empty. It
// latches while its message is in the SysEx editor; the editor window sets it back to 0.

#include "panels/sysex/QX_SysEx_Ext.h"
#include "widgets/KMNewTextButton.h"

class QX_SysEx_View : public KMBeautyButton, public QX_SysEx_Ext
{
public:
    QX_SysEx_View(const CRect& rect, IControlListener* listener, long tag, float scale,
                  KMTipMan* tipManager = nullptr, float fontSize = 9);

    CView* newCopy() const override { return new QX_SysEx_View(*this); }

    // Length 0 (or no data) empties the message; 1 to 11 bytes are stored and shown, framed with
    // F0 and F7 below 10 bytes; more are refused and the button keeps its message.
    void setSysEx(const unsigned char* data, int length);
    const unsigned char* getData() const { return sysExData; }
    int getLength() const { return static_cast<int>(sysExLength); }

private:
    void showCaption();
};
