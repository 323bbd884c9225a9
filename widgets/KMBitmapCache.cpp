/*
 * Holds one reference to each stored bitmap and gives it up when the slot is overwritten, the size
 * changes or the cache dies; a copy shares the bitmaps and takes its own references.
 */
#include "widgets/KMBitmapCache.h"

#include "widgets/KMDrawTools.h"

#include <algorithm>

KMBitmapCache::KMBitmapCache(const KMBitmapCache& other) : cacheSize(other.cacheSize), empty(other.empty)
{
    std::copy(std::begin(other.slots), std::end(other.slots), std::begin(slots));
    for (CBitmap* bitmap : slots) {
        if (bitmap)
            bitmap->remember();
    }
}

KMBitmapCache::~KMBitmapCache()
{
    releaseAll();
}

int32 KMBitmapCache::slotFor(float position) const
{
    // With 128 slots a position of 0.5 gives trunc(127 × 0.5) = 63; only a position of 1 reaches
    // slot 127.
    return static_cast<int32>(static_cast<float>(cacheSize - 1) * KMDrawTools::normalize(position));
}

void KMBitmapCache::cacheBM(CBitmap* bitmap, float position)
{
    CBitmap*& slot = slots[slotFor(position)];
    if (slot)
        slot->forget();
    slot = bitmap;
    empty = false;
}

void KMBitmapCache::setCacheSize(int n)
{
    n = std::clamp(n, 1, kMaxSlots);
    if (n == cacheSize)
        return;
    cacheSize = n;
    // A new size maps positions to other slots, so every stored picture is dropped.
    releaseAll();
}

void KMBitmapCache::clear()
{
    releaseAll();
    empty = true;
}

void KMBitmapCache::releaseAll()
{
    for (CBitmap*& slot : slots) {
        if (slot)
            slot->forget();
        slot = nullptr;
    }
}
