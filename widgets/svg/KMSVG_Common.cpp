/*
 * Setters that store a drawing setting and redraw the owner by clearing its cache and then marking
 * its view dirty.
 */
#include "widgets/svg/KMSVG_Common.h"

void KMSVG_Common::redrawOwner() const
{
    // Null until the widget's constructor names itself, so earlier calls only store the value.
    if (!owner)
        return;
    owner->clearCache();
    owner->getView()->setDirty(true);
}

void KMSVG_Common::setRecolorColor(const CColor& color)
{
    if (color == recolorColor)
        return;
    recolorColor = color;
    redrawOwner();
}

void KMSVG_Common::setColorMode(int mode)
{
    if (mode == colorMode)
        return;
    colorMode = mode;
    redrawOwner();
}

void KMSVG_Common::setFitMode(int mode)
{
    if (mode == fitMode)
        return;
    fitMode = mode;
    redrawOwner();
}

void KMSVG_Common::setLayerId(const char* id)
{
    copyCut(layerId, id);
    redrawOwner();
}
