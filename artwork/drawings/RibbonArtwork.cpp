// The ribbon (soft-pot) sensor: a dark strip with a light sensing track, a three-lead tail in a
// translucent connector at the left, and the highlight that the view slides along the track.

#include "artwork/drawings/PedalArtwork.h"

namespace {

constexpr CRect kFrame{0.047247, -6.9857, 159.177247, 30.2853};
constexpr CRect kBody{15.2, -7.087, 158.5, 30.302};
constexpr CRect kTrack{22.311, 6.3309, 152.581, 16.8839};
constexpr double kHighlightWidth = 6.6598;
constexpr double kHighlightBottom = 17.0379;
constexpr CRect kHighlightFrame{0.047247, 0, 159.177247, 23.482};

// The leads leave the strip at the left; each ends in a pad.
constexpr double kLeadEnd = 0.4;
constexpr double kPadLength = 2.5;
struct Lead
{
    double top;
    double bottom;
    double right;
};
constexpr Lead kUpperLead{8.1, 9.8, 23.0};
constexpr Lead kMiddleLead{10.8, 12.4, 23.0};
constexpr Lead kLowerLead{13.4, 15.1, 19.2};
constexpr CRect kConnector{-0.027, 2.4, 19.2, 20.8};

KMPathBuilder lead(const Lead& l)
{
    return KMPathBuilder().rect({kLeadEnd, l.top, l.right, l.bottom});
}

KMPathBuilder pad(const Lead& l)
{
    return KMPathBuilder().rect({kLeadEnd, l.top, kLeadEnd + kPadLength, l.bottom});
}

}  // namespace

KMArtwork ribbonArtwork()
{
    // The trace runs from the lower lead down under the track and up to the track's right end.
    constexpr double trace = 0.8;
    constexpr double under = 20.3;
    const double traceLeft = 14.0;
    const double traceRight = kTrack.right + 0.019;
    KMArtwork art;
    art.addFrame(0x2b292500, kFrame)
        .add(0x2b2925ff, KMPathBuilder().roundRect(kBody, 4))
        .add(0xecececff, KMPathBuilder().rect(kTrack))
        .add(0xecececff, KMPathBuilder().polygon({{traceLeft, 13.9},
                                                  {traceLeft + trace, 13.9},
                                                  {traceLeft + trace, under - trace},
                                                  {traceRight - trace, under - trace},
                                                  {traceRight - trace, kTrack.bottom},
                                                  {traceRight, kTrack.bottom},
                                                  {traceRight, under},
                                                  {traceLeft, under}}))
        .add(0xecececff, lead(kLowerLead))
        .add(0xecececff, lead(kUpperLead))
        .add(0x3131316a, KMPathBuilder().roundRect(kConnector, 1.5))
        .add(0xecececff, lead(kMiddleLead))
        .add(0xecececff, pad(kLowerLead))
        .add(0xecececff, pad(kUpperLead))
        .add(0xecececff, KMPathBuilder().polygon({{4.4, 8.4}, {4.4, 9.4}, {3.5, 8.9}}));
    return art;
}

KMArtwork ribbonHighlightArtwork()
{
    KMArtwork art;
    art.add(0x00000000, KMPathBuilder().rect(kHighlightFrame))
        .add(0x80a6c3ff, KMPathBuilder().rect(
                             {kTrack.left, kTrack.top, kTrack.left + kHighlightWidth, kHighlightBottom}));
    return art;
}
