/*
 * A drop-down drawn as a face that, while open, grows its own view downward to hold the list.
 * toggleOpen(), closeList() and setOpened() all go through updateSize(), which sets the view to
 * the face or to the face plus the list. toggleOpen() and closeList() also set updatePending,
 * which getUpdate() reports once. Mouse moves and arrow keys set the highlight through getIndex()
 * and nextChoosable(), and a click or confirm key calls choose(). The first draw records the
 * parent's size, and checkSize() rescales the design rects against it on later draws.
 */
#include "widgets/KMNewDropDownMenu.h"

#include "artwork/KMPathContainer.h"
#include "kit/CFrame.h"
#include "widgets/KMMenuDrawing.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Unscaled height added to the open view beyond the distance to the last row's top; see
// updateSize().
constexpr int kListExtra = 32;
// Unscaled side of the square arrow box drawn at the face's left.
constexpr double kArrowSide = 17;
constexpr CColor kPanelLight{245, 245, 245, 255};
constexpr CColor kPanelLighter{240, 240, 240, 255};
constexpr CColor kEntryIconColour{25, 25, 25, 255};
constexpr CColor kEntryTextColour{51, 51, 51, 255};
// Layer count handed to the list shadow.
constexpr int kShadowLayers = 5;

}  // namespace

// faceRect and unscaledFace start as the given rect. closedHeight keeps its height as the unscaled
// face height that every list position below is measured from.
KMNewDropDownMenu::KMNewDropDownMenu(const CRect& rect, IControlListener* listener, long controlTag,
                                     int offset, const char* titleText, int size, CColor colour, bool single,
                                     float scale, KMTipMan* tips)
    : KMControl(rect, listener, controlTag, scale),
      KMTipExt(this, tips, "None"),
      unscaledFace(rect),
      faceRect(rect),
      closedHeight(static_cast<int>(rect.getHeight())),
      listOffset(offset),
      labelColour(colour),
      singleChoice(single)
{
    KMLabel::view = this;
    setFontName("Arial");
    fontSize = size;
    scaleSource = &effectiveScale;
    std::snprintf(title, sizeof title, "%s", titleText ? titleText : "");
}

// Entries and layout are copied. State not listed here, such as open, hover and highlight, takes
// its member defaults. The font is dropped so the copy builds its own.
KMNewDropDownMenu::KMNewDropDownMenu(const KMNewDropDownMenu& other)
    : KMControl(other),
      KMLabel(other),
      KMFontExt(other),
      KMTipExt(other, this),
      drawArrowBox(other.drawArrowBox),
      checkColumn(other.checkColumn),
      face(other.face),
      faceColour(other.faceColour),
      columnWidth(other.columnWidth),
      titleGap(other.titleGap),
      entries(other.entries),
      unscaledFace(other.unscaledFace),
      faceRect(other.faceRect),
      closedHeight(other.closedHeight),
      listOffset(other.listOffset),
      labelColour(other.labelColour),
      singleChoice(other.singleChoice),
      referenceParent(other.referenceParent),
      currentParent(other.currentParent),
      selection(other.selection)
{
    KMLabel::view = this;
    scaleSource = &effectiveScale;
    font = ObjectRef<CFontDesc>();
    rowHeights[kEntry] = other.rowHeights[kEntry];
    rowHeights[kSeparator] = other.rowHeights[kSeparator];
    // A copy starts closed, on its face.
    CView::setViewSize(faceRect, false);
}

KMNewDropDownMenu::~KMNewDropDownMenu() = default;

// Any kind other than kSeparator is stored as kEntry, and the name is cut to fit Entry::name. An
// open menu grows at once to fit the new row.
void KMNewDropDownMenu::addEntry(const char* name, unsigned int entryTag, Kind kind, bool selectable,
                                 KMPathContainer* drawing)
{
    Entry entry;
    std::snprintf(entry.name, sizeof entry.name, "%s", name ? name : "");
    entry.tag = entryTag;
    entry.kind = kind == kSeparator ? kSeparator : kEntry;
    entry.selectable = selectable;
    entry.drawing = drawing;
    entries.push_back(entry);
    if (open)
        updateSize();
}

