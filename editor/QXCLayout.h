#pragma once
// The window's grey background and the geometry oracle of the input page. Being a tile bar,
// dragging the bare background moves the window.
//
// Every main-page view asks it for its rectangle, so the whole window follows the layout view's
// own rectangle (L below); no getter holds a pixel constant except the control-size unit of
// 50 × 30 points times the layout's effective scale s. The window is divided once: the top
// 16.288 % of L is the device area; below it the left 7 % is the page bar and the right 93 % the
// controls area C, given at the origin of the controls container. In C the top tenth is the
// selector row, the next tenth the mode bar, and the lower 80 % (displayRect) holds the curve area
// (left half) and the pedal area (right half), the MIDI-set panels across their top quarter.
//
// Pedal kinds: 0 expression, 1 sustain, 2 hi-hat, 3 footswitch, 4 ribbon, 5 encoder,
// 6 three-button footswitch, 7 piano pedals. Sets are 0, 1, 2. All getters are pure.

#include "widgets/KMTileBar.h"

class KMContainer;

class QXCLayout : public KMTileBar
{
public:
    QXCLayout(const CRect& rect, float scale, const CColor& colour);

    CView* newCopy() const override { return new QXCLayout(*this); }

    // The editor's controls container; the controls area follows it once set.
    void setControls(KMContainer* container) { controls = container; }
    KMContainer* getControls() const { return controls; }

    // displayRect = (0, 0.2 H, W, H) of the controls area.
    void calcDisplay();
    const CRect& getDisplayRect() const { return displayRect; }

    CRect getRawControlsSpace() const;
    CRect getControlsSpace() const;
    CRect getPageBarRect() const;
    CRect getFirmwareView() const;
    CRect getLogo() const;
    CRect getDeviceSelector() const;
    // `device` is the device picture's current device rectangle (empty at the origin from open).
    CRect getMIDIActivity(const CRect& device) const;
    CRect getRestoreRect() const;
    CRect getSysEditorRect() const;

    CRect getPresetSelector() const;
    CRect getResetRect() const;
    // SENSE keeps the left of the selector row free of the pictures, so both take their own clicks.
    CRect getSenseRect() const;
    CRect getModeBar() const;
    CRect getIn1() const;
    CRect getIn2() const;
    CRect TS_getIn2() const;
    CRect TS_getIn3() const;
    CRect getMode() const;
    CRect getMode1() const;
    CRect getMode2() const;
    CRect TS_getMode1(int pedal) const;
    CRect TS_getMode2(int pedal) const;
    CRect TS_getMode3(int pedal) const;
    CRect getIncDecRect(int pedal, int set) const;

    CRect getCurveBack() const;
    CRect getPedalDisplay(int pedal) const;
    CRect getPedalSize(int pedal) const;
    // False: the unit rectangle; true: the curve editor's square.
    CRect getCurve(bool placed) const;
    CRect getHihatThresh() const;
    CRect getSmoothingBack() const;
    CRect getSmoothing() const;
    CRect getThreshRect() const;
    // WEIGHT (TRAVEL) between TIME (GAIN) and the threshold, so the two never lie on each other.
    CRect getWeightRect() const;
    // Rows 0-3 of the stack at the right of the curve area.
    CRect getExpControlRect(int row) const;
    CRect getGestureRect() const;
    CRect getLatchWarning(int set) const;
    CRect getRibbonRelease() const;
    CRect getRibbonRelative() const;
    CRect getFSLinkRect() const;
    CRect getSwapButtonsRect() const;

    CRect getMM1(int pedal, bool full) const;
    CRect getMM2() const;
    CRect getFS_MM1() const;
    CRect getFS_MM2() const;
    CRect getFS_MM3() const;

    CRect getNormalMIDIControlSize(bool centred, CPoint centre) const;
    CRect getSmallMIDIControlSize(bool centred, CPoint centre) const;
    // The icon of key-assignment column `column`; with count 15 shifted half a width to the side.
    CRect getKeyboardIcon(int column, int pedal, int count, bool right) const;

    // KMExt
    void afterAttached() override { calcDisplay(); }
    void afterResize() override { calcDisplay(); }
    void drawView(CDrawContext* context, CRect rect) override;

private:
    CRect topBand() const;
    // The controls area at the origin of the controls container.
    CRect controlsAtOrigin() const;
    CRect modeBarPart(int part, int parts) const;
    CRect modeBarThirdMode(int third, int pedal) const;
    CRect ribbonSwitch(double x) const;
    // The curve back, twice as wide: the curve area and the pedal area together.
    CRect curveAndPedalArea() const;
    // A MIDI-set panel of `fraction` of the curve and pedal areas at `anchor`.
    CRect setPanel(double fraction, RectAnchor anchor) const;

    CRect displayRect;
    KMContainer* controls = nullptr;
};
