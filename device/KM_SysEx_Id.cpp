/*
 * Reads a SysEx id from the environment variable as six hex digits, with spaces allowed anywhere.
 * Any other character, a wrong digit count or a byte above 0x7F makes the whole text invalid. In
 * that case, or when the variable is unset, the default id is used.
 */
#include "device/KM_SysEx_Id.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

std::optional<int> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

std::optional<KM_SysEx_Id::Id> parse(std::string_view text)
{
    KM_SysEx_Id::Id id{};
    size_t digits = 0;
    for (const char c : text) {
        if (c == ' ')
            continue;
        const std::optional<int> value = hexDigit(c);
        if (!value || digits == 6)
            return std::nullopt;
        unsigned char& byte = id[digits / 2];
        // Each digit shifts into the current byte, two digits per byte, high nibble first: "7E 01
        // 2A" gives 0x7E, 0x01 and 0x2A.
        byte = static_cast<unsigned char>(byte << 4 | *value);
        ++digits;
    }
    if (digits != 6)
        return std::nullopt;
    for (const unsigned char byte : id) {
        // Inside a SysEx message every data byte keeps its top bit clear.
        if (byte > 0x7F)
            return std::nullopt;
    }
    return id;
}

} // namespace

KM_SysEx_Id::Id KM_SysEx_Id::current()
{
    const char* fromEnvironment = std::getenv(environmentVariable);
    if (fromEnvironment == nullptr)
        return defaultId;
    return parse(fromEnvironment).value_or(defaultId);
}
