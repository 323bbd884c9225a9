#include "kit/CMenuItem.h"

#include "kit/CBitmap.h"

CMenuItem::CMenuItem(const char* title, int32 tag, int32 flags, CBitmap* icon) : tag_(tag), flags_(flags)
{
    setTitle(title);
    setIcon(icon);
}

CMenuItem::~CMenuItem()
{
    setIcon(nullptr);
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

void CMenuItem::setIcon(CBitmap* icon)
{
    if (icon == icon_)
        return;
    if (icon)
        icon->remember();
    if (icon_)
        icon_->forget();
    icon_ = icon;
}

void CMenuItem::setFlag(int32 flag, bool on)
{
    flags_ = on ? (flags_ | flag) : (flags_ & ~flag);
}
