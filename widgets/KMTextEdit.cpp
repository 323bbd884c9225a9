/*
 * Decoding through TextEditBuffer gives the filter and the 255-character bound whole characters,
 * never bytes. The ITextEditListener callbacks filter every change in the open field. looseFocus()
 * is the single path that ends an edit and tells the listener: Return, Escape, a click and a
 * rescale all lead to it. The wait timer feeds notify(), which sets the flags onMouseDown() reads
 * for click gating. Each step that may reach the listener keeps an ObjectRef to the edit, so the
 * view outlives the call.
 */
#include "widgets/KMTextEdit.h"

#include "kit/CFrame.h"
#include "kit/TextEditBuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kMaxCharacters = 255;

// Decodes UTF-8 into code points, so that counts and cuts work on characters.
std::u32string characters(const std::string& utf8)
{
    TextEditBuffer decoder;
    decoder.setText(utf8);
    return decoder.characters();
}

// Encodes one code point at a time, with a fresh buffer for each, and joins the pieces.
std::string utf8(const std::u32string& text)
{
    std::string out;
    for (const char32_t c : text) {
        TextEditBuffer encoder;
        encoder.insert(c);
        out += encoder.text();
    }
    return out;
}

// At most the first 255 characters.
std::string bounded(const std::string& text)
{
    // A text of 255 characters or fewer comes back as given; a longer one is cut, then encoded
    // again.
    const std::u32string chars = characters(text);
    return chars.size() > kMaxCharacters ? utf8(chars.substr(0, kMaxCharacters)) : text;
}

}  // namespace

KMTextEdit::KMTextEdit(const CRect& rect, IControlListener* listener, long controlTag, float scale,
                       float size)
    : CTextEdit(rect, listener, static_cast<int32>(controlTag), nullptr, nullptr, 0), KMExt(this, rect, scale)
{
    setFontName("Arial");
    fontSize = size;
    // The font size is multiplied by the scale read through this pointer.
    scaleSource = &effectiveScale;
    tag = static_cast<int32>(controlTag);
    // First among the edit's listeners, so that later ones see the filtered text.
    registerTextEditListener(this);
}

KMTextEdit::~KMTextEdit()
{
    // Unregistered here and the timer stopped, so that no callback reaches the edit once it is
    // destroyed.
    unregisterTextEditListener(this);
    if (waitTimer)
        waitTimer->stop();
}

// Does nothing, so text, changed and cursor stay as the built-in filters left them.
void KMTextEdit::extraAfterTextChanged(CTextEdit*, std::string&, bool&, int&)
{}

bool KMTextEdit::attached(CView* parent)
{
    CTextEdit::attached(parent);
    KMExt::attached(parent);
    setFont(KMFontExt::getFont());
    return true;
}

void KMTextEdit::afterResize()
{
    setupFont();
    if (!isFieldOpen())
        return;
    // The field opens again at the new size with the caret where the user left it, not at the end.
    const int32 caret = getFieldCursor();
    // looseFocus() here is the full ending, so a text that differs from the label's is committed
    // before the field reopens.
    looseFocus();
    takeFocus();
    setFieldCursor(caret);
}

void KMTextEdit::closeWithoutEntry()
{
    if (!isFieldOpen())
        return;
    // The label's own text closes as no change.
    setFieldText(getText());
    looseFocus();
}

void KMTextEdit::afterResizeKeepingTyping()
{
    // Read before closing: once the field is closed, typing() returns nothing.
    const std::optional<Typing> typed = typing();
    closeWithoutEntry();
    // Qualified call: the field is already closed here, so this only sets up the font.
    KMTextEdit::afterResize();
    if (typed)
        resumeTyping(*typed);
}

void KMTextEdit::draw(CDrawContext* context)
{
    // The request is carried out at draw time and cleared first, so each request abandons once.
    if (abandonRequested) {
        abandonRequested = false;
        abandon();
        setValue(storedValue);
    }
    KMExt::draw(context);
}

float KMTextEdit::drawImage(CDrawContext* context)
{
    // The open field draws itself. The label path refreshes the font first, so a rescale shows at
    // once.
    if (isFieldOpen()) {
        CTextEdit::draw(context);
        return 0;
    }
    setupFont();
    setFont(KMFontExt::getFont());
    CTextLabel::draw(context);
    drawExtra(context);
    return 0;
}

void KMTextEdit::looseFocus()
{
    if (!isFieldOpen())
        return;
    const ObjectRef<CView> self(this);
    // The flag is cleared as it is read, so a Return counts for this ending only.
    const bool withReturn = std::exchange(endingWithReturn, false);
    const std::string typed = bounded(getFieldText());
    // No change and no Return: the field closes and the listener is not told.
    if (typed == getText() && !withReturn) {
        CTextEdit::looseFocus();
        return;
    }
    CTextEdit::looseFocus();
    beginEdit();
    setText(typed.c_str());
    afterFinishedEditing();
    if (!suppressNotify)
        valueChanged();
    endEdit();
}

std::optional<KMTextEdit::Typing> KMTextEdit::typing() const
{
    if (!isFieldOpen())
        return std::nullopt;
    return Typing{getTag(), getFieldText(), getFieldCursor()};
}

void KMTextEdit::newTakeFocus()
{
    takeFocus();
}

void KMTextEdit::resumeTyping(const Typing& typed)
{
    newTakeFocus();
    setFieldText(typed.text.c_str());
    setFieldCursor(typed.caret);
}

