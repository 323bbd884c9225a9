// The key-assignment keyboard as the key-slot icons and the on-screen keyboard read it: every key
// id they look up, each key's box, the base at the origin, the captions and the colour blocks.

#include "artwork/drawings/KeyboardArtwork.h"
#include "tests/artwork/ArtworkDrawing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using qxtest::ArtworkDrawing;

// One expected key: the layer id the keyboard looks up and the box its path must span, given to
// one decimal.
struct KeyBox
{
    const char* id;
    CRect box;
};

// Every key the on-screen keyboard places a button on, in layer order.
const KeyBox kKeys[] = {
    {"k83", {1074.4, 98.4, 1122.9, 147.0}},  {"k84", {1129.8, 98.4, 1178.3, 147.0}},
    {"k85", {1185.2, 98.4, 1233.7, 147.0}},  {"k86", {1240.6, 98.4, 1289.1, 147.0}},
    {"k95", {1074.4, 154.5, 1122.9, 203.0}}, {"k96", {1129.8, 154.5, 1178.3, 203.0}},
    {"k97", {1185.2, 154.5, 1233.7, 203.0}}, {"k87", {1240.6, 154.5, 1289.1, 259.6}},
    {"k92", {1074.4, 210.5, 1122.9, 259.0}}, {"k93", {1129.8, 210.5, 1178.3, 259.0}},
    {"k94", {1185.2, 210.5, 1233.7, 259.0}}, {"k89", {1074.4, 266.6, 1122.9, 315.1}},
    {"k90", {1129.8, 266.6, 1178.3, 315.1}}, {"k91", {1185.2, 266.6, 1233.7, 315.1}},
    {"k88", {1240.6, 266.6, 1289.1, 371.5}}, {"k98", {1074.0, 322.6, 1178.3, 371.1}},
    {"k99", {1185.2, 322.6, 1233.7, 371.1}}, {"k41", {24.3, 25.7, 72.8, 74.2}},
    {"k58", {121.4, 25.7, 169.9, 74.2}},     {"k59", {176.8, 25.7, 225.3, 74.2}},
    {"k60", {232.2, 25.7, 280.7, 74.2}},     {"k61", {287.6, 25.7, 336.2, 74.2}},
    {"k62", {373.5, 25.7, 422.0, 74.2}},     {"k63", {428.9, 25.7, 477.4, 74.2}},
    {"k64", {484.3, 25.7, 532.8, 74.2}},     {"k65", {539.7, 25.7, 588.2, 74.2}},
    {"k66", {625.6, 25.7, 674.1, 74.2}},     {"k67", {681.0, 25.7, 729.5, 74.2}},
    {"k68", {736.4, 25.7, 784.9, 74.2}},     {"k69", {791.8, 25.7, 840.3, 74.2}},
    {"k70", {877.7, 25.7, 926.2, 74.2}},     {"k71", {933.1, 25.7, 981.6, 74.2}},
    {"k72", {988.5, 25.7, 1037.0, 74.2}},    {"k73", {877.7, 98.4, 926.2, 147.0}},
    {"k74", {933.1, 98.4, 981.6, 147.0}},    {"k75", {988.5, 98.4, 1037.0, 147.0}},
    {"k76", {877.7, 154.5, 926.2, 203.0}},   {"k77", {933.1, 154.5, 981.6, 203.0}},
    {"k78", {988.5, 154.5, 1037.0, 203.0}},  {"k82", {933.1, 266.6, 981.6, 315.1}},
    {"k80", {877.7, 322.6, 926.2, 371.1}},   {"k81", {933.1, 322.6, 981.6, 371.1}},
    {"k79", {988.5, 322.6, 1037.0, 371.1}},  {"m1", {24.3, 322.6, 84.9, 371.1}},
    {"m8", {92.4, 322.6, 153.1, 371.1}},     {"m4", {160.6, 322.6, 221.3, 371.1}},
    {"m40", {575.9, 322.6, 636.6, 371.1}},   {"m80", {644.1, 322.6, 704.7, 371.1}},
    {"m9", {712.3, 322.6, 772.9, 371.1}},    {"m10", {780.4, 322.6, 841.1, 371.1}},
    {"k44", {228.8, 322.6, 568.4, 371.1}},   {"m2", {24.3, 266.6, 145.5, 315.1}},
    {"k29", {153.1, 266.6, 201.6, 315.1}},   {"k27", {207.2, 266.6, 255.8, 315.1}},
    {"k6", {261.4, 266.6, 309.9, 315.1}},    {"k25", {315.6, 266.6, 364.1, 315.1}},
    {"k5", {369.8, 266.6, 418.3, 315.1}},    {"k17", {423.9, 266.6, 472.5, 315.1}},
    {"k16", {478.1, 266.6, 526.6, 315.1}},   {"k55", {586.5, 266.6, 635.0, 315.1}},
    {"k54", {532.3, 266.6, 580.8, 315.1}},   {"k56", {640.6, 266.6, 689.2, 315.1}},
    {"m20", {696.7, 266.6, 842.2, 315.1}},   {"k4", {128.8, 210.5, 177.3, 259.1}},
    {"k22", {184.8, 210.5, 233.4, 259.1}},   {"k7", {240.9, 210.5, 289.4, 259.1}},
    {"k9", {296.9, 210.5, 345.4, 259.1}},    {"k10", {352.9, 210.5, 401.5, 259.1}},
    {"k11", {409.0, 210.5, 457.5, 259.1}},   {"k13", {465.0, 210.5, 513.5, 259.1}},
    {"k14", {521.1, 210.5, 569.6, 259.1}},   {"k15", {577.1, 210.5, 625.6, 259.1}},
    {"k51", {633.1, 210.5, 681.6, 259.1}},   {"k52", {689.1, 210.5, 737.7, 259.1}},
    {"k57", {24.3, 210.5, 121.3, 259.1}},    {"k40", {745.2, 210.5, 842.2, 259.1}},
    {"k43", {24.3, 154.5, 97.0, 203.0}},     {"k20", {104.6, 154.5, 153.1, 203.0}},
    {"k26", {159.9, 154.5, 208.4, 203.0}},   {"k8", {215.3, 154.5, 263.8, 203.0}},
    {"k21", {270.6, 154.5, 319.1, 203.0}},   {"k23", {326.0, 154.5, 374.5, 203.0}},
    {"k28", {381.3, 154.5, 429.8, 203.0}},   {"k24", {436.7, 154.5, 485.2, 203.0}},
    {"k12", {492.0, 154.5, 540.5, 203.0}},   {"k18", {547.4, 154.5, 595.9, 203.0}},
    {"k47", {658.1, 154.5, 706.6, 203.0}},   {"k19", {602.7, 154.5, 651.2, 203.0}},
    {"k48", {713.4, 154.5, 761.9, 203.0}},   {"k53", {24.3, 98.4, 72.8, 147.0}},
    {"k30", {79.7, 98.4, 128.2, 147.0}},     {"k31", {135.1, 98.4, 183.6, 147.0}},
    {"k32", {190.5, 98.4, 239.0, 147.0}},    {"k33", {245.9, 98.4, 294.4, 147.0}},
    {"k34", {301.3, 98.4, 349.8, 147.0}},    {"k35", {356.7, 98.4, 405.2, 147.0}},
    {"k36", {412.1, 98.4, 460.6, 147.0}},    {"k37", {467.5, 98.4, 516.0, 147.0}},
    {"k39", {578.3, 98.4, 626.8, 147.0}},    {"k38", {522.9, 98.4, 571.4, 147.0}},
    {"k45", {633.7, 98.4, 682.3, 147.0}},    {"k46", {689.1, 98.4, 737.7, 147.0}},
    {"k42", {745.2, 98.4, 842.2, 147.0}},    {"k49", {769.5, 154.5, 842.2, 203.0}},
};

