#pragma once
// A control that holds a list of menu entries and the index of the current one.
//
// The menu owns its entries (one reference each). The current index is −1 when no entry is
// current; it follows its entry when entries are inserted or removed before it and becomes −1
// when its entry is removed. The control's value is not tied to the current index: whoever
// draws and operates the menu decides what value it reports to the listener. Choosing an entry
// is left to subclasses; this class opens no pop-up of its own. It draws the current entry's
// title, left aligned, with the context's font and font colour. It keeps a reference to each of
// its two bitmaps, which belong to whoever draws the menu's face.

#include "kit/CControl.h"
#include "kit/CMenuItem.h"

#include <vector>

class COptionMenu : public CControl
{
public:
    COptionMenu(const CRect& size, IControlListener* listener, int32 tag, CBitmap* background = nullptr,
                CBitmap* backgroundWhenClicked = nullptr, int32 style = 0);
    // A copy has copies of the entries, the same current index and the same bitmaps.
    COptionMenu(const COptionMenu& other);
    COptionMenu& operator=(const COptionMenu&) = delete;
    CView* newCopy() const override { return new COptionMenu(*this); }

    // Takes over the caller's reference to `item` and inserts it before `index` (at the end for
    // −1 or an index past the end). Answers the item, or null (and releases it) for a null item.
    CMenuItem* addEntry(CMenuItem* item, int32 index = -1);
    CMenuItem* addEntry(const char* title, int32 index = -1, int32 flags = CMenuItem::kNoFlags);
    CMenuItem* addSeparator(int32 index = -1);
    bool removeEntry(int32 index);
    void removeAllEntry();

    int32 getNbEntries() const { return static_cast<int32>(entries_.size()); }
    // Null outside 0 .. getNbEntries() − 1.
    CMenuItem* getEntry(int32 index) const;
    // The first entry with this tag, −1 when there is none.
    int32 getIndexOfTag(int32 tag) const;

    int32 getCurrentIndex() const { return current_; }
    CMenuItem* getCurrent() const { return getEntry(current_); }
    // −1 clears the current entry; any other index outside the list changes nothing and answers
    // false. Marks the view dirty when the current entry changes.
    bool setCurrent(int32 index);

    bool checkEntry(int32 index, bool checked);
    // Checks this entry and clears every other check mark.
    bool checkEntryAlone(int32 index);
    bool isCheckEntry(int32 index) const;

    CBitmap* getBackground() const { return background_.get(); }
    CBitmap* getBackgroundWhenClicked() const { return backgroundWhenClicked_.get(); }
    int32 getStyle() const { return style_; }

    void draw(CDrawContext* context) override;

private:
    std::vector<ObjectRef<CMenuItem>> entries_;
    int32 current_ = -1;
    ObjectRef<CBitmap> background_;
    ObjectRef<CBitmap> backgroundWhenClicked_;
    int32 style_;
};
