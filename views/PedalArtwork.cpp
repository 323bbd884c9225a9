/*
 * Maps each PedalPart to a drawing in the catalogue and forwards draw, bounds, layer and built
 * queries to it. Every call goes through drawing(), which dereferences `catalogue`, so `catalogue`
 * must be set before any call. draw reports a failed draw as an empty rectangle, which callers
 * read as nothing drawn.
 */
#include "views/PedalArtwork.h"

#include "artwork/drawings/SVGPathView.h"

KMPathContainer& CataloguePedalArtwork::drawing(PedalPart part) const
{
    // `catalogue` is dereferenced without a check, so it must be non-null here.
    SVGPathView& c = *catalogue;
    switch (part) {
    case PedalPart::ExpBody:
        return c.get<SVG_EXP_BODY>();
    case PedalPart::ExpArm:
        return c.get<SVG_EXP_ARM>();
    case PedalPart::SusArm:
        return c.get<SVG_SUS_ARM>();
    case PedalPart::SusBody:
        return c.get<SVG_SUS_BODY>();
    case PedalPart::HiHatBody:
        return c.get<SVG_HH_BODY>();
    case PedalPart::HiHatArm:
        return c.get<SVG_HH_ARM>();
    case PedalPart::Footswitch:
        return c.get<SVG_Footswitch>();
    case PedalPart::FootswitchA:
        return c.get<SVG_Footswitch_a>();
    case PedalPart::FootswitchB:
        return c.get<SVG_Footswitch_b>();
    case PedalPart::Ribbon:
        return c.get<SVG_SOFT_POT>();
    case PedalPart::RibbonHighlight:
        return c.get<SVG_SOFT_POT_HL>();
    case PedalPart::EncoderBase:
        return c.get<SVG_ENCODER_BASE>();
    case PedalPart::EncoderKnob1:
        return c.get<SVG_ENCODER_BUTTON_UP1>();
    case PedalPart::EncoderKnob2:
        return c.get<SVG_ENCODER_BUTTON_UP2>();
    case PedalPart::TripleFootswitch:
        return c.get<SVG_TRIPPLE_FOOTSWITCH>();
    case PedalPart::TripleSwitchUp:
        return c.get<SVG_TRIPPLE_SWITCH_UP>();
    case PedalPart::TripleSwitchDown:
        return c.get<SVG_TRIPPLE_SWITCH_DOWN>();
    case PedalPart::PianoPedalsBase:
        return c.get<SVG_NORD_TRIPPLE_BASE>();
    case PedalPart::PianoPedalUp:
        return c.get<SVG_NORD_TRIPPLE_UP>();
    case PedalPart::PianoPedalDown:
        // PianoPedalDown, and any value outside the enumerators, falls through to the final
        // return, so every path yields a drawing.
        break;
    }
    return c.get<SVG_NORD_TRIPPLE_DOWN>();
}

CRect CataloguePedalArtwork::draw(PedalPart part, CDrawContext* context, const CRect& dest, const CRect& src,
                                  float angle, CPoint pivot)
{
    CRect drawn;
    // Bottom alignment, a transparent background and the drawing's own colours are fixed here;
    // only dest, src, angle and pivot vary between calls. `drawn` receives the rectangle that was
    // occupied.
    if (!drawing(part).draw(context, dest, KMPathContainer::kAlignBottom, kTransparentCColor, false,
                            KMPathContainer::kOwnColours, src, angle, pivot, 0, &drawn))
        return CRect();
    return drawn;
}

CRect CataloguePedalArtwork::getBounds(PedalPart part, CDrawContext* context)
{
    return drawing(part).getBounds(context);
}

void CataloguePedalArtwork::drawLayer(PedalPart part, CDrawContext* context, const CRect& dest,
                                      const char* layer)
{
    // Layers use the same bottom alignment as draw, so a redrawn layer lands exactly over the full
    // drawing.
    drawing(part).drawLayer(context, dest, layer, KMPathContainer::kAlignBottom);
}

bool CataloguePedalArtwork::isBuilt(PedalPart part)
{
    return drawing(part).isBuilt();
}
