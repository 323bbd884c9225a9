#pragma once
// Where the input page keeps its edits in the editor's arrays, for the files that fill them from
// device reports and the control dispatcher.

#include <cstddef>

namespace input_page {

// One message set's edits in midiEdits.
struct SetEdits
{
    std::size_t channel, number, min, max;
};
inline constexpr SetEdits kSetEdits[3] = {{0, 1, 2, 3}, {6, 7, 4, 5}, {8, 9, 10, 11}};

// The edits in inputEdits.
enum InputEdit : std::size_t {
    kSmooth = 0,
    kRate = 1,
    kDead = 2,
    kSensitivity = 3,
    kTime = 4,
    kWeight = 5,
    kHiHatMin = 6,
};

}  // namespace input_page
