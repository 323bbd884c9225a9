#pragma once
// The reference-counted base of views, timers and drawing resources.
//
// An object starts with one reference, owned by its creator. remember() adds one for each further
// owner; forget() gives one back and destroys the object when none is left. Hold one reference per
// pointer field that owns the object. notify() delivers a message from another object, such as a
// timer's "timer fired" (CVSTGUITimer::kMsgTimer); receivers compare `sender` with their own
// senders and answer kMessageUnknown for anything else.

#include "kit/KitTypes.h"

enum CMessageResult : int32 {
    kMessageUnknown = 0,
    kMessageNotified = 1,
};

class CBaseObject
{
public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject&) : CBaseObject() {}
    CBaseObject& operator=(const CBaseObject&) { return *this; }
    virtual ~CBaseObject() = default;

    void remember() { ++refCount_; }
    void forget();
    int32 getNbReference() const { return refCount_; }

    virtual CMessageResult notify(CBaseObject* sender, IdStringPtr message);

private:
    int32 refCount_ = 1;
};
