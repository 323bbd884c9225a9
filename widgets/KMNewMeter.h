#pragma once
// A vertical peak bar that flashes the latest level and fades it out.
//
// setValue() shows a level (0..1 of the height, from the bottom edge) at full strength; the next
// draw starts the fade: the bar is held for 150 ms, then fades in 20 steps of 20 ms. The fade timer
// stops when the level reaches 0, whether or not a draw saw it. The bar's shading (three gradients
// across the width) is rendered once into an image at the frame's zoom and rebuilt after a resize.

#include "kit/CBitmap.h"
#include "kit/CVSTGUITimer.h"
#include "kit/ObjectRef.h"
#include "widgets/KMView.h"

class KMNewMeter : public KMView
{
public:
    explicit KMNewMeter(const CRect& size);
    KMNewMeter(const KMNewMeter&) = delete;
    ~KMNewMeter() override;

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    float drawImage(CDrawContext* context) override;
    void afterResize() override;

    // The owner clamps the level into 0..1.
    void setValue(float level);
    float getValue() const { return value; }
    // Stored and reported only; drawing does not depend on it.
    void setStereo(bool stereo);
    bool isStereo() const { return stereo; }
    float getFadeLevel() const { return fadeLevel; }
    CVSTGUITimer* getTimer() const { return fadeTimer; }

private:
    void makeImages();
    void startFade();

    // One reference owned each.
    ObjectRef<CBitmap> barImage;
    CVSTGUITimer* fadeTimer = nullptr;
    float holdTime = 150.0f;
    float fadeLevel = 0;
    int tickCount = 0;
    float value = 0;
    bool startFlag = false;
    bool stereo = false;
};
