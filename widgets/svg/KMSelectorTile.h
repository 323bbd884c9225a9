#pragma once
// One tile of the tile selector's pop-up: the entry's picture at the left, its name beside it
// and, when it has one, its description under the name.
//
// A left click on an enabled tile reports the tile's name label to the tile's listener (the
// pop-up), which picks the entry. A right click opens the help bubble when the tile has a manual
// page, a video or the learn flag. A disabled tile greys its picture and labels and ignores
// clicks. The background brightens while the pointer is over the tile, and a little more for the
// selected tile.
//
// A state tile (`hasState`) draws its picture grey, tinted green while `stateValue` is true.

#include "widgets/KMContainer.h"

class KMPathContainer;
class KMSVG_View;
class KMTextLabel;

class KMSelectorTile : public KMContainer
{
public:
    static constexpr std::size_t kTextSize = 64;
    static constexpr std::size_t kShortNameSize = 8;

    // Name and text keep at most 63 characters, the short name (the layer of the drawing to show;
    // null for the whole drawing) at most 7.
    KMSelectorTile(const CRect& rect, IControlListener* listener, float scale, KMPathContainer* drawing,
                   const char* name, const char* text, int tag, CColor color, const char* shortName);

    // The background shows whether the tile is the selected one.
    void setSelected(bool select);
    // Enables or disables the tile with its picture and labels.
    void setEnabled(bool enable);

    void addChildren() override;
    void zeroPointers() override;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

    char name[kTextSize] = {};
    char text[kTextSize] = {};
    KMPathContainer* drawing;
    KMSVG_View* picture = nullptr;
    KMTextLabel* nameLabel = nullptr;
    KMTextLabel* textLabel = nullptr;
    CColor color;
    int32 colorMode = 0;
    int32 tag;
    bool selected = false;
    // The picture's share of the tile's width and height.
    float pictureWidth = 0;
    float pictureHeight = 0.9f;
    // The description's share of the text area's height.
    float textHeight = 0.4f;
    bool hasState = false;
    bool stateValue = false;
    char shortName[kShortNameSize] = {};

private:
    // Black blended toward white by `level`.
    void setShade(double level);
};
