// Arbitrary text saved in the SysEx editor: the reader either names a fault or keeps at most 11
// bytes whose hex text reads back as the same bytes; the live formatter keeps at most 11 pairs
// and its caret inside the text.
#include "panels/sysex/QX_SysEx_Ext.h"
#include "panels/sysex/QX_SysEx_TextEdit.h"

#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    QX_SysEx_Ext message;
    const QX_SysEx_Ext::Reading reading = message.readFieldText(text);
    if (reading) {
        if (message.sysExLength > QX_SysEx_Ext::kMaxBytes)
            __builtin_trap();
        std::uint8_t again[QX_SysEx_Ext::kDataSize] = {};
        const std::size_t n = QX_SysEx_Ext::convert_hex(again, QX_SysEx_Ext::kMaxBytes, message.hexText);
        if (n != message.sysExLength || std::memcmp(again, message.sysExData, n) != 0)
            __builtin_trap();
    } else if (reading.position > static_cast<int>(size)) {
        __builtin_trap();
    }
    int caret = static_cast<int>(size / 2);
    bool cut = false;
    const std::string pairs = QX_SysEx_TextEdit::formatPairs(text, caret, cut);
    if (pairs.size() > 3 * QX_SysEx_Ext::kMaxBytes - 1 || caret < 0 || caret > static_cast<int>(pairs.size()))
        __builtin_trap();
    return 0;
}
