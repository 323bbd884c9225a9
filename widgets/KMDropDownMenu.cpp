/*
 * Draws an option menu whose one view switches between a closed face (closedRect) and a taller
 * rect that also holds the list, with updateSize recomputing the view whenever `opened` changes.
 * Mouse and key handlers move hoverIndex and call toggleOpen, choose or closeList. Those set
 * `changed`, resize the view and invalidate the frame, and draw then paints from that state.
 * Geometry is kept both in design units (closedUnscaled, unscaledRect) and scaled. The first draw
 * records the parent's size, and later draws rescale from the parent's width through checkSize.
 * Row positions are sums of rowHeight, which holds one height for ordinary entries and one for
 * separators.
 */
#include "widgets/KMDropDownMenu.h"

#include "kit/CFrame.h"
#include "widgets/KMMenuDrawing.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Added to listGap in design units when the open height is computed, and scaled by s() with it.
constexpr int kListExtra = 32;
constexpr double kArrowSide = 17;
constexpr int kShadowLayers = 4;
constexpr CColor kPanelLight{240, 240, 240, 255};
constexpr CColor kPanelLighter{245, 245, 245, 255};

}  // namespace

// The face and both design rects start as the given rect, and resizeFactor starts at 1, so
// effectiveScale equals the passed scale until checkSize rescales it.
KMDropDownMenu::KMDropDownMenu(const CRect& rect, IControlListener* listener, long controlTag, int gap,
                               const char* text, int size, CColor labelColor, bool isExclusive, float scale,
                               KMTipMan* tips)
    : COptionMenu(rect, listener, static_cast<int32>(controlTag)),
      KMTipExt(this, tips, "None"),
      closedUnscaled(rect),
      closedRect(rect),
      closedHeight(static_cast<int32>(rect.getHeight())),
      closedWidth(static_cast<int32>(rect.getWidth())),
      listGap(gap),
      color(labelColor),
      exclusive(isExclusive),
      unscaledRect(rect),
      effectiveScale(scale),
      baseScale(scale)
{
    KMLabel::view = this;
    setFontName("Arial");
    fontSize = size;
    // Points at this object's own effectiveScale, so the pointer reads each value checkSize stores
    // there.
    scaleSource = &effectiveScale;
    // The buffer keeps its terminator: longer labels are cut.
    std::snprintf(label, sizeof label, "%s", text ? text : "");
    // The value stays 0 until a choice sets it to 1.
    setValue(0);
}

// Hover, keyboard highlight, hoverIndex, opened, movedSinceOpen and changed are not copied and
// keep their defaults.
KMDropDownMenu::KMDropDownMenu(const KMDropDownMenu& other)
    : COptionMenu(other),
      KMDrawTools(other),
      KMLabel(other),
      KMFontExt(other),
      KMTipExt(other, this),
      showChecks(other.showChecks),
      checkColumn(other.checkColumn),
      textGap(other.textGap),
      drawDropArrow(other.drawDropArrow),
      closedUnscaled(other.closedUnscaled),
      closedRect(other.closedRect),
      closedHeight(other.closedHeight),
      closedWidth(other.closedWidth),
      canSee(other.canSee),
      listGap(other.listGap),
      enabled(other.enabled),
      color(other.color),
      exclusive(other.exclusive),
      firstParentSize(other.firstParentSize),
      lastParentSize(other.lastParentSize),
      unscaledRect(other.unscaledRect),
      sizesSet(other.sizesSet),
      resizeFactor(other.resizeFactor),
      effectiveScale(other.effectiveScale),
      baseScale(other.baseScale)
{
    // Re-pointed at this copy, so neither refers to the source object's fields.
    KMLabel::view = this;
    scaleSource = &effectiveScale;
    font = ObjectRef<CFontDesc>();
    std::snprintf(label, sizeof label, "%s", other.label);
    rowHeight[0] = other.rowHeight[0];
    rowHeight[1] = other.rowHeight[1];
    // A copy starts closed, on its face.
    CView::setViewSize(closedRect, false);
}

