/*
 * Builds and drives the SysEx editor panel. addChildren lays out the field, the buttons and the
 * lines, and fills the field from the spaced hexText. Typing, Return, "save" and "cancel" arrive
 * through the text-change callback or valueChanged. save parses the field with the inherited
 * readFieldText before the listener hears of it. errorText, errorPosition and bytesText mirror the
 * labels and are kept even while the labels are null, that is, before addChildren or after
 * zeroPointers.
 */
#include "panels/sysex/QX_SysEx_Editor.h"

#include "kit/ControlTag.h"
#include "panels/sysex/QX_SysEx_TextEdit.h"
#include "widgets/KMDrawTools.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMRoundPanel.h"
#include "widgets/KMTextLabel.h"

#include <cstdio>
#include <string>

namespace {

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kGrey{127, 127, 127, 255};
constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kYellow{255, 255, 0, 255};
constexpr float kSmallFont = 9;
constexpr float kErrorFont = 10;
constexpr double kBandWidth = 0.85;
constexpr double kBandHeight = 0.15;

// Puts a space before every even index after the first: "F00102" becomes "F0 01 02", and an odd
// last digit stays alone, as in "F0 1".
std::string spaced(const char* hex)
{
    std::string out;
    for (const char* c = hex; *c; ++c) {
        if (!out.empty() && (c - hex) % 2 == 0)
            out += ' ';
        out += *c;
    }
    return out;
}

}  // namespace

QX_SysEx_Editor::QX_SysEx_Editor(const CRect& rect, float scale, IControlListener* editor, KMTipMan* tips,
                                 KM_Help_View* help)
    : KMContainer(rect, scale, editor, tips)
{
    helpView = help;
    setBackgroundColor(alpha(KMDrawTools::cb(kGrey, kBlackCColor, 0.5), 0.97));
}

QX_SysEx_Editor::~QX_SysEx_Editor()
{
    // zeroPointers clears `field` after unregistering it, so the listener is never removed twice.
    if (field)
        field->unregisterTextEditListener(this);
}

void QX_SysEx_Editor::addChildren()
{
    const auto s = static_cast<float>(effectiveScale);
    const CRect local(0, 0, getWidth(), getHeight());
    const CRect band = getSmallerRect(local, kBandWidth, kBandHeight, kAnchorCentre);

    const CRect fieldArea = getSmallerRect(getSmallerRect(band, 0.7, 1.0, kAnchorLeft), 2, 2);
    fieldPanel = new KMRoundPanel(fieldArea, kBlackCColor, kBlackCColor, 1, 3, s);
    addView(fieldPanel);
    field = new QX_SysEx_TextEdit(getSmallerPx(fieldArea, 10 * s, 10 * s, kAnchorCentre), this, s);
    field->registerTextEditListener(this);
    addView(field);

    const CRect buttons = getSmallerRect(band, 0.28, 1.0, kAnchorRight);
    auto button = [&](const CRect& half, const char* buttonTag, const char* caption) {
        auto* b = new KMBeautyButton(getSmallerRect(half, 2, 2), this, makeTag(buttonTag), caption, s,
                                     tipManager, kSmallFont);
        b->setPushButton(true);
        b->setAlwaysMouseExit(true);
        addView(b);
        return b;
    };
    saveButton = button(getSmallerRect(buttons, 0.5, 1.0, kAnchorLeft), "save", "save");
    cancelButton = button(getSmallerRect(buttons, 0.5, 1.0, kAnchorRight), "sysc", "cancel");

    hint = new KMTextLabel(getSmallerRect(CRect(band).offset(0, -band.getHeight()), 4, 4),
                           "Enter hexadecimal values with or without a leading F0 and trailing F7",
                           kSmallFont, s, false, kWhite);
    addView(hint);
    // The bytes line and the error line share this rect; showError makes exactly one of them
    // visible.
    const CRect below = CRect(band).offset(0, band.getHeight());
    bytesLine = new KMTextLabel(below, "", kSmallFont, s, false, kWhite);
    addView(bytesLine);
    const CColor errorColour = KMDrawTools::cb(KMDrawTools::cb(kRed, kYellow, 0.6), kWhite, 0.5);
    errorLine = new KMTextLabel(below, "", kErrorFont, s, false, errorColour);
    errorLine->setCanSee(false);
    addView(errorLine);
    // hexText may already hold a message loaded by setSysEx before the children existed.
    const std::string text = spaced(hexText);
    field->setText(text.c_str());
    updateBytesRemaining(static_cast<int>(text.size()));
    field->takeFocus();
}