class Keyboard : public testing::Test
{
protected:
    // Google Test builds a fresh fixture for each test, so every test gets its own drawing,
    // already built by buildNow() before any layer is read.
    Keyboard() : drawing(keyboardArtwork()) { drawing.buildNow(); }

    ArtworkDrawing drawing;
};

TEST_F(Keyboard, EveryKeyIdFindsItsCapOnItsBox)
{
    // The base plus the 104 keys of the table make 105 layers, so a key added to the drawing also
    // needs a row in kKeys, or one of these two counts fails.
    ASSERT_EQ(drawing.layerCount(), 105);
    ASSERT_EQ(std::size(kKeys), 104u);
    for (const KeyBox& key : kKeys) {
        SCOPED_TRACE(key.id);
        const KMPathLayer* layer = drawing.getLayer(key.id);
        ASSERT_NE(layer, nullptr);
        // A second match for the same id must not exist, so each id names exactly one cap and a
        // lookup can never land on a duplicate.
        EXPECT_EQ(drawing.getLayer(key.id, 1), nullptr) << "one layer per key";
        const CRect box = layer->path->getBoundingBox();
        // The tolerance of 0.05 absorbs the rounding of the table to one decimal; tall keys such
        // as k87 (154.5 to 259.6, about 105 high against the usual 48.5) span two rows and are
        // checked the same way.
        EXPECT_NEAR(box.left, key.box.left, 0.05);
        EXPECT_NEAR(box.top, key.box.top, 0.05);
        EXPECT_NEAR(box.right, key.box.right, 0.05);
        EXPECT_NEAR(box.bottom, key.box.bottom, 0.05);
    }
}

