#pragma once
// Told of every string a draw context shows, and of every opaque rectangle it fills, so the layout
// check of the screens can find text that is cut, runs out of its box or is painted over. One
// probe at a time, set and used on the main thread; none is set outside tests.
//
// Rectangles are in the surface's units (the context's transform applied, before its scale
// factor), so an offscreen's strings are in the offscreen's own units.

#include "kit/CRect.h"

#include <optional>
#include <string>

class CDrawContext;
class CGraphicsPath;

struct DrawnText
{
    std::string text;
    std::string font;
    CCoord fontSize = 0;
    // Where the glyphs' ink lies.
    CRect ink;
    // The advance width and line height the layout takes.
    CRect logical;
    // The box the caller laid the string into; none for a string drawn at a baseline.
    std::optional<CRect> box;
    CRect clip;
    // What it was drawn on.
    const CDrawContext* context = nullptr;
};

class TextProbe
{
public:
    virtual ~TextProbe() = default;
    virtual void drawn(const DrawnText& text) = 0;
    // An opaque fill hid whatever lay in `area` (clipped, in the surface's units) on `context`.
    virtual void covered(const CRect& /*area*/, const CDrawContext* /*context*/) {}

    // Null stops probing, and forgets the outlines.
    static void set(TextProbe* probe);
    static TextProbe* current();

    // While probing: `path` is the outline of `text`, so drawing it counts as drawing text.
    static void nameOutline(const CGraphicsPath& path, const char* text);
    // The text a path drawn now outlines; null for any other path.
    static const std::string* outlineText(const CGraphicsPath& path);
};
