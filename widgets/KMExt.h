#pragma once
// The mix-in of every drawn view: scaling with the window, an optional cache of the static look,
// the common state flags and the help data.
//
// A view class derives from a kit view and from KMExt (KMView, KMControl and KMContainer do it
// for the three kinds of kit view) and hands its kit draw() and attached() to the mix-in. All of
// it runs on the main thread.
//
// Scaling. A view is built with its rectangle in design units (`unscaledRect`, relative to the
// frame's origin for top-level views, to the container for children) and the editor's UI scale
// (`baseScale`). Its first draw records the frame's unzoomed size (getCompFrameSize). Every later
// draw compares that size, width and height exactly; when it changed:
//  - the first such draw calls startResize() and sets `resizing`;
//  - resizeFactor = current width / first width (the width alone counts, both axes follow it);
//  - the view's rectangle becomes unscaledRect × resizeFactor (the position scales too), through
//    the kit's virtual setViewSize(rect, true), which moves a container's children without
//    rebuilding them;
//  - effectiveScale = resizeFactor × baseScale, then setupFont(), clearCache(), afterResize().
// The first draw that finds the size unchanged again calls doneResizing() and clears `resizing`.
// Fonts, line widths and pixel sizes of subclasses multiply by effectiveScale. resizeFactor is
// never zero or negative: a frame without width leaves the views as they were.
//
// The cache. With `useCache` on (subclasses set it in their constructors) the view's static look,
// drawView(), is rendered once into an offscreen bitmap and then only blitted; drawImage() draws
// what changes often on top. The cache is dropped by clearCache() (which subclasses call when
// their look changes, and which a change of `active`, `mouseOver`, the size or the scale calls)
// and rebuilt at the next draw, and a cache painted while a drawing was not ready yet (see CView)
// is rebuilt at the next draw too. While `resizing` no cache is used or built: drawView() runs
// directly. Every offscreen of a view comes from createOffscreen(), made at the frame's zoom, so
// a cached view is as sharp as an uncached one on a scaled display.
//
// Flags. `canSee`: shown and hit (setCanSee). `enabled`: reacts to input. `dimmed`: drawn dimmed.
// `active` = enabled and not dimmed, kept by the setters; subclasses draw with it. `mouseOver`:
// the pointer is over the view, set by subclasses through setMouseOver().
//
// Help. `manualPage`, `videoId`, `learnable` and `tag` are read by the editor's help view when the
// view becomes its sender; owners write the first three directly after building the view. The
// help view itself is taken from the frame when the view is attached (`helpView`); the help view
// may set `invalidatePending`, which the editor's idle pass applies through handleInvalidate().

#include "kit/CBitmap.h"
#include "kit/COffscreenContext.h"
#include "kit/CView.h"
#include "kit/ObjectRef.h"
#include "widgets/KMDrawTools.h"

class KM_Help_View;

class KMExt : public KMDrawTools
{
public:
    // `view` is the kit view this mix-in belongs to (not owned); `rect` the design rectangle.
    KMExt(CView* view, CRect rect, float scale);
    // A member-wise copy for `copyView`, taking its own reference to the cached bitmap.
    KMExt(const KMExt& other, CView* copyView);
    KMExt(const KMExt&) = delete;
    KMExt& operator=(const KMExt&) = delete;
    virtual ~KMExt();

    // ---- Hooks for subclasses ----

    // After attach, before the first setupFont() (containers: after addChildren()).
    virtual void afterAttached() {}
    // What changes often, drawn over the cached look at every draw. The default draws the static
    // look itself whenever there is no cache to show it (no `useCache`, or `resizing`). Returns a
    // shift that text buttons apply to their label; 0 by default.
    virtual float drawImage(CDrawContext* context);
    // Renders the cache: drawView(offscreen, rect), rect being (0, 0, width, height).
    virtual void renderCache(CDrawContext* offscreen, CRect rect);
    // The static look, drawn into `rect` (the view's rectangle, or the cache's).
    virtual void drawView(CDrawContext*, CRect) {}
    // After attach and after every rescale, so that fonts follow effectiveScale.
    virtual void setupFont() {}
    // Drops the cache at the next draw.
    virtual void clearCache() { cacheDirty = true; }
    // After each rescale, setCenter() and (for controls) setViewSize().
    virtual void afterResize() {}
    // The first draw that sees a new frame size, and the first that sees it stable again.
    virtual void startResize() {}
    virtual void doneResizing() {}
    // Drawn last, over the image, when the view can be seen: the place for a highlight frame
    // around the view the editor watches. Empty by default.
    virtual void drawHighlight(CDrawContext*) {}

    // ---- State ----

