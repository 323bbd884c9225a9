#pragma once
// The SysEx editor: a small panel over the input page where one of the current input's messages
// is typed in hexadecimal and saved.
//
// Its controls sit around a centred band of 85 % x 15 % of the panel: the field on a black round
// panel in the band's left 70 %, "save" and "cancel" in its right 28 %, the hint above the band
// and, below it, the bytes-remaining line, which an error line replaces.
//
// The field takes the keyboard focus when the editor is built, when a message is loaded and on a
// click. Typing sets `changed`, hides the error line and counts the bytes left. "save" (or Return in the
// field) reads the field (QX_SysEx_Ext::readFieldText); a fault shows its error line and passes
// nothing on, so the user can correct the text; a good message passes the field (tag 'sxe') to
// the listener, which reads getMessage() and sends it. "cancel" (tag 'sysc') goes straight to
// the listener. A paste beyond 11 bytes is cut in the field and said so in the error line.

#include "device/model/SharedState.h"
#include "kit/IControlListener.h"
#include "kit/ITextEditListener.h"
#include "panels/sysex/QX_SysEx_Ext.h"
#include "widgets/KMContainer.h"

#include <cstddef>
#include <string>

class KMBeautyButton;
class KMRoundPanel;
class KMTextLabel;
class KM_Help_View;
class QX_SysEx_TextEdit;

class QX_SysEx_Editor : public KMContainer,
                        public IControlListener,
                        public QX_SysEx_Ext,
                        public ITextEditListener
{
public:
    // The most bytes the saved message can hold.
    static constexpr std::size_t kCapacity = kMaxBytes;

    // `listener` is the editor window.
    QX_SysEx_Editor(const CRect& rect, float scale, IControlListener* listener, KMTipMan* tipManager,
                    KM_Help_View* helpView);
    ~QX_SysEx_Editor() override;

    void addChildren() override;
    void zeroPointers() override;
    void valueChanged(CControl* control) override;
    void onTextEditPlatformControlTextChanged(CTextEdit* edit) override;

    // Loads a message for editing; no typing is pending afterwards.
    void setSysEx(const unsigned char* data, std::size_t length);
    // Asked while typing is unsaved and another message was clicked.
    void showSaveWarning();
    // "Error: " + message, or "Error at position N: " + message with the two characters from
    // position N of the text without spaces underlined; position -1 marks nothing.
    void setError(const char* message, int position);
    // An error line as getErrorText() and getErrorPosition() read it, shown again.
    void showErrorLine(const std::string& text, int position);
    // "N of 11 bytes remaining" for a spaced text of that length.
    void updateBytesRemaining(int textLength);
    // Reads the field and passes a good message on (see above).
    void save();

    const unsigned char* getMessage() const { return sysExData; }
    std::size_t getMessageLength() const { return static_cast<std::size_t>(sysExLength); }
    QX_SysEx_TextEdit* getField() const { return field; }
    KMTextLabel* getErrorLine() const { return errorLine; }
    KMTextLabel* getBytesLine() const { return bytesLine; }
    // The lines as they read from the next draw; the error text is empty while the line is hidden.
    const std::string& getErrorText() const { return errorText; }
    // The position the error line marks in the text without spaces, or -1.
    int getErrorPosition() const { return errorPosition; }
    const std::string& getBytesText() const { return bytesText; }

    // The input whose message it edits, the one the window edited when the editor was built.
    const EditedInput& getInput() const { return input; }

    int slot = 0;          // the message 0-2 being edited
    bool changed = false;  // typed since the message was loaded

private:
    void showError(bool show);

    QX_SysEx_TextEdit* field = nullptr;
    KMRoundPanel* fieldPanel = nullptr;
    KMBeautyButton* saveButton = nullptr;
    KMBeautyButton* cancelButton = nullptr;
    KMTextLabel* hint = nullptr;
    KMTextLabel* bytesLine = nullptr;
    KMTextLabel* errorLine = nullptr;
    std::string errorText;
    int errorPosition = -1;
    std::string bytesText;
    const EditedInput input = qxuf.editedInput();
};
