/*
 * Implements the snapshot list control: it lists a model folder's snapshot files, reads their
 * headers a little at a time, draws the rows and turns pointer input into a selected row plus an
 * action. Reading starts in drawView, which calls refill when the entries are empty; refill finds
 * the folder, lists the names and sorts them. Before the rows show, readShownRows reads the
 * headers of the rows in view, and each later draw reads one slice through readSlice.
 * dropUnreadable removes files that turn out to be no snapshot and keeps the selection, the scroll
 * position and nextUnread on the same entries. The selection is shared with other code through
 * selectedPreset[kind], and rememberedName carries it across re-reads and re-sorts.
 */
#include "panels/snapshots/PresetList.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "device/protocol/SnapshotLayout.h"
#include "device/snapshots/PresetHandler.h"
#include "device/snapshots/SnapshotPaths.h"
#include "kit/ObjectRef.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr CColor kBlack{0, 0, 0, 255};
constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kGrey{127, 127, 127, 255};
constexpr CColor kHighlight{255, 211, 59, 255};
constexpr double kFontSize = 11;
// Shown in place of an entry whose display name is empty.
constexpr const char* kUntitled = "untitled";

struct IconInfo
{
    int action;
    const char* title;
};
// In Icon order: each one box further left.
constexpr IconInfo kIconInfo[PresetList::kIcons] = {
    {PresetList::kActionDelete, "Delete Preset"},
    {PresetList::kActionRename, "Rename Preset"},
    {PresetList::kActionOverwrite, "Overwrite Preset"},
    {PresetList::kActionLoad, "Load Preset"},
};

// A kind counts as listable when it indexes selectedPreset and has a snapshot layout; any other
// kind gives the list no folder in findFolder.
bool isListKind(int kind)
{
    return kind >= 0 && kind < static_cast<int>(std::size(selectedPreset)) && snapshotLayout(kind) != nullptr;
}

// The first `bytes` of a UTF-8 text end on a character boundary.
std::size_t characterStart(const std::string& text, std::size_t bytes)
{
    // Steps back over continuation bytes (10xxxxxx) to the lead byte of the character that holds
    // byte `bytes`. For "aé" (61 C3 A9) with bytes 2, byte 2 is a continuation byte, so the result
    // is 1 and resizing to 1 leaves "a".
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return bytes;
}

// The text cut at its end until it fits `width`.
std::string fitted(CDrawContext* context, const char* text, double width)
{
    std::string shown(text);
    // Drops one whole character per pass, so a multibyte character is never split; a text that
    // fits no width ends up empty.
    while (!shown.empty() && context->getStringWidth(shown.c_str()) > width)
        shown.resize(characterStart(shown, shown.size() - 1));
    return shown;
}

}  // namespace

// Any stored order other than by-name starts the list in Recent order.
PresetList::PresetList(const CRect& rect, IControlListener* owner, long listTag, float scale,
                       SVGPathView* catalogue, KMTipMan* tips)
    : KMControl(rect, owner, listTag, scale),
      KMTipExt(this, tips, kListTip, "---", "---"),
      sortOrder(qxuf.sortBy == QX_SortByName ? QX_SortByName : QX_SortRecent),
      artwork(catalogue)
{
    setFontName("Arial");
    fontSize = kFontSize;
    scaleSource = &effectiveScale;
}

bool PresetList::findFolder(int listKind)
{
    // The previous folder's state goes first, so a failed lookup leaves an empty list, no folder
    // and kind -1.
    entries.clear();
    folder.clear();
    nextUnread = 0;
    kind = isListKind(listKind) ? listKind : -1;
    char path[kPathCapacity];
    if (kind < 0 || !snapshotFolder(path, kind, sizeof path))
        return false;
    folder = path;
    return true;
}

int PresetList::getPresetList(int listKind)
{
    if (!findFolder(listKind))
        return 0;
    // Every entry is marked read at once, so isComplete holds and drawView reads no slices for
    // this listing; a negative count from the reader is reported as 0.
    const int named = readPresetFolder(folder.c_str(), entries);
    nextUnread = entries.size();
    return std::max(0, named);
}

void PresetList::sortList()
{
    sortPresets(entries, sortOrder);
    // With no remembered name the selection stays where it is.
    if (rememberedName[0] == '\0')
        return;
    // Scans every row, so when two rows share a file name the later one wins; the match is also
    // written to selectedPreset so other code sees the same row.
    for (int row = 0; row < rowCount(); ++row) {
        if (std::strcmp(entries[static_cast<std::size_t>(row)].fileName, rememberedName) != 0)
            continue;
        selected = row;
        if (kind >= 0)
            selectedPreset[kind] = row;
    }
}

