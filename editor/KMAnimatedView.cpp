/*
 * Keeps the mode tiles in a vector and gives each one a rectangle in setRectangles. It draws them
 * at a fade level that a timer moves. fadeIn and fadeOut only set the level, the direction and a
 * pending flag; the next drawView starts the timer, and its notify calls tick until the level
 * reaches its end. Mouse events find the tile under the point by its rectangle, so tiles must be
 * laid out before clicks can hit them.
 */
#include "editor/KMAnimatedView.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceRecords.h"
#include "editor/NewDevice.h"
#include "kit/CFontDesc.h"
#include "kit/CVSTGUITimer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr CColor kBack{136, 136, 143, 255};
constexpr CColor kHeader{211, 211, 229, 196};
constexpr double kGapShare = 0.01;
constexpr double kRowShare = 0.13;
// Two-column menus shrink the wide row to 68 % of its width, centred.
constexpr double kWideRowShare = 0.68;
constexpr float kFontSize = 9;
// Below this level the captions are not drawn: they would only smear.
constexpr float kCaptionLevel = 0.2f;
// Fading in starts at 0.1, not 0.
constexpr float kFadeInStart = 0.1f;
constexpr double kMinFadeOutWidth = 20;
// When the area being drawn is 10 wide or less, drawView skips the tiles.
constexpr double kMinTileWidth = 10;
const char* const kColumnNames[] = {"Basic", "Advanced", "Transformer"};

// The transformer modes come in groups of three instances.
constexpr int kFirstGroupedMode = 22;
constexpr int kLastGroupedMode = 42;
constexpr int kInstances = 3;

std::string cut(const char* text, std::size_t limit)
{
    // strnlen reads at most the limit, so longer text is cut there; null gives an empty string.
    return text ? std::string(text, strnlen(text, limit)) : std::string();
}

}  // namespace

KMAnimatedView::KMAnimatedView(const CRect& rect, QXCLayout* windowLayout, IControlListener* listener,
                               long controlTag, float scale)
    : KMControl(rect, listener, controlTag, scale), layout(windowLayout)
{
    // Hidden until fadeIn.
    setCanSee(false);
}

KMAnimatedView::~KMAnimatedView()
{
    if (timer) {
        timer->stop();
        timer->forget();
    }
}

void KMAnimatedView::addTile(const char* name, long mode, const char* layer, const char* text, int column)
{
    // The rectangle stays empty until setRectangles runs; until then tileAt never finds the tile.
    tiles.push_back(
        Tile{cut(name, kNameLimit), mode, cut(layer, kTagLimit), text ? text : "", CRect(), column});
}

void KMAnimatedView::freeMem()
{
    tiles.clear();
    // Clears the hover so no stale highlight outlives the tiles.
    hovered = -1;
}

int KMAnimatedView::columnCount() const
{
    // Four columns need both a tile in column 3 and pedal type 3.
    const bool fourth = std::any_of(tiles.begin(), tiles.end(), [](const Tile& t) { return t.column == 3; });
    if (fourth && pedalType == 3)
        return 4;
    if (isContinuousPedalType(pedalType) && !isNewDevice(curDevMem))
        return 2;
    return 3;
}

