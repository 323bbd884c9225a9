#pragma once
// The snapshot list of the snapshot manager (tag 'prsm'): the snapshot files of the current
// device's model, eight rows to the view, scrolled by dragging or the wheel.
//
// Reading. The entries are read from the model folder at the first draw after they were emptied
// (construction, updateList, a delete): the names holding ".qxp" (QX_PresetHeader.h), dated for
// the "Recent" order, sorted by the order taken from qxuf.sortBy, the selection found again by its
// file name or, failing that, taken from selectedPreset of the list kind. Only the rows in view are
// read before they show; the other files are read a slice per draw, each draw asking for the next
// until all are, and a file that turns out to be no snapshot leaves the list when it is read. A
// device of no known model has no folder: the list stays empty and writes no selection.
//
// Rows. The selected row is yellow and shows four icons at its right end: load, overwrite,
// rename, delete. A click selects the row under the pointer and reports the list with an action
// (kAction*): a double click on a row loads it, a click on an icon of the selected row does what
// the icon says, any other click only selects. Dragging scrolls a row per row height moved and
// reports nothing.

#include "panels/snapshots/QX_PresetHeader.h"
#include "widgets/KMControl.h"
#include "widgets/KMMixins.h"
#include "widgets/KMTipExt.h"

#include <array>
#include <string>
#include <vector>

class KMTextLabel;
class SVGPathView;

class PresetList : public KMControl, public KMFontExt, public KMTipExt
{
public:
    enum Action {
        kActionNone = 0,
        kActionLoad = 1,
        kActionDelete = 2,
        kActionRename = 3,
        kActionOverwrite = 5
    };
    // The four icons of the selected row, right to left.
    enum Icon { kIconDelete, kIconRename, kIconOverwrite, kIconLoad, kIcons };

    PresetList(const CRect& rect, IControlListener* listener, long tag, float scale, SVGPathView* artwork,
               KMTipMan* tipManager);

    // Reads the folder of base type `kind` (0, 1, 2 or 8) into the entries, unsorted and every file
    // read; returns the number of directory entries named like snapshots, unreadable ones included.
    // Any other kind, or a folder that cannot be opened, leaves the list empty and returns 0.
    int getPresetList(int kind);
    // Sorts by the list's order and selects the row of the remembered file name.
    void sortList();
    // Empties the entries; the next draw reads the folder again.
    void clearEntries() { entries.clear(); }
    // The sort order (QX_PresetOrder); sorts again when it changes.
    void setSortOrder(int order);
    int getSortOrder() const { return sortOrder; }

    // The selected entry's file name; empty when no valid row is selected.
    std::string getCurrentFilename() const;
    // Copies the selected entry's file name into `name` (64 bytes); unchanged without a valid row.
    void getCurrentFilename(char* name) const;

    const std::vector<QX_PresetHeader>& getEntries() const { return entries; }
    // Every entry's file has been read.
    bool isComplete() const { return nextUnread >= entries.size(); }
    bool hasSelection() const { return selected >= 0 && selected < rowCount(); }
    int getSelected() const { return selected; }
    int getFirstVisible() const { return firstVisible; }
    int getHovered() const { return hovered; }
    int getAction() const { return action; }
    // For a list built anew: the row of the file `name` is selected once the folder is read, and
    // the list shows from row `first` on (from the top when it has fewer rows).
    void selectFile(const std::string& name, int first);
    // The list kind of the last read, -1 for none; the index into selectedPreset.
    int getKind() const { return kind; }
    void setNotification(KMTextLabel* label) { notification = label; }

    // Row r's rectangle and icon i's hit rectangle on the selected row, in the parent's coordinates.
    CRect rowRect(int row) const;
    CRect iconRect(Icon icon, bool hit) const;

    // ---- Kit ----
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    void drawView(CDrawContext* context, CRect rect) override;
    void setupFont() override { KMFontExt::setupFont(); }

    static constexpr int kRowsInView = 8;
    // Files read per draw after the rows in view.
    static constexpr std::size_t kSliceRows = 256;
    static constexpr const char* kEmptyText = "There are no saved snapshots.";
    static constexpr const char* kListTip = "Double-Click to load preset";

private:
    int rowCount() const { return static_cast<int>(entries.size()); }
    double rowHeight() const { return getViewSize().getHeight() / kRowsInView; }
    // The first visible row's largest value.
    int lastFirstRow() const;
    void scrollTo(int first);
    // Empties the entries and finds the folder of base type `listKind`; false without one.
    bool findFolder(int listKind);
    // Lists and sorts the folder of the current device's model.
    void refill();
    // Reads the rows in view until each one shown is a snapshot.
    void readShownRows();
    void readSlice();
    // Leaves out the entries read and found no snapshot, the selection and the view on the same
    // rows where they remain; the number left out.
    std::size_t dropUnreadable();
    void trackPointer(const CPoint& where);
    void updateIconHover(const CPoint& where);
    void rememberSelection();
    void drawRow(CDrawContext* context, int row, const CRect& rect);
    void drawIcons(CDrawContext* context);

    std::vector<QX_PresetHeader> entries;
    std::string folder;
    // Every entry before it has been read.
    std::size_t nextUnread = 0;
    int kind = -1;
    int sortOrder;
    int selected = 0;
    int hovered = -1;
    int firstVisible = 0;
    bool mouseDown = false;
    bool dragScroll = false;
    CPoint lastPoint;
    std::array<bool, kIcons> iconHover{};
    int action = kActionNone;
    char rememberedName[QX_PresetHeader::kNameSize] = {};
    SVGPathView* artwork;
    KMTextLabel* notification = nullptr;
};
