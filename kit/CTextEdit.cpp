/*
 * Implements the in-place field on top of the label. Opening copies the label's text into a
 * TextEditBuffer, keys and the mouse edit that buffer, and Return copies it back into the label
 * through commitField(). drawField() records caretStops_, the screen x of each caret position, and
 * the mouse handlers read it, so a click places nothing until the open field has been drawn.
 * fieldOpen_ is cleared before any listener runs, and each listener loop walks a copy of
 * listeners_, so callbacks may close the field or change the listeners.
 */
#include "kit/CTextEdit.h"

#include "kit/CFrame.h"
#include "kit/ObjectRef.h"

#include <algorithm>
#include <cmath>

namespace {

// True only with Ctrl or Command held and the letter in either case: letter - 'a' + 'A' is the
// capital, so 'v' also matches 'V'.
bool isShortcut(const VstKeyCode& key, char letter)
{
    const bool command = (key.modifier & (MODIFIER_CONTROL | MODIFIER_COMMAND)) != 0;
    return command && (key.character == letter || key.character == letter - 'a' + 'A');
}

// Cuts at the first CR or LF; with neither, find_first_of gives npos and substr keeps the whole
// text, so "ab\ncd" gives "ab".
std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, int32 tag, const char* text,
                     CBitmap* background, int32 style)
    : CTextLabel(size, text, background, style)
{
    setListener(listener);
    setTag(tag);
}

CTextEdit::CTextEdit(const CTextEdit& other)
    : CTextLabel(other),
      selectionColor_(other.selectionColor_),
      placeholder_(other.placeholder_),
      returnPressed_(other.returnPressed_)
{}

CTextEdit::~CTextEdit() = default;

void CTextEdit::registerTextEditListener(ITextEditListener* listener)
{
    // Null and already registered listeners are ignored, so each listener is called at most once
    // per event.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void CTextEdit::unregisterTextEditListener(ITextEditListener* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void CTextEdit::takeFocus()
{
    CFrame* frame = getFrame();
    if (!frame || fieldOpen_)
        return;
    if (frame->getFocusView() != this) {
        // The frame calls takeFocus() again once the edit holds the focus.
        frame->setFocusView(this);
        return;
    }
    openField();
}

void CTextEdit::looseFocus()
{
    closeField(true);
}

bool CTextEdit::openField()
{
    if (fieldOpen_ || !getFrame())
        return false;
    // Holds a reference to the edit until return, so a listener that releases it cannot destroy it
    // while the loop runs.
    const ObjectRef<CView> self(this);
    buffer_.setText(getText());
    buffer_.selectAll();
    scroll_ = 0;
    fieldOpen_ = true;
    invalid();
    // Walks a copy so a callback may register or unregister listeners; the find skips any listener
    // an earlier one removed.
    for (ITextEditListener* listener : std::vector<ITextEditListener*>(listeners_)) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->onTextEditPlatformControlTookFocus(this);
    }
    return true;
}

void CTextEdit::closeField(bool notifyListeners)
{
    if (!fieldOpen_)
        return;
    const ObjectRef<CView> self(this);
    // Cleared first: clearing the frame's focus below, or a listener, may call closeField() again,
    // which then returns at once.
    fieldOpen_ = false;
    // Emptied so that after a reopen the mouse handlers wait for drawField() to measure the new
    // text rather than use the old layout.
    caretStops_.clear();
    invalid();
    // Keys no longer have a field to go to.
    if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
        frame->setFocusView(nullptr);
    if (!notifyListeners)
        return;
    for (ITextEditListener* listener : std::vector<ITextEditListener*>(listeners_)) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->onTextEditPlatformControlLostFocus(this);
    }
}

std::string CTextEdit::getFieldText() const
{
    return fieldOpen_ ? buffer_.text() : std::string(getText());
}

void CTextEdit::setFieldText(const char* text)
{
    if (!fieldOpen_)
        return;
    buffer_.setText(text ? text : "");
    invalid();
}

int32 CTextEdit::getFieldCursor() const
{
    return fieldOpen_ ? static_cast<int32>(buffer_.caret()) : -1;
}

void CTextEdit::setFieldCursor(int32 position)
{
    if (!fieldOpen_)
        return;
    buffer_.setCaret(position < 0 ? buffer_.length() : static_cast<std::size_t>(position));
    invalid();
}

int32 CTextEdit::getFieldSelectionStart() const
{
    return fieldOpen_ ? static_cast<int32>(buffer_.selectionStart()) : -1;
}

int32 CTextEdit::getFieldSelectionEnd() const
{
    return fieldOpen_ ? static_cast<int32>(buffer_.selectionEnd()) : -1;
}

void CTextEdit::setSelectionColor(const CColor& color)
{
    if (color == selectionColor_)
        return;
    selectionColor_ = color;
    setDirty(true);
}

