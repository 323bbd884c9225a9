#pragma once
// A level meter of one column (mono) or two (stereo).
//
// A level above the shown one jumps its column up; a lower one is ignored. The column then falls
// by itself on every redraw, level × factor − 0.015 with the factor shrinking by 0.001 a frame,
// so it falls faster the longer it has been up, and the meter asks for redraws until both
// columns are down: the fall is counted in frames, not in time. With hold peak on, a red marker
// stays at the value of the last rise.
//
// Columns are cut from images built on the first draw (again after a style change or a resize)
// through the view's offscreen, at the frame's zoom: style 0 the amber bar shading across the
// width, style 1 yellow at the bottom to red at the top. Any other style builds no image and
// fills the columns with a plain yellow-to-red gradient.
//
// Shift with the right button switches the meter off and on again; while off it ignores
// setValue().

#include "kit/ObjectRef.h"
#include "widgets/KMView.h"

class KMVuMeter : public KMView
{
public:
    // The share of the width left free between the two stereo columns.
    static constexpr float kStereoGap = 0.5f;

    explicit KMVuMeter(const CRect& rect);
    // Every setting and level; the copy builds its own images.
    KMVuMeter(const KMVuMeter& other);
    ~KMVuMeter() override;

    CView* newCopy() const override { return new KMVuMeter(*this); }

    // Raises each channel whose value is above its level (values above 1 count as 1).
    void setValue(float left, float right);
    float getLevelLeft() const { return levelLeft; }
    float getLevelRight() const { return levelRight; }
    float getPeakLeft() const { return peakLeft; }
    float getPeakRight() const { return peakRight; }
    void setStereo(bool isStereo);
    bool isStereo() const { return stereo; }
    // No redraw: the next one shows it.
    void setHoldPeek(bool hold) { holdPeak = hold; }
    void setVuStyle(int newStyle);
    // (255, 255, 255, 0) exactly draws no background.
    void setBackColor(const CColor& color);
    // Kept for owners; the drawing does not read them.
    void setScaleXY(float x, float y);
    const CBitmap* getColumnImage() const { return columnImage.get(); }

    CMessageResult notify(CBaseObject*, IdStringPtr) override { return kMessageNotified; }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    // KMExt
    float drawImage(CDrawContext* context) override;
    void afterResize() override;

private:
    void buildImages();
    ObjectRef<CBitmap> buildImage(CCoord width, CCoord height) const;
    void releaseImages();
    // One column: `image` when there is one, else the gradient up to `top`.
    void drawColumn(CDrawContext* context, const CRect& column, CBitmap* image, const CColor& top) const;
    void drawPeak(CDrawContext* context, CCoord left, CCoord right, float peak) const;
    // One frame of the fall.
    void updateLevels();

    ObjectRef<CBitmap> columnImage;
    ObjectRef<CBitmap> halfImage;
    CColor backColor = kTransparentCColor;
    bool stereo = false;
    bool holdPeak = false;
    float peakLeft = 0;
    float peakRight = 0;
    float levelLeft = 0;
    float levelRight = 0;
    int32 style = 0;
    float scaleX = 1;
    float scaleY = 1;
    float fallLeft = 0;
    float fallRight = 0;
};