void QX_SysEx_Editor::zeroPointers()
{
    if (field)
        field->unregisterTextEditListener(this);
    field = nullptr;
    fieldPanel = nullptr;
    saveButton = nullptr;
    cancelButton = nullptr;
    hint = nullptr;
    bytesLine = nullptr;
    errorLine = nullptr;
}

// Framing is stripped only when the message is over 11 bytes: F0, 11 data bytes and F7 (13 bytes)
// load as the 11 data bytes. Without a field only the data changes, and the text follows in
// addChildren.
void QX_SysEx_Editor::setSysEx(const unsigned char* data, std::size_t length)
{
    changed = false;
    QX_SysEx_Ext::setSysEx(data, length, length > kMaxBytes);
    if (!field)
        return;
    const std::string text = spaced(hexText);
    field->setText(text.c_str());
    field->setFieldText(text.c_str());
    field->setDrawUnderline(false, 0, 0);
    showError(false);
    updateBytesRemaining(static_cast<int>(text.size()));
    field->takeFocus();
}

void QX_SysEx_Editor::showError(bool show)
{
    // Hiding also forgets the stored error, so getErrorText is empty while the line is hidden.
    if (!show) {
        errorText.clear();
        errorPosition = -1;
    }
    if (errorLine)
        errorLine->setCanSee(show);
    if (bytesLine)
        bytesLine->setCanSee(!show);
    if (!show && field)
        field->setDrawUnderline(false, 0, 0);
}

void QX_SysEx_Editor::showSaveWarning()
{
    showErrorLine("Save or cancel first.", -1);
}

void QX_SysEx_Editor::setError(const char* message, int position)
{
    char line[160];
    if (position < 0)
        std::snprintf(line, sizeof line, "Error: %s", message);
    else
        std::snprintf(line, sizeof line, "Error at position %d: %s", position, message);
    showErrorLine(line, position);
}

void QX_SysEx_Editor::showErrorLine(const std::string& text, int position)
{
    errorText = text;
    errorPosition = position;
    if (errorLine)
        errorLine->setText(errorText.c_str(), true);
    showError(true);
    if (field && position >= 0) {
        const std::string shown = field->getText();
        // The position counts characters without spaces. spacedPosition maps it into the shown
        // text, and the underline ends one past the mapped next character, covering both digits of
        // the pair.
        field->setDrawUnderline(true, QX_SysEx_TextEdit::spacedPosition(shown, position),
                                QX_SysEx_TextEdit::spacedPosition(shown, position + 1) + 1);
    }
}

void QX_SysEx_Editor::updateBytesRemaining(int textLength)
{
    char line[48];
    // Converts a spaced length into bytes: n bytes take 3n-1 characters. "F0 01" (5 characters)
    // counts (5+2)/3 = 2 and leaves 9; a half-typed "F0 0" (4) also counts 2; empty text leaves
    // 11.
    const int kept = static_cast<int>(kMaxBytes) - (textLength + 2) / 3;
    std::snprintf(line, sizeof line, "%d of %d bytes remaining", kept, static_cast<int>(kMaxBytes));
    bytesText = line;
    if (bytesLine)
        bytesLine->setText(line, true);
}

void QX_SysEx_Editor::onTextEditPlatformControlTextChanged(CTextEdit*)
{
    if (!field)
        return;
    // Any keystroke marks the message as typed until setSysEx loads one again; save does not clear
    // the flag.
    changed = true;
    const std::string text = field->getFieldText();
    updateBytesRemaining(static_cast<int>(text.size()));
    // A cut in the field shows the 11-byte limit in place of the count.
    if (field->wasCut)
        setError("At most 11 bytes", -1);
    else
        showError(false);
}

void QX_SysEx_Editor::save()
{
    if (!field)
        return;
    // On success readFieldText also stores the bytes and hexText. Empty text clears the message
    // and also counts as success.
    const Reading reading = readFieldText(field->getFieldText());
    if (!reading) {
        setError(reading.error, reading.position);
        return;
    }
    showError(false);
    // The field itself is passed on, so the listener can tell a save from the cancel button.
    if (listener)
        listener->valueChanged(field);
}

void QX_SysEx_Editor::valueChanged(CControl* control)
{
    if (!control)
        return;
    if (control == field) {
        // Leaving the field any other way keeps the text unsaved.
        const bool returnPressed = field->wasReturnPressed();
        // Cleared before saving, so a later report without Return is not taken as another save.
        field->setReturnPressed(false);
        if (returnPressed)
            save();
        return;
    }
    if (control->getTag() == makeTag("save")) {
        save();
        return;
    }
    // Cancel goes to the listener without checks; clicks with other tags are ignored.
    if (control->getTag() == makeTag("sysc") && listener)
        listener->valueChanged(control);
}