void CTextEdit::setPlaceholderString(const char* text)
{
    const std::string placeholder = text ? text : "";
    if (placeholder == placeholder_)
        return;
    placeholder_ = placeholder;
    setDirty(true);
}

int32 CTextEdit::onKeyDown(VstKeyCode& key)
{
    if (!fieldOpen_)
        return -1;
    // Return and Escape run listener and control callbacks that may release the edit; the
    // reference keeps it alive until return.
    const ObjectRef<CView> self(this);
    if (key.virt == VKEY_RETURN || key.virt == VKEY_ENTER) {
        // Set before committing, so the listeners called during the commit can read
        // wasReturnPressed().
        returnPressed_ = true;
        commitField();
        return 1;
    }
    if (key.virt == VKEY_ESCAPE) {
        returnPressed_ = false;
        closeField(true);
        return 1;
    }
    bool changed = false;
    if (!editField(key, changed))
        return -1;
    invalid();
    if (changed)
        notifyTextChanged();
    return 1;
}

bool CTextEdit::editField(const VstKeyCode& key, bool& changed)
{
    const bool extend = (key.modifier & MODIFIER_SHIFT) != 0;
    switch (key.virt) {
    case VKEY_BACK:
        changed = buffer_.backspace();
        return true;
    case VKEY_DELETE:
        changed = buffer_.deleteForward();
        return true;
    case VKEY_LEFT:
        buffer_.moveLeft(extend);
        return true;
    case VKEY_RIGHT:
        buffer_.moveRight(extend);
        return true;
    case VKEY_HOME:
        buffer_.moveHome(extend);
        return true;
    case VKEY_END:
        buffer_.moveEnd(extend);
        return true;
    default:
        break;
    }
    if (isShortcut(key, 'a')) {
        buffer_.selectAll();
        return true;
    }
    if (isShortcut(key, 'c')) {
        copySelection();
        return true;
    }
    if (isShortcut(key, 'v')) {
        const std::string before = buffer_.text();
        paste();
        // Compares the whole text, since paste() does not say whether the buffer changed.
        changed = buffer_.text() != before;
        return true;
    }
    // Keys with no character, and every other Ctrl or Command combination, go back unhandled.
    if (key.character <= 0 || (key.modifier & (MODIFIER_CONTROL | MODIFIER_COMMAND)))
        return false;
    changed = buffer_.insert(static_cast<char32_t>(key.character));
    return true;
}

void CTextEdit::paste()
{
    if (CFrame* frame = getFrame())
        buffer_.insert(firstLine(frame->getClipboardText()));
}

void CTextEdit::copySelection()
{
    CFrame* frame = getFrame();
    if (!frame || !buffer_.hasSelection())
        return;
    const std::string text = buffer_.text();
    // Selection bounds are caret positions in characters; byteOffset() turns them into byte
    // offsets for substr.
    const std::size_t from = buffer_.byteOffset(buffer_.selectionStart());
    frame->setClipboardText(text.substr(from, buffer_.byteOffset(buffer_.selectionEnd()) - from));
}

void CTextEdit::commitField()
{
    // Taken before closing: a lost-focus listener that reopens the field resets the buffer to the
    // label's text.
    const std::string typed = buffer_.text();
    closeField(true);
    // Unchanged text commits nothing, so the control's listener hears only real edits.
    if (typed == getText())
        return;
    beginEdit();
    setText(typed.c_str());
    valueChanged();
    endEdit();
}

void CTextEdit::notifyTextChanged()
{
    for (ITextEditListener* listener : std::vector<ITextEditListener*>(listeners_)) {
        // A listener may close the field (a filter ending the edit); the rest then has nothing to see.
        if (!fieldOpen_)
            return;
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->onTextEditPlatformControlTextChanged(this);
    }
}

CMouseEventResult CTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Needs stops from a drawn open field; the click is still reported handled when it does
    // nothing.
    if (fieldOpen_ && (buttons & kLButton) && !caretStops_.empty()) {
        buffer_.placeCaret(positionAt(where.x), (buttons & kShift) != 0);
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CTextEdit::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!fieldOpen_ || !(buttons & kLButton) || caretStops_.empty())
        return kMouseEventNotHandled;
    buffer_.placeCaret(positionAt(where.x), true);
    invalid();
    return kMouseEventHandled;
}

void CTextEdit::drawPlaceholder(CDrawContext* context, const CRect& area, CHoriTxtAlign align)
{
    if (placeholder_.empty())
        return;
    CColor dimmed = getFontColor();
    dimmed.alpha = static_cast<uint8>(dimmed.alpha / 2);
    context->saveGlobalState();
    context->setFont(getFont());
    context->setFontColor(dimmed);
    context->drawString(placeholder_.c_str(), area, align, getAntialias());
    context->restoreGlobalState();
}

