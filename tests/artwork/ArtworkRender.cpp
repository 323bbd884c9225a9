// Renders every built drawing for people to look at: build/artwork/<index>-<name>.png shows it at
// two heights on a light and a dark ground, and contact-sheet.png shows them all side by side on
// both grounds, each labelled with its index and name.
//
// Usage: artwork_render <output folder>

#include "artwork/drawings/SVGPathView.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/artwork/CatalogueNames.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The two grounds; on the contact sheet each also serves as the label colour on the other, so
// labels read dark on light and light on dark.
constexpr CColor kLight(242, 242, 242);
constexpr CColor kDark(42, 42, 46);
// Pixel heights of the two renderings of each drawing; kSmall is also the drawing height in each
// contact-sheet row.
constexpr int kSmall = 60;
constexpr int kLarge = 240;
constexpr int kGap = 10;
constexpr int kLabel = 14;

// Holds one offscreen context for the life of an image and releases it with forget() on
// destruction; copying is deleted so that the release happens once.
struct Context
{
    CairoOffscreenContext* context;
    explicit Context(int width, int height) : context(CairoOffscreenContext::create(width, height))
    {
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    }
    ~Context() { context->forget(); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
};

// Width at `height` that keeps the box's aspect ratio, rounded up by adding 0.999 before
// truncating: a 10 by 7 box at height 60 gives 85.71, then 86.
int widthAt(const CRect& box, int height)
{
    return static_cast<int>(box.getWidth() / box.getHeight() * height + 0.999);
}

void fill(CDrawContext* context, const CRect& r, CColor colour)
{
    context->setFillColor(colour);
    context->drawRect(r, kDrawFilled);
}

// One drawing, small and large, on light and dark grounds.
bool renderOne(KMPathContainer& drawing, const CRect& box, const std::string& file)
{
    const int small = widthAt(box, kSmall);
    const int large = widthAt(box, kLarge);
    // Two equal halves, one per ground, each as wide as the wider rendering plus one and a half
    // gaps.
    const int width = std::max(small, large) * 2 + kGap * 3;
    // Small rendering above large, with a gap above, between and below them.
    const int height = kSmall + kLarge + kGap * 3;
    Context c(width, height);
    int x = 0;
    for (CColor ground : {kLight, kDark}) {
        fill(c.context, CRect(x, 0, x + width / 2, height), ground);
        // The destination already has the drawing's aspect ratio, so bottom alignment only matters
        // when rounding leaves spare width.
        drawing.draw(c.context, CRect(x + kGap, kGap, x + kGap + small, kGap + kSmall),
                     KMPathContainer::kAlignBottom);
        drawing.draw(c.context,
                     CRect(x + kGap, kGap * 2 + kSmall, x + kGap + large, kGap * 2 + kSmall + kLarge),
                     KMPathContainer::kAlignBottom);
        // The second pass draws the dark ground into the right half.
        x += width / 2;
    }
    c.context->flush();
    // The write result goes back to main, which stops on failure.
    return c.context->getBitmap()->writePNG(file.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        // Exit status 2 means a usage error and 1 a failed write.
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);

    // Every member the catalogue builds, except those still holding only their stand-in frame.
    Context builder(1, 1);
    SVGPathView catalogue(CRect(0, 0, 1, 1), 1.0f);
    std::vector<KMPathContainer*> drawings;
    std::vector<std::string> labels;
    for (int i = 0; i < SVGPathView::kMembers; ++i) {
        KMPathContainer& d = catalogue.member(i);
        const CRect box = d.getBounds(builder.context);
        // A member whose single layer is fully transparent is neither rendered nor placed on the
        // contact sheet.
        if (d.layerCount() == 1 && d.firstLayer()->colour.alpha == 0) {
            continue;
        }
        drawings.push_back(&d);
        // Labels and file names use the catalogue index, not the position in `drawings`, so
        // numbers stay tied to members when some are skipped.
        const char* className = qxtest::kCatalogueNames[static_cast<size_t>(i)];
        labels.push_back(std::to_string(i) + "  " + className);
        const std::string name = std::to_string(i) + "-" + className;
        const std::string file = (folder / (name + ".png")).string();
        if (!renderOne(d, box, file)) {
            std::fprintf(stderr, "could not write %s\n", file.c_str());
            // The first file that cannot be written ends the run; files already written are left
            // in place.
            return 1;
        }
    }

    // The contact sheet: every drawing at the small height over its label, one block of rows per
    // light and dark ground.
    const int cell = 300;
    const int columns = 5;
    // Rows rounded up: 12 drawings in 5 columns need 3 rows.
    const int rows = static_cast<int>((drawings.size() + columns - 1) / columns);
    const int rowHeight = kSmall + kLabel + kGap * 2;
    // Twice the height of all rows, so the light block sits above the dark block.
    Context sheet(columns * cell, rows * rowHeight * 2);
    sheet.context->setFont(kNormalFontSmall);
    for (int ground = 0; ground < 2; ++ground) {
        const int top = ground * rows * rowHeight;
        fill(sheet.context, CRect(0, top, columns * cell, top + rows * rowHeight),
             ground == 0 ? kLight : kDark);
        sheet.context->setFontColor(ground == 0 ? kDark : kLight);
        for (size_t i = 0; i < drawings.size(); ++i) {
            const int col = static_cast<int>(i) % columns;
            const int row = static_cast<int>(i) / columns;
            // Every cell has the same 280-pixel width whatever the drawing's aspect, with bottom
            // alignment placing the drawing inside it.
            const CRect dest(col * cell + kGap, top + row * rowHeight + kGap, (col + 1) * cell - kGap,
                             top + row * rowHeight + kGap + kSmall);
            drawings[i]->draw(sheet.context, dest, KMPathContainer::kAlignBottom);
            // The label band starts half a gap below the drawing and stays within the row's
            // height.
            const CRect label(dest.left, dest.bottom + kGap / 2, dest.right, dest.bottom + kGap / 2 + kLabel);
            sheet.context->drawString(labels[i].c_str(), label, kCenterText);
        }
    }
    sheet.context->flush();
    const std::string file = (folder / "contact-sheet.png").string();
    if (!sheet.context->getBitmap()->writePNG(file.c_str())) {
        std::fprintf(stderr, "could not write %s\n", file.c_str());
        return 1;
    }
    // The count covers only the drawings that were rendered, not the skipped members.
    std::printf("%zu drawings rendered into %s\n", drawings.size(), folder.c_str());
    return 0;
}
