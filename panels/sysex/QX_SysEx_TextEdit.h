#pragma once
// The SysEx editor's hexadecimal field (tag 'sxe'). It accepts hex digits only, and after every
// change brings the text into upper-case pairs separated by single spaces, keeping the caret
// among the same digits; it holds at most 11 pairs and cuts what a paste brings beyond them
// (`wasCut` tells the owner). Closed, it underlines in red every pair that is not two hex digits
// and every byte with bit 7 set other than a first F0 and a last F7. A left click on the closed
// field opens it with the caret after the text.

#include "panels/sysex/QX_SysEx_Ext.h"
#include "widgets/KMTextEdit.h"

#include <string>
#include <string_view>

class QX_SysEx_TextEdit : public KMTextEdit, public QX_SysEx_Ext
{
public:
    QX_SysEx_TextEdit(const CRect& rect, IControlListener* listener, float scale);

    // `text` as spaced upper-case pairs of its hex digits, at most 11; `caret` (a position in
    // `text`) moves to the same place among the digits; `cut` tells whether digits were dropped.
    static std::string formatPairs(std::string_view text, int& caret, bool& cut);
    // The index in the spaced `shown` text of character `position` of the text without spaces.
    static int spacedPosition(std::string_view shown, int position);

    void extraAfterTextChanged(CTextEdit* edit, std::string& text, bool& changed, int& cursor) override;
    void drawExtra(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    bool wasCut = false;
};