void KMTextEdit::abandon()
{
    if (!isFieldOpen())
        return;
    const ObjectRef<CView> self(this);
    const std::string typed = bounded(getFieldText());
    closeField(false);
    // storedValue is restored first, and then the typed text goes on top of it as the label.
    setValue(storedValue);
    setText(typed.c_str());
    afterFinishedEditing();
}

int32 KMTextEdit::onKeyDown(VstKeyCode& key)
{
    if (!isFieldOpen())
        return -1;
    // The kit would drop the text on Escape; here both keys commit.
    if (key.virt == VKEY_RETURN || key.virt == VKEY_ENTER || key.virt == VKEY_ESCAPE) {
        const ObjectRef<CView> self(this);
        setReturnPressed(key.virt != VKEY_ESCAPE);
        // Return acts on the text as it stands, also on one the owner gave back unchanged.
        endingWithReturn = wasReturnPressed();
        // Taking the focus away ends the edit through looseFocus().
        if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
            frame->setFocusView(nullptr);
        // If the focus change has already closed the field, this returns at once; otherwise it
        // ends the edit here.
        looseFocus();
        return 1;
    }
    return CTextEdit::onKeyDown(key);
}

CMouseEventResult KMTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (clickEndsEdit) {
        looseFocus();
        return kMouseEventHandled;
    }
    if (isFieldOpen())
        return CTextEdit::onMouseDown(where, buttons);
    if (!clickGating)
        return kMouseEventHandled;
    // First click: the wait starts and any open edit ends. Until the first tick, later clicks fall
    // through to the final looseFocus().
    if (!waitStarted) {
        startWaitToEditTimer();
        looseFocus();
        return kMouseEventHandled;
    }
    if (waitTicked && !waitOver)
        return kMouseEventNotHandled;
    looseFocus();
    return kMouseEventHandled;
}

void KMTextEdit::startWaitToEditTimer()
{
    // Created once and reused by later waits; each start resets all three flags.
    if (!waitTimer)
        waitTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kWaitPeriodMs));
    waitTimer->start();
    waitStarted = true;
    waitOver = false;
    waitTicked = false;
}

CMessageResult KMTextEdit::notify(CBaseObject* sender, IdStringPtr message)
{
    // Only ticks from this edit's own wait timer count; any other message is ignored.
    if (!waitTimer || sender != waitTimer.get() || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
        return kMessageNotified;
    // The first tick opens the window in which clicks are left to the views below. The second tick
    // closes it and ends the wait.
    if (!waitTicked) {
        waitTicked = true;
        return kMessageNotified;
    }
    waitStarted = false;
    waitOver = true;
    waitTimer->stop();
    return kMessageNotified;
}

void KMTextEdit::addValidChar(const char* chars, unsigned long count)
{
    if (chars)
        validChars.append(chars, count);
}

void KMTextEdit::setDrawUnderline(bool on, int start, int end)
{
    // Each field is compared and set on its own; a redraw is asked for only when a value changes.
    const auto change = [this](auto& field, auto to) {
        if (field == to)
            return;
        field = to;
        setDirty(true);
    };
    change(drawUnderline, on);
    change(underlineStart, start);
    change(underlineEnd, end);
}

void KMTextEdit::onTextEditPlatformControlTookFocus(CTextEdit*)
{
    // The flag tells how this edit ends, not how an earlier one did.
    setReturnPressed(false);
}

void KMTextEdit::onTextEditPlatformControlTextChanged(CTextEdit* edit)
{
    std::u32string text = characters(getFieldText());
    text.resize(std::min(text.size(), kMaxCharacters));
    bool changed = false;
    int cursor = -1;
    bool endNow = false;
    if (!text.empty() && !validChars.empty()) {
        // Checks every character, so a paste cannot bring in what typing could not.
        const std::size_t caret = static_cast<std::size_t>(std::max(getFieldCursor(), 0));
        std::u32string kept;
        std::size_t keptBeforeCaret = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char32_t c = text[i];
            // validChars holds bytes, so any character above 0x7F is dropped. Example: "a1b",
            // caret 2, valid "ab" keeps "ab" with one kept character before the caret, so the
            // cursor becomes 1.
            if (c > 0x7F || validChars.find(static_cast<char>(c)) == std::string::npos)
                continue;
            kept += c;
            if (i < caret)
                ++keptBeforeCaret;
        }
        if (kept.size() != text.size()) {
            text = kept;
            changed = true;
            cursor = static_cast<int>(keptBeforeCaret);
        }
    }
    // Reaching the limit counts, not just passing it. Example: maxLength 3 and "abc" gives
    // changed, and with endOnMaxLength the edit ends. A negative limit other than -1 clears the
    // text.
    if (maxLength != -1 && text.size() >= static_cast<std::size_t>(std::max(maxLength, 0))) {
        text.resize(static_cast<std::size_t>(std::max(maxLength, 0)));
        changed = true;
        endNow = endOnMaxLength;
    }
    std::string result = utf8(text);
    extraAfterTextChanged(edit, result, changed, cursor);
    // With nothing changed, the platform field is left alone and its caret stays where it is.
    if (!changed)
        return;
    setFieldText(bounded(result).c_str());
    if (endNow) {
        looseFocus();
        return;
    }
    // A cursor of -1 is passed on as is when only the length was cut.
    setFieldCursor(cursor);
}
