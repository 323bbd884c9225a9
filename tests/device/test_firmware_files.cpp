/*
 * Tests the firmware file path: the Blowfish cipher and its in-file byte order, the key chosen
 * from the environment, and KM_HID_Firmware_Support's reading of an enciphered Intel HEX file into
 * an image plus a mask of the given bytes. For each test, FirmwareFile puts the test key in the
 * environment and makes a fresh temporary folder. readText enciphers plain HEX text with
 * qxtest::encipher, writes it there and calls read_intel_hex_enc, so each case is written as plain
 * text. Bytes the file never gave read back as 0xFF through ihex_get_data, and memory_is_blank and
 * ihex_get_data are checked up to and past the image's edges.
 */
#include "device/firmware/Blowfish.h"
#include "device/firmware/KM_HID_Firmware_Support.h"
#include "device/settings/KM_Firmware_Key.h"
#include "tests/support/FirmwareFiles.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::hexEndRecord;
using qxtest::hexRecord;

// 13 characters, the same length as the built-in default.
constexpr const char* testKey = "Test-Key-0042";

// A key, a plaintext block as two 32-bit halves, and the expected cipher halves.
struct BlowfishVector
{
    std::vector<std::uint8_t> key;
    unsigned int plainLeft, plainRight, cipherLeft, cipherRight;
};

// Published vectors of the cipher's author.
TEST(Blowfish, PublishedVectorsAndTheFilesByteOrder)
{
    const BlowfishVector vectors[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0x00000000, 0x00000000, 0x4EF99745, 0x6198DD78},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF, 0xFFFFFFFF, 0x51866FD5, 0xB85ECB8A},
        {{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}, 0x11111111, 0x11111111, 0x61F9C380, 0x2281B096},
    };
    // Each key must encrypt to the expected halves and then decrypt back to the plaintext with the
    // same context.
    for (const auto& v : vectors) {
        BLOWFISH_CTX ctx;
        ASSERT_TRUE(Blowfish_Init(&ctx, v.key.data(), static_cast<int>(v.key.size())));
        unsigned int left = v.plainLeft, right = v.plainRight;
        Blowfish_Encrypt(&ctx, &left, &right);
        EXPECT_EQ(left, v.cipherLeft);
        EXPECT_EQ(right, v.cipherRight);
        Blowfish_Decrypt(&ctx, &left, &right);
        EXPECT_EQ(left, v.plainLeft);
        EXPECT_EQ(right, v.plainRight);
    }

    // In a file each half is a little-endian word, left half first.
    BLOWFISH_CTX zero;
    const std::uint8_t zeroKey[8] = {};
    Blowfish_Init(&zero, zeroKey, 8);
    std::uint8_t block[8] = {};
    blowfishEncipherBuffer(&zero, block, sizeof block);
    // The zero-key cipher of the zero block is 0x4EF99745, 0x6198DD78, so the first word is stored
    // as 45 97 F9 4E.
    const std::uint8_t expected[8] = {0x45, 0x97, 0xF9, 0x4E, 0x78, 0xDD, 0x98, 0x61};
    EXPECT_EQ(0, std::memcmp(block, expected, 8));
    blowfishDecipherBuffer(&zero, block, sizeof block);
    EXPECT_EQ(std::vector<std::uint8_t>(block, block + 8), std::vector<std::uint8_t>(8, 0));
}

TEST(FirmwareKey, DefaultIsThirteenPrintableCharactersAndTheEnvironmentOverridesIt)
{
    // The default must be 13 visible ASCII characters, with no blanks or control codes.
    const std::string builtIn = KM_Firmware_Key::defaultKey;
    EXPECT_EQ(builtIn.size(), 13u);
    for (char c : builtIn)
        EXPECT_TRUE(c > 0x20 && c < 0x7F);

    // An unset, empty or 57-character variable falls back to the default. Only the 13-character
    // test key replaces it.
    unsetenv(KM_Firmware_Key::environmentVariable);
    EXPECT_EQ(KM_Firmware_Key::current(), builtIn);
    setenv(KM_Firmware_Key::environmentVariable, "", 1);
    EXPECT_EQ(KM_Firmware_Key::current(), builtIn);
    setenv(KM_Firmware_Key::environmentVariable, std::string(57, 'k').c_str(), 1);
    EXPECT_EQ(KM_Firmware_Key::current(), builtIn);
    setenv(KM_Firmware_Key::environmentVariable, testKey, 1);
    EXPECT_EQ(KM_Firmware_Key::current(), testKey);
    unsetenv(KM_Firmware_Key::environmentVariable);
}

class FirmwareFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX suffix in place, so pattern then holds the folder's path.
        setenv(KM_Firmware_Key::environmentVariable, testKey, 1);
        char pattern[] = "/tmp/qx_fwfile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // Removes the variable and the whole folder, so no key or file reaches another test.
        unsetenv(KM_Firmware_Key::environmentVariable);
        fs::remove_all(folder);
    }

    // Writes the text enciphered with the test key and reads it back.
    int readText(const std::string& text, const std::string& key = testKey)
    {
        const std::string path = folder + "/fw.hex";
        EXPECT_TRUE(qxtest::writeFile(path, qxtest::encipher(text, key)));
        // Returns the parser's result: the count of data bytes read, or a read code such as
        // readBadFile.
        return support.read_intel_hex_enc(path.c_str());
    }

    std::vector<std::uint8_t> bytesAt(int address, int length) const
    {
        // Copies length bytes out of the parsed image; addresses that were never given come back
        // as 0xFF.
        std::vector<std::uint8_t> out(static_cast<std::size_t>(length));
        support.ihex_get_data(address, length, out.data());
        return out;
    }

    std::string folder;
    KM_HID_Firmware_Support support;
};

TEST_F(FirmwareFile, EncipheredFixtureParsesEveryRecordType)
{
    const std::string text = hexRecord(0, 0x0000, {0x0C, 0x94, 0x5C, 0x00})    //
                             + hexRecord(0, 0x0010, {0xAA, 0xBB}, "\r\n")      // CR before LF
                             + hexRecord(2, 0x0000, {0x10, 0x00})              // segment 0x1000 -> 0x10000
                             + hexRecord(0, 0x0004, {0x01, 0x02, 0x03})        //
                             + hexRecord(4, 0x0000, {0x00, 0x03})              // linear 0x30000
                             + hexRecord(0, 0xFFFE, {0x11, 0x22})              //
                             + hexRecord(3, 0x0000, {0x00, 0x00, 0x01, 0x00})  // start address: skipped
                             + hexEndRecord()                                  //
                             + hexRecord(0, 0x0100, {0x99});                   // after the end: not read
    // Four, two, three and two data bytes are counted. The start-address record and the record
    // after the end record add none.
    EXPECT_EQ(readText(text), 4 + 2 + 3 + 2);
    EXPECT_TRUE(support.endRecordSeen);
    EXPECT_EQ(bytesAt(0, 4), (std::vector<std::uint8_t>{0x0C, 0x94, 0x5C, 0x00}));
    // 0x12 was never given, so it reads 0xFF.
    EXPECT_EQ(bytesAt(0x10, 3), (std::vector<std::uint8_t>{0xAA, 0xBB, 0xFF}));
    // Segment 0x1000 shifted left by four bits gives base 0x10000, so offset 4 lands at 0x10004.
    EXPECT_EQ(bytesAt(0x10004, 3), (std::vector<std::uint8_t>{0x01, 0x02, 0x03}));
    // Linear 0x0003 shifted left by 16 bits gives 0x30000, so offset 0xFFFE puts 0x11 and 0x22 at
    // 0x3FFFE and 0x3FFFF.
    EXPECT_EQ(bytesAt(0x3FFFE, 2), (std::vector<std::uint8_t>{0x11, 0x22}));
    // The record after the end record left 0x100 unwritten.
    EXPECT_EQ(bytesAt(0x100, 1), (std::vector<std::uint8_t>{0xFF}));
    // The mask marks written bytes: 1 at 0x3FFFF and 0 at 0x3FFFD, just below the record.
    EXPECT_EQ(support.mask[0x3FFFF], 1);
    EXPECT_EQ(support.mask[0x3FFFD], 0);
}

TEST_F(FirmwareFile, WrongKeyOrMissingFileFailsWithoutAnImage)
{
    const std::string text = hexRecord(0, 0, {1, 2, 3}) + hexEndRecord();
    // Stdout is captured so the parser's messages stay out of the test output.
    testing::internal::CaptureStdout();
    const int result = readText(text, "Another-Key13");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, KM_HID_Firmware_Support::readBadFile);
    EXPECT_EQ(support.read_intel_hex_enc((folder + "/absent.hex").c_str()),
              KM_HID_Firmware_Support::readCannotOpen);
    // Neither failure left data at the start of the image.
    EXPECT_TRUE(support.memory_is_blank(0, 16));
}

