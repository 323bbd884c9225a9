#pragma once
// Turns authored artwork into a container's gradients and layers: first each gradient, made from
// a scratch path of the context; then for each layer a fresh path from the context, filled from
// the layer's path text through addSVGPath (or with its frame rectangle through addRect, or its
// ellipse through addSVGEllipse), appended with its colour, id, label and gradient name.

#include "artwork/KMArtwork.h"
#include "artwork/KMPathContainer.h"

void buildArtwork(KMPathContainer& into, CDrawContext* context, const KMArtwork& art);