KMDropDownMenu::~KMDropDownMenu() = default;

// The font is set up before the base class attaches the view.
bool KMDropDownMenu::attached(CView* parent)
{
    afterAttached();
    return COptionMenu::attached(parent);
}

void KMDropDownMenu::afterAttached()
{
    setupFont();
}

void KMDropDownMenu::setDrawDropDownArrow(bool draw)
{
    // An unchanged value returns early, so no redraw is requested; the setters below do the same.
    if (drawDropArrow == draw)
        return;
    drawDropArrow = draw;
    setDirty(true);
}

void KMDropDownMenu::setEnabled(bool enable)
{
    if (enabled == enable)
        return;
    enabled = enable;
    setDirty(true);
}

void KMDropDownMenu::setCanSee(bool visible)
{
    if (canSee == visible)
        return;
    // An open list is closed before hiding, so the view shrinks back to the face and the owner
    // sees `changed`.
    if (!visible && opened)
        closeList();
    canSee = visible;
    setDirty(true);
}

void KMDropDownMenu::setOpened(bool open)
{
    if (opened == open)
        return;
    // Unlike toggleOpen, this resizes without raising `changed`, resetting the highlight or
    // invalidating the frame.
    opened = open;
    updateSize();
}

void KMDropDownMenu::closeList()
{
    opened = false;
    keyHighlight = false;
    changed = true;
    updateSize();
    setDirty(true);
}

void KMDropDownMenu::close()
{
    // Also clears hover, which looseFocus checks before it closes the list.
    hover = false;
    closeList();
}

bool KMDropDownMenu::getUpdate()
{
    // Returns the flag and clears it in one step: two calls after one close give true, then false.
    return std::exchange(changed, false);
}

void KMDropDownMenu::setSelectedFromTag(int wanted)
{
    if (wanted < 0)
        return;
    // Every check is cleared even when no entry carries the tag; the current entry is then left as
    // it was.
    for (int32 i = 0; i < getNbEntries(); ++i)
        getEntry(i)->setChecked(false);
    const int32 index = getIndexOfTag(wanted);
    if (index >= 0) {
        setCurrent(index);
        getEntry(index)->setChecked(true);
    }
    setDirty(true);
}

int32 KMDropDownMenu::getSelectedTag() const
{
    const CMenuItem* current = getCurrent();
    return current ? current->getTag() : -1;
}

void KMDropDownMenu::clearSelected()
{
    setCurrent(-1);
    setDirty(true);
}

// ---- Geometry ----

double KMDropDownMenu::listTop() const
{
    // The gap scales with s() and the face height with resizeFactor: listGap 4, s() 1.5,
    // closedHeight 20 and resizeFactor 1.5 give 6 + 30 = 36.
    return listGap * s() + closedHeight * resizeFactor;
}

int32 KMDropDownMenu::rowHeightOf(int32 index) const
{
    const CMenuItem* entry = getEntry(index);
    // Slot 1 holds the separator height and slot 0 the ordinary row; an index with no entry counts
    // as ordinary.
    return rowHeight[entry && entry->isSeparator() ? 1 : 0];
}

int32 KMDropDownMenu::getIndex(CCoord y) const
{
    // c is the pointer's distance below listTop, and row ends are summed from 3 and truncated at
    // each step. With listTop 24 and s() 1, a point 50 below the view's top gives c 26; two
    // 20-high rows end at 23 and 43, so index 1.
    const double c = static_cast<int>(y - getViewSize().top) - listTop();
    double rowEnd = 3;
    for (int32 i = 0; i < getNbEntries(); ++i) {
        rowEnd = static_cast<int>(rowEnd + rowHeightOf(i) * s());
        if (c < rowEnd)
            return i;
    }
    // A point past every row gives the last index, which is -1 for an empty menu.
    return getNbEntries() - 1;
}

