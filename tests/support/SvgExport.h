#pragma once
// A built drawing written as an SVG document, as draw() would place it: its layers in their own
// colours and alpha, gradients by name, under the fit transform of a destination, on a white
// canvas. Rendered by librsvg it shows what our drawing should look like.
//
// A layer's geometry is the text it was built from when `sourceTexts` gives one (so that librsvg
// reads that text itself), else its path's elements as absolute M, L, C and Z.

#include "artwork/KMPathContainer.h"

#include <sstream>
#include <string>
#include <vector>

namespace qxtest {

inline std::string svgMatrix(const CGraphicsTransform& t)
{
    std::ostringstream out;
    out.precision(17);
    // SVG's matrix(a b c d e f) maps x' = a·x + c·y + e, y' = b·x + d·y + f.
    out << "matrix(" << t.m11 << ' ' << t.m21 << ' ' << t.m12 << ' ' << t.m22 << ' ' << t.dx << ' ' << t.dy
        << ')';
    return out.str();
}

inline std::string svgPathData(const CGraphicsPath& path)
{
    std::ostringstream out;
    out.precision(17);
    for (const CGraphicsPath::Element& e : path.getElements()) {
        const CPoint* p = e.points;
        switch (e.type) {
        case CGraphicsPath::Element::kBeginSubpath:
            out << "M " << p[0].x << ' ' << p[0].y << ' ';
            break;
        case CGraphicsPath::Element::kLine:
            out << "L " << p[0].x << ' ' << p[0].y << ' ';
            break;
        case CGraphicsPath::Element::kBezierCurve:
            out << "C " << p[0].x << ' ' << p[0].y << ' ' << p[1].x << ' ' << p[1].y << ' ' << p[2].x << ' '
                << p[2].y << ' ';
            break;
        case CGraphicsPath::Element::kCloseSubpath:
            out << "Z ";
            break;
        }
    }
    return out.str();
}

inline std::string svgFill(const CColor& c)
{
    std::ostringstream out;
    out << "rgb(" << int(c.red) << ',' << int(c.green) << ',' << int(c.blue) << ")\" fill-opacity=\""
        << c.alpha / 255.0;
    return out.str();
}

// `drawing` must be built; `bounds` is the source rectangle fitted into `dest` on a canvas of
// width × height.
inline std::string exportSvg(const KMPathContainer& drawing, CRect bounds, CRect dest, int width, int height,
                             int align = KMPathContainer::kAlignCentre, float angle = 0,
                             CPoint centre = CPoint(), const std::vector<std::string>& sourceTexts = {})
{
    if (centre == CPoint(0, 0))
        centre = dest.getCenter();
    CGraphicsTransform t;
    KMPathContainer::createTransform(&t, bounds, dest, 0, 0, align, angle, centre);
    // Where draw() puts the unturned drawing, which gradient points are mapped into.
    CGraphicsTransform unturned;
    KMPathContainer::createTransform(&unturned, bounds, dest, 0, 0, align, 0, centre);

    std::ostringstream s;
    s.precision(17);
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\">\n<defs>";
    for (const KMGradient* g = drawing.firstGradient(); g != nullptr; g = g->next) {
        if (g->kind != KMGradient::kLinear || !g->gradient)
            continue;
        const CPoint start = unturned.transformed(CPoint(g->linear[0], g->linear[2]));
        const CPoint end = unturned.transformed(CPoint(g->linear[1], g->linear[3]));
        // The points are in canvas coordinates; undo the layer's transform for them.
        s << "<linearGradient id=\"" << g->name.c_str() << "\" gradientUnits=\"userSpaceOnUse\" x1=\""
          << start.x << "\" y1=\"" << start.y << "\" x2=\"" << end.x << "\" y2=\"" << end.y
          << "\" gradientTransform=\"" << svgMatrix(t.inverse()) << "\">";
        for (const auto& stop : g->gradient->getColorStops()) {
            s << "<stop offset=\"" << stop.offset << "\" stop-color=\"rgb(" << int(stop.color.red) << ','
              << int(stop.color.green) << ',' << int(stop.color.blue) << ")\" stop-opacity=\""
              << stop.color.alpha / 255.0 << "\"/>";
        }
        s << "</linearGradient>";
    }
    s << "</defs>\n<rect width=\"" << width << "\" height=\"" << height
      << "\" fill=\"white\"/>\n<g transform=\"" << svgMatrix(t) << "\">\n";
    std::size_t index = 0;
    for (const KMPathLayer* layer = drawing.firstLayer(); layer != nullptr; layer = layer->next, ++index) {
        if (!layer->path)
            continue;
        if (!layer->gradientId.empty() && drawing.getKMGradient(layer->gradientId.c_str()) == nullptr)
            continue;
        const bool ownText = index < sourceTexts.size() && !sourceTexts[index].empty();
        s << "<path d=\"" << (ownText ? sourceTexts[index] : svgPathData(*layer->path)) << "\" fill=\"";
        if (layer->gradientId.empty())
            s << svgFill(layer->colour);
        else
            s << "url(#" << layer->gradientId.c_str() << ")";
        s << "\"/>\n";
    }
    s << "</g>\n</svg>\n";
    return s.str();
}

}  // namespace qxtest
