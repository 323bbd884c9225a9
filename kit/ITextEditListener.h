#pragma once
// What a text edit tells the objects registered on it about its editing field.
//
// tookFocus: the field opened. lostFocus: it closed (not sent when it is closed silently).
// textChanged: a key or a paste changed the field's text; it comes after every such change.
// Listeners are told in the order they registered, and each sees the field as the ones before
// left it: a listener that rewrites the text (a filter) registers first, and the later ones see
// its result. Text set through the edit's own setters is not reported.

class CTextEdit;

class ITextEditListener
{
public:
    virtual ~ITextEditListener() = default;

    virtual void onTextEditPlatformControlTookFocus(CTextEdit*) {}
    virtual void onTextEditPlatformControlLostFocus(CTextEdit*) {}
    virtual void onTextEditPlatformControlTextChanged(CTextEdit*) {}
};
