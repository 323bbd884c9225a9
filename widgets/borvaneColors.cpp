/*
 * Fills the palette by unpacking one 32-bit value per entry through KMDrawTools::getRGBA.
 */
#include "widgets/borvaneColors.h"

borvaneColors::borvaneColors()
{
    static constexpr std::array<unsigned int, kCount> packed = {
        0xFFFFFFFF, 0xE89809FF, 0xFFC35AFF, 0xBDFF41FF, 0xD3FFB8FF, 0x56514AFF, 0x00000000,
        0x4932007B, 0x99999997, 0xFFFFFF97, 0x130800FF, 0x130800FF, 0x1C6691FF, 0x7DC0E6FF,
    };
    // Entry i of packed becomes colors[i], so the table must hold exactly kCount values in palette
    // order.
    for (std::size_t i = 0; i < kCount; ++i)
        colors[i] = KMDrawTools::getRGBA(packed[i]);
}
