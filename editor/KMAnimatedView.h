#pragma once
// The MIDI-mode menu of a message set (tags 'mod1'-'mod3'): tiles of the modes an input offers,
// in the columns "Basic", "Advanced" and "Transformer", that fade in over the MIDI band when the
// set's "MODE" button is pressed and fade out when a mode is picked.
//
// The editor fills it (Editor::buildMenu) with addTile(); a tile's value is the mode it selects
// and its tag the layer of the mode-icon drawing. A click on a tile selects the low byte of its
// value and tells the listener; a click between tiles does nothing. Transformer instance modes
// show the tile of their group's first instance as selected.
//
// Fading runs on a 20 ms kit timer started by the next draw: in, the level rises as
// (ticks / 15)^0.1 to 1 (15 ticks); out, it falls as ((15 − ticks) / 15)^8 to 0, and the view hides
// itself. `open` is set by fadeIn() and cleared by fadeOut(); automatic input selection reads it.
//
// Layout: with n columns (2 for a continuous pedal on a device without the new memory layout,
// 4 when a footswitch menu has a fourth column, else 3) and m = max(n, 3), the columns are
// (W − m·g) / m wide with a gap g of 1 % of the width; a tile is 13 % of the height tall. Each
// column's header cell is followed by its tiles, one row each; two columns sit centred (half a
// column step in) in a three-column grid, and a continuous pedal's menu starts half a row lower. Column 4 is
// a wide row under the fourth row whose tiles run left to right.

#include "kit/CDrawContext.h"
#include "kit/ObjectRef.h"
#include "widgets/KMControl.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CFontDesc;
class CVSTGUITimer;
class QXCLayout;
class SVGPathView;

class KMAnimatedView : public KMControl
{
public:
    static constexpr int kFadeTicks = 15;
    static constexpr uint32 kTickMs = 20;
    static constexpr std::size_t kNameLimit = 127;
    static constexpr std::size_t kTagLimit = 7;
    static constexpr int kColumns = 4;
    // The column of tiles laid out in the wide row.
    static constexpr int kWideColumn = 4;

    struct Tile
    {
        std::string name;
        long value = 0;
        // The icon layer; empty for none.
        std::string tag;
        std::string text;
        CRect rect;
        int column = 0;
    };

    KMAnimatedView(const CRect& rect, QXCLayout* windowLayout, IControlListener* listener, long controlTag,
                   float scale);
    ~KMAnimatedView() override;
    KMAnimatedView(const KMAnimatedView&) = delete;
    KMAnimatedView& operator=(const KMAnimatedView&) = delete;

    CView* newCopy() const override { return nullptr; }

    void setCatalogue(SVGPathView* artwork) { catalogue = artwork; }

    // Appends a tile; the name is cut to 127 characters and the tag to 7. Null texts are empty.
    void addTile(const char* name, long mode, const char* layer, const char* text, int column);
    void freeMem();
    const std::vector<Tile>& getTiles() const { return tiles; }

    void fadeIn();
    // Nothing while the view is narrower than 20.
    void fadeOut();
    // Modes 22-42 fold to the first of their group of three.
    void setSelected(int mode);
    void setRectangles();
    void startTimer();

    int columnCount() const;
    const std::array<CRect, kColumns>& getColumnRects() const { return columnRects; }
    float getLevel() const { return level; }
    int getDirection() const { return direction; }
    int getHovered() const { return hovered; }

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

    void afterAttached() override { setupFont(); }
    void afterResize() override { setRectangles(); }
    void drawView(CDrawContext* context, CRect rect) override;
    void setupFont() override;

    // Set by fadeIn, cleared by fadeOut.
    bool open = false;
    // The mode picked last (or shown as current).
    uint8_t selection = 0;
    // The pedal type the tiles were built for.
    uint8_t pedalType = 0;

private:
    const Tile* tileAt(const CPoint& where) const;
    void tick();
    void drawTiles(CDrawContext* context, float fade);
    void drawCaption(CDrawContext* context, const char* text, const CRect& where, float fade,
                     CHoriTxtAlign align);

    std::vector<Tile> tiles;
    float level = 1.0f;
    QXCLayout* layout;
    int direction = 0;
    CVSTGUITimer* timer = nullptr;
    ObjectRef<CFontDesc> font;
    SVGPathView* catalogue = nullptr;
    std::array<CRect, kColumns> columnRects{};
    CRect wideRowRect;
    bool startPending = false;
    int hovered = -1;
    int ticks = 0;
};
