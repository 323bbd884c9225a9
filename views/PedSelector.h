#pragma once
// The pedal-kind selector of the input page (tag 'sel'): four small pictures at rest (expression,
// sustain, hi-hat, footswitch) in the middle 65 % of a grey panel, from which the user picks the
// kind of controller plugged into the input. Its value is the kind / 127; the chosen picture is
// underlined in red, the one under the mouse in light red.
//
// A click anywhere on the selector tells the listener, even outside the pictures (the editor then
// offers the other kinds); a click on a picture first makes its kind the value. The pictures' hit
// areas are the four cells, edges included (on a shared edge the right one wins); they are
// computed at each draw, so there are none before the first. A right click opens the help for the
// selector instead; a disabled selector ignores the mouse.

#include "views/DrawPedals.h"
#include "widgets/KMControl.h"

#include <array>

class PedSelector : public KMControl, public DrawPedals
{
public:
    static constexpr int kCells = 4;

    PedSelector(const CRect& size, IControlListener* listener, long controlTag, float scale);

    // The three mode menus, which the editor fades out when the kind changes.
    void setMenus(CView* set1, CView* set2, CView* set3);
    std::array<CView*, 3> menus{};

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;

    // The picture under the mouse, -1 for none.
    int getHover() const { return hover; }
    const std::array<CRect, kCells>& getHitAreas() const { return hitAreas; }

    // Cell i of a selector of rectangle r, and where its picture is drawn.
    static CRect cellRect(const CRect& r, int cell);
    static CRect pictureRect(const CRect& cell, int kind);

private:
    // The last hit area holding the point, -1 for none.
    int areaAt(const CPoint& where) const;

    std::array<CRect, kCells> hitAreas{};
    int hover = -1;
};
