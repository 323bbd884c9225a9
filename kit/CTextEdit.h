#pragma once
// A text label that the user can edit in place, one line at a time.
//
// Closed, it shows its text as a label. takeFocus() opens the editing field over the view, or
// where getFieldRect() puts it (and makes the edit the frame's focus view, so that keys reach it):
// the field starts with the label's text, all selected. A click alone does not open it. While it is
// open the edit draws the field itself: the text with the label's font, colour and alignment, the
// selection behind it and the caret, scrolled so that the caret stays in view.
//
// Keys. The frame gives keys to the focus view's onKeyDown. A subclass sees them first by
// overriding it and passes on what it does not handle to CTextEdit::onKeyDown, which edits the
// field: characters replace the selection, Backspace and Delete erase, Left, Right, Home and End
// move the caret (with Shift they select), Ctrl+A selects all, Ctrl+C copies the selection and
// Ctrl+V pastes the first line of the clipboard. Return sets the return-pressed flag, puts the
// field's text into the label (telling the control's listener when it changed) and closes the
// field; Escape clears the flag and closes the field without taking its text. Every change to the
// text is reported to the registered ITextEditListeners.
//
// Placeholder. While the text shown (the label's, or the open field's) is empty, the placeholder
// string stands in its place, in the font colour at half its alpha.
//
// Mouse. A click alone does not open the field. In an open field a click places the caret
// (Shift+click selects up to it) and a drag selects.
//
// Closing. looseFocus() (the frame calls it when the focus moves, for instance on a click
// elsewhere) closes the field without taking its text: whoever wants a commit on focus loss
// overrides it. closeField(false) closes without telling the text-edit listeners.

#include "kit/CTextLabel.h"
#include "kit/ITextEditListener.h"
#include "kit/TextEditBuffer.h"

#include <string>
#include <vector>

class CTextEdit : public CTextLabel
{
public:
    CTextEdit(const CRect& size, IControlListener* listener, int32 tag, const char* text = nullptr,
              CBitmap* background = nullptr, int32 style = 0);
    // A copy has the label, its settings, the placeholder and the return-pressed flag; its field is closed
    // and no text-edit listener is registered on it.
    CTextEdit(const CTextEdit& other);
    CTextEdit& operator=(const CTextEdit&) = delete;
    ~CTextEdit() override;
    CView* newCopy() const override { return new CTextEdit(*this); }

    // Not owned; a listener must unregister before it goes.
    void registerTextEditListener(ITextEditListener* listener);
    void unregisterTextEditListener(ITextEditListener* listener);

    void takeFocus() override;
    void looseFocus() override;
    // Opens the field without touching the frame's focus; false when it is open already or the
    // edit is in no frame. Keys reach the field only while the edit is the frame's focus view: a
    // subclass whose takeFocus() opens nothing makes itself the focus view and then opens.
    bool openField();
    void closeField(bool notifyListeners = true);
    bool isFieldOpen() const { return fieldOpen_; }

    // The field's text (the label's while no field is open) and its caret, in characters.
    std::string getFieldText() const;
    // Replaces the field's text, caret at its end; nothing when no field is open. Not reported
    // to the text-edit listeners.
    void setFieldText(const char* text);
    // -1 while no field is open.
    int32 getFieldCursor() const;
    // Places the caret, clamped to the text; a negative position means the end.
    void setFieldCursor(int32 position);
    int32 getFieldSelectionStart() const;
    int32 getFieldSelectionEnd() const;

    bool wasReturnPressed() const { return returnPressed_; }
    void setReturnPressed(bool pressed) { returnPressed_ = pressed; }

    // Where the open field lies, in the parent's coordinates: by default the view less the text
    // inset. A subclass that draws more than the field says where in its view the field goes.
    virtual CRect getFieldRect() const;

    void setSelectionColor(const CColor& color);
    const CColor& getSelectionColor() const { return selectionColor_; }
    // A null string counts as "", which shows nothing.
    void setPlaceholderString(const char* text);
    const char* getPlaceholderString() const { return placeholder_.c_str(); }

    int32 onKeyDown(VstKeyCode& key) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    void draw(CDrawContext* context) override;
    bool removed(CView* parent) override;

protected:
    // The open field's text, selection and caret in getFieldRect(), over what is drawn there
    // already: draw() paints the background first, a subclass may paint its own.
    void drawField(CDrawContext* context);

private:
    bool editField(const VstKeyCode& key, bool& changed);
    void paste();
    void copySelection();
    void commitField();
    void notifyTextChanged();
    void drawPlaceholder(CDrawContext* context, const CRect& area, CHoriTxtAlign align);
    // The caret position whose place on screen lies nearest to x, from the last drawing.
    std::size_t positionAt(CCoord x) const;

    TextEditBuffer buffer_;
    std::vector<ITextEditListener*> listeners_;
    CColor selectionColor_ = CColor(51, 128, 230, 140);
    std::string placeholder_;
    CCoord scroll_ = 0;
    // Where each caret position was drawn, in the parent's coordinates.
    std::vector<CCoord> caretStops_;
    bool fieldOpen_ = false;
    bool returnPressed_ = false;
};
