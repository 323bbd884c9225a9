#pragma once
// Up to 128 pre-rendered pictures of a view, indexed by a position 0..1, so that a picture that
// depends on one value (a pedal position, a bar level) is rendered once and then only blitted.
//
// Position p maps to slot (int)((cacheSize − 1) × p), p clamped to 0..1. An owner looks up the
// slot for its position; an empty one means: render the picture now and store it with cacheBM(),
// which takes over the caller's reference. The cache holds one reference per stored bitmap.

#include "kit/CBitmap.h"

class KMBitmapCache
{
public:
    static constexpr int32 kMaxSlots = 128;

    KMBitmapCache() = default;
    // Shares the bitmaps, with a reference of its own to each.
    KMBitmapCache(const KMBitmapCache& other);
    KMBitmapCache& operator=(const KMBitmapCache&) = delete;
    ~KMBitmapCache();

    // The slot for `position`; NaN counts as 0.
    int32 slotFor(float position) const;
    // The bitmap stored for `position`, or null.
    CBitmap* getBitmap(float position) const { return slots[slotFor(position)]; }
    // Stores `bitmap` (the caller's reference) for `position`, releasing what the slot held.
    void cacheBM(CBitmap* bitmap, float position);
    // Changes the number of positions, limited to 1..128; a change releases every bitmap.
    void setCacheSize(int n);
    // Releases every bitmap.
    void clear();

    CBitmap* slots[kMaxSlots] = {};
    int32 cacheSize = kMaxSlots;
    // Nothing was stored since the cache was made or cleared.
    bool empty = true;

private:
    void releaseAll();
};
