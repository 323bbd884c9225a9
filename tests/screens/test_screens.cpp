// A few screens rendered as `make screens` renders them: each is written, shows more than a blank
// window, and comes out byte for byte the same a second time.

#include "kit/CBitmap.h"
#include "tests/screens/ScreenCatalogue.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace qxtest {
namespace {

std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Distinct colours on a coarse grid over the image.
std::size_t coloursOn(const CBitmap& image)
{
    const auto width = static_cast<int32>(image.getWidth() * image.getScaleFactor());
    const auto height = static_cast<int32>(image.getHeight() * image.getScaleFactor());
    std::set<uint32_t> colours;
    for (int32 y = 0; y < height; y += 7)
        for (int32 x = 0; x < width; x += 7) {
            const CColor c = image.getPixel(x, y);
            colours.insert(uint32_t(c.red) << 24 | uint32_t(c.green) << 16 | uint32_t(c.blue) << 8 | c.alpha);
        }
    return colours.size();
}

TEST(Screens, AFewScreensAreWrittenShowTheWindowAndComeOutTheSameTwice)
{
    const ScratchHome home;
    const std::set<std::string> picked = {"QXQ2-input", "QXIO-input",         "QXQ2-routing",
                                          "QXQ2-about", "none-no-connection", "QXQ2-two-devices"};
    TempFolder first;
    TempFolder second;
    int rendered = 0;
    for (const Screen& screen : allScreens()) {
        if (!picked.contains(screen.model + "-" + screen.name))
            continue;
        SCOPED_TRACE(screen.fileName(1));
        ++rendered;
        const RenderedScreen a = renderScreen(screen, 1, first.path());
        const RenderedScreen b = renderScreen(screen, 1, second.path());
        EXPECT_TRUE(a.connected);
        ASSERT_TRUE(a.written && b.written);
        EXPECT_EQ(a.image->getWidth(), ScreenSession::kWidth);
        EXPECT_EQ(a.image->getHeight(), ScreenSession::kHeight);
        EXPECT_GT(coloursOn(*a.image), 4u) << "a blank window";
        const std::string bytes = bytesOf(a.file);
        EXPECT_FALSE(bytes.empty());
        EXPECT_TRUE(bytes == bytesOf(b.file)) << "the second rendering differs";
        EXPECT_EQ(a.standIns, b.standIns);
    }
    EXPECT_EQ(rendered, static_cast<int>(picked.size()));
}

}  // namespace
}  // namespace qxtest