void KMAnimatedView::setRectangles()
{
    const CRect r = getViewSize();
    const double w = r.getWidth();
    const int n = columnCount();
    const int m = std::max(n, 3);
    const double g = kGapShare * w;
    // Example: width 600 and n = 3 give m = 3, g = 6 and cw = (600 − 18) / 3 = 194. Because m is
    // at least 3, two columns keep the three-column width; with n = 4, cw = (600 − 24) / 4 = 144.
    const double cw = (w - m * g) / m;
    const double h = kRowShare * r.getHeight();

    CRect cell(r.left + g / 2, r.top + g / 2, r.left + cw + g / 2, r.top + h + g / 2);
    if (n == 2) {
        // Half a column step: centred, the gap between the two included.
        cell.offset((cw + g) / 2, 0);
        if (isContinuousPedalType(pedalType))
            cell.offset(0, h / 2);
    }
    for (int i = 0; i < kColumns; ++i)
        columnRects[static_cast<std::size_t>(i)] = CRect(cell).offset(i * (cw + g), 0);

    // The band's top lies 4·(h + g) below the view's top; column-4 tiles start one gap below the
    // band and step right by cw + g.
    wideRowRect = CRect(r.left + g / 2, r.top + 4 * (h + g), r.left + w - g / 2, r.top + 4 * (h + g) + h);
    if (n == 2)
        wideRowRect = getSmallerRect(wideRowRect, kWideRowShare, 1, kAnchorCentre);

    // A per-column cursor that starts at the header; each tile moves it down one row first, so the
    // first tile sits one row below its header.
    std::array<CRect, kColumns> next = columnRects;
    CRect wide(wideRowRect.left, wideRowRect.bottom + g, wideRowRect.left + cw, wideRowRect.bottom + g + h);
    for (Tile& tile : tiles) {
        if (tile.column == kWideColumn) {
            tile.rect = wide;
            wide.offset(cw + g, 0);
        } else if (tile.column >= 0 && tile.column < kColumns) {
            CRect& below = next[static_cast<std::size_t>(tile.column)];
            below.offset(0, h + g);
            tile.rect = below;
        } else {
            // Tiles in other columns get an empty rectangle, which tileAt never matches and
            // drawTiles skips.
            tile.rect = CRect();
        }
    }
}

void KMAnimatedView::fadeIn()
{
    setCanSee(true);
    // Laid out again on each opening, so it follows the current tiles and pedal type.
    setRectangles();
    level = kFadeInStart;
    direction = 1;
    // The timer is not started here; the fade begins at the next draw.
    startPending = true;
    open = true;
    ticks = 0;
    invalid();
}

void KMAnimatedView::fadeOut()
{
    // A view this narrow ignores the call, and open stays true.
    if (getViewSize().getWidth() < kMinFadeOutWidth)
        return;
    level = 1.0f;
    direction = -1;
    startPending = true;
    open = false;
    ticks = 0;
    invalid();
}

void KMAnimatedView::setSelected(int mode)
{
    if (mode >= kFirstGroupedMode && mode <= kLastGroupedMode)
        mode -= (mode - kFirstGroupedMode) % kInstances;
    // Only the low byte is kept: 256 becomes 0.
    const auto chosen = static_cast<uint8_t>(mode & 0xFF);
    if (chosen == selection)
        return;
    selection = chosen;
    invalid();
}

void KMAnimatedView::startTimer()
{
    startPending = false;
    // Made once with this view as its listener and reused by every fade.
    if (!timer)
        timer = new CVSTGUITimer(this, kTickMs);
    timer->start();
}

