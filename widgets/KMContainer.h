#pragma once
// A container that builds its own children: the kit container with the KMExt mix-in (scaling,
// flags, help; see KMExt.h). Containers are never cached.
//
// Children. addChildren() builds them (sized from the container's current rectangle, handed
// `listener`, `tipManager` and effectiveScale) once, when the container is first attached, and
// setupManualPages() then gives them their help data; no setupFont() runs there. An explicit
// resize, setViewSize(rect, invalidate, keepUnscaled) with a new rectangle, destroys the children
// addChildren() built (zeroPointers() first, so the subclass forgets them) and builds them anew;
// `childrenBuilt` is false only during that rebuild, and built children keep no state the
// subclass does not restore, but for a field being typed into, which goes on open in its
// successor (KMTypingCarrier.h). Children that others added (the editor's whole input page in its
// controls container) are never destroyed by a resize: they keep their place in the container's
// coordinates and move with it, and their owners may go on holding them. A rescale of the window
// only moves and resizes the children through the kit's setViewSize(rect, invalidate).
//
// Animated resize. setTargetSize(target), then startTimer(): ten 10 ms ticks move the rectangle
// by a tenth of the way each (an explicit resize each tick); after the tenth the timer stops and
// `animationDone` is set, which the editor's idle pass reads and clears.
//
// Dimming. setDimmed(true) makes every child opaque and setDimmed(false) makes every child all but
// invisible (alpha 0.00001, still hit by the mouse): callers rely on this reading.
//
// Background. The kit's container paints opaque black behind its children unless told otherwise;
// subclasses that the editor lays over other views set kTransparentCColor themselves.

#include "kit/CVSTGUITimer.h"
#include "kit/CViewContainer.h"
#include "kit/IControlListener.h"
#include "widgets/KMExt.h"

#include <vector>

class KMTipMan;

class KMContainer : public CViewContainer, public KMExt
{
public:
    KMContainer(const CRect& rect, float scale, IControlListener* listener, KMTipMan* tipManager);
    // Copies the container's state and a copy of each child; the copy's children are not rebuilt
    // when it is attached, and are its own: a resize rebuilds them.
    KMContainer(const KMContainer& other);
    ~KMContainer() override;

    CView* newCopy() const override;
    bool attached(CView* parent) override;
    void drawRect(CDrawContext* context, const CRect& update) override;
    bool checkUpdate(const CRect&) const override { return true; }
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;

    // Builds the children; empty here.
    virtual void addChildren() {}
    // Forgets the subclass's pointers to children that are about to go; empty here.
    virtual void zeroPointers() {}
    // Sets manualPage and videoId of the children; empty here.
    virtual void setupManualPages() {}

    // Containers resize their children themselves.
    void startResize() override {}
    void doneResizing() override {}
    void setDimmed(bool dim) override;

    using CViewContainer::setViewSize;
    // An explicit resize: rebuilds the children (nothing when `rect` is the current rectangle).
    void setViewSize(const CRect& rect, bool invalidate, bool keepUnscaled);

    void setTargetSize(CRect target);
    void startTimer();

    bool animationDone = false;

protected:
    IControlListener* listener;
    KMTipMan* tipManager;
    CRect targetRect;
    int32 animationStep = 0;
    float stepLeft = 0;
    float stepTop = 0;
    float stepWidth = 0;
    float stepHeight = 0;
    // One reference owned; made on first use.
    CVSTGUITimer* animationTimer = nullptr;
    bool containerDimmed = false;
    bool childrenBuilt = false;

    void childRemoved(CView* child) override;

private:
    // Runs addChildren() and remembers what it added.
    void buildChildren();
    void animationTick();

    // The children addChildren() added that are still here, in no particular order.
    std::vector<CView*> builtChildren;
};
