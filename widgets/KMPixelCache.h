#pragma once
// Drawings rendered once into bitmaps on the device pixel grid and then only composited, for
// drawings that cost far more than their pixels: captions and pedal pictures.
//
// A KMPixelPicture is painted at an anchor point, clipped to a bounds rectangle, into bitmaps
// that start on the whole device pixel holding the anchor and keep the anchor's sub-pixel phase,
// one per layer, composited in their order. A drawing of faint strokes laid over each other is
// painted one layer per stroke: each composite then rounds as the stroke itself would, where one
// bitmap of them all would round differently by a level or more. Shown at an anchor of the same
// phase the picture gives the pixels painting gives there, provided
// the context draws device pixels at full strength through a plain shift, and no edge of the
// clip that lies inside a pixel cuts the drawing where its bounds did not. Where that does not
// hold, show() draws nothing and answers false, and the caller paints. The bounds must hold all
// that painting can show: the drawing's ink, or the rectangle its view is clipped to.
//
// A KMPixelReplay is for a drawing laid over what other views drew, where a bitmap of the drawing
// alone would round its translucent layers differently: it keeps the device pixels the drawing
// found under it and those it left. Drawn again over the very same pixels, with the same clip
// from the same anchor phase, the drawing would leave the very same pixels, so they are put back
// instead. It needs a context that can show pictures and whose surface reads its pixels back.
//
// KMPixelCache keeps an owner's few most recent pictures by key, with a value each (what the
// painting answered). The key must hold all the drawing depends on, the anchor's phase included
// (for a replay, the clip from the anchor too). All of it runs on the main thread, inside a draw.

#include "kit/CBitmap.h"
#include "kit/CDrawContext.h"
#include "kit/CRect.h"
#include "kit/ObjectRef.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class KMPixelPicture
{
public:
    // Whether `context` can show pictures at all: device pixels, a plain shift, full strength,
    // and no text probe, which must see every caption where it is drawn.
    static bool canShow(const CDrawContext& context);
    // Where `anchor` falls inside its device pixel.
    static CPoint phase(const CDrawContext& context, const CPoint& anchor);

    // `paint` draws layer 0 to layers - 1 each on an offscreen of its own, in the coordinates of
    // `context`; an empty picture when an offscreen could not be made.
    using Paint = std::function<void(CDrawContext& offscreen, int layer)>;
    static KMPixelPicture render(const CDrawContext& context, const CPoint& anchor, const CRect& bounds,
                                 int layers, const Paint& paint);

    bool show(CDrawContext& context, const CPoint& anchor) const;
    bool isEmpty() const { return images.empty(); }

private:
    // Whether the clip (device pixels from the anchor's pixel) leaves the picture as painting
    // under it would.
    bool clipKeeps(const CRect& clip) const;
    bool inkInColumn(double x) const;
    bool inkInRow(double y) const;
    const CRect& inkPixels() const;

    std::vector<ObjectRef<CBitmap>> images;
    // In device pixels from the anchor's pixel: the bitmaps, and the bounds they were painted under.
    CRect pixels;
    CRect bounds;
    // The pixels that are not transparent, found when first asked for.
    mutable std::optional<CRect> ink;
};

class KMPixelReplay
{
public:
    // The device pixels `bounds` and the clip share, from the anchor's pixel; empty where nothing
    // can be replayed.
    static CRect area(const CDrawContext& context, const CPoint& anchor, const CRect& bounds);
    // Runs `paint`, which draws only inside the bounds `area` came from, on `context` and keeps the
    // pixels of `area` from before and after it; an empty replay where they could not be read.
    static KMPixelReplay record(CDrawContext& context, const CPoint& anchor, const CRect& area,
                                const std::function<void()>& paint);

    // Puts the pixels the drawing left back where `context` holds, from `anchor`, the very pixels
    // it found; false, changing nothing, otherwise.
    bool show(CDrawContext& context, const CPoint& anchor) const;
    bool isEmpty() const { return after.empty(); }

private:
    // In device pixels from the anchor's pixel.
    CRect pixels;
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> after;
};

template <typename Key, typename Value, typename Picture = KMPixelPicture> class KMPixelCache
{
public:
    struct Entry
    {
        Key key;
        Picture picture;
        Value value;
    };

    explicit KMPixelCache(std::size_t kept) : capacity(kept) {}

    // The entry of `key`, which becomes the most recent; null when there is none.
    const Entry* find(const Key& key)
    {
        const auto hit =
            std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
        if (hit == entries.end())
            return nullptr;
        std::rotate(entries.begin(), hit, hit + 1);
        return &entries.front();
    }

    // Keeps `entry` as the most recent in place of any of its key, forgetting the least recent
    // beyond the capacity.
    const Entry& add(Entry entry)
    {
        std::erase_if(entries, [&](const Entry& e) { return e.key == entry.key; });
        entries.insert(entries.begin(), std::move(entry));
        if (entries.size() > capacity)
            entries.pop_back();
        return entries.front();
    }

    void clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    std::size_t capacity;
};