CMessageResult KMAnimatedView::notify(CBaseObject* sender, IdStringPtr message)
{
    // Any other sender or message goes to the base control.
    if (!timer || sender != timer || !message || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
        return KMControl::notify(sender, message);
    tick();
    return kMessageNotified;
}

void KMAnimatedView::tick()
{
    ticks += 1;
    const float step = static_cast<float>(ticks) / kFadeTicks;
    if (direction > 0) {
        if (level < 1.0f) {
            // At tick 1, (1/15)^0.1 ≈ 0.76, so the menu appears almost at once; it reaches 1 at
            // tick 15, and the timer stops on the tick after.
            level = std::min(1.0f, std::pow(step, 0.1f));
        } else {
            timer->stop();
            direction = 0;
        }
    } else if (level > 0.0f) {
        // At tick 1, (14/15)^8 ≈ 0.58; from tick 15 on it is 0, and the next tick hides the view.
        level = std::pow(std::max(0.0f, 1.0f - step), 8.0f);
    } else {
        timer->stop();
        direction = 0;
        setCanSee(false);
    }
    invalid();
}

const KMAnimatedView::Tile* KMAnimatedView::tileAt(const CPoint& where) const
{
    for (const Tile& tile : tiles) {
        const CRect& r = tile.rect;
        // Half-open bounds: a shared edge belongs to only one of two touching tiles; the first
        // match in order wins.
        if (where.x >= r.left && where.x < r.right && where.y >= r.top && where.y < r.bottom)
            return &tile;
    }
    return nullptr;
}

CMouseEventResult KMAnimatedView::onMouseDown(CPoint& where, const CButtonState&)
{
    const Tile* tile = tileAt(where);
    if (!tile)
        return kMouseEventHandled;
    setSelected(static_cast<int>(tile->value & 0xFF));
    // The reported value is the folded selection: a tile of mode 29 reports 28/127, and mode 45
    // reports 45/127 ≈ 0.354.
    setValue(static_cast<float>(selection) / 127);
    valueChanged();
    return kMouseEventHandled;
}

CMouseEventResult KMAnimatedView::onMouseMoved(CPoint& where, const CButtonState&)
{
    const Tile* tile = tileAt(where);
    // Holds the full value, while selection holds only the low byte; drawTiles compares each
    // tile's value with both.
    const int over = tile ? static_cast<int>(tile->value) : -1;
    if (over != hovered) {
        hovered = over;
        invalid();
    }
    return kMouseEventHandled;
}

void KMAnimatedView::setupFont()
{
    if (!font)
        font = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", 0, kNormalFace));
    // The font is created once and resized on each call: size 9 at scale 2 becomes 18.
    font->setSize(kFontSize * getEffectiveScale());
}

void KMAnimatedView::drawCaption(CDrawContext* context, const char* text, const CRect& where, float fade,
                                 CHoriTxtAlign align)
{
    if (fade <= kCaptionLevel)
        return;
    context->setFont(font.get());
    context->setFontColor(alpha(kBlackCColor, fade));
    context->drawString(text, where, align, true);
}

void KMAnimatedView::drawView(CDrawContext* context, CRect rect)
{
    // The first draw after fadeIn or fadeOut starts the timer.
    if (startPending)
        startTimer();
    setupFont();
    // The background's opacity follows the fade level.
    context->setFillColor(alpha(kBack, level));
    context->drawRect(rect, kDrawFilled);
    const double s = getEffectiveScale();
    const int n = columnCount();
    for (int i = 0; i < n && i < kColumns; ++i) {
        const CRect& header = columnRects[static_cast<std::size_t>(i)];
        makeHoverButton(context, header, s, s, kHeader, level, 0, false, false);
        if (i < static_cast<int>(std::size(kColumnNames)))
            drawCaption(context, kColumnNames[i], header, level, kCenterText);
    }
    if (rect.getWidth() > kMinTileWidth)
        drawTiles(context, level);
}

void KMAnimatedView::drawTiles(CDrawContext* context, float fade)
{
    const CRect r = getViewSize();
    const double s = getEffectiveScale();
    for (const Tile& tile : tiles) {
        if (tile.rect.isEmpty())
            continue;
        // White opacity 0.2, plus 0.2 when selected and 0.1 when hovered: a selected tile under
        // the pointer gets 0.5.
        double share = 0.2;
        if (tile.value == selection)
            share += 0.2;
        if (tile.value == hovered)
            share += 0.1;
        makeHoverButton(context, tile.rect, s, s, alpha(kWhiteCColor, share), fade, 0, false, false);

        // The icon fills the tile's left quarter at 70 % of its height, moved right by 0.5 % of
        // the view's width.
        const CRect icon = getSmallerRect(tile.rect, 0.25, 0.7, kAnchorLeft).offset(0.005 * r.getWidth(), 0);
        // Tiles with an empty tag get no icon.
        if (catalogue && !tile.tag.empty())
            catalogue->get<SVG_MIDI_MODES>().drawLayer(
                context, icon, tile.tag.c_str(), KMPathContainer::kAlignCentre, kTransparentCColor, fade);
        const double left = icon.left + 1.1 * icon.getWidth();
        // The caption starts 1.1 icon widths from the icon's left edge.
        const CRect caption(left, icon.top, left + tile.rect.getWidth() - icon.getWidth(), icon.bottom);
        drawCaption(context, tile.name.c_str(), caption, fade, kLeftText);
    }
}