// Returns null for any index out of range, including the -1 that selection and highlighted use for
// none.
const KMNewDropDownMenu::Entry* KMNewDropDownMenu::getEntry(int index) const
{
    if (index < 0 || index >= getCount())
        return nullptr;
    return &entries[static_cast<std::size_t>(index)];
}

void KMNewDropDownMenu::setDrawDropDownArrow(bool draw)
{
    if (drawArrowBox == draw)
        return;
    drawArrowBox = draw;
    setDirty(true);
}

void KMNewDropDownMenu::setEnabled(bool enable)
{
    if (enabled == enable)
        return;
    KMExt::setEnabled(enable);
    setDirty(true);
}

// Hiding an open menu closes it first, so the view shrinks back to its face.
void KMNewDropDownMenu::setCanSee(bool visible)
{
    if (canSee == visible)
        return;
    if (!visible && open)
        close();
    KMExt::setCanSee(visible);
    setDirty(true);
}

// Unlike toggleOpen() and closeList(), this does not set updatePending, so getUpdate() does not
// report it.
void KMNewDropDownMenu::setOpened(bool isOpen)
{
    if (open == isOpen)
        return;
    open = isOpen;
    updateSize();
}

// Clears hover as well; closeList() alone leaves hover as it is.
void KMNewDropDownMenu::close()
{
    hovered = false;
    closeList();
}

// Reports a close once: the first call after a close returns true and the next returns false.
bool KMNewDropDownMenu::getUpdate()
{
    return std::exchange(updatePending, false);
}

// Every entry is re-checked against the tag, so all others are unchecked. With duplicate tags the
// last match becomes the selection. A tag that matches nothing unchecks all and leaves the
// selection as it was. Negative tags are ignored.
void KMNewDropDownMenu::setSelectedFromTag(int wanted)
{
    if (wanted < 0)
        return;
    for (int i = 0; i < getCount(); ++i) {
        Entry& entry = entries[static_cast<std::size_t>(i)];
        entry.checked = entry.tag == static_cast<unsigned int>(wanted);
        if (entry.checked)
            selection = i;
    }
    setDirty(true);
}

// Answers -1 when nothing is selected.
int KMNewDropDownMenu::getSelectedTag() const
{
    const Entry* entry = getEntry(selection);
    return entry ? static_cast<int>(entry->tag) : -1;
}

void KMNewDropDownMenu::clearSelected()
{
    selection = -1;
    setDirty(true);
}

// Distance from the view top to the list: the scaled face height plus the scaled list offset.
double KMNewDropDownMenu::listTop() const
{
    return resizeFactor * closedHeight + s() * listOffset;
}

// c is the point's distance below the list start. Row ends build up from 3, truncated at each row.
// With s 1 and 20-high rows the ends are 23 and 43, so c 2 gives row 0 and c 25 gives row 1.
// Points above the list give 0, points below give the last index, and with no entries the result
// is -1.
int KMNewDropDownMenu::getIndex(CPoint point) const
{
    const double c =
        std::trunc(std::trunc(point.y - getViewSize().top) - s() * listOffset - resizeFactor * closedHeight);
    double rowEnd = 3;
    for (int i = 0; i < getCount(); ++i) {
        rowEnd = std::trunc(rowEnd + rowHeights[entries[static_cast<std::size_t>(i)].kind] * s());
        if (c < rowEnd)
            return i;
    }
    return getCount() - 1;
}

// Unscaled sum of the heights of the rows before i; 0 for i = 0 and for any i out of range.
int KMNewDropDownMenu::getDistanceToIndex(int i) const
{
    if (i < 0 || i >= getCount())
        return 0;
    int distance = 0;
    for (int k = 0; k < i; ++k)
        distance += rowHeights[entries[static_cast<std::size_t>(k)].kind];
    return distance;
}

