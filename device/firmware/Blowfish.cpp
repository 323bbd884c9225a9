/*
 * Fits nettle's Blowfish to the two-half interface and to the firmware files' block convention.
 * nettle takes a block as 8 bytes with each half stored big-endian. Blowfish_Encrypt and
 * Blowfish_Decrypt therefore write the halves out big-endian, run nettle and read them back the
 * same way. The buffer helpers read each half of a block little-endian, pass the pair through one
 * of those two operations and store the result little-endian again.
 */
#include "device/firmware/Blowfish.h"

namespace {

// nettle reads and writes each half big-endian.
void storeBigEndian(std::uint32_t word, std::uint8_t* out)
{
    out[0] = static_cast<std::uint8_t>(word >> 24);
    out[1] = static_cast<std::uint8_t>(word >> 16);
    out[2] = static_cast<std::uint8_t>(word >> 8);
    out[3] = static_cast<std::uint8_t>(word);
}

std::uint32_t loadBigEndian(const std::uint8_t* in)
{
    return std::uint32_t{in[0]} << 24 | std::uint32_t{in[1]} << 16 | std::uint32_t{in[2]} << 8 | in[3];
}

std::uint32_t loadLittleEndian(const std::uint8_t* in)
{
    return std::uint32_t{in[3]} << 24 | std::uint32_t{in[2]} << 16 | std::uint32_t{in[1]} << 8 | in[0];
}

void storeLittleEndian(std::uint32_t word, std::uint8_t* out)
{
    out[0] = static_cast<std::uint8_t>(word);
    out[1] = static_cast<std::uint8_t>(word >> 8);
    out[2] = static_cast<std::uint8_t>(word >> 16);
    out[3] = static_cast<std::uint8_t>(word >> 24);
}

using HalfOperation = void (*)(const BLOWFISH_CTX*, unsigned int*, unsigned int*);

void runOverBlocks(const BLOWFISH_CTX* ctx, std::uint8_t* buffer, std::size_t length, HalfOperation op)
{
    // The loop runs while a block starts below length, so a length of 9 treats 16 bytes and the
    // last block reads past length into the caller's room.
    for (std::size_t offset = 0; offset < length; offset += 8) {
        // The bytes 01 02 03 04 give the half 0x04030201.
        unsigned int left = loadLittleEndian(buffer + offset);
        unsigned int right = loadLittleEndian(buffer + offset + 4);
        op(ctx, &left, &right);
        storeLittleEndian(left, buffer + offset);
        storeLittleEndian(right, buffer + offset + 4);
    }
}

}  // namespace

bool Blowfish_Init(BLOWFISH_CTX* ctx, const unsigned char* key, int keyLength)
{
    // BLOWFISH_MAX_KEY_SIZE is nettle's bound of 56 bytes; a refused length leaves the context
    // untouched.
    if (keyLength < 1 || keyLength > BLOWFISH_MAX_KEY_SIZE)
        return false;
    // A weak key only draws nettle's warning; the files decide which key is right.
    blowfish_set_key(&ctx->nettle, static_cast<std::size_t>(keyLength), key);
    return true;
}

void Blowfish_Encrypt(const BLOWFISH_CTX* ctx, unsigned int* left, unsigned int* right)
{
    std::uint8_t block[8];
    // The left half fills the first four bytes, so nettle sees the block in the standard order of
    // the cipher.
    storeBigEndian(*left, block);
    storeBigEndian(*right, block + 4);
    // Source and destination are the same block, which nettle's ECB calls allow.
    blowfish_encrypt(&ctx->nettle, sizeof block, block, block);
    *left = loadBigEndian(block);
    *right = loadBigEndian(block + 4);
}

void Blowfish_Decrypt(const BLOWFISH_CTX* ctx, unsigned int* left, unsigned int* right)
{
    std::uint8_t block[8];
    storeBigEndian(*left, block);
    storeBigEndian(*right, block + 4);
    blowfish_decrypt(&ctx->nettle, sizeof block, block, block);
    *left = loadBigEndian(block);
    *right = loadBigEndian(block + 4);
}

void blowfishDecipherBuffer(const BLOWFISH_CTX* ctx, std::uint8_t* buffer, std::size_t length)
{
    runOverBlocks(ctx, buffer, length, Blowfish_Decrypt);
}

void blowfishEncipherBuffer(const BLOWFISH_CTX* ctx, std::uint8_t* buffer, std::size_t length)
{
    runOverBlocks(ctx, buffer, length, Blowfish_Encrypt);
}