void PresetList::setSortOrder(int order)
{
    if (order == sortOrder)
        return;
    sortOrder = order;
    // The Recent order needs each file's date, and dating can reveal files that are no snapshots;
    // those leave before the sort.
    if (order == QX_SortRecent) {
        datePresetHeaders(folder.c_str(), entries);
        dropUnreadable();
    }
    sortList();
    // After sorting, the entries already read no longer form a prefix, so reading starts again
    // from row 0.
    nextUnread = 0;
    invalid();
}

void PresetList::refill()
{
    // Dates are fetched only when the order needs them; without a folder the list is empty and
    // sortList changes nothing.
    if (findFolder(currentSnapshotBaseType()))
        listPresetNames(folder.c_str(), entries, sortOrder == QX_SortRecent);
    sortList();
    if (kind < 0)
        return;
    // After sortList this is the remembered file's row if it was found, and otherwise the value
    // kept from before, which is used only if it still names a row.
    const int64_t stored = selectedPreset[kind];
    if (stored >= 0 && stored < rowCount())
        selected = static_cast<int>(stored);
}

void PresetList::readShownRows()
{
    // Dropping rows pulls later, possibly unread rows into view, so reading repeats until a pass
    // drops nothing.
    do {
        const auto first = static_cast<std::size_t>(firstVisible);
        readPresetHeaders(folder.c_str(), entries, first, first + kRowsInView, kRowsInView);
    } while (dropUnreadable() > 0);
}

void PresetList::readSlice()
{
    // Returns the index after the last entry read, at most kSliceRows entries further on.
    nextUnread = readPresetHeaders(folder.c_str(), entries, nextUnread, entries.size(), kSliceRows);
    dropUnreadable();
}

std::size_t PresetList::dropUnreadable()
{
    // Tells whether selectedPreset follows this list's selection; it is moved along only in that
    // case.
    const bool storedSelection = kind >= 0 && selectedPreset[kind] == selected;
    std::size_t kept = 0;
    std::size_t beforeUnread = 0;
    int beforeSelected = 0;
    int beforeFirst = 0;
    // Compacts the entries in place, keeping their order, and counts the dropped rows that lie
    // before each index that must stay on the same entry.
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (!entries[row].isDropped()) {
            if (kept != row)
                entries[kept] = entries[row];
            ++kept;
            continue;
        }
        beforeUnread += row < nextUnread;
        beforeSelected += static_cast<int>(row) < selected;
        beforeFirst += static_cast<int>(row) < firstVisible;
    }
    const std::size_t dropped = entries.size() - kept;
    if (dropped == 0)
        return 0;
    entries.resize(kept);
    nextUnread -= beforeUnread;
    // Example: ten entries, selected 5, rows 2 and 7 dropped; one dropped row lies before it, so
    // selected becomes 4. An emptied list clamps to -1 and then up to 0, which hasSelection
    // rejects.
    selected = std::max(0, std::min(selected - beforeSelected, rowCount() - 1));
    // The result cannot fall below 0, since at most firstVisible dropped rows lie before it; the
    // clamp keeps the last page full.
    firstVisible = std::min(firstVisible - beforeFirst, lastFirstRow());
    if (storedSelection)
        selectedPreset[kind] = selected;
    return dropped;
}

std::string PresetList::getCurrentFilename() const
{
    return hasSelection() ? entries[static_cast<std::size_t>(selected)].fileName : std::string();
}

void PresetList::getCurrentFilename(char* name) const
{
    // Copies the whole fixed-size field, so `name` must hold kNameSize bytes.
    if (hasSelection())
        std::memcpy(name, entries[static_cast<std::size_t>(selected)].fileName, QX_PresetHeader::kNameSize);
}

void PresetList::selectFile(const std::string& name, int first)
{
    // An empty name is ignored, and so is a name that would not fit in rememberedName together
    // with its terminator.
    if (name.empty() || name.size() >= sizeof rememberedName)
        return;
    std::memcpy(rememberedName, name.c_str(), name.size() + 1);
    // Not clamped to the list here; drawView goes back to row 0 when this lies past the last full
    // page.
    firstVisible = std::max(0, first);
}

void PresetList::rememberSelection()
{
    // Kept so that sortList finds the same file again after a re-read or a change of order.
    if (hasSelection())
        std::memcpy(rememberedName, entries[static_cast<std::size_t>(selected)].fileName,
                    sizeof rememberedName);
}

int PresetList::lastFirstRow() const
{
    // Counts the rows that fit in the view, normally kRowsInView; a zero-height view falls back to
    // that count. Twenty entries give 12, and fewer than eight give 0.
    const double rows = rowHeight() > 0 ? std::round(getViewSize().getHeight() / rowHeight()) : kRowsInView;
    return std::max(0, rowCount() - static_cast<int>(rows));
}