// Closed, the view is faceRect. Open, it keeps left, top and right and gets height (listOffset +
// 32)·s + rows before the last·s + resizeFactor·closedHeight. Example: with listOffset 4, s 1,
// factor 1, closedHeight 20 and three 20-high entries, the height is 36 + 40 + 20 = 96. The
// mouseable area follows, so clicks on the list reach the view.
void KMNewDropDownMenu::updateSize()
{
    CRect r = faceRect;
    if (open) {
        const CRect& v = getViewSize();
        r = CRect(v.left, v.top, v.right,
                  v.top + std::trunc((listOffset + kListExtra) * s() +
                                     getDistanceToIndex(getCount() - 1) * s() + resizeFactor * closedHeight));
    }
    CView::setViewSize(r, true);
    setMouseableArea(r);
}

// Multiplies each edge of a design rect by resizeFactor and truncates it.
CRect KMNewDropDownMenu::scaledFromDesign(const CRect& design) const
{
    const double f = resizeFactor;
    return CRect(std::trunc(design.left * f), std::trunc(design.top * f), std::trunc(design.right * f),
                 std::trunc(design.bottom * f));
}

// An unchanged rect is ignored. With keepUnscaled, the rect divided by resizeFactor becomes the
// design rect and face for later rescales: factor 2 and left 100 store 50. faceRect is then
// rebuilt from it.
void KMNewDropDownMenu::setViewSize(const CRect& rect, bool invalidate, bool keepUnscaled)
{
    if (rect == getViewSize())
        return;
    if (keepUnscaled) {
        setMouseableArea(rect);
        const double f = resizeFactor;
        unscaledRect = CRect(rect.left / f, rect.top / f, rect.right / f, rect.bottom / f);
        unscaledFace = unscaledRect;
        faceRect = CRect(unscaledFace.left * f, unscaledFace.top * f, unscaledFace.right * f,
                         unscaledFace.bottom * f);
    }
    CView::setViewSize(rect, invalidate);
}

// View and both design rects move by the same offset, divided by resizeFactor for the design ones.
// keepUnscaled is false so setViewSize() does not overwrite the design rects just shifted.
void KMNewDropDownMenu::setCenter(CPoint p)
{
    const CPoint centre = getViewSize().getCenter();
    const CPoint offset(p.x - centre.x, p.y - centre.y);
    const double f = resizeFactor;
    unscaledRect.offset(offset.x / f, offset.y / f);
    unscaledFace.offset(offset.x / f, offset.y / f);
    CRect moved = getViewSize();
    moved.offset(offset);
    setViewSize(moved, true, false);
    setMouseableArea(moved);
    faceRect =
        CRect(unscaledFace.left * f, unscaledFace.top * f, unscaledFace.right * f, unscaledFace.bottom * f);
    invalid();
}

// Moves horizontally only. keepUnscaled makes the moved rect the new design and face rect.
void KMNewDropDownMenu::setHorzCenter(CPoint p)
{
    CRect moved = getViewSize();
    moved.offset(p.x - moved.getCenter().x, 0);
    setViewSize(moved, true, true);
    setDirty(true);
}

// Runs on each draw after the first and stops early unless the parent's width or height changed.
// The factor comes from width alone: a reference parent 400 wide that is now 600 wide gives 1.5. A
// design left of 100 then moves to 150, and effectiveScale becomes baseScale × 1.5.
void KMNewDropDownMenu::checkSize()
{
    const CView* parent = getParentView();
    if (!parent)
        return;
    const CRect& now = parent->getViewSize();
    if (now.getWidth() == currentParent.getWidth() && now.getHeight() == currentParent.getHeight())
        return;
    currentParent = now;
    const double factor = now.getWidth() / referenceParent.getWidth();
    // A parent without width cannot be scaled to; the menu keeps its last size.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    resizeFactor = factor;
    const CRect scaled = scaledFromDesign(unscaledRect);
    CView::setViewSize(scaled, true);
    setMouseableArea(scaled);
    effectiveScale = baseScale * resizeFactor;
    faceRect = CRect(unscaledFace.left * factor, unscaledFace.top * factor, unscaledFace.right * factor,
                     unscaledFace.bottom * factor);
    // An open menu regrows its list at the new scale.
    if (open)
        updateSize();
    afterResize();
}

