/*
 * Builds, once per process, the table that the device-picture tests check against. For each
 * drawing it holds a conformance row, the colour runs the drawing must stay within and the
 * landmarks the device views place their controls on. noHubColours makes the no-hub notice's
 * colours from a short explicit list, a black run and two copies of the three-input front's own
 * colours, so that row follows any change to the front. deviceExpectations keeps the rows in a
 * function-local static built on the first call. deviceDrawings copies only the conformance rows
 * out of it.
 */
#pragma once
// What the device pictures must hold for the views: the conformance rows (layer counts, boxes,
// the colours given layer by layer, the overlays' frames), the colour runs given by their ends
// and the jacks and ports that the device views line their controls up with.

#include "artwork/drawings/DeviceArtwork.h"
#include "tests/artwork/PedalExpectations.h"

#include <algorithm>
#include <vector>

namespace qxtest {

// The no-hub notice's colours: its own, and at both copies of the three-input front that
// front's colours in their order.
inline std::map<int, uint32> noHubColours()
{
    // The explicit entries cover layers 0, 1, 48, 49, 128–138 and 217–221, and the loops below
    // fill the gaps between them.
    std::map<int, uint32> colours = {
        {0, 0xd7c8a1ff},   {1, 0xf4da5a9b},   {48, 0x23cc23ff},  {49, 0x000000ff},  {128, 0x000000ff},
        {129, 0x000000ff}, {130, 0x000000f9}, {131, 0x000000ff}, {132, 0x000000f9}, {133, 0x000000ff},
        {134, 0x000000ff}, {135, 0x000000f9}, {136, 0x000000ff}, {137, 0x8f0000ff}, {138, 0x000000ff},
        {217, 0x000000ff}, {218, 0xd6cdb5ff}, {219, 0x000000ff}, {220, 0x000000ff}, {221, 0x000000f9}};
    // Layers 2 to 47 all share one colour, so a loop writes them instead of a list.
    for (int glyph = 2; glyph <= 47; ++glyph) {
        colours[glyph] = 0x000000ff;
    }
    // The front is built here, so the copies follow its current colours. With the 78 layers its
    // own row expects, i runs from 0 to 77 and fills layers 50–127 and 139–216, which meets the
    // explicit entries at 128 and 217 exactly. A front with more layers would overwrite those
    // entries, because operator[] replaces what is there.
    const KMArtwork front = threeInputFrontArtwork();
    for (int i = 0; i < static_cast<int>(front.size()); ++i) {
        colours[50 + i] = front.layers()[static_cast<size_t>(i)].colour;
        colours[139 + i] = front.layers()[static_cast<size_t>(i)].colour;
    }
    return colours;
}

// Colours of layers first..last, each channel between the two ends' (either end may be darker).
struct ColourRange
{
    // first and last are layer indices, and both are included in the run.
    int first;
    int last;
    uint32 from;
    uint32 to;
};

// A feature on one layer that a device view lines a control up with: the layer's index, the
// expected centre of its box and the box's expected size.
struct Landmark
{
    // Only names the feature, for example "left jack bezel".
    const char* what;
    int layer;
    CPoint centre;
    double width;  // 0: not checked
    double height;
};

// A conformance row with the colour runs and the landmarks of the drawing.
struct DeviceExpected
{
    Expected row;
    // Empty for the wiring drawings and the no-hub notice, which give no colour runs.
    std::vector<ColourRange> runs;
    // In every row, each landmark's layer is below that row's layer count; for example, layer 422
    // is below the three-input back's 490.
    std::vector<Landmark> landmarks;
};

// Built once, on the first call, and shared by reference. Building it runs noHubColours, which
// constructs the three-input front.
inline const std::vector<DeviceExpected>& deviceExpectations()
{
    // The rows are ordered 59, 67, 65, 66, 69, 72, 73, not by index. The two wiring rows give a
    // frame equal to their box, and the others give none. Index 73, the no-hub notice, has a row
    // here but no entry in deviceArtwork().
    static const std::vector<DeviceExpected> table = {
        {{59,
          "SVG_QXIO",
          threeInputFrontArtwork,
          78,
          {97.2, 96.7, 1492.9, 546.2},
          {{0, 0xbe1b1aff},  {1, 0xe12e2dff},  {2, 0xfe4142ff},  {3, 0xff5252ff},  {16, 0x1a1e20ff},
           {17, 0x1a1e20ff}, {18, 0x1a1e20ff}, {19, 0x1b1f20ff}, {20, 0x191d1fff}, {21, 0x191d1fff},
           {22, 0x191d1fff}, {23, 0x191d1fff}, {24, 0x505251ff}, {25, 0x525554ff}, {26, 0xb21e1dff},
           {27, 0xf9f9f9ff}, {28, 0xf9f9f9ff}, {29, 0xf9f9f9ff}, {30, 0x881c1cff}, {51, 0x721a19ff},
           {52, 0x801514ff}, {62, 0x402929ff}, {71, 0x911a1aff}, {72, 0x5f1716ff}, {73, 0x451514ff},
           {74, 0x00000029}, {75, 0x00000034}, {76, 0x00000053}, {77, 0x00000063}},
          std::nullopt},
         {{0, 15, 0x681717ff, 0xff5252ff},
          {31, 50, 0x2f2f2dff, 0xa8a7a5ff},
          {53, 61, 0x343535ff, 0xcdcdcdff},
          {63, 70, 0x343535ff, 0xcdcdcdff}},
         {{"left jack bezel", 16, {419.8, 324.2}, 222, 218},
          {"middle jack bezel", 19, {794.4, 324.2}, 220, 219},
          {"right jack bezel", 20, {1168.8, 324.1}, 221, 218},
          {"left jack ring", 27, {419.8, 324.2}, 194, 188},
          {"middle jack ring", 28, {794.4, 324.2}, 196, 191},
          {"right jack ring", 29, {1168.8, 324.1}, 195, 191}}},
        {{67,
          "SVG_QXIO_BACK",
          threeInputBackArtwork,
          490,
          {137.6, 107.4, 814.2, 349.4},
          {{20, 0x0c0c0c44},  {21, 0x0e0e0eff},  {22, 0x1c1300ff},  {23, 0x1a1200ff},  {24, 0x4f420aff},
           {25, 0x0a0a0a3d},  {26, 0x0d0d0dff},  {27, 0x09090939},  {28, 0x0b0b0bff},  {29, 0xaf9316ff},
           {30, 0xd6b422ff},  {31, 0xddbb2fff},  {32, 0xe7cf6cff},  {33, 0xddbc32ff},  {34, 0x00000068},
           {35, 0x000000ff},  {336, 0x69560cff}, {337, 0xf9d02aff}, {338, 0xcca815ff}, {339, 0xf9d02aff},
           {340, 0x69560cff}, {341, 0xf9d02aff}, {342, 0xcca815ff}, {343, 0xf9d02aff}, {344, 0x000000ff},
           {422, 0x000000ff}},
          std::nullopt},
         {{35, 119, 0x000000ff, 0xe3e1deff},
          {120, 223, 0x2f2607ff, 0xf3ce37ff},
          {224, 335, 0x2f2607ff, 0xf3ce37ff},
          {345, 421, 0x000000ff, 0xa6a6a6ff},
          {423, 489, 0x000000ff, 0xa3a3a2ff}},
         {{"left MIDI socket", 344, {311.4, 220.9}, 120.9, 120.9},
          {"USB socket", 35, {478.8, 256.7}, 70.4, 26.7},
          {"right MIDI socket", 422, {644.7, 220.8}, 120.9, 120.9}}},
        {{65,
          "SVG_QX_FRONT",
          oneInputFrontArtwork,
          171,
          {54.4, 42.9, 571.9, 432.0},
          {{0, 0xcab1b1ff},   {1, 0xac7979ff},   {2, 0xcab1b1ff},   {3, 0xe41918ff},   {86, 0x693e3ec4},
           {151, 0x00000027}, {152, 0x00000027}, {153, 0x0000003d}, {154, 0x0303034d}, {155, 0x461010ff},
           {156, 0x0000005b}, {157, 0x0303034d}, {158, 0x721a1aff}, {159, 0x592b2bff}, {160, 0x500e0dff},
           {161, 0x823b3aff}, {162, 0x0000003d}, {163, 0x0000003d}, {164, 0x00000072}, {165, 0x190e0e96},
           {166, 0x00000072}, {167, 0x0000003d}, {168, 0x0000003d}, {169, 0x0303034d}, {170, 0x00000027}},
          std::nullopt},
         {{4, 81, 0x4d0f0fff, 0xff4342ff}, {142, 150, 0x2c0f0fff, 0x962222ff}},
         {}},
        {{66,
          "SVG_QX_BACK",
          oneInputBackArtwork,
          102,
          {35.7, 26.9, 461.0, 395.1},
          {{1, 0xeb2221ff},
           {16, 0x857979ff},
           {20, 0x640f0fff},
           {24, 0xeb2221ff},
           {26, 0xa68287ff},
           {28, 0x917a85ff},
           {30, 0x7698a1ff},
           {32, 0x7b5d64ff},
           {34, 0x3c4348ff},
           {35, 0x7d5f67ff},
           {37, 0x1a1e20ff},
           {47, 0x5e5d5bff},
           {59, 0x1a1e20ff},
           {96, 0x421010ff},
           {97, 0x8e1211ff},
           {98, 0x0000002e},
           {99, 0x0000005a},
           {100, 0x00000057},
           {101, 0x350505ff}},
          std::nullopt},
         {{0, 14, 0x640f0fff, 0xff4040ff}, {37, 95, 0x131618ff, 0xffffffff}},
         {{"jack bore", 59, {247.05, 205.15}, 95.5, 77.7}}},
        {{69,
          "SVG_QXIO_WIRING",
          threeInputWiringArtwork,
          17,
          {2.2, 194.0, 208.8, 295.0},
          {{0, 0x00808000},
           {1, 0xff0000ff},
           {2, 0x00008013},
           {3, 0xff0000ff},
           {4, 0xff0000ff},
           {5, 0xff0000ff},
           {6, 0xff0000ff},
           {7, 0xff0000ff},
           {8, 0xff0000ff},
           {9, 0xff0000ff},
           {10, 0xff0000ff},
           {11, 0xff0000ff},
           {12, 0xff0000ff},
           {13, 0xff0000ff},
           {14, 0x00808013},
           {15, 0xe00000ff},
           {16, 0xe00000ff}},
          CRect(2.2, 194.0, 208.8, 295.0)},
         {},
         {{"upper bar", 2, {96.3, 274.95}, 126.4, 10.3}, {"lower bar", 14, {96.3, 285.15}, 126.4, 10.3}}},
        {{72,
          "SVG_QX_WIRING",
          oneInputWiringArtwork,
          6,
          {2.965, 191.973, 206.752, 291.721},
          {{0, 0x00ff0000},
           {1, 0xff0000ff},
           {2, 0xff0000ff},
           {3, 0xff0000ff},
           {4, 0xff0000ff},
           {5, 0xff0000ff}},
          CRect(2.965, 191.973, 206.752, 291.721)},
         {},
         {}},
        {{73, "SVG_NOHUB", noHubArtwork, 222, {-322.4, 109.0, -18.4, 190.1}, noHubColours(), std::nullopt},
         {},
         {{"check mark", 48, {-67.85, 153.85}, 26.7, 26.7},
          {"hub front", 128, {-230.2, 175.85}, 27.4, 5.5},
          {"left laptop screen", 134, {-282.6, 156.55}, 52.0, 33.1},
          {"left laptop base", 135, {-282.95, 174.25}, 60.5, 2.9},
          {"cross", 137, {-223.6, 151.4}, 25.0, 22.2},
          {"hub top", 218, {-230.2, 171.75}, 26.2, 3.9},
          {"right laptop screen", 220, {-118.4, 156.55}, 52.0, 33.1},
          {"right laptop base", 221, {-118.7, 174.25}, 60.4, 2.9}}},
    };
    return table;
}

// The conformance rows alone.
inline std::vector<Expected> deviceDrawings()
{
    // Returned by value, so each call copies every row out of the static table.
    std::vector<Expected> rows;
    for (const DeviceExpected& e : deviceExpectations()) {
        rows.push_back(e.row);
    }
    return rows;
}

}  // namespace qxtest
