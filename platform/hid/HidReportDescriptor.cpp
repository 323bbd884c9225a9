/*
 * Walks a HID report descriptor item by item. It tracks the global usage page, with push and pop,
 * and the first usage since the last main item, and records a page and usage pair each time a
 * collection opens at depth zero. Nested collections only change the depth, and every main item
 * clears the pending usage.
 */
#include "platform/hid/HidReportDescriptor.h"

namespace {

enum ItemType : uint8_t { Main = 0, Global = 1, Local = 2 };
constexpr uint8_t kCollection = 0xA;
constexpr uint8_t kEndCollection = 0xC;
constexpr uint8_t kUsagePage = 0x0;
constexpr uint8_t kPush = 0xA;
constexpr uint8_t kPop = 0xB;
constexpr uint8_t kUsage = 0x0;
constexpr uint8_t kLongItemPrefix = 0xFE;
constexpr std::size_t kMaxPushDepth = 16;

uint32_t littleEndian(const uint8_t* data, std::size_t size)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(data[i]) << (8 * i);
    return value;
}

}  // namespace

std::vector<HidTopLevelUsage> readTopLevelUsages(const uint8_t* descriptor, std::size_t length)
{
    std::vector<HidTopLevelUsage> found;
    uint16_t usagePage = 0;
    std::vector<uint16_t> pushedPages;
    bool haveUsage = false;
    uint32_t firstUsage = 0;
    std::size_t firstUsageSize = 0;
    int depth = 0;

    std::size_t pos = 0;
    while (pos < length) {
        const uint8_t prefix = descriptor[pos];
        if (prefix == kLongItemPrefix) {
            // A long item's second byte is its data size, and the whole item is that many bytes
            // plus three header bytes.
            if (pos + 1 >= length)
                break;
            pos += 3 + descriptor[pos + 1];
            continue;
        }
        // The two low bits give the data size, with 3 meaning four bytes: prefix 0x26 carries two
        // data bytes and 0x27 carries four.
        const std::size_t size = (prefix & 3) == 3 ? 4 : prefix & 3;
        // A short item that runs past the end stops the walk, and what was found so far is kept.
        if (pos + 1 + size > length)
            break;
        const uint32_t value = littleEndian(descriptor + pos + 1, size);
        const uint8_t type = (prefix >> 2) & 3;
        const uint8_t tag = prefix >> 4;
        pos += 1 + size;

        // Pushes beyond 16 are dropped and a pop on an empty stack is ignored, so a malformed
        // descriptor cannot grow the stack or underflow it.
        if (type == Global) {
            if (tag == kUsagePage)
                usagePage = static_cast<uint16_t>(value);
            else if (tag == kPush && pushedPages.size() < kMaxPushDepth)
                pushedPages.push_back(usagePage);
            else if (tag == kPop && !pushedPages.empty()) {
                usagePage = pushedPages.back();
                pushedPages.pop_back();
            }
        } else if (type == Local) {
            // Only the first usage before a main item names the collection; later usages are
            // ignored.
            if (tag == kUsage && !haveUsage) {
                haveUsage = true;
                firstUsage = value;
                firstUsageSize = size;
            }
        } else if (type == Main) {
            if (tag == kCollection) {
                if (depth == 0) {
                    // A four-byte usage carries its own page in the high half.
                    const bool extended = firstUsageSize == 4;
                    found.push_back({extended ? static_cast<uint16_t>(firstUsage >> 16) : usagePage,
                                     static_cast<uint16_t>(firstUsage & 0xFFFF)});
                }
                ++depth;
            } else if (tag == kEndCollection && depth > 0) {
                --depth;
            }
            haveUsage = false;
            firstUsageSize = 0;
            firstUsage = 0;
        }
    }
    return found;
}