void KMNewDropDownMenu::draw(CDrawContext* context)
{
    // The first draw takes the parent's size as the reference for every later rescale, with factor
    // 1.
    if (!sizesSet) {
        if (const CView* parent = getParentView())
            referenceParent = currentParent = parent->getViewSize();
        resizeFactor = 1;
        sizesSet = true;
    } else {
        checkSize();
    }
    if (canSee)
        drawImage(context);
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    // A hidden menu still clears its dirty flag.
    setDirty(false);
}

void KMNewDropDownMenu::drawBackground(CDrawContext* context)
{
    const CRect& v = getViewSize();
    const double scale = s();
    if (drawArrowBox) {
        const double a = kArrowSide * scale;
        // Centres the arrow box vertically in the face with a small downward bias. With face 25,
        // side 17 and scale 1: trunc(4 + 0.68) = 4.
        const double f = std::trunc((faceRect.getHeight() - a) / 2 + 0.04 * a);
        drawArrow(CRect(v.left + f, v.top + f, v.left + f + a, v.top + f + a), context, hovered || open);
    }
    if (face)
        makeHoverButton(context, faceRect, 0.6 * scale, scale, faceColour, 1.0, 0, false, false);
    if (!open)
        return;
    // The list area lies below the face; its shadow and panel stay inside the grown view.
    const CRect list(v.left, v.top + resizeFactor * (closedHeight + listOffset), v.right, v.bottom);
    KMMenuDrawing::drawShadow(context,
                              CRect(list.left + 5 * scale, list.top + 5 * scale, list.right, list.bottom),
                              scale, kShadowLayers);
    // The panel stops 5 scaled units short of the list's right and bottom, where the shadow,
    // offset by 5, shows.
    CRect panel(list.left, list.top, list.right - 5 * scale, list.bottom - 5 * scale);
    context->setFillColor(kGreyCColor);
    context->drawRect(panel, kDrawFilled);
    context->setFillColor(kPanelLight);
    context->drawRect(CRect(panel).inset(scale, scale), kDrawFilled);
    context->setFillColor(kPanelLighter);
    context->drawRect(CRect(panel).inset(3 * scale, 3 * scale), kDrawFilled);

    // A grey line and a white line one scaled unit apart form the divider right of the icon
    // column.
    const double dividerX = list.left + scale * (columnWidth + 1);
    const CPoint dividerTop(dividerX, list.top + 3 * scale);
    const CPoint dividerBottom(dividerX, list.bottom - 8 * scale);
    context->setLineWidth(scale);
    context->setFrameColor(KMMenuDrawing::kDividerGrey);
    context->drawLine(dividerTop, dividerBottom);
    context->setFrameColor(kWhiteCColor);
    context->drawLine(CPoint(dividerX + scale, dividerTop.y), CPoint(dividerX + scale, dividerBottom.y));

    // Separator lines are drawn here on the background; drawImage() gives them no text.
    for (int i = 0; i < getCount(); ++i) {
        if (entries[static_cast<std::size_t>(i)].kind != kSeparator)
            continue;
        const double y = v.top + 3 * scale + listTop() + getDistanceToIndex(i) * scale + 2 * scale;
        KMMenuDrawing::drawSeparator(context, v.left + 32 * scale, std::trunc(v.right - 9 * scale), y, scale);
    }
}

