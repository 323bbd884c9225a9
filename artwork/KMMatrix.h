#pragma once
// A gradient's own transform, in single precision and in the order of the kit's transform:
// (x, y) maps to (m11·x + m12·y + dx, m21·x + m22·y + dy). The default is the identity.

#include "kit/CGraphicsTransform.h"

struct KMMatrix
{
    float m11 = 1;
    float m12 = 0;
    float m21 = 0;
    float m22 = 1;
    float dx = 0;
    float dy = 0;

    CGraphicsTransform toTransform() const { return {m11, m12, m21, m22, dx, dy}; }
    bool operator==(const KMMatrix&) const = default;
};
