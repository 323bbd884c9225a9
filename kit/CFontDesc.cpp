/*
 * Builds font descriptions and defines the kit's standard fonts as objects with static storage,
 * reached through constant pointers. setName turns a null name into an empty string, and the
 * constructor goes through it.
 */
#include "kit/CFontDesc.h"

CFontDesc::CFontDesc(const char* name, CCoord size, int32 style) : size_(size), style_(style)
{
    setName(name);
}

void CFontDesc::setName(const char* name)
{
    name_ = name ? name : "";
}

namespace {

// These are namespace-scope objects rather than heap allocations, so the exported pointers stay
// valid for the whole process whatever the reference counts do.
CFontDesc gSystemFont("Arial", 12);
CFontDesc gNormalFontVeryBig("Arial", 18);
CFontDesc gNormalFontBig("Arial", 14);
CFontDesc gNormalFont("Arial", 12);
CFontDesc gNormalFontSmall("Arial", 11);
CFontDesc gNormalFontSmaller("Arial", 10);
CFontDesc gNormalFontVerySmall("Arial", 9);

}  // namespace

const CFontRef kSystemFont = &gSystemFont;
const CFontRef kNormalFontVeryBig = &gNormalFontVeryBig;
const CFontRef kNormalFontBig = &gNormalFontBig;
const CFontRef kNormalFont = &gNormalFont;
const CFontRef kNormalFontSmall = &gNormalFontSmall;
const CFontRef kNormalFontSmaller = &gNormalFontSmaller;
const CFontRef kNormalFontVerySmall = &gNormalFontVerySmall;
