/*
 * Stores a menu entry; the flag setters set or clear single bits.
 */
#include "kit/CMenuItem.h"

CMenuItem::CMenuItem(const char* title, int32 tag, int32 flags, CBitmap* icon)
    : tag_(tag), flags_(flags), icon_(icon)
{
    // Flags are set before the body runs, so setTitle already sees a separator.
    setTitle(title);
}

void CMenuItem::setTitle(const char* title)
{
    title_ = (title && !isSeparator()) ? title : "";
}

void CMenuItem::setEnabled(bool enabled)
{
    setFlag(kDisabled, !enabled);
}

void CMenuItem::setChecked(bool checked)
{
    setFlag(kChecked, checked);
}

void CMenuItem::setFlag(int32 flag, bool on)
{
    flags_ = on ? (flags_ | flag) : (flags_ & ~flag);
}
