// The gradient-shaded complete footswitch and the keyboard rendered by us and, exported as SVG with
// their own path texts and gradients, by librsvg: the same pixels mean our gradients are placed and
// padded as SVG places them, and the key caps read as SVG reads them.

#include "artwork/drawings/KeyboardArtwork.h"
#include "artwork/drawings/ShadedPedalArtwork.h"
#include "tests/artwork/ArtworkOracle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace qxtest;

TEST(ShadedOracle, LibrsvgDrawsTheFootswitchAndTheKeyboardTheSame)
{
    struct Case
    {
        const char* name;
        std::function<KMArtwork()> make;
        int width;
        int height;
    };
    const Case cases[] = {
        {"SVG_TRIPPLE_SWITCH_COMPLETE", trippleSwitchCompleteArtwork, 480, 200},
        {"SVG_Keyboard", keyboardArtwork, 480, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect dest(10, 10, c.width - 10, c.height - 10);
        ASSERT_NO_FATAL_FAILURE(expectRsvgDrawsTheSame(c.make(), c.width, c.height, dest,
                                                       KMPathContainer::kAlignBottom,
                                                       testing::TempDir() + "shaded_oracle_" + c.name));
    }
}

}  // namespace