void PresetList::scrollTo(int first)
{
    // Clamped so the last page stays full; a scroll that changes nothing redraws nothing.
    first = std::clamp(first, 0, lastFirstRow());
    if (first == firstVisible)
        return;
    firstVisible = first;
    invalid();
}

// ---- Geometry ----

CRect PresetList::rowRect(int row) const
{
    const CRect& view = getViewSize();
    const double h = rowHeight();
    // Rows above firstVisible get tops above the view; rows are drawn only from firstVisible on.
    const double top = view.top + (row - firstVisible) * h;
    return CRect(view.left, top, view.right, top + h);
}

CRect PresetList::iconRect(Icon icon, bool hit) const
{
    // Icons always sit on the selected row, inside a rectangle 3% narrower than the row.
    const CRect content = getSmallerRect(rowRect(selected), 0.97, 1, kAnchorCentre);
    const double h = rowHeight();
    // Each icon box is 0.9 row heights tall and 1.17 wide at the row's bottom right, and icon i
    // moves left by 1.2 box widths per index. With a row height of 20 the box is 23.4 by 18, and
    // the load icon (3) sits 84.24 left of the delete icon.
    const CRect box = makeRectOnSize(content, 1.3 * h * 0.9, h * 0.9, kAnchorBottomRight);
    CRect place = box;
    place.offset(-icon * 1.2 * box.getWidth(), 0);
    const double s = effectiveScale;
    // Hit tests and hovered icons use 4 pixels less inset, so an icon grows under the pointer and
    // its hit area is larger than its resting drawing.
    const double inset = hit || iconHover[icon] ? 6 * s - 4 : 6 * s;
    return getSmallerPx(place, inset, inset, kAnchorCentre);
}

// ---- Mouse ----

void PresetList::trackPointer(const CPoint& where)
{
    const double h = rowHeight();
    int row = -1;
    // A point above the list or below the last entry hovers no row (-1); a redraw happens only
    // when the hovered row changes.
    if (h > 0 && where.y >= getViewSize().top) {
        row = static_cast<int>((where.y - getViewSize().top) / h + firstVisible);
        if (row >= rowCount())
            row = -1;
    }
    if (row == hovered)
        return;
    hovered = row;
    invalid();
}

void PresetList::updateIconHover(const CPoint& where)
{
    // Only the selected row has icons; while the pointer is on another row, iconHover keeps its
    // last state.
    if (hovered != selected || !isEnabled() || entries.empty())
        return;
    std::array<bool, kIcons> now{};
    for (int i = 0; i < kIcons; ++i)
        now[i] = iconRect(static_cast<Icon>(i), true).pointInside(where);
    if (now == iconHover)
        return;
    // A tip shows once for each icon the pointer has just entered, titled with that icon's action.
    for (int i = 0; i < kIcons; ++i) {
        if (!now[i] || iconHover[i])
            continue;
        setTipTitle(kIconInfo[i].title);
        shownOnce = false;
        displayTip(getValue());
    }
    iconHover = now;
    invalid();
}

CMouseEventResult PresetList::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!isVisible() || !isEnabled())
        return kMouseEventNotHandled;
    trackPointer(where);
    updateIconHover(where);
    // onMouseMoved scrolls by dragging only while this is set.
    mouseDown = true;
    lastPoint = where;
    // Only a double click loads; a single click away from the icons only selects.
    action = buttons.isDoubleClick() ? kActionLoad : kActionNone;
    return kMouseEventHandled;
}

CMouseEventResult PresetList::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (mouseDown) {
        const double h = rowHeight();
        const double moved = where.y - lastPoint.y;
        int first = firstVisible;
        // Moving the pointer down by more than a row height shows an earlier row and moving up
        // shows a later one, one row per event; lastPoint moves only then, so slow movements add
        // up.
        if (moved > h)
            first = std::max(0, first - 1);
        else if (moved < -h && first + 1 <= lastFirstRow())
            first += 1;
        if (moved > h || moved < -h) {
            // The first scrolling step opens an edit, which mouse up closes, and marks the press
            // as a drag so that it reports nothing.
            if (!dragScroll) {
                dragScroll = true;
                beginEdit();
            }
            firstVisible = first;
            lastPoint = where;
            invalid();
        }
    } else {
        trackPointer(where);
    }
    updateIconHover(where);
    return kMouseEventHandled;
}

CMouseEventResult PresetList::onMouseExited(CPoint&, const CButtonState&)
{
    hovered = -1;
    invalid();
    return kMouseEventHandled;
}