float KMNewDropDownMenu::drawImage(CDrawContext* context)
{
    drawBackground(context);
    const double scale = s();
    CRect titleBox = faceRect;
    titleBox.offset(5 * scale + (drawArrowBox ? 15 * scale : 0), 0);
    setupFont();
    float titleWidth = 0;
    const Entry* chosen = getEntry(selection);
    // The title shows when there is a title and a check column, or when nothing is selected.
    if ((title[0] && checkColumn) || !chosen)
        titleWidth = drawLabel(context, titleBox, title, getFont(),
                               cb(labelColour, kGreyCColor, enabled ? 0 : 0.3), 0, kGlowAuto, false, false);
    if (face)
        drawGlass(context, faceRect, scale, 0.05, -1, false, false);
    // In single-choice mode the chosen name follows the title, moved right by the title width plus
    // titleGap.
    if (singleChoice && chosen)
        drawLabel(context, CRect(titleBox).offset(titleWidth + titleGap, 0), chosen->name, getFont(),
                  cb(labelColour, kBlackCColor, enabled ? 0 : 0.3), 0, kGlowAuto, false, false);
    if (!open)
        return 0;

    const CRect& v = getViewSize();
    const Entry* lit = getEntry(highlighted);
    // The bar is drawn only for an entry row, while hovered or moved by keys. It is 20 scaled
    // units high and starts at that row's top.
    if ((hovered || keyHighlight) && lit && lit->kind == kEntry) {
        const double y = v.top + 3 * scale + listTop() + getDistanceToIndex(highlighted) * scale;
        drawHighLight(context,
                      CRect(v.left + 2 * scale, y, v.left + v.getWidth() - 9 * scale, y + 20 * scale));
    }
    context->setFont(getFont());
    double rowTop = std::trunc(listTop());
    for (const Entry& entry : entries) {
        const CRect icon(v.left + 4 * scale, v.top + 3 * scale + rowTop, v.left + 24 * scale,
                         v.top + 23 * scale + rowTop);
        // An entry with a drawing shows it in the icon cell instead of a check mark.
        if (entry.drawing)
            entry.drawing->draw(context, getSmallerRect(icon, 0.8, 0.8, kAnchorLeft),
                                KMPathContainer::kAlignCentre, kEntryIconColour, false,
                                KMPathContainer::kOneColour);
        else if (checkColumn && entry.checked)
            drawCheck(context, icon);
        // Separators get no text.
        if (entry.kind == kEntry) {
            context->setFontColor(kEntryTextColour);
            const double x = v.left + 7 * scale + (checkColumn ? 20 * scale : 0);
            context->drawString(entry.name, CPoint(x, v.top + rowTop + 17 * scale), true);
        }
        rowTop = std::trunc(rowTop + rowHeights[entry.kind] * scale);
    }
    return 0;
}

void KMNewDropDownMenu::drawHighLight(CDrawContext* context, CRect r) const
{
    KMMenuDrawing::drawHighLight(context, r, effectiveScale);
}

void KMNewDropDownMenu::drawCheck(CDrawContext* context, CRect r) const
{
    KMMenuDrawing::drawCheck(context, r, effectiveScale);
}

void KMNewDropDownMenu::drawArrow(CRect r, CDrawContext* context, bool lit)
{
    KMMenuDrawing::drawArrow(context, r, s(), lit, enabled);
}

// Redraws the whole frame, not just the view, after opening, closing, choosing and highlight
// changes.
void KMNewDropDownMenu::invalidFrame()
{
    if (CFrame* frame = getFrame())
        frame->invalid();
}

// keyHighlight is set even when the index is refused. An index out of range or unchanged leaves
// the highlight and redraw alone.
void KMNewDropDownMenu::moveHighlight(int index, bool byKey)
{
    keyHighlight = byKey;
    if (index < 0 || index >= getCount() || index == highlighted)
        return;
    highlighted = index;
    setDirty(true);
    invalidFrame();
}

CMouseEventResult KMNewDropDownMenu::onMouseEntered(CPoint& where, const CButtonState&)
{
    if (!hovered) {
        hovered = true;
        setDirty(true);
    }
    processMouseEntered(enabled ? 1 : 0, where);
    return kMouseEventHandled;
}

CMouseEventResult KMNewDropDownMenu::onMouseExited(CPoint& where, const CButtonState&)
{
    // Hover is kept only when it was set and the point is still inside the view.
    if (!(hovered && getViewSize().pointInside(where))) {
        hovered = false;
        setDirty(true);
    }
    processMouseExited(enabled ? 1 : 0, where);
    return kMouseEventHandled;
}

CMouseEventResult KMNewDropDownMenu::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!canSee || !enabled)
        return kMouseEventNotHandled;
    // The first move after opening forces a redraw. Every move sets the highlight from the point,
    // even while closed.
    if (open && !movedSinceOpen) {
        setDirty(true);
        movedSinceOpen = true;
    }
    moveHighlight(getIndex(where), false);
    processMouseMoved(enabled ? 1 : 0, 0, true);
    return kMouseEventHandled;
}

