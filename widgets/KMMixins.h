#pragma once
// The small mix-ins that view classes combine with KMView, KMControl or KMContainer. They have no
// constructors of their own: the owner sets their fields in its constructor.

#include "kit/CFontDesc.h"
#include "kit/CView.h"
#include "kit/ObjectRef.h"

// One font that follows a scale: size = fontSize × *scaleSource (1 without one) × fontFactor.
struct KMFontExt
{
    // Creates the font on first use (normal style) and sizes it; owners call it from their own
    // setupFont() so that the font follows every rescale.
    void setupFont();
    // Copies at most 31 characters; renames an existing font.
    void setFontName(const char* name);
    CFontDesc* getFont() const { return font.get(); }

    char fontName[32] = {};
    double fontSize = 0;
    double fontFactor = 1.0;
    // Usually the owner's effectiveScale; null counts as 1.
    const double* scaleSource = nullptr;
    ObjectRef<CFontDesc> font;
};

// A back-pointer to the owning view and three flags for subclasses' own states.
struct KMViewExt
{
    CView* view = nullptr;
    // The view shows a calibration (range and meter subclasses).
    bool calibrating = false;
    // A press or drag is in progress (list, curve and numeric-edit subclasses).
    bool dragging = false;
    // Free for subclasses; true unless they say otherwise.
    bool optionFlag = true;
};

// Wheel and step resolution, and the value bookkeeping the numeric controls share.
struct KMPrecisionExt
{
    // increment() and decrement() step by 1 / (2^precisionBits − 1); 0 switches stepping and
    // the wheel off.
    int32 precisionBits = 0;
    // The last value asked for from outside, kept for controls that show it later.
    float lastRequested = 0;
    // The range a 0..1 value is shown in.
    float displayMin = 0;
    float displayMax = 1;
};
