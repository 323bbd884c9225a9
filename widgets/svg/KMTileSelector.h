#pragma once
// The tile selector's pop-up: a grid of tiles, one per entry of its button's catalogue, which the
// button's listener creates when the button is clicked and removes again (see
// KMOpenTileSelector.h for the protocol).
//
// Layout. The pop-up is divided into the button's `columns` columns of getNumRows() cells; in one
// column the entries follow in catalogue order, otherwise each column holds, in catalogue order,
// the entries that name it. Each tile fills its cell less a small margin, its picture as wide as
// the button's `tileAspect` times the cell's height. The entry selected on the button opens
// highlighted (state entries never do); a state entry reads its flag when its tile is built. A
// catalogue without rows or a button without columns gives no tiles. An explicit resize
// rebuilds the grid.
//
// Picking. A left click on an enabled tile selects its entry on the button, sets the button's
// `picked` and `selectionMade` here, and tells the pop-up's listener, with the button as the
// control. The listener may remove the pop-up there; the pop-up touches nothing afterwards.
//
// The pop-up keeps its button alive while it exists; destroying the pop-up sets the button's
// value back to 0 (which unlatches it) and clears every entry's tile.

#include "kit/IControlListener.h"
#include "kit/ObjectRef.h"
#include "widgets/KMContainer.h"

class SVGPathView;
class KMOpenTileSelector;

class KMTileSelector : public KMContainer, public IControlListener
{
public:
    KMTileSelector(const CRect& rect, IControlListener* listener, float scale, SVGPathView* view,
                   KMOpenTileSelector* owner);
    ~KMTileSelector() override;

    // A pop-up is never copied: null.
    CView* newCopy() const override { return nullptr; }

    // Disables the tile of the first entry with the tag, when it has one.
    void setDisabledByTag(long tag);
    KMOpenTileSelector* getOwner() const { return owner.get(); }

    void addChildren() override;
    void zeroPointers() override;
    // A tile reports its name label when it is picked.
    void valueChanged(CControl* control) override;

    SVGPathView* view;
    int32 columns = 1;
    bool selectionMade = false;

private:
    // Forgets every tile of this pop-up that an entry points at.
    void forgetTiles();

    ObjectRef<KMOpenTileSelector> owner;
};
