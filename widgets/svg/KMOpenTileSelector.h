#pragma once
// The tile selector's button: a push-and-latch drawing button that owns a short catalogue of
// entries (pictures with names) and shows the entry picked last.
//
// The catalogue is filled once after construction with addTile(). Texts are cut to their fields
// (name and description 63 characters, short name 7). In multi-column mode (`columns` above 1)
// each entry names its column, 0 to 9; an entry with any other column is kept but gets no tile.
//
// Selection protocol. A click toggles the button and tells its listener, which:
//  1. with no pop-up open, creates a KMTileSelector for this button (sized, for example, from
//     getNumRows()), adds it to its view tree and may disable entries with setDisabledByTag();
//  2. with the pop-up open and `picked` set (a tile was picked, which told the listener with
//     this button as the control), reads `selectedTag`, removes the pop-up and clears `picked`;
//  3. with the pop-up open and nothing picked (the button was clicked again), removes the pop-up.
// Removing the pop-up destroys it, which sets the button's value back to 0.
//
// A state entry (one with a state flag) shows the flag as its tile's colour; picking it changes
// only `selectedTag`, never the button's picture or name.
//
// Drawing. The picked entry's drawing (its `shortName` layer only, when it has one) as
// KMSVG_Button draws it; with `nameBeside` the picture takes the left fifth and the name follows.
// While a picture other than `placeholderDrawing` is shown and `markChanged` is set, a short red
// bar marks the choice as changed from the default.

#include "widgets/KMMixins.h"
#include "widgets/svg/KMSVG_Button.h"

#include <memory>

class SVGPathView;
class KMSelectorTile;

// One catalogue entry, owned by the button.
struct KMSelectorTileData
{
    static constexpr std::size_t kNameSize = 64;
    static constexpr std::size_t kTextSize = 128;
    // The tile's copy of the description is this long.
    static constexpr std::size_t kTextLimit = 64;
    static constexpr std::size_t kShortNameSize = 8;

    char name[kNameSize] = {};
    // Shown under the name on the tile; empty for none.
    char text[kTextSize] = {};
    // What the listener receives for this entry.
    int64_t tag = 0;
    // Manual page for right-click help; 0 or less for none.
    int32 helpPage = 0;
    int32 column = 0;
    // The layer id of the drawing to show; empty for the whole drawing.
    char shortName[kShortNameSize] = {};
    // Marks a state entry; may be null.
    volatile bool* stateFlag = nullptr;
    CColor color = kWhiteCColor;
    // 0 leaves the picture's colour mode.
    int32 colorMode = 0;
    // The tile an open pop-up made for this entry, or null.
    KMSelectorTile* tile = nullptr;
    // Not owned: the catalogue keeps it. May be null.
    KMPathContainer* drawing = nullptr;
    std::unique_ptr<KMSelectorTileData> next;
};

class KMOpenTileSelector : public KMSVG_Button, public KMFontExt
{
public:
    static constexpr int32 kMaxColumns = 10;

    KMOpenTileSelector(const CRect& rect, IControlListener* listener, long tag, SVGPathView* view,
                       float scale, KMTipMan* tipManager, const char* tipTitle);
    // Copies the settings and the catalogue; no entry of the copy has a tile.
    KMOpenTileSelector(const KMOpenTileSelector& other);
    ~KMOpenTileSelector() override;

    CView* newCopy() const override { return new KMOpenTileSelector(*this); }

    // Appends an entry; null texts stay empty.
    void addTile(const char* name, const char* text, KMPathContainer* drawing, long tag, CColor color,
                 int helpPage, const char* shortName, int column, volatile bool* stateFlag, int colorMode);
    // Makes the entry the selected one (see above).
    void setSelected(KMSelectorTileData* entry);
    // The first entry with the tag, else the first entry; nothing with an empty catalogue.
    void setSelectedFromTag(int tag);
    // Single column: the number of entries; else the most entries any of columns 0 to 9 holds.
    int32 getNumRows() const;
    // The first entry, then each one's `next`.
    KMSelectorTileData* firstTile() const { return tiles.get(); }
    SVGPathView* getCatalogueView() const { return view; }
    const char* getSelectedName() const { return selectedName; }

    void drawView(CDrawContext* context, CRect rect) override;
    void setupFont() override { KMFontExt::setupFont(); }

    int32 selectedTag = 0;
    int32 numTiles = 0;
    KMPathContainer* placeholderDrawing = nullptr;
    // Set to 1 by the pop-up when a tile is picked; the listener reads and clears it.
    int32 picked = 0;
    bool nameBeside = false;
    bool markChanged = true;
    int32 columns = 1;
    // The width of a tile's picture relative to the tile's height.
    float tileAspect = 1.2f;

private:
    SVGPathView* view;
    std::unique_ptr<KMSelectorTileData> tiles;
    KMSelectorTileData* lastTile = nullptr;
    char selectedName[KMSelectorTileData::kNameSize] = {};
};
