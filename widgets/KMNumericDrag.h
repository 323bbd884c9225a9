#pragma once
// The vertical drag of the numeric fields: moving up raises the value. Without `scaled` a full
// sweep of 0..1 takes 380 pixels; with it 4 × R + 80, R = trunc((decimals + 1) × range), so wide
// ranges move slower. `fine` (Shift) makes it four times as many.

#include <algorithm>
#include <cstdint>

// The value reached from `start` after a move of `dy` pixels (down positive), clamped to lo..hi.
inline float numericDragValue(float start, double dy, bool fine, bool scaled, int decimals, double range,
                              float lo, float hi)
{
    // Single precision as the fields have always rounded it.
    constexpr float kPlainDivisor = 0.949999988079071f;
    const auto r = static_cast<int64_t>(std::clamp((decimals + 1) * range, -1.0e9, 1.0e9));
    const float divisor = scaled ? static_cast<float>(static_cast<double>(r) / 100.0 + 0.2) : kPlainDivisor;
    auto delta = static_cast<float>(dy * 0.25 / divisor);
    if (fine)
        delta *= 0.25f;
    return std::clamp(start - delta / 100, lo, hi);
}
