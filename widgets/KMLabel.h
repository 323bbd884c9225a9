#pragma once
// The label renderer shared by buttons, panels and device views.
//
// drawLabel() draws one line of printable ASCII as a vector path, vertically centred in the
// rectangle, one pixel in from the left or centred (align 1), with a soft shadow under it or a
// white outline around it (glow 3). Letters that reach below the baseline (g, j, p, q, y) move
// the whole line down a little so it looks centred. A text with any other character draws
// nothing; plain mode, or a context that cannot make text paths, falls back to the context's own
// text drawing.
//
// A caption drawn as a path is rendered once into a bitmap and then only composited. The bitmap
// starts on a whole device pixel and keeps the caption's sub-pixel phase, so it shows the same
// pixels as drawing the path would. Each label keeps its few most recent captions.
//
// The owner sets `view` to itself; nothing is drawn while it is null.

#include "kit/CColor.h"
#include "kit/CDrawContext.h"
#include "kit/CFontDesc.h"
#include "kit/CGraphicsPath.h"
#include "kit/CGraphicsTransform.h"
#include "kit/CRect.h"
#include "widgets/KMPixelCache.h"

#include <string>

class CView;

class KMLabel
{
public:
    // Halo choices of drawLabel(): by the text colour's lightness, dark, light, white outline.
    enum Glow : int { kGlowAuto = 0, kGlowDark = 1, kGlowLight = 2, kGlowOutline = 3 };

    // The drawn width plus 2, or 0 when the text went out as plain text or not at all. The eighth
    // argument is kept for callers and not used.
    float drawLabel(CDrawContext* context, CRect rect, const char* text, CFontDesc* font, CColor color,
                    int align, int glow, bool unused, bool plain) const;

    // Makes `transform` move the path's bounding box to the centre of `rect`, then by (dx, dy);
    // the translation applies before what `transform` already does.
    static void centerPathTransform(CGraphicsTransform* transform, CGraphicsPath* path, CRect rect, float dx,
                                    float dy);

    // The shadow colour drawLabel() picks for a glow choice and a text colour.
    static CColor glowColor(int glow, const CColor& textColor);

    CView* view = nullptr;

    // What drawing a caption answers, and what it leaves set on the context.
    struct Painted
    {
        float width = 0;
        CCoord lineWidth = 0;
        CColor frameColor;
    };

private:
    struct CaptionKey
    {
        std::string text;
        std::string fontName;
        CCoord fontSize = 0;
        int32 fontStyle = 0;
        CColor color;
        bool centred = false;
        int glow = kGlowAuto;
        CCoord width = 0;
        CCoord height = 0;
        double scale = 1;
        // Where the rectangle's corner falls inside its device pixel.
        CPoint phase;
        bool operator==(const CaptionKey&) const = default;
    };
    using Captions = KMPixelCache<CaptionKey, Painted>;
    static constexpr size_t kCaptionsKept = 4;

    const Captions::Entry* renderCaption(CDrawContext& context, const CaptionKey& key, const CRect& rect,
                                         const char* text, CFontDesc* font) const;

    mutable Captions captions{kCaptionsKept};
};