TEST_F(Keyboard, TheBaseSpansTheDrawingFromTheOrigin)
{
    const KMPathLayer* back = drawing.firstLayer();
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->id.c_str(), "back");
    // An exact comparison: the base starts at the origin and its far corner is the drawing's full
    // extent, which the next line requires of the whole drawing too.
    EXPECT_EQ(back->path->getBoundingBox(), CRect(0, 0, 1313.4, 395.4));
    EXPECT_EQ(drawing.getBounds(nullptr), CRect(0, 0, 1313.4, 395.4));
}

TEST_F(Keyboard, UsagesWithoutAKeyFindNothing)
{
    // Lookups match the id exactly: a wrong case ("K44"), a trailing space ("k4 "), an empty id,
    // and usages with no key (k50, k0, k3, k100, m3) all find nothing.
    for (const char* id : {"k50", "k0", "k3", "k100", "k255", "K44", "m3", "m100", "k4 ", ""}) {
        EXPECT_EQ(drawing.getLayer(id), nullptr) << '"' << id << '"';
    }
    // Every usage from 4 to 99 except 50 has a key, which is the range the key-slot icons and the
    // on-screen keyboard look up.
    for (int usage = 4; usage <= 99; ++usage) {
        // A fixed buffer: GCC 12's optimiser reports a false overlap inside std::string's operator+.
        char id[8];
        // Eight bytes hold "k" and up to two digits plus the terminator with room to spare across
        // this loop's range.
        std::snprintf(id, sizeof id, "k%d", usage);
        if (usage != 50) {
            EXPECT_NE(drawing.getLayer(id), nullptr) << usage;
        }
    }
}

TEST_F(Keyboard, CaptionsAndColourBlocks)
{
    // Each pair is a layer id and the caption it must carry, compared character for character, so
    // the space in "Pause, Break" and its absence in "Page,Up" both matter.
    const std::pair<const char*, const char*> captions[] = {
        {"back", "back"},      {"k83", "Num,Lock"}, {"k72", "Pause, Break"},
        {"k78", "Page, Down"}, {"k75", "Page,Up"},  {"k49", "|,\\"},
        {"k52", "'"},          {"k53", "~,`"},      {"k44", "Space"},
        {"m9", "Meta"},        {"m40", "Alt"},      {"k88", "Enter"},
    };
    for (const auto& [id, label] : captions) {
        EXPECT_STREQ(drawing.getLayer(id)->label.c_str(), label) << id;
    }
    int index = 0;
    // The index counts layers from the base at 0, so it advances together with the walk down the
    // list.
    for (const KMPathLayer* layer = drawing.firstLayer(); layer != nullptr; layer = layer->next, ++index) {
        // Four blocks by position: the base alone at 0, then layers 1 to 17, layers 18 to 43, and
        // everything from 44 on; if kKeys is in layer order, layer 1 is its first entry, k83, and
        // layer 17 is k99.
        const uint32 expected = index == 0    ? 0x808080ff
                                : index <= 17 ? 0x575757ff
                                : index <= 43 ? 0xbfbfbfff
                                              : 0xffffffff;
        EXPECT_EQ(layer->colour, CColor::fromRGBA(expected)) << index;
        // No layer may carry a gradient; each is drawn in its plain colour only.
        EXPECT_TRUE(layer->gradientId.empty());
    }
}

}  // namespace