int32 KMDropDownMenu::getDistanceToIndex(int32 i) const
{
    int32 distance = 0;
    // The sum is in design units; an i past the end stops at the entry count.
    for (int32 k = 0; k < i && k < getNbEntries(); ++k)
        distance += rowHeightOf(k);
    return distance;
}

void KMDropDownMenu::updateSize()
{
    CRect r = closedRect;
    if (opened) {
        const CRect& v = getViewSize();
        // listGap 4, s() 1, five 20-high rows, closedHeight 20 and resizeFactor 1 give (4 + 32) +
        // 80 + 20 = 136; only the rows before the last entry are summed.
        const double height = (listGap + kListExtra) * s() + getDistanceToIndex(getNbEntries() - 1) * s() +
                              closedHeight * resizeFactor;
        r = CRect(v.left, v.top, v.right, v.top + static_cast<int>(height));
    }
    CView::setViewSize(r, true);
    // The mouseable area grows with the view, so presses on the open list reach this menu.
    setMouseableArea(r);
}

CRect KMDropDownMenu::scaled(const CRect& design) const
{
    const double f = resizeFactor;
    return CRect(design.left * f, design.top * f, design.right * f, design.bottom * f);
}

void KMDropDownMenu::setViewSize(const CRect& rect, bool invalidate, bool keepUnscaled)
{
    // An equal rect returns at once, so afterResize does not run and no design rect is rewritten.
    if (rect == getViewSize())
        return;
    if (keepUnscaled) {
        const double f = resizeFactor;
        // The new rect goes back to design units and also becomes the closed face: at resizeFactor
        // 2, a rect 200 wide is stored as 100 wide.
        unscaledRect = CRect(rect.left / f, rect.top / f, rect.right / f, rect.bottom / f);
        closedUnscaled = unscaledRect;
        closedRect = scaled(closedUnscaled);
    }
    CView::setViewSize(rect, invalidate);
    afterResize();
}

void KMDropDownMenu::setCenter(CPoint p)
{
    const CPoint centre = getViewSize().getCenter();
    const CPoint by(p.x - centre.x, p.y - centre.y);
    // Design rects move by the offset divided by resizeFactor, so at factor 2 a 10-pixel move
    // shifts them 5.
    unscaledRect.offset(by.x / resizeFactor, by.y / resizeFactor);
    closedUnscaled.offset(by.x / resizeFactor, by.y / resizeFactor);
    closedRect.offset(by);
    CRect moved = getViewSize();
    moved.offset(by);
    CView::setViewSize(moved, true);
    afterResize();
}

void KMDropDownMenu::setHorzCenter(CPoint p)
{
    setCenter(CPoint(p.x, getViewSize().getCenter().y));
}

void KMDropDownMenu::recordFirstParentSize()
{
    if (const CView* parent = getParentView())
        firstParentSize = lastParentSize = parent->getViewSize();
    sizesSet = true;
}

void KMDropDownMenu::checkSize()
{
    const CView* parent = getParentView();
    if (!parent)
        return;
    const CRect& now = parent->getViewSize();
    // Only a change of width or height since the last call rescales; a pure move does not.
    if (now.getWidth() == lastParentSize.getWidth() && now.getHeight() == lastParentSize.getHeight())
        return;
    lastParentSize = now;
    // Width alone sets the factor: a parent first 400 wide and now 600 gives 1.5, and
    // effectiveScale becomes 1.5 times baseScale.
    const double factor = now.getWidth() / firstParentSize.getWidth();
    // A parent without width cannot be scaled to; the menu keeps its last size.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    resizeFactor = factor;
    effectiveScale = factor * baseScale;
    closedRect = scaled(closedUnscaled);
    // The view is rebuilt from the design rect at face size; an open list is then regrown by
    // updateSize.
    CView::setViewSize(scaled(unscaledRect), true);
    if (opened)
        updateSize();
    setupFont();
    afterResize();
}

