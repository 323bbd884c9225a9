// Every member of the catalogue, built as the window builds it, against what the views rely on:
// finite bounds, every gradient id naming a gradient of its drawing, and for the drawings whose
// artwork is drawn their layer counts, colours, ids, boxes and frames. Members still holding their
// stand-in frame are listed by name.

#include "artwork/drawings/SVGPathView.h"
#include "tests/artwork/CatalogueNames.h"
#include "tests/artwork/DeviceExpectations.h"
#include "tests/artwork/FourInputExpectations.h"
#include "tests/artwork/IconExpectations.h"
#include "tests/artwork/PedalExpectations.h"
#include "tests/support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace qxtest;

// A stand-in is one invisible layer, the frame the artwork will fill.
bool isStandIn(const KMPathContainer& drawing)
{
    return drawing.layerCount() == 1 && drawing.firstLayer()->colour.alpha == 0;
}

TEST(Conformance, EveryMemberMatchesWhatTheViewsRelyOn)
{
    RecordingDrawContext context;
    auto catalogue = std::make_unique<SVGPathView>(CRect(0, 0, 1, 1), 1.0f);
    for (int step = 0; step <= SVGPathView::kMembers && !catalogue->isFinished(); ++step) {
        catalogue->drawImage(&context);
    }
    ASSERT_TRUE(catalogue->isFinished());

    std::string standIns;
    for (int i = 0; i < SVGPathView::kMembers; ++i) {
        KMPathContainer& drawing = catalogue->member(i);
        SCOPED_TRACE(std::to_string(i) + " " + kCatalogueNames[static_cast<size_t>(i)]);
        ASSERT_TRUE(drawing.isBuilt());
        ASSERT_GT(drawing.layerCount(), 0);
        const CRect box = drawing.getBounds(nullptr);
        EXPECT_TRUE(std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) &&
                    std::isfinite(box.bottom));
        EXPECT_FALSE(box.isEmpty());
        for (KMPathLayer* layer = drawing.firstLayer(); layer != nullptr; layer = layer->next) {
            ASSERT_TRUE(layer->path);
            if (!layer->gradientId.empty()) {
                EXPECT_NE(drawing.getKMGradient(layer->gradientId.c_str()), nullptr)
                    << layer->gradientId.c_str();
            }
        }
        if (isStandIn(drawing)) {
            standIns += std::string(standIns.empty() ? "" : ", ") + kCatalogueNames[static_cast<size_t>(i)];
        }
    }

    std::vector<Expected> rows = drawings();
    for (const auto& more : {deviceDrawings(), fourInputDrawings(), iconDrawings()})
        rows.insert(rows.end(), more.begin(), more.end());
    for (const Expected& e : rows) {
        KMPathContainer& drawing = catalogue->member(e.index);
        SCOPED_TRACE(e.name);
        ASSERT_EQ(drawing.layerCount(), e.layers);
        const CRect box = drawing.getBounds(nullptr);
        EXPECT_NEAR(box.left, e.box.left, 0.05);
        EXPECT_NEAR(box.top, e.box.top, 0.05);
        EXPECT_NEAR(box.right, e.box.right, 0.05);
        EXPECT_NEAR(box.bottom, e.box.bottom, 0.05);
        if (e.frame) {
            EXPECT_EQ(drawing.firstLayer()->path->getBoundingBox(), *e.frame);
        }
        int index = 0;
        for (KMPathLayer* layer = drawing.firstLayer(); layer != nullptr; layer = layer->next, ++index) {
            const auto given = e.colours.find(index);
            if (given != e.colours.end()) {
                EXPECT_EQ(layer->colour.toRGBA(), given->second) << "layer " << index;
            }
        }
    }
    // The hi-hat's cover is its last layer, and its only one with an id.
    KMPathContainer& hiHat = catalogue->get<SVG_HH_BODY>();
    KMPathLayer* last = hiHat.firstLayer();
    while (last->next != nullptr) {
        last = last->next;
    }
    EXPECT_EQ(hiHat.getLayer("COVER1", 0), last);
    EXPECT_EQ(hiHat.getLayer("COVER1", 1), nullptr);
    std::printf("Members still on their stand-in: %s\n", standIns.empty() ? "none" : standIns.c_str());
}

}  // namespace
