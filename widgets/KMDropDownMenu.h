#pragma once
// The kit's option menu drawn by itself: closed, a face with a label, the current entry's title
// and a gold arrow; clicked on the face, the same view grows downward over a list of every entry,
// with a hover highlight, check marks and separators. It opens no pop-up of its own.
//
// Choosing an entry (a click on its row, or Return in the open list) that is neither a separator
// nor disabled sets the value to 1, toggles the entry's check mark (clearing all others first
// when `exclusive`), makes it the current entry, closes the list and tells the listener. The
// value is not tied to the current entry: owners read getSelectedTag().
//
// Keys reach the menu while it has the focus, which a click gives it: Return, Enter, Space or Down
// open the closed list at the current entry; in the open list Up and Down move the highlight over
// the entries that can be chosen, Return, Enter or Space choose, Escape closes. Losing the focus
// while the pointer is away from the menu closes it, so a press anywhere else dismisses the list.
//
// The menu scales by itself, following its parent view's width (not the frame's), and every close
// and toggle raises the `changed` flag that the owner reads once with getUpdate().

#include "kit/COptionMenu.h"
#include "widgets/KMDrawTools.h"
#include "widgets/KMLabel.h"
#include "widgets/KMMixins.h"
#include "widgets/KMTipExt.h"

class KMTipMan;

class KMDropDownMenu : public COptionMenu,
                       public KMDrawTools,
                       public KMLabel,
                       public KMFontExt,
                       public KMTipExt
{
public:
    // The label keeps at most 48 characters (null: empty).
    KMDropDownMenu(const CRect& rect, IControlListener* listener, long tag, int listGap, const char* label,
                   int fontSize, CColor color, bool exclusive, float scale, KMTipMan* tipManager);
    KMDropDownMenu(const KMDropDownMenu& other);
    KMDropDownMenu& operator=(const KMDropDownMenu&) = delete;
    ~KMDropDownMenu() override;

    CView* newCopy() const override { return new KMDropDownMenu(*this); }

    // ---- Hooks ----

    // Sets up the font; runs when the menu is attached.
    virtual void afterAttached();
    virtual void drawBackground(CDrawContext* context);
    virtual void drawImage(CDrawContext* context);
    virtual void drawArrow(CRect r, CDrawContext* context, bool highlighted);
    virtual void afterResize() {}

    // ---- State ----

    void setDrawDropDownArrow(bool draw);
    void setEnabled(bool enable);
    bool isEnabled() const { return enabled; }
    void setCanSee(bool visible);
    bool getCanSee() const { return canSee; }
    void setOpened(bool open);
    bool isOpened() const { return opened; }
    void close();
    // True once after the list closed or was toggled.
    bool getUpdate();
    // Nothing for a negative tag; otherwise clears every check mark, then makes the entry with
    // this tag current and checks it.
    void setSelectedFromTag(int tag);
    // The current entry's tag, −1 without one.
    int32 getSelectedTag() const;
    void clearSelected();
    int32 getHoverIndex() const { return hoverIndex; }
    const char* getLabel() const { return label; }

    // ---- Geometry ----

    // The entry under a point of the open list; the last one below the last row.
    int32 getIndex(CCoord y) const;
    // The summed design heights of the rows before entry i.
    int32 getDistanceToIndex(int32 i) const;
    void updateSize();
    void setCenter(CPoint p);
    void setHorzCenter(CPoint p);
    using COptionMenu::setViewSize;
    void setViewSize(const CRect& rect, bool invalidate, bool keepUnscaled);
    double getEffectiveScale() const { return effectiveScale; }

    // ---- Kit ----

    bool attached(CView* parent) override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    int32 onKeyDown(VstKeyCode& key) override;
    void looseFocus() override;
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;

    bool showChecks = true;
    int32 rowHeight[2] = {20, 6};
    int32 checkColumn = 20;
    int32 textGap = 2;

private:
    static constexpr std::size_t kLabelSize = 49;

    double s() const { return effectiveScale; }
    // The top of the first row below the view's top.
    double listTop() const;
    int32 rowHeightOf(int32 index) const;
    void recordFirstParentSize();
    void checkSize();
    CRect scaled(const CRect& design) const;
    void toggleOpen();
    void closeList();
    bool canChoose(int32 index) const;
    bool choose(int32 index);
    int32 nextChoosable(int32 from, int32 step) const;
    void moveHover(int32 index, bool byKey);
    void invalidFrame();
    void drawRows(CDrawContext* context);

    bool drawDropArrow = true;
    bool hover = false;
    bool keyHighlight = false;
    CRect closedUnscaled;
    CRect closedRect;
    int32 hoverIndex = 0;
    bool changed = false;
    int32 closedHeight;
    int32 closedWidth;
    bool opened = false;
    bool movedSinceOpen = true;
    bool canSee = true;
    int32 listGap;
    char label[kLabelSize] = {};
    bool enabled = true;
    CColor color;
    bool exclusive;
    CRect firstParentSize;
    CRect lastParentSize;
    CRect unscaledRect;
    bool sizesSet = false;
    double resizeFactor = 1.0;
    double effectiveScale;
    double baseScale;
};
