/*
 * Creates, sizes and renames the single font that KMFontExt keeps.
 */
#include "widgets/KMMixins.h"

#include <cstdio>

void KMFontExt::setupFont()
{
    if (!font) {
        font = ObjectRef<CFontDesc>::adopt(new CFontDesc("", 0));
        font->setName(fontName);
        font->setStyle(kNormalFace);
    }
    // The font is resized on every call, so rescales take effect; fontSize 9 at scale 2 and factor
    // 1 gives size 18.
    font->setSize(fontSize * (scaleSource ? *scaleSource : 1.0) * fontFactor);
}

void KMFontExt::setFontName(const char* name)
{
    std::snprintf(fontName, sizeof fontName, "%s", name ? name : "");
    if (font)
        font->setName(fontName);
}
