/*
 * Builds and drives one tile of the selector pop-up. The constructor copies the entry's strings
 * and sets the resting shade. addChildren lays out the picture and labels from pictureWidth,
 * pictureHeight, textHeight and the state fields. The mouse handlers re-shade the background and
 * forward clicks. Picking needs the children: a left press reports nameLabel, so nothing is
 * reported before addChildren has run or after zeroPointers has cleared the pointers.
 */
#include "widgets/svg/KMSelectorTile.h"

#include "widgets/KMTextLabel.h"
#include "widgets/KM_Help_View.h"
#include "widgets/svg/KMSVG_View.h"

namespace {

// Background levels are blends from black toward white: 0.35 at rest, 0.5 when selected, 0.5 under
// the pointer, and 0.6 under the pointer when selected.
constexpr double kShade = 0.35;
constexpr double kSelectedShade = 0.15;
constexpr double kHoverShade = 0.5;
constexpr double kHoverSelectedShade = 0.1;
constexpr float kNameFontSize = 9;
constexpr float kTextFontSize = 8;
constexpr double kNameLineHeight = 10;
constexpr CColor kStateOn(0, 255, 0, 255);

}  // namespace

KMSelectorTile::KMSelectorTile(const CRect& rect, IControlListener* tileListener, float scale,
                               KMPathContainer* entryDrawing, const char* entryName, const char* entryText,
                               int entryTag, CColor entryColor, const char* entryShortName)
    : KMContainer(rect, scale, tileListener, nullptr), drawing(entryDrawing), color(entryColor), tag(entryTag)
{
    // Each string is cut to fit its array: 63 characters for name and text, 7 for the short name.
    copyCut(name, entryName);
    copyCut(text, entryText);
    copyCut(shortName, entryShortName);
    // A new tile starts unselected.
    setShade(kShade);
}

void KMSelectorTile::setShade(double level)
{
    // The level is the share of white, so 0.35 gives a dark grey, and a higher level gives a
    // brighter background.
    setBackgroundColor(cb(kBlackCColor, kWhiteCColor, level));
    setDirty(true);
}

void KMSelectorTile::setSelected(bool select)
{
    selected = select;
    // The bool counts as 0 or 1, so selecting gives 0.35 + 0.15 = 0.5 and deselecting goes back to
    // 0.35, whether or not the pointer is over the tile.
    setShade(kShade + kSelectedShade * select);
}

void KMSelectorTile::setEnabled(bool enable)
{
    // The base state is set first, then each child that exists; the pointers are null before
    // addChildren and after zeroPointers.
    KMExt::setEnabled(enable);
    if (picture)
        picture->setEnabled(enable);
    if (nameLabel)
        nameLabel->setEnabled(enable);
    if (textLabel)
        textLabel->setEnabled(enable);
}

void KMSelectorTile::zeroPointers()
{
    // Only forgets the children, and the null checks in setEnabled and onMouseDown rely on that.
    picture = nullptr;
    nameLabel = nullptr;
    textLabel = nullptr;
}

void KMSelectorTile::addChildren()
{
    const double s = effectiveScale;
    const CRect local(0, 0, getWidth(), getHeight());
    // The margin is 10% of the tile's height, so a tile 40 px high keeps 4 px clear on each side.
    const double margin = 0.1 * local.getHeight();
    const CRect area = getSmallerPx(local, margin, margin, kAnchorCentre);
    const CRect pictureArea = getSmallerRect(area, pictureWidth, pictureHeight, kAnchorLeft);
    // A state tile replaces the entry colour: grey blended halfway to green while the flag is
    // true, otherwise grey blended 40% toward black.
    if (hasState)
        color = stateValue ? cb(kGreyCColor, kStateOn, 0.5) : cb(kGreyCColor, kBlackCColor, 0.4);

    picture = new KMSVG_View(getSmallerPx(pictureArea, 2 * s, 2 * s, kAnchorCentre), drawing,
                             kTransparentCColor, color, shortName);
    if (hasState)
        picture->setColorMode(KMPathContainer::kOneColour);
    // Set after the state tile's one-colour mode, so an entry's nonzero colour mode wins.
    if (colorMode != 0)
        picture->setColorMode(colorMode);
    picture->setEnabled(enabled);
    addView(picture);

    // The text takes the width the picture leaves, less a 0.02 gap; with pictureWidth 0.3 that is
    // 0.68 of the area, anchored right.
    const CRect textArea = getSmallerRect(area, 1 - pictureWidth - 0.02, 1.0, kAnchorRight);
    CRect nameArea = textArea;
    // With a description, the name sits on a scaled 10 px line at the bottom of the upper half,
    // and the description fills the lower textHeight share; without one, the name takes the whole
    // text area.
    if (text[0]) {
        const CRect upper = getSmallerRect(textArea, 1.0, 0.5, kAnchorTopLeft);
        nameArea = CRect(upper.left, upper.bottom - kNameLineHeight * s, upper.right, upper.bottom);
        const CRect textRect = getSmallerRect(textArea, 1.0, textHeight, kAnchorBottomRight);
        textLabel = new KMTextLabel(textRect, text, kTextFontSize, static_cast<float>(s), false,
                                    cb(kWhiteCColor, kBlackCColor, 0.2));
        textLabel->setHoriAlign(kLeftText);
        textLabel->setEnabled(enabled);
        addView(textLabel);
    }
    // The name label is always built, because it is the control a click reports.
    nameLabel = new KMTextLabel(nameArea, name, kNameFontSize, static_cast<float>(s), false,
                                cb(kWhiteCColor, kBlackCColor, 0.1));
    nameLabel->setHoriAlign(kLeftText);
    nameLabel->setEnabled(enabled);
    addView(nameLabel);
}

CMouseEventResult KMSelectorTile::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // A disabled tile swallows every press.
    if (!enabled)
        return kMouseEventHandled;
    if (buttons & kRButton) {
        // Help opens only when there is something to show.
        if (helpView && (manualPage > 0 || videoId[0] || learnable)) {
            CPoint p = where;
            localToFrame(p);
            p.offset(-getViewSize().left, -getViewSize().top);
            helpView->setSender(this, p);
        }
        return kMouseEventHandled;
    }
    // The pop-up finds the entry by matching this label pointer against each entry's tile.
    if ((buttons & kLButton) && listener && nameLabel)
        listener->valueChanged(nameLabel);
    return kMouseMoveEventHandledButDontNeedMoreEvents;
}

CMouseEventResult KMSelectorTile::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventHandled;
}

CMouseEventResult KMSelectorTile::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventHandled;
}

CMouseEventResult KMSelectorTile::onMouseEntered(CPoint&, const CButtonState&)
{
    // Entering gives 0.5, or 0.6 for the selected tile.
    if (enabled)
        setShade(kHoverShade + kHoverSelectedShade * selected);
    return kMouseEventHandled;
}

CMouseEventResult KMSelectorTile::onMouseExited(CPoint&, const CButtonState&)
{
    // Leaving gives 0.35, or 0.35 + 0.1 = 0.45 for the selected tile.
    if (enabled)
        setShade(kShade + kHoverSelectedShade * selected);
    return kMouseEventHandled;
}