// ---- Drawing ----

void KMDropDownMenu::draw(CDrawContext* context)
{
    // The first draw only records the parent's size, and later draws compare against it.
    if (sizesSet)
        checkSize();
    else
        recordFirstParentSize();
    if (canSee) {
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        drawBackground(context);
        drawImage(context);
    }
    setDirty(false);
}

void KMDropDownMenu::drawBackground(CDrawContext* context)
{
    // Nothing is painted behind the face unless it is hovered or open.
    if (!hover && !opened)
        return;
    const CRect& v = getViewSize();
    const double scale = s();
    // The arrow goes over the white face, where it can be seen.
    makeHoverButton(context, closedRect, 0.6 * scale, scale, kWhiteCColor, 1.0, 0, false, false);
    if (drawDropArrow) {
        const double a = kArrowSide * scale;
        // The arrow is centred in the face height, nudged down by 4% of its side and truncated:
        // scale 1 and a 25-high face give a side of 17 and an inset of (8 × 0.5 + 0.68) → 4.
        const double f = static_cast<int>((closedRect.getHeight() - a) * 0.5 + 0.04 * a);
        drawArrow(CRect(v.left + f, v.top + f, v.left + f + a, v.top + f + a), context, true);
    }
    if (!opened)
        return;
    // The shadow and the panel stay inside the grown view, which is all that is redrawn.
    const CRect list(v.left, closedRect.bottom, v.right, v.bottom);
    KMMenuDrawing::drawShadow(context,
                              CRect(list.left + 5 * scale, list.top + 5 * scale, list.right, list.bottom),
                              scale, kShadowLayers);
    // The panel leaves 5 * scale free at the right and bottom, where the offset shadow shows.
    const CRect panel(list.left, list.top, list.right - 5 * scale, list.bottom - 5 * scale);
    context->setFillColor(kPanelLight);
    context->drawRect(CRect(panel).inset(2 * scale, 2 * scale), kDrawFilled);
    context->setFillColor(kPanelLighter);
    context->drawRect(CRect(panel).inset(4 * scale, 4 * scale), kDrawFilled);
    const double underFace = v.top + listTop();
    KMMenuDrawing::drawSeparator(context, panel.left + 2 * scale, panel.right - 2 * scale, underFace, scale);
    for (int32 i = 0; i < getNbEntries(); ++i) {
        if (!getEntry(i)->isSeparator())
            continue;
        // A separator line sits half a separator height into its row, after the same +3 offset the
        // rows use.
        const double y = underFace + 3 + getDistanceToIndex(i) * scale + rowHeight[1] * scale / 2;
        KMMenuDrawing::drawSeparator(context, v.left + 32 * scale, panel.right - 2 * scale, y, scale);
    }
}

void KMDropDownMenu::drawImage(CDrawContext* context)
{
    const double scale = s();
    CRect textBox = closedRect;
    // Text starts 5 * scale in, plus 15 * scale more when the arrow is drawn.
    textBox.offset(5 * scale + (drawDropArrow ? 15 * scale : 0), 0);
    setupFont();
    const CMenuItem* current = getCurrent();
    float labelWidth = 0;
    // The label shows when nothing is current, or when showChecks is set and the label is not
    // empty; its width places the current title after it.
    if (!current || (showChecks && label[0]))
        labelWidth = drawLabel(context, textBox, label, getFont(), cb(color, kGreyCColor, enabled ? 0 : 0.3),
                               0, kGlowAuto, false, false);
    drawGlass(context, closedRect, scale, 0.05, -1, false, false);
    // Only exclusive menus show the current entry's title on the face, textGap after the label.
    if (exclusive && current)
        drawLabel(context, CRect(textBox).offset(labelWidth + textGap, 0), current->getTitle().c_str(),
                  getFont(), cb(color, kBlackCColor, enabled ? 0 : 0.3), 0, kGlowAuto, false, false);
    if (opened)
        drawRows(context);
}

