/*
 * Supplies the conformance table for the four-input models' pictures, built once on the first call
 * and shared by reference. Each row gives a drawing's index, name and maker, its layer count, its
 * box, a sparse map of layer colours and an optional first-layer frame; every row here leaves the
 * frame empty. qxiob4r2Colours expands the second revision's colours from a short list plus runs,
 * which keeps the row for index 62 to one line.
 */
#pragma once
// What the pictures of the four-input models must hold for the views: layer counts, boxes as the
// renderer reports them and the colours given layer by layer, in the conformance table's rows.

#include "artwork/drawings/FourInputArtwork.h"
#include "tests/artwork/PedalExpectations.h"

namespace qxtest {

// The second revision's colours given layer by layer, runs of one colour written once.
inline std::map<int, uint32> qxiob4r2Colours()
{
    // These are the single entries. The runs below add to them and overwrite any entry they cover,
    // as happens to layer 11 with the same colour.
    std::map<int, uint32> colours = {
        {0, 0x1b1b1bff},   {1, 0x1b1b1bff},  {2, 0x818181ff},   {3, 0x818181ff},   {4, 0x1b1b1bff},
        {5, 0x1b1b1bff},   {6, 0x000000d1},  {11, 0x070707ff},  {14, 0x494949ff},  {18, 0x000000bc},
        {22, 0x000000bb},  {29, 0xb4b4b4ff}, {31, 0x9f9f9fff},  {32, 0x8f8f8fff},  {33, 0x848484ff},
        {43, 0x0000007a},  {60, 0x000000ff}, {61, 0x000000ff},  {62, 0x000000ff},  {65, 0x060606ff},
        {66, 0x060606ff},  {69, 0x00000071}, {104, 0x0000008f}, {117, 0x000000b1}, {126, 0x000000a3},
        {128, 0x00000099}, {135, 0x121212c4}};
    // Fills layers first to last, both included, with one colour and replaces what was there;
    // run(7, 10, ...) writes four layers.
    const auto run = [&](int first, int last, uint32 colour) {
        for (int i = first; i <= last; ++i) {
            colours[i] = colour;
        }
    };
    // Layer 11 is listed and layers 12–13 come from the next run, so layers 7 through 13 all end
    // up as 0x070707ff.
    run(7, 10, 0x070707ff);
    run(12, 13, 0x070707ff);
    run(44, 54, 0x010101ff);
    run(109, 111, 0xe6e6e6ff);
    run(143, 151, 0xecececff);
    run(152, 155, 0xcdcdcdff);
    // The last run ends at 155, the last of the 156 layers that the row for index 62 expects.
    // Layers named by neither the list nor a run, such as 15–17, get no entry.
    return colours;
}

// A function-local static built on the first call, so qxiob4r2Colours runs only once.
inline const std::vector<Expected>& fourInputDrawings()
{
    // The colour maps are std::map, so entries written out of order, such as 110, 122, 111, 123 in
    // the first row, are still keyed by layer. Index 62 has a row here but no entry in
    // fourInputArtwork().
    static const std::vector<Expected> table = {
        {60,
         "SVG_QXIOB4_FRONT",
         qxiob4FrontArtwork,
         252,
         {13.7, 43.8, 1265.7, 378.1},
         {{0, 0xdc1111ff},
          {110, 0x020202ff},
          {122, 0x010202ff},
          {111, 0x020202ff},
          {123, 0x010101ff},
          {230, 0x00000049},
          {232, 0x00000061},
          {233, 0x0000007c},
          {239, 0x000000b0},
          {243, 0x00000033},
          {251, 0x0000005d},
          {242, 0x000000ff},
          {244, 0x000000ff}},
         {}},
        {61,
         "SVG_QXIOB4_BACK",
         qxiob4BackArtwork,
         572,
         {217.0, 99.5, 996.7, 333.4},
         {{0, 0xca0d0dff},
          {1, 0x000000ff},
          {2, 0x00000052},
          {91, 0x9a9898ff},
          {100, 0x020101ff},
          {101, 0x020101ff},
          {196, 0x989696ff},
          {270, 0x010101ff},
          {271, 0x010000ff},
          {421, 0x979595ff}},
         {}},
        {62, "SVG_QXIOB4R2", qxiob4r2Artwork, 156, {51.2, 122.6, 1680.7, 435.4}, qxiob4r2Colours(), {}},
        {70,
         "SVG_QXIOB4_WIRING",
         qxiob4WiringArtwork,
         19,
         {2.20157, 2.015, 208.77657, 103.037},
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
          {16, 0xe00000ff},
          {17, 0xff0000ff},
          {18, 0xff0000ff}},
         {}},
        {63,
         "SVG_QXQ",
         qxqJackSideArtwork,
         677,
         {6.0, 30.8, 1823.2, 517.1},
         {{0, 0xce1c1cff},   {1, 0xddd3d3ff},   {2, 0xd1bdbdff},   {53, 0xa79493ff},  {122, 0xe0e0e1ff},
          {123, 0xe8e8e8ff}, {124, 0xedededff}, {125, 0xf2f2f2ff}, {202, 0x181c1eff}, {180, 0x191c1fff},
          {203, 0x191d1fff}, {204, 0x191d1fff}, {228, 0x151718ff}, {229, 0x151718ff}, {230, 0x161818ff},
          {231, 0x161819ff}, {246, 0xf0f0f0ff}, {250, 0xf0f0f0ff}, {253, 0xf0f0f0ff}, {257, 0xf0f0f0ff},
          {292, 0x171b1cff}, {293, 0x171b1cff}, {296, 0x171818ff}, {299, 0x171818ff}, {634, 0x00000016},
          {635, 0x00000035}, {636, 0x00000016}, {637, 0x0000004d}, {638, 0x00000028}, {639, 0x00000043},
          {640, 0x0000005d}, {642, 0x00000066}, {650, 0x462b2b7e}, {651, 0x692e2e8d}, {659, 0x9f4e4e71},
          {660, 0x0000005c}, {662, 0x00000022}, {663, 0x00000057}, {664, 0x00000043}, {665, 0x00000019},
          {666, 0x00000028}, {667, 0x0000004d}, {668, 0x0000002a}, {669, 0x0000002f}, {670, 0x00000050},
          {671, 0x00000034}, {672, 0x00000021}, {673, 0x0000001f}, {674, 0x0000003d}, {675, 0x00000028},
          {676, 0x00000032}},
         {}},
        {64,
         "SVG_QXQ_FRONT",
         qxqUsbSideArtwork,
         120,
         {26.5, 39.0, 1449.0, 486.2},
         {{0, 0xde9392ff},   {1, 0xf03330ff},   {3, 0xdf9190ff},   {4, 0xc99695ff},   {6, 0xce9190ff},
          {48, 0xc59f9fff},  {49, 0xb39191ff},  {55, 0xb99090ff},  {57, 0xc37f7fff},  {61, 0x794343ff},
          {65, 0x5c1010ff},  {69, 0x938d70ff},  {71, 0x66624bff},  {72, 0x847e62ff},  {74, 0x8c8769ff},
          {80, 0x79755aff},  {90, 0xb24241ff},  {91, 0x7a4544ff},  {92, 0x581010ff},  {93, 0xc98887ff},
          {94, 0xb29797ff},  {95, 0x4f1010ff},  {96, 0x481111ff},  {97, 0x3d1110ff},  {98, 0x2d1010ff},
          {99, 0x00000020},  {100, 0x00000014}, {101, 0x8a1817ff}, {102, 0x0000002c}, {103, 0x0000002c},
          {104, 0x00000036}, {105, 0x0000003e}, {106, 0x00000044}, {107, 0x00000049}, {108, 0x0000004f},
          {109, 0x00000057}, {110, 0x0000005e}, {111, 0x792120ff}, {112, 0x8b2222ff}, {113, 0x6a1a19ff},
          {114, 0x8b6b6bff}, {115, 0x754645ff}, {116, 0x785a5a66}, {117, 0x00000038}, {118, 0x00000047},
          {119, 0x00000029}},
         {}},
        {71,
         "SVG_QXQ_WIRING",
         qxqWiringArtwork,
         12,
         {5.240, 193.850, 204.315, 291.293},
         {{0, 0x00ff0000},
          {1, 0xff0000ff},
          {2, 0xff0000ff},
          {3, 0xff0000ff},
          {4, 0xff0000ff},
          {5, 0xff0000ff},
          {6, 0xff0000ff},
          {7, 0xff0000ff},
          {8, 0xff0000ff},
          {9, 0xff0000ff},
          {10, 0xff0000ff},
          {11, 0xff0000ff}},
         {}},
    };
    return table;
}

}  // namespace qxtest
