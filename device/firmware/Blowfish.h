#pragma once
// Blowfish (16 rounds, standard key schedule) as the firmware files use it.
// The three operations work on two 32-bit halves; the buffer helpers apply the
// files' own convention: ECB from the first byte, each 8-byte block read as two
// little-endian words (left half first) and written back the same way.

#include <cstddef>
#include <cstdint>

#include <nettle/blowfish.h>

struct BLOWFISH_CTX
{
    blowfish_ctx nettle{};
};

// Keys of 1 to 56 bytes; the return value is false for a length outside that range.
bool Blowfish_Init(BLOWFISH_CTX* ctx, const unsigned char* key, int keyLength);
void Blowfish_Encrypt(const BLOWFISH_CTX* ctx, unsigned int* left, unsigned int* right);
void Blowfish_Decrypt(const BLOWFISH_CTX* ctx, unsigned int* left, unsigned int* right);

// In place over `length` bytes rounded up to whole blocks: the caller provides the
// room up to the next multiple of 8.
void blowfishDecipherBuffer(const BLOWFISH_CTX* ctx, std::uint8_t* buffer, std::size_t length);
void blowfishEncipherBuffer(const BLOWFISH_CTX* ctx, std::uint8_t* buffer, std::size_t length);
