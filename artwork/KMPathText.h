#pragma once
// The short texts of layers and gradients (ids, labels, gradient names): at most 31 bytes, cut
// at a character boundary when longer; a null text is the empty text.

#include <cstddef>
#include <cstring>

class KMPathText
{
public:
    static constexpr std::size_t kCapacity = 32;

    KMPathText(const char* text = nullptr)  // NOLINT: converts like the texts it holds
    {
        if (text == nullptr)
            return;
        std::size_t length = strnlen(text, kCapacity);
        if (length == kCapacity) {
            length = kCapacity - 1;
            // Never keep the first bytes of a UTF-8 sequence without its last.
            while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
                --length;
        }
        std::memcpy(text_, text, length);
    }

    const char* c_str() const { return text_; }
    bool empty() const { return text_[0] == '\0'; }
    // Byte for byte; a null text equals nothing.
    bool operator==(const char* other) const { return other != nullptr && std::strcmp(text_, other) == 0; }

private:
    char text_[kCapacity] = {};
};
