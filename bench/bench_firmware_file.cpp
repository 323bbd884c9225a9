// Deciphering and parsing a firmware file of the largest models' size (256 KiB).
#include "device/firmware/Blowfish.h"
#include "device/firmware/KM_HID_Firmware_Support.h"
#include "device/settings/KM_Firmware_Key.h"
#include "tests/support/FirmwareFiles.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Fills 256 KiB with a byte pattern. The i >> 9 term shifts the pattern every 512 bytes; for
// example, i = 1 gives 31, and i = 512 gives (15872 + 1) mod 256 = 1.
std::string firmwareText()
{
    std::vector<std::uint8_t> image(256 * 1024);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 31 + (i >> 9));
    // The all-true mask marks every one of the 262144 bytes as present, so the hex text covers the
    // whole image.
    return qxtest::hexImage(image, std::vector<bool>(image.size(), true));
}

void BM_DecipherFile(benchmark::State& state)
{
    // Enciphering happens once, outside the timing. The same current key deciphers it below.
    const std::vector<std::uint8_t> file = qxtest::encipher(firmwareText(), KM_Firmware_Key::current());
    const std::string key = KM_Firmware_Key::current();
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        // Restores the enciphered bytes each pass, since the decipher call below writes into this
        // buffer.
        buffer = file;
        BLOWFISH_CTX ctx;
        // The key setup is inside the loop, so its cost is part of each timed decipher.
        Blowfish_Init(&ctx, reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()));
        blowfishDecipherBuffer(&ctx, buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    // Throughput is counted over the enciphered file's size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecipherFile)->Unit(benchmark::kMillisecond);

void BM_ParseText(benchmark::State& state)
{
    const std::string text = firmwareText();
    KM_HID_Firmware_Support support;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            support.parseHexText(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // Throughput here is the length of the hex text, not the size of the image it describes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond);

// The whole read: open, decipher, fresh 16 MiB image and mask, parse.
void BM_ReadFirmwareFile(benchmark::State& state)
{
    // mkstemp rewrites the XXXXXX in place, which is why the name is a writable array. The
    // descriptor is closed at once because only the name is used.
    char path[] = "/tmp/qx_bench_fw_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(fd);
    qxtest::writeFile(path, qxtest::encipher(firmwareText(), KM_Firmware_Key::current()));
    KM_HID_Firmware_Support support;
    for (auto _ : state) {
        // A successful read returns the image size. A mismatch marks the run as failed, but the
        // loop still runs to its end.
        if (support.read_intel_hex_enc(path) != 256 * 1024)
            state.SkipWithError("file did not read back");
    }
    std::remove(path);
}
BENCHMARK(BM_ReadFirmwareFile)->Unit(benchmark::kMillisecond);

}  // namespace
