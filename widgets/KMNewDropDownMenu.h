#pragma once
// A choice list that opens in place: closed, a face with a gold arrow, a title and (in single
// choice mode) the chosen entry's name; clicked on the face, the view itself grows downward over
// a light list panel with a shadow, an icon or check column, separators and a blue highlight on
// the row under the pointer. Clicking an entry toggles its check (in single choice mode it becomes
// the only one), makes it the selection, closes the list and tells the listener (the value is 1).
// Separators and entries that are not selectable cannot be chosen.
//
// Keys reach the menu while it has the focus, which a click gives it: Return, Enter, Space or Down
// open the closed list at the selection; in the open list Up and Down move the highlight over the
// entries that can be chosen, Return, Enter or Space choose, Escape closes. Losing the focus while
// the pointer is away from the menu closes it, so a press anywhere else dismisses the list.
//
// Geometry (s = the effective scale, rf = the resize factor, H0 = the closed height in design
// units): the rows start listOffset × s + H0 × rf below the view's top, 20 s high (separators
// 6 s). The menu rescales with its parent view, not with the frame. Every open, close and choice
// raises the update flag that the owner reads once with getUpdate().

#include "widgets/KMControl.h"
#include "widgets/KMLabel.h"
#include "widgets/KMMixins.h"
#include "widgets/KMTipExt.h"

#include <vector>

class KMPathContainer;

class KMNewDropDownMenu : public KMControl, public KMLabel, public KMFontExt, public KMTipExt
{
public:
    enum Kind : uint8 { kEntry = 0, kSeparator = 1 };

    struct Entry
    {
        // An icon drawn in the check column; not owned.
        KMPathContainer* drawing = nullptr;
        char name[64] = {};
        unsigned int tag = 0;
        uint8 kind = kEntry;
        bool checked = false;
        bool selectable = true;
    };

    // The title keeps at most 49 characters (null: empty).
    KMNewDropDownMenu(const CRect& size, IControlListener* listener, long tag, int listOffset,
                      const char* title, int fontSize, CColor labelColour, bool singleChoice, float scale,
                      KMTipMan* tipManager);
    KMNewDropDownMenu(const KMNewDropDownMenu& other);
    KMNewDropDownMenu& operator=(const KMNewDropDownMenu&) = delete;
    ~KMNewDropDownMenu() override;

    CView* newCopy() const override { return new KMNewDropDownMenu(*this); }

    // Appends an entry (the name cut to 63 characters); the drawing stays the caller's.
    void addEntry(const char* name, unsigned int tag, Kind kind = kEntry, bool selectable = true,
                  KMPathContainer* drawing = nullptr);
    void addSeparator() { addEntry("", 0, kSeparator, false); }
    int getCount() const { return static_cast<int>(entries.size()); }
    // Null outside 0 .. count − 1.
    const Entry* getEntry(int index) const;

    void setDrawDropDownArrow(bool draw);
    void setEnabled(bool enable);
    void setCanSee(bool visible) override;
    void setOpened(bool isOpen);
    bool isOpened() const { return open; }
    void close();
    // True once after the list opened, closed or an entry was chosen.
    bool getUpdate();
    // Nothing for a negative tag; otherwise checks exactly the entries with this tag and selects
    // the last of them.
    void setSelectedFromTag(int tag);
    // −1 without a selection.
    int getSelectedTag() const;
    // No selection; the check marks stay.
    void clearSelected();
    int getHighlighted() const { return highlighted; }

    // The entry under a point of the open list: the last one below the last row, −1 without
    // entries.
    int getIndex(CPoint point) const;
    // The summed design heights of the rows before entry i (0 out of range).
    int getDistanceToIndex(int i) const;
    void updateSize();

    using KMControl::setViewSize;
    void setViewSize(const CRect& rect, bool invalidate, bool keepUnscaled);
    void setCenter(CPoint p);
    void setHorzCenter(CPoint p);

    virtual void drawBackground(CDrawContext* context);
    virtual void drawArrow(CRect r, CDrawContext* context, bool lit);
    void drawHighLight(CDrawContext* context, CRect r) const;
    void drawCheck(CDrawContext* context, CRect r) const;

    // ---- Kit and mix-ins ----

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    int32 onKeyDown(VstKeyCode& key) override;
    void looseFocus() override;
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    void setupFont() override { KMFontExt::setupFont(); }
    float drawImage(CDrawContext* context) override;
    void checkSize() override;

    bool drawArrowBox = true;
    bool checkColumn = true;
    bool face = true;
    CColor faceColour{255, 255, 255, 0};
    int rowHeights[2] = {20, 6};
    int columnWidth = 20;
    int titleGap = 2;

private:
    double s() const { return effectiveScale; }
    // The top of the first row below the view's top.
    double listTop() const;
    CRect scaledFromDesign(const CRect& design) const;
    void toggleOpen();
    // Closes the list and raises the update flag; the hover state stays.
    void closeList();
    // Chooses the entry when it can be chosen; true when it was.
    bool choose(int index);
    bool canChoose(int index) const;
    // The next entry from `from` in direction `step` that can be chosen, or `from`.
    int nextChoosable(int from, int step) const;
    void moveHighlight(int index, bool byKey);
    void invalidFrame();

    std::vector<Entry> entries;
    bool hovered = false;
    bool keyHighlight = false;
    CRect unscaledFace;
    CRect faceRect;
    int highlighted = 0;
    bool updatePending = false;
    int closedHeight;
    bool open = false;
    bool movedSinceOpen = true;
    int listOffset;
    char title[50] = {};
    CColor labelColour;
    bool singleChoice;
    CRect referenceParent;
    CRect currentParent;
    int selection = -1;
};