std::size_t CTextEdit::positionAt(CCoord x) const
{
    // Picks the nearest stop; the strict < keeps the earlier stop on a tie, so with stops 10, 20
    // and 30, x = 15 gives 0 and x = 26 gives 2. The min keeps stops drawn for an older, longer
    // text inside the buffer.
    std::size_t best = 0;
    for (std::size_t i = 1; i < caretStops_.size(); ++i) {
        if (std::abs(caretStops_[i] - x) < std::abs(caretStops_[best] - x))
            best = i;
    }
    return std::min(best, buffer_.length());
}

bool CTextEdit::removed(CView* parent)
{
    // Closes without telling the listeners, since the field goes away with the view.
    closeField(false);
    return CTextLabel::removed(parent);
}

void CTextEdit::draw(CDrawContext* context)
{
    if (!fieldOpen_) {
        CTextLabel::draw(context);
        if (!*getText() && !(getStyle() & (kNoDrawStyle | kNoTextStyle)))
            drawPlaceholder(context, CRect(getViewSize()).inset(getTextInset().x, getTextInset().y),
                            getHoriAlign());
        return;
    }
    drawBack(context);
    drawField(context);
    setDirty(false);
}

CRect CTextEdit::getFieldRect() const
{
    return CRect(getViewSize()).inset(getTextInset().x, getTextInset().y);
}

void CTextEdit::drawField(CDrawContext* context)
{
    const CRect area = getFieldRect();
    // The width check also keeps room at least 1, which the scroll clamps below need so that their
    // lower bound never passes the upper.
    if (area.isEmpty() || area.getWidth() < 1)
        return;
    context->saveGlobalState();
    CRect clip;
    context->getClipRect(clip);
    // Intersects the current clip with the field, so the text stays inside both.
    clip.bound(area);
    context->setClipRect(clip);
    context->setFont(getFont());

    const std::string text = buffer_.text();
    const auto widthUpTo = [&](std::size_t position) {
        return context->getStringWidth(text.substr(0, buffer_.byteOffset(position)).c_str());
    };
    const CCoord textWidth = context->getStringWidth(text.c_str());
    const CCoord caretX = widthUpTo(buffer_.caret());
    const CCoord room = area.getWidth();
    CCoord x = area.left;
    if (textWidth < room) {
        // Text that fits does not scroll and follows the label's alignment: room 100, text 60,
        // centred gives x = left + 20.
        scroll_ = 0;
        if (getHoriAlign() == kCenterText)
            x += (room - textWidth) / 2;
        else if (getHoriAlign() == kRightText)
            x += room - textWidth;
    } else {
        // Scroll just enough to keep the caret (and its one pixel) inside the field.
        scroll_ = std::clamp(scroll_, caretX - room + 1, caretX);
        // Room 100, text 300, caret at 250, scroll 0: the first clamp gives 151, the second keeps
        // it within 0..201, and the caret lands at left + 99, the field's last pixel.
        scroll_ = std::clamp(scroll_, CCoord(0), textWidth - room + 1);
        x -= scroll_;
    }

    caretStops_.clear();
    // One stop per caret position, length + 1 in all, including the one after the last character.
    for (std::size_t i = 0; i <= buffer_.length(); ++i)
        caretStops_.push_back(x + widthUpTo(i));

    const CCoord fontSize = getFont() ? getFont()->getSize() : 12;
    const CCoord middle = area.top + area.getHeight() / 2;
    // Selection and caret span 1.2 font sizes around the middle: an area from 0 to 20 with size 12
    // gives 3 to 17.
    const CCoord top = std::round(middle - fontSize * 0.6);
    const CCoord bottom = std::round(middle + fontSize * 0.6);
    if (buffer_.length() == 0)
        drawPlaceholder(context, area, getHoriAlign());
    if (buffer_.hasSelection()) {
        context->setFillColor(selectionColor_);
        context->drawRect(CRect(x + widthUpTo(buffer_.selectionStart()), top,
                                x + widthUpTo(buffer_.selectionEnd()), bottom),
                          kDrawFilled);
    }
    context->setFontColor(getFontColor());
    // Left-aligned in a box one font size wider than the text, so it starts at x, the origin the
    // caret stops were measured from; the clip trims it to the field.
    context->drawString(text.c_str(), CRect(x, area.top, x + textWidth + fontSize, area.bottom), kLeftText,
                        getAntialias());
    if (!buffer_.hasSelection()) {
        // A one-pixel caret at a whole coordinate; with a selection the highlight stands in for
        // it.
        const CCoord caret = std::floor(x + caretX);
        context->setFillColor(getFontColor());
        context->drawRect(CRect(caret, top, caret + 1, bottom), kDrawFilled);
    }
    context->restoreGlobalState();
}
