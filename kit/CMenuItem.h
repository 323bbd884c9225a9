#pragma once
// One entry of an option menu: a title, a tag, flags and an optional icon; reference counted.
//
// A separator is an entry of its own kind: it has no title to show and cannot be chosen. A
// disabled entry is shown but cannot be chosen. The check mark is kept here and drawn by whoever
// draws the menu. The entry keeps one reference to its icon.

#include "kit/CBaseObject.h"
#include "kit/CBitmap.h"
#include "kit/KitTypes.h"
#include "kit/ObjectRef.h"

#include <string>

class CMenuItem : public CBaseObject
{
public:
    enum Flags : int32 {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kChecked = 1 << 1,
        kSeparator = 1 << 2,
    };

    // A null title counts as "". A separator's title is ignored and kept empty.
    explicit CMenuItem(const char* title, int32 tag = -1, int32 flags = kNoFlags, CBitmap* icon = nullptr);
    // A copy shares the icon and is owned by whoever made it.
    CMenuItem(const CMenuItem&) = default;
    CMenuItem& operator=(const CMenuItem&) = delete;

    const std::string& getTitle() const { return title_; }
    void setTitle(const char* title);
    int32 getTag() const { return tag_; }
    void setTag(int32 tag) { tag_ = tag; }
    int32 getFlags() const { return flags_; }

    bool isSeparator() const { return (flags_ & kSeparator) != 0; }
    bool isEnabled() const { return (flags_ & kDisabled) == 0; }
    void setEnabled(bool enabled);
    bool isChecked() const { return (flags_ & kChecked) != 0; }
    void setChecked(bool checked);

    CBitmap* getIcon() const { return icon_.get(); }
    // Keeps a reference to the new icon (null for none) and gives back the old one's.
    void setIcon(CBitmap* icon) { icon_ = ObjectRef<CBitmap>(icon); }

private:
    void setFlag(int32 flag, bool on);

    std::string title_;
    int32 tag_;
    int32 flags_;
    ObjectRef<CBitmap> icon_;
};
