#pragma once
// Receives what a control reports: a new value, and the start and end of an edit gesture.
//
// valueChanged() may destroy the sender only when the sender expects it (its owner says so);
// the kit itself never touches a control after calling its listener.

class CControl;

class IControlListener
{
public:
    virtual ~IControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
    virtual void controlBeginEdit(CControl*) {}
    virtual void controlEndEdit(CControl*) {}
};
