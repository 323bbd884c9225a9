/*
 * Builds Cairo gradient patterns and keeps up to eight per gradient in a cache attached to the
 * gradient. linear and radial pack their placement into a five-number key and share lookup, which
 * returns a matching stored pattern or builds a new one, adds the colour stops and stores it in
 * the next slot of a ring.
 */
#include "kit/cairo/CairoGradientCache.h"

cairo_pattern_t* CairoGradientCache::linear(const CGradient& gradient, const CPoint& start, const CPoint& end)
{
    return lookup(gradient, Key{false, {start.x, start.y, end.x, end.y, 0}});
}

cairo_pattern_t* CairoGradientCache::radial(const CGradient& gradient, const CPoint& focus,
                                            const CPoint& centre, CCoord radius)
{
    return lookup(gradient, Key{true, {focus.x, focus.y, centre.x, centre.y, radius}});
}

cairo_pattern_t* CairoGradientCache::lookup(const CGradient& gradient, const Key& key)
{
    // Without a cache of this type on the gradient, a new one is made and handed to it.
    auto* cache = dynamic_cast<CairoGradientCache*>(gradient.getPlatformCache());
    if (!cache) {
        auto made = std::make_unique<CairoGradientCache>();
        cache = made.get();
        gradient.setPlatformCache(std::move(made));
    }
    for (const Entry& entry : cache->entries_) {
        // Slots never filled hold no pattern, so their zeroed keys are never matched.
        if (entry.pattern && entry.key == key)
            return entry.pattern.get();
    }
    const auto& n = key.numbers;
    // The radial pattern runs from a zero-radius circle at the focus to the circle of `radius`
    // around the centre.
    qxcairo::PatternPtr pattern(key.radial ? cairo_pattern_create_radial(n[0], n[1], 0, n[2], n[3], n[4])
                                           : cairo_pattern_create_linear(n[0], n[1], n[2], n[3]));
    for (const CGradient::ColorStop& stop : gradient.getColorStops()) {
        // Cairo takes colour components from 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
        cairo_pattern_add_color_stop_rgba(pattern.get(), stop.offset, stop.color.red / 255.0,
                                          stop.color.green / 255.0, stop.color.blue / 255.0,
                                          stop.color.alpha / 255.0);
    }
    // PAD paints the end colours beyond the start and end of the gradient.
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    Entry& slot = cache->entries_[cache->next_];
    // The index wraps at kEntries, so the ninth new key overwrites slot 0, the oldest entry.
    cache->next_ = (cache->next_ + 1) % kEntries;
    slot = Entry{key, std::move(pattern)};
    return slot.pattern.get();
}
