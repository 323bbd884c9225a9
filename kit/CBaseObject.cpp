/*
 * Gives back a reference, destroying the object at the last one; notify answers unknown by
 * default.
 */
#include "kit/CBaseObject.h"

void CBaseObject::forget()
{
    if (--refCount_ == 0)
        delete this;
}

CMessageResult CBaseObject::notify(CBaseObject*, IdStringPtr)
{
    return kMessageUnknown;
}
