// The drawings with curves and holes rendered by us and, exported as SVG with their own path
// texts, by librsvg: the same pixels mean our reader takes the texts as SVG does.

#include "tests/artwork/ArtworkOracle.h"
#include "tests/artwork/PedalArtworkList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace qxtest;

TEST(PedalOracle, LibrsvgDrawsTheArtworkTheSame)
{
    const int width = 320;
    const int height = 160;
    const CRect dest(10, 10, 310, 150);
    for (const char* name : {"SVG_ENCODER_COMPLETE", "SVG_SUS_BODY", "SVG_HH_ARM", "SVG_Footswitch"}) {
        SCOPED_TRACE(name);
        const auto& list = pedalArtwork();
        const auto entry = std::find_if(list.begin(), list.end(),
                                        [&](const auto& e) { return e.name == std::string(name); });
        ASSERT_NE(entry, list.end());
        ASSERT_NO_FATAL_FAILURE(expectRsvgDrawsTheSame(entry->make(), width, height, dest, 10,
                                                       testing::TempDir() + "pedal_oracle_" + name));
    }
}

}  // namespace