    // Shows or hides the view (setVisible every time); a change also switches its mouse and
    // redraws it.
    virtual void setCanSee(bool visible);
    bool getCanSee() const { return canSee; }
    virtual void setDimmed(bool dim);
    bool isDimmed() const { return dimmed; }
    // Disabling a view under the pointer also clears mouseOver.
    void setEnabled(bool enable);
    bool isEnabled() const { return enabled; }
    bool isActive() const { return active; }
    // False when unchanged; otherwise redraws with a fresh cache.
    bool setMouseOver(bool over);
    bool isMouseOver() const { return mouseOver; }

    // ---- Size ----

    // The rescale check that every draw after the first runs.
    virtual void checkSize();
    // Resizes the view (the kit's own setViewSize, not the virtual one) and drops the cache;
    // with `keepUnscaled` the new rectangle also becomes the design rectangle. Nothing when
    // `rect` is the current rectangle.
    void setViewSize(const CRect& rect, bool invalidate, bool keepUnscaled);
    // For a view carried into a window built anew: from now on the view is as if built at `rect`
    // (design units) and `scale`; the next draw takes the frame's size as its first. Call it while
    // the view is in no frame: attaching it sets its fonts again.
    void rebase(const CRect& rect, float scale);
    // Moves the view, keeping its size, so that its centre is p; then afterResize().
    void setCenter(CPoint p);
    // Moves the view by d, design rectangle included.
    void move(CPoint d);
    // Turns r from the view's coordinates into the frame's, each edge rounded to the nearest pixel.
    void makeIntegral(CRect& r) const;
    // resizeFactor × baseScale.
    float getScaler() const { return static_cast<float>(resizeFactor * baseScale); }
    double getEffectiveScale() const { return effectiveScale; }
    double getResizeFactor() const { return resizeFactor; }
    const CRect& getUnscaledRect() const { return unscaledRect; }
    bool isResizing() const { return resizing; }
    // The frame's rectangle in unzoomed units, the reference of all scaling; empty without a frame.
    CRect getCompFrameSize() const;
    // The view's rectangle in the coordinates of the frame's content.
    CRect getSizeRelativeToAppOrigin() const;

    // ---- Drawing ----

    // The common draw path; the owning view's draw() runs it.
    void draw(CDrawContext* context);
    // An offscreen context of width × height units on the view's frame, at the frame's zoom; null
    // below 1 × 1. The caller owns it.
    COffscreenContext* createOffscreen(CCoord width, CCoord height) const;
    // A width × height image that `paint` draws into an antialiased offscreen from
    // createOffscreen(), given its context; null below 1 × 1.
    template <typename Paint> ObjectRef<CBitmap> renderImage(CCoord width, CCoord height, Paint paint) const
    {
        const auto offscreen = ObjectRef<COffscreenContext>::adopt(createOffscreen(width, height));
        if (!offscreen)
            return {};
        offscreen->beginDraw();
        offscreen->setDrawMode(kAntiAliasing | kNonIntegralMode);
        paint(*offscreen);
        offscreen->endDraw();
        return ObjectRef<CBitmap>(offscreen->getBitmap());
    }

    // ---- Help ----

    // Applies a redraw the help view asked for.
    void handleInvalidate();
    KM_Help_View* getHelpView() const { return helpView; }
    CView* getView() const { return view; }
    // A right click at `where` (view coordinates) hands the view to the help view; true when it did.
    bool handOffRightClickToHelp(const CPoint& where, const CButtonState& buttons);

    int32 manualPage = 0;
    char videoId[32] = {};
    bool learnable = false;
    int32 tag = 0;
    bool invalidatePending = false;

protected:
    // The owning view's attached() runs this after the kit's attach: takes the frame's help
    // view, then afterAttached() and setupFont().
    bool attached(CView* parent);
    // Copies the help view from the frame above `parent`; keeps the old one without a frame.
    void takeHelpView(CView* parent);
    // The first draw's bookkeeping.
    void recordFirstFrameSize();
    void updateActive();

    CRect cacheRect;
    CRect firstFrameSize;
    CRect lastFrameSize;
    CRect unscaledRect;
    bool sizesSet = false;
    double resizeFactor = 1.0;
    double baseScale;
    double effectiveScale;
    bool resizing = false;
    bool inDraw = false;
    bool canSee = true;
    bool cacheDirty = false;
    bool mouseOver = false;
    bool enabled = true;
    bool dimmed = false;
    bool active = true;
    bool useCache = false;
    CView* view;
    // One reference owned.
    CBitmap* cachedBitmap = nullptr;
    KM_Help_View* helpView = nullptr;

private:
    void releaseCache();
    void buildCache();
    CRect designToView(const CRect& design) const;
    CRect viewToDesign(const CRect& rect) const;
};