TEST_F(FirmwareFile, BadLineNamesItsLineNumber)
{
    std::string bad = hexRecord(0, 0x20, {0x10, 0x20});
    // Changes the line's last hex digit before its line feed, so the third line fails its
    // checksum.
    bad[bad.size() - 2] = bad[bad.size() - 2] == '0' ? '1' : static_cast<char>(bad[bad.size() - 2] - 1);
    const std::string text = hexRecord(0, 0, {1}) + hexRecord(0, 0x10, {2}) + bad + hexEndRecord();
    testing::internal::CaptureStdout();
    const int result = readText(text);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, KM_HID_Firmware_Support::readBadFile);
    // The parser prints the bad line as read, then the warning with its line number counted from
    // 1.
    EXPECT_EQ(out, bad + "Warning, HEX parse error line 3\n");
}

struct BadFileCase
{
    const char* name;
    std::string text;
};

// Each of these used to be taken as a good file or to write outside the image.
TEST_F(FirmwareFile, UnsoundFilesFailAsBadFiles)
{
    const std::string data = hexRecord(0, 0, {0x12, 0x34});
    std::string badAddressRecord = hexRecord(4, 0, {0x00, 0x01});
    // Flips the low bit of the last checksum character, so the address record no longer checks
    // out.
    badAddressRecord[badAddressRecord.size() - 2] ^= 1;
    const BadFileCase cases[] = {
        {"empty file", ""},
        {"no end record", data},
        {"end record only", hexEndRecord()},
        {"last line without line feed", data + ":00000001FF"},
        {"extended address 0xFFFF0000", hexRecord(4, 0, {0xFF, 0xFF}) + data + hexEndRecord()},
        {"extended address 0x80000000", hexRecord(4, 0, {0x80, 0x00}) + data + hexEndRecord()},
        {"record past 0xFFFFFF", hexRecord(4, 0, {0x00, 0xFF}) + hexRecord(0, 0xFFFF, {1}) + hexEndRecord()},
        {"bad checksum on an address record", badAddressRecord + data + hexEndRecord()},
        {"bad checksum on the end record", data + ":00000001FE\n"},
        {"1,023 characters and a line feed", data + ":" + std::string(1022, 'Z') + "\n" + hexEndRecord()},
        {"a line of 1,024 characters", data + std::string(1024, ':') + "\n" + hexEndRecord()},
        {"signs and blanks in hex fields", data + ":02 0000+0112340000\n" + hexEndRecord()},
    };
    // Every case must end in readBadFile; its stdout is captured and dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        const int result = readText(c.text);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, KM_HID_Firmware_Support::readBadFile);
    }
}

TEST_F(FirmwareFile, LinearRebaseOnlyForLargeModels)
{
    // 0x6000 at 256 KiB of code: no rebase, so the next data record is out of bounds.
    support.codeSize = 262144;
    support.blockSize = 1024;
    // parse_hex_line returns 1 for an accepted line and 0 for a refused one.
    ASSERT_EQ(support.parse_hex_line(hexRecord(4, 0, {0x60, 0x00}).c_str()), 1);
    EXPECT_EQ(support.extendedAddress, 0x60000000);
    EXPECT_EQ(support.parse_hex_line(hexRecord(0, 0, {1}).c_str()), 0);

    KM_HID_Firmware_Support large;
    // With 2 MiB of code, linear 0x6001 is rebased to 0x10000, so a byte at offset 2 lands at
    // image[0x10002].
    large.codeSize = 0x200000;
    large.blockSize = 1024;
    ASSERT_EQ(large.parse_hex_line(hexRecord(4, 0, {0x60, 0x01}).c_str()), 1);
    EXPECT_EQ(large.extendedAddress, 0x10000);
    EXPECT_EQ(large.parse_hex_line(hexRecord(0, 2, {7}).c_str()), 1);
    EXPECT_EQ(large.image[0x10002], 7);
}

