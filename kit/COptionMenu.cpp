/*
 * Manages the menu's owned entries and keeps the current index on the same entry as entries are
 * inserted, removed or cleared. Most index-based calls check the index through getEntry, which
 * turns bad indices into null or false answers. Changes to the current entry mark the view dirty
 * so that draw shows the new title.
 */
#include "kit/COptionMenu.h"

#include "kit/CDrawContext.h"

COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, int32 tag, CBitmap* background,
                         CBitmap* backgroundWhenClicked, int32 style)
    : CControl(size, listener, tag),
      background_(background),
      backgroundWhenClicked_(backgroundWhenClicked),
      style_(style)
{}

COptionMenu::COptionMenu(const COptionMenu& other)
    : CControl(other),
      current_(other.current_),
      background_(other.background_),
      backgroundWhenClicked_(other.backgroundWhenClicked_),
      style_(other.style_)
{
    // Each entry is copied into a new item, so the two menus share no entries; the new item's only
    // reference is adopted.
    for (const ObjectRef<CMenuItem>& item : other.entries_)
        entries_.push_back(ObjectRef<CMenuItem>::adopt(new CMenuItem(*item)));
}

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32 index)
{
    if (!item)
        return nullptr;
    // Appending never moves the current entry, so the index needs no update.
    if (index < 0 || index >= getNbEntries()) {
        entries_.push_back(ObjectRef<CMenuItem>::adopt(item));
        return item;
    }
    entries_.insert(entries_.begin() + index, ObjectRef<CMenuItem>::adopt(item));
    // Inserting at or before the current entry moves it one place later: with current 2, an insert
    // at 1 makes it 3.
    if (current_ >= index)
        ++current_;
    return item;
}

CMenuItem* COptionMenu::addEntry(const char* title, int32 index, int32 flags)
{
    return addEntry(new CMenuItem(title, -1, flags), index);
}

CMenuItem* COptionMenu::addSeparator(int32 index)
{
    return addEntry(new CMenuItem("", -1, CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry(int32 index)
{
    CMenuItem* item = getEntry(index);
    if (!item)
        return false;
    entries_.erase(entries_.begin() + index);
    // Removing the current entry leaves none current and needs a redraw; removing an earlier one
    // pulls the index back by one.
    if (current_ == index) {
        current_ = -1;
        setDirty(true);
    } else if (current_ > index) {
        --current_;
    }
    return true;
}

void COptionMenu::removeAllEntry()
{
    entries_.clear();
    if (current_ != -1) {
        current_ = -1;
        setDirty(true);
    }
}

CMenuItem* COptionMenu::getEntry(int32 index) const
{
    if (index < 0 || index >= getNbEntries())
        return nullptr;
    return entries_[static_cast<size_t>(index)].get();
}

int32 COptionMenu::getIndexOfTag(int32 tag) const
{
    for (int32 i = 0; i < getNbEntries(); ++i) {
        if (entries_[static_cast<size_t>(i)]->getTag() == tag)
            return i;
    }
    return -1;
}

bool COptionMenu::setCurrent(int32 index)
{
    if (index != -1 && !getEntry(index))
        return false;
    if (index != current_) {
        current_ = index;
        setDirty(true);
    }
    return true;
}

bool COptionMenu::checkEntry(int32 index, bool checked)
{
    CMenuItem* item = getEntry(index);
    if (!item)
        return false;
    item->setChecked(checked);
    return true;
}

bool COptionMenu::checkEntryAlone(int32 index)
{
    if (!getEntry(index))
        return false;
    for (int32 i = 0; i < getNbEntries(); ++i)
        entries_[static_cast<size_t>(i)]->setChecked(i == index);
    return true;
}

bool COptionMenu::isCheckEntry(int32 index) const
{
    const CMenuItem* item = getEntry(index);
    return item && item->isChecked();
}

void COptionMenu::draw(CDrawContext* context)
{
    if (const CMenuItem* item = getCurrent())
        context->drawString(item->getTitle().c_str(), getViewSize(), kLeftText);
    // Cleared even with no current entry, which draws nothing.
    setDirty(false);
}
