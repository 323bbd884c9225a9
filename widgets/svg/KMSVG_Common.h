#pragma once
// What every widget whose face is a vector drawing of the catalogue keeps: the drawing, which
// layers of it to draw, its colours, how it fits the widget and how large it is drawn.
//
// The drawing belongs to the catalogue view, which outlives every widget: widgets only point at
// it and never release it. The owning widget fills the fields in its constructor and names
// itself `owner`, the view that the setters redraw.
//
// Colours: kTransparentCColor means no colour. `drawColor` is the colour the owner draws in;
// `recolorColor`, when set, replaces it and every other colour of the owner. `colorMode` is
// handed to KMPathContainer::draw: 0 the first layer takes the colour, 1 every layer is tinted
// toward it, 2 every layer takes it. `fitMode` 3 fits the drawing into the widget's box; 4 first
// shapes the box to the drawing's aspect ratio.

#include "artwork/KMPathContainer.h"
#include "widgets/KMExt.h"

struct KMSVG_Common
{
    static constexpr int32 kFitBox = 3;
    static constexpr int32 kFitAspect = 4;
    static constexpr std::size_t kLayerIdSize = 8;

    // Each redraws the owner, and only when the value changes.
    void setRecolorColor(const CColor& color);
    void setColorMode(int mode);
    void setFitMode(int mode);
    // At most 7 characters; null empties it.
    void setLayerId(const char* id);

    KMPathContainer* drawing = nullptr;
    // When not empty, only the layers with this id are drawn.
    char layerId[kLayerIdSize] = {};
    int32 colorMode = 0;
    int32 fitMode = kFitBox;
    // The drawing's size relative to its box.
    float iconScale = 1;
    KMExt* owner = nullptr;
    CColor drawColor = kTransparentCColor;
    CColor recolorColor = kTransparentCColor;

protected:
    void redrawOwner() const;
};

// Copies at most size − 1 characters of `src` (null: none) into `dst`, always terminated.
inline void copyCut(char* dst, std::size_t size, const char* src)
{
    std::size_t length = 0;
    while (src && length + 1 < size && src[length])
        ++length;
    for (std::size_t i = 0; i < length; ++i)
        dst[i] = src[i];
    dst[length] = 0;
}

template <std::size_t N> void copyCut(char (&dst)[N], const char* src)
{
    copyCut(dst, N, src);
}