void KMDropDownMenu::drawRows(CDrawContext* context)
{
    const CRect& v = getViewSize();
    const double scale = s();
    const double column = showChecks ? checkColumn * scale : 0;
    const CMenuItem* lit = getEntry(hoverIndex);
    // The highlight is drawn for pointer hover or keyboard moves, never on a separator.
    if ((hover || keyHighlight) && lit && !lit->isSeparator()) {
        const double y = v.top + listTop() + getDistanceToIndex(hoverIndex) * scale + 3;
        KMMenuDrawing::drawHighLight(
            context, CRect(v.left + 3 * scale, y, v.right - 8 * scale, y + 20 * scale), scale);
    }
    context->setFont(getFont());
    context->setFontColor(kBlackCColor);
    for (int32 i = 0; i < getNbEntries(); ++i) {
        const CMenuItem* entry = getEntry(i);
        if (entry->isSeparator())
            continue;
        // Rows start 3 below listTop, as in getIndex, and each title's baseline is 18 * scale
        // lower.
        const double rowTop = v.top + listTop() + getDistanceToIndex(i) * scale + 3;
        const CRect checkBox(v.left + 4 * scale, rowTop, v.left + 4 * scale + checkColumn * scale,
                             rowTop + rowHeight[0] * scale);
        // An entry's icon is centred in the check-column box, and a check mark is drawn over that
        // same box.
        if (CBitmap* icon = entry->getIcon()) {
            const CRect place =
                centerRectOnRect(CRect(0, 0, icon->getWidth(), icon->getHeight()), checkBox, 3);
            icon->draw(context, place, CPoint(), 1.0f);
        }
        if (showChecks && entry->isChecked())
            KMMenuDrawing::drawCheck(context, checkBox, scale);
        context->drawString(entry->getTitle().c_str(),
                            CPoint(v.left + 7 * scale + column, rowTop + 18 * scale), true);
    }
}

void KMDropDownMenu::drawArrow(CRect r, CDrawContext* context, bool highlighted)
{
    KMMenuDrawing::drawArrow(context, r, s(), highlighted, enabled);
}

// ---- Events ----

void KMDropDownMenu::invalidFrame()
{
    if (CFrame* frame = getFrame())
        frame->invalid();
}

void KMDropDownMenu::moveHover(int32 index, bool byKey)
{
    // keyHighlight is updated even when the index is rejected or unchanged.
    keyHighlight = byKey;
    // Out-of-range indices, such as the -1 nextChoosable returns when nothing can be chosen, leave
    // hoverIndex as it was.
    if (index < 0 || index >= getNbEntries() || index == hoverIndex)
        return;
    hoverIndex = index;
    setDirty(true);
    invalidFrame();
}

CMouseEventResult KMDropDownMenu::onMouseEntered(CPoint& where, const CButtonState&)
{
    if (!hover) {
        hover = true;
        setDirty(true);
    }
    processMouseEntered(getValue(), where);
    return kMouseEventHandled;
}

CMouseEventResult KMDropDownMenu::onMouseExited(CPoint& where, const CButtonState&)
{
    // While the list is open the view covers it, so moving from the face onto the list keeps
    // hover.
    if (!getViewSize().pointInside(where) && hover) {
        hover = false;
        setDirty(true);
    }
    processMouseExited(getValue(), where);
    return kMouseEventHandled;
}

CMouseEventResult KMDropDownMenu::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!canSee)
        return kMouseEventNotHandled;
    if (opened && !movedSinceOpen) {
        movedSinceOpen = true;
        setDirty(true);
    }
    moveHover(getIndex(where.y), false);
    processMouseMoved(0, enabled ? 1 : 0, true);
    return kMouseEventHandled;
}

