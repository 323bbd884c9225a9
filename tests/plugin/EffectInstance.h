#pragma once
// An effect as a host makes one and as effClose leaves it: closed, then deleted.

#include "plugin/AGain.h"

#include <memory>

namespace qxtest {

inline VstIntPtr hostAnswer(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

struct Closing
{
    void operator()(AGain* effect) const
    {
        effect->close();
        delete effect;
    }
};
using Effect = std::unique_ptr<AGain, Closing>;

inline Effect makeEffect()
{
    return Effect(new AGain(&hostAnswer));
}

}  // namespace qxtest
