// Arbitrary typed text: the number reader gives a finite value or nothing, and a note name read
// under any naming is a note 0 to 127 whose own name reads back as the same note.
#include "widgets/KMNumericText.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto number = KMNumericText::parseDecimal(text); number && !std::isfinite(*number))
        __builtin_trap();
    KMNumericText::isWholeInteger(text);
    for (int naming = 2; naming <= 5; ++naming) {
        const KMNumericText::NoteNameResult name = KMNumericText::parseNoteName(text, naming);
        if (!name) {
            if (name.offset > size)
                __builtin_trap();
            continue;
        }
        if (name.note < 0 || name.note > 127)
            __builtin_trap();
        const KMNumericText::NoteNameResult again =
            KMNumericText::parseNoteName(KMNumericText::noteName(name.note, naming), naming);
        if (!again || again.note != name.note)
            __builtin_trap();
    }
    return 0;
}