void KMDropDownMenu::toggleOpen()
{
    // Each toggle resets the keyboard highlight and movedSinceOpen; the frame is invalidated
    // because the view's height changes.
    opened = !opened;
    keyHighlight = false;
    movedSinceOpen = false;
    // Closing on the face is a close like any other: the owner hears of it too.
    changed = true;
    updateSize();
    invalidFrame();
}

bool KMDropDownMenu::canChoose(int32 index) const
{
    // An index with no entry gives false.
    const CMenuItem* entry = getEntry(index);
    return entry && !entry->isSeparator() && entry->isEnabled();
}

bool KMDropDownMenu::choose(int32 index)
{
    if (!canChoose(index))
        return false;
    // The value becomes 1 whichever entry is chosen. The check mark toggles, so choosing a checked
    // entry in a non-exclusive menu unchecks it yet still makes it current.
    value = 1.0f;
    if (exclusive)
        for (int32 i = 0; i < getNbEntries(); ++i)
            getEntry(i)->setChecked(false);
    CMenuItem* entry = getEntry(index);
    entry->setChecked(!entry->isChecked());
    setCurrent(index);
    closeList();
    invalidFrame();
    // The listener may close the menu: nothing of it is touched afterwards.
    valueChanged();
    return true;
}

CMouseEventResult KMDropDownMenu::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!canSee || !enabled)
        return kMouseEventNotHandled;
    // An empty menu takes the press without opening.
    if (getNbEntries() == 0)
        return kMouseEventHandled;
    // A press without a move before it (a touch) still picks the row under it.
    onMouseMoved(where, buttons);
    // A press on the face toggles the list. A press elsewhere in the open view chooses the row
    // that onMouseMoved has just set; a separator or disabled row is ignored and the list stays
    // open.
    if (closedRect.pointInside(where))
        toggleOpen();
    else if (opened)
        choose(hoverIndex);
    return kMouseEventHandled;
}

int32 KMDropDownMenu::nextChoosable(int32 from, int32 step) const
{
    // The search steps past `from`, skipping separators and disabled entries; with none left in
    // that direction, `from` comes back, so Up on the first choosable row stays put.
    for (int32 i = from + step; i >= 0 && i < getNbEntries(); i += step)
        if (canChoose(i))
            return i;
    return from;
}

int32 KMDropDownMenu::onKeyDown(VstKeyCode& key)
{
    // Returns 1 when the key is used and -1 otherwise; any modifier passes the key on.
    if (!canSee || !enabled || getNbEntries() == 0 || key.modifier != 0)
        return -1;
    const bool confirm = key.virt == VKEY_RETURN || key.virt == VKEY_ENTER || key.virt == VKEY_SPACE;
    if (!opened) {
        if (!confirm && key.virt != VKEY_DOWN)
            return -1;
        toggleOpen();
        const int32 current = getCurrentIndex();
        // Opening highlights the current entry if it can be chosen, else the first entry that can.
        moveHover(canChoose(current) ? current : nextChoosable(-1, 1), true);
        return 1;
    }
    if (key.virt == VKEY_ESCAPE) {
        closeList();
        invalidFrame();
        return 1;
    }
    if (key.virt == VKEY_UP || key.virt == VKEY_DOWN) {
        // A hover on a row that cannot be chosen restarts from -1: Down then goes to the first
        // choosable entry, and Up finds none and leaves the hover where it is.
        const int32 from = canChoose(hoverIndex) ? hoverIndex : -1;
        moveHover(nextChoosable(from, key.virt == VKEY_UP ? -1 : 1), true);
        return 1;
    }
    if (!confirm)
        return -1;
    choose(hoverIndex);
    return 1;
}

void KMDropDownMenu::looseFocus()
{
    // The list stays open while the pointer is over the view.
    if (hover || !opened)
        return;
    closeList();
}

CMessageResult KMDropDownMenu::notify(CBaseObject* sender, IdStringPtr message)
{
    // Notifications are passed to the tip mixin.
    return notify_tips(sender, message);
}