TEST_F(FirmwareFile, BlockQueriesAnswerFromTheMask)
{
    const std::string text = hexRecord(0, 0x000, {0xFF, 0xFF, 0xFF, 0xFF})  // given, but all 0xFF
                             + hexRecord(0, 0x100, {0xFF, 0x5A})            //
                             + hexRecord(4, 0, {0x00, 0xFF}) + hexRecord(0, 0xFFF0, {0x42})  //
                             + hexEndRecord();
    // Seven data bytes: four, two and one.
    ASSERT_EQ(readText(text), 7);

    // The given all-0xFF bytes at 0 count as blank, as does 0x200 to 0x2FF, which no record
    // touched.
    EXPECT_TRUE(support.memory_is_blank(0, 0x100));
    EXPECT_TRUE(support.memory_is_blank(0x200, 0x100));
    // 0x5A at 0x101 makes the range from 0x100 not blank.
    EXPECT_FALSE(support.memory_is_blank(0x100, 0x80));
    EXPECT_FALSE(support.memory_is_blank(0xFFFF00, 0x1000));  // clipped at the end of the image
    // A zero length is blank even where data lies, and ranges starting past the image or below
    // zero are blank too.
    EXPECT_TRUE(support.memory_is_blank(0x101, 0));
    EXPECT_TRUE(support.memory_is_blank(0x1000000, 16));
    EXPECT_TRUE(support.memory_is_blank(-4, 16));

    EXPECT_EQ(bytesAt(0x100, 3), (std::vector<std::uint8_t>{0xFF, 0x5A, 0xFF}));
    // 0x42 sits at 0xFFFFF0, offset 0xFFF0 over the linear base 0xFF0000.
    EXPECT_EQ(bytesAt(0xFFFFF0, 2), (std::vector<std::uint8_t>{0x42, 0xFF}));
    EXPECT_EQ(bytesAt(0xFFFFF0, 16), std::vector<std::uint8_t>(16, 0xFF));  // reaches past 0xFFFFFF
    // A negative address reads as 0xFF.
    EXPECT_EQ(bytesAt(-1, 2), std::vector<std::uint8_t>(2, 0xFF));

    std::uint8_t untouched[4] = {1, 2, 3, 4};
    // Negative lengths leave the output untouched.
    support.ihex_get_data(0x100, -5, untouched);
    support.ihex_get_data(-1, -1, untouched);
    EXPECT_EQ(std::vector<std::uint8_t>(untouched, untouched + 4), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// srec_cat, where installed, reads the same deciphered text as an independent reader.
TEST_F(FirmwareFile, ImageAgreesWithSrecCat)
{
    // A 0x14000-byte image of varied bytes, where one 0x500-byte stretch in every three is left
    // out, so the gaps test the 0xFF fill.
    std::vector<std::uint8_t> image(0x14000);
    std::vector<bool> given(image.size());
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
        given[i] = (i / 0x500) % 3 != 1;
    }
    const std::string text = qxtest::hexImage(image, given);
    ASSERT_GT(readText(text), 0);

    const std::string plain = folder + "/plain.hex", binary = folder + "/plain.bin";
    ASSERT_TRUE(qxtest::writeFile(plain, std::vector<std::uint8_t>(text.begin(), text.end())));
    // The fill range ends at the image size in hex, 0x14000.
    const std::string end = "0x" + [&] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%zX", image.size());
        return std::string(hex);
    }();
    std::vector<std::string> args = {"srec_cat", plain, "-Intel", "-fill", "0xFF",
                                     "0",        end,   "-o",     binary,  "-Binary"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // A missing program can show either as a failed spawn or as a child exit status of 127, and
    // both skip the test instead of failing it.
    if (posix_spawnp(&pid, "srec_cat", nullptr, nullptr, argv.data(), environ) != 0)
        GTEST_SKIP() << "srec_cat is not installed";
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        GTEST_SKIP() << "srec_cat is not installed";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::FILE* file = std::fopen(binary.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // One extra byte of room shows any output longer than the image.
    std::vector<std::uint8_t> theirs(image.size() + 1);
    const std::size_t got = std::fread(theirs.data(), 1, theirs.size(), file);
    std::fclose(file);
    ASSERT_EQ(got, image.size());
    theirs.resize(got);
    // srec_cat fills gaps with 0xFF, so the whole image must match byte for byte.
    EXPECT_EQ(bytesAt(0, static_cast<int>(image.size())), theirs);
}

}  // namespace
