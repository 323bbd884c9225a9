#pragma once
// The amber shading of the meter bars: three gradients laid over each other across the width of
// `bar` (dark edge, bright amber, brown, dark edge), the same at every height.

#include "kit/CDrawContext.h"

void fillAmberBar(CDrawContext& context, const CRect& bar);
