#pragma once
// One layer of a drawing: a filled path with its colour, and the id, label and gradient name by
// which other code finds it. The container owns the record; next is the layer painted after it.
// A layer whose gradient id names a gradient of the container is filled with that gradient and
// its colour serves only when it is drawn alone or recoloured.

#include "artwork/KMPathText.h"
#include "kit/CColor.h"
#include "kit/CGraphicsPath.h"
#include "kit/ObjectRef.h"

struct KMPathLayer
{
    KMPathLayer* next = nullptr;
    ObjectRef<CGraphicsPath> path;
    CColor colour;
    KMPathText id;
    KMPathText label;
    KMPathText gradientId;
};
