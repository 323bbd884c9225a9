/*
 * Reads the SysEx manufacturer identifier from the environment. parse drops blanks, requires
 * exactly six remaining characters, and reads them as three two-digit hex bytes of at most 0x7F.
 * Any failure gives the default. For example, "7f 00 01" yields 0x7F, 0x00, 0x01.
 */
#include "device/settings/KM_SysEx_Id.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

std::optional<KM_SysEx_Id::Id> parse(std::string_view text)
{
    char digits[6];
    size_t count = 0;
    for (const char c : text) {
        if (c == ' ')
            continue;
        // A seventh non-blank character fails at once, so an overlong value never overruns digits.
        if (count == sizeof digits)
            return std::nullopt;
        digits[count++] = c;
    }
    if (count != sizeof digits)
        return std::nullopt;
    KM_SysEx_Id::Id id{};
    for (size_t i = 0; i < id.size(); ++i) {
        const char* first = digits + 2 * i;
        unsigned value = 0;
        // Each pair must be consumed whole; from_chars stops at a non-hex character, which leaves
        // end short of first + 2.
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // Inside a SysEx message every data byte keeps its top bit clear.
        if (error != std::errc{} || end != first + 2 || value > 0x7F)
            return std::nullopt;
        id[i] = static_cast<unsigned char>(value);
    }
    return id;
}

}  // namespace

KM_SysEx_Id::Id KM_SysEx_Id::current()
{
    const char* fromEnvironment = std::getenv(environmentVariable);
    if (fromEnvironment == nullptr)
        return defaultId;
    return parse(fromEnvironment).value_or(defaultId);
}
