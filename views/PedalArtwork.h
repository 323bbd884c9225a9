#pragma once
// The drawings that the pedal pictures are assembled from, and where they come from.
//
// PedalArtwork is what a pedal picture asks of its drawings: draw one, bottom-aligned in its own
// colours, fitted from a source rectangle into a destination and turned about a pivot; its
// bounds; one of its layers again. CataloguePedalArtwork answers from the window's catalogue of
// drawings; a test answers with a recorder. Every answer is for the main thread, inside a draw.

#include "kit/CDrawContext.h"
#include "kit/CRect.h"

#include <cstdint>

class KMPathContainer;
class SVGPathView;

enum class PedalPart : std::uint8_t {
    ExpBody,
    ExpArm,
    SusArm,
    SusBody,
    HiHatBody,
    HiHatArm,
    Footswitch,
    FootswitchA,
    FootswitchB,
    Ribbon,
    RibbonHighlight,
    EncoderBase,
    EncoderKnob1,
    EncoderKnob2,
    TripleFootswitch,
    TripleSwitchUp,
    TripleSwitchDown,
    PianoPedalsBase,
    PianoPedalUp,
    PianoPedalDown,
};

class PedalArtwork
{
public:
    virtual ~PedalArtwork() = default;

    // Draws `part` standing on the bottom edge of `dest`, centred across, its `src` rectangle
    // (the part's own bounds when empty) fitted into `dest` and the whole turned by `angle`
    // degrees (clockwise on the screen) about `pivot`. Returns the rectangle the unturned drawing
    // occupies; empty when nothing was drawn (the drawing is not built yet).
    virtual CRect draw(PedalPart part, CDrawContext* context, const CRect& dest, const CRect& src = CRect(),
                       float angle = 0, CPoint pivot = CPoint()) = 0;
    // The bounds of the drawing's paths.
    virtual CRect getBounds(PedalPart part, CDrawContext* context) = 0;
    // Fills the layers named `layer` again, in their own colours, placed as the whole drawing
    // standing on the bottom edge of `dest`.
    virtual void drawLayer(PedalPart part, CDrawContext* context, const CRect& dest, const char* layer) = 0;
    virtual bool isBuilt(PedalPart part) = 0;
};

class CataloguePedalArtwork : public PedalArtwork
{
public:
    explicit CataloguePedalArtwork(SVGPathView* drawings = nullptr) : catalogue(drawings) {}

    SVGPathView* catalogue;

    CRect draw(PedalPart part, CDrawContext* context, const CRect& dest, const CRect& src, float angle,
               CPoint pivot) override;
    CRect getBounds(PedalPart part, CDrawContext* context) override;
    void drawLayer(PedalPart part, CDrawContext* context, const CRect& dest, const char* layer) override;
    bool isBuilt(PedalPart part) override;

private:
    KMPathContainer& drawing(PedalPart part) const;
};
