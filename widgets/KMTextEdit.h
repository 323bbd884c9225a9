#pragma once
// The toolkit's single-line text field: the kit's text edit with window scaling, a scalable Arial
// font, a filter run at every keystroke and a commit when editing ends.
//
// Opening. Owners open the field with takeFocus(); a click alone does not (see onMouseDown for
// the optional click gating). While the field is open the edit draws it; closed, it shows its
// text as a label, with drawExtra() on top.
//
// Filter. Every change the user makes (typing, pasting, erasing) is filtered at once: characters
// outside `validChars` (when it is not empty) are removed wherever they are, the caret keeping
// its place among the characters that stay; then the text is cut to `maxLength` characters, and
// with `endOnMaxLength` a text that reached it is committed and the field closed; then
// extraAfterTextChanged() lets a subclass have its say. Texts keep at most 255 characters.
//
// Ending. Return and Enter, Escape, a focus change (a click elsewhere), reaching the maximum length
// and a rescale all end the edit through looseFocus(): a text that differs from the label's, and
// any text ended with Return or Enter, is set as the label's, afterFinishedEditing() runs and the
// listener is told (not with `suppressNotify`), inside beginEdit()/endEdit(). Escape commits a
// changed text too. The return-pressed flag tells how the last edit ended; opening clears it. abandon()
// closes without telling the listener and restores `storedValue`; a draw after `abandonRequested`
// was set does it. A rescale reopens the field at the new size.
//
// Every other key goes on to the kit's field. The wheel is left to the views below.

#include "kit/CTextEdit.h"
#include "kit/CVSTGUITimer.h"
#include "kit/ITextEditListener.h"
#include "kit/ObjectRef.h"
#include "widgets/KMExt.h"
#include "widgets/KMMixins.h"

#include <optional>
#include <string>

class KMTextEdit : public CTextEdit, public KMExt, public KMFontExt, public ITextEditListener
{
public:
    KMTextEdit(const CRect& rect, IControlListener* listener, long tag, float scale, float fontSize);
    ~KMTextEdit() override;
    KMTextEdit(const KMTextEdit&) = delete;
    KMTextEdit& operator=(const KMTextEdit&) = delete;

    // ---- Hooks for subclasses ----

    // After the built-in filters, at every change the user makes: may change `text` (at most 255
    // characters), set `changed` when it did, and place the caret with `cursor` (-1: the end).
    virtual void extraAfterTextChanged(CTextEdit*, std::string& text, bool& changed, int& cursor);
    // Drawn after the text while the field is closed.
    virtual void drawExtra(CDrawContext*) {}
    // After an edit ended with a commit or was abandoned, once the label has the new text.
    virtual void afterFinishedEditing() {}

    // Ends the edit without telling the listener (see above); nothing while no field is open.
    void abandon();

    // ---- Typing carried to another edit ----

    // An open field as the user left it: the edit's tag, the text typed and the caret.
    struct Typing
    {
        int32 tag = 0;
        std::string text;
        int32 caret = -1;
    };
    // Empty while no field is open.
    std::optional<Typing> typing() const;
    // Opens the field for typing as the user opens it, the edit becoming the frame's focus view.
    virtual void newTakeFocus();
    // Opens the field with `typed`'s text and caret: typing goes on where it was, nothing entered.
    void resumeTyping(const Typing& typed);
    // Closes the field with nothing entered and no one told of the text typed; a number shows the
    // value last set while it was open.
    void closeWithoutEntry();
    // Starts the 1000 ms wait of the click gating.
    void startWaitToEditTimer();
    // Allows `count` more characters.
    void addValidChar(const char* chars, unsigned long count);
    // Allows exactly these characters; null or empty allows all.
    void setValidChars(const char* chars) { validChars = chars ? chars : ""; }
    void setDrawUnderline(bool on, int start, int end);

    int32 maxLength = -1;
    bool endOnMaxLength = true;
    bool abandonRequested = false;
    float storedValue = 0;
    bool suppressNotify = false;
    // Clicks pass through the wait timer: one after its first tick and before its second is left
    // to the views below (see onMouseDown).
    bool clickGating = false;
    bool clickEndsEdit = false;

    // ---- Kit ----

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    void draw(CDrawContext* context) override;
    bool checkUpdate(const CRect&) const override { return true; }
    // clickEndsEdit: ends the edit. In an open field: places the caret. Otherwise handled and
    // nothing more, unless the gating leaves the click to others: the first click starts the wait
    // and ends any edit, a click between the wait's first and second tick is not handled.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&) override
    {
        return false;
    }
    int32 onKeyDown(VstKeyCode& key) override;
    // Commits a changed text, or any text while Return ends the edit, and closes the field; harmless
    // when none is open.
    void looseFocus() override;
    bool attached(CView* parent) override;

    // ---- ITextEditListener: the filter, and the return-pressed flag cleared on opening ----

    void onTextEditPlatformControlTookFocus(CTextEdit* edit) override;
    void onTextEditPlatformControlTextChanged(CTextEdit* edit) override;

    // ---- KMExt ----

    float drawImage(CDrawContext* context) override;
    void setupFont() override { KMFontExt::setupFont(); }
    void afterResize() override;

protected:
    // afterResize() for a number, whose typed text is no entry until Return: the field closes at
    // the old size as Escape closes it, telling no one, and opens at the new size as it was.
    void afterResizeKeepingTyping();

    bool waitStarted = false;
    bool waitOver = false;
    bool waitTicked = false;
    std::string validChars;
    bool drawUnderline = false;
    int32 underlineStart = 0;
    int32 underlineEnd = 0;

private:
    static constexpr uint32 kWaitPeriodMs = 1000;

    ObjectRef<CVSTGUITimer> waitTimer;
    bool endingWithReturn = false;
};
