/*
 * A latching SVG button that holds a singly linked list of tiles, each owning the next. lastTile
 * marks the end so addTile appends in one step, and numTiles counts the tiles. Choosing a tile by
 * tag copies its drawing and names into the button. drawView draws the picture, optionally the
 * name beside it, and a red strip when the shown drawing is not the placeholder. getNumRows
 * reports the tallest column when the tiles are spread over several columns.
 */
#include "widgets/svg/KMOpenTileSelector.h"

#include <algorithm>
#include <array>

namespace {

constexpr double kFontSize = 9;
constexpr float kOverlayLevel = 0.3f;
constexpr CColor kChangeMark(255, 0, 0, 255);

}  // namespace

KMOpenTileSelector::KMOpenTileSelector(const CRect& rect, IControlListener* listener, long controlTag,
                                       SVGPathView* catalogue, float scale, KMTipMan* manager,
                                       const char* tipTitle)
    : KMSVG_Button(rect, listener, controlTag, nullptr, kTransparentCColor, scale, manager, tipTitle, "---",
                   "---", 1),
      view(catalogue)
{
    setFontName("Arial");
    fontSize = kFontSize;
    fontFactor = 1;
    scaleSource = &effectiveScale;
    setPushButton(true);
    setLatchButton(true);
    setShowOverlay(true);
    overlayLevel = kOverlayLevel;
}

KMOpenTileSelector::KMOpenTileSelector(const KMOpenTileSelector& other)
    : KMSVG_Button(other),
      KMFontExt(other),
      selectedTag(other.selectedTag),
      placeholderDrawing(other.placeholderDrawing),
      picked(other.picked),
      nameBeside(other.nameBeside),
      markChanged(other.markChanged),
      columns(other.columns),
      tileAspect(other.tileAspect),
      view(other.view)
{
    scaleSource = &effectiveScale;
    font = ObjectRef<CFontDesc>();
    copyCut(selectedName, other.selectedName);
    // The copy rebuilds its list through addTile, so it owns its own tiles and its own lastTile
    // and numTiles. Its tiles hold the same drawing and state-flag pointers as the source's.
    for (const KMSelectorTileData* entry = other.firstTile(); entry; entry = entry->next.get())
        addTile(entry->name, entry->text, entry->drawing, static_cast<long>(entry->tag), entry->color,
                entry->helpPage, entry->shortName, entry->column, entry->stateFlag, entry->colorMode);
}

KMOpenTileSelector::~KMOpenTileSelector()
{
    // Freed one by one: a long chain of owners would free itself recursively.
    while (tiles)
        tiles = std::move(tiles->next);
}

void KMOpenTileSelector::addTile(const char* name, const char* text, KMPathContainer* picture, long entryTag,
                                 CColor color, int helpPage, const char* shortName, int column,
                                 volatile bool* stateFlag, int mode)
{
    auto entry = std::make_unique<KMSelectorTileData>();
    copyCut(entry->name, name);
    // Only the text is cut at kTextLimit here.
    copyCut(entry->text, KMSelectorTileData::kTextLimit, text);
    copyCut(entry->shortName, shortName);
    entry->tag = entryTag;
    entry->color = color;
    entry->helpPage = helpPage;
    entry->column = column;
    entry->stateFlag = stateFlag;
    entry->colorMode = mode;
    entry->drawing = picture;
    KMSelectorTileData* added = entry.get();
    // An empty list takes the new tile as its head. Otherwise it hangs off the old end, and either
    // way it becomes the new end.
    if (lastTile)
        lastTile->next = std::move(entry);
    else
        tiles = std::move(entry);
    lastTile = added;
    ++numTiles;
}

void KMOpenTileSelector::setSelected(KMSelectorTileData* entry)
{
    if (!entry)
        return;
    // The tag is recorded even for a tile with a stateFlag. Such a tile stops here and leaves the
    // shown drawing and names as they were.
    selectedTag = static_cast<int32>(entry->tag);
    if (entry->stateFlag)
        return;
    drawing = entry->drawing;
    copyCut(selectedName, entry->name);
    copyCut(tileLayer, entry->shortName);
    redrawOwner();
}

void KMOpenTileSelector::setSelectedFromTag(int wanted)
{
    // A tag that matches no tile selects the first tile. An empty list gives null, which
    // setSelected ignores.
    KMSelectorTileData* found = tiles.get();
    for (KMSelectorTileData* entry = tiles.get(); entry; entry = entry->next.get()) {
        if (entry->tag == wanted) {
            found = entry;
            break;
        }
    }
    setSelected(found);
}

int32 KMOpenTileSelector::getNumRows() const
{
    // With several columns, the tiles are counted per column index from 0 to kMaxColumns − 1 and
    // any other index is skipped. Tiles in columns 0, 0 and 1 give 2 rows.
    if (columns == 1)
        return numTiles;
    std::array<int32, kMaxColumns> perColumn{};
    for (const KMSelectorTileData* entry = tiles.get(); entry; entry = entry->next.get()) {
        if (entry->column >= 0 && entry->column < kMaxColumns)
            ++perColumn[static_cast<std::size_t>(entry->column)];
    }
    return *std::max_element(perColumn.begin(), perColumn.end());
}

void KMOpenTileSelector::drawView(CDrawContext* context, CRect rect)
{
    if (nameBeside) {
        // The picture takes the left 20% and the name the right 78%, leaving 2% between them.
        const CRect picture = getSmallerRect(rect, 0.2, 1.0, kAnchorTopLeft);
        const CRect text = getSmallerRect(rect, 0.78, 1.0, kAnchorTopRight);
        KMSVG_Button::drawView(context, picture);
        KMFontExt::setupFont();
        context->setFont(getFont());
        // The name is drawn at 0.7 opacity when inactive and fully opaque when active.
        context->setFontColor(alpha(cb(kWhiteCColor, kBlackCColor, 0.1), 0.7 + 0.3 * active));
        // Without a drawing, the name is centred over the whole rectangle.
        if (drawing)
            context->drawString(selectedName, text, kLeftText);
        else
            context->drawString(selectedName, rect, kCenterText);
    } else {
        KMSVG_Button::drawView(context, rect);
    }
    // The strip appears only when marking is on and a drawing other than the placeholder is shown.
    if (!markChanged || !drawing || drawing == placeholderDrawing)
        return;
    const CRect strip = getSmallerRect(rect, 0.5, 0.15, kAnchorBottom);
    context->setFillColor(kChangeMark);
    // Only a line one effectiveScale high is drawn at the top of the strip, which is half the
    // width and the bottom 15% of the rectangle.
    context->drawRect(CRect(strip.left, strip.top, strip.right, strip.top + effectiveScale), kDrawFilled);
}
