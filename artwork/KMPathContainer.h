#pragma once
// A drawing: filled vector paths in painting order (layers), each with a colour and an optional
// id, label and gradient name, plus named gradients. A drawing class derives from this one and
// overrides buildPaths(), which fills the lists once from SVG path data; paths come from a draw
// context, so a drawing is built inside a draw call, on the main thread.
//
// Building. build() runs buildPaths() at most once in the drawing's life, whichever route asks
// (the catalogue's lazy building, getBounds(), drawLayer(), a widget), and never without a draw
// context or while a build of the same drawing runs. A drawing whose build added no layer still
// counts as built. draw() of a drawing not yet built draws nothing, marks it requested (the
// catalogue builds requested drawings first), tells the kit that the view being drawn is
// incomplete (so that view is drawn again on a later pass; see CView) and returns false.
//
// Drawing. draw() fits the source rectangle (the drawing's bounds unless given) into the
// destination with one uniform scale, centred, against the left edge (align 4) or against the
// bottom edge (align 10), then turns it by `angle` degrees (clockwise on the screen) about
// `centre` (the destination's centre when (0, 0)). Colour modes: 0 own colours, `colour`
// replacing the first layer's; 1 every layer tinted towards `colour` (convert()); 2 every layer
// in `colour`. The colour kTransparentCColor means no colour. `dim` multiplies alpha by
// 1 − dim / 2 (at least 0); the first layer's replacement colour and gradient layers are never
// dimmed. Gradient layers are filled with their gradient, its points mapped into the drawn
// rectangle but not turned; in modes 1 and 2 with a two-stop gradient of its tinted first two
// stops. A source or destination without extent draws nothing. The context keeps the last
// layer's fill and frame colours.
//
// Copying a drawing gives an empty one: paths and gradients have one owner.

#include "artwork/KMGradient.h"
#include "artwork/KMPathLayer.h"
#include "artwork/PathDataResult.h"
#include "kit/CDrawContext.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class KMPathContainer
{
public:
    enum Align { kAlignLeft = 4, kAlignBottom = 10, kAlignCentre = 3 };
    enum ColourMode { kOwnColours = 0, kTinted = 1, kOneColour = 2 };

    KMPathContainer() = default;
    KMPathContainer(const KMPathContainer&) {}
    KMPathContainer& operator=(const KMPathContainer&) = delete;
    virtual ~KMPathContainer();

    // Builds the drawing unless it is built, being built, or there is no context; true when it
    // built it now.
    bool build(CDrawContext* context);
    bool isBuilt() const { return built_; }
    // A draw found the drawing not yet built; it stays so.
    bool isRequested() const { return requested_; }
    bool isBuilding() const { return building_; }
    // The catalogue's step for this drawing. Priority pass: builds it when requested. Normal
    // pass: builds it when empty, and answers true without building while a build runs. False
    // when built, or when the priority pass passes it by.
    bool handleRender(CDrawContext* context, bool priority);

    // Appends a layer, taking over the caller's reference to the path.
    void addPath(CGraphicsPath* path, CColor colour, const char* id = nullptr, const char* label = nullptr,
                 const char* gradientId = nullptr);
    // Appends a linear gradient, taking over the caller's reference.
    void addGradient(CGradient* gradient, const char* name, double startX, double endX, double startY,
                     double endY, KMMatrix matrix = {});
    // Appends a radial gradient, taking over the caller's reference.
    void addGradient(CGradient* gradient, const char* name, double r1, double r2, double r3, double r4,
                     double r5, KMMatrix matrix = {});

    KMPathLayer* firstLayer() const { return layers_.empty() ? nullptr : layers_.front().get(); }
    KMGradient* firstGradient() const { return gradients_.empty() ? nullptr : gradients_.front().get(); }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    // The n-th layer (from 0) whose id is `id` byte for byte; a negative n gives the first. The
    // empty id finds layers without one; null finds nothing.
    KMPathLayer* getLayer(const char* id, int n = 0) const;
    // The first gradient named `name`; null finds nothing.
    KMGradient* getKMGradient(const char* name) const;
    // Release every layer or gradient; the flags stay.
    void freePaths();
    void freeGradients();

    // Appends the geometry of SVG path data (the d attribute) to `path`: M L H V C S Q T A Z in
    // both cases, numbers as SVG writes them, independent of the locale. Arcs are cut into
    // curves of at most a quarter turn. Reading stops at the first fault; what was read before
    // stays. No non-finite coordinate reaches the path.
    static PathDataResult addSVGPath(CGraphicsPath* path, std::string_view text);
    static PathDataResult addSVGPath(CGraphicsPath* path, const char* text);
    // The arc of an A (absolute) or a command from `current`: rx, ry, x-axis rotation in degrees,
    // large-arc flag, sweep flag, x, y. An arc to the current point appends nothing; a zero
    // radius, or an arc that double precision cannot place, a line.
    static void drawArc(CGraphicsPath* path, std::span<const double, 7> numbers, CPoint current,
                        bool absolute);
    // The angle from u to v, in [0, 2π).
    static double CalculateVectorAngle(double ux, double uy, double vx, double vy);
    // The closed ellipse inside (cx − rx, cy − ry) to (cx + rx, cy + ry).
    static void addSVGEllipse(CGraphicsPath* path, double cx, double cy, double rx, double ry);

    // Draws the whole drawing; false when it is not built or has no extent. `drawnRect` receives
    // the rectangle the unturned drawing occupies.
    bool draw(CDrawContext* context, CRect dest, int align = kAlignCentre, CColor colour = kTransparentCColor,
              bool stroke = false, int colourMode = kOwnColours, CRect srcBounds = CRect(), float angle = 0,
              CPoint centre = CPoint(), float dim = 0, CRect* drawnRect = nullptr);
    // The fit of `src` into `dst` moved by (dx, dy) and turned about `centre`; returns the scale,
    // 0 (and the identity) when either rectangle has no extent.
    static float createTransform(CGraphicsTransform* transform, CRect src, CRect dst, float dx, float dy,
                                 int align, float angle, CPoint centre);
    // The union of the layers' bounding boxes (control points included), building the drawing
    // first when a context is given; (0, 0, 0, 0) while empty.
    CRect getBounds(CDrawContext* context);
    // Fills every layer with the id in its plain colour (or `colour` unless it is
    // kTransparentCColor), its alpha times `alpha`, placed as in the whole drawing fitted into
    // `dest`. Builds the drawing first when it is empty.
    void drawLayer(CDrawContext* context, CRect dest, const char* id, int align = kAlignCentre,
                   CColor colour = kTransparentCColor, float alpha = 1);
    // The tint of colour mode 1: the hue of `colour`, the saturation of `own` scaled by that of
    // `colour`, and own's light and dark structure.
    static CColor convert(CColor own, CColor colour);

private:
    virtual void buildPaths(CDrawContext* context) = 0;

    void drawGradientLayer(CDrawContext& context, const KMPathLayer& layer, const KMGradient& gradient,
                           const CGraphicsTransform& transform, float scale, const CRect& src,
                           const CRect& drawn, CColor colour, int colourMode);

    std::vector<std::unique_ptr<KMPathLayer>> layers_;
    std::vector<std::unique_ptr<KMGradient>> gradients_;
    bool requested_ = false;
    bool building_ = false;
    bool built_ = false;
};