CMouseEventResult PresetList::onMouseUp(CPoint&, const CButtonState&)
{
    mouseDown = false;
    if (dragScroll) {
        dragScroll = false;
        endEdit();
        invalid();
        return kMouseEventHandled;
    }
    // A release over no row, or past the last entry, keeps the selection and reports nothing.
    if (hovered < 0 || hovered >= rowCount())
        return kMouseEventHandled;
    // On the selected row, an icon under the pointer sets the action; with no icon, the press's
    // action stays, so a double click loads. On any other row the click only selects.
    if (hovered == selected) {
        for (int i = 0; i < kIcons; ++i)
            if (iconHover[i])
                action = kIconInfo[i].action;
    } else {
        action = kActionNone;
    }
    // Hover and tip are reset because the selection may now move to another row.
    iconHover = {};
    setTipTitle(kListTip);
    selected = hovered;
    rememberSelection();
    invalid();
    // Keeps the list referenced while listeners handle the report, since they may take it out of
    // the window.
    const ObjectRef<CView> self(this);
    valueChanged();
    return kMouseEventHandled;
}

bool PresetList::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState&)
{
    // A negative distance scrolls toward later rows, one row per event whatever its size.
    scrollTo(distance < 0 ? firstVisible + 1 : firstVisible - 1);
    return true;
}

CMessageResult PresetList::notify(CBaseObject* sender, IdStringPtr message)
{
    notify_tips(sender, message);
    return kMessageNotified;
}

// ---- Drawing ----

void PresetList::drawView(CDrawContext* context, CRect rect)
{
    context->setFillColor(kBlack);
    context->drawRect(rect, kDrawFilled);
    // An empty list has been cleared or never read, so this draw lists the folder again.
    const bool listing = entries.empty();
    if (listing)
        refill();
    // A start row set for a longer list, or one set by selectFile, starts the view at the top
    // instead.
    if (firstVisible > lastFirstRow())
        firstVisible = 0;
    readShownRows();
    setupFont();
    context->setFont(getFont());
    if (entries.empty()) {
        context->setFontColor(alpha(kWhite, 0.8));
        context->drawString(kEmptyText, rect, kCenterText);
        return;
    }
    // Draws at most kRowsInView rows, fewer at the end of the list.
    const int last = std::min(rowCount(), firstVisible + kRowsInView);
    for (int row = firstVisible; row < last; ++row)
        drawRow(context, row, rowRect(row));
    // Stores the selected file's name on every draw, so a re-read keeps that file selected.
    rememberSelection();
    if (isComplete())
        return;
    // The first rows show before any more is read.
    if (!listing)
        readSlice();
    // Another draw is requested until every entry has been read, one slice per draw.
    setDirty(true);
}

void PresetList::drawRow(CDrawContext* context, int row, const CRect& rect)
{
    const bool isSelected = row == selected;
    // Hover highlighting pauses while a drag is scrolling.
    const bool lit = isSelected || (row == hovered && !dragScroll);
    if (lit)
        context->setFillColor(alpha(kHighlight, isSelected ? 1.0 : 0.6));
    else
        context->setFillColor(alpha(kWhite, isActive() ? 0.06 : 0.05));
    context->drawRect(rect, kDrawFilled);
    if (isSelected)
        drawIcons(context);

    const CRect content = getSmallerRect(rect, 0.97, 1, kAnchorCentre);
    const double s = effectiveScale;
    // The name takes the left 70% of the row, minus 4 scaled pixels on each side, which leaves the
    // right part of the row to the icons.
    const CRect text =
        getSmallerPx(getSmallerRect(content, 0.7, 1, kAnchorLeftCentred), 4 * s, 4 * s, kAnchorCentre);
    context->setFontColor(isSelected ? kBlack : cb(kWhite, kGrey, isActive() ? 0.3 : 0.6));
    const char* name = entries[static_cast<std::size_t>(row)].displayName;
    // A name that is too wide loses characters from its end.
    const std::string shown = fitted(context, name[0] ? name : kUntitled, text.getWidth());
    context->drawString(shown.c_str(), text, kLeftText);
}

void PresetList::drawIcons(CDrawContext* context)
{
    if (!artwork)
        return;
    // The drawings are in Icon order, so drawing i goes into iconRect(i).
    KMPathContainer* drawings[kIcons] = {&artwork->get<SVG_DELETE>(), &artwork->get<SVG_RENAME_ICON>(),
                                         &artwork->get<SVG_SAVE_ICON>(), &artwork->get<SVG_LOAD_PRESET>()};
    for (int i = 0; i < kIcons; ++i) {
        // A drawing the catalogue has not built yet shows at a later draw.
        if (!drawings[i]->draw(context, iconRect(static_cast<Icon>(i), false)))
            setDirty(true);
    }
}
