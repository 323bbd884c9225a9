/*
 * Builds the pop-up grid from the owner button's linked list of entries, writes each new tile back
 * into its entry, and turns a tile's pick into a selection on the button. An entry's tile pointer
 * is only used while that tile is a child of this pop-up, so every access checks isChild, and
 * forgetTiles clears the pointers when the pop-up drops its children or is destroyed. Without an
 * owner, each method does nothing.
 */
#include "widgets/svg/KMTileSelector.h"

#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSelectorTile.h"

namespace {

constexpr double kBackgroundShade = 0.3;
constexpr double kSingleColumnMargin = 2;
constexpr double kGridMargin = 1;

}  // namespace

KMTileSelector::KMTileSelector(const CRect& rect, IControlListener* popupListener, float scale,
                               SVGPathView* catalogue, KMOpenTileSelector* button)
    : KMContainer(rect, scale, popupListener, nullptr), view(catalogue), owner(button)
{
    // The pop-up carries its button's tag.
    if (button)
        tag = button->getTag();
    setBackgroundColor(cb(kBlackCColor, kWhiteCColor, kBackgroundShade));
}

KMTileSelector::~KMTileSelector()
{
    if (!owner)
        return;
    forgetTiles();
    owner->setValue(0);
    owner->setDirty(true);
}

void KMTileSelector::forgetTiles()
{
    if (!owner)
        return;
    for (KMSelectorTileData* entry = owner->firstTile(); entry; entry = entry->next.get()) {
        // Only tiles held by this pop-up are cleared.
        if (entry->tile && isChild(entry->tile))
            entry->tile = nullptr;
    }
}

void KMTileSelector::zeroPointers()
{
    forgetTiles();
}

void KMTileSelector::addChildren()
{
    if (!owner)
        return;
    // Read again at each build, so a rebuild follows a change of columns.
    columns = owner->columns;
    const int32 rows = owner->getNumRows();
    if (rows < 1 || columns < 1)
        return;
    const double s = effectiveScale;
    const double columnWidth = getWidth() / columns;
    const double cellHeight = getHeight() / rows;
    // For a 200 x 120 pop-up with 2 columns and 6 rows, cells are 100 x 20; a tileAspect of 1.5
    // gives a picture 20 * 1.5 / 100 = 0.3 of the width.
    const auto pictureWidth = static_cast<float>(cellHeight * owner->tileAspect / columnWidth);
    // The margin is 2 px per side in one column and 1 px in a grid, times the scale.
    const double margin = (columns == 1 ? kSingleColumnMargin : kGridMargin) * s;

    for (int32 c = 0; c < columns; ++c) {
        CRect cell(c * columnWidth, 0, (c + 1) * columnWidth, cellHeight);
        for (KMSelectorTileData* entry = owner->firstTile(); entry; entry = entry->next.get()) {
            // In one column, each entry is stacked regardless of its column number.
            if (columns != 1 && entry->column != c)
                continue;
            auto* tile = new KMSelectorTile(getSmallerPx(cell, margin, margin, kAnchorCentre), this,
                                            static_cast<float>(s), entry->drawing, entry->name, entry->text,
                                            static_cast<int>(entry->tag), entry->color, entry->shortName);
            entry->tile = tile;
            tile->pictureWidth = pictureWidth;
            tile->manualPage = entry->helpPage;
            tile->colorMode = entry->colorMode;
            if (entry->stateFlag) {
                tile->hasState = true;
                tile->stateValue = *entry->stateFlag;
            }
            addView(tile);
            // State entries are never highlighted; other entries are highlighted when their tag,
            // cast to int32, equals the button's selectedTag.
            if (!entry->stateFlag && static_cast<int32>(entry->tag) == owner->selectedTag)
                tile->setSelected(true);
            // Moves down one row within this column.
            cell.offset(0, cellHeight);
        }
    }
}

void KMTileSelector::valueChanged(CControl* control)
{
    if (!owner || !control)
        return;
    for (KMSelectorTileData* entry = owner->firstTile(); entry; entry = entry->next.get()) {
        if (!entry->tile || !isChild(entry->tile) ||
            static_cast<CControl*>(entry->tile->nameLabel) != control)
            continue;
        // The listener may delete this pop-up, so the method returns right after the call.
        owner->setSelected(entry);
        owner->picked = 1;
        selectionMade = true;
        // The listener may remove this pop-up: nothing of it is touched afterwards.
        if (listener)
            listener->valueChanged(owner.get());
        return;
    }
}

void KMTileSelector::setDisabledByTag(long wanted)
{
    if (!owner)
        return;
    for (KMSelectorTileData* entry = owner->firstTile(); entry; entry = entry->next.get()) {
        // Only the first entry with the tag counts; the search stops there even when that entry's
        // tile is not in this pop-up.
        if (entry->tag != wanted)
            continue;
        if (entry->tile && isChild(entry->tile))
            entry->tile->setEnabled(false);
        return;
    }
}