void KMNewDropDownMenu::toggleOpen()
{
    open = !open;
    keyHighlight = false;
    updateSize();
    // Closing on the face is a close like any other: the owner hears of it too.
    updatePending = true;
    movedSinceOpen = false;
    invalidFrame();
}

bool KMNewDropDownMenu::canChoose(int index) const
{
    const Entry* entry = getEntry(index);
    return entry && entry->kind == kEntry && entry->selectable;
}

// In single-choice mode every check is cleared first, so the chosen entry always ends checked.
// Otherwise the entry toggles: choosing a checked entry unchecks it but still makes it the
// selection. value is set to 1 before the listener is told.
bool KMNewDropDownMenu::choose(int index)
{
    if (!canChoose(index))
        return false;
    value = 1.0f;
    if (singleChoice)
        for (Entry& entry : entries)
            entry.checked = false;
    Entry& entry = entries[static_cast<std::size_t>(index)];
    entry.checked = !entry.checked;
    selection = index;
    closeList();
    invalidFrame();
    // The listener may close the menu: nothing of it is touched afterwards.
    if (IControlListener* listener = getListener())
        listener->valueChanged(this);
    return true;
}

CMouseEventResult KMNewDropDownMenu::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!canSee || !enabled)
        return kMouseEventNotHandled;
    if (entries.empty())
        return kMouseEventHandled;
    // The move handler runs first so the highlight matches the press point. A press on the face
    // toggles the list. Elsewhere, an open list chooses the highlighted row; choose() refuses
    // separators and unselectable rows and leaves the list open.
    onMouseMoved(where, buttons);
    if (faceRect.pointInside(where)) {
        toggleOpen();
        return kMouseEventHandled;
    }
    if (open)
        choose(highlighted);
    return kMouseEventHandled;
}

// Steps from `from` and returns the first choosable index, or `from` when there is none. From -1
// with step 1 it finds the first choosable entry.
int KMNewDropDownMenu::nextChoosable(int from, int step) const
{
    for (int i = from + step; i >= 0 && i < getCount(); i += step)
        if (canChoose(i))
            return i;
    return from;
}

// Returns 1 for a key it used and -1 otherwise, and ignores every key with a modifier. Closed,
// Return, Enter, Space or Down opens the list and highlights the selection, or else the first
// choosable entry. Open, Escape closes, Up and Down move between choosable rows past separators,
// and a confirm key chooses.
int32 KMNewDropDownMenu::onKeyDown(VstKeyCode& key)
{
    if (!canSee || !enabled || entries.empty() || key.modifier != 0)
        return -1;
    const bool confirm = key.virt == VKEY_RETURN || key.virt == VKEY_ENTER || key.virt == VKEY_SPACE;
    if (!open) {
        if (!confirm && key.virt != VKEY_DOWN)
            return -1;
        toggleOpen();
        const int start = canChoose(selection) ? selection : nextChoosable(-1, 1);
        moveHighlight(start, true);
        return 1;
    }
    switch (key.virt) {
    case VKEY_ESCAPE:
        closeList();
        invalidFrame();
        return 1;
    case VKEY_UP:
    case VKEY_DOWN:
        // From a highlight that cannot be chosen the search starts at -1, so Up finds nothing and
        // stays, and Down goes to the first choosable row.
        moveHighlight(nextChoosable(canChoose(highlighted) ? highlighted : -1, key.virt == VKEY_UP ? -1 : 1),
                      true);
        return 1;
    default:
        break;
    }
    if (!confirm)
        return -1;
    choose(highlighted);
    return 1;
}

// Every close goes through here and sets updatePending, so getUpdate() reports it to the owner.
void KMNewDropDownMenu::closeList()
{
    open = false;
    keyHighlight = false;
    updateSize();
    updatePending = true;
    setDirty(true);
}

// Closes only when the list is open and the mouse is not over the view.
void KMNewDropDownMenu::looseFocus()
{
    if (hovered || !open)
        return;
    closeList();
}

// Notifications go to the tooltip part only.
CMessageResult KMNewDropDownMenu::notify(CBaseObject* sender, IdStringPtr message)
{
    return notify_tips(sender, message);
}
