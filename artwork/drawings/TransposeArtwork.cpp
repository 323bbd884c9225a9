// The transpose card: a title bar with the instruction and the range at either end, over a
// two-octave keyboard from C to B with the offset in semitones on every key and middle C marked.
// The black keys are the parts of the keyboard's black bed that the notched white keys leave free.

#include "artwork/KMLettering.h"
#include "artwork/drawings/IconArtwork.h"
#include "artwork/drawings/PenStrokes.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr uint32 kSlate = 0x1f3a49ff;
constexpr uint32 kOrange = 0xff6600ff;
constexpr uint32 kGrey = 0xb3b3b3ff;
constexpr uint32 kArrowGrey = 0x808080ff;
constexpr uint32 kWhite = 0xffffffff;

constexpr CRect kTitleBar{34.3, 82.2, 640.0, 112.1};
constexpr CRect kBed{34.4, 110.8, 640.0, 240.5};
constexpr double kKeyTop = 111.9;
constexpr double kKeyBottom = 239.3;
constexpr double kKeyWidth = 41.1;
constexpr std::array<double, 14> kWhiteLeft = {36.0,  79.2,  122.3, 165.3, 208.4, 251.5, 294.6,
                                               337.7, 380.8, 423.9, 467.0, 510.2, 553.3, 596.4};
constexpr std::array<int, 14> kWhiteOffset = {-12, -10, -8, -7, -5, -3, -1, 0, 2, 4, 5, 7, 9, 11};
constexpr double kBlackWidth = 24;
// White-key labels stand a little left of the key's middle, clear of the black key to the right.
constexpr double kWhiteLabelInset = 19.6;
constexpr double kBlackBottom = 186;
// Label boxes: on black keys low in the key, on white keys below the black keys.
constexpr double kBlackLabelTop = 166.7;
constexpr double kBlackLabelBottom = 175.8;
constexpr double kWhiteLabelTop = 192.5;
constexpr double kWhiteLabelBottom = 201.5;

const KMLettering& labelLettering()
{
    static const KMLettering lettering({.weight = 0.16, .tracking = 0.1});
    return lettering;
}

int whiteIndex(int offset)
{
    for (size_t i = 0; i < kWhiteOffset.size(); ++i) {
        if (kWhiteOffset[i] == offset) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A black key sits over the gap after white key i unless that gap is E-F or B-C.
bool blackAfter(int white)
{
    const int inOctave = white % 7;
    return white < 13 && inOctave != 2 && inOctave != 6;
}

double blackMiddle(int whiteBefore)
{
    return (kWhiteLeft[static_cast<size_t>(whiteBefore)] + kKeyWidth +
            kWhiteLeft[static_cast<size_t>(whiteBefore) + 1]) /
           2;
}

// The white key, cut back where a black key lies over its upper corners.
KMPathBuilder whiteKey(int i)
{
    const double l = kWhiteLeft[static_cast<size_t>(i)];
    const double r = l + kKeyWidth;
    const double cutLeft = i > 0 && blackAfter(i - 1) ? blackMiddle(i - 1) + kBlackWidth / 2 : l;
    const double cutRight = blackAfter(i) ? blackMiddle(i) - kBlackWidth / 2 : r;
    return solid({{cutLeft, kKeyTop},
                  {cutRight, kKeyTop},
                  {cutRight, kBlackBottom},
                  {r, kBlackBottom},
                  {r, kKeyBottom},
                  {l, kKeyBottom},
                  {l, kBlackBottom},
                  {cutLeft, kBlackBottom}});
}

std::string labelText(int offset)
{
    std::string text = offset > 0 ? "+" : "";
    text += std::to_string(offset);
    return text;
}

// A label's glyphs, centred at x and filling top..bottom, one outline per sign and digit.
std::vector<KMPathBuilder> label(const std::string& text, double x, double top, double bottom)
{
    const KMLettering& lettering = labelLettering();
    std::vector<KMPathBuilder> glyphs = lettering.glyphs(text, {0, 0});
    // Measured on the digits: a sign alone would not fill the height.
    const double scale = (bottom - top) / (1 + 0.16);
    const double width = lettering.width(text) * scale;
    const CGraphicsTransform place(scale, 0, 0, scale, x - width / 2, top + scale * (1 + 0.08));
    for (KMPathBuilder& g : glyphs) {
        g = g.transformed(place);
    }
    return glyphs;
}

double keyMiddle(int offset)
{
    const int white = whiteIndex(offset);
    if (white >= 0) {
        return kWhiteLeft[static_cast<size_t>(white)] + kWhiteLabelInset;
    }
    return blackMiddle(whiteIndex(offset - 1));
}

void addLabel(KMArtwork& art, int offset)
{
    const bool onWhite = whiteIndex(offset) >= 0;
    const double top = onWhite ? kWhiteLabelTop : kBlackLabelTop;
    const double bottom = onWhite ? kWhiteLabelBottom : kBlackLabelBottom;
    for (KMPathBuilder& g : label(labelText(offset), keyMiddle(offset), top, bottom)) {
        art.add(kOrange, std::move(g));
    }
}

// Text set into a given box, one layer per glyph.
void addText(KMArtwork& art, uint32 colour, std::string_view text, const CRect& box, double weight)
{
    std::vector<KMPathBuilder> glyphs = KMLettering({.weight = weight}).glyphs(text, {0, 0});
    fitGroup(glyphs, box);
    for (KMPathBuilder& g : glyphs) {
        art.add(colour, std::move(g));
    }
}

}  // namespace

KMArtwork transposeArtwork()
{
    KMArtwork art;
    art.add(kSlate, KMPathBuilder().rect(kTitleBar)).add(0x000000ff, KMPathBuilder().rect(kBed));
    for (int offset : {-7, -5, -1, -3, 4, 11, 0, 2, 5, 7, 9}) {
        art.add(kWhite, whiteKey(whiteIndex(offset)));
    }
    addText(art, kWhite, "PRESS A KEY ABOVE OR BELOW MIDDLE C", {162.6, 87.3, 511.7, 107.3}, 0.13);
    addText(art, kSlate, "C", {351.9, 215.0, 363.0, 228.1}, 0.16);
    for (int offset : {1, 3, 6, 8, 10, 2, 4, 7, 9, 11, 5}) {
        addLabel(art, offset);
    }
    for (int offset : {-8, -12, -10}) {
        art.add(kWhite, whiteKey(whiteIndex(offset)));
    }
    for (int offset : {-11, -9, -6, -4, -2, -10, -8, -5, -3, -1, -7, 0, -12}) {
        addLabel(art, offset);
    }
    addText(art, kGrey, "-60", {38.7, 91.0, 68.3, 103.3}, 0.16);
    addText(art, kGrey, "+64", {601.2, 91.0, 635.7, 103.3}, 0.16);
    const double arrowY = kTitleBar.getCenter().y;
    art.add(kArrowGrey, arrow({104.3, arrowY}, {80.6, arrowY}, 2.6, 8, 10))
        .add(kArrowGrey, arrow({570.0, arrowY}, {593.7, arrowY}, 2.6, 8, 10));
    return art;
}
