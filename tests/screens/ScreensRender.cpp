// Renders every screen of the editor for people to look at: <folder>/<model>-<screen>@<zoom>x.png
// at display zooms 1 and 2, and contact-sheet.png with every screen at zoom 1. Each screen prints
// one line: its file, the time of a full redraw, and the stand-ins it still shows.
//
// Usage: screens_render <output folder> [part of a file name...]
// With parts given, only the screens whose file names contain one of them are rendered.

#include "kit/CBitmap.h"
#include "kit/CFontDesc.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/screens/ScreenCatalogue.h"
#include "tests/screens/ScreenSession.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kZooms[] = {1, 2};
constexpr int kColumns = 4;
constexpr int kGap = 10;
constexpr int kCaption = 18;
constexpr CColor kSheetGround(60, 60, 64);
constexpr CColor kCaptionColour(235, 235, 235);

bool wanted(const qxtest::Screen& screen, const std::vector<std::string>& parts)
{
    if (parts.empty())
        return true;
    const std::string file = screen.fileName(1);
    for (const std::string& part : parts)
        if (file.find(part) != std::string::npos)
            return true;
    return false;
}

// Every zoom-1 screen in rows of kColumns, its file name under it.
bool writeContactSheet(const std::vector<qxtest::RenderedScreen>& shots, const std::filesystem::path& file)
{
    if (shots.empty())
        return true;
    const CCoord cellWidth = qxtest::ScreenSession::kWidth + kGap;
    const CCoord cellHeight = qxtest::ScreenSession::kHeight + kCaption + kGap;
    const int rows = static_cast<int>((shots.size() + kColumns - 1) / kColumns);
    auto* sheet = CairoOffscreenContext::create(kColumns * cellWidth + kGap, rows * cellHeight + kGap);
    sheet->setFillColor(kSheetGround);
    sheet->drawRect(CRect(0, 0, kColumns * cellWidth + kGap, rows * cellHeight + kGap), kDrawFilled);
    sheet->setFont(kNormalFontSmaller);
    sheet->setFontColor(kCaptionColour);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const CCoord x = kGap + static_cast<CCoord>(i % kColumns) * cellWidth;
        const CCoord y = kGap + static_cast<CCoord>(i / kColumns) * cellHeight;
        const CRect picture(x, y, x + qxtest::ScreenSession::kWidth, y + qxtest::ScreenSession::kHeight);
        shots[i].image->draw(sheet, picture);
        const CRect caption(x, picture.bottom, picture.right, picture.bottom + kCaption);
        sheet->drawString(shots[i].file.filename().c_str(), caption, kLeftText);
    }
    sheet->flush();
    const bool written = sheet->getBitmap()->writePNG(file.c_str());
    sheet->forget();
    return written;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [part of a file name...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const std::vector<std::string> parts(argv + 2, argv + argc);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }

    const qxtest::ScratchHome home;
    std::vector<qxtest::RenderedScreen> sheet;
    int failures = 0;
    for (const qxtest::Screen& screen : qxtest::allScreens()) {
        if (!wanted(screen, parts))
            continue;
        for (int zoom : kZooms) {
            qxtest::RenderedScreen shot = qxtest::renderScreen(screen, zoom, folder);
            std::printf("%-44s %7.2f ms\n", shot.file.c_str(), shot.redrawMs);
            if (!shot.connected)
                std::fprintf(stderr, "%s: the devices did not connect\n", shot.file.c_str());
            if (!shot.written)
                std::fprintf(stderr, "could not write %s\n", shot.file.c_str());
            failures += !shot.connected || !shot.written;
            if (zoom == 1)
                sheet.push_back(std::move(shot));
        }
    }
    const std::filesystem::path contact = folder / "contact-sheet.png";
    if (!writeContactSheet(sheet, contact)) {
        std::fprintf(stderr, "could not write %s\n", contact.c_str());
        ++failures;
    }
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
