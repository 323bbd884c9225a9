#pragma once
// A named colour gradient of a drawing, in the drawing's own coordinates. A linear gradient runs
// from (startX, startY) to (endX, endY); a radial one is centred on the first two numbers plus
// the fourth and fifth, with the third as its radius. The container owns the record.

#include "artwork/KMMatrix.h"
#include "artwork/KMPathText.h"
#include "kit/CGradient.h"
#include "kit/ObjectRef.h"

#include <array>

struct KMGradient
{
    enum Kind { kLinear = 0, kRadial = 1 };

    KMGradient* next = nullptr;
    ObjectRef<CGradient> gradient;
    KMMatrix matrix;
    std::array<float, 5> radial{};
    // startX, endX, startY, endY.
    std::array<float, 4> linear{};
    int kind = kLinear;
    KMPathText name;
};
